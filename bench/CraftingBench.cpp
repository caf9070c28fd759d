// Automatic crafting's ten-second step inside a frame: PackageUpdate over a
// full bag (43) and a full pack 7 (75) with 50 active recipes whose triggers
// are all reached, so that every recipe is tried (each lacks one material, so
// none sends and the walk goes through all of them), in µs.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/CtrlGoodIcon.h"
#include "data/ACMethodMgr.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace {

std::string Material(int i) { return "材料" + std::to_string(i); }

void BM_CraftingPackageUpdate(benchmark::State& state) {
  CCharacter player;
  g_pCharacter = &player;
  // 30 material names over the 118 slots.
  for (int pack : {47, 7}) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(pack); i++) {
      head[i].SetSerial(static_cast<DWORD>(pack * 1000 + i + 1));
      head[i].SetName(Material((pack + i) % 30).c_str());
      head[i].SetAmount(5);
    }
  }
  packwriter::XmlElement root("autocomposite");
  for (int r = 0; r < 50; r++) {
    const std::vector<packwriter::RecipeItem> items = {
        {Material(r % 30), 2}, {Material((r + 7) % 30), 1}, {Material((r + 13) % 30), 3}, {"没有的" + std::to_string(r), 1}};
    root.children.push_back(
        packwriter::RecipeElement("烹饪", "组" + std::to_string(r % 5), 1, {"成品" + std::to_string(r), 1}, items));
  }
  packwriter::XmlElement skills("petskills");
  skills.Add(packwriter::XmlElement("petskill")).Attr("Id", 10);
  CACMethodMgr& mgr = player.m_ACMethodMgr;
  if (!test::InitFromXml(mgr, root) || !test::InitFromXml(player.m_XmlPetSkillMgr, skills)) {
    state.SkipWithError("can't read the recipes");
    return;
  }
  player.m_XmlPetSkillMgr.UpdateSkill(10 | 5 << 10 | PETSKILL_PASSES);
  player.m_Items[PACKS_PET_EGGS].m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  player.m_Items[PACKS_PET_EGGS].SetSerial(900);
  player.m_Items[PACKS_PET_EGGS].m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the pet that is out
  std::map<std::string, SACTrigger> triggers;
  for (int r = 0; r < 50; r++) {
    mgr.FindMethod(0, "组" + std::to_string(r % 5), "成品" + std::to_string(r))->ChangeActive();
    triggers["成品" + std::to_string(r)] = {Material(r % 30), 1};
  }
  mgr.SetConfig(triggers);
  mgr.m_dwRunState = CACMethodMgr::RUN_CRAFT;
  for (auto _ : state) {
    mgr.PackageUpdate();
    benchmark::DoNotOptimize(mgr.FindCount(Material(0)));
  }
  state.counters["active"] = static_cast<double>(mgr.GetActiveList().size());
  g_pCharacter = nullptr;
}
BENCHMARK(BM_CraftingPackageUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
