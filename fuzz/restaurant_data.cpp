// The restaurant data file: the text is parsed by the XML layer and read
// into the restaurant's data manager, whose lookups then run over what it
// kept (dishes with their bonuses and ingredients, the 1-based positions,
// the strengthening bonus).
#include <cstdint>

#include "data/XmlDocument.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/restaurant/XmlRestaurantMgr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlDocument doc;
  if (!doc.Parse(reinterpret_cast<const char*>(data), size)) return 0;
  CXmlRestaurantMgr mgr;
  mgr.Init(doc.RootElement());
  for (const auto& [id, dish] : mgr.Dishes()) {
    CDish copy;
    if (!mgr.GetDishByID(id, copy) || copy.m_Plus.size() != dish.m_Plus.size()) fuzz::Fail("a dish copy differs");
  }
  for (int i = 0; i <= mgr.GetNpcCount() + 1; i++) mgr.GetNpc(i);
  for (int i = 0; i < 10; i++) {
    mgr.GetLvlInfo(i);
    mgr.GetStrengthenLvlInfo(i);
  }
  if (mgr.CalcStrengthenBonus(50, 3) < 0) fuzz::Fail("a negative strengthening bonus");
  mgr.GetQualityColorByValue(50);
  mgr.GetFluctuationColor(100);
  CWashReward reward;
  mgr.GetWashRewardByLevel(3, reward);
  return 0;
}
