// Restaurant messages (886) from a hostile server: the input is a run of
// messages, each a u16 length and that many bytes (header and body), fed to
// the holder one after another, so that later messages meet the state the
// earlier ones left (a menu over employees, stock over a menu, equipment
// over the item pack). After each, the windows' reads of the model run: the
// kitchen's filter, the portions, the tables, the quality of a dish.
#include <cstdint>
#include <string>

#include "data/XmlDocument.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/MsgTimer.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/bytes/ByteReader.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace {

void ReadTheModel() {
  CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  shown.FilterMenuByType(0);
  for (const CRestaurantMenuItem& item : shown.MenuItems()) {
    float quality = 0;
    int popularity = 0;
    g_RestaurantMgr.CalcDishQualityById(item.dwChef, item.wDish, quality, popularity);
    if (!(quality >= 0 && quality <= 100.0001f)) fuzz::Fail("a dish quality outside 0-100");
    item.GetPrice();
    item.CanChefEat(item.dwChef);
  }
  for (int i = 0; i < CRestaurant::kTables; i++) {
    CRestaurantTable* table = shown.GetTable(i);
    if (table->GetBusyMinutesLeft() < 1) fuzz::Fail("a busy table with no minute left");
    table->GetGuestNpcOffset();
    table->CanOpen();
  }
  for (const auto& [id, e] : shown.Employees()) {
    e.GetFame();
    e.GetStaminaColour();
    e.GetExpForLevel();
  }
  std::list<DWORD> payoff;
  shown.GetPayOffList1Reversed(payoff);
  std::list<tagGood> cookware;
  g_RestaurantEquipMgr.GetChujuByType(6, cookware);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  static CCharacter player;
  player.SetName("Ann");
  g_pCharacter = &player;
  const std::string data = packwriter::XmlDocumentText(packwriter::RestaurantDataXml());
  CXmlDocument doc;
  if (!doc.Parse(data.data(), data.size()) || !g_XmlRestaurantMgr.Init(doc.RootElement())) {
    fuzz::Fail("the restaurant data file does not load");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_RestaurantMgr.Reset();
  g_RestaurantEquipMgr.Clear();
  ByteReader r(data, static_cast<int>(size));
  while (r.Remaining() >= 2) {
    int length = r.U16();
    if (length > r.Remaining()) length = r.Remaining();
    // A copy of exactly the message's bytes, so that a read past it is seen.
    const std::string msg(reinterpret_cast<const char*>(r.Span(length)), static_cast<size_t>(length));
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), length);
    ReadTheModel();
  }
  CMsgTimer::Clear();
  CMsgBoxMgr::Clear();
  return 0;
}
