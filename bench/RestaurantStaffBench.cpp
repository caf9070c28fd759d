// The staff sheet over the restaurant screen at 800 x 600 on the software
// device: one frame of the sheet listing 40 employees, the selected one's
// figure and figures drawn, the list scrolled to its middle; and one frame of
// the smithy with a full page of 20 pieces of cookware.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGameRoot.h"
#include "data/XmlDocument.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantTieJiangPuWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/RestaurantWriter.h"

namespace {

// Times the staff sheet and the smithy, two sub-windows of the restaurant screen, on one shared
// picture pack. Both benchmarks take the same path: load the restaurant data, feed the scene
// messages to g_RestaurantMgr, open the sub-window by index, and bring it to the wanted state
// before MeasureFrames. They end by closing the restaurant and clearing the global managers, so
// that the next benchmark starts without this one's data. That clearing is written out in each
// function, so an early return would leave the globals filled.
void WriteStaffFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  pack.Add(9002, packwriter::SolidImageRecord(800, 530, 0x9CE7));
  pack.Add(8512, packwriter::SolidImageRecord(460, 510, 0x8C63));
  for (int picture : {8060, 8082, 8083, 8984, 8985, 8986}) pack.Add(picture, packwriter::SolidImageRecord(20, 16, 0xA514));
  for (int style : {930, 931, 932, 933, 405, 1, 115}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(style, face), packwriter::SolidImageRecord(40, 20, 0xFFFF));
  }
  pack.Write(dir.File("data/interface.sgl"));
}

void BM_StaffSheetFrame(benchmark::State& state) {
  BenchGameRoot game(WriteStaffFolder);
  const std::string data = packwriter::XmlDocumentText(packwriter::RestaurantDataXml());
  CXmlDocument doc;
  // The result is kept rather than acted on at once, so a failed load still runs down to the
  // clearing at the end.
  bool ready = doc.Parse(data.data(), data.size()) && g_XmlRestaurantMgr.Init(doc.RootElement());
  game.Player().SetName("Ann");
  game.Root().InitAutoMsgList();
  CRestaurantWnd::ChampionShown() = true;
  const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 40, 10);
  for (const std::string& m : packwriter::RestaurantSceneMessages(scene, true)) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
  }
  CRestaurantEmployeeManage* sheet = nullptr;
  // The window pointer is tested after the messages, as they are what should have brought the
  // window up.
  if (ready && g_pRestaurantWnd) {
    g_pRestaurantWnd->OpenSubWnd(2);
    sheet = dynamic_cast<CRestaurantEmployeeManage*>(g_pRestaurantWnd->GetSubWnd());
  }
  // From here ready stands for the sheet as well: a null sheet makes it false, which also guards
  // the scroll call below.
  ready = sheet && sheet->EmployeeIds().size() == 40;
  if (ready) sheet->OnEmployeeScrollMove(15);
  game.MeasureFrames(state, ready, "the staff sheet did not list 40 employees");
  // The sheet may be null here, since the function goes on after a run that was not ready; the
  // counter is then 0.
  state.counters["employees"] = sheet ? static_cast<double>(sheet->EmployeeIds().size()) : 0;
  state.SetItemsProcessed(state.iterations());
  // Close first, clear after: the window goes while the data it shows is still there. The root
  // itself is destroyed later, on leaving the function.
  game.Root().Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
  CRestaurantWnd::ChampionShown() = false;
  g_RestaurantMgr.Reset();
  g_RestaurantEquipMgr.Clear();
  g_XmlRestaurantMgr.Clear();
}
BENCHMARK(BM_StaffSheetFrame)->Unit(benchmark::kMicrosecond);

void BM_SmithyPageFrame(benchmark::State& state) {
  BenchGameRoot game(WriteStaffFolder);
  const std::string data = packwriter::XmlDocumentText(packwriter::RestaurantDataXml());
  CXmlDocument doc;
  bool ready = doc.Parse(data.data(), data.size()) && g_XmlRestaurantMgr.Init(doc.RootElement());
  game.Player().SetName("Ann");
  game.Root().InitAutoMsgList();
  CRestaurantWnd::ChampionShown() = true;
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 5, 10);
  std::vector<std::string> messages = packwriter::RestaurantSceneMessages(scene, true);
  packwriter::PropEntries pieces;
  // Makes 24 entries, more than one page holds, so the page can be full. The first argument runs
  // from 6 * 48 = 288 to 311; the second goes through 0 to 11 twice.
  for (uint16_t i = 0; i < 24; i++) pieces.push_back(packwriter::DemoCookwareEntry(static_cast<uint16_t>(6 * 48 + i), i % 12));
  // Appended last, so the pieces arrive when the restaurant they belong to has already been
  // parsed.
  messages.push_back(packwriter::RestaurantMsg(57, 0, 0, 0, packwriter::PropList(pieces)));
  for (const std::string& m : messages) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
  }
  CRestaurantTieJiangPuWnd* smithy = nullptr;
  if (ready && g_pRestaurantWnd) {
    g_pRestaurantWnd->OpenSubWnd(14);
    smithy = dynamic_cast<CRestaurantTieJiangPuWnd*>(g_pRestaurantWnd->GetSubWnd());
  }
  // The selection is written into the group before the click is sent, because setting the field
  // alone sends no message. The click carries the group's pointer as its last argument, the way
  // the window tells its controls apart.
  if (smithy && smithy->KindGroup()) {
    smithy->Msg(AUTO_RESTAURANT, 133, 0);
    smithy->KindGroup()->m_nSelected = 1;
    smithy->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(smithy->KindGroup()));
  }
  // An item in the last cell, index kCells - 1, is taken as proof of a full page.
  ready = smithy && smithy->CellItem(CRestaurantTieJiangPuWnd::kCells - 1) != nullptr;
  game.MeasureFrames(state, ready, "the smithy did not show a full page");
  state.SetItemsProcessed(state.iterations());
  // The same order as in the staff benchmark: the window closes before its managers are emptied.
  game.Root().Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
  CRestaurantWnd::ChampionShown() = false;
  g_RestaurantMgr.Reset();
  g_RestaurantEquipMgr.Clear();
  g_XmlRestaurantMgr.Clear();
}
BENCHMARK(BM_SmithyPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
