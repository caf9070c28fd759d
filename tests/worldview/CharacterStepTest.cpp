// The other characters' frame at both smoothing settings: a backlog plays
// faster, forced moves slide in their step time (backwards for sub-kind 5,
// halved for plain ones), a walk moves the character through the index, a
// leaving character disappears after the pass without disturbing it, and the
// read-ahead asks only for what a move uncovers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/gfx/TexManage.h"
#include "world/Action.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/PlayerStepFixture.h"

namespace test {
namespace {

constexpr int kWalkDurationByte = 199;

class CharacterStepTest : public PlayerStepTest {
 protected:
  CSimpleCharacter* Monster(DWORD id, int x, int y, BYTE walkFrames = 15) {
    CSimpleCharacter* c = Add(id, KIND_MONSTER, x, y, "M");
    c->m_byInfo[kWalkDurationByte] = walkFrames;
    return c;
  }
  static void Queue(CSimpleCharacter* c, SNextAction a) { c->m_Queue.Append(a); }
  static CMagicShowControl& Shows() { return g_pCharacter->m_MagicShow; }
  static SNextAction Walk(int x, int y, int mode) {
    SNextAction w = ServerWalk(x, y);
    w.nMagicId = mode;
    return w;
  }
};

TEST_F(CharacterStepTest, ABacklogPlaysFaster) {
  struct Case {
    int queued;  // behind the one taken
    int percent;
  };
  const Case cases[] = {{0, 100}, {1, 50}, {2, 30}, {3, 20}, {5, 20}, {6, 10}};
  for (int factor : {1, 2}) {
    Smoothing(factor);
    for (const Case& c : cases) {
      CSimpleCharacter* m = Monster(500, 40, 40, 20);  // 20 frames count as 19
      for (int i = 0; i <= c.queued; i++) Queue(m, NextActionAt(ACTION_WALK, 40, 39 - i));
      step->CharDoNextStep(m);
      EXPECT_EQ(m->m_CurAction.nDuration, 19 * factor * c.percent / 100) << c.queued << " factor " << factor;
      EXPECT_EQ(m->GetDir(), 0);  // an own walk faces its goal
      g_pGlobalData->m_MapArray.DeleteCharacter(500);
    }
  }
}

TEST_F(CharacterStepTest, ForcedMovesSlideInTheirStepTime) {
  struct Case {
    int kind, mode;
    int dir;       // moving down: 4 faces the goal, 0 away from it
    int duration;  // -1: the step time; else the set-up time halved
  };
  const Case cases[] = {
      {ACTION_WALK, 5, 0, -1},
      {ACTION_WALK, 3, 4, -1},
      {ACTION_WALK, 0, 0, 15 / 2},
      {ACTION_RUN, 0, 4, 15 / 2},
  };
  for (int factor : {1, 2}) {
    Smoothing(factor);
    for (const Case& c : cases) {
      CSimpleCharacter* m = Monster(501, 40, 40);
      SNextAction w = Walk(40, 42, c.mode);
      w.nKind = c.kind;
      Queue(m, w);
      step->CharDoNextStep(m);
      const SCurAction& a = m->m_CurAction;
      const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.mode) + " x" + std::to_string(factor);
      EXPECT_EQ(m->GetDir(), c.dir) << what;
      const int want = c.duration < 0 ? CalcStepTime(40, 40, 40, 42) * factor : 15 * factor / 2;
      EXPECT_EQ(a.nDuration, want) << what;
      // The pass moves it through the index to the goal.
      for (int i = 0; i < want + 1; i++) step->DealCharacter(0, 0);
      EXPECT_EQ(m->m_nY, 42) << what;
      EXPECT_EQ(g_pGlobalData->m_MapArray.Bucket(40, 42).pCharacters, m) << what;
      g_pGlobalData->m_MapArray.DeleteCharacter(501);
    }
  }
}

TEST_F(CharacterStepTest, ALeavingCharacterGoesAfterThePass) {
  CSimpleCharacter* first = Monster(600, 40, 40);
  Monster(601, 41, 40);
  CSimpleCharacter* third = Monster(602, 42, 40);
  SNextAction leave = NextActionAt(20, 0, 0);
  leave.nSubKind = 1;
  Queue(first, leave);
  // A jump (style 2) puts the character on its tile and takes the next action at once.
  SNextAction jump = NextActionAt(20, 45, 45);
  jump.nSubKind = 2;
  Queue(third, jump);
  Queue(third, NextActionAt(ACTION_WALK, 45, 44));
  step->DealCharacter(0, 0);
  CMapArray& index = g_pGlobalData->m_MapArray;
  EXPECT_EQ(index.FindCharacter(600), nullptr);
  EXPECT_NE(index.FindCharacter(601), nullptr);
  ASSERT_EQ(index.FindCharacter(602), third);
  EXPECT_EQ(third->m_CurAction.nKind, ACTION_WALK);
  EXPECT_EQ(third->m_CurAction.nStartX, 45);
  EXPECT_EQ(third->m_CurAction.nStartY, 45);
  EXPECT_TRUE(step->m_RemovedChars.empty());
  // A leave with more queued behind it stays.
  CSimpleCharacter* fourth = Monster(603, 43, 40);
  Queue(fourth, leave);
  Queue(fourth, NextActionAt(ACTION_WALK, 43, 41));
  step->DealCharacter(0, 0);
  EXPECT_NE(index.FindCharacter(603), nullptr);
  EXPECT_EQ(fourth->m_CurAction.nKind, ACTION_WALK);
}

TEST_F(CharacterStepTest, AnAttackOrCastWithAMagicStartsItsShowWithItsHits) {
  struct Case {
    int kind;
    int magic;
    const char* show;  // as the recorder notes it
  };
  const Case cases[] = {{ACTION_ATTACK, 350, "350/0 510>7"}, {ACTION_WORK, 350, "350/0 510>7"}, {ACTION_ATTACK, 0, ""}};
  for (const Case& c : cases) {
    shows.calls.clear();
    CSimpleCharacter* m = Monster(510, kPlayerX + 1, kPlayerY);
    SNextAction attack = NextActionAt(c.kind, kPlayerX, kPlayerY);
    attack.nValue = c.magic;
    attack.dwSourceId = kPlayerId;
    attack.pTargets = AllocTargetData();
    std::memset(attack.pTargets, 0, sizeof(STargetData));
    Queue(m, attack);
    step->CharDoNextStep(m);
    EXPECT_EQ(shows.Joined(), c.show) << c.kind << "/" << c.magic;
    EXPECT_EQ(m->GetDir(), 6);  // facing the player on its left
    // The show took the hits; without one they stay with the action.
    EXPECT_EQ(m->m_CurAction.pTargets == nullptr, c.magic != 0);
    if (c.magic) {
      ASSERT_FALSE(shows.shows.empty());
      EXPECT_NE(shows.shows.back()->pRecord->pHits, nullptr);
    }
    g_pGlobalData->m_MapArray.DeleteCharacter(510);
    Shows().FreeAllShows();
  }
}

// A monster's slow magic at the player turns its own running show of that
// magic at the player, not another caster's nor one at another target; a cast
// at its own tile gives the show its facing.
TEST_F(CharacterStepTest, ASlowMagicTurnsTheCastersRunningShow) {
  des_node_t flying = {1, 0x80, nullptr, nullptr, nullptr};
  struct Case {
    int x, y;  // the cast's tile
    int want;  // the show's direction
  };
  const Case cases[] = {{kPlayerX, kPlayerY, 2 * 6}, {kPlayerX + 1, kPlayerY, 2 * 3}};
  for (const Case& c : cases) {
    CSimpleCharacter* m = Monster(520, kPlayerX + 1, kPlayerY);
    m->SetDir(3);
    magic_show_t* mine = StartShow(Shows(), 12, 0, 520, kPlayerId, &flying);
    magic_show_t* other = StartShow(Shows(), 12, 0, 521, kPlayerId, &flying);
    magic_show_t* elsewhere = StartShow(Shows(), 12, 0, 520, 999, &flying);
    for (magic_show_t* s : {mine, other, elsewhere}) s->nDirection = 1;
    SNextAction cast = NextActionAt(ACTION_WORK, c.x, c.y);
    cast.nValue = 12;
    cast.dwSourceId = kPlayerId;
    Queue(m, cast);
    shows.create = false;
    step->CharDoNextStep(m);
    shows.create = true;
    EXPECT_EQ(mine->nDirection, c.want) << c.x;
    EXPECT_EQ(other->nDirection, 1);
    EXPECT_EQ(elsewhere->nDirection, 1);
    g_pGlobalData->m_MapArray.DeleteCharacter(520);
    Shows().FreeAllShows();
  }
}

// ---- the read-ahead --------------------------------------------------------------------------

class ReadAheadTest : public CharacterStepTest {
 protected:
  // Whether the cache was asked for the ground tile of that cell.
  static bool Asked(int x, int y) {
    const tagMapCell* cell = g_pGameMap->GetCell(x, y);
    return cell && g_pTexManage->FindTex(1, 52u << 16 | cell->wTile) != 0;
  }
  // Gives every cell a tile of its own, so each request can be told apart.
  void SetUp() override {
    CharacterStepTest::SetUp();
    for (int y = 0; y < kSide; y++) {
      for (int x = 0; x < kSide; x++) g_pGameMap->GetCell(x, y)->wTile = static_cast<WORD>(1 + y * kSide + x);
    }
  }
};

TEST_F(ReadAheadTest, AMoveAsksOnlyForTheBandItUncovers) {
  const int hw = step->GetHalfWidth() + 6, hh = step->GetHalfHeight() + 8;
  step->m_nCache[0] = step->m_nCache[1] = 0;
  step->DealCache(30, 30);  // a jump from nothing: the whole extended view
  EXPECT_TRUE(Asked(30 - hw, 30 - hh));
  EXPECT_TRUE(Asked(30 + hw, 30 + hh));
  EXPECT_FALSE(Asked(30 + hw + 1, 30));
  step->DealCache(31, 30);  // one tile: nothing, the centre stays
  EXPECT_FALSE(Asked(31 + hw, 30));
  step->DealCache(32, 31);  // two across, one down: the two columns that enter
  EXPECT_TRUE(Asked(30 + hw + 1, 31));
  EXPECT_TRUE(Asked(32 + hw, 31));
  EXPECT_FALSE(Asked(32 + hw + 1, 31));
  EXPECT_TRUE(Asked(32, 31 + hh));      // and the row that enters below
  EXPECT_FALSE(Asked(32, 31 + hh + 1));
}

TEST_F(ReadAheadTest, ThePreReadWaitsABoundedTime) {
  // No loader runs: the pictures stay queued, and the wait gives up.
  const DWORD before = clock.now;
  step->PreReadMapTex(30, 30);
  EXPECT_TRUE(Asked(30, 30));
  EXPECT_GE(clock.now - before, 5000u);
  EXPECT_LT(clock.now - before, 5100u);
}

}  // namespace
}  // namespace test
