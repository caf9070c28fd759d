/*
 * Turns one typed chat line and the player's state into a route, the text to send and a few flags
 * for the caller, with nothing sent from here. BuildChatLine first has WithChannel add the channel
 * prefix, then reads the route off the first character, so a prefix can decide the route too.
 * Lines that are not routed by then go through the emote words, the advertisement rules and the
 * emote parser before they become CHAT_SEND.
 */
#include "mainwnd/ChatLine.h"

#include <cstring>

#include "model/chat/EmoteMgr.h"
#include "model/chat/TalkMgr.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"

// The extern declaration in the header gives this const array external linkage; without that
// include it would be private to this source.
const char kTestReportText[] = "测试\r\n第一行\n第二行\n第三行";

namespace {

// Channels of the chat line.
constexpr int kLinePrivateChannel = 3;
constexpr int kStaffChannel = 4;
constexpr int kPlainChannel = 12;     // the channel without a prefix
constexpr int kMessengerChannel = 13;
constexpr int kFirstPrefixChannel = 1, kLastPrefixChannel = 20;
constexpr BYTE kStaffRank = 253;
constexpr int kMaxLineBreaks = 3;

// Status bits of the player the chat line reads.
constexpr int kAdvertStatusBit = 0;
constexpr int kEmoteStatusBit = 2;
constexpr int kAdvertLevel = 20;
constexpr int kAdvertCash = 1000;

const char kLevelTooLow[] = "如果不足20级不能发布商业广告";
const char kCashTooLow[] = "现金不足1000不能发布商业广告";

// The local commands: each a private message to the main window.
struct SLocalCommand {
  const char* szText;
  UINT nMessage;
};
const SLocalCommand kLocalCommands[] = {
    {"@fps", WM_GAME_TOGGLE_FPS},
    {"@net", WM_GAME_TOGGLE_NET},
    {"@mem", WM_GAME_TOGGLE_TEX},
    {"@perf", WM_GAME_TOGGLE_PROF},
};
const char kTestReportCommand[] = "@TestCrack";

// The words that are sent as an emote ("~" and the word) when typed alone.
const char* const kEmoteWords[] = {"大哭", "亲亲", "眼红", "吼叫", "郁闷", "便便", "玫瑰", "元宝", "锤子", "玫瑰特"};

bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, strlen(prefix), prefix) == 0; }

// The channel a line names by its prefix, or -1.
int NamedChannel(const std::string& plain) {
  for (int channel = kFirstPrefixChannel; channel <= kLastPrefixChannel; channel++) {
    const char* prefix = CTalkMgr::GetChannelPrefix(channel);
    // An empty prefix has to be skipped, since StartsWith is true for it on any line and the
    // search would stop there.
    if (prefix && *prefix && StartsWith(plain, prefix)) return channel;
  }
  return -1;
}

bool IsEmoteWord(const std::string& text) {
  for (const char* word : kEmoteWords) {
    if (text == word) return true;
  }
  return false;
}

// The channel prefix and, on the private channel, the partner in front.
std::string WithChannel(const SChatLineIn& in, SChatLineOut& out) {
  std::string text = in.strTagged;
  // A line that already names a channel, or starts with "@" or "$", keeps its own start. The test
  // reads the plain text, while the tagged text is what is returned.
  if ((in.nChannel != kPlainChannel && NamedChannel(in.strPlain) >= 0) || StartsWith(in.strPlain, "@") ||
      StartsWith(in.strPlain, "$")) {
    return text;
  }
  const char* own = CTalkMgr::GetChannelPrefix(in.nChannel);
  if (!own || !*own) return text;
  int channel = in.nChannel;
  if (channel == kLinePrivateChannel) {
    // A messenger partner gets the prefix of channel 13 and no name in the text; the flag tells
    // the caller to pass the ids on. Without a partner the line falls back to the plain channel.
    if (in.bMessengerTarget) {
      out.bMessengerIds = true;
      channel = kMessengerChannel;
    } else if (in.strPrivateName.empty()) {
      channel = kPlainChannel;
    } else {
      text = in.strPrivateName + " " + text;
    }
  } else if (channel == kStaffChannel && in.byRank != kStaffRank) {
    channel = kPlainChannel;
  }
  const char* prefix = CTalkMgr::GetChannelPrefix(channel);
  return (prefix ? prefix : "") + text;
}

}  // namespace

SChatLineOut BuildChatLine(const SChatLineIn& in) {
  SChatLineOut out;
  std::string text = WithChannel(in, out);
  std::string limited;
  if (LimitLineBreaks(text.c_str(), limited) > kMaxLineBreaks) text = limited;
  if (text.empty()) return out;
  out.strText = text;
  if (text[0] == '$') {
    out.route = CHAT_MESSENGER;
    return out;
  }
  if (text[0] == '/') {
    out.route = CHAT_PRIVATE;
    return out;
  }
  if (text[0] == '@') {
    // Only an exact match is a local command: "@fps" toggles, but "@fps 1" goes to the server as
    // chat.
    for (const SLocalCommand& c : kLocalCommands) {
      if (text == c.szText) {
        out.route = CHAT_WINDOW;
        out.nWindowMessage = c.nMessage;
        return out;
      }
    }
    out.route = text == kTestReportCommand ? CHAT_BUG_REPORT : CHAT_SEND;
    if (out.route == CHAT_BUG_REPORT) out.strText = kTestReportText;
    return out;
  }
  // The whole text must equal the word, so a word that got a channel prefix is not turned into an
  // emote here.
  if (IsEmoteWord(text)) {
    out.route = CHAT_SEND;
    out.strText = "~" + text;
    return out;
  }
  const bool adverts = (in.dwStatus >> kAdvertStatusBit) & 1;
  const bool advert = text[0] == '&';
  // "&\" skips the level and cash checks and sets no advertisement time. Otherwise level is tested
  // first: level 19 gets the level alert whatever the cash, level 20 with 999 cash gets the cash
  // alert.
  if (advert && adverts && (text.size() < 2 || text[1] != '\\')) {
    if (in.nLevel < kAdvertLevel) out.pszAlert = kLevelTooLow;
    else if (in.nCash < kAdvertCash) out.pszAlert = kCashTooLow;
    if (out.pszAlert) {
      out.strText.clear();
      return out;
    }
    out.bAdvertTime = true;
  }
  if (((in.dwStatus >> kEmoteStatusBit) & 1) && in.pEmotes) {
    std::string sentence;
    if (in.pEmotes->ParseSentence(out.strText.c_str(), in.strSelfName.c_str(), in.strRecentName.c_str(), sentence)) {
      out.strText = sentence;
    }
  }
  // With the advert bit clear an "&" line is dropped without an alert; the route is still
  // CHAT_NOTHING.
  if (advert && !adverts) {
    out.strText.clear();
    return out;
  }
  out.route = CHAT_SEND;
  return out;
}
