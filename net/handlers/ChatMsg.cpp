// Chat from the server and its notices (the chat requests are in
// model/requests/ChatRequests.cpp): near, private and guild chat,
// system lines by kind, offline and leave words, the help assistant's tips,
// important-help notices, boards on the map, background music, the quest
// information, the automatic tip and the task and activity trace.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/chat/TalkMgr.h"
#include "controls/AutoTip.h"
#include "engine/core/AppState.h"
#include "engine/core/Audio.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "help/MissionWnd.h"
#include "help/TraceTitle.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Window.h"
#include "world/Character.h"
#include "world/Light.h"

namespace {

constexpr int kMaxTalkMessage = 40899;
constexpr int kMaxChatMessage = 40960;
constexpr int kMaxDynamicHelp = 32768;
constexpr int kOfflineWords = 80;
constexpr int kIconBase = 154;  // icon code = 154 + the message's icon bits
constexpr int kHelpSound = 16;
constexpr int kAssistantHasTip = 9;
constexpr int kTraceRefresh = 100;
constexpr int kStormWeather = 11;
constexpr int kTradeSourceKind = 5;
constexpr DWORD kDynamicHelpColor = 251;
constexpr int kNearChannel = 0, kGuildChannel = 1, kPrivateChannel = 3, kSystemChannel = 4;
constexpr int kLoudspeakerChannel = 15;

const char kTradeReconfirm[] = "对方再次要求你确认交易，按下[交易]键确认";

// System kinds and where their lines go; any other kind goes to channel 12.
struct SSystemRoute {
  int nKind;
  int nChannel;
  int nFirstValue;  // the first further value of the push
};
const SSystemRoute kSystemRoutes[] = {
    {1, 4, 0},    {7, 4, 0},    {2, 10, 0},   {3, 11, 0},    {4, 11, 0},   {5, 15, 0},   {6, 15, 1},
    {256, 8, 0},  {512, 2, 0},  {2048, 4, 1}, {4097, 16, 0}, {4098, 17, 0}, {4099, 18, 0}, {4100, 19, 0},
    {4101, 20, 0},
};

void Push(int channel, const std::string& text, DWORD color, int speaker = 0, intptr_t first = 0,
          intptr_t noRelay = 0, int style = 0) {
  if (CTalkMgr* talk = GlobalTalkMgr()) {
    talk->PushLineMsg(channel, text.c_str(), color, speaker, first, 0, 0, 0, 0, noRelay,
                      static_cast<int>(text.size()), style);
  }
}

// The icon bits of a message's flags ask for an icon when they are 1 or 2.
bool WantsIcon(BYTE flags) { return (flags & 3) == 1 || (flags & 3) == 2; }
// The icon in front of the words: the byte 0xFF, its code and a space.
std::string WithIcon(int code, const std::string& words) {
  return std::string{static_cast<char>(0xFF), static_cast<char>(code), ' '} + words;
}
int StyleOf(BYTE flags) { return (flags >> 2) & 3; }

// The rest of a reader as text, up to its first zero.
std::string RestText(ByteReader& r) {
  const int n = r.Remaining();
  const char* text = reinterpret_cast<const char*>(r.Span(n));
  return text ? std::string(text, strnlen(text, n)) : std::string();
}

// The speaker of a "name:" line, or empty: the text before the first ":"
// that is a character of its own.
std::string SpeakerOf(const std::string& text) {
  const char* start = text.c_str();
  const char* end = start + text.size();
  for (const char* p = start; p < end; p = NextGbkCharIn(p, end)) {
    if (*p == ':') return std::string(start, p);
  }
  return std::string();
}

bool OnBlackList(const std::string& text) {
  const std::string name = SpeakerOf(text);
  return !name.empty() && g_pCharacter && g_pCharacter->m_BlackList.FindName(name.c_str()) >= 0;
}

// The first field before "/" and the rest after it.
bool SplitField(const std::string& text, std::string& field, std::string& rest) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  field = text.substr(0, slash);
  rest = text.substr(slash + 1);
  return true;
}

// While set, the pushed line may use the trusted markup codes.
struct STrustedPush {
  explicit STrustedPush(bool on) { g_nTrustedMarkup = on ? 1 : 0; }
  ~STrustedPush() { g_nTrustedMarkup = 0; }
};

// The peer asked to confirm the trade again: an item just dragged from the
// trade source joins the first free trade slot.
void TradeReconfirmed() {
  if (g_pGameData) g_pGameData->m_TradeData.m_bReconfirm = 1;
  if (!g_pMainWnd || !g_pGameData) return;
  const SDropSource from = g_pMainWnd->GetDropGoodFrom();
  if (from.nKind != kTradeSourceKind || from.good.GetSerial() == 0) return;
  tagGood* slot = g_pGameData->m_TradeData.FreeSlot();
  if (!slot) return;
  *slot = from.good;
  g_pMainWnd->SetDropGoodFrom(SDropSource());
}

// "YYYYMMDD" becomes "YYYY-MM-DD"; anything else stays.
std::string LeaveWordDate(const std::string& date) {
  if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string::npos) return date;
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

}  // namespace

// recog: speaker; param1: colour; byte 8: kind (1: above the head only);
// byte 9: flags; byte 10: bubble value; u16 at 12: value; text from 14.
void CGameControl::MSG_Message_Talk(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxTalkMessage)) return;
  ByteReader body = msg.Body();
  const WORD value = body.U16();
  const std::string words = RestText(body);
  if (MsgGarbled(body)) return;
  const BYTE kind = msg.head.param2 & 0xFF, flags = msg.head.param2 >> 8, bubble = msg.head.param3 & 0xFF;
  const std::string text = WantsIcon(flags) ? WithIcon(kIconBase + (flags & 3), words) : words;
  CTalkMgr* talk = GlobalTalkMgr();
  if (!talk) return;
  if (kind == 1) {
    const DWORD color = g_pGameData ? g_pGameData->GetColor(msg.head.param1 & 0xFF) : 0;
    talk->AddHeadTalk(msg.head.recog, text.c_str(), color, value, bubble);
    return;
  }
  Push(kNearChannel, text, msg.head.param1, msg.head.recog, value, 0, StyleOf(flags));
}

// param1: colour; byte 9: flags (1 or 2: an icon; 3: also the loudspeaker channel).
void CGameControl::MSG_Message_Private(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxChatMessage)) return;
  const BYTE flags = msg.head.param2 >> 8;
  const std::string words = msg.BodyText();
  const std::string text = WantsIcon(flags) ? WithIcon(kIconBase + flags, words) : words;
  if (flags == 3) Push(kLoudspeakerChannel, text, msg.head.param1);
  Push(kPrivateChannel, text, msg.head.param1);
  CTalkMgr* talk = GlobalTalkMgr();
  const char* sender = talk ? talk->ParseTalkName(text.c_str(), kPrivateChannel) : nullptr;
  if (sender && g_pCharacter) g_pCharacter->m_NameHistory.PushName(sender);
  if (g_App.hWnd) PostMessage(g_App.hWnd, WM_GAME_FLASH, 0, 0);
}

// param1: colour; byte 9: flags; text: "name:" and the words.
void CGameControl::MSG_Message_Guild(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxChatMessage)) return;
  const std::string text = msg.BodyText();
  if (OnBlackList(text)) return;
  Push(kGuildChannel, text, msg.head.param1, 0, 0, 0, StyleOf(msg.head.param2 >> 8));
}

// byte 0: flags; param3: the system kind; the colour is param1, or param2 for kind 0.
void CGameControl::MSG_Message_System(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxChatMessage)) return;
  const BYTE flags = static_cast<BYTE>(msg.head.recog & 0xFF);
  const int kind = msg.head.param3;
  const DWORD color = kind != 0 ? msg.head.param1 : msg.head.param2;
  std::string text = msg.BodyText();
  if ((kind == 256 || kind == 6) && WantsIcon(flags)) text = WithIcon(kIconBase + (flags & 3), text);
  if (kind == 7) g_AutoTip.AddTitle(text.c_str());
  if (kind == 0 && text == kTradeReconfirm) TradeReconfirmed();

  int channel = CTalkMgr::kInfoChannel;
  intptr_t first = 0;
  for (const SSystemRoute& r : kSystemRoutes) {
    if (r.nKind == kind) {
      channel = r.nChannel;
      first = r.nFirstValue;
    }
  }
  std::string number, rest;
  if (kind == 2 && SplitField(text, number, rest) && !number.empty() &&
      number.find_first_not_of("0123456789") == std::string::npos) {
    // A leading number field goes with the line as its first value.
    first = strtol(number.c_str(), nullptr, 10);
    text = rest;
  }
  if (kind == 2048 && g_pWeather) g_pWeather->SetWeather(kStormWeather);
  if ((kind == 1 || kind == 6 || kind == 4101) && OnBlackList(text)) return;
  const intptr_t noRelay = (kind & 0x1000) ? 0 : 1;
  // An emote line expanded here carries the program's own highlighting.
  const bool emote = g_pGlobalData && g_pGlobalData->m_EmoteMgr.AnalyseCommand(text);
  STrustedPush trusted(emote);
  Push(channel, text, color, 0, first, noRelay, StyleOf(flags));
}

// Body: the addressee's name, "/", the words.
void CGameControl::MSG_Chat_Not_Online(const SMsg& msg) {
  if (!g_pGameData) return;
  std::string name, words;
  if (!SplitField(msg.BodyText(), name, words)) name = msg.BodyText();
  std::vector<char> cut(words.begin(), words.end());
  cut.push_back(0);
  CutGbkString(cut.data(), kOfflineWords);
  SOfflineMsg& record = g_pGameData->m_OfflineMsg;
  record.strName = name;
  record.strWords = cut.data();
  PostWnd(record.bFlag ? WND_RESERVED_799 : WND_RESERVED_798);
}

// Body: sender, date (YYYYMMDD), a third field and the words, "/" between them.
void CGameControl::MSG_Unread_Leave_Word(const SMsg& msg) {
  if (!g_pGameData) return;
  SLeaveWord word;
  std::string rest, after;
  if (!SplitField(msg.BodyText(), word.strSender, rest) || !SplitField(rest, word.strDate, after) ||
      !SplitField(after, word.strThird, word.strWords)) {
    MsgDropped("the leave word lacks its fields");
    return;
  }
  word.strDate = LeaveWordDate(word.strDate);
  std::list<SLeaveWord>& list = g_pGameData->m_LeaveWords;
  list.push_back(std::move(word));
  while (static_cast<int>(list.size()) > CGameData::kMaxLeaveWords) list.pop_front();
}

// Body: a text whose decimal number after its second vertical tab is the music.
void CGameControl::MSG_System_Play_Midi(const SMsg& msg) {
  const std::string text = msg.BodyText();
  const size_t tab = text.find('\x0B');
  const size_t second = tab == std::string::npos ? tab : text.find('\x0B', tab + 1);
  if (second == std::string::npos) return;
  const int number = atoi(text.c_str() + second + 1);
  if (number <= 0) return;
  try {
    AudioPlayNumberedMusic(number);
  } catch (...) {
    AudioStopNumberedMusic();
  }
}

// param1, param2: help ids; param3: kind. Arena maps take no help.
void CGameControl::MSG_Import_help_info(const SMsg& msg) {
  if (!g_pGlobalData || (g_pCharacter && CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType()))) return;
  if (g_pGlobalData->m_ImportHelp.AddImportHelp(msg.head.param1, msg.head.param2, msg.head.param3)) {
    PostWnd(WND_IMPORT_HELP, msg.head.param3);
  }
  AudioPlayUiSound(kHelpSound);
}

// recog: the board's object id; param1, param2: its tile; param3: 1 place, 2 mark.
// The tile keeps the id in its board word; it is never used as an address.
void CGameControl::MSG_Black_Board_Appear(const SMsg& msg) {
  if (!g_pGlobalData) return;
  CMapArray& map = g_pGlobalData->m_MapArray;
  if (msg.head.param3 == 1) {
    map.SetTileBoard(msg.head.param1, msg.head.param2, reinterpret_cast<void*>(static_cast<intptr_t>(msg.head.recog)));
  } else if (msg.head.param3 == 2) {
    map.SetTileMark(msg.head.param1, msg.head.param2, 0, true);
  }
}

void CGameControl::MSG_System_Dynamic_Help(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxDynamicHelp) || !g_pGlobalData) return;
  const std::string text = msg.BodyText();
  CAssTipMgr& assistant = g_pGlobalData->m_AssTip;
  const bool hadTip = assistant.HasTip();
  assistant.PushAssTip(1, text.c_str(), 0);
  Push(kSystemChannel, text, kDynamicHelpColor);
  if (!hadTip) PostWnd(MW_ASSISTANT, kAssistantHasTip);
}

void CGameControl::MSG_AutoTip(const SMsg& msg) {
  ByteReader body = msg.Body();
  const BYTE* tip = body.Span(msg.BodyLength());
  if (!g_AutoTip.AddTip(tip, msg.BodyLength())) MsgDropped("the tip does not read whole");
}

// param3: the quest number (0: the other form, with param1 and param2); body: the text.
void CGameControl::MSG_Mission_Info(const SMsg& msg) {
  if (!g_pGameData) return;
  const std::string text = msg.BodyText();
  if (msg.head.param3 != 0) {
    NoteMissionResult(msg.pPayload, msg.nLength);
    g_pGameData->m_nQuestNo = msg.head.param3;
    g_pGameData->m_strQuestText = text;
    PostWnd(MW_MISSION_INFO, 1, reinterpret_cast<intptr_t>(&g_pGameData->m_nQuestNo));
  } else {
    g_pGameData->m_wOtherQuest[0] = msg.head.param2;
    g_pGameData->m_wOtherQuest[1] = msg.head.param1;
    g_pGameData->m_strOtherQuestText = text;
    PostWnd(MW_MISSION_INFO, 2);
  }
}

// A property list: 0 a new task (its title), 1 the last task's body, 2 a new
// activity (its title), 3 the last activity's body, 4 its second title text;
// a body before any entry of its kind has nothing to go to.
void CGameControl::MSG_TaskTrace(const SMsg& msg) {
  ByteReader body = msg.Body();
  const BYTE* bytes = body.Span(msg.BodyLength());
  std::vector<SPropRecord> records;
  ReadPropList(bytes, msg.BodyLength(), records);
  std::vector<STraceTask> tasks;
  std::vector<STraceActivity> activities;
  for (const SPropRecord& r : records) {
    const char* data = reinterpret_cast<const char*>(r.pData);
    const std::string text(data, strnlen(data, r.wLength));
    switch (r.wType) {
      case 0: tasks.push_back({text, std::string()}); break;
      case 1:
        if (!tasks.empty()) tasks.back().strBody = text;
        break;
      case 2: activities.push_back({text, std::string(), std::string()}); break;
      case 3:
        if (!activities.empty()) activities.back().strBody = text;
        break;
      case 4:
        if (!activities.empty()) activities.back().strSecond = text;
        break;
      default: break;
    }
  }
  g_TraceTaskTitle.UpdateTrace(tasks);
  g_TraceActivityTitle.UpdateTrace(activities);
  PostWnd(AUTO_TASK_TRACE, kTraceRefresh);
  PostWnd(AUTO_ACTIVITY_TRACE, kTraceRefresh);
}

namespace {

const CGameControl::SMsgHandler kChatRows[] = {
    MSG_HANDLER(38, MSG_Unread_Leave_Word, MsgHeader::kSize),
    MSG_HANDLER(39, MSG_Chat_Not_Online, MsgHeader::kSize),
    MSG_HANDLER(40, MSG_Message_Talk, MsgHeader::kSize + 2),
    MSG_HANDLER(100, MSG_Message_System, MsgHeader::kSize),
    MSG_HANDLER(103, MSG_Message_Private, MsgHeader::kSize),
    MSG_HANDLER(104, MSG_Message_Guild, MsgHeader::kSize),
    MSG_HANDLER(187, MSG_Black_Board_Appear, MsgHeader::kSize),
    MSG_HANDLER(400, MSG_Mission_Info, MsgHeader::kSize),
    MSG_HANDLER(870, MSG_TaskTrace, MsgHeader::kSize),
    MSG_HANDLER(885, MSG_AutoTip, MsgHeader::kSize),
    MSG_HANDLER(1537, MSG_Import_help_info, MsgHeader::kSize),
    MSG_HANDLER(12690, MSG_System_Play_Midi, MsgHeader::kSize),
    MSG_HANDLER(24660, MSG_System_Dynamic_Help, MsgHeader::kSize + 1),
};

}  // namespace

const CGameControl::SMsgTable kChatMsgs = {kChatRows, sizeof kChatRows / sizeof kChatRows[0]};
