// The local player: option lists by position and what each sets off, the
// marble checks after them, the attribute record, the action lock and the
// actions the queue, the state and the idle timer give, finishing actions,
// positions, currencies, skill switches, masked names, the magic cabin, the
// buffs, and the baby's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GameData.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "support/app/MsgBoxes.h"
#include "support/platform/ScopedEnv.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"
#include "world/OPInfo.h"
#include "world/RecordingSeams.h"
#include "world/WorldFixture.h"
#include "worldview/GameWnd.h"

namespace character_test {

using Bytes = std::string;

// The low byte comes first: 282 is 0x011A and becomes 1A 01. Bits above the sixteenth are masked
// off.
Bytes U16(int v) { return Bytes{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
Bytes U32(DWORD v) { return U16(v & 0xFFFF) + U16(v >> 16); }
// One option entry.
Bytes Option(int position, const Bytes& bytes) { return U16(static_cast<int>(bytes.size())) + U16(position) + bytes; }

// The pointer reaches into the string's own buffer, so the string has to stay alive and unchanged
// while the pointer is in use.
const BYTE* Raw(const Bytes& b) { return reinterpret_cast<const BYTE*>(b.data()); }

// What the code writes to the debug output.
template <class Fn>
std::string DebugOf(Fn&& fn) {
  // The variable has to be set and the capture started before fn runs, or its output would be
  // missing from the returned text.
  test::ScopedEnv debug("ORVEK_DEBUG", "1");
  testing::internal::CaptureStderr();
  fn();
  return testing::internal::GetCapturedStderr();
}

// The tests rely on a call removing the texts it returns: the marble cases expect exactly one or
// none per round, so a text left over would spoil the next count.
std::vector<std::string> Alerts() { return test::TakeMsgBoxTexts(); }

// Fixture around the shared player g_pCharacter. Option lists go in through Apply, and their
// effects are read back from the event log, the recorded seam calls and the message boxes.
class CharacterTest : public test::WorldTest {
 protected:
  void SetUp() override {
    // The base has to be set up first, because g_pCharacter is read right after it.
    WorldTest::SetUp();
    me = g_pCharacter;
    me->SetId(test::kPlayerId);
    CMsgBoxMgr::Clear();
    // The prompt count belongs to the class and not to the player, so it would carry over from an
    // earlier test and the cabin test could not count its three notices.
    CCharacter::ResetCabinPrompts();
  }
  void TearDown() override {
    CMsgBoxMgr::Clear();
    WorldTest::TearDown();
  }
  void Apply(const Bytes& list) {
    // Clearing here makes JoinEvents show just what this list set off. The seam calls are not
    // cleared, so tests that compare them per case do that themselves.
    test::EventLog().clear();
    me->SetOption(Raw(list), static_cast<int>(list.size()));
  }
  // A marble of the shape and count in bag slot `slot`.
  void PutMarble(int slot, int shape, int count) {
    packwriter::ItemImage i;
    // The serial tells the slot: slot 3 gives 503, which returns as the first argument of the
    // expected SendGoodOperate call.
    i.serial = 500 + slot;
    i.stdMode = 267;
    i.shape = static_cast<uint16_t>(shape);
    i.amount = static_cast<uint16_t>(count);
    me->m_Items[PACKS_BAG + slot].SetWire(packwriter::ItemImageBytes(i).data(), 1);
  }

  // Borrowed from g_pCharacter in SetUp; the fixture does not delete it.
  CCharacter* me = nullptr;
  test::RecordingSeams seams;
};

TEST_F(CharacterTest, OptionsSetOffWhatTheirPositionsStandFor) {
  // The cooldown started further down counts from this tick, so it has to be set before the lists
  // are applied.
  me->m_dwFrameTick = 4000;
  struct Case {
    const char* what;
    Bytes list;
    const char* events;
    const char* calls;
  };
  // An entry is a size word, a position word and then the bytes. The last three rows hold a bad
  // entry, and 3095 is still sent for them. "Past the list" announces 9 bytes where 3 follow.
  const Case cases[] = {
      {"title", Option(282, U32(5)), "root:1328(0,0) root:3095(0,0)", ""},
      {"looks word", Option(354, U16(7)), "root:1328(0,0) root:3095(0,0)", "ResetClothesLooks"},
      {"looks record", Option(367, Bytes(13, '\x01')), "root:3095(0,0)", "ResetClothesLooks"},
      {"marble state", Option(299, "\x01"), "root:1332(0,0) root:882(2,0) root:3095(0,0)", ""},
      {"pet pack", Option(262, "\x01"), "root:1306(0,0) root:3095(0,0)", "SendEggPactExtDate"},
      {"privacy", Option(326, U32(2)), "root:4355(9,0) root:3095(0,0)", "UpdateHousePrivacy"},
      {"plain field", Option(170, U32(1234)), "root:3095(0,0)", ""},
      {"past the record", Option(389, "xy") + Option(282, U32(9)), "root:3095(0,0)", ""},
      {"state of 2 bytes", Option(8, "ab") + Option(282, U32(9)), "root:3095(0,0)", ""},
      {"past the list", U16(9) + U16(282) + "abc", "root:3095(0,0)", ""},
  };
  for (const Case& c : cases) {
    // Calls pile up in the recorder, so without this a case would also show those of the cases
    // before it.
    seams.calls.clear();
    Apply(c.list);
    EXPECT_EQ(test::JoinEvents(), c.events) << c.what;
    EXPECT_EQ(seams.Joined(), c.calls) << c.what;
  }
  // The player is not reset between cases, so these checks read what the whole run left behind.
  // The title is still the 5 of the first case, although later lists carried a 9 behind a bad
  // entry.
  EXPECT_EQ(me->GetExp(), 1234);
  EXPECT_EQ(me->InfoU32(PLAYER_TITLE), 5u);  // the entries after a bad one are not applied
  EXPECT_EQ(me->InfoU16(PLAYER_LOOKS_EXTRA), 7);

  // The option bytes take one byte of their entry; the state word goes through SetState.
  Apply(Option(388, "AB") + Option(8, U32(0x20)) + Option(306, U32(30)));
  EXPECT_EQ(me->InfoByte(PLAYER_OPTION1), 'A');
  EXPECT_EQ(me->InfoByte(PLAYER_OPTION2), 0);
  EXPECT_EQ(me->GetStateBits(), 0x20u);
  EXPECT_EQ(me->m_SelfHelper.GetCoolDownLeft(0), 30);  // slot 0 started at the frame tick
  // 10,000 ms after the start at 4000, 10 of the 30 seconds are gone and 20 are left.
  me->m_dwFrameTick = 14000;
  EXPECT_EQ(me->m_SelfHelper.GetCoolDownLeft(0), 20);
}

// Three bytes at 388 would end at 391, the same end that is refused for two bytes at 389. Two
// bytes at 388 end at 390 and are accepted in the test before.
TEST_F(CharacterTest, AnOptionBeyondTheRecordIsReported) {
  const std::string debug = DebugOf([&] { Apply(Option(388, "xyz")); });
  EXPECT_NE(debug.find(".\\Character(228):error"), std::string::npos) << debug;
  EXPECT_EQ(me->InfoByte(PLAYER_OPTION1), 0);
}

TEST_F(CharacterTest, MarbleChecksFollowTheLevelTheProfessionAndTheMarbleInUse) {
  // The flag is set once, since no list in the cases touches it. Level, profession, marble value
  // and bag are set again in each round.
  me->SetInfoU32(PLAYER_SHOW_FLAGS, 0x8);  // the player uses marbles
  me->SetLevel(30);
  CSelfHelper& helper = me->m_SelfHelper;
  struct Case {
    const char* what;
    Bytes list;
    int marbles;  // in the bag
    bool stillOn;
    const char* alert;
    const char* calls;
  };
  // Each round starts at level 40, so 0x29 is a step to 41, which switches the marbles off, and
  // 0x2A a step to 42, which does not. A value of 0 at position 300 makes the helper use another
  // marble, and it switches off when the bag has none.
  const Case cases[] = {
      {"a band's first level", Option(6, "\x29"), 1, false, "当前自动使用的弹珠不符合当前角色级别，自动使用弹珠功能被关闭。", ""},
      {"another level", Option(6, "\x2A"), 1, true, nullptr, ""},
      {"the second profession", Option(15, "\x01"), 1, false, "当前自动使用的弹珠不符合当前角色级别，自动使用弹珠功能被关闭。", ""},
      {"the marble used up", Option(300, U16(0)), 1, true, nullptr, "SendGoodOperate(503,1,3,253,0)"},
      {"no marble left", Option(300, U16(0)), 0, false, "弹珠数量不够，自动使用弹珠功能被关闭。", ""},
      {"a marble in use", Option(300, U16(5)), 1, true, nullptr, ""},
  };
  for (const Case& c : cases) {
    me->SetLevel(40);
    me->SetInfoByte(PLAYER_PROFESSION, 0);
    me->SetInfoU16(PLAYER_HOODLE_VALUE, 0);
    // Slot 3 still holds the marble of the round before; left there, the "no marble left" case
    // would find one to use.
    me->m_Items[PACKS_BAG + 3].Clear();
    if (c.marbles) PutMarble(3, 1, c.marbles);
    // An earlier case may have switched the marbles off, so they are turned on again, and the
    // count is refreshed after the bag was changed.
    helper.SetAutoHoodle(1);
    helper.UpdateHoodleNum();
    // Cleared after the preparation, so the comparison covers what the list itself caused.
    seams.calls.clear();
    Apply(c.list);
    EXPECT_EQ(helper.GetAutoHoodle() != 0, c.stillOn) << c.what;
    // The texts are taken once and kept, because a second call would no longer return them.
    const std::vector<std::string> alerts = Alerts();
    EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u) << c.what;
    // The check above does not stop the test, so an empty list has to be kept away from the index.
    if (c.alert && !alerts.empty()) {
      EXPECT_EQ(alerts[0], c.alert) << c.what;
    }
    EXPECT_EQ(seams.Joined(), c.calls) << c.what;
    EXPECT_NE(test::JoinEvents().find("root:3095(0,0)"), std::string::npos) << c.what;
  }
}

TEST_F(CharacterTest, TheAttributeRecordRefreshesItsViewersAndTheAutoPickSettingsOfANewName) {
  // The record is all zeros, so the four letters of the name are followed by a terminator without
  // writing one.
  Bytes record(400, '\0');
  record.replace(PLAYER_NAME, 4, "hero");
  record[PLAYER_LEVEL] = 12;
  // A state is left waiting to show that a full record drops it: it reads -1 afterwards.
  me->SetPendingState(0x40);
  test::EventLog().clear();
  me->SetInfo(Raw(record), static_cast<int>(record.size()));
  EXPECT_STREQ(me->GetName(), "hero");
  EXPECT_EQ(me->GetLevel(), 12);
  EXPECT_EQ(me->GetPendingState(), -1);
  EXPECT_EQ(test::JoinEvents(), "root:1332(0,0) root:882(2,0) root:3095(0,0)");
  EXPECT_EQ(seams.Joined(), "ReloadAutoPick(hero)");
  // The seam calls are not cleared between the two records, so the second expectation holds the
  // first call and the one added. A second ReloadAutoPick would show up there.
  seams.autoPickOn = true;
  me->SetInfo(Raw(record), static_cast<int>(record.size()));  // the same name: the settings stay
  EXPECT_EQ(seams.Joined(), "ReloadAutoPick(hero) SetAutoPickFlagOn(0,1)");
  me->SetInfo(Raw(record), 20);  // a short record: its bytes only
  EXPECT_STREQ(me->GetName(), "hero");
}

// The action is stamped at 10000. At 10300 the lock still holds and the request stays where it is;
// at 10500 the lock is gone and the request can be taken.
TEST_F(CharacterTest, APendingRequestWaitsForTheActionLock) {
  platform::ScopedManualClock clock;
  clock.now = 10000;
  SNextAction walk;
  InitNextAction(&walk);
  walk.nKind = ACTION_WALK;
  // The flag is set on purpose, to show that it is removed when the player's own request is
  // popped.
  walk.nFlags = 2;
  walk.nX = 5;
  me->SetPendingAction(walk);
  me->StampAction(clock.now);
  SNextAction out;
  clock.now += 300;
  EXPECT_TRUE(me->IsActionLocked());
  EXPECT_FALSE(me->PopSNextAction(&out));
  clock.now += 200;
  EXPECT_FALSE(me->IsActionLocked());
  ASSERT_TRUE(me->PopSNextAction(&out));
  EXPECT_EQ(out.nKind, ACTION_WALK);
  EXPECT_EQ(out.nFlags & 2, 0);  // not the server's
  EXPECT_EQ(me->m_LastOwnAction.nX, 5);
  // Taking the request empties its place, which is why the next pop finds nothing.
  EXPECT_EQ(me->GetPendingAction().nKind, 0);
  EXPECT_FALSE(me->PopSNextAction(&out));
}

// The order is tested by offering several sources at once: a queued run wins over a pending walk,
// a state wins over the same walk, and the idle timer is reached only when the others are empty.
TEST_F(CharacterTest, ActionsComeFromTheQueueTheStateThenTheIdleTimer) {
  platform::ScopedManualClock clock;
  clock.now = 50000;
  SNextAction queued;
  InitNextAction(&queued);
  queued.nKind = ACTION_RUN;
  me->PushSNextAction(&queued, false);
  SNextAction walk;
  InitNextAction(&walk);
  walk.nKind = ACTION_WALK;
  me->SetPendingAction(walk);
  SNextAction out;
  // With a null pointer the call answers whether there is an action and leaves it in place; the
  // next call still gets the run.
  ASSERT_TRUE(me->PopSNextAction(nullptr));  // only asks
  ASSERT_TRUE(me->PopSNextAction(&out));
  EXPECT_EQ(out.nKind, ACTION_RUN);
  EXPECT_EQ(out.nFlags & 2, 2);  // came from the server's queue
  // The popped action carries its target list out of the queue, so the test releases it here.
  FreeTargetDataList(&out.pTargets);

  struct Case {
    DWORD state;
    int kind, subKind, variant;
    bool dropsOwn;
  };
  // In these rows the state's action is returned although a walk is pending. The last column tells
  // whether that walk is thrown away, as for the dead state, or kept for later.
  const Case cases[] = {
      {0x1000, ACTION_WORK, 1, 0, false}, {0x1000000, 8, 0, 0, true}, {STATE_DEAD, ACTION_DEATH, 0, 1, true},
      {0x40000, 11, 0, 0, false},         {0x80000, 12, 0, 0, false},  {0x2000, 14, 0, 0, false},
  };
  for (const Case& c : cases) {
    me->SetStateBits(c.state);
    // Some rows drop the walk, so it is offered anew for each of them.
    me->SetPendingAction(walk);
    ASSERT_TRUE(me->PopSNextAction(&out)) << c.state;
    EXPECT_EQ(out.nKind, c.kind) << c.state;
    EXPECT_EQ(out.nSubKind, c.subKind) << c.state;
    EXPECT_EQ(out.nVariant, c.variant) << c.state;
    EXPECT_EQ(me->GetPendingAction().nKind == 0, c.dropsOwn) << c.state;
  }
  // State and pending request both come before the idle timer and would hide it, so they are
  // cleared first.
  me->SetStateBits(0);
  me->ClearPendingAction();
  // The timer is due as soon as the clock reaches the set time: not at 50000, but at 50010.
  me->SetIdleTimer(clock.now + 10);
  EXPECT_FALSE(me->PopSNextAction(nullptr));
  clock.now += 10;
  ASSERT_TRUE(me->PopSNextAction(nullptr));
  me->SetPendingAction(walk);
  EXPECT_FALSE(me->PopSNextAction(nullptr));  // a pending own request makes the question false
  me->ClearPendingAction();
  ASSERT_TRUE(me->PopSNextAction(&out));
  EXPECT_EQ(out.nKind, 7);
  me->SetInfoByte(PLAYER_PROFESSION, 9);  // a beginner has no idle action
  clock.now += 100;
  EXPECT_FALSE(me->PopSNextAction(&out));
}

TEST_F(CharacterTest, StruckActionsAreThinnedAndMayReplaceAWalk) {
  SetActionRow(5, 4, 8);
  SNextAction struck;
  InitNextAction(&struck);
  struck.nKind = ACTION_STRUCK;
  me->m_CurAction.nKind = ACTION_WALK;
  me->m_CurAction.nFlags = 2;  // the server's walk: not replaced, queued
  EXPECT_TRUE(me->PushSNextAction(&struck, true));
  EXPECT_EQ(me->m_Queue.Count(), 1);
  me->ClearActionQueue(true);
  me->m_CurAction.nFlags = 0;  // the player's own walk: replaced at once
  // False means here that nothing was queued, not that the action was lost: it became the current
  // one, and the walk was put aside in m_SavedAction.
  EXPECT_FALSE(me->PushSNextAction(&struck, true));
  EXPECT_EQ(me->m_CurAction.nKind, ACTION_STRUCK);
  EXPECT_EQ(me->m_SavedAction.nKind, ACTION_WALK);
  EXPECT_FALSE(me->PushSNextAction(&struck, true));  // already struck: dropped
  EXPECT_EQ(me->m_Queue.Count(), 0);
  // Brings the saved walk back as the current action. With flag 2 set on it again, the offers
  // below go to the queue instead of replacing it.
  me->RestoreAction();
  me->m_CurAction.nFlags = 2;  // queued when taken
  int taken = 0;
  // Sixteen offers in a row contain exactly one sixteenth, wherever the running count stood
  // before, so the sum is 1 without resetting a counter.
  for (int i = 0; i < 16; i++) taken += me->PushSNextAction(&struck, false);
  EXPECT_EQ(taken, 1);  // every 16th offer only
  EXPECT_EQ(me->m_Queue.Count(), 1);
}

TEST_F(CharacterTest, FlushingEndsAWalkByTheServersAnswerAndKeepsTheFirstDeath) {
  struct Case {
    int waiting, sent;
    int x, y;
  };
  // The walk counts as done only if no answer is awaited and the action sent was this walk. Then
  // (10,20) with the offset (64,32) ends at (11,21); in the other two rows the player goes back to
  // the start tile.
  const Case cases[] = {{1, ACTION_WALK, 10, 20}, {0, ACTION_RUN, 10, 20}, {0, ACTION_WALK, 11, 21}};
  for (const Case& c : cases) {
    // The flush before has changed the action, so it is built again from an empty one.
    me->m_CurAction = SCurAction{};
    me->m_CurAction.nKind = ACTION_WALK;
    me->m_CurAction.nFlags = 2;
    me->m_CurAction.nStartX = 10;
    me->m_CurAction.nStartY = 20;
    me->m_CurAction.nPixelX = 64;
    me->m_CurAction.nPixelY = 32;
    me->SetWaitingServer(c.waiting);
    me->SetSentAction(c.sent);
    EXPECT_FALSE(me->FlushActions(false));
    EXPECT_EQ(me->m_nX, c.x) << c.waiting << c.sent;
    EXPECT_EQ(me->m_nY, c.y) << c.waiting << c.sent;
    EXPECT_EQ(me->m_nPixelX, 0);
  }
  SNextAction action;
  InitNextAction(&action);
  // Two deaths and a walk are queued, all at (30,40). After the flush one death remains, and the
  // player stands on the tile they named.
  for (int kind : {ACTION_DEATH, ACTION_DEATH, ACTION_WALK}) {
    action.nKind = kind;
    action.nX = 30;
    action.nY = 40;
    me->PushSNextAction(&action, false);
  }
  EXPECT_TRUE(me->FlushActions(true));
  EXPECT_EQ(me->m_Queue.Count(), 1);  // the first death alone
  EXPECT_EQ(me->m_Queue.pHead->nKind, ACTION_DEATH);
  EXPECT_EQ(me->m_nX, 30);
  me->ClearActionQueue(true);
  EXPECT_TRUE(me->m_Queue.Empty());
}

TEST_F(CharacterTest, PositionsRequestsAndTheWaitForTheServer) {
  platform::ScopedManualClock clock;
  struct Case {
    int x, y;
    bool moved;
  };
  // Both coordinates have to lie between -1599 and 1599. One that does not refuses the whole move:
  // (5,-1600) leaves x at 7 as well.
  const Case cases[] = {{1599, 5, true}, {-1599, -1599, true}, {1600, 5, false}, {5, -1600, false}};
  g_pGameData->SetMapName("长乐城");  // the display name the map-name message brought
  for (const Case& c : cases) {
    seams.calls.clear();
    me->MoveTo(7, 7);
    // The move to (7,7) records a call of its own, which must not be counted for the move under
    // test.
    seams.calls.clear();
    EXPECT_EQ(me->MoveTo(c.x, c.y), c.moved) << c.x << "," << c.y;
    EXPECT_EQ(me->m_nX, c.moved ? c.x : 7);
    ASSERT_EQ(seams.calls.size(), c.moved ? 1u : 0u) << c.x;
    if (c.moved) {
      // rfind with position 0 matches at the start only. This checks that the display name is
      // passed on and leaves the coordinates after it open.
      EXPECT_EQ(seams.calls[0].rfind("ZerbMoveTo(长乐城,", 0), 0u) << seams.calls[0];
    }
  }
  g_pGameData->SetMapName("");
  // The two limits differ: x accepts 1024, y does not. One side out of range zeroes both, so
  // (3,1024) loses its 3 too.
  me->SetPixelOffset(1024, -1023);
  EXPECT_EQ(me->m_nPixelX, 1024);
  EXPECT_EQ(me->m_nPixelY, -1023);
  me->SetPixelOffset(3, 1024);
  EXPECT_EQ(me->m_nPixelX, 0);
  EXPECT_EQ(me->m_nPixelY, 0);

  clock.now = 1000;
  me->SetWaitingServer(1);
  // Exactly 20,000 ms after the wait began at 1000 it still holds; one millisecond later it is
  // over.
  clock.now = 21000;
  EXPECT_TRUE(me->IsWaitingServer());
  clock.now = 21001;
  EXPECT_FALSE(me->IsWaitingServer());  // given up after 20,000 ms
}

TEST_F(CharacterTest, CurrenciesByType) {
  struct Case {
    int type;
    int amount;
    int read;
  };
  // Type 2 keeps 16 bits, so 70000 is read back as 4464. Type 4 is signed and keeps -3. Types 32
  // and 3 have no purse: setting them stores nothing that can be read, and they read 0.
  const Case cases[] = {{0, 500, 500}, {1, 600, 600}, {2, 70000, 70000 & 0xFFFF}, {4, -3, -3},
                        {8, 9, 9},     {16, 11, 11},  {32, 5, 0},                  {3, 5, 0}};
  for (const Case& c : cases) {
    me->SetCurrencyAmount(c.amount, c.type);
    EXPECT_EQ(me->GetCurrencyAmount(c.type), c.read) << c.type;
  }
  EXPECT_EQ(me->GetCurrencyAmount(0), 600);  // 0 and 1 are one purse
  EXPECT_EQ(me->InfoU32(PLAYER_GOLD), 600u);
}

TEST_F(CharacterTest, SkillSwitchesAndTheSwitchWord) {
  // 33 and 1 are the same switch, since 33 mod 32 is 1; toggling 1 therefore clears what 33 set.
  // The Ex switches have a word of their own, where 70 lands on bit 6.
  me->SetSkillSwitch(33);
  EXPECT_TRUE(me->IsSkillSwitchOn(1));  // bit n mod 32
  me->ToggleSkillSwitch(1);
  EXPECT_FALSE(me->IsSkillSwitchOn(33));
  me->SetSkillSwitchEx(70);
  EXPECT_TRUE(me->IsSkillSwitchOnEx(6));
  EXPECT_FALSE(me->IsSkillSwitchOn(6));

  struct Case {
    int n;
    DWORD showFlags, word, after;
  };
  // Numbers count from 1, so 3 stands for bit 2, which is 0x4. For 40 the bit is 39 mod 32, that
  // is bit 7 or 0x80.
  const Case cases[] = {
      {0, 0, 0, 0},                   // nothing below 1
      {3, 0, 0, 0x4},                 // clear: set
      {3, 0, 0x4, 0},                 // set: cleared
      {40, 0x100, 0, 0},              // above 31: the test reads show flag bit 8; true clears bit 7
      {40, 0, 0, 0x80},
  };
  for (const Case& c : cases) {
    me->SetInfoU32(PLAYER_SHOW_FLAGS, c.showFlags);
    me->SetInfoU32(PLAYER_SWITCH, c.word);
    me->ToggleSkillBit(c.n);
    EXPECT_EQ(me->GetSwitchWord(), c.after) << c.n;
  }
}

TEST_F(CharacterTest, StatesWaitForTheirHitsUnlessTheyCarry0x1000) {
  me->SetState(0x10);
  EXPECT_EQ(me->GetStateBits(), 0x10u);
  // Once a state is pending, a new one replaces the pending value and the current bits stay, so
  // 0x40 waits while 0x10 still counts. HasState sees the waiting one as well.
  me->SetPendingState(0x20);
  me->SetState(0x40);
  EXPECT_EQ(me->GetStateBits(), 0x10u);
  EXPECT_EQ(me->GetPendingState(), 0x40);
  EXPECT_TRUE(me->HasState(0x40));
  const std::string debug = DebugOf([&] { me->SetState(0x1001); });
  EXPECT_EQ(me->GetStateBits(), 0x1001u);
  EXPECT_EQ(me->GetPendingState(), -1);
  EXPECT_NE(debug.find(".\\Character(986):PushStatusRelayOrNot!"), std::string::npos) << debug;
  me->SetPendingState(0x20);
  // SetStateBits writes the current bits directly and leaves the pending 0x20 alone. On death the
  // 0x600000 part of 0x600010 moves over to it, giving 0x600020; the 0x10 is dropped.
  me->SetStateBits(0x600010);
  me->SetDead(1);
  EXPECT_EQ(me->GetStateBits(), STATE_DEAD);
  EXPECT_EQ(me->GetPendingState(), 0x600020);
}

TEST_F(CharacterTest, MaskedAndDisguisedPlayersHideTheirNameAndTitles) {
  me->SetName("周正义");
  Bytes texts(150, '\0');
  texts.replace(30, 5, "title");  // type 2 at 46
  Bytes list = Option(PLAYER_TEXTS, texts);
  me->SetOption(Raw(list), static_cast<int>(list.size()));
  struct Case {
    DWORD flags;
    const char* name;
    const char* title;
  };
  const Case cases[] = {{0, "周正义", "title"}, {0x200, "?蒙面人?", "???"}, {0x800, "猜猜我是谁", " "}};
  for (const Case& c : cases) {
    me->SetInfoU32(PLAYER_SHOW_FLAGS, c.flags);
    EXPECT_STREQ(me->GetShowName(), c.name) << c.flags;
    EXPECT_STREQ(me->GetShowInfoText(2), c.title) << c.flags;
    // The stored title is unchanged under every flag; just the Show variants replace it.
    EXPECT_STREQ(me->GetInfoText(2), "title");
  }
  EXPECT_EQ(me->GetInfoText(12), nullptr);
}

TEST_F(CharacterTest, TheMagicCabinPromptsThreeTimesAndStillCastsTheTent) {
  // The window is a local object, so the main window's pointer to it has to be taken back before
  // the test ends.
  CGameWnd view;
  g_pMainWnd->m_pGameWnd = &view;
  tagKnownSkill tent;
  // The letter 'd' is 100, the number that appears in the expected FireMagic calls.
  tent.m_byBody[0] = 'd';
  tent.m_byBody[30] = OWNER_PLAYER;
  me->m_MagicData.Add(tent);
  int notices = 0;
  for (int i = 0; i < 4; i++) {
    EXPECT_FALSE(me->CheckMagicCabin());
    // Each round's texts are taken and searched, and a match adds 1. Four rounds give three
    // notices but four casts.
    for (const std::string& text : Alerts()) notices += text.find("帐篷技能") != std::string::npos;
  }
  EXPECT_EQ(notices, 3);
  EXPECT_EQ(seams.Joined(), "FireMagic(100) FireMagic(100) FireMagic(100) FireMagic(100)");
  EXPECT_FALSE(me->IsMagicCabinOpen());
  // The loop has already taken its own texts, so the one left comes from asking IsMagicCabinOpen
  // while the cabin is closed.
  EXPECT_EQ(Alerts().size(), 1u);
  me->SetInfoU32(PLAYER_SHOW_FLAGS, 0x400);
  EXPECT_TRUE(me->CheckMagicCabin());
  EXPECT_TRUE(me->IsMagicCabinOpen());
  g_pMainWnd->m_pGameWnd = nullptr;
}

TEST_F(CharacterTest, BuffsTalkAndResetting) {
  const Bytes buffs = "\x05\x01" + U16(30) + "\x09\x00" + U16(60) + "\x07";  // a partial record at the end
  me->SetBuffList(Raw(buffs), static_cast<int>(buffs.size()));
  ASSERT_EQ(me->GetBuffCount(), 2);
  // With two buffs, index 3 wraps to 1 and index -2 to 0, so a negative index is valid too.
  EXPECT_EQ(me->GetBuff(3)->byNumber, 9);  // modulo the count
  EXPECT_EQ(me->GetBuff(-2)->wSeconds, 30);
  me->SetTalk(0, "hello");
  me->SetTalk(1, "world");
  EXPECT_STREQ(me->GetTalk(1), "world");

  me->MoveTo(3, 4);
  me->Clear();
  EXPECT_EQ(me->GetBuffCount(), 0);
  // An empty list has no count to wrap the index by, so the answer is null even for 0.
  EXPECT_EQ(me->GetBuff(0), nullptr);
  EXPECT_EQ(me->m_nX, NO_TILE);
  EXPECT_EQ(me->m_nY, NO_TILE);
  EXPECT_EQ(me->GetId(), 0u);
  EXPECT_EQ(me->GetPendingState(), -1);
  EXPECT_STREQ(me->GetTalk(0), "");
}

TEST(BabyInfoTest, RecordOptionsAndGradeColours) {
  CBabyInfo baby;
  // The record is longer than the 177 bytes the baby keeps, to show that the copy stops before the
  // field behind them.
  Bytes record(200, 'r');
  baby.SetData(Raw(record), static_cast<int>(record.size()));
  EXPECT_EQ(baby.m_byData[176], 'r');
  EXPECT_EQ(baby.m_byExtra[0], 0);  // 177 bytes and no more
  baby.Clear();
  // The entry at 175 ends at 177 and just fits. The one at 176 would end at 178, so it is refused
  // and the list ends there, which leaves byte 0 untouched.
  const Bytes list = Option(CBabyInfo::kGrade, "\x03") + Option(175, "ab") + Option(176, "cd") + Option(0, "z");
  baby.SetOption(Raw(list), static_cast<int>(list.size()));
  EXPECT_EQ(baby.m_byData[175], 'a');
  EXPECT_EQ(baby.m_byData[176], 'b');
  EXPECT_EQ(baby.m_byData[0], 0);  // after the entry past the record
  EXPECT_EQ(baby.GetNameColor(), 0xb4ff00ffu);
  const DWORD colours[] = {0xb469691e, 0xb400ff00, 0xb40096ff, 0xb4ff00ff, 0xb4ff4600, 0xffffff00};
  // Grades 0 to 4 have colours of their own; 5 and -1 both fall back to the last one.
  for (int grade = 0; grade < 6; grade++) EXPECT_EQ(CBabyInfo::GetColor(grade), colours[grade]) << grade;
  EXPECT_EQ(CBabyInfo::GetColor(-1), 0xffffff00u);
  baby.SetMotherBuff(1, 2, 3, 4);
  EXPECT_EQ(baby.m_wMotherBuff3, 3);
}

}  // namespace character_test
