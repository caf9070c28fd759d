// The player's own movement on the world view's occupancy grid: walking or
// running with the request each sends, stopping short beside players with the
// grid put back, the straight fallback, a refused step that pauses and turns
// once, the end of a step with its branches, the mouse's direction and the
// target found near the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "world/Action.h"
#include "world/MapArray.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

class PlayerMoveTest : public SendingWorldViewTest {
 protected:
  void SetUp() override {
    SendingWorldViewTest::SetUp();
    // Running is allowed: the limit word not above its maximum, the level word above 8.
    g_pCharacter->SetInfoU16(182, 10);
    g_pCharacter->SetInfoU16(184, 20);
    g_pCharacter->SetInfoU16(198, 9);
  }
  bool Move(int gx, int gy, int mode, bool stopShort = false) {
    record = NextActionAt(ACTION_WALK, gx, gy);
    return view->PlayerMove(&record, kPlayerX, kPlayerY, mode, stopShort);
  }

  SNextAction record{};
};

TEST_F(PlayerMoveTest, OneTileIsAWalkAndAnyLongerStepARun) {
  struct Case {
    const char* what;
    int gx, gy, mode;
    int kind, type, nx, ny;
  };
  const Case cases[] = {
      {"a tile up, walking", kPlayerX, kPlayerY - 1, 1, ACTION_WALK, 3011, kPlayerX, kPlayerY - 1},
      {"a tile down-right in the fast mode", kPlayerX + 1, kPlayerY + 1, 3, ACTION_WALK, 3011, kPlayerX + 1, kPlayerY + 1},
      {"two up, running", kPlayerX, kPlayerY - 2, 2, ACTION_RUN, 3013, kPlayerX, kPlayerY - 2},
      {"two left, walking a tile", kPlayerX - 2, kPlayerY, 1, ACTION_WALK, 3011, kPlayerX - 1, kPlayerY},
  };
  for (const Case& c : cases) {
    ForgetSent();
    ASSERT_TRUE(Move(c.gx, c.gy, c.mode)) << c.what;
    EXPECT_EQ(record.nKind, c.kind) << c.what;
    const std::vector<SSent> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].type, c.type) << c.what;
    EXPECT_EQ(sent[0].p2, c.nx) << c.what;
    EXPECT_EQ(sent[0].p3, c.ny) << c.what;
    const SCurAction& a = g_pCharacter->m_CurAction;
    EXPECT_EQ(a.nStartX, kPlayerX) << c.what;
    EXPECT_EQ(a.nPixelX, (c.nx - kPlayerX) * 64) << c.what;
    EXPECT_EQ(a.nPixelY, (c.ny - kPlayerY) * 32) << c.what;
    EXPECT_EQ(view->m_nStepLength, a.nDuration) << c.what;
  }
}

TEST_F(PlayerMoveTest, NoMoveToTheOwnTileOutsideTheWindowOrWhileLocked) {
  EXPECT_FALSE(Move(kPlayerX, kPlayerY, 1));
  EXPECT_FALSE(Move(kPlayerX + 15, kPlayerY, 1));  // the window ends 14 tiles to the right
  g_pCharacter->m_dwMoveLock = 1;
  EXPECT_FALSE(Move(kPlayerX + 1, kPlayerY, 1));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerMoveTest, StopShortEndsBesideTheGoalsPlayersAndPutsTheGridBack) {
  // Players stand on every tile around the goal but its west side.
  const int gx = kPlayerX, gy = kPlayerY + 2;
  DWORD id = 600;
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      if ((dx || dy) && !(dx == -1 && dy == 0)) Add(id++, KIND_PLAYER, gx + dx, gy + dy, "P");
    }
  }
  std::vector<DWORD> before(view->GetGrid(), view->GetGrid() + CGameWnd::GRID_CELLS);
  ASSERT_TRUE(Move(gx, gy, 1, true));
  const std::vector<DWORD> after(view->GetGrid(), view->GetGrid() + CGameWnd::GRID_CELLS);
  EXPECT_EQ(before, after);
  const std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The step does not enter a player's tile.
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      if ((dx || dy) && !(dx == -1 && dy == 0)) {
        EXPECT_FALSE(sent[0].p2 == gx + dx && sent[0].p3 == gy + dy);
      }
    }
  }
}

TEST_F(PlayerMoveTest, StraightFallbackStopsAtTheFirstBlockedTile) {
  int x = 0, y = 0;
  EXPECT_TRUE(view->GoTileXY(kPlayerX, kPlayerY - 5, x, y, 2));
  EXPECT_EQ(x, kPlayerX);
  EXPECT_EQ(y, kPlayerY - 2);
  EXPECT_FALSE(view->GoTileXY(kPlayerX + 5, kPlayerY, x, y, 2));  // the rock two tiles east
  EXPECT_TRUE(view->GoTileXY(kPlayerX + 5, kPlayerY, x, y, 1));
  EXPECT_EQ(x, kPlayerX + 1);
  EXPECT_FALSE(view->GoTileXY(kPlayerX, kPlayerY - 5, x, y, 0));
  // Towards the mouse when the goal is (0, 0): the mouse right of the player.
  view->SetMouse(view->m_nCentreScreenX + 100, view->m_nCentreScreenY);
  EXPECT_TRUE(view->GoTileXY(0, 0, x, y, 1));
  EXPECT_EQ(x, kPlayerX + 1);
  EXPECT_EQ(y, kPlayerY);
}

TEST_F(PlayerMoveTest, AStepNowhereTurnsOnceAndPauses) {
  // Boxed in: every neighbour blocked.
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      if (dx || dy) view->SetGridBlocked(15 + dx, 15 + dy, true);
    }
  }
  g_pCharacter->SetDir(0);
  g_pCharacter->m_LastOwnAction.nKind = 3;
  EXPECT_FALSE(Move(kPlayerX + 4, kPlayerY, 2));
  EXPECT_EQ(view->m_nStepLength, 5);
  EXPECT_EQ(g_pCharacter->GetDir(), 2);
  EXPECT_EQ(g_pCharacter->m_LastOwnAction.nKind, 0);
  EXPECT_FALSE(Move(kPlayerX + 4, kPlayerY, 2));  // already facing: no second turn
  const std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 3010);
  EXPECT_EQ(sent[0].p3, 2);
}

TEST_F(PlayerMoveTest, RunningNeedsItsAttributes) {
  struct Case {
    const char* what;
    WORD limit, level;
    DWORD flags;
    BYTE option;
    int mode;
  };
  const Case cases[] = {
      {"plain", 10, 9, 0, 0, 2},
      {"limit above its maximum", 30, 9, 0, 0, 1},
      {"level 8", 10, 8, 0, 0, 1},
      {"no running", 10, 9, 0x100000, 4, 1},
      {"fast by flag and option", 10, 9, 0x1000, 4, 3},
      {"flag without option", 10, 9, 0x1000, 0, 2},
      {"fast by the second flag", 10, 9, 0x10000, 0, 3},
  };
  for (const Case& c : cases) {
    g_pCharacter->SetInfoU16(182, c.limit);
    g_pCharacter->SetInfoU16(198, c.level);
    g_pCharacter->SetInfoU32(294, c.flags);
    g_pCharacter->SetInfoByte(364, c.option);
    EXPECT_EQ(view->GetMoveMode(), c.mode) << c.what;
  }
}

TEST_F(PlayerMoveTest, EndOfAStepBranches) {
  SCurAction& a = g_pCharacter->m_CurAction;
  // A looping state replays the last two thirds; a spinning state halves a long loop.
  g_pCharacter->SetInfoU32(PLAYER_STATE, 0x1000);
  a.nDuration = 30;
  EXPECT_FALSE(view->DealStepEnd());
  EXPECT_EQ(a.nElapsed, 10);
  g_pCharacter->SetInfoU32(PLAYER_STATE, 0x80000);
  a.nFrameCount = 4;
  EXPECT_FALSE(view->DealStepEnd());
  EXPECT_EQ(a.nDuration, 64);
  EXPECT_EQ(a.nElapsed, 32);
  g_pCharacter->SetInfoU32(PLAYER_STATE, 0);

  // The left button held after a press on another window (the chat line in
  // front of the view) does not walk.
  view->SetMouse(view->m_nCentreScreenX, view->m_nCentreScreenY - 100);
  g_pInput->WndMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  // Held after a press on the view, it walks on towards the mouse; with Shift it does not.
  view->m_bLeftHeld = 1;
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_WALK);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nY, kPlayerY - 1);
  g_pCharacter->ClearPendingAction();
  ReadKey(WM_KEYDOWN, VK_SHIFT);
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  ReadKey(WM_KEYUP, VK_SHIFT);
  g_pInput->WndMessage(WM_LBUTTONUP, 0, 0);
  // Released over a window in front of the view, which kept the release: the
  // view's flag is still set, but the button is up.
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  view->m_bLeftHeld = 0;

  // Auto-run runs two tiles a step (three in the fast mode).
  view->m_bAutoRun = 1;
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_RUN);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nY, kPlayerY - 2);
  g_pCharacter->ClearPendingAction();
  g_pCharacter->SetInfoU32(294, 0x10000);
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nY, kPlayerY - 3);
  g_pCharacter->ClearPendingAction();
  view->m_bAutoRun = 0;
}

TEST_F(PlayerMoveTest, AStruckActionGivesBackTheSavedOneWithItsFrames) {
  SCurAction& a = g_pCharacter->m_CurAction;
  a.nKind = ACTION_WALK;
  a.nElapsed = 3;
  a.nDuration = 8;
  ASSERT_TRUE(g_pCharacter->SaveAction());
  a.nKind = ACTION_STRUCK;
  EXPECT_FALSE(view->DealStepEnd());  // the walk goes on where it was
  EXPECT_EQ(a.nKind, ACTION_WALK);
  EXPECT_EQ(view->m_nStepFrames, 3);
  EXPECT_EQ(view->m_nStepLength, 8);
  // Nothing saved: the step simply ends.
  a.nKind = ACTION_STRUCK;
  EXPECT_TRUE(view->DealStepEnd());
}

TEST_F(PlayerMoveTest, AnAttackIsRepeatedWhileItsTargetLives) {
  Add(700, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Rat");
  SNextAction attack = NextActionAt(ACTION_ATTACK, kPlayerX + 1, kPlayerY);
  attack.dwSourceId = 700;
  g_pCharacter->m_LastOwnAction = attack;
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_ATTACK);
  EXPECT_EQ(g_pCharacter->GetPendingAction().dwSourceId, 700u);
  g_pCharacter->ClearPendingAction();
  g_pGlobalData->m_MapArray.DeleteCharacter(700);
  EXPECT_TRUE(view->DealStepEnd());
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
}

TEST_F(PlayerMoveTest, WalkingOntoGoldPicksItUpOnce) {
  tagMapGood* gold = g_pGlobalData->m_MapArray.AddGood(kPlayerX, kPlayerY, 900, false);
  gold->SetPos(kPlayerX, kPlayerY);
  gold->SetName("金币");
  g_pCharacter->m_CurAction.nKind = ACTION_WALK;
  EXPECT_TRUE(view->DealStepEnd());
  const std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1001);
  EXPECT_EQ(sent[0].p1, kPlayerX);
  EXPECT_EQ(sent[0].p2, kPlayerY);
}

TEST_F(PlayerMoveTest, MouseDirectionBySlope) {
  const int px = view->m_nCentreScreenX, py = view->m_nCentreScreenY;
  struct Case {
    int dx, dy, dir;
  };
  // 413 and 2414 thousandths are the borders of the diagonals.
  const Case cases[] = {{0, 0, 8},     {0, 10, 4},    {0, -10, 0},    {-10, 0, 6},    {10, 0, 2},
                        {100, 41, 2},  {100, 42, 3},  {100, 241, 3},  {100, 242, 4},  {-100, 42, 5},
                        {-100, -42, 7}, {-100, -242, 0}, {100, -42, 1}, {-100, 41, 6}};
  for (const Case& c : cases) EXPECT_EQ(view->GetMouseDir(px + c.dx, py + c.dy), c.dir) << c.dx << "," << c.dy;
}

TEST_F(PlayerMoveTest, TargetNearTheMouseByQuadrant) {
  // The mouse in the top-right quarter of the tile right of the player.
  const int tileX = view->GetHalfWidth() + 1, tileY = view->GetHalfHeight();
  view->SetMouse(tileX * 64 + 40, tileY * 32 + 4);
  int mx = 0, my = 0;
  view->GetMouseTile(mx, my);
  ASSERT_EQ(mx, kPlayerX + 1);
  ASSERT_EQ(my, kPlayerY);
  // Up-left of the mouse tile is never tried from this quarter; up-right is.
  Add(801, KIND_MONSTER, mx - 1, my - 1, "UpLeft");
  DWORD id = 0;
  int x = 0, y = 0;
  EXPECT_FALSE(view->FindTargetNearMouse(id, x, y, 0));
  Add(802, KIND_MONSTER, mx + 1, my - 1, "UpRight");
  Add(803, KIND_PLAYER, mx, my - 1, "Ann");  // a player is not a target without its flag
  ASSERT_TRUE(view->FindTargetNearMouse(id, x, y, 0));
  EXPECT_EQ(id, 802u);
  EXPECT_EQ(x, mx + 1);
  ASSERT_TRUE(view->FindTargetNearMouse(id, x, y, 0x1000));
  EXPECT_EQ(id, 803u);
  EXPECT_TRUE(CGameWnd::IsTargetKind(0x2000, KIND_MONSTER));
  EXPECT_FALSE(CGameWnd::IsTargetKind(0x1, KIND_MONSTER));
  EXPECT_FALSE(CGameWnd::IsTargetKind(0, KIND_NPC));
  EXPECT_TRUE(CGameWnd::IsMagicCaseSkill(101));
  EXPECT_FALSE(CGameWnd::IsMagicCaseSkill(100));
}

}  // namespace
}  // namespace test
