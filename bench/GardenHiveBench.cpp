// One frame of the garden with the hive open (µs per frame): 99 cells in all
// four states with their pictures, the selected cell's panel, the totals,
// wait marks, twenty cell effects running and the fairy with her balloon.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "GardenBenchPictures.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "world/SelfHelper.h"

namespace {

using namespace packwriter;

// Builds the pack folder the frame draws from. Its picture ids have to match HiveBenchDocument,
// which names 9010, 9015 and 9100 in its attributes; changing an id there means adding its picture
// here too.
void WriteHiveFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  PackWriter ui;
  AddGardenButtonPictures(ui, 40, 46, {1, 872, 876, 877});
  // Adding the id to the base colour gives each of the four pictures its own shade, and the sum
  // stays within 16 bits: 0x9CE7 + 9103 is 49270.
  for (int id = 9100; id <= 9103; ++id) ui.Add(id, SolidImageRecord(40, 46, static_cast<uint16_t>(0x9CE7 + id)));
  for (int id : {9010, 9011, 9015, 7996, 7997, 7998, 7999}) ui.Add(id, SolidImageRecord(20, 20, 0x83E0));
  for (int id = 2641; id <= 2650; ++id) ui.Add(id, SolidImageRecord(32, 16, 0xFFFF));
  for (int id = 6340; id < 6400; ++id) ui.Add(id, SolidImageRecord(24, 24, 0xFC00));
  ui.Write(dir.File("data/interface.sgl"));
  PackWriter garden;
  garden.Add(301, SolidImageRecord(800, 600, 0x8A52));
  garden.Write(dir.File("data/garden.sgl"));
}

// Supplies the garden data in memory: the demo plants, one level covering cell ids 0 to 98, a
// position and picture pair for each cell, and ten properties. The level's max_id is a literal, so
// it must follow kCells if that changes.
XmlElement HiveBenchDocument() {
  XmlElement root("garden");
  for (const GardenPlant& p : DemoGardenPlants()) root.Add(GardenPlantElement(p));
  root.Add(XmlElement("celllevel").Attr("level", 1).Attr("honey", 10).Attr("min_id", 0).Attr("max_id", 98).Attr("tex", 9010)
               .Attr("frame_tex", 9015));
  for (int n = 0; n < CGardenCellWnd::kCells; ++n) {
    // Cells fill rows of 11, so number 25 lands in row 2, column 3, and the last one, 98, in row
    // 8, column 10.
    root.Add(XmlElement("cell").Attr("row", n / 11).Attr("col", n % 11).Attr("number", n).Attr("id", -1).Attr("level", 1));
    root.Add(XmlElement("celltex").Attr("id", n).Attr("tex0", 9100).Attr("tex1", 9100));
  }
  for (int id = 0; id < 10; ++id) {
    root.Add(XmlElement("cellproperty").Attr("id", id).Attr("name0", "prop").Attr("name1", "prop").Attr("tex0", 0).Attr("tex1", 0)
                 .Attr("pos", id / 2));
  }
  return root;
}

void BM_GardenHiveFrame(benchmark::State& state) {
  BenchGameRoot game(WriteHiveFolder);
  g_pGameData->SetCharName("Ann");
  // These managers outlive a single benchmark, so both are emptied before loading to keep earlier
  // plants or cells out of the measurement.
  g_XmlGardenMgr.Clear();
  CGardenCellMgr::Clear();
  if (!test::InitFromXml(g_XmlGardenMgr, HiveBenchDocument())) {
    state.SkipWithError("the garden data did not load");
    return;
  }
  auto parse = [](const std::string& m) { CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size())); };
  GardenInfo info;
  info.level = 3;
  info.honey = 500;
  parse(GardenDataMsg(0, "Ann", info, {}, {}, {{101, 1}}));
  CSelfHelper::ExecuteFrameMsg();
  parse(GardenCountedMsg(506, 10, {GardenItemBytes(101, 50, 0)}));
  std::vector<std::string> records;
  // The second argument cycles through 0 to 3, giving 25 cells each of 0, 1 and 2 and 24 of 3. The
  // last alternates between 90 for even ids and 5 for odd ones, either side of the 50 sent for
  // item 101 above.
  for (uint16_t id = 0; id < CGardenCellWnd::kCells; ++id) records.push_back(GardenHoneyNeedBytes(id, id % 4, 101, id % 2 ? 5 : 90));
  records.push_back(GardenHoneyBytes(0xFFFF, 0));
  parse(GardenCellMsg(534, records));
  auto* garden = dynamic_cast<CGardenWnd*>(game.Root().FindAutoWnd(AUTO_GARDEN));
  auto* hive = garden ? dynamic_cast<CGardenCellWnd*>(garden->SlotWnd(CGardenWnd::SLOT_CELL)) : nullptr;
  if (hive) {
    // Twenty cells change: each plays its effect; the last click gives the
    // fairy her balloon.
    std::vector<std::string> changed;
    // Even ids are sent 2 and odd ids 1, all with a last value of 5; cell 0 goes from 0 to 2 and
    // cell 3 from 3 to 1.
    for (uint16_t id = 0; id < 20; ++id) changed.push_back(GardenHoneyNeedBytes(id, id % 2 ? 1 : 2, 101, 5));
    parse(GardenCellMsg(533, changed));
    hive->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(hive->CellButton(1)));
    // Both counters are read before the first measured frame, so they describe the prepared scene
    // and not what is left after the run.
    state.counters["effects"] = static_cast<double>(hive->Effects().size());
    state.counters["wait_marks"] = static_cast<double>(hive->WaitList().size());
  }
  game.MeasureFrames(state, hive != nullptr, "the hive did not open");
  // The window is closed while its data is still loaded; only then are the managers reset, since
  // their contents would otherwise carry over to whatever runs next in the process.
  game.Root().Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  CGardenMgr::Construct();
  CGardenCellMgr::Clear();
  g_XmlGardenMgr.Clear();
}
BENCHMARK(BM_GardenHiveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
