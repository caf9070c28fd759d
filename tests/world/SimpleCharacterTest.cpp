// Another character: its record patched by option lists, the thinning of
// struck actions, idle actions from the state bits, flushing, texts, talk
// lines, the first attacker, the figure scale and the magic case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/Append.h"
#include "world/MagicCase.h"
#include "world/MapArray.h"
#include "world/WorldFixture.h"

namespace {

using packwriter::Bytes;

// An option entry {u16 length, u16 position, bytes}.
Bytes Option(uint16_t position, const Bytes& data, int length = -1) {
  // With length left at -1 the entry states the true size of its data. An explicit length lets a
  // test write an entry whose header disagrees with the bytes that follow.
  Bytes out;
  packwriter::AppendU16(out, static_cast<uint16_t>(length < 0 ? data.size() : length));
  packwriter::AppendU16(out, position);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes U32Bytes(uint32_t v) {
  Bytes out;
  packwriter::AppendU32(out, v);
  return out;
}

// Puts bare characters on the map and feeds them records, option lists and actions directly,
// without a server. Appear() makes the character, and Strike() measures how many hits get through.
// The tests then read the character's public fields, the map's buckets or the event log.
class SimpleCharacterTest : public test::WorldTest {
 protected:
  // The record is zero apart from kind, name and state, so the id and the place are given after it
  // has been taken in.
  CSimpleCharacter* Appear(DWORD id, int kind, int x = 5, int y = 5, DWORD state = 0) {
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(x, y, id, false);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", "wolf");
    ByteWriter w(record + CHAR_STATE, 4);
    w.U32(state);
    c->SetInfo(record, sizeof(record));
    c->SetId(id);
    c->MoveTo(x, y);
    return c;
  }
  static SNextAction Action(int kind, int x = 0, int y = 0) { return NextActionAt(kind, x, y); }
  // Offers `count` struck actions; returns the numbers (1-based) that reached the character.
  static std::vector<int> Strike(CSimpleCharacter& c, int count) {
    std::vector<int> reached;
    for (int i = 1; i <= count; ++i) {
      c.m_CurAction.nElapsed = 1;  // a set-up action starts from 0
      SNextAction struck = Action(ACTION_STRUCK);
      const bool queued = c.PushSNextAction(&struck, false);
      // A struck action can arrive in two ways: into the queue, or straight into the current
      // action, which then starts at 0. The 1 written beforehand keeps an older struck action from
      // being counted again.
      if (queued || (c.m_CurAction.nKind == ACTION_STRUCK && c.m_CurAction.nElapsed == 0)) reached.push_back(i);
    }
    return reached;
  }
};

TEST_F(SimpleCharacterTest, APlayerTakesEverySixteenthStruckActionAMonsterEachOne) {
  CSimpleCharacter* player = Appear(1, KIND_PLAYER);
  // A player's hits are thinned by a counter: of 32 offered, the 16th and the 32nd get through,
  // while a monster takes all three of its own.
  EXPECT_EQ(Strike(*player, 32), (std::vector<int>{16, 32}));
  EXPECT_TRUE(player->m_bActionSaved);  // the idle action waits aside
  CSimpleCharacter* monster = Appear(2, KIND_MONSTER);
  EXPECT_EQ(Strike(*monster, 3), (std::vector<int>{1, 2, 3}));
  SNextAction forced = Action(ACTION_STRUCK);
  // With the counter at 0 the next ordinary hit would be dropped as the first of sixteen. A forced
  // one gets through all the same; the return value is false because it becomes the current action
  // instead of being queued.
  player->m_nStruckCount = 0;
  player->FlushActions();
  EXPECT_FALSE(player->PushSNextAction(&forced, true));
  EXPECT_EQ(player->m_CurAction.nKind, ACTION_STRUCK);
}

// Monsters are used because their hits are not thinned, so the outcome depends on the arranged
// condition alone.
TEST_F(SimpleCharacterTest, StruckActionsWaitDropOrQueueByWhatTheCharacterDoes) {
  struct Case {
    const char* what;
    std::function<void(CSimpleCharacter&)> arrange;
    // Both the expected return value and whether the queue grows by one.
    bool queued;
    int current;  // the current action's kind afterwards
  };
  struct QuietCase : IMagicCase {
    const char* GetName() override { return "quiet"; }
    bool Finish(CSimpleCharacter*) override { return true; }
  };
  // A character that is dead, working or has something queued drops the hit. One that is casting,
  // acting for the server or already holding a saved action queues it for later. In none of the
  // six does the hit replace the current action.
  const Case cases[] = {
      {"dead", [](CSimpleCharacter& c) { c.SetState(STATE_DEAD); }, false, ACTION_IDLE},
      {"queue not empty",
       [](CSimpleCharacter& c) {
         SNextAction walk = Action(ACTION_WALK, 1, 1);
         c.PushSNextAction(&walk, false);
       },
       false, ACTION_IDLE},
      {"working",
       [](CSimpleCharacter& c) {
         c.m_CurAction.nKind = ACTION_WORK;
         c.m_CurAction.nSubKind = 1;
       },
       false, ACTION_WORK},
      {"casting a case", [](CSimpleCharacter& c) { c.SetMagicCase(new QuietCase); }, true, ACTION_IDLE},
      {"acting for the server", [](CSimpleCharacter& c) { c.m_CurAction.nFlags = 2; }, true, ACTION_IDLE},
      {"saved already", [](CSimpleCharacter& c) { c.m_bActionSaved = 1; }, true, ACTION_IDLE},
  };
  DWORD id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new character for each case, so that nothing arranged earlier carries over.
    CSimpleCharacter* monster = Appear(++id, KIND_MONSTER);
    monster->m_CurAction.nKind = ACTION_IDLE;
    c.arrange(*monster);
    SNextAction struck = Action(ACTION_STRUCK);
    // Counted after arranging, because one case has already queued a walk; its count has to stay
    // at 1.
    const int before = monster->m_Queue.Count();
    EXPECT_EQ(monster->PushSNextAction(&struck, false), c.queued);
    EXPECT_EQ(monster->m_Queue.Count(), before + (c.queued ? 1 : 0));
    EXPECT_EQ(monster->m_CurAction.nKind, c.current);
  }
}

TEST_F(SimpleCharacterTest, IdleActionsComeFromTheStateBitsWhenNothingIsQueued) {
  struct Case {
    int kind;
    DWORD state;
    bool produced;
    int action, subKind, variant;
  };
  // The same bit means different things by kind: 0x80000 gives action 19 for a pet and 12 for a
  // player, and 0x1000 gives a pet nothing. Where several bits are set there is an order: 0x2000
  // alone gives a player 14, but together with 0x40000 it gives 11.
  const Case cases[] = {
      {KIND_PET, 0x10000, true, 17, 0, 0},       {KIND_PET, 0x20000, true, 18, 0, 0},
      {KIND_PET, 0x80000, true, 19, 0, 0},       {KIND_PET, 0x1000, false, 0, 0, 0},
      {KIND_PLAYER, 0x1000000 | 0x600000, true, 8, 0, 0},
      {KIND_PLAYER, 0x200000, true, 6, 0, 1},    {KIND_PLAYER, 0x40000 | 0x2000, true, 11, 0, 0},
      {KIND_PLAYER, 0x80000, true, 12, 0, 0},    {KIND_PLAYER, 0x2000, true, 14, 0, 0},
      {KIND_PLAYER, 0x1000, true, 4, 1, 14},     {KIND_PLAYER, 0, false, 0, 0, 0},
      {KIND_MONSTER, 0x2000, false, 0, 0, 0},
  };
  DWORD id = 100;
  for (const Case& c : cases) {
    CSimpleCharacter* ch = Appear(++id, c.kind, 10, 20, c.state);
    ch->SetDir(3);  // down-right
    SNextAction out = Action(0);
    EXPECT_EQ(ch->PopSNextAction(&out), c.produced) << c.kind << "/" << c.state;
    EXPECT_EQ(out.nKind, c.action) << c.kind << "/" << c.state;
    EXPECT_EQ(out.nSubKind, c.subKind);
    EXPECT_EQ(out.nVariant, c.variant);
    if (c.action == 4) {
      // Action 4 is aimed at a tile: from (10, 20) facing direction 3 both coordinates grow by
      // one.
      EXPECT_EQ(out.nX, 11);  // the tile ahead
      EXPECT_EQ(out.nY, 21);
      EXPECT_EQ(out.nFlags, 8);
    }
  }
  CSimpleCharacter* ch = Appear(200, KIND_PLAYER, 1, 1, 0x40000);
  SNextAction idle = Action(ACTION_IDLE);
  EXPECT_TRUE(ch->PushSNextAction(&idle, false));  // taken, not queued
  EXPECT_EQ(ch->m_Queue.Count(), 0);
  // Queued actions leave in the order they came and go before the state bits; 0x40000 alone would
  // have produced action 11 here.
  SNextAction walk = Action(ACTION_WALK, 2, 2), run = Action(ACTION_RUN, 3, 3);
  ch->PushSNextAction(&walk, false);
  ch->PushSNextAction(&run, false);
  SNextAction out = Action(0);
  EXPECT_TRUE(ch->PopSNextAction(&out));
  EXPECT_EQ(out.nKind, ACTION_WALK);
  EXPECT_EQ(ch->m_nQueueLength, 1);
  // A null target is refused even though the run is still waiting in the queue.
  EXPECT_FALSE(ch->PopSNextAction(nullptr));
}

TEST_F(SimpleCharacterTest, FlushingFinishesMovesAndAppliesEveryHit) {
  // Stands far off at (40, 40), so the hit can reach it by its id and not by being near.
  CSimpleCharacter* other = Appear(50, KIND_MONSTER, 40, 40);
  CSimpleCharacter* c = Appear(51, KIND_MONSTER, 5, 5);
  c->m_CurAction.nKind = ACTION_WALK;
  c->m_CurAction.nStartX = 5;
  c->m_CurAction.nStartY = 5;
  // A tile is 64 by 32 pixels. 138 / 64 is 2 and -37 / 32 is -1, so the walk from (5, 5) ends at
  // (7, 4). Rounding down instead would give -2 and row 3.
  c->m_CurAction.nPixelX = 2 * 64 + 10;
  c->m_CurAction.nPixelY = -32 - 5;  // truncated toward zero
  c->m_nPixelX = 7;
  SNextAction hit = Action(3);
  Bytes entry = U32Bytes(50);
  // Twelve bytes follow the four of the id, which makes the 16 that BuildTargetList() is told to
  // read.
  entry.insert(entry.end(), {0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0});
  BuildTargetList(&hit.pTargets, entry.data(), 16, 51, 0);
  c->PushSNextAction(&hit, false);
  // The bucket is empty before the flush, so finding the character there afterwards shows that the
  // map was updated along with its coordinates.
  EXPECT_EQ(g_pGlobalData->m_MapArray.Bucket(7, 4).pCharacters, nullptr);
  c->FlushActions();
  EXPECT_EQ(c->m_nX, 7);
  EXPECT_EQ(c->m_nY, 4);
  EXPECT_EQ(g_pGlobalData->m_MapArray.Bucket(7, 4).pCharacters, c);
  EXPECT_EQ(c->m_nPixelX, 0);
  EXPECT_EQ(other->m_CurAction.nKind, ACTION_STRUCK);  // the queued hit showed
  EXPECT_EQ(c->m_Queue.Count(), 0);
  EXPECT_EQ(c->m_CurAction.nKind, 0);

  // A walk that is still queued and has not begun also ends on its target tile when flushed.
  SNextAction walk = Action(ACTION_WALK, 9, 8);
  c->PushSNextAction(&walk, false);
  c->FlushActions();
  EXPECT_EQ(g_pGlobalData->m_MapArray.Bucket(9, 8).pCharacters, c);
  EXPECT_EQ(c->m_nX, 9);
}

TEST_F(SimpleCharacterTest, OptionListsPatchTheRecordWithinItsBounds) {
  CSimpleCharacter* c = Appear(60, KIND_MONSTER);
  struct Case {
    const char* what;
    Bytes list;
    int offset;
    BYTE expected;
  };
  // All lists go to one character, so the order counts: the refused entries expect the value an
  // earlier one left, 7 in the option byte and 50 in the hit points. An entry reaching past the
  // record or the list is dropped whole, an empty one is stepped over, and the state bits need all
  // four bytes.
  const Case cases[] = {
      {"a name", Option(CHAR_TEXTS, {'b', 'e', 'a', 'r'}), CHAR_TEXTS + 3, 'r'},
      {"an option byte", Option(CHAR_OPTION2, {7, 8}, 1), CHAR_OPTION2, 7},
      {"an option byte's first data byte", Option(CHAR_OPTION1, {9, 3}), CHAR_OPTION1, 9},
      {"past the record", Option(CHAR_OPTION2, {5, 5}), CHAR_OPTION2, 7},
      {"an empty entry, then one", [] {
         Bytes l = Option(CHAR_HP, {}, 0);
         Bytes next = Option(CHAR_HP, {50, 0});
         l.insert(l.end(), next.begin(), next.end());
         return l;
       }(), CHAR_HP, 50},
      {"running past the list", Option(CHAR_HP, {60, 0}, 3), CHAR_HP, 50},
      {"state bits of two bytes", Option(CHAR_STATE, {1, 2}), CHAR_STATE, 0},
      {"state bits", Option(CHAR_STATE, U32Bytes(0x1234)), CHAR_STATE, 0x34},
  };
  for (const Case& k : cases) {
    c->SetOption(k.list.data(), static_cast<int>(k.list.size()));
    EXPECT_EQ(c->m_byInfo[k.offset], k.expected) << k.what;
  }
  // The name from the first list has survived all the later ones, including the refused entries.
  EXPECT_STREQ(c->GetInfoText(0), "bear");
  // The dead flag set by an option keeps only the dead bits.
  Bytes dead = Option(CHAR_STATE, U32Bytes(0x200123));
  // The state comes first and the dead flag second in one list, so the flag acts on bits just
  // written: of 0x200123 only 0x200000 remains.
  Bytes flag = Option(CHAR_DEAD, {1});
  dead.insert(dead.end(), flag.begin(), flag.end());
  c->SetOption(dead.data(), static_cast<int>(dead.size()));
  EXPECT_TRUE(c->IsDead());
  EXPECT_EQ(c->GetStateBits(), 0x200000u);
}

TEST_F(SimpleCharacterTest, AStateWaitsForTheHitThatBringsItUnlessItIsWork) {
  CSimpleCharacter* c = Appear(61, KIND_MONSTER);
  c->SetState(0x10);
  EXPECT_EQ(c->GetStateBits(), 0x10u);
  // While a state is pending, SetState() replaces the pending value and leaves the current bits
  // alone. HasState() looks at the pending value as well, which is why 0x40 is already seen.
  c->SetPendingState(0x20);
  c->SetState(0x40);  // becomes the pending state
  EXPECT_EQ(c->GetStateBits(), 0x10u);
  EXPECT_TRUE(c->HasState(0x40));
  c->SetState(0x1080);  // work applies at once and drops the pending state
  EXPECT_EQ(c->GetStateBits(), 0x1080u);
  // -1 stands for no pending state.
  EXPECT_EQ(c->m_nPendingState, -1);
  c->SetPendingState(0x8);
  // The pending state replaces the current bits instead of being added to them: 0x8, not 0x1088.
  c->ApplyPendingState();
  EXPECT_EQ(c->GetStateBits(), 0x8u);
}

TEST_F(SimpleCharacterTest, TextsAreTerminatedAndHiddenWhenMaskedOrDisguised) {
  CSimpleCharacter* c = Appear(62, KIND_PLAYER);
  // Both texts fill their fields to the last byte and bring no terminator, so GetInfoText() has to
  // end them itself or the name would run on into what follows.
  Bytes name(16, 'n');
  Bytes title(14, 't');
  Bytes list = Option(CHAR_TEXTS, name);
  Bytes more = Option(CHAR_TEXTS + 30, title);
  list.insert(list.end(), more.begin(), more.end());
  c->SetOption(list.data(), static_cast<int>(list.size()));
  EXPECT_EQ(std::string(c->GetInfoText(0)), std::string(16, 'n'));  // a full field ends there
  EXPECT_EQ(std::string(c->GetInfoText(2)), std::string(14, 't'));
  EXPECT_EQ(c->GetInfoText(9), std::string(c->GetInfoText(11)));
  // The index runs from 0 to 11; outside it the answer is a null pointer, not an empty text.
  EXPECT_EQ(c->GetInfoText(12), nullptr);
  EXPECT_EQ(c->GetInfoText(-1), nullptr);
  struct Case {
    BYTE flags;
    const char* name;
    const char* text;
  };
  // With both flags set the mask wins over the disguise.
  const Case cases[] = {{0x40, "?蒙面人?", "???"}, {0x80, "猜猜我是谁", " "}, {0xC0, "?蒙面人?", "???"}};
  for (const Case& k : cases) {
    c->m_byInfo[CHAR_SHOW_FLAGS] = k.flags;
    EXPECT_STREQ(c->GetShowName(), k.name);
    EXPECT_STREQ(c->GetShowInfoText(2), k.text);
  }
  c->m_byInfo[CHAR_SHOW_FLAGS] = 0x20;
  EXPECT_EQ(std::string(c->GetShowName()), std::string(16, 'n'));
  EXPECT_TRUE(c->HasShowFlag(0x20));
  EXPECT_FALSE(c->HasShowFlag(0));
  c->m_byInfo[CHAR_SHOW_FLAGS_EX] = 0x01;
  // With 0x8000 set, the rest is a bit number counted from 1 in the second flag field, not a mask.
  // Number 1 tests 0x01, and 0x21 is 33, which comes round to 1 again.
  EXPECT_TRUE(c->HasShowFlag(0x8001));
  EXPECT_TRUE(c->HasShowFlag(0x8021));  // the bit number wraps at 32
  EXPECT_FALSE(c->HasShowFlag(0x8002));
  c->m_byInfo[CHAR_MARKS] = 0x08;
  EXPECT_TRUE(c->HasMark(8));
  EXPECT_FALSE(c->HasMark(0));
}

TEST_F(SimpleCharacterTest, TalkLinesAskForFlyEffects) {
  CSimpleCharacter* c = Appear(63, KIND_PLAYER);
  struct Case {
    std::string text;
    const char* events;
  };
  // The first byte selects the group and the second the effect; 5 after F2 and 2 after F4 ask for
  // nothing. In such literals the letter after the number must not be a hex digit, or the compiler
  // would read it as part of the escape.
  const Case cases[] = {
      {"\xF2\x03hi", "root:2322(63,3)"}, {"\xF4\x01", "root:2322(63,1)"}, {"\xF2\x05", ""}, {"\xF4\x02", ""}, {"", ""},
  };
  for (const Case& k : cases) {
    test::EventLog().clear();
    c->SetTalk(0, k.text.c_str());
    EXPECT_EQ(test::JoinEvents(), k.events) << k.text;
  }
  c->SetTalk(1, "second");
  // Lines lie 42 bytes apart, 41 for text and one for the terminator. After 40 letters a two-byte
  // character does not fit, and cutting it in half would leave a broken byte.
  c->SetTalk(2, std::string(40, 'x').append("\xD6\xD0").c_str());  // a character across byte 41 is left out
  EXPECT_STREQ(c->m_szTalk + 42, "second");
  EXPECT_EQ(std::string(c->m_szTalk + 84), std::string(40, 'x'));
  c->SetTalk(3, "lost");
  c->SetTalk(0, "new");  // line 0 clears the others
  EXPECT_STREQ(c->m_szTalk + 42, "");
}

TEST_F(SimpleCharacterTest, TheFirstAttackerIsKeptTwentySeconds) {
  platform::ScopedManualClock clock;
  CSimpleCharacter* c = Appear(64, KIND_MONSTER);
  c->SetAttackOwner(1, 1000);
  // 20999 - 1000 is 19999 ms, so the first attacker stays; at 21000 the full 20000 ms have passed
  // and the second takes over.
  c->SetAttackOwner(2, 20999);
  EXPECT_EQ(c->m_dwAttackOwner, 1u);
  c->SetAttackOwner(2, 21000);
  EXPECT_EQ(c->m_dwAttackOwner, 2u);
  // Reading follows the same limit against the clock and answers 0 once it is reached, without a
  // new attacker being set.
  clock.now = 21000 + 19999;
  EXPECT_EQ(c->GetAttackOwner(), 2u);
  clock.now = 21000 + 20000;
  EXPECT_EQ(c->GetAttackOwner(), 0u);
}

TEST_F(SimpleCharacterTest, TheFigureScaleFadesAndDefaultsToOne) {
  platform::ScopedManualClock clock;
  CSimpleCharacter* c = Appear(65, KIND_MONSTER);
  // The byte holds tenths, so 15 is 1.5. Values out of range, here 0, 30 and 200, count as 1.0.
  for (BYTE scale : {0, 30, 200}) {
    c->m_byInfo[CHAR_SCALE] = scale;
    EXPECT_FLOAT_EQ(c->GetShowScale(), 1.0f) << static_cast<int>(scale);
  }
  c->m_byInfo[CHAR_SCALE] = 15;
  EXPECT_FLOAT_EQ(c->GetShowScale(), 1.5f);
  clock.now = 1000;
  c->SetShowFade(0, 20, 1000, 1000);  // a fade from nothing starts at 10
  EXPECT_EQ(c->m_wFadeFrom, 10);
  // 550 ms count as 500, half of the 1000 ms: 10 + 10 * 500 / 1000 is 15. Without the rounding it
  // would be 1.55.
  clock.now = 1550;
  EXPECT_FLOAT_EQ(c->GetShowScale(), 1.5f);  // elapsed counted in whole 100 ms
  c->UpdateShowFade(1800);
  EXPECT_EQ(c->GetScale(), 18);
  // Past the end the scale stays at its target, and the duration goes to 0 to mark the fade as
  // over.
  c->UpdateShowFade(2001);
  EXPECT_EQ(c->GetScale(), 20);
  EXPECT_EQ(c->m_dwFadeDuration, 0u);
}

TEST_F(SimpleCharacterTest, LargeFiguresWaitBeforeTheyStart) {
  for (int smooth : {2, 0}) {
    g_pGameData->m_Config.m_nFrameFactor = smooth;
    CSimpleCharacter* c = Appear(70 + smooth, KIND_MONSTER);
    BYTE record[CHAR_RECORD_SIZE] = {};
    // Either of two bytes makes a figure large. This one is cleared again before the second check,
    // so that the figure number 101 has to do it alone.
    record[CHAR_WEAPON + 1] = 2;
    c->SetInfo(record, sizeof(record));
    // The delay depends on the frame factor: 24 at 2 and 12 at 0.
    EXPECT_EQ(c->GetStartDelay(), smooth == 2 ? 24 : 12);
    record[CHAR_WEAPON + 1] = 0;
    record[CHAR_FIGURE] = 101;
    c->SetStartDelay(0);
    c->SetInfo(record, sizeof(record));
    EXPECT_TRUE(c->IsLargeFigure());
  }
}

TEST_F(SimpleCharacterTest, ACharacterEndsAndDeletesItsMagicCase) {
  // Static because the local struct below cannot use an automatic variable of the test; it is
  // cleared as it would keep its entries when the test is repeated.
  static std::vector<std::string> log;
  log.clear();
  struct Case : IMagicCase {
    explicit Case(const char* n) : name(n) {}
    ~Case() override { log.push_back(std::string("delete ") + name); }
    const char* GetName() override { return name; }
    bool Finish(CSimpleCharacter* caster) override {
      log.push_back(std::string("finish ") + name + (caster ? " with caster" : ""));
      return true;
    }
    const char* name;
  };
  CSimpleCharacter* c = Appear(80, KIND_MONSTER);
  c->SetMagicCase(new Case("a"));
  c->SetMagicCase(new Case("b"));
  g_pGlobalData->m_MapArray.DeleteCharacter(80);
  // A case is finished before it is deleted, and the first is done with before the second.
  // Finish() still receives its caster while the character is being removed, so a case may use it
  // there.
  EXPECT_EQ(log, (std::vector<std::string>{"finish a with caster", "delete a", "finish b with caster", "delete b"}));
}

}  // namespace
