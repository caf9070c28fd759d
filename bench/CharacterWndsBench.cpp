// Frames of the root with the character windows open on the headless
// renderer: the equipment window (19 worn items, the figure, the fourteen
// property rows, the portrait) beside the new pack with both grids full.
// Pictures and glyphs are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "model/character/PackStyle.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

void WriteCharacterFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {4, 88, 89, 92, 113, 196, 240, 241, 360, 379, 440, 564, 608, 609, 773}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 20, 0xF8AC));
  }
  pack.Write(dir.File("data/interface.sgl"));
}

void BM_EquipWindowFrame(benchmark::State& state) {
  BenchGameRoot root(WriteCharacterFolder);
  CPackStyleHelper::SetStyle(0);
  FillBenchPack(4, 19, 100);
  FillBenchPack(1, 36, 200);
  FillBenchPack(7, 75, 300);
  root.Player().SetLevel(30);
  root.Root().Msg(AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN, 0);
  root.Root().Msg(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  const bool ready = root.Root().FindAutoWnd(AUTO_CHAR_EQUIP) && root.Root().FindAutoWnd(AUTO_NEW_PACK);
  root.MeasureFrames(state, ready, "the equipment window or the pack did not open");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EquipWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
