// The house scene under load: one 1,024 x 768 frame of a house with 300
// placed pieces (the scene's update, its floor and wall and each visible
// cell's pieces, pictures loaded) on the software device; rebuilding the grid
// of 300 pieces on a 200 x 200 cell map; and one placement check of a held
// piece against those 300; the item copies of those 300 pieces and of a full
// bag of furniture; a handbook card message of 400 records; and one frame of
// the handbook's contents window with 60 series in 6 folders.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "data/XmlDocument.h"
#include "house/FurnitureWnd.h"
#include "model/house/HomeHelp.h"
#include "model/house/HouseData.h"
#include "tools/packwriter/DemoHouse.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace {

constexpr int kBenchSide = 200;
constexpr int kBenchPieces = 300;

// The demo house's data in a scratch folder, its elements loaded, a 200 x 200
// map and 300 pieces (tables, chairs and lamps in rows) placed in the house.
class HouseBench : public BenchGameFolder {
 public:
  HouseBench()
      : BenchGameFolder([](const TempDir& dir) {
          WriteBenchFonts(dir);
          packwriter::WriteDemoHouse(dir.Path() + "/data");
        }),
        m_Renderer(1024, 768) {
    g_HElementMgr.Load((std::string(g_szBasePath) + "data/HERes.sbl").c_str());
    CHouseScene::InitDefaultFloorAndWall();
    g_pGameMap = new CGameMap;
    g_pGameMap->m_nWidth = kBenchSide;
    g_pGameMap->m_nHeight = kBenchSide;
    CHouseScene::SetInHouse(1);
    const uint16_t kinds[] = {packwriter::DEMO_ELEMENT_TABLE, packwriter::DEMO_ELEMENT_CHAIR, packwriter::DEMO_ELEMENT_LAMP};
    for (int i = 0; i < kBenchPieces; i++) {
      packwriter::DoodadRecordFields piece;
      piece.id = static_cast<uint32_t>(100 + i);
      piece.elementId = kinds[i % 3];
      piece.sx = 8 + (i % 20) * 8;  // 20 across, two cells apart
      piece.sy = 8 + (i / 20) * 4;
      const std::string record = packwriter::DoodadRecordBytes(piece);
      CHouseScene::AddDoodad(piece.id, reinterpret_cast<const BYTE*>(record.data()), static_cast<int>(record.size()));
    }
    CHouseScene::SetHouseView(0, 0, 0, 0, 1024, 768);
  }
  ~HouseBench() {
    CHouseScene::SetInHouse(0);
    g_HElementMgr.Clear();
    CHouseScene::InitDefaultFloorAndWall();
    delete g_pGameMap;
    g_pGameMap = nullptr;
  }
  void Frame() {
    m_Renderer.Frame([] {
      CHouseScene::Update(0);
      CHouseScene::DrawBaseElements();
      for (int layer = 0; layer < 2; layer++) {
        for (int row = 0; row < 768 / 32 + 2; row++) {
          for (int col = 0; col < 1024 / 64 + 1; col++) CHouseScene::DrawCellDoodad(col, row, col * 64, row * 32, layer);
        }
      }
    });
  }
  void LoadPictures() {
    for (int i = 0; i < 3; i++) {
      Frame();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }

 private:
  BenchRenderer m_Renderer;
};

void BM_HouseFrame1024With300Doodads(benchmark::State& state) {
  HouseBench bench;
  bench.LoadPictures();
  for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_HouseFrame1024With300Doodads)->Unit(benchmark::kMicrosecond);

void BM_HouseRebuildGrid300On200x200(benchmark::State& state) {
  HouseBench bench;
  for (auto _ : state) CHouseScene::RebuildGrid();
  state.counters["pieces"] = CHouseScene::GetDoodadCount();
}
BENCHMARK(BM_HouseRebuildGrid300On200x200)->Unit(benchmark::kMicrosecond);

void BM_PutHouseElementAgainst300(benchmark::State& state) {
  HouseBench bench;
  CDoodad held;
  held.SetId(9999);
  held.SetElement(g_HElementMgr.FindHEType(packwriter::DEMO_ELEMENT_TABLE), 0, 0);
  for (auto _ : state) benchmark::DoNotOptimize(CHouseScene::UpdateHEDoodadPos(held, 70, 40, false, false, true));
}
BENCHMARK(BM_PutHouseElementAgainst300)->Unit(benchmark::kMicrosecond);

void BM_HouseMappedItems300AndFullBag(benchmark::State& state) {
  HouseBench bench;
  CMainWnd root;
  root.InitAutoMsgList();
  g_pMainWnd = &root;
  tagGood* bag = bench.Player().m_Items + PACKS_BAG;
  for (int i = 0; i < BAG_SLOTS; i++) {
    bag[i].Clear(static_cast<DWORD>(5000 + i));
    bag[i].SetStdMode(CHouseMiscMgr::FURNITURE_MODE);
  }
  for (auto _ : state) CHouseMiscMgr::UpdateMappedItems();
  state.counters["copies"] = CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_HOUSE) +
                             CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_PACK);
  CHouseMiscMgr::Clear();
  g_pMainWnd = nullptr;
}
BENCHMARK(BM_HouseMappedItems300AndFullBag)->Unit(benchmark::kMicrosecond);

// A handbook of 20 series of 5 furniture of 4 grades (400 cards), and one
// message counting every card.
void BM_HandbookUpdateCard400(benchmark::State& state) {
  std::string text = "<furniture>";
  int card = 1000;
  for (int s = 0; s < 20; s++) {
    text += "<series Name=\"s\" SeriesId=\"" + std::to_string(s) + "\">";
    for (int f = 0; f < 5; f++) {
      text += "<furniture Name=\"f\">";
      for (int g = 1; g <= 4; g++) {
        text += "<grade GradeButtonIndex=\"" + std::to_string(g) + "\" ItemIndex=\"" + std::to_string(card++) + "\"/>";
      }
      text += "</furniture>";
    }
    text += "</series>";
  }
  text += "</furniture>";
  CXmlDocument doc;
  doc.Parse(text.data(), text.size());
  CHomeHelpMgr handbook;
  handbook.Init(doc.RootElement());
  std::string body;
  for (int index = 1000; index < card; index++) {
    body += {static_cast<char>(index), static_cast<char>(index >> 8), static_cast<char>(index % 9), '\0'};
  }
  for (auto _ : state) handbook.ApplyCards(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), true);
  state.counters["cards"] = handbook.m_nTotalCardNum;
}
BENCHMARK(BM_HandbookUpdateCard400)->Unit(benchmark::kMicrosecond);

void WriteFurnitureFolder(const TempDir& dir) { WriteBenchFonts(dir); }

// Six folders of ten series, each series with a text, and two help pages.
std::string FurnitureBenchContents() {
  std::string text = "<content Name=\"Book\">";
  for (int f = 0; f < 6; f++) {
    text += "<seriesfolder Name=\"Folder" + std::to_string(f) + "\">";
    for (int s = 0; s < 10; s++) {
      const int id = 10 * f + s + 1;
      text += "<series SeriesId=\"" + std::to_string(id) + "\" Name=\"Series" + std::to_string(id) +
              "\">A set of furniture for the house, made from cards.</series>";
    }
    text += "</seriesfolder>";
  }
  return text + "<help Name=\"Cards\">help</help><help Name=\"Grades\">help</help></content>";
}

void BM_FurnitureContentsFrame(benchmark::State& state) {
  BenchGameRoot game(WriteFurnitureFolder);
  const std::string contents = FurnitureBenchContents();
  CXmlDocument doc;
  const bool parsed = doc.Parse(contents.c_str(), contents.size());
  if (parsed) g_SeriesContentMgr.Init(doc.RootElement());
  game.Root().Msg(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0);
  const auto* wnd = dynamic_cast<CFurnitureContentWnd*>(game.Root().FindAutoWnd(AUTO_FURNITURE_CONTENT));
  game.MeasureFrames(state, parsed && wnd && wnd->m_Entries.size() > 60, "the contents window did not open");
  game.Root().Msg(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE, 0);
  g_SeriesContentMgr.Clear();
}
BENCHMARK(BM_FurnitureContentsFrame)->Unit(benchmark::kMicrosecond);


}  // namespace
