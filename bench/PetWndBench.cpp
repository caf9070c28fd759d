// A frame of the root with the pet window open on the headless renderer: a
// pet with twelve skills (two in the bottom row), its passive page's twelve
// values, the talents panel beside it, the texts, the scene picture and the
// pet's figure, in µs.
// The passive page is measured as a second benchmark; the automatic crafting
// window with 200 recipes in one category shows 15 of them, each computing
// how many it can make from a full bag. Pictures and glyphs are loaded before
// the timing starts.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "character/AutoCompositeWnd.h"
#include "character/PetWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PetWriter.h"
#include "world/Character.h"

namespace {

void WritePetFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {1, 2, 265, 363, 422, 480}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 20, 0xF8AC));
  }
  pack.Write(dir.File("data/interface.sgl"));
  // The pet's figure, body 9 standing.
  packwriter::PackWriter pets;
  pets.Add(9 * 700, packwriter::FramedImageRecord(40, 70, 0xFFFF, 0xF6A4, 128 - 20, 148 - 70));
  pets.Write(dir.File("data/pet1.sgl"));
}

void PutBenchPet(CCharacter& player) {
  packwriter::PetRecord pet;
  pet.serial = 900;
  pet.name = "Rex";
  pet.vigour = 60;
  pet.vigourCap = 100;
  pet.caps = {100, 60, 45, 30};
  pet.level = 20;
  pet.figure = 9;
  for (int i = 0; i < 12; ++i) pet.skills[i] = static_cast<uint16_t>((i + 1) | (i >= 10 ? 0x200 : 0) | 1 << 10);
  for (int i = 0; i < 12; ++i) pet.passives[i] = static_cast<uint8_t>(i + 1);
  pet.talents = {10, 3, 5, 7};
  pet.talentTenths = 5;
  pet.talentWord = static_cast<uint16_t>(2 << 13 | 20 << 8 | 3 << 5 | 1 << 2);
  const packwriter::Bytes image = packwriter::PetRecordBytes(pet);
  tagGood& good = player.m_Items[PACKS_PET_EGGS];
  good.SetData(image.data());
  good.SetExt(image.data() + 156);
}

void PetWindowFrames(benchmark::State& state, bool passive) {
  BenchGameRoot root(WritePetFolder);
  PutBenchPet(root.Player());
  root.Root().Msg(WND_PET, 1, 0);
  root.Root().Msg(WND_PET_APPEND, 1, 0);
  auto* wnd = dynamic_cast<CPetWndQ*>(root.Root().m_pPetWnd);
  if (wnd && passive) wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSwitch));
  root.MeasureFrames(state, wnd != nullptr, "the pet window did not open");
  state.SetItemsProcessed(state.iterations());
}

void BM_PetWindowFrame(benchmark::State& state) { PetWindowFrames(state, false); }
BENCHMARK(BM_PetWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_PetWindowPassiveFrame(benchmark::State& state) { PetWindowFrames(state, true); }
BENCHMARK(BM_PetWindowPassiveFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoCompositeFrame(benchmark::State& state) {
  BenchGameRoot root(WritePetFolder);
  CCharacter& player = root.Player();
  tagGood* bag = CCtrlGoodIcon::FindPackHead(47);
  for (int i = 0; bag && i < CCtrlGoodIcon::FindPackMax(47); ++i) {
    bag[i].SetSerial(static_cast<DWORD>(1000 + i));
    bag[i].SetName(("材料" + std::to_string(i % 30)).c_str());
    bag[i].SetAmount(5);
  }
  packwriter::XmlElement recipes("autocomposite");
  for (int r = 0; r < 200; ++r) {
    recipes.children.push_back(packwriter::RecipeElement(
        "烹饪", "组", 1, {"成品" + std::to_string(r), 1},
        {{"材料" + std::to_string(r % 30), 2}, {"材料" + std::to_string((r + 7) % 30), 1}}));
  }
  if (!test::InitFromXml(player.m_ACMethodMgr, recipes)) {
    state.SkipWithError("can't read the recipes");
    return;
  }
  player.m_ACMethodMgr.m_dwRunState = 2;
  root.Root().Msg(WND_AUTO_COMPOSITE, 1, 0);
  root.MeasureFrames(state, root.Root().m_pAutoComposite != nullptr, "the crafting window did not open");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoCompositeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
