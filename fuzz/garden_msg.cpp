// The garden message (server message 884): one whole message (header and
// body) through the garden model, sub-types 501-542, the rankings' two
// inflations and the honey-cell board over the demo garden data. After each
// message the model's bounded fields must hold.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  if (!test::InitFromXml(g_XmlGardenMgr, packwriter::GardenDataDocument(packwriter::DemoGardenPlants()))) {
    fuzz::Fail("the garden data did not load");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  CGardenMgr::ParseMsg(data, static_cast<int>(size));
  if (CGardenMgr::GetOwner().size() > 15) fuzz::Fail("an owner name longer than 15 bytes");
  for (const std::string& name : CGardenMgr::PresentFriends()) {
    if (name.size() > 19) fuzz::Fail("a present friend longer than 19 bytes");
  }
  for (const std::string& line : CGardenMgr::GardenRecords()) {
    if (line.size() > 1023) fuzz::Fail("a record line longer than 1,023 bytes");
  }
  if (CGardenCellMgr::GetCellState(99) != CGardenCellMgr::CELL_NO_STATE) fuzz::Fail("a state past the board");
  if (CGardenMgr::LastNoticeText().find('\0') != std::string::npos) fuzz::Fail("a notice text holding a zero");
  for (int i = 0; i < CGardenMgr::kForecastPeriods; ++i) {
    if (CGardenMgr::Forecast(i).GetKind() > 6) fuzz::Fail("a weather kind above 6");
  }
  return 0;
}
