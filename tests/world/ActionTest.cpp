// Actions timed from the action table, hit lists built from action messages
// and applied as struck actions, deaths, digits and status sparks, and the
// group walk of a move message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/chat/TeamMember.h"
#include "engine/game/GameData.h"
#include "engine/core/FixedBlockPool.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/Append.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/WorldFixture.h"

namespace {

// Builds one 16-byte entry of an action message: target id, state bits, kind, flags, damage and
// two values. This size fixes the lengths the tests pass on, so 48 bytes are three entries. With
// id 0 the entry is a modifier: its state field then carries effect bits and its kind field a
// status, both laid on the targets of the whole list.
std::vector<uint8_t> Entry(uint32_t id, uint32_t state, uint8_t kind, uint8_t flags, uint16_t damage,
                           uint16_t value = 0, uint16_t value2 = 0) {
  std::vector<uint8_t> out;
  packwriter::AppendU32(out, id);
  packwriter::AppendU32(out, state);
  out.push_back(kind);
  out.push_back(flags);
  packwriter::AppendU16(out, damage);
  packwriter::AppendU16(out, value);
  packwriter::AppendU16(out, value2);
  return out;
}

// Strings records together without padding or separators, so the reader has to find their borders
// by size alone. It serves the 16-byte hit entries and the 12-byte records of the group walk
// alike.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The player gets a known id so that hits can name it as their target, and the team list starts
// empty because membership changes the digits a struck player shows.
class ActionTest : public test::WorldTest {
 protected:
  // The base class goes first, since the lines after it work on g_pCharacter and g_pGameData.
  void SetUp() override {
    WorldTest::SetUp();
    g_pCharacter->SetId(test::kPlayerId);
    g_pGameData->m_TeamMembers.clear();
  }
  // The team list and the hunt's switch are reached through shared state, so both are reset before
  // the world's own teardown.
  void TearDown() override {
    g_pGameData->m_TeamMembers.clear();
    CAutoFight::SetActive(0);
    WorldTest::TearDown();
  }
  // Runs both halves of a hit in one go: BuildTargetList turns the bytes into a list, then
  // ApplyTargetHits acts on it and gives the result. Tests that look at or change the state
  // between the halves call them one by one. No character in these tests has the default
  // attacker's id, 900.
  int Hit(const std::vector<uint8_t>& entries, int hitType = 0, DWORD attacker = 900) {
    STargetData* list = nullptr;
    BuildTargetList(&list, entries.data(), static_cast<int>(entries.size()), attacker, hitType);
    return ApplyTargetHits(&list);
  }
  // Compare two readings, as the tests do, and not one reading with zero: the pool may hold nodes
  // that were taken elsewhere.
  static int InUse(NamedPoolId pool, unsigned size) { return GetNamedPool(pool, size).GetInUse(); }
};

// SetActionRow takes a row, its frames and its ticks. The row is the action kind plus a base for
// the character kind: 0 for kind 0, 66 for kinds 1 and 9, 88 for 3 and 4, 110 for 2. Character
// kind 2 with action 5 thus reads row 115 and gets 3 frames and 11 ticks.
TEST_F(ActionTest, ActionsAreTimedFromTheirRowBySpeedAndSmoothing) {
  SetActionRow(1, 8, 15);
  SetActionRow(6, 20, 5);
  SetActionRow(0, 4, 9);
  SetActionRow(66 + 5, 6, 12);
  SetActionRow(88 + 5, 7, 13);
  SetActionRow(110 + 5, 3, 11);
  struct Case {
    int charKind, actionKind, speed, duration;
    int frames, ticks1, ticks2;  // at 25 and at 50 frames a second
  };
  // Speed 1 leaves row 1 its 15 ticks. Speed 51 halves them to 7, rounded down, and 200 ends at
  // the least duration of 1; -51 doubles them to 30 and -200 gives a hundredfold, 1500. Speed 0
  // yields the frame count, 8. A given duration of 40 replaces the row's. Row 6 has 20 frames but
  // 5 ticks, and its duration is raised to 20.
  const Case cases[] = {
      {0, 1, 1, 0, 8, 15, 30},       {0, 1, 0, 0, 8, 8, 16},          {0, 1, 51, 0, 8, 7, 15},
      {0, 1, 200, 0, 8, 1, 1},       {0, 1, -51, 0, 8, 30, 60},       {0, 1, -200, 0, 8, 1500, 3000},
      {0, 1, 1, 40, 8, 40, 80},      {0, 6, 1, 0, 20, 20, 20},        {0, 20, 1, 0, 4, 9, 18},
      {0, 21, 0, 0, 4, 4, 8},        {1, 5, 1, 0, 6, 12, 24},         {9, 5, 1, 0, 6, 12, 24},
      {3, 5, 1, 0, 7, 13, 26},       {4, 5, 1, 0, 7, 13, 26},         {2, 5, 1, 0, 3, 11, 22},
      {2, 40, 1, 0, 0, 1, 1},  // beyond the table: no frames, the least duration
  };
  for (const Case& c : cases) {
    // Factor 2 doubles the ticks and leaves the frames alone. In row 6 doubling gives 10, still
    // under its 20 frames, so both settings end at 20.
    for (int smooth : {0, 2}) {
      g_pGameData->m_Config.m_nFrameFactor = smooth;
      SNextAction record;
      InitNextAction(&record);
      record.nKind = c.actionKind;
      SCurAction action = {};
      SetupAction(&action, 0, 0, &record, c.charKind, c.speed, c.duration);
      SCOPED_TRACE(std::to_string(c.charKind) + "/" + std::to_string(c.actionKind) + " speed " + std::to_string(c.speed));
      // Kinds 20 and 21 are stored as kind 0 and are timed from row 0: 4 frames, and 9 ticks at
      // speed 1.
      EXPECT_EQ(action.nKind, c.actionKind == 20 || c.actionKind == 21 ? 0 : c.actionKind);
      EXPECT_EQ(action.nFrameCount, c.frames);
      EXPECT_EQ(action.nDuration, smooth == 2 ? c.ticks2 : c.ticks1);
    }
  }
}

// The looks and the pattern must both match, and the character must be of kind 0, for a pair's
// frames and its 100 ticks to replace the row. 284 with 493 gives 30 frames; 284 with 881 falls
// back to row 14, 5 frames and 25 ticks; character kind 1 with a matching pair reads row 66 + 14.
TEST_F(ActionTest, KindFourteenOfAPlayerTakesTheTimingOfItsLooksPair) {
  SetActionRow(14, 5, 25);
  SetActionRow(66 + 14, 6, 26);
  struct Case {
    int charKind, looks2, pattern, frames, ticks;
  };
  const Case cases[] = {
      {0, 284, 493, 30, 100}, {0, 349, 724, 30, 100}, {0, 466, 1128, 30, 100}, {0, 429, 978, 50, 100},
      {0, 374, 929, 50, 100}, {0, 513, 1300, 50, 100}, {0, 651, 1864, 60, 100}, {0, 645, 1549, 60, 100},
      {0, 284, 881, 5, 25},   // a pattern of another pair
      {0, 0, 0, 5, 25},       {1, 284, 493, 6, 26},  // only players
  };
  for (const Case& c : cases) {
    SNextAction record;
    InitNextAction(&record);
    record.nKind = 14;
    SCurAction action = {};
    SetupAction(&action, c.pattern, c.looks2, &record, c.charKind, 1, 0);
    EXPECT_EQ(action.nFrameCount, c.frames) << c.looks2 << "/" << c.pattern;
    EXPECT_EQ(action.nDuration, c.ticks) << c.looks2 << "/" << c.pattern;
  }
}

// The furniture rows hold ten 16-bit words each: five 32-bit values, low word first.
TEST_F(ActionTest, FurnitureRowsAreReadAsFiveThirtyTwoBitValues) {
  // The changed demo data is written to the file and loaded from there, so the test covers the
  // reading of the words as well as the lookup.
  packwriter::CharInfo info = packwriter::DemoCharInfo();
  // Words 6 and 7 form the row's fourth value, its frames: 0x0004 + 0x0001 * 65536 = 0x10004.
  // Words 8 and 9 form the fifth, its ticks. Reading a single word would give 4 frames.
  info.objects[3][6] = 0x0004;
  info.objects[3][7] = 0x0001;
  info.objects[3][8] = 7;
  // Together the largest signed 32-bit number. If the low word 0xFFFF were sign-extended when the
  // halves are joined, the result would be -1.
  info.objects[7][8] = 0xFFFF;
  info.objects[7][9] = 0x7FFF;
  packwriter::WriteFileBytes(m_dir.File("data/charinfo.sbl"), packwriter::CharInfoFile(info));
  ASSERT_EQ(g_pGlobalData->LoadCharInfo(m_dir.File("data/charinfo.sbl").c_str()), CHARINFO_OK);
  SNextAction record;
  InitNextAction(&record);
  record.nKind = 3;
  SCurAction action = {};
  StartActionAnim(&action, &record, 1, 0);
  EXPECT_EQ(action.nFrameCount, 0x10004);
  EXPECT_EQ(action.nDuration, 7);
  record.nKind = 7;
  StartActionAnim(&action, &record, 1, 0);
  EXPECT_EQ(action.nDuration, 0x7FFFFFFF);
  record.nKind = 8;  // past the last row
  StartActionAnim(&action, &record, 1, 0);
  EXPECT_EQ(action.nFrameCount, 0);
  EXPECT_EQ(action.nDuration, 1);
}

TEST_F(ActionTest, SettingUpAnActionFreesItsTargetsAndListsMoveBetweenHolders) {
  const int before = InUse(POOL_TARGETDATA, sizeof(STargetData));
  SCurAction action = {};
  auto three = Join({Entry(1, 0, 0, 0, 0), Entry(2, 0, 0, 0, 0), Entry(3, 0, 0, 0, 0)});
  STargetData* list = nullptr;
  ASSERT_EQ(BuildTargetList(&list, three.data(), 48, 0, 0), 3);
  // The nodes change hands: the action holds them afterwards and the source pointer is nulled, so
  // two holders cannot free the same list.
  EXPECT_EQ(SetActionTargets(&action, &list), action.pTargets);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(SetActionTargets(&action, &list), nullptr);  // an empty source moves nothing
  EXPECT_NE(action.pTargets, nullptr);
  EXPECT_EQ(InUse(POOL_TARGETDATA, sizeof(STargetData)), before + 3);
  // A null record is accepted, and the three nodes the action held go back to the pool.
  SetupAction(&action, 0, 0, nullptr, 0, 1, 0);
  EXPECT_EQ(action.pTargets, nullptr);
  EXPECT_EQ(InUse(POOL_TARGETDATA, sizeof(STargetData)), before);

  tex_show_t* layers = nullptr;
  for (int i = 0; i < 3; ++i) {
    tex_show_t* node = NewTexShow();
    // Any value but 0 would do: a node handed out again after the free would still show it if
    // taking a node did not clear the first word.
    node->nKind = 7;
    node->nImage = i;
    PushTexShow(&layers, node);
  }
  EXPECT_EQ(layers->nImage, 2);  // pushed at the head
  FreeTexShowList(&layers);
  EXPECT_EQ(layers, nullptr);
  EXPECT_EQ(NewTexShow()->nKind, 0);  // the first word is cleared when taken
}

// The modifier stands third of four, yet all three nodes carry its effect bits 5 and its status
// 0x0C, those before it as well as the one after. It counts in the returned 4 but makes no node of
// its own. The nodes come out as 3, 2, 1, the last entry first.
TEST_F(ActionTest, TargetListsRunInReverseAndTakeTheirModifiers) {
  STargetData* list = nullptr;
  auto entries = Join({Entry(1, 0, 0, 0, 10), Entry(2, 0, 0, 0, 20), Entry(0, 5, 0x0C, 0, 0), Entry(3, 0, 0, 0, 30)});
  EXPECT_EQ(BuildTargetList(&list, entries.data(), 64, 900, 8), 4);
  std::vector<DWORD> ids;
  for (const STargetData* n = list; n; n = n->pNext) {
    ids.push_back(n->dwTargetId);
    EXPECT_EQ(n->dwEffectBits, 5u);
    EXPECT_EQ(n->byStatus, 0x0C);
    EXPECT_EQ(n->dwAttacker, 900u);
    EXPECT_EQ(n->byHitType, 8);
  }
  EXPECT_EQ(ids, (std::vector<DWORD>{3, 2, 1}));
  // 40 bytes are two entries and 8 bytes over. The call must leave the earlier list alone, which
  // the caller still holds and frees below.
  EXPECT_EQ(BuildTargetList(&list, entries.data(), 40, 900, 8), 8);  // not whole entries: nothing changes
  EXPECT_EQ(list->dwTargetId, 3u);
  FreeTargetDataList(&list);
}

TEST_F(ActionTest, BuildingAListMarksWhatTheHitsWillDo) {
  CSimpleCharacter* monster = Add(100, KIND_MONSTER, 5, 5);
  CAutoFight::SetActive(1);
  g_pGlobalData->m_AutoPick.m_dwFlags |= 1u << CAutoFight::FLAG_FIGHT;  // kills count while the hunt runs
  CAutoFight::ResetStat();
  STargetData* list = nullptr;
  // Flag 1 marks a killing hit. The two values of the player's entry, which is of kind 1, become
  // its hit points and their maximum, 80 of 120. ApplyTargetHits is not called in this test, so
  // all that is checked next happens while the list is built; the state bits are just kept as
  // pending.
  auto entries = Join({Entry(test::kPlayerId, 0x600000, 1, 1, 0, 80, 120), Entry(100, 0x4000, 2, 1, 0)});
  BuildTargetList(&list, entries.data(), 32, 100, 0);
  EXPECT_EQ(g_pCharacter->GetHp(), 80);
  EXPECT_EQ(g_pCharacter->GetHpMax(), 120);
  EXPECT_EQ(g_pCharacter->TakePendingState(), 0x600000);
  EXPECT_EQ(CAutoFight::LastAttacker(), 100u);  // the monster killed the player
  EXPECT_EQ(monster->GetAttackOwner(), 100u);
  EXPECT_EQ(monster->m_nPendingState, 0x4000);
  EXPECT_EQ(CAutoFight::Kills(), 0);  // the monster's kill is not the player's
  FreeTargetDataList(&list);
  // The same killing hit, now with the player as attacker, counts as a kill: the attacker's id
  // decides.
  entries = Entry(100, 0, 2, 1, 0);
  BuildTargetList(&list, entries.data(), 16, test::kPlayerId, 0);
  EXPECT_EQ(CAutoFight::Kills(), 1);
  FreeTargetDataList(&list);
}

TEST_F(ActionTest, HitsShowDigitsAndStruckActionsByTargetAndMap) {
  // The four targets cover the sorts that are told apart. Both 102 and 103 are players, and 103 is
  // also in the team list, where its name alone is filled in.
  Add(100, KIND_MONSTER, 5, 5);
  Add(101, KIND_NPC, 6, 6);
  Add(102, KIND_PLAYER, 7, 7, "amy");
  Add(103, KIND_PLAYER, 8, 8, "bo");
  STeamMember bo;
  std::strcpy(bo.szName, "bo");
  g_pGameData->m_TeamMembers = {bo};
  struct Case {
    const char* what;
    BYTE mapType;
    DWORD target;
    BYTE flags;
    WORD damage;
    int hitType;
    const char* shows;
    int struckKind;  // the target's current action afterwards
  };
  // Digits and struck action are decided apart. An NPC hit with type 101 is struck but shows no
  // digits; without damage and with type 0 it shows digits but is not struck. For a player flag 2
  // shows nothing on map type 0, 501 on type 5, and 565 for the team member on type 21. Without
  // the flag a player gets 566 where a monster gets 560.
  const Case cases[] = {
      {"monster", 0, 100, 2, 10, 0, "501/0 100>100", 5},
      {"monster, plain digits", 0, 100, 0, 10, 0, "560/0 100>100", 5},
      {"monster, type 101 without damage", 0, 100, 0, 0, 101, "560/0 100>100", 5},
      {"NPC, type 101", 0, 101, 2, 0, 101, "", 5},
      {"NPC without damage", 0, 101, 2, 0, 0, "501/0 101>101", 0},
      {"player on a plain map", 0, 102, 2, 10, 0, "", 5},
      {"player on a plain map, plain digits", 0, 102, 0, 10, 0, "566/0 102>102", 5},
      {"player on a PK map", 5, 102, 2, 10, 0, "501/0 102>102", 5},
      {"team member in an arena", 21, 103, 2, 10, 0, "565/0 103>103", 5},
      {"digits of type 8", 0, 100, 2, 10, 8, "504/0 100>100", 5},
      {"not on the map", 0, 555, 2, 10, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shows.calls.clear();
    g_pCharacter->SetMapPKType(c.mapType);
    CSimpleCharacter* target = g_pGlobalData->m_MapArray.FindCharacter(c.target);
    if (target) {
      // The same characters serve several cases, so a struck action left by the last case must go
      // before the next one is judged.
      target->FlushActions();
      target->m_nStruckCount = 15;  // a player shows every 16th struck action
    }
    // The result is 1 for the target that is not on the map too, though nothing shows for it.
    EXPECT_EQ(Hit(Entry(c.target, 0, 0, c.flags, c.damage), c.hitType), 1);
    EXPECT_EQ(shows.Joined(), c.shows);
    if (target) {
      EXPECT_EQ(target->m_CurAction.nKind, c.struckKind);
    }
  }
}

TEST_F(ActionTest, DigitsCarryTheDamageAboveTheFigure) {
  CSimpleCharacter* monster = Add(100, KIND_MONSTER, 5, 5);
  monster->m_nHeight = 200;
  Hit(Entry(100, 0, 0, 2, 77));
  ASSERT_EQ(shows.shows.size(), 1u);
  // For digits the nDirection field holds the number to draw, here the damage of 77, and not a
  // facing.
  EXPECT_EQ(shows.shows[0]->nDirection, 77);
  EXPECT_EQ(shows.shows[0]->nSpawn, 1);
  EXPECT_FLOAT_EQ(shows.shows[0]->fOffsetY, 16.0f - 48.0f);
}

// In a status with bit 2 set, bits 3 and 4 choose the show: 0x04 gives 570, 0x0C gives 572, 0x14
// gives 574 and 0x1C none. Flag 4 adds 575. Effect bits 5 are bits 0 and 2, of which bit 0 shows
// as 356; bit 3 alone gives 362. The digits come last.
TEST_F(ActionTest, StatusClassesSparksAndEffectBitsShowBeforeTheDigits) {
  Add(100, KIND_MONSTER, 5, 5);
  struct Case {
    BYTE status;  // the modifier's hit-kind byte
    DWORD effects;
    BYTE flags;
    const char* shows;
  };
  const Case cases[] = {
      {0x04, 0, 2, "570/0 100>100,501/0 100>100"},
      {0x0C, 0, 2, "572/0 100>100,501/0 100>100"},
      {0x14, 0, 2, "574/0 100>100,501/0 100>100"},
      {0x1C, 0, 2, "501/0 100>100"},
      {0x00, 5, 6, "575/0 100>100,356/0 100>100,501/0 100>100"},  // bit 0 wins over bit 2
      {0x00, 8, 2, "362/0 100>100,501/0 100>100"},
  };
  for (const Case& c : cases) {
    shows.calls.clear();
    // The modifier may follow its target, because modifiers reach the whole list.
    Hit(Join({Entry(100, 0, 0, c.flags, 1), Entry(0, c.effects, c.status, 0, 0)}));
    EXPECT_EQ(shows.Joined(), c.shows) << static_cast<int>(c.status);
  }
}

// A killing hit queues action 6. Variant 0 is a fall; variant 1 lies dead at once and carries the
// clock's time, 4321, as its value. Variant 1 is chosen when the hit brought state 0x600000.
// Nothing is queued when that pending state was taken before the hit is applied, or when the
// target is dead already.
TEST_F(ActionTest, KillingHitsQueueOneDeath) {
  platform::ScopedManualClock clock;
  clock.now = 4321;
  struct Case {
    const char* what;
    BYTE dead;         // the target's dead flag
    DWORD state;       // the target's state bits
    DWORD newState;    // the hit's
    bool dropPending;  // the state the hit brought was taken before it showed
    int kind, variant, value;  // the queued action, kind 0: none
  };
  const Case cases[] = {
      {"falls", 0, 0, 0, false, 6, 0, 0},
      {"lies dead at once", 0, 0x200000, 0x600000, false, 6, 1, 4321},
      {"lies dead by the state it brought", 0, 0, 0x600000, false, 6, 1, 4321},
      {"dies with a later state", 0, 0, 0x600000, true, 0, 0, 0},
      {"dead already", 1, 0, 0, false, 0, 0, 0},
  };
  DWORD id = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new monster under a new id, since a queued death or a dead flag left by one
    // case would decide the next.
    CSimpleCharacter* monster = Add(++id, KIND_MONSTER, 5, 5, "", c.dead);
    packwriter::Bytes option = {4, 0, CHAR_STATE, 0};  // 4 bytes at 8: the state bits
    packwriter::AppendU32(option, c.state);
    monster->SetOption(option.data(), static_cast<int>(option.size()));
    STargetData* list = nullptr;
    auto entry = Entry(id, c.newState, 0, 1, 0);
    BuildTargetList(&list, entry.data(), 16, 900, 0);
    // This has to lie between the two halves: building the list puts the pending state on the
    // monster, and applying it depends on finding it there.
    if (c.dropPending) monster->TakePendingState();
    ApplyTargetHits(&list);
    SNextAction* queued = monster->m_Queue.pHead;
    EXPECT_EQ(queued ? queued->nKind : 0, c.kind);
    if (queued) {
      EXPECT_EQ(queued->nVariant, c.variant);
      EXPECT_EQ(queued->nValue, c.value);
      EXPECT_TRUE(monster->IsDead());
      EXPECT_EQ(queued->pNext, nullptr);
    }
  }
}

// The steps build on one another, as the player's struck count, state bits and dead flag carry
// over from hit to hit, so their order matters.
TEST_F(ActionTest, HitsOnThePlayerQueueItsDeathAndForcedStruckActions) {
  CCharacter& me = *g_pCharacter;
  Hit(Entry(test::kPlayerId, 0, 0, 2, 10));  // the 1st struck action of 16 is not shown
  EXPECT_EQ(me.m_CurAction.nKind, 0);
  EXPECT_EQ(shows.Joined(), "565/0 7>7");
  shows.calls.clear();
  Hit(Entry(test::kPlayerId, 0, 0, 2, 0), 101);  // forced
  EXPECT_EQ(me.m_CurAction.nKind, ACTION_STRUCK);
  EXPECT_TRUE(me.m_bActionSaved);
  EXPECT_EQ(shows.Joined(), "");  // type 101 shows on monsters only
  // Type 101 forced a struck action just above; here the state 0x1000 that arrives with the same
  // hit holds it back.
  Hit(Entry(test::kPlayerId, 0x1000, 0, 2, 10), 101);  // working: no struck action
  EXPECT_EQ(me.m_Queue.Count(), 0);
  EXPECT_EQ(me.GetStateBits(), 0x1000u);  // the hit's state applies

  // Flag 1 without flag 2 kills and shows 566, where the first hit with flag 2 showed 565.
  Hit(Entry(test::kPlayerId, 0, 0, 1, 10));
  EXPECT_TRUE(me.m_bDead);
  ASSERT_EQ(me.m_Queue.Count(), 1);
  EXPECT_EQ(me.m_Queue.pHead->nKind, ACTION_DEATH);
  EXPECT_EQ(shows.Joined(), "566/0 7>7");
  // The death must outlast a flush, or the player would have the dead flag set with no death
  // action left to run.
  EXPECT_TRUE(me.FlushActions(true));
  EXPECT_EQ(me.m_Queue.Count(), 1);  // the death stays
}

TEST_F(ActionTest, AGroupWalkMovesOnlyCharactersOnTheTile) {
  CSimpleCharacter* near = Add(100, KIND_MONSTER, 10, 10);
  CSimpleCharacter* far = Add(101, KIND_MONSTER, 20, 20);
  g_pCharacter->MoveTo(10, 10);
  // A record has 12 bytes: the id in four, x and y in two each, low byte first, then four zero
  // bytes. The first one sends character 100 to (11, 10).
  auto entries = Join({{100, 0, 0, 0, 11, 0, 10, 0, 0, 0, 0, 0},
                       {101, 0, 0, 0, 21, 0, 20, 0, 0, 0, 0, 0},
                       {test::kPlayerId, 0, 0, 0, 9, 0, 10, 0, 0, 0, 0, 0}});
  // With a tile given, a record takes effect on a character standing there. Character 100 and the
  // player are at (10, 10) and queue a walk; 101 at (20, 20) does not.
  MoveGroupAlongPath(entries.data(), 3, 10, 10);
  ASSERT_NE(near->m_Queue.pHead, nullptr);
  EXPECT_EQ(near->m_Queue.pHead->nKind, ACTION_WALK);
  EXPECT_EQ(near->m_Queue.pHead->nFlags, 2);
  EXPECT_EQ(near->m_Queue.pHead->nValue, 5);
  EXPECT_EQ(near->m_Queue.pHead->nX, 11);
  // The server position takes the walk's goal at once, while the walk itself is still waiting in
  // the queue.
  EXPECT_EQ(near->RecordU16(CHAR_SERVER_X), 11);
  EXPECT_EQ(far->m_Queue.pHead, nullptr);
  ASSERT_EQ(g_pCharacter->m_Queue.Count(), 1);
  EXPECT_EQ(g_pCharacter->m_Queue.pHead->nX, 9);
  // The offset of 12 bytes skips the first record, so 101 is tried alone, and this time its place
  // at (20, 20) does not keep it from walking.
  MoveGroupAlongPath(entries.data() + 12, 1, 0, 0);  // no tile: everyone
  EXPECT_EQ(far->m_Queue.Count(), 1);
}

}  // namespace
