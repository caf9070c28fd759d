// The show list and its searches, the end of a show, state loops and auras,
// the magic selection with its cool-down records, the action stamps and the
// classifiers of skills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FixedBlockPool.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/Append.h"
#include "tools/server/GameScript.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/WorldFixture.h"

namespace {

// Drives the player's show control directly. Tests build show nodes by hand with Node(), put other
// characters on the map with Add(), then read the result from the list, from the records or from
// the inherited recorder `shows`. That recorder, not to be confused with Shows(), logs each show
// the code under test starts: `calls` and Joined() give the log, and its own `shows` member holds
// the nodes.
class MagicShowTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Follows the base set-up because g_pCharacter is not made here. The id matters: the expected
    // "7>7" entries and the shows owned by kPlayerId both refer to it.
    g_pCharacter->SetId(test::kPlayerId);
  }
  CMagicShowControl& Shows() { return g_pCharacter->m_MagicShow; }
  // A node of a fresh show record (key, owner, target, kind word).
  magic_show_t* Node(WORD key, DWORD owner, DWORD target, DWORD kind = 0, magic_ref_count_t* record = nullptr) {
    // With a record passed in, the new node shares it and the key, owner, target and kind
    // arguments are ignored. Without one, a fresh record is filled from them.
    if (!record) {
      record = NewMagicShow();
      record->wKey = key;
      record->dwOwner = owner;
      record->dwTarget = target;
      record->dwKind = kind;
    }
    // Counts the nodes on the record, so two nodes built on one record leave it at 2. FinishMagic
    // relies on this count to tell a stage that ends from a whole show that ends.
    record->wRefCount++;
    magic_show_t* node = Shows().NewShowNode();
    node->pRecord = record;
    return node;
  }
  // Places a character of the given kind on tile (1, 1). Apart from the kind its info record is
  // all zero, so aura and show flags start cleared unless a test sets them.
  CSimpleCharacter* Add(DWORD id, int kind) {
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(1, 1, id, false);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    c->SetInfo(record, sizeof(record));
    c->SetId(id);
    return c;
  }
};

TEST_F(MagicShowTest, SearchesStartAfterOrAtTheirNodeAndSkipNodesWithoutRecords) {
  magic_show_t* a = Node(50, 1, 2, SHOW_AURA);
  magic_show_t* b = Node(51, 1, 3);
  magic_show_t* bare = Shows().NewShowNode();  // no record
  magic_show_t* c = Node(50, 1, 2, SHOW_STATE);
  c->pRecord->wTargetX = 4;
  c->pRecord->wTargetY = 5;
  // The list runs newest first: c, bare, b, a.
  EXPECT_EQ(Shows().GetShowList(), c);
  EXPECT_EQ(Shows().FindShowByOwner(1, nullptr), c);
  // A start node passed to this search is itself left out, so a caller can walk through the
  // matches by handing back the last one found. FindShowByTarget below differs: it tests its start
  // node first, and repeating the call with its own result would return the same node again.
  EXPECT_EQ(Shows().FindShowByOwner(1, c), b);  // after c: the bare node is skipped
  EXPECT_EQ(Shows().FindShowByOwner(9, nullptr), nullptr);
  EXPECT_EQ(Shows().FindShow(50, 1, 2, nullptr), c);
  EXPECT_EQ(Shows().FindShow(50, 1, 2, c), a);
  EXPECT_EQ(Shows().FindShowByTarget(50, 2, c), c);  // from c itself
  EXPECT_EQ(Shows().FindShowByTarget(50, 2, bare), a);
  // Key 0 matches a show of another key, here 50, so only the owner and the kind bits decide. With
  // key 51 the next search fails because b has no kind bits at all.
  EXPECT_EQ(Shows().FindShowByMask(0, 1, SHOW_AURA, nullptr), a);
  EXPECT_EQ(Shows().FindShowByMask(51, 1, SHOW_AURA | SHOW_STATE, nullptr), nullptr);
  EXPECT_EQ(Shows().FindShowAtTile(1, 4, 5, nullptr), c);
  // Marking returns the node it found and sets the bit in that node's record, which means nodes
  // sharing the record see it too.
  EXPECT_EQ(Shows().MarkShow(51, 1, 3, SHOW_ENDED), b);
  EXPECT_EQ(b->pRecord->dwKind, SHOW_ENDED);
  Shows().ClearShowFlag(b, SHOW_ENDED);
  EXPECT_EQ(b->pRecord->dwKind, 0u);
  Shows().RemoveShow(bare);
  EXPECT_EQ(c->pNext, b);
  EXPECT_EQ(b->pPrev, c);
  EXPECT_EQ(Shows().FindShowByDesMask(50, 2, NODE_LOOP, nullptr), nullptr);  // no stage node
}

TEST_F(MagicShowTest, TheLastNodeOfAShowAppliesItsHitsAndFreesItsRecord) {
  CSimpleCharacter* monster = Add(100, KIND_MONSTER);
  // Taken before either node exists, so the final count can be compared with a known start.
  const int records = GetNamedPool(POOL_MAGICREFCOUNT, sizeof(magic_ref_count_t)).GetInUse();
  magic_show_t* first = Node(300, test::kPlayerId, 100);
  // Shares the first node's record, which now counts two nodes.
  magic_show_t* second = Node(300, test::kPlayerId, 100, 0, first->pRecord);
  std::vector<uint8_t> entry;
  // The entry opens with the target's id, 100, in four bytes; twelve more bytes bring it to the 16
  // that BuildTargetList is given.
  packwriter::AppendU32(entry, 100);
  entry.insert(entry.end(), {0, 0, 0, 0, 0, 2, 9, 0, 0, 0, 0, 0});
  STargetData* hits = nullptr;
  BuildTargetList(&hits, entry.data(), 16, test::kPlayerId, 0);
  EXPECT_EQ(Shows().AttachHits(first, hits), hits);
  // The count drops from 2 to 1: the node leaves the list, but the hits wait on the record for the
  // last node.
  Shows().FinishMagic(first);  // one stage goes on
  EXPECT_EQ(shows.Joined(), "");
  EXPECT_EQ(Shows().GetShowList(), second);
  Shows().FinishMagic(second);
  EXPECT_EQ(shows.Joined(), "501/0 100>100");
  EXPECT_EQ(monster->m_CurAction.nKind, ACTION_STRUCK);
  EXPECT_EQ(Shows().GetShowList(), shows.shows[0]);  // only the digits remain
  // The record of show 300 is back in the pool; the one extra belongs to show 501, started when
  // the hit was applied.
  EXPECT_EQ(GetNamedPool(POOL_MAGICREFCOUNT, sizeof(magic_ref_count_t)).GetInUse(), records + 1);
  Shows().FinishMagic(nullptr);
}

TEST_F(MagicShowTest, TheEndsOfTheStoryAndRebirthShowsReachTheRootAndTheServer) {
  CGameNet idle(1, nullptr, 1124, 51);
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = &idle;
  g_pGameControl = &control;
  Shows().FinishMagic(Node(389, test::kPlayerId, test::kPlayerId));
  EXPECT_EQ(test::JoinEvents(), "root:893(0,51)");
  Shows().FinishMagic(Node(522, test::kPlayerId, test::kPlayerId));  // no notice: nothing sent
  g_CountDownReliveMgr.m_bReviveEffect = 1;
  // The set flag makes the difference from the call before: it is cleared and one message is
  // queued. The queue is read only once, afterwards, so its single entry also shows that the
  // earlier call sent nothing.
  Shows().FinishMagic(Node(522, test::kPlayerId, test::kPlayerId));
  EXPECT_EQ(g_CountDownReliveMgr.m_bReviveEffect, 0);
  EXPECT_EQ(PendingPayloads(idle), std::vector<std::string>{gamescript::Message(840, 0, 5)});
  // Both objects are locals of this test, so the globals must let go of them before they are
  // destroyed.
  g_pGameControl = nullptr;
  g_pGameNet = nullptr;
}

TEST_F(MagicShowTest, AShowThatHidItsOwnerShowsItAgainAtItsEnd) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  // Adds description 700 with flag 0x1000000 to the demo catalogue. The show looks its description
  // up by key when it ends, so the catalogue has to be read before FinishMagic runs.
  file.magics.push_back({700, 0x1000000, "", 0, 0, 0, 0, 0, {{700, 0x20, {}}}});
  packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
  Shows().ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()));
  CSimpleCharacter* monster = Add(100, KIND_MONSTER);
  monster->m_bHidden = 1;
  g_pCharacter->m_bHidden = 1;
  // Only the owner of the ending show is revealed. The player is hidden as well and has to stay so
  // until a show of its own ends.
  Shows().FinishMagic(Node(700, 100, 100));
  EXPECT_EQ(monster->m_bHidden, 0);
  EXPECT_EQ(g_pCharacter->m_bHidden, 1);
  Shows().FinishMagic(Node(700, test::kPlayerId, test::kPlayerId));
  EXPECT_EQ(g_pCharacter->m_bHidden, 0);
}

// Show 600 stands for state 3; its loop is the child stage 601.
TEST_F(MagicShowTest, StateLoopsFollowTheStateBits) {
  // States count from 1 and bits from 0, so state 3 is bit 2, value 4.
  const DWORD state3 = 1u << 2;
  Shows().UpdateStateEffects(test::kPlayerId, state3);
  EXPECT_EQ(shows.Joined(), "600/256 7>7");
  // Stops the test here if nothing was started, since the next line indexes the first show.
  ASSERT_EQ(shows.shows.size(), 1u);
  magic_show_t* loop = shows.shows[0];
  EXPECT_EQ(loop->pNode->dwEffectId, 601u);  // started at the loop
  Shows().UpdateStateEffects(test::kPlayerId, state3);
  EXPECT_EQ(shows.calls.size(), 1u);  // running already
  // Losing the bit does not remove the loop; it only marks it as ending. EndStateEffects then adds
  // the ended mark, and the node is still there for a returning bit to revive.
  Shows().UpdateStateEffects(test::kPlayerId, 0);
  EXPECT_EQ(loop->pRecord->dwKind, SHOW_STATE | SHOW_ENDING);
  // On again before the loop ended: it goes on, neither ending nor ended.
  Shows().EndStateEffects(test::kPlayerId, state3);
  EXPECT_EQ(loop->pRecord->dwKind, SHOW_STATE | SHOW_ENDING | SHOW_ENDED);
  Shows().UpdateStateEffects(test::kPlayerId, state3);
  EXPECT_EQ(loop->pRecord->dwKind, SHOW_STATE);
  EXPECT_EQ(shows.calls.size(), 1u);
}

TEST_F(MagicShowTest, StatesSixteenToTwentyTwoShowOnPetsOnlyForThePlayer) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  file.magics.push_back({620, 0, "", 0, 16, 0, 0, 0, {{620, 0x100, {}}}});
  packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
  Shows().ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()));
  Add(100, KIND_PET);
  Add(101, KIND_MONSTER);
  const DWORD state16 = 1u << 15;
  // Four cases in one pass: the pet and the id 555, which is not on the map, start nothing, while
  // the monster and the player each start show 620.
  for (DWORD id : {100u, 101u, 555u, test::kPlayerId}) Shows().UpdateStateEffects(id, state16);
  EXPECT_EQ(shows.Joined(), "620/256 101>101,620/256 7>7");
}

// Show 610 is aura 1.
TEST_F(MagicShowTest, AurasFollowTheAuraByte) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  // Aura index 2 counts only because the flags word, 1, has bit 0 set; without it the description
  // would not enter the aura table.
  file.magics.push_back({611, 1, "", 0, 0, 2, 0, 0, {{611, 0x100, {}}}});
  packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
  Shows().ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()));
  g_pCharacter->m_byAura = 1;
  Shows().UpdateAura(test::kPlayerId);
  Shows().UpdateAura(test::kPlayerId);
  EXPECT_EQ(shows.Joined(), "610/1 7>7");
  g_pCharacter->m_byAura = 0;  // the running aura stays
  Shows().UpdateAura(test::kPlayerId);
  EXPECT_EQ(shows.calls.size(), 1u);
  EXPECT_EQ(shows.shows[0]->pRecord->dwKind, SHOW_AURA);
  // Changing to another aura, unlike dropping to 0, starts the new show and marks the old one as
  // ended.
  g_pCharacter->m_byAura = 2;
  Shows().UpdateAura(test::kPlayerId);
  EXPECT_EQ(shows.Joined(), "610/1 7>7,611/1 7>7");
  EXPECT_EQ(shows.shows[0]->pRecord->dwKind, SHOW_AURA | SHOW_ENDED);

  // Other characters: players on the map without show flag 0x100.
  CSimpleCharacter* player = Add(100, KIND_PLAYER);
  Add(101, KIND_MONSTER);
  // For other characters the aura comes from their info bytes, whereas the player's own is read
  // from m_byAura.
  player->m_byInfo[CHAR_AURA] = 1;
  for (DWORD id : {100u, 101u, 555u}) Shows().UpdateAura(id);
  // The flags are stored low byte first, so 0x100 is bit 0 of the second byte. With it set, the
  // change to aura 2 starts nothing.
  player->m_byInfo[CHAR_SHOW_FLAGS + 1] = 0x01;  // 0x100: keeps its shows
  player->m_byInfo[CHAR_AURA] = 2;
  Shows().UpdateAura(100);
  EXPECT_EQ(shows.Joined(), "610/1 7>7,611/1 7>7,610/1 100>100");
}

TEST_F(MagicShowTest, TheSelectionKeepsCoolDownsOfConfirmedCasts) {
  platform::ScopedManualClock clock;
  CMagicDataMgr& data = g_pCharacter->m_MagicData;
  tagKnownSkill known;  // skill 6: a cool-down of 2,000 ms, 500 shared
  // Words are stored low byte first: bytes 22 and 23 give 0x07D0 = 2000, bytes 24 and 25 give
  // 0x01F4 = 500, and byte 30 is the owner.
  const BYTE body[tagKnownSkill::kBodySize] = {6, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0xD0, 0x07, 0xF4, 0x01, 0, 0, 0, 0, OWNER_PLAYER};
  known.CopyBody(body);
  data.Add(known);
  clock.now = 1000;
  Shows().SelectMagic(5);
  EXPECT_EQ(data.m_dwCastTime, 1000u);  // the cast's time starts the shared window
  EXPECT_EQ(CMagicDataMgr::SharedCoolStart(), 1000u);
  clock.now = 2000;
  Shows().SelectMagic(6);  // 5 was never confirmed: no record
  EXPECT_EQ(Shows().FindCoolDown(5), nullptr);
  // The call returns the current selection's id whether or not it marked anything, so the result
  // alone does not tell that the id matched.
  EXPECT_EQ(Shows().MarkCurMagic(6, SELECT_CONFIRMED), 6u);
  EXPECT_EQ(Shows().MarkCurMagic(9, SELECT_RESTORED), 6u);  // another id: unmarked
  clock.now = 3000;
  // Replacing a confirmed selection is what writes its cool-down record. The time kept is 2000,
  // when skill 6 was selected, not 3000, when it was replaced.
  Shows().SelectMagic(8);
  ASSERT_NE(Shows().FindCoolDown(6), nullptr);
  EXPECT_EQ(Shows().FindCoolDown(6)->dwTime, 2000u);
  EXPECT_EQ(Shows().GetLastSelection().dwId, 6u);
  DWORD id = 0, time = 0;
  ASSERT_TRUE(Shows().GetCurMagic(id, time));
  EXPECT_EQ(id, 8u);
  EXPECT_EQ(time, 3000u);

  // The server refuses 8: the selection goes back to 6.
  Shows().RestoreLastMagicUse(8);
  EXPECT_EQ(Shows().GetCurSelection().dwId, 6u);
  EXPECT_EQ(Shows().GetCurSelection().dwTime, 2000u);
  EXPECT_EQ(Shows().GetCurSelection().dwFlags, 0u);
  const tagKnownSkill* six = data.FindMagic(6, OWNER_PLAYER);
  EXPECT_EQ(six->m_dwCoolStart, 2000u);  // its cool-down again from when it was cast
  // The 2,000 ms of the skill plus the 10 added to its own cool-down, counted from the original
  // selection.
  EXPECT_EQ(six->m_dwCoolEnd, 2000u + 2010u);

  Shows().MarkCurMagic(6, SELECT_CONFIRMED | SELECT_RESTORED);
  clock.now = 4000;
  Shows().SelectMagic(9);  // a restored selection keeps its old record
  EXPECT_EQ(Shows().FindCoolDown(6)->dwTime, 2000u);
  // Drops the records, the current selection and the cool-down windows together.
  Shows().ClearPending();
  EXPECT_EQ(Shows().FindCoolDown(6), nullptr);
  EXPECT_FALSE(Shows().GetCurMagic(id, time));
  EXPECT_EQ(six->m_dwCoolStart, 0u);  // every cool-down ends
  EXPECT_EQ(six->m_dwCoolEnd, 0u);
}

TEST_F(MagicShowTest, ActionStampsCoverKindsZeroToTwentyOne) {
  platform::ScopedManualClock clock;
  clock.now = 100;
  EXPECT_EQ(Shows().SetActionTime(21), 0);
  EXPECT_EQ(Shows().GetLastActionKind(), 21u);
  clock.now = 250;
  // Setting a stamp returns the one it replaces: 0 for a kind not stamped yet, then 100 here.
  EXPECT_EQ(Shows().SetActionTime(21), 100);
  EXPECT_EQ(Shows().GetActionTime(21), 250);
  // Kind 22 is past the last slot: the result is -1 and the last kind falls back to 0 instead of
  // staying 21.
  EXPECT_EQ(Shows().SetActionTime(22), -1);
  EXPECT_EQ(Shows().GetLastActionKind(), 0u);
  EXPECT_EQ(Shows().GetActionTime(22), -1);
}

TEST_F(MagicShowTest, SkillClassifiersAndStepTimes) {
  EXPECT_EQ(Shows().GetStateSkill(1), 0);  // bit 0 does not count
  EXPECT_EQ(Shows().GetStateSkill(0x100), 0);
  packwriter::MagicFile file;
  file.magics = {{40, 0, "", 1, 0, 0, 0, 0, {}}, {41, 0, "", 2, 0, 0, 0, 0, {}}, {47, 0, "", 7, 0, 0, 0, 0, {}}};
  packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
  Shows().ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()));
  // 0x86 has bits 1, 2 and 7 set. Bit 1 is the lowest, and the description with switch 1 has key
  // 40; 0x80 leaves only bit 7, hence key 47.
  EXPECT_EQ(Shows().GetStateSkill(0x86), 40);  // the lowest of bits 1-7
  EXPECT_EQ(Shows().GetStateSkill(0x80), 47);
  for (int id : {2, 6, 8, 63, 67, 69, 72, 101}) EXPECT_TRUE(IsLockTargetMagic(id)) << id;
  for (int id : {1, 68, 70, 100}) EXPECT_FALSE(IsLockTargetMagic(id)) << id;
  EXPECT_TRUE(IsGroundMagic(71));
  EXPECT_FALSE(IsGroundMagic(12));
  EXPECT_TRUE(CMagicShowControl::IsFrontTileMagic(73));
  EXPECT_FALSE(CMagicShowControl::IsFrontTileMagic(35));
  // Both arguments count: the same skill fails with action 4, and the same action fails with skill
  // 69.
  EXPECT_TRUE(CMagicShowControl::IsAttackSkillAction(3, 66));
  EXPECT_FALSE(CMagicShowControl::IsAttackSkillAction(4, 66));
  EXPECT_FALSE(CMagicShowControl::IsAttackSkillAction(3, 69));
  EXPECT_TRUE(IsCombatKind(1));
  EXPECT_FALSE(IsCombatKind(2));
  EXPECT_TRUE(IsSlowAction(13));
  EXPECT_FALSE(IsSlowAction(15));
  SetActionRow(1, 8, 15);
  // Fractions are cut off, not rounded: 16.2 gives 16 for the straight step, and 22.5 gives 22 for
  // the diagonal one below. A step that goes nowhere takes 0.
  EXPECT_EQ(CalcStepTime(0, 0, 3, 0), 16);  // 15 x 1.08
  EXPECT_EQ(CalcStepTime(0, 0, 3, 3), 22);  // 15 x 1.5
  EXPECT_EQ(CalcStepTime(5, 5, 5, 5), 0);
}

TEST_F(MagicShowTest, FreeingAllShowsReturnsEveryNodeAndRecord) {
  CFixedBlockPool& nodes = GetNamedPool(POOL_MAGICSHOW, sizeof(magic_show_t));
  CFixedBlockPool& records = GetNamedPool(POOL_MAGICREFCOUNT, sizeof(magic_ref_count_t));
  // The pools are shared by name, so the test compares with these counts rather than with zero.
  const int nodesBefore = nodes.GetInUse(), recordsBefore = records.GetInUse();
  magic_show_t* a = Node(1, 1, 1);
  // Sits on a's record, so the list holds three nodes but two records. Freeing must return the
  // shared record exactly once.
  Node(1, 1, 1, 0, a->pRecord);
  Node(2, 1, 1);
  std::vector<uint8_t> entry(16, 0);
  entry[0] = 5;
  STargetData* hits = nullptr;
  BuildTargetList(&hits, entry.data(), 16, 0, 0);
  Shows().AttachHits(a, hits);
  Shows().FreeAllShows();
  EXPECT_EQ(Shows().GetShowList(), nullptr);
  EXPECT_EQ(nodes.GetInUse(), nodesBefore);
  EXPECT_EQ(records.GetInUse(), recordsBefore);
  EXPECT_EQ(shows.Joined(), "");  // pending hits are not applied
}

}  // namespace
