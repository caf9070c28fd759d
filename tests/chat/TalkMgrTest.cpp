// The chat line store: each kind to its rings, bubble, relay and unread mark;
// the hidden mask; the loudspeaker filter; private-line colours and time; the
// channel line; head bubbles; and the lock left free on every early return.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "model/chat/TalkMgr.h"
#include "engine/app/GameObjects.h"
#include "engine/core/EngineSettings.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

// The main window, logging the tab switches (1310) and hint refreshes (3076)
// it is sent as "code/type".
class CodeRoot : public CMainWnd {
 public:
  // Answers true to each code without calling CMainWnd::Msg, so a pushed line sets off no window
  // work. The tests compare the log as a whole, which checks the order and the absence of further
  // switches or refreshes too.
  bool Msg(UINT code, intptr_t type, intptr_t) override {
    if (code == 1310 || code == 3076) codes.push_back(std::to_string(code) + "/" + std::to_string(type));
    return true;
  }
  std::vector<std::string> codes;
};

class TalkMgrTest : public ::testing::Test {
 protected:
  // The time suffix and the automatic tab switch start off, so texts and the message log stay bare
  // until a test turns them on. Tab 0 is current, which leaves tabs 1 to 4 free to be marked
  // unread.
  void SetUp() override {
    ASSERT_TRUE(LoadGameData());
    test::ResetGameWideState();
    g_pMainWnd = &root;
    g_pCharacter->SetName("Me");
    g_pCharacter->SetId(kMe);
    talk().InitTalkCols(60);
    talk().m_bAddSysTime = false;
    talk().m_bChannelAutoSwitch = false;
    talk().SetCurTab(0);
  }
  // The global pointer is cleared first because root is a member of this fixture and dies with it.
  void TearDown() override {
    g_pMainWnd = nullptr;
    talk().InitTalkCols(0);
    test::ResetGameWideState();
  }
  static CTalkMgr& talk() { return g_pGlobalData->m_TalkMgr; }
  // The held lines of a ring as "text|text".
  static std::string Ring(int n) {
    std::string out;
    const CTalkMsg* ring = talk().GetTalk(n);
    for (int i = 0; i < ring->GetCount(); i++) out += (i ? "|" : "") + std::string(ring->GetLine(i)->pszText);
    return out;
  }
  // The ring counts general, guild, team, private, system, information, notice.
  static std::string Counts() {
    // One digit a ring, so the string can be read by position only while each ring holds fewer
    // than ten lines. The last digit is ring 10, not ring 6.
    std::string out;
    for (int n : {0, 1, 2, 3, 4, 5, 10}) out += std::to_string(talk().GetTalk(n)->GetCount());
    return out;
  }
  // Puts a character on cell 3,3 and fills it from a zeroed record that carries just the kind and
  // the name. The name is copied unchecked, so with its end byte it must fit into the record
  // behind offset 16.
  CSimpleCharacter* Place(DWORD id, int kind, const char* name) {
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(3, 3, id, false);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    strcpy(reinterpret_cast<char*>(record) + kNameAt, name);
    c->SetInfo(record, sizeof record);
    return c;
  }
  static constexpr DWORD kMe = 1000;
  static constexpr int kNameAt = 16;  // the name field of a character record
  test::GameWorld world;
  CodeRoot root;
};

TEST_F(TalkMgrTest, EachKindReachesItsRingsAndMarksItsTab) {
  // Kind 7 shares the private ring with kind 3 but leaves no unread mark, as it is the player's
  // own sent line. Kind 9 is stored in none of the counted rings.
  const struct {
    int kind;
    const char* counts;  // general guild team private system information notice
    DWORD unread;
  } cases[] = {
      {0, "1000000", 0},  {1, "1100000", 8},  {2, "1010000", 4},  {3, "1001000", 2},  {4, "1000100", 1},
      {5, "1000000", 0},  {6, "1000000", 0},  {7, "1001000", 0},  {8, "1000000", 0},  {9, "0000000", 0},
      {10, "0000001", 0}, {11, "0000010", 0}, {12, "0000010", 0}, {13, "1000000", 0}, {15, "1000000", 0},
      {16, "1000000", 0}, {20, "1000000", 0}, {30, "1000000", 0},
  };
  for (const auto& c : cases) {
    talk().InitTalkCols(60);
    // The marks lie in the character and not in the rings, so they are reset apart from
    // InitTalkCols; otherwise a mark from one case would show in the next.
    g_pCharacter->m_dwChannelUnRead = 0;
    talk().PushLineMsg(c.kind, "Ann: hi", 251);
    EXPECT_EQ(Counts(), c.counts) << c.kind;
    EXPECT_EQ(g_pCharacter->m_dwChannelUnRead, c.unread) << c.kind;
  }
}

TEST_F(TalkMgrTest, TheHiddenMaskKeepsKindsOutOfTheGeneralRingButNotUnknownKinds) {
  // The mask is 8 | 2 | 0 = 10. Kind 7 has the same bit as kind 3, so "sent" is hidden along with
  // private lines, while kind 13 has no bit and cannot be hidden this way. Hiding concerns the
  // general ring: "guild" and "sent" still reach their own rings.
  g_pCharacter->m_dwChannelHidden = GetChannelMaskBit(1) | GetChannelMaskBit(3) | GetChannelMaskBit(13);
  talk().PushLineMsg(1, "guild", 251);
  talk().PushLineMsg(7, "sent", 251);
  talk().PushLineMsg(2, "team", 251);
  talk().PushLineMsg(13, "other", 251);
  EXPECT_EQ(Ring(0), "team|other");
  EXPECT_EQ(Ring(1), "guild");
  EXPECT_EQ(Ring(3), "sent");
  // A hidden channel gets no unread mark either.
  EXPECT_EQ(g_pCharacter->m_dwChannelUnRead, GetChannelMaskBit(2));
}

TEST_F(TalkMgrTest, TheMaskBitsOfTheKinds) {
  // The index is the kind. Kinds 3 and 7 share bit 2, and a zero marks a kind that has no channel
  // bit.
  const DWORD bits[] = {16, 8, 4, 2, 1, 0, 0, 2, 512, 64, 128, 256, 32, 0, 0, 0};
  for (int kind = 0; kind < 16; kind++) EXPECT_EQ(GetChannelMaskBit(kind), bits[kind]) << kind;
}

TEST_F(TalkMgrTest, UnreadMarksSkipTheCurrentTabAndAutoSwitchAsksThePane) {
  talk().SetCurTab(1);
  talk().PushLineMsg(1, "guild", 251);
  EXPECT_FALSE(talk().IsUnRead(1));
  talk().m_bChannelAutoSwitch = true;
  talk().PushLineMsg(2, "team", 251);
  EXPECT_TRUE(talk().IsUnRead(2));
  // The guild line came before the switch was turned on, so it sent nothing. The root merely logs
  // the request and the current tab stays 1, which is why the team line is still unread here.
  EXPECT_EQ(root.codes, (std::vector<std::string>{"1310/2"}));
  talk().SetUnRead(2, false);
  EXPECT_FALSE(talk().IsUnRead(2));
  talk().SetUnRead(8, true);  // kinds above 6 are never marked
  EXPECT_EQ(g_pCharacter->m_dwChannelUnRead, 0u);
}

TEST_F(TalkMgrTest, PrivateLinesTakeTheirOwnColourAndTheTime) {
  // Holds the local time at 09:05, so the suffix can be compared exactly, including its leading
  // zeros.
  platform::ScopedManualClock clock;
  clock.local.wHour = 9;
  clock.local.wMinute = 5;
  talk().PushLineMsg(3, "Ann: hi", 31);
  talk().m_bAddSysTime = true;
  talk().PushLineMsg(7, "Me: => Ann hi", 31, 0, 1);
  talk().PushLineMsg(4, "notice", 31);
  const CTalkMsg* ring = talk().GetTalk(3);
  ASSERT_EQ(ring->GetCount(), 2);
  EXPECT_STREQ(ring->GetLine(0)->pszText, "Ann: hi");
  // The pushed colour 31 is replaced for private lines: 239 for a received one, 95 for a sent one.
  // The system line below keeps 31.
  EXPECT_EQ(ring->GetLine(0)->dwColor, g_EngineSettings.Color(239));
  EXPECT_STREQ(ring->GetLine(1)->pszText, "Me: => Ann hi [09:05]");
  EXPECT_EQ(ring->GetLine(1)->dwColor, g_EngineSettings.Color(95));
  const tagTalkLine* system = talk().GetTalk(4)->GetLine(0);
  EXPECT_EQ(system->dwColor, g_EngineSettings.Color(31));
  EXPECT_EQ(system->dwColor2, g_EngineSettings.Color(0));
}

TEST_F(TalkMgrTest, InformationLinesMayAlsoGoToTheCurrentTab) {
  talk().SetCurTab(2);
  // The seventh argument sends this line to the current tab, ring 2, as well as to ring 5. The
  // next line leaves it out and reaches ring 5 alone.
  talk().PushLineMsg(12, "also", 251, 0, 0, 0, 1);
  talk().PushLineMsg(11, "only", 251);
  EXPECT_EQ(Ring(5), "also|only");
  EXPECT_EQ(Ring(2), "also");
  EXPECT_EQ(Ring(0), "");
}

TEST_F(TalkMgrTest, HintKindsPassTheTransientRingUnlessNotRelayed) {
  talk().PushLineMsg(16, "hint", 251);
  // The tenth argument suppresses the relay: this line is stored in the general ring like the
  // first, but the log holds a single 3076, from "hint".
  talk().PushLineMsg(17, "quiet", 251, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(root.codes, (std::vector<std::string>{"3076/0"}));
  EXPECT_EQ(talk().GetTalk(12)->GetCount(), 0);
  EXPECT_EQ(Ring(0), "hint|quiet");
}

TEST_F(TalkMgrTest, ClearEmptiesByTab) {
  const struct {
    int n;
    const char* counts;
  } cases[] = {{1, "4011111"}, {3, "4110111"}, {5, "4111101"}, {12, "0000011"}, {7, "4111111"}};
  for (const auto& c : cases) {
    talk().InitTalkCols(60);
    // Four of these six kinds also enter the general ring, so the counts start at "4111111".
    // Clearing 1, 3 or 5 empties just that ring, 12 empties general to system but spares
    // information and notice, and 7 changes nothing.
    for (int kind : {1, 2, 3, 4, 11, 10}) talk().PushLineMsg(kind, "x", 251);
    talk().Clear(c.n);
    EXPECT_EQ(Counts(), c.counts) << c.n;
  }
}

// Whether another thread can take the store's lock: a call from it returns
// (a lock left held would keep it waiting until the test's time-out).
bool LockIsFree() {
  const char* line = nullptr;
  // The call has to come from a second thread, since a lock that its owner may take again would
  // let the test's own thread through even while held. The join also makes the written pointer
  // visible before it is read.
  std::thread other([&line] { line = g_pGlobalData->m_TalkMgr.MakeChannelLine(0, "a", "b"); });
  other.join();
  return line != nullptr;
}

TEST_F(TalkMgrTest, FilteredLinesAndRejectedRowsLeaveTheLockFree) {
  std::string notOnline = "GM: 角色名不存在，或对方不在线！";
  // This push is dropped by its text and the call below is rejected by its kind. Both leave early,
  // so the lock is tried after the two of them.
  talk().PushLineMsg(15, notOnline.c_str(), 251);
  EXPECT_EQ(talk().GetTalk(0)->GetCount(), 0);
  EXPECT_EQ(talk().MakeChannelLine(21, "Ann", "hi"), nullptr);
  EXPECT_TRUE(LockIsFree());
  EXPECT_STREQ(talk().MakeChannelLine(7, "Ann", "hi"), "Ann: hi");
  EXPECT_STREQ(talk().MakeChannelLine(5, "Ann", "hi"), "Ann hi");
  EXPECT_STREQ(talk().MakeChannelLine(3, nullptr, "hi"), "hi");
  // A long text is cut on a character boundary.
  std::string chinese;
  for (int i = 0; i < 600; i++) chinese += "\xC4\xE3";
  const char* line = talk().MakeChannelLine(0, "AB", chinese.c_str());
  // "AB: " takes 4 bytes and 509 two-byte characters take 1018, together 1022. One more character
  // would make 1024.
  EXPECT_EQ(strlen(line), 1022u);
}

TEST_F(TalkMgrTest, TheLoudspeakerFilterRewritesByType) {
  const std::string longText(300, 'x');
  const struct {
    const char* name;
    std::string text;
    int horn;
    bool kept;
    std::string out;
  } cases[] = {
      {"empty", "", 0, false, ""},
      {"not online", "a角色名不存在，或对方不在线！b", 0, false, ""},
      {"small", "Ann: hi#rthere", 1, true, "Ann: hithere（小喇叭）"},
      {"trade", "Ann: sell", 2, true, "Ann: sell（交易喇叭信息）"},
      {"system with a name shows GM", "Ann: hi", 0, true, "GM: hi（系统信息）"},
      {"a face lead-in stays", "\xFF\x9b Ann: hi", 0, true, "\xFF\x9b GM: hi（系统信息）"},
      {"system without a name", "welcome", 0, true, "welcome（系统信息）"},
      {"a loudspeaker line is cut at 256", longText, 1, true, std::string(256, 'x') + "（小喇叭）"},
      {"another type empties", "Ann: hi", 3, true, ""},
  };
  for (const auto& c : cases) {
    // The filter rewrites its argument in place, so each case works on a copy. The result tells
    // whether the line is kept, not whether text is left: type 3 returns true with an empty
    // string. The 256-byte cut is made before the suffix is added.
    std::string text = c.text;
    EXPECT_EQ(talk().FilterAdvPray(15, text, c.horn), c.kept) << c.name;
    EXPECT_EQ(text, c.out) << c.name;
  }
}

TEST_F(TalkMgrTest, TheTalkTargetTakesNamesOfUpTo19Bytes) {
  ASSERT_TRUE(talk().SetTalkTarget("before"));
  const std::string nineteen(19, 'n'), twenty(20, 'n');
  EXPECT_STREQ(talk().ParseTalkName((nineteen + ": hi").c_str(), 0), nineteen.c_str());
  EXPECT_EQ(talk().ParseTalkName((twenty + ": hi").c_str(), 0), nullptr);
  // A successful parse stores the name as the talk target; the failed one before this line left
  // the 19-byte name in place.
  EXPECT_STREQ(talk().GetTalkTarget(), nineteen.c_str());
  EXPECT_STREQ(talk().ParseTalkName("Me: => Ann hi", 3), "Me");
  // With kind 21 the name ends at the blank, with no colon needed.
  EXPECT_STREQ(talk().ParseTalkName("Ann hi", 21), "Ann");
  EXPECT_FALSE(talk().SetTalkTarget(std::string(256, 'a').c_str()));
  EXPECT_STREQ(talk().GetTalkTarget(), "Ann");
}

TEST_F(TalkMgrTest, BubblesSpreadAShortTailAndKeepThreeLines) {
  const struct {
    int pixels;
    bool npc;
    int width;
  } cases[] = {{100, false, 144}, {144, false, 164}, {150, false, 168}, {300, false, 160},
               {176, false, 196}, {177, false, 144}, {200, true, 220},  {0, true, 192}};
  // For players 176 pixels still give one wide bubble of 196, while 177 fall back to 144, the same
  // width as a short text of 100.
  for (const auto& c : cases) EXPECT_EQ(CTalkMgr::BubbleWidth(c.pixels, c.npc), c.width) << c.pixels;
  char lines[3][CTalkMgr::kBubbleLineBytes];
  // At 6 pixels a letter, 144 pixels hold 24 letters. Three lines take 72 of the 100, so 28 are
  // lost.
  EXPECT_EQ(CTalkMgr::BreakBubble(std::string(100, 'a').c_str(), 144, lines), 144);
  EXPECT_EQ(std::string(lines[0]), std::string(24, 'a'));
  EXPECT_EQ(std::string(lines[2]), std::string(24, 'a'));  // the rest beyond three lines is dropped
}

TEST_F(TalkMgrTest, NearTalkShowsOverHeadsAndOnlyPlayersReachTheChat) {
  CSimpleCharacter* elder = Place(2002, KIND_NPC, "Elder");
  Place(3001, KIND_PLAYER, "Ann");
  talk().PushLineMsg(0, "Elder: welcome", 251, 2002);
  EXPECT_STREQ(elder->m_szTalk, "Elder: welcome");  // an NPC's bubble shows the whole line
  // A head-only talk keeps its mark first in the bubble, where the world view
  // reads the emote picture from the byte after it.
  talk().PushLineMsg(0, "Ann: \xF9\xC8", 251, 3001);
  EXPECT_STREQ(g_pGlobalData->m_MapArray.FindCharacter(3001)->m_szTalk, "\xF9\xC8");
  talk().PushLineMsg(0, "Ann: hello", 251, 3001);
  talk().PushLineMsg(0, "Me: hi", 251, static_cast<int>(kMe));
  talk().PushLineMsg(0, "Gone: hi", 251, 4444);
  // The NPC's line and the emote are missing here as they went to bubbles alone. Speaker 4444 was
  // never placed on the map, yet its line is stored.
  EXPECT_EQ(Ring(0), "Ann: hello|Me: hi|Gone: hi");
  // The player's own bubble shows the text without the "Me: " in front, unlike the NPC's.
  EXPECT_STREQ(g_pCharacter->GetTalk(0), "hi");
  EXPECT_EQ(talk().HeadTalks().size(), 5u);  // every bubble asked for, the gone speaker's too
  EXPECT_EQ(talk().HeadTalks().front().dwColor, 0xC0591340u);
}

}  // namespace
