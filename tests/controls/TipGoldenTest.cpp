// Tips drawn by the real renderer on the headless device: an item tooltip
// with raised, timed and warning lines, an automatic tip with its OK button
// and the count of waiting tips, and the hover panel with colour runs.
// Golden images in tests/controls/golden/; regenerate them on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/AutoTip.h"
#include "controls/CtrlTip.h"
#include "controls/PropText.h"
#include "controls/SkillButton.h"
#include "data/Good.h"
#include "data/XmlDocument.h"
#include "gui/GuiFrameFixture.h"
#include "gui/HoverTipBox.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/packwriter/TipWriter.h"
#include "world/Character.h"

namespace {

constexpr char kTipGoldenFolder[] = "tests/controls/golden/";

// A title frame picture of 48 x 36: a rounded-looking cap on each side and a
// 16-pixel middle whose left column is marked, so that the strips show.
packwriter::Bytes TitleFramePicture(uint16_t inside) {
  packwriter::ImageFrame frame;
  frame.width = 48;
  frame.height = 36;
  for (int y = 0; y < frame.height; y++) {
    for (int x = 0; x < frame.width; x++) {
      const bool border = y == 0 || y == frame.height - 1 || x == 0 || x == frame.width - 1;
      const bool corner = (x < 4 || x >= frame.width - 4) && (y < 4 - x % 44 || y >= frame.height - 4);
      const bool stripMark = x == 16 && y > 2 && y < frame.height - 3;
      frame.pixels.push_back(corner ? 0 : border ? 0xFFD4 : stripMark ? 0xF8AF : x < 16 || x >= 32 ? 0xF636 : inside);
    }
  }
  return packwriter::ImageRecord({frame}, packwriter::ImageOptions{});
}

class TipGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    // Title 10's frames: picture 5020 for labels with a second line, 5019 without.
    packwriter::PackWriter others;
    others.Add(5020, TitleFramePicture(0xF348));
    others.Add(5019, TitleFramePicture(0xF384));
    ASSERT_TRUE(others.Write(data + "/others.sgl"));
    StartGui(packwriter::PackWriter(), 400, 240);
    gui_test::UsePatternFonts(data);  // the texts show as marks
    g_pCharacter = &player;
    player.SetLevel(30);
  }
  void TearDown() override {
    g_AutoTip.RemoveAllTips();
    g_HoverTipBox.Reset();
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  void PointerAt(int x, int y) {
    g_pMainWnd->m_nPointerX = x;
    g_pMainWnd->m_nPointerY = y;
  }

  CCharacter player;
};

TEST_F(TipGoldenTest, AnItemTooltipWithRaisedTimedAndWarningLines) {
  packwriter::ItemImage i;
  i.serial = 1;
  i.name = "Sword";
  i.stdMode = 21;
  i.quality = 2 << 2;
  i.dura = 1950;
  i.duraMax = 3000;
  i.dc1 = 10;
  i.dc2 = 20;
  i.mc1 = 3;
  i.mc2 = 4;
  i.needLevel = 40;  // above the player's 30
  packwriter::Bytes bytes = packwriter::ItemImageBytes(i);
  bytes[GOOD_OFS_PROP_PAIRS] = 50;  // raises the attack
  bytes[GOOD_OFS_PROP_PAIRS + 1] = 3;
  bytes[GOOD_OFS_PROP_PAIRS + 2] = 9;
  bytes[GOOD_OFS_PROP_PAIRS + 3] = 2;
  bytes[GOOD_OFS_TIMED_PROP] = 65;  // times the magic attack
  bytes[GOOD_OFS_TIMED_PROP + 1] = 5;
  bytes[GOOD_OFS_TIMED_SECONDS] = 200;
  tagGood weapon;
  weapon.SetWire(bytes.data(), 1);
  // A tip of its own under the root, drawn on top as the root draws its own.
  CCtrlTip tip(true);
  ASSERT_TRUE(tip.Create(g_pMainWnd));
  PointerAt(20, 10);
  tip.DumpInfo(&weapon);
  ASSERT_TRUE(tip.IsShow());
  Begin(0xFF000000);
  g_pMainWnd->Draw();
  tip.Draw();
  End();
  ExpectGuiGolden("item_tooltip", kTipGoldenFolder);
}

TEST_F(TipGoldenTest, AnAutomaticTipWithItsButtonAndTheCountOfWaitingTips) {
  packwriter::Tip first;
  first.life = 100;
  first.flags = 1;
  first.lines = {{"Welcome back", 0xFF00FF00, 2, 1}, {"left aligned line", 0xFFFFFF00, 1, 0}, {"right", 0xFFFF0000, 1, 2}};
  const packwriter::Bytes a = packwriter::TipBytes(first);
  ASSERT_TRUE(g_AutoTip.AddTip(a.data(), static_cast<int>(a.size())));
  const packwriter::Bytes b = packwriter::TipBytes({150, 0, {{"next"}}});
  ASSERT_TRUE(g_AutoTip.AddTip(b.data(), static_cast<int>(b.size())));
  PointerAt(5, 5);
  DrawRoot();
  ExpectGuiGolden("auto_tip", kTipGoldenFolder);
}

TEST_F(TipGoldenTest, AHoverPanelOfColourRunsBesideThePointer) {
  g_HoverTipBox.AddLine(1, "Plain $004Green$000 Plain", 1);
  g_HoverTipBox.AddLine(6, CHoverTipBox::FormatPrefixNumber("Attack ", 3, 120).c_str());
  g_HoverTipBox.AddLine(1, "$009Large$000 right", 2, 2);
  PointerAt(380, 230);  // near the corner: moved onto the screen
  DrawRoot();
  ExpectGuiGolden("hover_panel", kTipGoldenFolder);
}

TEST_F(TipGoldenTest, ASkillTooltipWithItsNextLevel) {
  CXmlDocument doc;
  const char xml[] = "<m><magic Id=\"3\" Name=\"Fireball\">A ball of fire\nthat burns<level Need=\"5\">Damage 10</level>"
                     "<level Need=\"9\">Damage 20</level></magic></m>";
  ASSERT_TRUE(doc.Parse(xml, sizeof(xml) - 1));
  player.m_XmlMagicMgr.Init(doc.RootElement());
  CCtrlSkillButton button;
  button.m_wSkillId = 3;
  button.m_byState = 5;
  button.m_byCount = 1;
  CCtrlTip tip(true);
  ASSERT_TRUE(tip.Create(g_pMainWnd));
  PointerAt(100, 40);
  tip.DumpSkill(&button);
  ASSERT_TRUE(tip.IsShow());
  Begin(0xFF000000);
  g_pMainWnd->Draw();
  tip.Draw();
  End();
  ExpectGuiGolden("skill_tooltip", kTipGoldenFolder);
}

TEST_F(TipGoldenTest, PlayerAndNpcLabels) {
  CCtrlTip tip;
  ASSERT_TRUE(tip.Create(g_pMainWnd));
  Begin(0xFF000000);
  g_pMainWnd->Draw();
  tip.DrawHumanInfo(100, 30, 0xFFFFFF00, "Arthur Knight", nullptr, 0, 0, 0);
  for (int grade : {3, 8, 12, 18, 25}) {
    tip.DrawHumanInfo(60 + (grade % 10) * 30, 60 + grade * 5, 0xFF00FF00, "Name", "Guild [Rank]", 0, 0, grade);
  }
  End();
  ExpectGuiGolden("labels", kTipGoldenFolder);
}

TEST_F(TipGoldenTest, PlayerLabelsWithATitleFrame) {
  CCtrlTip tip;
  ASSERT_TRUE(tip.Create(g_pMainWnd));
  Begin(0xFF000000);
  g_pMainWnd->Draw();
  tip.DrawHumanInfo(110, 50, 0xFFFFFF00, "Titled Knight", "Guild [Rank]", 10, 0, 12);
  tip.DrawHumanInfo(300, 50, 0xFF00FF00, "Alone", nullptr, 10, 0, 0);
  // Title 600 would be picture 6200: no frame, the plain boxes.
  tip.DrawHumanInfo(200, 170, 0xFFFFFFFF, "No Frame", "Guild [Rank]", 600, 0, 3);
  End();
  ExpectGuiGolden("labels_title_frame", kTipGoldenFolder);
}

}  // namespace
