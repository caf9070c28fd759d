#include "chat/TalkMgr.h"

#include "engine/core/GbkText.h"

#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "platform/win32/Clock.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

int g_nTrustedMarkup = 0;

namespace {

const int kWaitChannel = 12;
const int kWaitColor = 251;
const int kNoticeKind = 10;  // the notice line of the pet status panel
const int kNoChannel = 21;  // a row without a channel
const int kFirstHintKind = 16, kLastHintKind = 20;
const int kExtraRelayStatusBit = 6;      // the player has the chat box
const unsigned char kNoRelayMark = 0xF9;  // two bytes after a kind-0 speaker's name: not for the box

struct SChannelRow {
  const char* pszSeparator;
  const char* pszPrefix;  // what a player types in front of a line to send it there
  int nKind;
  int nLabel;             // label picture, interface pack
};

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

// The first place, at most `limit` bytes in, where sep starts a one-byte
// character of the text; -1 when none.
int FindSeparator(const char* text, const char* sep, int limit) {
  const size_t n = strlen(sep);
  // Characters as the font pairs them: a lone byte of 0x80 or more does not
  // swallow the separator after it.
  for (const char* p = text; *p && p - text <= limit;) {
    if (static_cast<unsigned char>(*p) < 0x80 && strncmp(p, sep, n) == 0) return static_cast<int>(p - text);
    const char* next = NextGbkChar(p);
    if (next == p) break;  // a lone high byte at the end
    p = next;
  }
  return -1;
}

}  // namespace

void CTalkMgr::Clear(int channels) {
  m_Lines.clear();
  m_HeadTalks.clear();
  m_nChannels = channels;
}

void CTalkMgr::PushLineMsg(int kind, const char* text, DWORD color, int speaker, intptr_t flags, intptr_t extra,
                           intptr_t currentTab, intptr_t reserved, intptr_t breakAtNewline, intptr_t noRelay,
                           int length, int style) {
  GUARD("CTalkMgr::PushLineMsg");
  if (!text) return;
  STalkLine line{text, kind, color, speaker, {flags, extra, currentTab, reserved, breakAtNewline, noRelay},
                 length, style};
  if (kind == kNoticeKind) {
    tagTalkLine stored;
    stored.nKind = kind;
    stored.dwColor = g_EngineSettings.Color(static_cast<int>(color & 0xFF));
    stored.dwTick = GetTickCount();
    stored.nFlags = flags;
    stored.strText = text;
    m_NoticeRing.PushLine(std::move(stored));
  }
  CSelfHelper* self = GetSelfHelper();
  if (g_pGlobalData && self && self->CheckStatus(kExtraRelayStatusBit) &&
      RelaysToExtra(kind, text, speaker)) {
    // The box keeps its own laid-out copy; the line keeps its markup (item
    // links), which the box's plain copy no longer carries.
    g_pGlobalData->m_ExtraMsg.PushMsg(kind, text, color, flags, reinterpret_cast<const int*>(extra), 1, style);
  }
  // Kinds 16-20 go through the transient ring to the system hint (3076 type 0).
  if (kind >= kFirstHintKind && kind <= kLastHintKind && !noRelay) {
    m_Transient.push_back(line);
    PostWnd(BC_MONITOR, 0, 0);
    m_Transient.clear();
  }
  m_Lines.push_back(std::move(line));
  while (static_cast<int>(m_Lines.size()) > kMaxLines) m_Lines.pop_front();
}

const CTalkMsg* CTalkMgr::GetTalk(int n) const { return n == kNoticeKind ? &m_NoticeRing : &m_EmptyRing; }

void CTalkMsg::PushLine(tagTalkLine line) {
  if (m_nCapacity <= 0) return;
  m_Lines.push_back(std::move(line));
  while (static_cast<int>(m_Lines.size()) > m_nCapacity) m_Lines.pop_front();
}

const tagTalkLine* CTalkMsg::GetLine(int i) const {
  return i >= 0 && i < GetCount() ? &m_Lines[static_cast<size_t>(i)] : nullptr;
}

bool CTalkMgr::RelaysToExtra(int kind, const char* text, int speaker) {
  if (kind == 9 || kind == 10) return false;
  if (kind == 0) {
    const int n = FindSeparator(text, kChannelTable[0].pszSeparator, kMaxNameOffset);
    if (n >= 0 && strlen(text) >= static_cast<size_t>(n) + 4 &&
        static_cast<unsigned char>(text[n + 2]) == kNoRelayMark)
      return false;
  }
  if (speaker == 0) return true;
  const CSimpleCharacter* found =
      g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(speaker)) : nullptr;
  if (!found) return g_pCharacter && g_pCharacter->GetId() == static_cast<DWORD>(speaker);
  return found->GetKind() == 0 || found->GetKind() == 4;
}

void CTalkMgr::PopWait() {
  PushLineMsg(kWaitChannel, "您的角色正在登陆中，请等待20秒，不要立即退出。", kWaitColor);
}

const char* CTalkMgr::ParseTalkName(const char* text, int kind) {
  GUARD("CTalkMgr::ParseTalkName");
  if (!text) return nullptr;
  // Rows 1 to 20, then 0; a line without a channel tries only row 21.
  static const int kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0};
  static const int kNoChannelOrder[] = {kNoChannel};
  const bool none = kind == kNoChannel;
  const int* rows = none ? kNoChannelOrder : kOrder;
  const int count = none ? 1 : static_cast<int>(sizeof kOrder / sizeof kOrder[0]);
  for (int i = 0; i < count; i++) {
    const SChannelRow& r = kChannelTable[rows[i]];
    const bool tried = r.nKind == kind || (kind == 3 && r.nKind == 7);
    if (!tried || !r.pszSeparator) continue;
    const int at = FindSeparator(text, r.pszSeparator, kMaxNameOffset);
    if (at < 0) continue;
    memcpy(m_szTalkTarget, text, at);
    m_szTalkTarget[at] = 0;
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

const char* CTalkMgr::GetChannelSeparator(int row) { return kChannelTable[((row % 21) + 21) % 21].pszSeparator; }

const char* CTalkMgr::GetChannelPrefix(int row) { return kChannelTable[((row % 21) + 21) % 21].pszPrefix; }

int CTalkMgr::AddHeadTalk(int speaker, const char* text, DWORD color, int word1, int word2) {
  GUARD("CTalkMgr::AddHeadTalk");
  if (!text) return 0;
  m_HeadTalks.push_back({speaker, text, color, word1, word2});
  while (static_cast<int>(m_HeadTalks.size()) > kMaxHeadTalks) m_HeadTalks.pop_front();
  return 1;
}
