// The tooltip control: caption pieces and sizes, line sizes, following the
// pointer within the screen, the ground-item tip, and the item property lines
// with the marks that colour the stat lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlTip.h"
#include "controls/PropText.h"
#include "data/Good.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "support/app/Globals.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"
#include "world/MapArray.h"

namespace {

class TipTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    tip = new CCtrlTip(true);
    ASSERT_TRUE(tip->Create(m_pRoot));
  }
  void TearDown() override {
    test::Free(tip);
    GuiTest::TearDown();
  }
  int LineHeight() const { return tip->m_nFontHeight; }
  static constexpr int kBorder = 4;  // margin 3 and a frame of 1
  // The texts the tip draws, one per drawn text.
  std::vector<std::string> DrawnTexts() {
    test::DrawLog().clear();
    tip->Draw();
    std::vector<std::string> texts;
    for (const std::string& entry : test::DrawLog()) {
      if (entry.rfind("text(", 0) == 0) texts.push_back(entry.substr(5, entry.find(")@") - 5));
    }
    return texts;
  }
  void PointerAt(int x, int y) {
    m_pRoot->m_nPointerX = x;
    m_pRoot->m_nPointerY = y;
  }

  CCtrlTip* tip = nullptr;
};

TEST_F(TipTest, CaptionsAreCutAtLineFeedsAndEvery63BytesAndClippedInWidth) {
  const std::string text(130, 'a');
  tip->SetText(text.c_str(), 0, 0);
  EXPECT_EQ(tip->m_nHeight, 3 * (LineHeight() + 3) + 2 * kBorder - 3);
  EXPECT_EQ(tip->m_nWidth, 42 * (LineHeight() / 2) + 2 * kBorder);  // 63 half characters clipped to 42
  const std::vector<std::string> pieces = DrawnTexts();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 63u);
  EXPECT_EQ(pieces[1].size(), 63u);
  EXPECT_EQ(pieces[2].size(), 4u);

  tip->SetText("ab\ncde", 0, 0);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"ab", "cde"}));
  EXPECT_EQ(tip->m_nHeight, 2 * (LineHeight() + 3) + 2 * kBorder - 3);

  // A caption that follows lines is sized as a caption, not left in the
  // lines' box.
  tip->AddText(std::string(40, 'x').c_str(), 0, 0, 0);
  tip->AddText("y", 0, 0, 0);
  tip->SetText("ab", 0, 0);
  EXPECT_EQ(tip->m_nWidth, STRLEN("ab", 1) + 2 * kBorder);
  EXPECT_EQ(tip->m_nHeight, LineHeight() + 2 * kBorder);
}

TEST_F(TipTest, LinesCountBytesAsHalfCharactersAndEmptyTextsChangeNothing) {
  tip->SetShow(0);
  EXPECT_EQ(tip->AddText(nullptr, 0, 0, 0), 0);
  EXPECT_EQ(tip->AddText("", 0, 0, 0), 0);
  EXPECT_FALSE(tip->IsShow());
  EXPECT_TRUE(tip->Lines().empty());
  // No lines: an empty line, not a remainder by zero.
  EXPECT_EQ(tip->GetLine(3).strText, "");

  tip->AddText("abcde", 0, 0, 0);
  tip->AddText("\xD6\xD0\xCE\xC4", 0xFF123456, 1, 0);  // two characters, four bytes
  EXPECT_TRUE(tip->IsShow());
  EXPECT_EQ(tip->m_nWidth, 2 * kBorder + LineHeight() * 5 / 2);
  EXPECT_EQ(tip->m_nHeight, 2 * (LineHeight() + 3) + 2 * kBorder - 3);
  EXPECT_EQ(tip->Lines()[0].dwColor, g_EngineSettings.Color(255));  // colour 0: the normal colour
  EXPECT_EQ(tip->GetLine(3).dwColor, 0xFF123456u);                 // modulo the line count
}

TEST_F(TipTest, AFollowingTipStaysOnTheScreenAndNeverGoesBelowZero) {
  tip->SetText("tip", 0, 0);
  const int w = tip->m_nWidth, h = tip->m_nHeight;
  const struct {
    bool ownCursor;
    int px, py;
    int x, y;
  } cases[] = {
      {false, 100, 50, 110, 70},
      {true, 100, 50, 120, 70},
      {false, 799, 599, 800 - w, 600 - h},
      {true, 790, 10, 800 - w, 30},
  };
  for (const auto& c : cases) {
    m_pGraphic->SetSelfCursor(c.ownCursor ? 1 : 0);
    PointerAt(c.px, c.py);
    DrawnTexts();
    EXPECT_EQ(tip->m_nX, c.x) << c.px << "," << c.py;
    EXPECT_EQ(tip->m_nY, c.y) << c.px << "," << c.py;
  }
  m_pGraphic->SetSelfCursor(0);
  // A line wider than the screen starts at its left edge.
  tip->AddText(std::string(300, 'w').c_str(), 0, 0, 0);
  ASSERT_GT(tip->m_nWidth, 800);
  PointerAt(400, 300);
  DrawnTexts();
  EXPECT_EQ(tip->m_nX, 0);
}

TEST_F(TipTest, TheGroundItemTipListsItsTileAndForgetsItselfWhenAskedAgain) {
  g_pGlobalData = new CGlobalData;
  CMapArray& map = g_pGlobalData->m_MapArray;
  tagMapGood* first = map.AddGood(5, 5, 7, false);
  first->SetName("sword");
  first->SetColour(0xFF00FF00);
  tagMapGood* second = map.AddGood(5, 5, 8, false);
  second->SetName("shield");
  second->SetColour(0xFF0000FF);
  // The bucket list holds the newest first; the tip lists from the asked one on.
  const tagMapGood* head = map.Bucket(5, 5).pGoods;
  const DWORD headId = head->dwId;
  tip->DumpDropGood(static_cast<int>(headId));
  EXPECT_EQ(tip->m_nContentKind, 5);
  ASSERT_EQ(tip->Lines().size(), 2u);
  EXPECT_EQ(tip->Lines()[0].strText, head->szName);
  EXPECT_EQ(tip->Lines()[0].dwColor, head->dwColour);
  EXPECT_EQ(tip->Lines()[1].strText, head->pNext->szName);
  EXPECT_TRUE(tip->IsShow());
  // The second call for the same item only clears the kind; a third rebuilds.
  tip->DumpDropGood(static_cast<int>(headId));
  EXPECT_EQ(tip->m_nContentKind, 0);
  EXPECT_EQ(tip->Lines().size(), 2u);
  tip->DumpDropGood(static_cast<int>(headId));
  EXPECT_EQ(tip->m_nContentKind, 5);
  // An unknown id shows nothing new.
  tip->DumpDropGood(99);
  EXPECT_EQ(tip->m_nContentKind, 0);
  test::Free(g_pGlobalData);
}

TEST_F(TipTest, DumpControlWithoutATextLeavesTheTipHidden) {
  tip->DumpControl("help");
  EXPECT_TRUE(tip->IsShow());
  EXPECT_EQ(tip->m_nContentKind, 3);
  tip->DumpControl(nullptr);
  EXPECT_FALSE(tip->IsShow());
  EXPECT_EQ(tip->m_nContentKind, 0);
}

// Where the texts start in the box: a centred line in the middle of the
// inner width, an uncentred line a border further in than the text origin,
// an uncentred caption piece a frame width further in.
TEST_F(TipTest, UncentredTextsStartFurtherInThanTheOrigin) {
  tip->m_bFollowMouse = 0;
  tip->Move(100, 50);
  tip->AddText("ab", 0xFFFFFFFF, 0, 0);
  tip->AddText("abcd", 0xFFFFFFFF, 1, 0);
  const int origin = tip->m_nScreenX + kBorder, top = tip->m_nScreenY + kBorder;
  const int step = LineHeight() + 3;
  const int centred = origin + (tip->m_nWidth - 2 * kBorder - 4 * LineHeight() / 2) / 2;
  test::DrawLog().clear();
  tip->Draw();
  const std::string log = test::JoinDrawLog();
  EXPECT_NE(log.find("text(ab)@" + std::to_string(origin + kBorder) + "," + std::to_string(top)), std::string::npos)
      << log;
  EXPECT_NE(log.find("text(abcd)@" + std::to_string(centred) + "," + std::to_string(top + step)), std::string::npos)
      << log;
  tip->SetText("cap", 0, 0);
  test::DrawLog().clear();
  tip->Draw();
  EXPECT_NE(test::JoinDrawLog().find("text(cap)@" + std::to_string(tip->m_nScreenX + kBorder + 1) + ","),
            std::string::npos)
      << test::JoinDrawLog();
}

// The value tip shows the player's text; a control action its description,
// and nothing for an index outside the 27 actions or an action without one.
TEST_F(TipTest, TheValueAndControlActionTipsShowTheirTextsAsYellowCaptions) {
  CCharacter player;
  g_pCharacter = &player;
  player.m_Values.strValueTip = "value";
  tip->DumpValueTips();
  EXPECT_TRUE(tip->IsShow());
  EXPECT_STREQ(tip->GetText(), "value");
  EXPECT_EQ(tip->m_byColorIndex, 251);
  EXPECT_TRUE(tip->Lines().empty());
  g_pCharacter = nullptr;
  tip->DumpValueTips();
  EXPECT_FALSE(tip->IsShow());

  ASSERT_NE(g_pGameData, nullptr);
  g_pGameData->m_pCtrlActionText[26] = "act";
  tip->DumpCtrlAction(26);
  EXPECT_TRUE(tip->IsShow());
  EXPECT_STREQ(tip->GetText(), "act");
  for (intptr_t index : {intptr_t{27}, intptr_t{-1}, intptr_t{3}}) {
    tip->DumpCtrlAction(index);
    EXPECT_FALSE(tip->IsShow()) << index;
  }
  g_pGameData->m_pCtrlActionText[26] = nullptr;
}

// An item record with property pairs.
struct SPropItem {
  int stdMode = 10;
  std::vector<std::pair<int, int>> pairs;  // permanent
  int timedCode = 0, timedValue = 0, seconds = 0;
};

tagGood PropItem(const SPropItem& rec) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  image[GOOD_OFS_SERIAL] = 1;
  image[GOOD_OFS_STDMODE] = static_cast<BYTE>(rec.stdMode);
  for (size_t i = 0; i < rec.pairs.size(); i++) {
    image[GOOD_OFS_PROP_PAIRS + 2 * i] = static_cast<BYTE>(rec.pairs[i].first);
    image[GOOD_OFS_PROP_PAIRS + 2 * i + 1] = static_cast<BYTE>(rec.pairs[i].second);
  }
  image[GOOD_OFS_TIMED_PROP] = static_cast<BYTE>(rec.timedCode);
  image[GOOD_OFS_TIMED_PROP + 1] = static_cast<BYTE>(rec.timedValue);
  image[GOOD_OFS_TIMED_SECONDS] = static_cast<BYTE>(rec.seconds);
  image[GOOD_OFS_TIMED_SECONDS + 1] = static_cast<BYTE>(rec.seconds >> 8);
  tagGood good;
  good.SetWire(image, 1);
  return good;
}

// The lines of both groups as "text#colour", as the item tooltip writes them.
std::vector<std::string> PropLines(CCtrlTip& tip, const tagGood& item) {
  tip.ClearLines();
  tip.DumpProps(&item, 0, false);
  tip.DumpProps(&item, 1, false);
  tip.DumpProps(&item, 0, true);
  tip.DumpProps(&item, 1, true);
  std::vector<std::string> lines;
  char colour[16];
  for (const CCtrlTip::SLine& line : tip.Lines()) {
    EXPECT_EQ(line.bCentred, 1);
    std::snprintf(colour, sizeof(colour), "%08X", line.dwColor);
    lines.push_back(line.strText + "#" + colour);
  }
  return lines;
}

TEST_F(TipTest, PropertyPairsBecomeLinesByTheirTableEntries) {
  const std::string raised = [] {
    char c[16];
    std::snprintf(c, sizeof(c), "%08X", g_EngineSettings.Color(154));
    return std::string(c);
  }();
  const struct {
    SPropItem item;
    std::vector<std::string> lines;
  } cases[] = {
      {{10, {{1, 5}}}, {"提升物理攻击力5%#" + raised}},
      {{48, {{9, 2}}}, {"增加幸运值2点#" + raised}},  // class 48 still lists
      {{49, {{9, 2}}}, {}},                              // class 49 lists none
      {{10, {{50, 3}}}, {}},                             // shown only through a stat line's colour
      {{10, {{63, 9}}}, {"永不磨损#" + raised}},
      {{10, {{70, 5}, {68, 5}}}, {"增加攻击50-50#" + raised, "增加生命上限50#FF00FF00"}},
      {{10, {{5, 7}}}, {"7%增加体力上限#" + raised}},  // an empty prefix is present
      {{10, {{32, 7}, {100, 1}, {155, 1}, {0, 1}}}, {}},  // no entry, or outside the codes
      {{10, {}, 1, 10, 3601}, {"提升物理攻击力10% 1:01#FF12C812"}},
      {{10, {}, 1, 10, 0}, {"提升物理攻击力10% 0:00#FF12C812"}},
      {{10, {}, 1, 10, 60}, {"提升物理攻击力10% 0:01#FF12C812"}},
      // A crystal of level 45: skills at 20 and 40 are open, the one at 60
      // is not, and from there on every line is red. The level byte is also
      // the code of the timed pair, which lists as such.
      {{10, {{33, 1}, {34, 1}, {35, 1}, {9, 1}}, 45},
       {"雷霆一击：攻击时一定概率出现击晕对方 [已开启]#" + raised, "需要魔水晶等级：20#" + raised,
        "一刀两断：攻击时一定概率出现一击必杀 [已开启]#" + raised, "需要魔水晶等级：40#" + raised,
        "真·雷霆一击：攻击时一定概率出现全屏震击 [未激活]#FFFF0000", "需要魔水晶等级：60#FFFF0000",
        "增加幸运值1点#FFFF0000", "+0级星光技能 0:00#FF12C812"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PropLines(*tip, PropItem(c.item)), c.lines) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

TEST_F(TipTest, MarkingRecordsTheCodesAndTheLastSkillProperty) {
  const tagGood item = PropItem({10, {{50, 3}, {37, 2}, {41, 3}}, 62, 1});
  tip->DumpProps(&item, 0, false);
  tip->DumpProps(&item, 1, false);
  EXPECT_TRUE(tip->IsPropShown(0, 50));
  EXPECT_FALSE(tip->IsPropShown(1, 50));
  EXPECT_TRUE(tip->IsPropShown(1, 62));
  EXPECT_EQ(tip->m_nSkillPropCode, 41);
  EXPECT_EQ(tip->m_nSkillPropLevel, 3);
  // Only groups 0-1 and codes 0-154 exist.
  tip->MarkShownProp(2, 5);
  tip->MarkShownProp(0, 155);
  EXPECT_FALSE(tip->IsPropShown(2, 5));
  EXPECT_FALSE(tip->IsPropShown(0, 155));
  // Classes above 48 mark nothing; clearing the lines clears the marks.
  tip->ClearLines();
  EXPECT_FALSE(tip->IsPropShown(0, 50));
  const tagGood high = PropItem({49, {{50, 3}}});
  tip->DumpProps(&high, 0, false);
  EXPECT_FALSE(tip->IsPropShown(0, 50));
}

}  // namespace
