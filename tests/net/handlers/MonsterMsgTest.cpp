// The characters around the player from the server's messages: actions by
// stage with the codes of magic families, appearing in every mode, moving,
// options, disappearing or fading out, the shows and the viewed player.
#include "net/handlers/ActionCodes.h"
#include "net/handlers/WorldMsgFixture.h"
#include "platform/audio/RecordingAudio.h"
#include "engine/core/Audio.h"
#include "world/MagicCase.h"
#include "model/chat/ZerbOrvek.h"
#include "support/app/GameState.h"
#include "model/house/HouseData.h"

namespace monster_msg_test {

using namespace world_msg_test;

class MonsterMsgTest : public WorldMsgTest {
 protected:
  // Action 417: stage and code in param1, the tile, then object id, magic id and targets.
  std::string Action(DWORD id, int stage, int code, int x, int y, uint32_t magic = 0, const std::string& targets = "",
                     bool withMagic = true) {
    std::string body = withMagic ? U32(99) + U32(magic) + targets : "";
    return Message(417, static_cast<int32_t>(id), static_cast<WORD>(stage | code << 8), static_cast<WORD>(x),
                   static_cast<WORD>(y), body);
  }
  const SNextAction* LastQueued(CSimpleCharacter* c) { return c->m_Queue.pTail; }
};

TEST(ActionCodes, MagicFamiliesReplaceFourCodes) {
  struct Case {
    int code;
    uint32_t magic;
    int played;
  };
  const Case cases[] = {
      {72, 0x00010001, 15},   {72, 0x0000FFFF, 72},  {72, 15120u << 16, 16},  {2, 7030u << 16, 270},
      {2, 1234u << 16, 2},    {2, 0, 2},             {50, 7062u << 16, 821},  {50, 1u << 16, 39},
      {65, 7062u << 16, 821}, {65, 8004u << 16, 40}, {65, 15119u << 16, 40},  {65, 34045u << 16, 249},
      {50, 15119u << 16, 41}, {2, 34048u << 16, 248}, {7, 7030u << 16, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(RemapActionCode(c.code, c.magic), c.played) << c.code << " " << c.magic;
}

TEST_F(MonsterMsgTest, ActionsQueueByStageWithTheirRemappedCodes) {
  CSimpleCharacter* monster = Place(501, KIND_MONSTER, 5, 5);
  CSimpleCharacter* player = Place(502, KIND_PLAYER, 6, 6);
  Feed(Action(501, 1, 72, 8, 9, 0x00010001));
  const SNextAction* a = LastQueued(monster);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->nKind, 3);
  EXPECT_EQ(a->nValue, 15);  // the action code played
  EXPECT_EQ(a->nSubKind, 1);  // the magic id's low byte
  EXPECT_EQ(a->dwSourceId, 99u);
  EXPECT_EQ(a->nX, 8);
  EXPECT_EQ(a->nFlags & 2, 0);

  Feed(Action(502, 1, 34, 1, 1));  // a player's magic code at stage 1 becomes a cast
  EXPECT_EQ(LastQueued(player)->nKind, 4);
  Feed(Action(501, 2, 246, 1, 1));
  EXPECT_EQ(LastQueued(monster)->nKind, 3);
  Feed(Action(501, 2, 8, 1, 1, 0x00000005));
  EXPECT_EQ(LastQueued(monster)->nKind, 4);
  EXPECT_EQ(LastQueued(monster)->nSubKind, 0);  // code 8 clears the low byte

  const int queued = monster->m_Queue.Count();
  Feed(Action(501, 2, 100, 1, 1));  // queues nothing
  Feed(Action(501, 9, 1, 1, 1));    // no such stage
  EXPECT_EQ(monster->m_Queue.Count(), queued);

  Feed(Action(502, 4, 0, 20, 21));  // a player's stage 4 runs; the server's place is noted
  EXPECT_EQ(LastQueued(player)->nKind, 2);
  EXPECT_EQ(player->RecordU16(CHAR_SERVER_X), 20);
  Feed(Action(501, 3, 0, 22, 23));
  EXPECT_EQ(LastQueued(monster)->nKind, 1);
  Feed(Action(501, 5, 0, 24, 25));
  EXPECT_EQ(LastQueued(monster)->nKind, 17);
  EXPECT_EQ(LastQueued(monster)->nX, 24);
  Feed(Action(501, 6, 0, 0, 0, 0, "", false));
  EXPECT_EQ(LastQueued(monster)->nKind, 18);

  // Nobody in view: nothing is created.
  Feed(Action(777, 1, 2, 1, 1));
  EXPECT_EQ(Find(777), nullptr);
}

TEST_F(MonsterMsgTest, HitsGoWithTheActionOrAtOnceToTheWalkOrQueue) {
  CSimpleCharacter* monster = Place(501, KIND_MONSTER, 5, 5);
  Place(503, KIND_MONSTER, 6, 5);
  Feed(Action(501, 1, 2, 6, 5, 0, Target(503)));
  ASSERT_NE(LastQueued(monster)->pTargets, nullptr);
  EXPECT_EQ(LastQueued(monster)->pTargets->dwTargetId, 503u);

  // 36 and 63 hand the hits to the walk that runs.
  monster->ClearActionQueue();
  monster->m_CurAction.nKind = ACTION_WALK;
  Feed(Action(501, 2, 36, 6, 5, 0, Target(503)));
  ASSERT_NE(monster->m_CurAction.pTargets, nullptr);
  EXPECT_TRUE(monster->m_Queue.Empty());

  // Without the attacker the hits are shown now: the target gets its digits.
  shows.calls.clear();
  Feed(Action(888, 2, 63, 6, 5, 0, Target(503, 0, 2, 2, 30)));
  EXPECT_NE(shows.Joined().find(">503"), std::string::npos) << shows.Joined();

  // 147 among whose targets the player is shows 563 on the player.
  shows.calls.clear();
  Feed(Action(501, 2, 147, 6, 5, 0, Target(kPlayer, 0, 2, 0, 0)));
  EXPECT_NE(shows.Joined().find("563/0 7>7"), std::string::npos) << shows.Joined();
}

TEST_F(MonsterMsgTest, AppearanceFilesNewCharactersStandingOrLyingAndHearsNearMonsters) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  Feed(Message(10, 501, 12, 14, 0, CharRecord(501, KIND_MONSTER, 30)));
  CSimpleCharacter* monster = Find(501);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->m_nX, 12);
  EXPECT_EQ(monster->m_CurAction.nKind, 0);
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].args[1], 30 * 7);  // sound group 3, the look number x 7

  // Beyond 8 tiles nothing is heard; a second appearance changes nothing.
  Feed(Message(10, 504, 19, 10, 0, CharRecord(504, KIND_MONSTER, 30)));
  Feed(Message(10, 501, 1, 1, 0, CharRecord(501, KIND_NPC)));
  EXPECT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(monster->m_nX, 12);
  EXPECT_EQ(monster->GetKind(), KIND_MONSTER);
  g_pAudio = nullptr;

  // The player's own id, and a record of another id: the index keeps the message's id.
  Feed(Message(10, kPlayer, 3, 3, 0, CharRecord(kPlayer, KIND_PLAYER)));
  EXPECT_EQ(Find(kPlayer), nullptr);
  Feed(Message(10, 505, 3, 3, 0, CharRecord(999, KIND_NPC)));
  ASSERT_NE(Find(505), nullptr);
  EXPECT_EQ(Find(505)->GetId(), 505u);

  // A dead player lies on its last frame; a player dead by its byte alone gets show 562.
  shows.calls.clear();
  test::LogInMessenger("hero");
  Feed(Message(10, 506, 4, 4, 0, CharRecord(506, KIND_PLAYER, 0, 0, 0x200000)));
  Feed(Message(10, 507, 4, 5, 0, CharRecord(507, KIND_PLAYER, 0, 1)));
  EXPECT_EQ(Find(506)->m_CurAction.nKind, ACTION_DEATH);
  EXPECT_EQ(Find(506)->IsDead(), 1);
  EXPECT_EQ(shows.Joined(), "562/0 507>507");
  EXPECT_NE(test::MessengerCall("someOneAppear"), "");  // the players were told to the messenger
}

// A flight case that notes how it was started.
struct SFlightCase : IMagicCase {
  const char* GetName() override { return "flight"; }
  bool Finish(CSimpleCharacter*) override { return true; }
  bool Start(CSimpleCharacter*, int number, int x, int y, DWORD packed) override {
    started = std::to_string(number) + "@" + std::to_string(x) + "," + std::to_string(y) + "/" +
              std::to_string(packed);
    return true;
  }
  static inline std::string started;
};

TEST_F(MonsterMsgTest, AppearExThrowsInOrTurnsOutOfAnotherCharacter) {
  using SCase = SFlightCase;
  g_pfnCreateMagicCase = [](DWORD, CSimpleCharacter*, int) -> IMagicCase* { return new SCase; };
  Feed(Message(808, 501, 5, 20, 1, CharRecord(501, KIND_MONSTER)));
  CSimpleCharacter* thrown = Find(501);
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->m_nX, 1);  // from max(x - 8, 1), max(y - 8, 1)
  EXPECT_EQ(thrown->m_nY, 12);
  EXPECT_EQ(thrown->m_CurAction.nKind, ACTION_WORK);
  EXPECT_EQ(SCase::started, "580@5,20/" + std::to_string(20 << 16 | 5));
  g_pfnCreateMagicCase = nullptr;

  Place(600, KIND_MONSTER, 7, 7)->m_byInfo[CHAR_SCALE] = 4;
  std::string record = CharRecord(601, KIND_MONSTER);
  record[CHAR_TURNED_FROM] = static_cast<char>(600 & 0xFF);
  record[CHAR_TURNED_FROM + 1] = static_cast<char>(600 >> 8);
  record[CHAR_SCALE] = 10;
  shows.calls.clear();
  Feed(Message(808, 601, 7, 7, 0, record));
  EXPECT_EQ(Find(600), nullptr);
  EXPECT_EQ(Find(601)->m_wFadeFrom, 4);
  EXPECT_EQ(Find(601)->m_wFadeTo, 10);
  EXPECT_EQ(shows.Joined(), "581/0 601>601");

  // A record that names its own id as the one it turns out of keeps the character.
  std::string self = CharRecord(602, KIND_MONSTER);
  self[CHAR_TURNED_FROM] = static_cast<char>(602 & 0xFF);
  self[CHAR_TURNED_FROM + 1] = static_cast<char>(602 >> 8);
  Feed(Message(808, 602, 8, 8, 0, self));
  EXPECT_NE(Find(602), nullptr);
}

TEST_F(MonsterMsgTest, DisappearingRemovesOrFadesOutThoseOnTheirWayOut) {
  Place(501, KIND_MONSTER, 5, 5);
  CSimpleCharacter* leaving = Place(502, KIND_MONSTER, 6, 6);
  leaving->m_CurAction.nKind = ACTION_WORK;
  leaving->m_CurAction.nSubKind = 3;
  g_pCharacter->m_PendingAction.nKind = 3;
  g_pCharacter->m_PendingAction.dwSourceId = 501;
  Feed(Message(30, 501));
  EXPECT_EQ(Find(501), nullptr);
  EXPECT_EQ(g_pCharacter->m_PendingAction.nKind, 0);
  Feed(Message(30, 502));
  ASSERT_NE(Find(502), nullptr);
  EXPECT_EQ(leaving->m_Queue.pTail->nKind, 20);
  EXPECT_EQ(leaving->m_Queue.pTail->nValue, 1);

  // 816: mode 0 removes one not on its way out; mode 1 throws it out.
  Place(503, KIND_MONSTER, 7, 7);
  Feed(Message(816, 503, 9, 9, 0));
  EXPECT_EQ(Find(503), nullptr);
  Place(504, KIND_MONSTER, 7, 7);
  shows.calls.clear();
  SFlightCase::started.clear();
  g_pfnCreateMagicCase = [](DWORD, CSimpleCharacter*, int) -> IMagicCase* { return new SFlightCase; };
  Feed(Message(816, 504, 9, 9, 1));
  g_pfnCreateMagicCase = nullptr;
  ASSERT_NE(Find(504), nullptr);
  EXPECT_EQ(Find(504)->m_Queue.pTail->nKind, 20);
  EXPECT_EQ(shows.Joined(), "584/0 504>504");
  // The flight carries it out: its case is still running.
  EXPECT_EQ(SFlightCase::started, "580@9,9/" + std::to_string(9 << 16 | 9));
  ASSERT_NE(Find(504)->GetMagicCase(), nullptr);
  EXPECT_STREQ(Find(504)->GetMagicCase()->GetName(), "flight");
  Feed(Message(30, 999));  // nobody: nothing happens
}

TEST_F(MonsterMsgTest, MovesWalkCharactersInViewAndPlaceTheirFacing) {
  CSimpleCharacter* monster = Place(501, KIND_MONSTER, 5, 5);
  Place(502, KIND_MONSTER, 8, 8);
  Feed(Message(11, 501, 1 << 8, 6, 5, U32(502) + U16(9) + U16(9) + U32(0)));
  ASSERT_NE(monster->m_Queue.pTail, nullptr);
  EXPECT_EQ(monster->m_Queue.pTail->nKind, ACTION_WALK);
  EXPECT_EQ(monster->m_Queue.pTail->nMagicId, 1);  // the mode
  EXPECT_EQ(monster->m_Queue.pTail->dwSourceId, 502u);
  EXPECT_EQ(Find(502)->m_Queue.pTail->nX, 9);  // the entry's character walks too

  Feed(Message(11, 501, 9 << 8, 11, 12, std::string("\x03", 1)));
  EXPECT_TRUE(monster->m_Queue.Empty());
  EXPECT_EQ(monster->GetDir(), 3);
  EXPECT_EQ(monster->RecordU16(CHAR_SERVER_X), 11);
  Feed(Message(11, kPlayer, 9 << 8, 14, 15, std::string("\x05", 1)));
  EXPECT_EQ(g_pCharacter->m_nX, 14);
  EXPECT_EQ(g_pCharacter->GetDir(), 5);
  Feed(Message(11, 501, 9 << 8, 1, 1));  // placing needs the facing byte
  EXPECT_NE(Log().find("MSG_Monster_Move: message of 12 bytes dropped, 13 needed"), std::string::npos);

  // A character held in place does not walk; nobody in view is not created.
  monster->m_byInfo[CHAR_STATE + 2] = 0x01;  // 0x10000
  Feed(Message(11, 501, 1 << 8, 2, 2));
  EXPECT_TRUE(monster->m_Queue.Empty());
  Feed(Message(11, 777, 1 << 8, 2, 2));
  EXPECT_EQ(Find(777), nullptr);
}

TEST_F(MonsterMsgTest, OptionsPatchTheRecordKeepTheIdAndRevivePlayers) {
  CSimpleCharacter* player = Place(502, KIND_PLAYER, 6, 6);
  player->SetState(0x200000);
  player->m_byInfo[CHAR_DEAD] = 1;
  const std::string revive = U16(4) + U16(CHAR_STATE) + U32(0);
  const std::string newId = U16(4) + U16(CHAR_ID) + U32(12345);
  Feed(Message(689, 502, 0, 0, 0, revive + newId));
  EXPECT_EQ(player->IsDead(), 0);
  EXPECT_EQ(player->GetId(), 502u);
  Feed(Message(433, 502, 0, 0, 0, U16(2) + U16(CHAR_HP) + U16(40)));
  EXPECT_EQ(player->GetHpPercent(), 40);

  // The player's own record; an entry past the record ends the list.
  Feed(Message(689, kPlayer, 0, 0, 0, U16(2) + U16(100) + "ab" + U16(2) + U16(389) + "cd" + U16(1) + U16(101) + "e"));
  EXPECT_EQ(g_pCharacter->InfoByte(100), 'a');
  EXPECT_EQ(g_pCharacter->InfoByte(101), 'b');
}

TEST_F(MonsterMsgTest, ShowsStartOnCharactersOrHouseObjects) {
  Place(501, KIND_MONSTER, 5, 5)->m_nHeight = 200;
  const BYTE record[4] = {0x84, 0x03};  // object 900
  CHouseScene::AddDoodad(900, record, sizeof record);
  struct Case {
    WORD show;
    DWORD id;
    const char* calls;
  };
  const Case cases[] = {
      {374, 501, "502/0 501>501"},
      {565, 501, "565/0 501>501"},
      {389, 501, "389/0 501>501"},
      {394, 501, "353/0 501>501"},
      {353, 501, "353/0 501>501"},  // without a body: the plain show
      {1000, 501, "1000/0 501>501"},
      {1000, 900, ""},
      {391, 900, ""},
  };
  for (const Case& c : cases) {
    shows.calls.clear();
    Feed(Message(434, static_cast<int32_t>(c.id), c.show, 9));
    EXPECT_EQ(shows.Joined(), c.calls) << c.show;
  }
  // Number shows keep the value and rise by the height beyond 152.
  shows.calls.clear();
  shows.shows.clear();
  Feed(Message(434, 501, 374, 77));
  ASSERT_EQ(shows.shows.size(), 1u);
  EXPECT_EQ(shows.shows[0]->nDirection, 77);
  EXPECT_FLOAT_EQ(shows.shows[0]->fOffsetY, 16 - 48);
  // The counting show lasts by its value.
  shows.shows.clear();
  Feed(Message(434, 501, 396, 60000));
  ASSERT_EQ(shows.shows.size(), 1u);
  EXPECT_EQ(shows.shows[0]->wImageCount, 2 * 32 + 1);
  // Show 389 grows the character from twice its size.
  EXPECT_EQ(Find(501)->m_wFadeFrom, 2 * Find(501)->GetScale());

  // The baby's hurt digits: 501 and 565 only, for every entry.
  shows.calls.clear();
  Feed(Message(916, 0, 500, 0, 0, U32(501) + U16(3) + U16(0)));
  Feed(Message(916, 0, 565, 0, 0, U32(501) + U16(3) + U16(0) + U32(kPlayer) + U16(4) + U16(0)));
  EXPECT_EQ(shows.Joined(), "565/0 501>501,565/0 7>7");
}

TEST_F(MonsterMsgTest, ContinuousShowsStartOnceAndEndByTheirKeyPair) {
  Place(501, KIND_MONSTER, 5, 5);
  Feed(Message(804, 501, 16, 1, 2));
  Feed(Message(804, 501, 38, 1, 2));
  EXPECT_EQ(shows.Joined(), "");
  Feed(Message(804, 501, 17, 1, 2));
  Feed(Message(804, 501, 17, 3, 4));  // the running one takes the new pair
  EXPECT_EQ(shows.Joined(), std::to_string(440) + "/" + std::to_string(0x8000000) + " 501>501");
  magic_ref_count_t* record = shows.shows[0]->pRecord;
  EXPECT_EQ(record->wTargetX, 3);
  EXPECT_EQ(record->wStartY, 4);
  Feed(Message(805, 501, 0, 1, 2));
  EXPECT_EQ(record->dwKind & SHOW_ENDING, 0u);
  Feed(Message(805, 501, 0, 3, 4));
  EXPECT_NE(record->dwKind & SHOW_ENDING, 0u);
  Feed(Message(804, 501, 17, 5, 6));  // an ending show is not taken again
  EXPECT_EQ(shows.shows.size(), 2u);
}

// Entries above slot 18 fill the two further records in turn, so a third
// goes to the first again and the last one of each wins.
TEST_F(MonsterMsgTest, ViewedPlayerTakesEquipmentAndTheFurtherRecordsInTurn) {
  auto image = [](uint32_t id) { return U32(0) + U32(id) + std::string(148, '\0'); };
  std::string body = std::string(167, 'p') + '\x05' + image(11) + '\x13' + image(12) + '\x14' + image(13) + '\x15' +
                     image(14) + '\x02' + std::string(20, 'x');  // the last entry is cut
  Feed(Message(751, 0, 0, 0, 0, body));
  EXPECT_EQ(g_pGlobalData->m_OPEquip[5].GetSerial(), 11u);
  EXPECT_EQ(g_pGlobalData->m_OPRidePets[0].GetSerial(), 14u);  // 19, then 21 over it
  EXPECT_EQ(g_pGlobalData->m_OPRidePets[1].GetSerial(), 13u);
  EXPECT_EQ(g_pGlobalData->m_OPEquip[2].GetSerial(), 0u);
  // Each cleared record first refreshes what depends on the packs.
  EXPECT_TRUE(root.Joined().ends_with("1306/0/0 4392/1/0")) << root.Joined();
}

TEST_F(MonsterMsgTest, BossExitPostsItsWindowsByMode) {
  Place(501, KIND_MONSTER, 5, 5);
  struct Case {
    WORD mode;
    const char* codes;
  };
  const Case cases[] = {{1, "893/0/37"}, {2, "895/1/3000"}, {3, "895/1/3000 895/3/1"},
                        {4, "893/0/44"}, {5, "893/0/49"},   {6, ""}};
  for (const Case& c : cases) {
    root.codes.clear();
    Feed(Message(809, 501, c.mode, 70));
    EXPECT_EQ(root.Joined(), c.codes) << c.mode;
    EXPECT_EQ(BossExitState.nMode, c.mode);
    EXPECT_EQ(BossExitState.nValue, 70);
  }
  EXPECT_NE(shows.Joined().find("582/0 501>501"), std::string::npos);
}

}  // namespace monster_msg_test
