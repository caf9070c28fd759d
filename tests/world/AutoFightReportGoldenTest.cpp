// The auto-fight's on-screen report drawn by the real renderer and font cache
// on the headless device, with the demo data's readable fonts, at a fixed
// local time and after a hunt whose every figure is nonzero: the date line,
// experience, kills and restoring, and the worn equipment with its
// durability (the worn-out piece in yellow). Regenerate the image on purpose
// with ORVEK_UPDATE_GOLDEN=1 ctest -R world.
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "support/gfx/FontFiles.h"
#include "world/AutoFight.h"
#include "world/AutoFightState.h"
#include "world/Character.h"

namespace {

// The report starts 290 rows above the bottom of a screen not 1024 wide.
constexpr int kReportWidth = 480, kReportHeight = 300;

class AutoFightReportGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    StartGui(packwriter::PackWriter{}, kReportWidth, kReportHeight);
    g_pCharacter = &player;
  }
  void TearDown() override {
    AutoFightState() = SAutoFightState{};
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  void Wear(int pos, DWORD serial, const char* name, int dura, int duraMax) {
    tagGood& good = CCtrlGoodIcon::FindPackHead(4)[pos];
    good.SetSerial(serial);
    good.SetName(name);
    good.SetDura(dura);
    good.SetDuraMax(duraMax);
  }

  platform::ScopedManualClock clock;
  CCharacter player;
};

TEST_F(AutoFightReportGoldenTest, TheReportAtAFixedLocalTime) {
  const char* tool = test::FontToolPath();
  if (!tool) GTEST_SKIP() << "run through ctest";
  ASSERT_TRUE(test::WriteDemoFonts(tool, dir.Path() + "/data")) << "the font tool needs xfonts-base and xfonts-wqy";
  delete g_pFontCache;
  g_pFontCache = new CFontCacheD3D;

  // Two and a half hours of hunting from 12,000 experience to 30,000 of 50,000.
  clock.now = 100000;
  clock.local = {2026, 12, 1, 14, 21, 7, 30, 0};  // Monday 14 December 2026, 21:07
  player.SetExp(12000);
  player.SetInfoU32(PLAYER_EXP_NEXT, 50000);
  CAutoFight::ResetStat();
  clock.Advance(9000000);
  player.SetExp(30000);
  // The hunt's counts, as its kills and drinks leave them.
  AutoFightState().nKills = 57;
  AutoFightState().nHpRestored = 2400;
  AutoFightState().nMpRestored = 900;
  Wear(0, 801, "青铜头盔", 430, 12000);   // under 4.5: worn out
  Wear(1, 802, "金项链", 9800, 10000);
  Wear(3, 803, "铁剑", 15500, 16000);

  const std::vector<CAutoFight::SStatLine> lines = CAutoFight::StatLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].text, "今天是2026年12月14日 星期一 21:07");
  EXPECT_EQ(lines[1].text, "2.5小时共获得经验18000, 平均：7199/小时, 预计还有2.8小时升级");
  EXPECT_EQ(lines[2].text, "共杀怪57, 消耗体力：960/小时, 消耗魔力：360/小时");

  CAutoFight::SetShowStat(true);
  Begin(0xFF203040);
  CAutoFight::ShowStat();
  End();
  ExpectGuiGolden("auto_fight_report", "tests/world/golden/");
}

}  // namespace
