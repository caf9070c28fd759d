/*
 * Takes chat lines by kind and spreads them over the rings, the chat box store and the bubbles
 * above heads. PushLineMsg is the centre: it records the line, filters kind 15, relays the text if
 * RelaysToExtra agrees, applies what is special to the kind and then follows the route table. For
 * kinds 0 and 8 the result of AddHeadTalk decides about the general ring. The player's hidden mask
 * gates the general ring and the unread marks. Pushes, clears and resizes share one recursive
 * lock. The constructor sizes the fixed-width rings; the others get their width from InitTalkCols.
 */
#include "model/chat/TalkMgr.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/BoundedText.h"
#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

REGISTER_TAG_CLASS(CTalkMgr, CCtrlBaseTag, "CTalkMgr", 1);

int g_nTrustedMarkup = 0;

namespace {

const int kWaitChannel = 12;
const int kWaitColor = 251;
const int kNoChannel = 21;  // a row without a channel
const int kExtraRelayStatusBit = 6;      // the player has the chat box
const unsigned char kHeadOnlyMark = 0xF9;  // a talk part starting with it is for the head bubble only
const int kPrivateMessengerColor = 95, kPrivateColor = 239, kSystemOutline = 0;
const DWORD kDefaultBubbleColor = 0xC0591340;
const int kBubbleWidth = 144, kNpcBubbleWidth = 192, kBubbleLineHeight = 16;
const int kLoudspeakerCut = 256;
const char kNotOnline[] = "角色名不存在，或对方不在线！";
const char kAutoSwitchKey[] = "ChannelAutoSwitch";
const char kAddSysTimeKey[] = "AddSysTime";

struct SChannelRow {
  const char* pszSeparator;
  const char* pszPrefix;  // what a player types in front of a line to send it there
  int nKind;
  int nLabel;             // label picture, interface pack
};

// The index is the row number, and a row with a channel carries its own number as its kind. Row 21
// is the exception: it has no channel, yet its blank serves as a separator for ParseTalkName.
const SChannelRow kChannelTable[CTalkMgr::kChannelRows] = {
    {":", nullptr, 0, 2630},       {":", "!~", 1, 2631},           {":", "!!", 2, 2632},
    {":", "/", 3, 2633},           {":", "@!", 4, 2634},           {nullptr, nullptr, kNoChannel, 0},
    {":", "^", 6, 2638},           {":", nullptr, 7, 2636},        {":", "!", 8, 2637},
    {nullptr, nullptr, kNoChannel, 0}, {nullptr, nullptr, kNoChannel, 0}, {nullptr, nullptr, kNoChannel, 0},
    {nullptr, nullptr, 12, 0},     {":", "$", 13, 0},              {nullptr, nullptr, kNoChannel, 0},
    {":", "^", 15, 2638},          {nullptr, nullptr, kNoChannel, 0}, {nullptr, nullptr, kNoChannel, 0},
    {nullptr, nullptr, kNoChannel, 0}, {nullptr, nullptr, kNoChannel, 0}, {nullptr, nullptr, kNoChannel, 0},
    {" ", nullptr, kNoChannel, 0},
};

// The rings' sizes: lines and bytes a line (0: the width given to InitTalkCols).
struct SRingSize {
  int nLines, nWidth;
};
// The entries stand in the order of ERing, so a change to either order must be made in both. The
// notice ring, for example, is entry 5: one line of 64 bytes.
const SRingSize kRingSizes[CTalkMgr::RING_COUNT] = {
    {256, 0}, {128, 0}, {128, 0}, {128, 0}, {128, 0}, {1, 64}, {16, 64}, {128, 50}, {256, 0}, {128, 0},
};

// Where each kind goes: its own ring (-1 none), whether it also reaches the
// general ring (through the hidden mask) and whether it marks its tab unread.
enum EGeneral { GEN_NO, GEN_YES, GEN_BUBBLE, GEN_DIRECT };
struct SKindRoute {
  int nKind;
  int nRing;
  EGeneral general;
  bool bUnread;
};
// Kind 7 shares the private ring with kind 3 but marks no tab. A kind with ring -1 and GEN_NO is
// stored only where the switch in PushLineMsg puts it.
const SKindRoute kKindRoutes[] = {
    {0, -1, GEN_BUBBLE, false},
    {1, CTalkMgr::RING_GUILD, GEN_YES, true},
    {2, CTalkMgr::RING_TEAM, GEN_YES, true},
    {3, CTalkMgr::RING_PRIVATE, GEN_YES, true},
    {4, CTalkMgr::RING_SYSTEM, GEN_YES, true},
    {7, CTalkMgr::RING_PRIVATE, GEN_YES, false},
    {8, -1, GEN_BUBBLE, false},
    {9, -1, GEN_NO, false},
    {10, CTalkMgr::RING_NOTICE, GEN_NO, false},
    {11, -1, GEN_NO, false},
    {12, -1, GEN_NO, false},
    {15, -1, GEN_YES, false},
    {16, -1, GEN_YES, false},
    {17, -1, GEN_YES, false},
    {18, -1, GEN_YES, false},
    {19, -1, GEN_YES, false},
    {20, -1, GEN_YES, false},
};
// Kinds missing from the table, such as 5, 6 and 13, go straight to the general ring without a
// look at the hidden mask.
const SKindRoute kOtherKind = {-1, CTalkMgr::RING_GENERAL, GEN_DIRECT, false};

const SKindRoute& RouteOf(int kind) {
  for (const SKindRoute& r : kKindRoutes) {
    if (r.nKind == kind) return r;
  }
  return kOtherKind;
}

struct SMaskBit {
  int nKind;
  DWORD dwBit;
};
// Kinds 3 and 7 share a bit, so they are hidden together. Kinds 15 to 20 have none, so the hidden
// mask cannot keep them out of the general ring.
const SMaskBit kMaskBits[] = {{0, 16}, {1, 8}, {2, 4}, {3, 2}, {7, 2}, {4, 1}, {8, 512}, {9, 64}, {10, 128}, {11, 256}, {12, 32}};

DWORD Palette(int index) { return g_EngineSettings.Color(index & 0xFF); }

// The first place, at most `limit` bytes in, where sep starts a one-byte
// character of the text; -1 when none.
int FindSeparator(const char* text, const char* sep, int limit) {
  const size_t n = strlen(sep);
  // Characters as the font pairs them: a lone byte of 0x80 or more does not
  // swallow the separator after it.
  for (const char* p = text; *p && p - text <= limit;) {
    // A separator at offset `limit` still counts and one beyond it does not. In "Ann: hi" the
    // separator ":" is found at 3.
    if (static_cast<unsigned char>(*p) < 0x80 && strncmp(p, sep, n) == 0) return static_cast<int>(p - text);
    const char* next = NextGbkChar(p);
    if (next == p) break;  // a lone high byte at the end
    p = next;
  }
  return -1;
}

// Cuts a text to at most `bytes` bytes on a character boundary.
void CutToBytes(std::string& text, size_t bytes) {
  if (text.size() <= bytes) return;
  const char* start = text.c_str();
  const char* end = start + bytes;
  const char* p = start;
  while (p < end) {
    const char* next = NextGbkCharIn(p, start + text.size());
    // A character that would cross the limit is dropped whole: three two-byte characters cut to 5
    // bytes leave 4.
    if (next > end) break;
    p = next;
  }
  text.resize(static_cast<size_t>(p - start));
}

bool ReadYesNo(const char* key, const char* def) {
  char value[8] = {};
  GetConfigString(key, value, sizeof value, def);
  // Only the exact lower-case word counts as set; any other value reads as no.
  return strcmp(value, "yes") == 0;
}

}  // namespace

CTalkMgr* GlobalTalkMgr() { return g_pGlobalData ? &g_pGlobalData->m_TalkMgr : nullptr; }

DWORD GetChannelMaskBit(int kind) {
  for (const SMaskBit& m : kMaskBits) {
    if (m.nKind == kind) return m.dwBit;
  }
  // Zero makes the callers' mask tests come out as not hidden and not unread.
  return 0;
}

CTalkMgr::CTalkMgr() {
  m_bChannelAutoSwitch = ReadYesNo(kAutoSwitchKey, "no");
  m_bAddSysTime = ReadYesNo(kAddSysTimeKey, "yes");
  // The fixed-width rings serve the pet panel and the system hint before any
  // chat pane sizes the others.
  for (int i = 0; i < RING_COUNT; i++) {
    if (kRingSizes[i].nWidth) m_Rings[i].Init(kRingSizes[i].nLines, kRingSizes[i].nWidth);
  }
}

void CTalkMgr::InitTalkCols(int columns) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_nColumns = columns;
  for (int i = 0; i < RING_COUNT; i++) {
    m_Rings[i].Init(kRingSizes[i].nLines, kRingSizes[i].nWidth ? kRingSizes[i].nWidth : columns);
  }
}

// This is the reading side and differs from the push routes: a pushed line of kind 12 is stored in
// the information ring, which is read with 5, while 12 here names the transient ring. Likewise 7
// gives the general ring, though its lines are stored in the private one.
int CTalkMgr::RingOf(int n) {
  switch (n) {
    case 1: return RING_GUILD;
    case 2: return RING_TEAM;
    case 3: return RING_PRIVATE;
    case 4: return RING_SYSTEM;
    case 5: return RING_INFO;
    case 10: return RING_NOTICE;
    case 11:
    case 12: return RING_TRANSIENT;
    case 15: return RING_LOUDSPEAKER;
    default: return RING_GENERAL;
  }
}

void CTalkMgr::WriteSettings() {
  SetConfigString(kAutoSwitchKey, m_bChannelAutoSwitch ? "yes" : "no");
  SetConfigString(kAddSysTimeKey, m_bAddSysTime ? "yes" : "no");
}

void CTalkMgr::Clear(int n) {
  GUARD("CTalkMgr::Clear");
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if ((n >= 1 && n <= 5) || n == 15) {
    m_Rings[RingOf(n)].Clear();
  } else if (n == 12) {
    // Information and loudspeaker lines survive this; they are emptied by 5 and 15.
    for (int ring : {RING_GENERAL, RING_GUILD, RING_TEAM, RING_PRIVATE, RING_SYSTEM}) m_Rings[ring].Clear();
    m_Lines.clear();
    m_HeadTalks.clear();
  }
  // Reached for any n, so a call that empties nothing still saves the two settings.
  WriteSettings();
}

// Without a player nothing counts as hidden.
DWORD CTalkMgr::HiddenMask() const { return g_pCharacter ? g_pCharacter->m_dwChannelHidden : 0; }

bool CTalkMgr::IsUnRead(int tab) const {
  return g_pCharacter && (g_pCharacter->m_dwChannelUnRead & GetChannelMaskBit(tab)) != 0;
}

void CTalkMgr::SetUnRead(int kind, bool on) {
  if (kind > 6 || !g_pCharacter) return;
  const DWORD bit = GetChannelMaskBit(kind);
  if (!on) {
    g_pCharacter->m_dwChannelUnRead &= ~bit;
    return;
  }
  // Tabs 1 to 4 have the same numbers as their line kinds, which is why the kind can be compared
  // with the current tab.
  if ((HiddenMask() & bit) || kind == m_nCurTab) return;
  g_pCharacter->m_dwChannelUnRead |= bit;
  // The bit is not tested first, so each further line for an already marked tab posts the request
  // again.
  if (m_bChannelAutoSwitch) PostWnd(MW_MESSAGE_WND, kind, 0);
}

// The order of the steps matters. The record takes the text as handed in, so a line the filter
// drops later still stands in Lines(). After that one work text is changed step by step, first by
// the filter, then by the chat box, then by the time suffix, and the rings receive its final form.
void CTalkMgr::PushLineMsg(int kind, const char* text, DWORD color, int speaker, intptr_t flags, intptr_t extra,
                           intptr_t currentTab, intptr_t reserved, intptr_t breakAtNewline, intptr_t noRelay,
                           int length, int style) {
  GUARD("CTalkMgr::PushLineMsg");
  if (!text) return;
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  // The slot may still hold an older record, so each field has to be assigned here; a field added
  // to STalkLine needs its own assignment too.
  STalkLine& record = m_Lines.Push();
  record.strText.assign(text);
  record.nChannel = kind;
  record.dwColor = color;
  record.nSpeaker = speaker;
  const intptr_t values[6] = {flags, extra, currentTab, reserved, breakAtNewline, noRelay};
  std::copy(std::begin(values), std::end(values), record.nValue);
  record.nLength = length;
  record.nStyle = style;
  const DWORD hidden = HiddenMask();
  const DWORD bit = GetChannelMaskBit(kind);
  DWORD lineColor = Palette(static_cast<int>(color & 0xFF));
  DWORD secondColor = 0;
  // The line's text in a work text of this depth, whose room stays for the
  // next push; a push deeper than the work texts has one of its own.
  struct SDepth {
    int& depth;
    explicit SDepth(int& d) : depth(d) { ++depth; }
    // Lowers the depth on each way out, including the early return when the filter drops the line.
    ~SDepth() { --depth; }
  } depth(m_nPushDepth);
  std::string own;
  // The recursive lock lets a push on the same thread enter while another is in progress. A
  // separate text per depth keeps the inner push from overwriting the line the outer one still
  // uses. Depths 1 to 4 use m_Scratch[0] to m_Scratch[3], depth 5 and beyond the local string.
  std::string& line = m_nPushDepth <= kScratchDepth ? m_Scratch[m_nPushDepth - 1] : own;
  line.assign(text);
  if (kind == 15 && !FilterAdvPray(kind, line, static_cast<int>(flags))) return;

  CSelfHelper* self = GetSelfHelper();
  if (g_pGlobalData && self && self->CheckStatus(kExtraRelayStatusBit) && RelaysToExtra(kind, line.c_str(), speaker)) {
    // The box store gets the unresolved colour word, a fixed style of 1, and this method's style
    // as its tag.
    const char* stored = g_pGlobalData->m_ExtraMsg.PushMsg(kind, line.c_str(), color, flags,
                                                           reinterpret_cast<const int*>(extra), 1, style);
    // From here on the rings show the text as the box stored it; null means that no box took the
    // line, and the text stays as it was.
    if (stored) line = stored;
  }

  const SKindRoute& route = RouteOf(kind);
  bool toGeneral = route.general == GEN_YES;
  switch (kind) {
    case 0:
    case 8:
      // The route's GEN_BUBBLE leaves toGeneral false until this result is in, so an emote or the
      // words of a character that is neither player nor KIND_FOURTH stay out of the general ring.
      toGeneral = AddHeadTalk(speaker, line.c_str(), 0, static_cast<int>(flags), 0) == 1;
      break;
    case 3:
    case 7:
      // The colour handed in is ignored for private lines; bit 0 of the flags picks between the
      // two fixed palette entries.
      lineColor = Palette((flags & 1) ? kPrivateMessengerColor : kPrivateColor);
      if (m_bAddSysTime) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        char suffix[16];
        snprintf(suffix, sizeof suffix, " [%02d:%02d]", now.wHour % 100, now.wMinute % 100);
        // Makes room first so that the time is never cut: " [12:34]" takes 8 bytes, which leaves
        // 1024 - 1 - 8 = 1015 for the text. This comes after the relay, so the chat box gets the
        // line without this suffix.
        CutToBytes(line, kLineBytes - 1 - strlen(suffix));
        line += suffix;
      }
      break;
    case 4:
      secondColor = Palette(kSystemOutline);
      break;
    case 9:
      AddHeadTalk(speaker, line.c_str(), 0, 0, 0);
      break;
    case 11:
    case 12:
      // The open tab gets a copy on request, whatever its hidden bit says. Both pushes happen here
      // because the route of these kinds names no ring, so nothing below stores the line a second
      // time.
      if (currentTab) m_Rings[RingOf(m_nCurTab)].PushLineMsg(kind, line.c_str(), lineColor, static_cast<int>(flags), 0,
                                                             breakAtNewline != 0, reinterpret_cast<const BYTE*>(extra));
      m_Rings[RING_INFO].PushLineMsg(kind, line.c_str(), lineColor, static_cast<int>(flags), 0, breakAtNewline != 0,
                                     reinterpret_cast<const BYTE*>(extra));
      break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
      if (!noRelay) {
        CTalkMsg& transient = m_Rings[RING_TRANSIENT];
        // The line stands in the transient ring only from this push until PostWnd returns; the
        // Clear after it stops such lines from piling up.
        transient.PushLineMsg(kind, line.c_str(), lineColor, static_cast<int>(flags), 0, breakAtNewline != 0,
                              reinterpret_cast<const BYTE*>(extra));
        PostWnd(BC_MONITOR, 0, 0);
        transient.Clear();
      }
      break;
    default:
      break;
  }
  if (route.bUnread) SetUnRead(kind, true);
  // The hidden mask is not asked for a kind's own ring, so a hidden channel still fills its own
  // tab.
  const int ring = route.general == GEN_DIRECT ? RING_GENERAL : route.nRing;
  if (ring >= 0) {
    m_Rings[ring].PushLineMsg(kind, line.c_str(), lineColor, static_cast<int>(flags), secondColor,
                              breakAtNewline != 0, reinterpret_cast<const BYTE*>(extra));
  }
  // With bit 8 hidden, a guild line (kind 1) is in the guild ring by now but does not reach the
  // general one.
  if (toGeneral && !(hidden & bit)) {
    m_Rings[RING_GENERAL].PushLineMsg(kind, line.c_str(), lineColor, static_cast<int>(flags), secondColor,
                                      breakAtNewline != 0, reinterpret_cast<const BYTE*>(extra));
  }
}

bool CTalkMgr::RelaysToExtra(int kind, const char* text, int speaker) {
  if (kind == 9 || kind == 10) return false;
  if (kind == 0) {
    const int n = FindSeparator(text, kChannelTable[0].pszSeparator, kMaxNameOffset);
    // The mark follows the name, the separator and a blank, hence n + 2, and needs at least one
    // byte after it. With the name "Ann", n is 3, the mark sits at 5 and the text has at least 7
    // bytes.
    if (n >= 0 && strlen(text) >= static_cast<size_t>(n) + 4 &&
        static_cast<unsigned char>(text[n + 2]) == kHeadOnlyMark)
      return false;
  }
  if (speaker == 0) return true;
  const CSimpleCharacter* found =
      g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(speaker)) : nullptr;
  if (!found) return g_pCharacter && g_pCharacter->GetId() == static_cast<DWORD>(speaker);
  return found->GetKind() == 0 || found->GetKind() == 4;
}

void CTalkMgr::PopWait() {
  // The default arguments ask for no copy in the current tab, so of the rings only the information
  // ring takes this line.
  PushLineMsg(kWaitChannel, "您的角色正在登陆中，请等待20秒，不要立即退出。", kWaitColor);
}

const char* CTalkMgr::ParseTalkName(const char* text, int kind) {
  GUARD("CTalkMgr::ParseTalkName");
  if (!text) return nullptr;
  // Rows 1 to 20, then 0; a line without a channel tries only row 21.
  static const int kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0};
  // Other rows carry kind 21 as well but have no separator. Row 21 ends the name at the first
  // blank.
  static const int kNoChannelOrder[] = {kNoChannel};
  const bool none = kind == kNoChannel;
  const int* rows = none ? kNoChannelOrder : kOrder;
  const int count = none ? 1 : static_cast<int>(sizeof kOrder / sizeof kOrder[0]);
  for (int i = 0; i < count; i++) {
    const SChannelRow& r = kChannelTable[rows[i]];
    // Kind 3 can match two rows, and the order above tries row 3 before row 7.
    const bool tried = r.nKind == kind || (kind == 3 && r.nKind == 7);
    if (!tried || !r.pszSeparator) continue;
    const int at = FindSeparator(text, r.pszSeparator, kMaxNameOffset);
    if (at < 0) continue;
    // The offset is at most kMaxNameOffset, so name and terminator fit the buffer. A text that
    // starts with the separator gives offset 0, which makes the target empty but the result not
    // null.
    memcpy(m_szTalkTarget, text, at);
    m_szTalkTarget[at] = 0;
    // This is the target buffer itself: the next name found or the next SetTalkTarget overwrites
    // it, so a caller that needs the name longer must copy it.
    return m_szTalkTarget;
  }
  return nullptr;
}

bool CTalkMgr::SetTalkTarget(const char* name) {
  if (!name || strlen(name) >= sizeof m_szTalkTarget) return false;
  strcpy(m_szTalkTarget, name);
  return true;
}

int CTalkMgr::GetChannelTex(int row, int style) {
  if (row < 0 || row > 20) return 0;
  static const int kStyled[] = {2635, 2639, 2640};
  if ((row == 0 || row == 1 || row == 2 || row == 4) && style >= 1 && style <= 3) return kStyled[style - 1];
  return kChannelTable[row].nLabel;
}

// The double remainder wraps negative rows too: -1 gives row 20 and 21 gives row 0, so row 21 is
// never returned. The result is null for rows without a separator.
const char* CTalkMgr::GetChannelSeparator(int row) { return kChannelTable[((row % 21) + 21) % 21].pszSeparator; }

const char* CTalkMgr::GetChannelPrefix(int row) { return kChannelTable[((row % 21) + 21) % 21].pszPrefix; }

const char* CTalkMgr::MakeChannelLine(int row, const char* name, const char* text) {
  GUARD("CTalkMgr::MakeChannelLine");
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (row < 0 || row > 20) return nullptr;
  std::string line;
  if (name) {
    const char* separator = kChannelTable[row].pszSeparator;
    // Row 1 with "Ann" and "hi" gives "Ann: hi"; row 5 has no separator and gives "Ann hi".
    line = std::string(name) + (separator ? separator : "") + " ";
  }
  if (text) line += text;
  CutToBytes(line, sizeof m_szChannelLine - 1);
  // The line is put together in a local string first, so name or text may point into the previous
  // result. The cut to 1023 bytes leaves room for the terminator copied here.
  memcpy(m_szChannelLine, line.c_str(), line.size() + 1);
  return m_szChannelLine;
}

bool CTalkMgr::FilterAdvPray(int kind, std::string& text, int hornType) {
  GUARD("CTalkMgr::FilterAdvPray");
  if (text.empty()) return false;
  if (text.find(kNotOnline) != std::string::npos) {
    text.clear();
    return false;
  }
  // The search resumes where the last pair was taken out, so "a#r#rb" becomes "ab".
  for (size_t at = text.find("#r"); at != std::string::npos; at = text.find("#r", at)) text.erase(at, 2);
  if (hornType != 0 && text.size() > static_cast<size_t>(kLoudspeakerCut)) {
    // Cut at the first character boundary at or after byte 256.
    const char* start = text.c_str();
    const char* end = start + text.size();
    // The cut comes before the suffix is added, which keeps the suffix whole. A two-byte character
    // starting at byte 255 is kept, so the result can be 257 bytes long.
    const char* p = start;
    while (p < end && p - start < kLoudspeakerCut) p = NextGbkCharIn(p, end);
    text.resize(static_cast<size_t>(p - start));
  }
  switch (hornType) {
    case 1:
      text += "（小喇叭）";
      break;
    case 2:
      text += "（交易喇叭信息）";
      break;
    case 0: {
      // ParseTalkName also stores what it finds, so a system line with a separator changes the
      // talk target.
      const char* name = ParseTalkName(text.c_str(), kind);
      if (name) {
        // Built in a fixed buffer and copied back into the text's own room.
        const size_t n = strlen(name);
        // If the third byte is a blank and the name has at least three bytes, the first three
        // bytes stay in front and "GM" replaces the rest of the name. "ab Ann: hi" has n = 6 and
        // becomes "ab GM: hi" plus the suffix, while "Ann: hi" becomes "GM: hi" plus the suffix.
        const size_t leadIn = n >= 3 && text[2] == ' ' ? 3 : 0;
        char line[kLineBytes];
        memcpy(line, text.c_str(), leadIn);
        line[leadIn] = '\0';
        BoundedAppend(line, sizeof line, "GM");
        BoundedAppend(line, sizeof line, text.c_str() + n);
        BoundedAppend(line, sizeof line, "（系统信息）");
        text.assign(line);
      } else {
        text += "（系统信息）";
      }
      break;
    }
    default:
      text.clear();
      break;
  }
  CutToBytes(text, kLineBytes - 1);
  return true;
}

int CTalkMgr::BubbleWidth(int pixels, bool npc) {
  int width = npc ? kNpcBubbleWidth : kBubbleWidth;
  const int q = pixels / width, r = pixels % width;
  // A remainder of up to 32 pixels is shared among the q full lines, with some slack, and the
  // width ends on a multiple of 4. For 300 pixels at width 144, q is 2 and r is 12: 144 + 14 =
  // 158, rounded down to 156, plus 4 gives 160, so two lines hold the text. The widest result is
  // 244, for an NPC text of 224 pixels.
  if (r <= 32 && q > 0) width = ((width + (r + 16) / q) & ~3) + 4;
  return width;
}

int CTalkMgr::BreakBubble(const char* text, int width, char lines[3][kBubbleLineBytes]) {
  int count = 0, pixels = 0, widest = 0, used = 0;
  for (int i = 0; i < 3; i++) lines[i][0] = '\0';
  for (const char* p = text; *p && count < 3;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    int bytes = 1, w = CTalkMsg::kPixelsPerByte;
    if (c >= 0x80) {
      // A lone high byte at the end has no partner to copy, so the text ends before it.
      if (!p[1]) break;
      bytes = 2;
      w = c == kIconLead ? CTalkMsg::kFacePixels : 2 * CTalkMsg::kPixelsPerByte;
    }
    // The test for pixels > 0 lets a character wider than the bubble stand alone on a line;
    // without it that character would use up the lines unplaced. The byte test keeps one byte free
    // for the terminator.
    if ((pixels + w > width && pixels > 0) || used + bytes >= kBubbleLineBytes) {
      // Leaves before the copy below could write to a fourth line; the rest of the text is
      // dropped.
      if (++count == 3) break;
      pixels = used = 0;
    }
    memcpy(lines[count] + used, p, static_cast<size_t>(bytes));
    used += bytes;
    lines[count][used] = '\0';
    pixels += w;
    if (pixels > widest) widest = pixels;
    p += bytes;
  }
  return widest;
}

int CTalkMgr::AddHeadTalk(int speaker, const char* text, DWORD color, int word1, int word2) {
  GUARD("CTalkMgr::AddHeadTalk");
  if (!text) return 0;
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (color == 0) color = kDefaultBubbleColor;
  const bool self = g_pCharacter && g_pCharacter->GetId() == static_cast<DWORD>(speaker);
  CSimpleCharacter* other =
      !self && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(speaker)) : nullptr;
  // The talk is recorded before the speaker is known to exist. The slot may be a reused one, so
  // all five fields are set.
  SHeadTalk& talk = m_HeadTalks.Push();
  talk.nSpeaker = speaker;
  talk.strText.assign(text);
  talk.dwColor = color;
  talk.nWord1 = word1;
  talk.nWord2 = word2;
  // A speaker who is neither the player nor on the map gets no bubble, but the line may still go
  // to the chat views.
  if (!self && !other) return 1;

  const size_t length = strlen(text);
  size_t skip = static_cast<unsigned char>(text[0]) == kIconLead ? 3 : 0;
  // The speaker's name and ": " lead the line. A name the client does not
  // know yet (an empty one) is found by the line's own separator instead.
  const char* name = self ? g_pCharacter->GetName() : other->GetInfoText(0);
  size_t nameLength = strlen(name ? name : "");
  if (nameLength == 0) {
    // The search starts behind the three lead bytes, if there are any, so the offset found is the
    // length of the name alone.
    const int at = FindSeparator(text + skip, kChannelTable[0].pszSeparator, kMaxNameOffset);
    if (at > 0) nameLength = static_cast<size_t>(at);
  }
  // The 2 stands for the separator and the blank: for "Ann: hi" skip becomes 5 and the bubble
  // shows "hi".
  skip += nameLength + 2;
  const int kind = self ? KIND_PLAYER : other->GetKind();
  int result = 1;
  // Lines of other kinds are shown whole, without looking for a name, and stay in the bubble.
  if (kind != KIND_PLAYER && kind != KIND_FOURTH) {
    result = 0;
    skip = 0;
  } else if (length >= skip + 2 && static_cast<unsigned char>(text[skip]) == kHeadOnlyMark) {
    // The mark stays at the head of the bubble: the world view draws the
    // emote picture its second byte names.
    result = 0;
  }
  // A text shorter than the expected lead gives an empty bubble text instead of a pointer past its
  // end.
  const char* shown = text + (skip < length ? skip : length);
  const int width = BubbleWidth(STRLEN(shown, 1), kind == KIND_NPC);
  char lines[3][kBubbleLineBytes];
  BreakBubble(shown, width, lines);
  for (int i = 0; i < 3; i++) {
    // The first line is handed over even when empty; an empty second or third one ends the loop.
    if (i > 0 && !lines[i][0]) break;
    if (self) g_pCharacter->SetTalk(i, lines[i]);
    else other->SetTalk(i, lines[i]);
  }
  return result;
}
