// The chat, notice, help and task-trace messages: each body to its channel,
// colour and window code, short and oversized bodies dropped with a log line,
// the automatic tip, the leave-word cap; and the bytes of the chat requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "engine/core/Audio.h"
#include "engine/game/GlobalData.h"
#include "help/TraceTitle.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgSamples.h"
#include "net/handlers/MsgTable.h"
#include "platform/audio/RecordingAudio.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "tools/server/GameScript.h"
#include "tools/server/ItemLink.h"
#include "world/Character.h"
#include "world/Light.h"

namespace {

using gamescript::Message;

using test::Le16;
using test::Le32;
using test::PropRecord;
// A tip string of one line: 100 frames, the button, red font-2 text at the left.
std::string TipString(const std::string& text) {
  // In order: frames (4 bytes), line count (2), flags (1), then for the line its colour (4), font
  // (2), alignment (1) and zero-terminated text. "tip" makes 7 + 7 + 4 = 18 bytes.
  return Le32(100) + Le16(1) + '\1' + Le32(0xFFFF0000) + Le16(2) + '\0' + text + '\0';
}

// In the order of the handler table's rows, because the table test compares them index by index.
const WORD kChatTypes[] = {38, 39, 40, 100, 103, 104, 187, 400, 870, 885, 1537, 12690, 24660};

// The main window, logging the window codes it is sent as "code/type".
class CodeRoot : public CMainWnd {
 public:
  // Returns without calling the base class, so a code is recorded but has no further effect on the
  // window. The third argument is not noted.
  bool Msg(UINT code, intptr_t type, intptr_t) override {
    codes.push_back(std::to_string(code) + "/" + std::to_string(type));
    return true;
  }
  std::vector<std::string> codes;
};

// A line as "channel/colour/first value/no-relay/style:text".
std::string Line(const STalkLine& l) {
  // For example "12/44/0/1/0:zero" is channel 12, colour 44, first value 0, no-relay 1, style 0
  // and the text "zero".
  return std::to_string(l.nChannel) + "/" + std::to_string(l.dwColor) + "/" + std::to_string(l.nValue[0]) + "/" +
         std::to_string(l.nValue[5]) + "/" + std::to_string(l.nStyle) + ":" + l.strText;
}

class ChatMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadGameData());
    // The handlers write into game-wide objects that outlive the fixture, so the state is reset
    // before the test as well as after it.
    test::ResetGameWideState();
    g_pGameControl = &control;
    g_pMainWnd = &root;
    g_pWeather = &weather;
    g_pCharacter->SetName("Me");
  }
  void TearDown() override {
    // The trace titles are globals as well; their entries are removed so that the next test counts
    // from none.
    g_TraceTaskTitle.ClearChildren();
    g_TraceActivityTitle.ClearChildren();
    // The audio object is a local of one test and already gone by now, and the weather, root and
    // control go with the fixture, so no global may keep pointing at them.
    g_pAudio = nullptr;
    g_pWeather = nullptr;
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    test::ResetGameWideState();
  }
  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // The lines pushed while the payloads are handled.
  std::vector<std::string> LinesOf(const std::vector<std::string>& payloads) {
    // Emptied first, so the result holds the lines of these payloads and nothing from an earlier
    // case.
    g_pGlobalData->m_TalkMgr.Clear(12);
    for (const std::string& p : payloads) Feed(p);
    std::vector<std::string> out;
    for (const STalkLine& l : g_pGlobalData->m_TalkMgr.Lines()) out.push_back(Line(l));
    return out;
  }
  std::vector<std::string> Codes(const std::string& payload) {
    // Cleared first, so the result is what this one payload caused, in the order sent.
    root.codes.clear();
    Feed(payload);
    return root.codes;
  }

  test::GameWorld world;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CodeRoot root;
  CWeather weather;
};

TEST(ChatMsgTableTest, TheChatFamilyHoldsItsThirteenTypes) {
  // Asserted, not just expected: with a different count the loop would read past the end of
  // kChatTypes.
  ASSERT_EQ(kChatMsgs.nCount, static_cast<int>(sizeof kChatTypes / sizeof kChatTypes[0]));
  for (int i = 0; i < kChatMsgs.nCount; i++) EXPECT_EQ(kChatMsgs.pRows[i].wType, kChatTypes[i]);
}

TEST_F(ChatMsgTest, EverySampleIsTakenWithoutALogLine) {
  int taken = 0;
  for (const test::SMsgSample& s : test::MsgSamples()) {
    // The samples cover other message families too; those are skipped here.
    if (std::find(std::begin(kChatTypes), std::end(kChatTypes), s.type) == std::end(kChatTypes)) continue;
    Feed(s.payload);
    taken++;
  }
  // The count guards the filter: without it, a missing chat sample would let the test pass having
  // fed too little.
  EXPECT_EQ(taken, 13);
  EXPECT_EQ(world.Log(), "");
}

TEST_F(ChatMsgTest, LinesGoToTheirChannelsInTheirColours) {
  // The flags carry icon and style together. For types 40, 103 and 104 they sit in the high byte
  // of param2: 0x0500 gives 5, binary 0101, so icon 1 and style 1; 0x0800 gives style 2 without an
  // icon. Type 100 has them in its first value, so 0x08 is style 2 there. A private line with both
  // icon bits set gets no icon and appears on two channels.
  struct Case {
    std::string payload;
    std::vector<std::string> lines;
  } cases[] = {
      // Near talk: colour param1, the value at 12 first, style from bits 2-3, an icon for flags 1.
      {Message(40, 77, 5, 0x0500, 0, Le16(9) + "Bob: hi"), {"0/5/9/0/1:\xFF\x9B Bob: hi"}},
      {Message(103, 0, 95, 0x0200, 0, "Ann: psst"), {"3/95/0/0/0:\xFF\x9C Ann: psst"}},
      {Message(103, 0, 95, 0x0300, 0, "GM: psst"), {"15/95/0/0/0:GM: psst", "3/95/0/0/0:GM: psst"}},
      {Message(104, 0, 128, 0x0800, 0, "Ann: hi"), {"1/128/0/0/2:Ann: hi"}},
      // System kinds; the colour is param1, or param2 for kind 0.
      {Message(100, 0, 31, 44, 0, "zero"), {"12/44/0/1/0:zero"}},
      {Message(100, 0x08, 31, 44, 1, "one"), {"4/31/0/1/2:one"}},
      {Message(100, 0, 31, 0, 2, "12/pet line"), {"10/31/12/1/0:pet line"}},
      {Message(100, 0, 31, 0, 3, "game"), {"11/31/0/1/0:game"}},
      {Message(100, 0, 31, 0, 5, "horn"), {"15/31/0/1/0:horn"}},
      {Message(100, 0x01, 31, 0, 6, "small horn"), {"15/31/1/1/0:\xFF\x9B small horn"}},
      {Message(100, 0x02, 31, 0, 256, "shout"), {"8/31/0/1/0:\xFF\x9C shout"}},
      {Message(100, 0, 31, 0, 512, "team"), {"2/31/0/1/0:team"}},
      {Message(100, 0, 31, 0, 2048, "storm"), {"4/31/1/1/0:storm"}},
      {Message(100, 0, 31, 0, 4097, "hint"), {"16/31/0/0/0:hint"}},
      {Message(100, 0, 31, 0, 4100, "hint"), {"19/31/0/0/0:hint"}},
      {Message(100, 0, 31, 0, 4101, "hint"), {"20/31/0/0/0:hint"}},
      {Message(100, 0, 31, 0, 9, "other"), {"12/31/0/1/0:other"}},
      {Message(24660, 0, 0, 0, 0, "a help tip"), {"4/251/0/0/0:a help tip"}},
  };
  // Whole lists are compared, so a surplus line fails as well. The failure text skips the 12
  // header bytes and shows the body.
  for (const Case& c : cases) EXPECT_EQ(LinesOf({c.payload}), c.lines) << c.payload.substr(12);
  // These two are side effects of the cases above, read once after the loop. The name history
  // keeps the icon in front of the name, and the GM line fed after Ann's has not displaced her.
  EXPECT_EQ(weather.m_nKind, 11);
  EXPECT_EQ(g_pCharacter->m_NameHistory.GetName(0), std::string("\xFF\x9C Ann"));
}

TEST_F(ChatMsgTest, WordsAboveTheHeadTakeThePaletteColour) {
  Feed(Message(40, 77, 5, 0x0001, 3, Le16(9) + "Bob: hi"));
  // Asserted, since back() on an empty list would be undefined.
  ASSERT_EQ(g_pGlobalData->m_TalkMgr.HeadTalks().size(), 1u);
  const SHeadTalk& talk = g_pGlobalData->m_TalkMgr.HeadTalks().back();
  EXPECT_EQ(talk.nSpeaker, 77);
  EXPECT_EQ(talk.strText, "Bob: hi");
  // The 5 is looked up in the palette here, whereas a line in the chat list keeps the number
  // itself.
  EXPECT_EQ(talk.dwColor, g_pGameData->GetColor(5));
  EXPECT_EQ(talk.nWord1, 9);
  EXPECT_EQ(talk.nWord2, 3);
  // Words above the head do not also appear as a chat line.
  EXPECT_TRUE(g_pGlobalData->m_TalkMgr.Lines().empty());
}

TEST_F(ChatMsgTest, LinesOfBlackListedSpeakersAreDropped) {
  // The speaker is known just by the name at the start of the text. Guild lines and the system
  // kinds 1, 6 and 4101 are filtered by it; kind 3 is not, as the last check shows.
  g_pCharacter->m_BlackList.PushName("Pest");
  EXPECT_TRUE(LinesOf({Message(104, 0, 1, 0, 0, "Pest: hi"), Message(100, 0, 1, 0, 1, "Pest: a"),
                       Message(100, 0, 1, 0, 6, "Pest: b"), Message(100, 0, 1, 0, 4101, "Pest: c")})
                  .empty());
  EXPECT_EQ(LinesOf({Message(100, 0, 1, 0, 3, "Pest: d")}), (std::vector<std::string>{"11/1/0/1/0:Pest: d"}));
}

TEST_F(ChatMsgTest, ShortAndOversizedBodiesAreDroppedWithALogLine) {
  // One large body from which the cases cut their lengths. With the 12 header bytes and the 2-byte
  // value, 40,886 letters make 40,900 bytes, one more than the talk handler takes.
  const std::string big(40960, 'x');
  EXPECT_TRUE(LinesOf({Message(40, 1, 0, 0, 0, "\x01"), Message(40, 1, 0, 0, 0, Le16(1) + big.substr(0, 40886)),
                       Message(100, 0, 0, 0, 1, big.substr(0, 40949)), Message(103, 0, 0, 0, 0, big),
                       Message(104, 0, 0, 0, 0, big), Message(24660), Message(24660, 0, 0, 0, 0, big.substr(0, 32757))})
                  .empty());
  // Each dropped message has to name its handler and its size, so a drop for the wrong reason is
  // noticed.
  const std::string log = world.Log();
  EXPECT_NE(log.find("MSG_Message_Talk: message of 13 bytes dropped, 14 needed"), std::string::npos) << log;
  EXPECT_NE(log.find("MSG_Message_Talk: message of 40900 bytes dropped, at most 40899 taken"), std::string::npos);
  EXPECT_NE(log.find("MSG_Message_System: message of 40961 bytes dropped"), std::string::npos);
  EXPECT_NE(log.find("MSG_Message_Private: message of 40972 bytes dropped"), std::string::npos);
  EXPECT_NE(log.find("MSG_System_Dynamic_Help: message of 12 bytes dropped, 13 needed"), std::string::npos);
  EXPECT_NE(log.find("MSG_System_Dynamic_Help: message of 32769 bytes dropped"), std::string::npos);
  // The largest bodies taken.
  EXPECT_EQ(LinesOf({Message(40, 1, 0, 0, 0, Le16(1) + big.substr(0, 40885))}).size(), 1u);
}

TEST_F(ChatMsgTest, WindowCodesOfNoticesHelpQuestsAndTheTrace) {
  EXPECT_EQ(Codes(Message(39, 0, 0, 0, 0, "Ann/are you there")), (std::vector<std::string>{"798/0"}));
  // The flag decides the code for the same message: 798 while it is clear, 799 once it is set.
  g_pGameData->m_OfflineMsg.bFlag = 1;
  EXPECT_EQ(Codes(Message(39, 0, 0, 0, 0, "Ann/x")), (std::vector<std::string>{"799/0"}));
  EXPECT_EQ(Codes(Message(1537, 0, 3, 4, 2)), (std::vector<std::string>{"824/2"}));
  EXPECT_TRUE(Codes(Message(1537, 0, 3, 4, 2)).empty());  // not new
  // The values are changed to 5 and 6 in the next message, so its silence comes from the map type
  // and not from the help being known already.
  g_pCharacter->SetMapPKType(21);                         // an arena: no help
  EXPECT_TRUE(Codes(Message(1537, 0, 5, 6, 2)).empty());
  g_pCharacter->SetMapPKType(0);
  // The last value picks the branch: 12 is stored as the quest number with its text and sends type
  // 1; 0 stores the two values before it, in reverse order, and sends type 2.
  EXPECT_EQ(Codes(Message(400, 0, 7, 8, 12, "quest")), (std::vector<std::string>{"1297/1"}));
  EXPECT_EQ(g_pGameData->m_nQuestNo, 12);
  EXPECT_EQ(g_pGameData->m_strQuestText, "quest");
  EXPECT_EQ(Codes(Message(400, 0, 7, 8, 0, "other")), (std::vector<std::string>{"1297/2"}));
  EXPECT_EQ(g_pGameData->m_wOtherQuest[0], 8);
  EXPECT_EQ(g_pGameData->m_wOtherQuest[1], 7);
  // The system line also marks the chat box's system channel (3088, box 1).
  EXPECT_EQ(Codes(Message(24660, 0, 0, 0, 0, "first")), (std::vector<std::string>{"3088/1", "1312/9"}));
  // The second help line no longer sends 1312; that code comes with the first one.
  EXPECT_EQ(Codes(Message(24660, 0, 0, 0, 0, "second")), (std::vector<std::string>{"3088/1"}));
  // Records build on the ones before them: 0 starts a task and 1 gives its detail, 2 starts an
  // activity and 4 its second title. The leading 1 has no task to belong to and is ignored, as is
  // the unknown type 9.
  EXPECT_EQ(Codes(Message(870, 0, 0, 0, 0,
                          PropRecord(1, "orphan") + PropRecord(0, "task") + PropRecord(1, "detail") + PropRecord(2, "event") + PropRecord(4, "b") +
                              PropRecord(9, "x"))),
            (std::vector<std::string>{"4473/100", "4474/100"}));
  ASSERT_EQ(g_TraceTaskTitle.m_Entries.size(), 1u);
  EXPECT_EQ(g_TraceTaskTitle.m_Entries[0]->m_strText, "detail");
  ASSERT_EQ(g_TraceActivityTitle.m_Entries.size(), 1u);
  // The cast holds because the entries under the activity title are CTraceActivity objects; the
  // task entries above are read through their base members alone.
  const auto* activity = static_cast<const CTraceActivity*>(g_TraceActivityTitle.m_Entries[0].get());
  EXPECT_EQ(activity->m_Second.m_strText, "b");  // 4 the second title text, 3 the body
  // No record of type 3 was sent, so the body stays empty.
  EXPECT_EQ(activity->m_strText, "");
}

TEST_F(ChatMsgTest, OfflineWordsAreCutTo80BytesOnACharacter) {
  // One letter before the two-byte characters puts them at odd offsets. Byte 80 would be the first
  // half of a character, so the cut falls at 1 + 39 * 2 = 79.
  std::string words = "a";
  for (int i = 0; i < 50; i++) words += "\xD6\xD0";
  Feed(Message(39, 0, 0, 0, 0, "Ann/" + words));
  EXPECT_EQ(g_pGameData->m_OfflineMsg.strName, "Ann");
  EXPECT_EQ(g_pGameData->m_OfflineMsg.strWords, words.substr(0, 79));
}

TEST_F(ChatMsgTest, TheTwentyFirstLeaveWordRemovesTheOldest) {
  for (int i = 1; i <= 21; i++) Feed(Message(38, 0, 0, 0, 0, "s" + std::to_string(i) + "/20240131/t/w/x"));
  // A body without the fields is logged and stores nothing; it must not push out another word, so
  // the count stays 20 and "s2" stays first.
  Feed(Message(38, 0, 0, 0, 0, "no fields"));
  const std::list<SLeaveWord>& words = g_pGameData->m_LeaveWords;
  ASSERT_EQ(words.size(), 20u);
  EXPECT_EQ(words.front().strSender, "s2");
  EXPECT_EQ(words.back().strDate, "2024-01-31");
  // Everything after the third slash belongs to the words, including further slashes.
  EXPECT_EQ(words.back().strWords, "w/x");
  EXPECT_NE(world.Log().find("the leave word lacks its fields"), std::string::npos);
}

TEST_F(ChatMsgTest, MusicHelpSoundAndBoards) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  // The third part, after two 0x0B bytes, is the number of the music. The literal is split before
  // "12" because the digits would otherwise be read as part of the hex escape.
  Feed(Message(12690, 0, 0, 0, 0, "x\x0by\x0b" "12"));
  // The number 0 and, on the next line, a body with one separator play nothing. With the sound of
  // the 1537 message that leaves two calls.
  Feed(Message(12690, 0, 0, 0, 0, "x\x0by\x0b" "0"));
  Feed(Message(12690, 0, 0, 0, 0, "x\x0b" "12"));
  Feed(Message(1537, 0, 1, 1, 1));
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[0].position, AUDIO_OP_PLAY_NUMBERED_MUSIC);
  EXPECT_EQ(audio.calls[0].args[0], 12);
  EXPECT_EQ(audio.calls[1].position, AUDIO_OP_PLAY_UI_SOUND);
  EXPECT_EQ(audio.calls[1].args[1], 16);

  // The last value picks the effect on the tile: 1 puts a board there, 2 sets the lowest bit of
  // its mark.
  Feed(Message(187, 900, 40, 50, 1));
  Feed(Message(187, 901, 41, 50, 2));
  // The pointer field carries the number 900 from the message, not an address, so it must not be
  // followed.
  EXPECT_EQ(g_pGlobalData->m_MapArray.Bucket(40, 50).pBoard, reinterpret_cast<void*>(900));
  EXPECT_EQ(g_pGlobalData->m_MapArray.Bucket(41, 50).dwMark & 1, 1u);
}

TEST_F(ChatMsgTest, AutomaticTipsReadOnlyWhole) {
  const std::string tip = TipString("tip");
  Feed(Message(885, 0, 0, 0, 0, tip));
  // Asserted because front() below needs a tip to be there.
  ASSERT_EQ(g_AutoTip.Tips().size(), 1u);
  const STip& shown = g_AutoTip.Tips().front();
  EXPECT_EQ(shown.dwFrames, 100u);
  EXPECT_EQ(shown.byFlags, 1);
  ASSERT_EQ(shown.lines.size(), 1u);
  EXPECT_EQ(shown.lines[0].strText, "tip");
  EXPECT_EQ(shown.lines[0].nFont, 2);
  EXPECT_EQ(shown.lines[0].nAlign, 0);
  EXPECT_EQ(shown.lines[0].dwColor, 0xFFFF0000u);

  // The seven bytes before the first line, here with the flags clear; together with a line's seven
  // leading bytes they let the cases below break one thing at a time.
  const std::string header = Le32(100) + Le16(1) + std::string(1, '\0');
  const std::string line = Le32(1) + Le16(1) + std::string(1, '\1');
  const std::string bad[] = {
      tip.substr(0, tip.size() - 1),                                   // the last text has no zero
      Le32(100) + Le16(5000) + std::string(1, '\0') + line + "a" + '\0',  // more lines than bytes
      header + line + std::string(1024, 'a') + '\0',                    // a text over 1,023 bytes
      header.substr(0, 5),
  };
  for (const std::string& b : bad) Feed(Message(885, 0, 0, 0, 0, b));
  // None of the four broken tips was added, not even in part; the one from the start of the test
  // is still alone.
  EXPECT_EQ(g_AutoTip.Tips().size(), 1u);
  EXPECT_NE(world.Log().find("MSG_AutoTip: message dropped, the tip does not read whole"), std::string::npos);
  // The longest text taken, 1,023 bytes, one less than in the broken case above.
  Feed(Message(885, 0, 0, 0, 0, header + line + std::string(1023, 'a') + '\0'));
  EXPECT_EQ(g_AutoTip.Tips().size(), 2u);

  // Ten at most: a new one drops the one on show. System kind 7 adds a title.
  for (int i = 0; i < 9; i++) Feed(Message(885, 0, 0, 0, 0, tip));
  Feed(Message(100, 0, 31, 0, 7, "title"));
  ASSERT_EQ(g_AutoTip.Tips().size(), 10u);
  const STip& title = g_AutoTip.Tips().back();
  // A title brings no layout of its own: its 150 frames, green colour and alignment 1 are set by
  // the handler, not read from the message.
  EXPECT_EQ(title.dwFrames, 150u);
  EXPECT_EQ(title.lines[0].strText, "title");
  EXPECT_EQ(title.lines[0].dwColor, 0xFF00FF00u);
  EXPECT_EQ(title.lines[0].nAlign, 1);
}

TEST_F(ChatMsgTest, TradeReconfirmationMovesTheDraggedItemIntoTheTrade) {
  tagGood good;
  good.SetSerial(7);
  // Stands for an item being dragged when the message arrives; serial 7 lets the test recognise it
  // in the trade afterwards.
  root.m_Drop = SDropSource{5, good, 3};
  // An ordinary system message of kind 0 with no other value set; what makes it the request to
  // confirm again is its text.
  Feed(Message(100, 0, 0, 0, 0, "对方再次要求你确认交易，按下[交易]键确认"));
  EXPECT_EQ(g_pGameData->m_TradeData.m_bReconfirm, 1);
  EXPECT_EQ(g_pGameData->m_TradeData.m_Goods[0].GetSerial(), 7u);
  // The drag has ended, so the item is not held in the trade and under the mouse at once.
  EXPECT_EQ(root.m_Drop.nKind, 0);
}

class ChatRequestTest : public ChatMsgTest {
 protected:
  // The base SetUp runs first, and its TearDown nulls g_pGameNet before the idle member is
  // destroyed.
  void SetUp() override {
    ChatMsgTest::SetUp();
    g_pGameNet = &idle;
  }
  // Not connected in these tests, so requests stay in the pending area of slot 0, where
  // PendingPayloads reads them.
  CGameNet idle{1, nullptr, 1124, 51};
};

TEST_F(ChatRequestTest, ChatLinesAndTheirModes) {
  struct Case {
    std::string text;
    std::string body;  // empty: nothing sent
    int mode;
  } cases[] = {
      {"hello", "hello", 0},
      {"   ", "", 0},
      {"", "", 0},
      {"a\rb\nc", "a b c", 0},
      {"!shout", "!shout", 1},
      {"!~guild", "!~guild", 2},
      {"!!team", "!!team", 3},
      {"\\unknown", "", 0},  // an emote command nobody knows
  };
  for (const Case& c : cases) {
    // No case expects -1, so a mode left unset cannot be mistaken for mode 0.
    g_pGameData->m_nChatMode = -1;
    idle.GetSlot(0)->nPending = 0;
    control.SEND_Message_Send(c.text.c_str());
    // The shout, guild and team marks stay in the text that is sent; the request is otherwise the
    // same for the four modes.
    const std::vector<std::string> expected =
        c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{Message(3030, 0, 100) + c.body};
    EXPECT_EQ(PendingPayloads(idle), expected) << c.text;
    // The mode is compared just for texts with something other than spaces. The unknown emote is
    // among them: nothing is sent, yet the mode becomes 0.
    if (c.text.find_first_not_of(' ') != std::string::npos) {
      EXPECT_EQ(g_pGameData->m_nChatMode, c.mode) << c.text;
    }
  }
  // The unknown emote is the last case, so its notice is the newest line in the list.
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().strText, "没有对应的名句指令");
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().nChannel, 12);
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().dwColor, 31u);
}

TEST_F(ChatRequestTest, LinksAreSteppedOverWithinTheText) {
  BYTE image[156] = {1};
  // Line breaks inside a link's bytes stay; a link at the very end is cut at the text's end.
  const std::string cases[] = {"#I" + std::string(3, '\n') + "x\ny", "see #j\x05" "12\r", "end #j\xF0" "1", "tail #I"};
  // The same texts as above: their line breaks lie inside links and must arrive untouched, as
  // changing a byte there would damage the link. The "#I" and "#j\xF0" cases announce more than
  // the text holds, which must not make the scan run past its end.
  const std::string sent[] = {"#I" + std::string(3, '\n') + "x\ny", "see #j\x05" "12\r", "end #j\xF0" "1", "tail #I"};
  for (int i = 0; i < 4; i++) {
    idle.GetSlot(0)->nPending = 0;
    control.SEND_Message_Send(cases[i].c_str());
    EXPECT_EQ(PendingPayloads(idle), (std::vector<std::string>{Message(3030, 0, 100) + sent[i]})) << i;
  }
  idle.GetSlot(0)->nPending = 0;
  const std::string link = itemlink::Link(image, sizeof image, "ring");
  // The break before the link is ordinary text and becomes a space, while the link's own bytes,
  // zeros of the image included, go out as built.
  control.SEND_Message_Send(("a\n" + link).c_str());
  EXPECT_EQ(PendingPayloads(idle), (std::vector<std::string>{Message(3030, 0, 100) + "a " + link}));
}

TEST_F(ChatRequestTest, PrivateLinesEchoAndRememberThePartner) {
  // A slash without a name or text and a line of blanks send nothing.
  control.SEND_Message_Private("/");
  control.SEND_Message_Private("   ");
  EXPECT_TRUE(PendingPayloads(idle).empty());
  control.SEND_Message_Private("/Bob hello there");
  // The same type as an ordinary chat line but without the 100; the slash and the name stay in the
  // text.
  EXPECT_EQ(PendingPayloads(idle), (std::vector<std::string>{Message(3030) + "/Bob hello there"}));
  EXPECT_EQ(g_pCharacter->m_NameHistory.GetName(0), std::string("Bob"));
  EXPECT_EQ(g_pCharacter->m_NameHistory.GetLastTarget(), "Bob");
  const STalkLine& echo = g_pGlobalData->m_TalkMgr.Lines().back();
  // The echo is made locally, without waiting for the server. "Me" is the name given in SetUp, and
  // the slash is replaced by the arrow.
  EXPECT_EQ(Line(echo), "7/65519/0/0/0:Me: => Bob hello there");
}

TEST_F(ChatRequestTest, QuestQueries) {
  control.SEND_Query_Mission(5, 6, true, "why");
  control.SEND_Query_Mission(7, 8, false);
  // The flag travels as the first value, and the two numbers swap places: 5, 6 is sent as 6, 5.
  // Without a text the request is the header alone.
  EXPECT_EQ(PendingPayloads(idle), (std::vector<std::string>{Message(272, 1, 0, 6, 5, "why"), Message(272, 0, 0, 8, 7)}));
}

}  // namespace
