// What a typed chat line becomes: its channel prefix, where it goes and the
// text sent, by the panel's channel and the player's state.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "model/chat/EmoteMgr.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/ChatLine.h"
#include "tools/packwriter/EmoteWriter.h"

namespace {

// Each test fills an input record through Line, changes the few fields its case turns on, and
// compares what BuildChatLine returns. Route, text, alert and flags all come back in one result,
// so no window, connection or server is needed. Cases share nothing but the helper and can run in
// any order. The two constants are bits of dwStatus, which Line leaves alone, so a test that needs
// one sets it itself.
constexpr DWORD kAdverts = 1 << 0;
constexpr DWORD kEmoteSentences = 1 << 2;

// The defaults stay out of the way: channel 12 adds no prefix, and level 30 with 5000 cash passes
// both advertisement checks. A case therefore differs from plain chat only by what it changes.
SChatLineIn Line(const std::string& text, int channel = 12) {
  SChatLineIn in;
  in.strTagged = in.strPlain = text;
  in.nChannel = channel;
  in.nLevel = 30;
  in.nCash = 5000;
  return in;
}

struct SCase {
  const char* what;
  SChatLineIn in;
  EChatRoute route;
  std::string text;
};

TEST(ChatLineTest, PrefixesAndRoutes) {
  // The next two inputs differ only in bMessengerTarget, so that flag alone turns "/Bob hello"
  // into "$hello".
  SChatLineIn named = Line("hello", 3);
  named.strPrivateName = "Bob";
  SChatLineIn messenger = Line("hello", 3);
  messenger.strPrivateName = "Bob";
  messenger.bMessengerTarget = true;
  SChatLineIn staff = Line("all hear", 4);
  staff.byRank = 253;
  SChatLineIn tagged = Line("look [ring]", 8);
  // Plain and tagged text differ here, which shows that the text sent is built from the tagged
  // one.
  tagged.strTagged = "look #I...#i[ring]#t";
  const SCase cases[] = {
      {"no prefix on channel 12", Line("hello"), CHAT_SEND, "hello"},
      {"the channel's prefix", Line("hello", 8), CHAT_SEND, "!hello"},
      {"the prefix goes before the tagged text", tagged, CHAT_SEND, "!look #I...#i[ring]#t"},
      {"a line naming another channel keeps it", Line("!~hi", 8), CHAT_SEND, "!~hi"},
      {"a named channel on channel 12", Line("!!hi"), CHAT_SEND, "!!hi"},
      {"private without a partner: channel 12", Line("hello", 3), CHAT_SEND, "hello"},
      {"private to the last partner", named, CHAT_PRIVATE, "/Bob hello"},
      {"a partner of the messenger", messenger, CHAT_MESSENGER, "$hello"},
      {"staff channel for rank 253", staff, CHAT_SEND, "@!all hear"},
      {"staff channel for others: channel 12", Line("all hear", 4), CHAT_SEND, "all hear"},
      {"a messenger line gets no prefix", Line("$Bob hi", 8), CHAT_MESSENGER, "$Bob hi"},
      {"a typed private line", Line("/Bob hi"), CHAT_PRIVATE, "/Bob hi"},
      {"an @ line gets no prefix and is chat", Line("@who", 8), CHAT_SEND, "@who"},
      {"an emote word alone", Line("大哭"), CHAT_SEND, "~大哭"},
      {"an emote word with more", Line("大哭了"), CHAT_SEND, "大哭了"},
      {"the longest emote word", Line("玫瑰特"), CHAT_SEND, "~玫瑰特"},
      {"an empty line", Line(""), CHAT_NOTHING, ""},
  };
  for (const SCase& c : cases) {
    const SChatLineOut out = BuildChatLine(c.in);
    EXPECT_EQ(out.route, c.route) << c.what;
    EXPECT_EQ(out.strText, c.text) << c.what;
    // No row expects an alert, not even the empty line, which is dropped silently.
    EXPECT_EQ(out.pszAlert, nullptr) << c.what;
  }
  EXPECT_TRUE(BuildChatLine(messenger).bMessengerIds);
  EXPECT_FALSE(BuildChatLine(named).bMessengerIds);
}

TEST(ChatLineTest, LocalCommandsNeverReachTheServer) {
  const std::pair<const char*, UINT> commands[] = {
      {"@fps", WM_GAME_TOGGLE_FPS}, {"@net", WM_GAME_TOGGLE_NET}, {"@mem", WM_GAME_TOGGLE_TEX}, {"@perf", WM_GAME_TOGGLE_PROF}};
  for (const auto& [text, message] : commands) {
    // Channel 8 would put "!" before ordinary text, so a command has to be recognised before the
    // prefix is added.
    const SChatLineOut out = BuildChatLine(Line(text, 8));
    EXPECT_EQ(out.route, CHAT_WINDOW) << text;
    EXPECT_EQ(out.nWindowMessage, message) << text;
  }
  const SChatLineOut report = BuildChatLine(Line("@TestCrack"));
  EXPECT_EQ(report.route, CHAT_BUG_REPORT);
  EXPECT_EQ(report.strText, "测试\r\n第一行\n第二行\n第三行");
  // Commands match as whole words: one more character makes the line ordinary chat.
  EXPECT_EQ(BuildChatLine(Line("@fps!")).route, CHAT_SEND);
}

TEST(ChatLineTest, AdvertisementsNeedLevelAndCash) {
  struct SAdvert {
    const char* what;
    const char* text;
    DWORD status;
    int level, cash;
    EChatRoute route;
    const char* alert;
    bool time;
  } cases[] = {
      {"allowed", "&sell", kAdverts, 30, 5000, CHAT_SEND, nullptr, true},
      {"below level 20", "&sell", kAdverts, 19, 5000, CHAT_NOTHING, "如果不足20级不能发布商业广告", false},
      {"short of cash", "&sell", kAdverts, 20, 999, CHAT_NOTHING, "现金不足1000不能发布商业广告", false},
      {"a backslash after & is not checked", "&\\sell", kAdverts, 1, 0, CHAT_SEND, nullptr, false},
      {"without the status bit nothing goes", "&sell", 0, 30, 5000, CHAT_NOTHING, nullptr, false},
      {"other lines need no status bit", "sell", 0, 1, 0, CHAT_SEND, nullptr, false},
  };
  // The limits are inclusive: level 19 is refused for its level, while level 20 passes that check
  // and is refused only for having 999 cash.
  for (const SAdvert& c : cases) {
    SChatLineIn in = Line(c.text);
    in.dwStatus = c.status;
    in.nLevel = c.level;
    in.nCash = c.cash;
    const SChatLineOut out = BuildChatLine(in);
    EXPECT_EQ(out.route, c.route) << c.what;
    // A null alert is compared as an empty string, because EXPECT_STREQ treats null and "" as
    // different.
    EXPECT_STREQ(out.pszAlert ? out.pszAlert : "", c.alert ? c.alert : "") << c.what;
    EXPECT_EQ(out.bAdvertTime, c.time) << c.what;
  }
}

TEST(ChatLineTest, EmoteSentencesAndLineBreaks) {
  TempDir dir;
  dir.Write("emotion.xml", packwriter::XmlDocumentText(packwriter::EmoteDocument(
                               {{"wave", "", "$N waves at everyone", "$N waves at$n", ""}})));
  CEmoteMgr emotes;
  ASSERT_TRUE(emotes.LoadFile(dir.File("emotion.xml").c_str()));
  SChatLineIn in = Line("^wave u");
  in.pEmotes = &emotes;
  in.strSelfName = "Me";
  in.strRecentName = "Ann";
  // The emote list alone is not enough: without the status bit the line goes out as typed.
  EXPECT_EQ(BuildChatLine(in).strText, "^wave u");
  in.dwStatus = kEmoteSentences;
  // Names are put in with a space on each side, so "$N waves at$n" gives " Me " + " waves at" + "
  // Ann ", with two spaces after Me.
  EXPECT_EQ(BuildChatLine(in).strText, " Me  waves at Ann ");
  // More than three line breaks: only the first five stay.
  EXPECT_EQ(BuildChatLine(Line("a#rb#rc#rd")).strText, "a#rb#rc#rd");
  // Of six breaks the sixth is cut but the text after it stays, so 6 and 7 run together.
  EXPECT_EQ(BuildChatLine(Line("1#r2#r3#r4#r5#r6#r7")).strText, "1#r2#r3#r4#r5#r67");
}

}  // namespace
