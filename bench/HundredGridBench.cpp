// One frame at 800 x 600 of the hundred grid's board: its 100 cells (a
// quarter of them dug, by the player or by others, with their prizes), the
// notice board with a screenful of lines, the rules and the buttons, in µs
// per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGameRoot.h"
#include "events/HundredGridWnd.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/server/EventScript.h"

namespace {

void WriteHundredGridFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  for (int area = 0; area < 4; ++area) {
    for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(801 + area, face), packwriter::SolidImageRecord(48, 48, 0x8C63));
    ui.Add(7758 + area, packwriter::SolidImageRecord(48, 48, 0x83E0));
  }
  for (int look : {796, 797, 798}) {
    for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(60, 22, 0xFFE0));
  }
  ui.Add(7739, packwriter::SolidImageRecord(48, 48, 0xC618));
  ui.Write(dir.File("data/interface.sgl"));
}

void BM_HundredGridBoardFrame(benchmark::State& state) {
  BenchGameRoot game(WriteHundredGridFolder);
  game.Player().SetName("hero");
  g_HundredGridMgr = CHundredGridMgr();
  g_bHundredGridRequested = 1;
  for (int cell = 0; cell < CHundredGridMgr::kCells; cell += 4) {
    g_HundredGridMgr.m_nCellStates[cell] = cell % 8 ? CHundredGridMgr::CELL_OTHER : CHundredGridMgr::CELL_OWN;
    const std::string image = gamescript::HundredGridPrize(8000 + static_cast<uint32_t>(cell));
    g_HundredGridMgr.m_CellItems[cell].SetWire(reinterpret_cast<const BYTE*>(image.data()), 1);
  }
  game.Root().Msg(AUTO_HUNDRED_GRID, AUTO_TYPE_OPEN, 0);
  for (int line = 0; line < 20 && g_pHundredGridWnd; ++line) {
    g_pHundredGridWnd->PushNotice(11, ("Chenfeng dug a prize in cell " + std::to_string(line * 4)).c_str(), 255, 0, nullptr, 0, 0);
  }
  game.Settle();
  for (auto _ : state) game.Frame();
  game.Root().Msg(AUTO_HUNDRED_GRID, AUTO_TYPE_CLOSE, 0);
  g_HundredGridMgr = CHundredGridMgr();
  g_bHundredGridRequested = 0;
}
BENCHMARK(BM_HundredGridBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
