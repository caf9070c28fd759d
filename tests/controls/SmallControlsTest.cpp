// The small shared controls: the grid list's hit tests and cells, the guild
// skill button's place, pictures and level table, and, driven through the
// program's input road on the headless renderer, a lock button click that
// sends one lock request and a hovered guild skill button that shows its
// tooltip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlTip.h"
#include "controls/GuildSkillButton.h"
#include "controls/ListGrid.h"
#include "controls/LockButton.h"
#include "data/XmlDocument.h"
#include "gui/CtrlButton.h"
#include "gui/DrivenFrameFixture.h"
#include "net/GameNet.h"
#include "engine/gfx/FontCache.h"
#include "platform/win32/WindowSystem.h"
#include "net/KeepingControl.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace small_controls_test {

// A grid of three columns (40, 30, 50 wide) from (10, 20) to (130, 120) with
// rows of 10 pixels, ten to a page.
CListGrid& ThreeColumns(CListGrid& grid) {
  grid.Init(10, 20, 130, 120, 10.0f, 10, 1);
  grid.AddColumn(40);
  grid.AddColumn(30);
  grid.AddColumn(50);
  return grid;
}

TEST(ListGridTest, VisibleRowsAndHitTestsAtTheEdges) {
  CListGrid grid;
  ThreeColumns(grid);
  EXPECT_EQ(grid.m_nHoverRow, -1);
  EXPECT_EQ(grid.m_nSelRow, -1);
  EXPECT_EQ(grid.GetColumnCount(), 3);
  EXPECT_EQ(grid.m_Columns[2].nX, 80);
  grid.m_nTotalRows = 25;
  grid.m_nFirstRow = 20;
  EXPECT_EQ(grid.GetVisibleRowCount(), 5);
  grid.m_nFirstRow = 0;
  EXPECT_EQ(grid.GetVisibleRowCount(), 10);
  grid.m_nFirstRow = 20;

  const struct {
    int x, y;
    bool hit;
    int row, column;  // the hover row and column afterwards
  } cases[] = {
      {10, 20, true, 0, 0},     // the top-left corner is inside
      {50, 25, true, 0, 0},     // on the boundary of columns 0 and 1: the left-hand one
      {51, 25, true, 0, 1},
      {130, 69, true, 4, 2},    // the right edge, the fifth shown row
      {60, 75, false, -1, 1},   // the sixth shown row hits nothing (the column stays)
      {131, 25, false, -1, -1}, // outside
      {60, 19, false, -1, -1},
  };
  for (const auto& c : cases) {
    grid.m_nHoverColumn = 1;
    int row = -7, column = -7;
    EXPECT_EQ(grid.HitTest(c.x, c.y, &row, &column), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(grid.m_nHoverRow, c.row) << c.x << "," << c.y;
    EXPECT_EQ(grid.m_nHoverColumn, c.column) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(row * 10 + column, c.row * 10 + c.column);
    }
  }

  // A press on a row beyond the last column keeps the row selected but
  // reports no cell; a column of width 0 past the others leaves a gap.
  CListGrid narrow;
  narrow.Init(0, 0, 100, 50, 12.5f, 4, 1);
  narrow.AddColumn(30);
  narrow.m_nTotalRows = 4;
  int row = -1, column = -1;
  EXPECT_FALSE(narrow.HitTestRow(60, 40, &row, &column));
  EXPECT_EQ(narrow.m_nSelRow, 3);  // trunc(40 / 12.5)
  EXPECT_EQ(narrow.m_nSelColumn, 0);
  EXPECT_TRUE(narrow.HitTestRow(30, 12, &row, &column));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  EXPECT_FALSE(narrow.HitTestRow(20, 51, &row, &column));
  EXPECT_EQ(narrow.m_nSelRow, -1);
  // Init forgets the columns and the owner's fields.
  narrow.Init(0, 0, 10, 10, 5.0f, 2, 1);
  EXPECT_EQ(narrow.GetColumnCount(), 0);
  EXPECT_EQ(narrow.m_nTotalRows, 0);
}

// A window that draws a grid list of three rows, the second hovered and the
// third selected, beside the controls under test.
class GridWindow : public test::Probe {
 public:
  GridWindow() : test::Probe("w") {}
  void Draw() override {
    test::Probe::Draw();
    for (int row = 0; row < grid.GetVisibleRowCount(); row++) {
      grid.DrawCellText(m_nScreenX, m_nScreenY, row, 0, row == 0 ? "ab" : "c", row == 0);
      grid.DrawCellTextEx(m_nScreenX, m_nScreenY, row, 1, "7", 0xFF40C0FF, true);
    }
  }
  CListGrid grid;
};

class SmallControlsFrameTest : public gui_test::DrivenFrameTest {
 protected:
  static constexpr int kLockSkin = 600;
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    pack.Add(GetSkinTexId(kLockSkin, 0), gui_test::Framed(16, 16, 0xFFFF, 0xF444));      // clear
    pack.Add(GetSkinTexId(kLockSkin, 1), gui_test::Framed(16, 16, 0xFFF0, 0xF444));
    pack.Add(GetSkinTexId(kLockSkin, 2), gui_test::Framed(16, 16, 0xFF00, 0xF444));
    pack.Add(GetSkinTexId(kLockSkin + 1, 0), gui_test::Framed(16, 16, 0xFFFF, 0xF2C2));  // set
    pack.Add(GetSkinTexId(kLockSkin + 1, 1), gui_test::Framed(16, 16, 0xFFF0, 0xF2C2));
    pack.Add(GetSkinTexId(kLockSkin + 1, 2), gui_test::Framed(16, 16, 0xFF00, 0xF2C2));
    pack.Add(700, gui_test::Framed(40, 40, 0xF888, 0xF235));  // guild skill 2: level 0
    pack.Add(701, gui_test::Framed(40, 40, 0xFFF8, 0xF2A5));  // raised
    pack.Add(702, gui_test::Block(40, 40, 0xFF00));           // loaded, never drawn
    StartDriven(pack, 240, 120);
    gui_test::UsePatternFonts(dir.Path() + "/data");  // the texts show as marks
    g_pCharacter = &player;
    g_pGameNet = &net;
    CXmlDocument doc;
    const std::string xml =
        "<m><magic Id=\"2\" Name=\"Guard\" PosX=\"120\" PosY=\"30\" Tex=\"700\">g<level>g0</level>"
        "<level>g1</level><level>g2</level></magic>"
        "<magic Id=\"3\" Name=\"Swift\" PosX=\"170\" PosY=\"30\" Tex=\"700\">s</magic></m>";
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    player.m_XmlGuildSkillMgr.Init(doc.RootElement());
    window = new GridWindow;
    g_pMainWnd->AddControl(window, 0);
    window->Create(g_pMainWnd, 0, 0, 240, 120, CS_FILLBACK, 0xFF303850, nullptr);
  }
  void TearDown() override {
    gui_test::DrivenFrameTest::TearDown();
    g_pGameNet = nullptr;
    g_pCharacter = nullptr;
  }
  CCtrlLockButtonS* AddLock(int x, int bit) {
    auto* b = new CCtrlLockButtonS;
    window->AddControl(b, 0);
    b->Create(window, x, 8, kLockSkin, bit);
    return b;
  }
  CCtrlGuildSkillButton* AddGuildSkill(int x, int y, int id) {
    auto* b = new CCtrlGuildSkillButton;
    window->AddControl(b, 0);
    b->Create(window, x, y, id);
    return b;
  }
  void JoinGuild(const char* name) {
    BYTE record[PLAYER_RECORD_SIZE] = {};
    std::memcpy(record + kCharTextFields[5].nOffset, name, std::strlen(name));
    player.SetInfo(record, sizeof record);
  }
  std::vector<std::string> Sent() { return PendingPayloads(net); }
  // The pointer moves as the platform reports it: its position, then the message.
  void PointerTo(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    MouseTo(x, y);
  }
  // The lock request of message 1019: the new state and the bit.
  static std::string LockRequest(BYTE state, WORD bit) {
    std::string frame(12, '\0');
    frame[4] = static_cast<char>(1019 & 0xFF);
    frame[5] = static_cast<char>(1019 >> 8);
    frame[6] = static_cast<char>(state);
    frame[8] = static_cast<char>(bit);
    return frame;
  }

  CCharacter player;
  CGameNet net{1, nullptr, 1124, 51};
  GridWindow* window = nullptr;
};

TEST_F(SmallControlsFrameTest, ALockButtonClickSendsOneRequestAndShowsOnlyTheLockWord) {
  player.m_dwLockWord = 1u << 4;
  CCtrlLockButtonS* set = AddLock(8, 4);
  CCtrlLockButtonS* clear = AddLock(40, 9);
  EXPECT_EQ(set->GetState(), 1);
  EXPECT_EQ(clear->GetState(), 0);
  Settle();
  (void)Sent();

  ClickOn(set);
  RunUntilFrame();
  EXPECT_EQ(Sent(), (std::vector<std::string>{LockRequest(0, 4)}));
  EXPECT_EQ(set->GetState(), 1);  // the look waits for the server's answer
  ClickOn(clear);
  RunUntilFrame();
  EXPECT_EQ(Sent(), (std::vector<std::string>{LockRequest(0, 4), LockRequest(1, 9)}));
  EXPECT_EQ(clear->GetState(), 0);

  player.m_dwLockWord = 1u << 9;  // the answers arrive
  RunUntilFrame();
  EXPECT_EQ(set->GetState(), 0);
  EXPECT_EQ(clear->GetState(), 1);
}

TEST_F(SmallControlsFrameTest, GuildSkillButtonsTakeTheirPlaceAndPicturesFromTheData) {
  const struct {
    int id;
    int x, y, size;
    bool pictures;
  } cases[] = {
      {2, 120, 30, 40, true},   // known: the definition's place
      {0, 5, 6, 40, false},     // no skill: a plain 40 x 40 control where asked
      {12, 5, 6, 40, false},    // beyond the eleven
      {4, 5, 6, 40, false},     // a guild skill the data does not know
  };
  for (const auto& c : cases) {
    CCtrlGuildSkillButton* b = AddGuildSkill(5, 6, c.id);
    EXPECT_EQ(b->m_nX, c.x) << c.id;
    EXPECT_EQ(b->m_nY, c.y) << c.id;
    EXPECT_EQ(b->m_nWidth, c.size) << c.id;
    EXPECT_EQ(b->m_pTex[0] != nullptr, c.pictures) << c.id;
    EXPECT_EQ(b->m_strName, c.pictures ? "Guard" : "") << c.id;
    EXPECT_EQ(b->m_byId, c.id) << c.id;
    window->RemoveControl(&b);
  }
  CCtrlGuildSkillButton* b = AddGuildSkill(0, 0, 2);
  b->LoadTexXML(0, 700);  // no skill: the pictures go, 30 x 30
  EXPECT_EQ(b->m_pTex[0], nullptr);
  EXPECT_EQ(b->m_nWidth, 30);
  // Drawing reads the level table, which lists a missing skill at level 0.
  EXPECT_TRUE(player.m_GuildSkillLevels.empty());
  RunUntilFrame();
  ASSERT_EQ(player.m_GuildSkillLevels.count(2), 1u);
  EXPECT_EQ(player.m_GuildSkillLevels[2], 0);
}

TEST_F(SmallControlsFrameTest, HoveringAGuildSkillButtonShowsItsTooltip) {
  JoinGuild("Oak");
  player.m_GuildSkillLevels[2] = 1;
  CCtrlGuildSkillButton* b = AddGuildSkill(0, 0, 2);
  Settle();
  EXPECT_NE(g_pMainWnd->m_nCursorType, CCtrlGuildSkillButton::kTipKind);

  PointerTo(b->m_nScreenX + 39, b->m_nScreenY + 39);  // the last pixel inside
  RunUntilFrame();
  EXPECT_EQ(g_pMainWnd->m_nCursorType, CCtrlGuildSkillButton::kTipKind);
  EXPECT_EQ(g_pMainWnd->m_pCursorOwner, b);
  EXPECT_EQ(b->m_byLevel, 1);
  CCtrlTip* tip = g_pMainWnd->m_pHoverTip;
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(tip->IsShow());
  std::vector<std::string> lines;
  for (const CCtrlTip::SLine& line : tip->Lines()) lines.push_back(line.strText);
  EXPECT_EQ(lines, (std::vector<std::string>{"Guard", "g", "技能等级1级", "g1", "下一级", "g2"}));

  PointerTo(b->m_nScreenX + 40, b->m_nScreenY + 10);  // the right edge is outside
  RunUntilFrame();
  EXPECT_NE(g_pMainWnd->m_nCursorType, CCtrlGuildSkillButton::kTipKind);
}

TEST_F(SmallControlsFrameTest, LockButtonsGuildSkillsAndAGridList) {
  player.m_dwLockWord = 1u << 1;
  AddLock(8, 1);
  AddLock(30, 2);
  AddGuildSkill(0, 0, 2);  // level 0: the first picture
  AddGuildSkill(0, 0, 3);  // a raised level in a guild: the second
  JoinGuild("Oak");
  player.m_GuildSkillLevels[3] = 3;
  CListGrid& grid = window->grid;
  grid.Init(10, 40, 110, 100, 16.0f, 3, 1);
  grid.AddColumn(60);
  grid.AddColumn(40);
  grid.m_nTotalRows = 3;
  grid.m_dwRowBackColour = 0xFF202020;
  grid.m_nHoverRow = 1;
  grid.m_nSelRow = 2;
  PointerTo(230, 110);
  Settle();
  ExpectGuiGolden("small_controls", "tests/controls/golden/");
}

}  // namespace small_controls_test
