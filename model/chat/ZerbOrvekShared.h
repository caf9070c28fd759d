// The messenger adapter's own helpers and constants, shared by its three
// files (the service and its relay, the friends and voice, the menus and
// the callbacks). Only chat/ZerbOrvek*.cpp include this.
#pragma once

#include "model/chat/ZerbOrvek.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/chat/TalkMgr.h"
#include "model/chat/TeamMember.h"
#include "world/GoodPacks.h"
#include "engine/core/BoundedText.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/MenuManager.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/social/NameGroup.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace zerb {

using namespace platform;

// Slots (index into the table, slot number - 1).
enum ESlot {
  SLOT_INIT = 0,
  SLOT_FINI = 2,
  SLOT_LOGIN_SERVER = 3,
  SLOT_LOGOUT_SERVER = 4,
  SLOT_MOVETO = 7,
  SLOT_OTHER_MOVETO = 8,
  SLOT_APPEAR = 14,
  SLOT_DISAPPEAR = 15,
  SLOT_JOIN_GROUP = 17,
  SLOT_LEAVE_GROUP = 18,
  SLOT_SET_AUDIO = 20,
  SLOT_INVITE_TALK = 22,
  SLOT_STOP_TALK = 23,
  SLOT_SET_MIC = 24,
  SLOT_REG_VOLUME = 25,
  SLOT_SET_VOLUME = 26,
  SLOT_CURRENT_UIN = 29,
  SLOT_ADD_IM_FRIEND = 31,
  SLOT_OP_IM_FRIEND = 32,
  SLOT_OP_GROUP = 33,
  SLOT_SEND_CHAT = 35,
  SLOT_REG_CHAT = 36,
  SLOT_REG_ROLE_INFO = 37,
  SLOT_ROLE_INFO = 38,
  SLOT_REG_FRIEND_OP = 39,
  SLOT_REG_GROUP_OP = 40,
  SLOT_REG_FRIEND_LIST = 41,
  SLOT_REG_FRIEND_STATUS = 42,
  SLOT_REG_HINT = 43,
  SLOT_REG_OWN_STATUS = 44,
  SLOT_MY_STATUS = 45,
  SLOT_REG_ROLE_DETAIL = 47,
  SLOT_SET_ROLE_DETAIL = 48,
  SLOT_INVITE_GAME = 49,
  SLOT_SHARE = 50,
  SLOT_HINT = 51,
};

// The cast is unchecked: Fn must match the real signature and calling convention of that table
// entry, and slot must be an ESlot value, since nothing here tests the index. An entry that was
// not filled comes back as a null pointer, so test the result before calling it.
template <class Fn> inline Fn Slot(int slot) {
  return reinterpret_cast<Fn>(CZerbOrvek::s.fn[slot]);
}

constexpr UINT kFriendsRefresh = 791;
constexpr UINT kClubRefresh = 3630;
constexpr UINT kMenuOpen = 526;
constexpr WORD kRelayHeadMark = 1;
// A position record's 52 bytes are 4 + 20 + 20 + 4 + 4, the fields WritePosition puts down in that
// order; change one size and the total has to follow.
constexpr int kNameField = 16, kPositionSize = 52, kPositionText = 20;
constexpr int kServiceSize = 92, kServiceText = 20, kServiceNameField = 19;
constexpr int kStatusUinAt = 8, kStatusFullAt = 302;
// These offsets join up without gaps: the number takes 8 bytes from 24 to 32, the role name 40 to
// 72, the name 40 to 112 and the group 16 to 128. ReadFriendStatus relies on that to read them in
// one run.
constexpr int kFriendUinAt = 24, kFriendRoleAt = 32, kFriendNameAt = 72,
              kFriendGroupAt = 112, kFriendKindAt = 128;
constexpr int kFriendText = 40, kFriendGroupText = 16;
constexpr int kGameOnlineState = 5;
constexpr int kRefuseFriendsByte = PLAYER_STATE + 4, kRefuseFriendsBit = 6;
constexpr int kIMFeatureStatus = 4;
constexpr DWORD kLoginPromptGap = 5000;
constexpr WORD kChatColour = 0xFF5F, kSentColour = 0xFFEF, kNoticeColour = 251;
constexpr int kPrivateRow = 13, kClientRow = 3, kPartnerRow = 21;
constexpr int kReplyOk = 1, kReplyCancel = 2, kReplyRefused = 3, kReplyBusy = 4,
              kReplyLate = 7;
constexpr int kChecked = 6;
constexpr uint32_t kAnswerBoxTime = 30000, kAnswerBoxFlags = 33;
constexpr const char *kDownloadPage = "http://im.orvek.example/download";

// The messenger entries of a person's menu; an entry's command is its index.
inline const char *const IM_MENUS[] = {
    "发送消息", "邀请语音",     "邀请游戏",    "查看聊天记录",
    "查看资料", "停止语音",     "删除",        "加为好友",
    "邀请组队", "加为缇索好友", "加为亲昵好友"};

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
// Low 1 and high 2 give 0x200000001.
inline uint64_t Uin(DWORD low, DWORD high) {
  return static_cast<uint64_t>(high) << 32 | low;
}

inline const char *OwnName() {
  return g_pCharacter ? g_pCharacter->GetName() : "";
}
inline bool Blank(const char *text) {
  return !text || !*text || IsAllSpace(text, static_cast<int>(strlen(text)));
}
// Two empty texts do not count as the same. TakeProbe depends on this: its cleared entries are
// empty and must not match an empty name.
inline bool Same(const char *a, const char *b) {
  return a && b && *a && strcmp(a, b) == 0;
}
// Points into g_pGameData, so it is null until that object exists and callers have to test it.
inline CConfigData *Config() {
  return g_pGameData ? &g_pGameData->m_Config : nullptr;
}

// A relay record being read: type, result and the sender's name; the user
// number and validation text only when the record is long enough for them.
struct SRelay {
  WORD type = 0, result = 0;
  char sender[kNameField] = {};
  uint64_t uin = 0;
  BYTE validation[8] = {};
  // Shares its bytes with uin: both start at byte 20 of the record, and the type tells which of
  // the two has a meaning.
  WORD callKind = 0;
  int length = 0;
};

// Layout: type at 0, result at 2, a 16-byte name at 4, then an optional tail from byte 20. A false
// return can leave type and result already written in out.
inline bool ReadRelay(const BYTE *record, int length, SRelay &out) {
  ByteReader r(record, length);
  out.type = r.U16();
  out.result = r.U16();
  // One byte longer than the field, so a name filling all 16 bytes still gets its terminator; the
  // bounded copy below then shortens it to fit sender.
  char name[kNameField + 1] = {};
  r.Text(name, sizeof name, kNameField);
  // This test has to come before the tail is set up, which takes for granted that the 20 bytes of
  // the head are there.
  if (r.Failed())
    return false;
  BoundedGbkCopy(out.sender, sizeof out.sender, name);
  out.length = length;
  ByteReader tail(record + 20, length - 20);
  // Read through a separate reader so that tail does not advance, and the number below still
  // starts at byte 20.
  out.callKind = tail.Remaining() >= 2 ? ByteReader(record + 20, 2).U16() : 0;
  if (tail.Remaining() >= 8)
    out.uin = tail.U64();
  // Counts what is left after the number, so the validation needs a record of 36 bytes. One of 30
  // bytes yields the number and leaves the validation zero.
  if (tail.Remaining() >= 8)
    tail.Bytes(out.validation, 8);
  return true;
}

// The record length each type needs before it is read (IM_MSG's view, without
// the leading mark): the head, or the head with a number (and a text).
inline int NeededLength(WORD type) {
  // The head is 2 + 2 + 16 = 20 bytes. A 2-byte call kind makes 22, an 8-byte number 28, and a
  // number with 8 validation bytes 36, matching the tail that ReadRelay takes apart.
  switch (type) {
  case CZerbOrvek::IM_UIN_ANSWER:
    return 28;
  case CZerbOrvek::IM_FRIEND_REQUEST:
  case CZerbOrvek::IM_HANDSHAKE:
    return 36;
  case CZerbOrvek::IM_VOICE_ANSWER:
    return 22;
  default:
    return 20;
  }
}

// Builds and sends a relay record to a target: u16 1, type, result, own
// name, then the extra bytes.
inline void SendRelay(const char *target, WORD type, WORD result,
                      const BYTE *extra, int extraLength) {
  if (Blank(target) || !g_pGameControl)
    return;
  BYTE record[CZerbOrvek::kRelayMax] = {};
  ByteWriter w(record, sizeof record);
  w.U16(kRelayHeadMark);
  w.U16(type);
  w.U16(result);
  // The whole zero-filled field is written, whatever the name's length, so the extra bytes always
  // start at the same offset: 22 here, counting the 2-byte mark.
  char own[kNameField] = {};
  BoundedGbkCopy(own, sizeof own, OwnName());
  w.Bytes(own, kNameField);
  if (extra && extraLength > 0)
    w.Bytes(extra, extraLength);
  // Extra bytes that do not fit in kRelayMax stop the send altogether, so no shortened record goes
  // out.
  if (w.Failed())
    return;
  g_pGameControl->SEND_Zerb_Msg(target, record, w.Pos());
}

// The pending request as a relay (type 0 when none).
inline SRelay Pending() {
  // Parses the stored bytes anew on each call, so the result is a copy and changing it does not
  // alter the pending request.
  SRelay r;
  if (CZerbOrvek::s.nPendingLength > 0)
    ReadRelay(CZerbOrvek::s.pending, CZerbOrvek::s.nPendingLength, r);
  return r;
}

inline void StorePending(const BYTE *record, int length) {
  const int n =
      std::clamp(length, 0, static_cast<int>(sizeof CZerbOrvek::s.pending));
  // Wiped first so that a shorter record leaves no bytes of the previous one behind it. For the
  // same reason record must not point into s.pending itself.
  std::memset(CZerbOrvek::s.pending, 0, sizeof CZerbOrvek::s.pending);
  if (record && n > 0)
    std::memcpy(CZerbOrvek::s.pending, record, static_cast<size_t>(n));
  CZerbOrvek::s.nPendingLength = n;
  CZerbOrvek::s.dwPendingTick = GetTickCount();
}

// A pending request the adapter makes itself: type, result, a name and extra
// bytes.
inline void StoreOwnPending(WORD type, WORD result, const char *name,
                            const BYTE *extra, int extraLength) {
  // Same layout as a received relay without its leading mark, so Pending reads both kinds alike.
  // The head leaves 44 of the 64 bytes for extra.
  BYTE record[64] = {};
  ByteWriter w(record, sizeof record);
  w.U16(type);
  w.U16(result);
  char field[kNameField] = {};
  BoundedGbkCopy(field, sizeof field, name);
  w.Bytes(field, kNameField);
  if (extra && extraLength > 0)
    w.Bytes(extra, extraLength);
  StorePending(record, w.Pos());
}

inline void ClearPending() {
  // The zero length is what makes Pending report type 0; the tick of the last store is left as it
  // was.
  CZerbOrvek::s.nPendingLength = 0;
  std::memset(CZerbOrvek::s.pending, 0, sizeof CZerbOrvek::s.pending);
}

inline void RememberProbe(const char *name) {
  auto &probed = CZerbOrvek::s.szProbed;
  // Moves each name down one place, dropping the oldest, and frees entry 0 for the newest. The
  // ranges overlap, hence memmove.
  std::memmove(&probed[1], &probed[0], sizeof probed - sizeof probed[0]);
  BoundedGbkCopy(probed[0], sizeof probed[0], name);
}

// A remembered name answers once: the match is emptied in place, and the other entries do not move
// up. A name remembered twice can be taken twice.
inline bool TakeProbe(const char *name) {
  for (auto &probed : CZerbOrvek::s.szProbed) {
    if (Same(probed, name)) {
      probed[0] = 0;
      return true;
    }
  }
  return false;
}

inline CNameBase *Group(const char *name) {
  return g_pGlobalData ? g_pGlobalData->m_NameGroup[0].FindTeam(name) : nullptr;
}

inline tagNameMember *FindIn(const char *groupName, const char *name,
                             const char *roleName, DWORD low, DWORD high,
                             CNameBase **group = nullptr) {
  CNameBase *g = Group(groupName);
  const int index = g ? g->FindMember(name, roleName, low, high) : -1;
  // The group is handed back only with a found member, so a caller never gets a group for a failed
  // search.
  if (group)
    *group = index >= 0 ? g : nullptr;
  return g ? g->GetMember(index) : nullptr;
}

// Whether a name is someone the player knows: a friend of either circle or a
// recent private partner.
inline bool KnownPeer(const char *roleName) {
  // Only the role name is given; the name stays null and the number zero in both circles.
  if (FindIn(kGameFriendGroup, nullptr, roleName, 0, 0) ||
      FindIn(kIMFriendGroup, nullptr, roleName, 0, 0)) {
    return true;
  }
  if (!g_pCharacter)
    return false;
  for (const CNameHistory *history : {&g_pCharacter->m_NameHistory}) {
    if (history->FindName(roleName) >= 0)
      return true;
  }
  return false;
}

inline std::string Format(const char *format, va_list args) {
  // Longer text is cut at 255 bytes, which may split a two-byte GBK character, so the result goes
  // through CutGbkString. The call uses up args; the caller must not read from it again.
  char text[256];
  vsnprintf(text, sizeof text, format, args);
  CutGbkString(text, static_cast<int>(strlen(text)));
  return text;
}

inline void PushBox(const std::string &text, intptr_t cancelCode,
                    uint32_t timeOut, uint32_t flags) {
  tagMsgBoxInfo info;
  info.strText = text;
  // Every box pushed here shares this OK code, so the code alone does not tell which question was
  // answered.
  info.nOkCode = MB_IM_INVITE;
  info.nCancelCode = cancelCode;
  info.dwTimeOut = timeOut;
  info.dwFlags = flags;
  CMsgBoxMgr::PushMsg(info);
}

inline void SetConfigFlag(const char *key, BYTE &field, bool on) {
  field = on ? 1 : 0;
  SetConfigString(key, on ? "Yes" : "No");
}

inline void PostRefresh() { PostWnd(kFriendsRefresh, 0, 0); }

// A pushed chat line with the chat store's two messenger flags held.
inline void PushClientLine(int kind, const char *text, WORD colour,
                           uint64_t number, bool noRoleName) {
  if (!g_pGlobalData || !text)
    return;
  // The number goes out lowest byte first: 0x0102 gives 2, 1 and then six zeros. The array lives
  // on this stack frame, so its address is good only during the call below.
  BYTE extra[8];
  for (int i = 0; i < 8; i++)
    extra[i] = static_cast<BYTE>(number >> (8 * i));
  // Both flags must be set before the push and dropped after it, or later lines from elsewhere
  // would count as messenger lines. They return to 0, not to their earlier values.
  g_pGlobalData->m_nIMClientLine = 1;
  g_pGlobalData->m_nIMNoRoleName = noRoleName ? 1 : 0;
  g_pGlobalData->m_TalkMgr.PushLineMsg(kind, text, colour, 0, 1,
                                       reinterpret_cast<intptr_t>(extra));
  g_pGlobalData->m_nIMClientLine = 0;
  g_pGlobalData->m_nIMNoRoleName = 0;
}

// The settings the adapter keeps in the game data ("yes" reads on).
inline void ReadSettings() {
  CConfigData *c = Config();
  if (!c)
    return;
  auto flag = [](const char *key, const char *def) {
    char value[16] = {};
    GetConfigString(key, value, sizeof value, def);
    return static_cast<BYTE>(strcmp(value, "yes") == 0 ? 1 : 0);
  };
  c->m_bIMPrompInstall = flag("IMPrompInstall", "yes");
  c->m_bIMPrompDownLoad = flag("IMPrompDownLoad", "yes");
  c->m_bIMTeamVoice = flag("IMTeamVoice", "no");
  c->m_bIMVoiceInvitable = flag("IMVoiceInvitable", "yes");
  c->m_bIMVoiceTalk = flag("IMVoiceTalk", "yes");
  // A stored volume of 250 becomes 100, and -5 becomes 0.
  c->m_nIMMicVol = std::clamp(GetConfigInt("IMMicVol", 80), 0, 100);
  c->m_bIMFriendAddToLocal = flag("IMFriendAddToLocal", "no");
}

// The caller provides at least 52 bytes. The fields land at 0 (the constant 1), 4 (a), 24 (b), 44
// (x) and 48 (y).
inline void WritePosition(BYTE *out, const char *a, const char *b, int x,
                          int y) {
  ByteWriter w(out, kPositionSize);
  char field[kPositionText] = {};
  w.I32(1);
  BoundedGbkCopy(field, sizeof field, a);
  w.Bytes(field, kPositionText);
  // The field is reused and written in full, so without this a short b would carry the tail of a
  // longer a into the record.
  std::memset(field, 0, sizeof field);
  BoundedGbkCopy(field, sizeof field, b);
  w.Bytes(field, kPositionText);
  w.I32(x);
  w.I32(y);
}

// The friend status record's fields.
struct SFriendStatus {
  char name[kFriendText] = {}, roleName[kFriendText] = {},
       group[kFriendGroupText] = {};
  DWORD low = 0, high = 0;
  int kind = 0;
};

inline SFriendStatus ReadFriendStatus(const SOrvekFriendStatus &record) {
  SFriendStatus f;
  ByteReader r(record.bytes, sizeof record.bytes);
  // One seek is enough for the next five reads, since each ends where the next field starts. The
  // role name comes before the name here, the reverse of the struct's order.
  r.Seek(kFriendUinAt);
  f.low = r.U32();
  f.high = r.U32();
  r.Text(f.roleName, sizeof f.roleName, kFriendText);
  r.Text(f.name, sizeof f.name, kFriendText);
  r.Text(f.group, sizeof f.group, kFriendGroupText);
  r.Seek(kFriendKindAt);
  f.kind = r.U16();
  CutGbkString(f.name, static_cast<int>(strlen(f.name)));
  CutGbkString(f.roleName, static_cast<int>(strlen(f.roleName)));
  CutGbkString(f.group, static_cast<int>(strlen(f.group)));
  return f;
}

inline void ReplaceIfGiven(std::string &field, const char *value) {
  if (!Blank(value))
    field = value;
}

// The first party member with the leader flag, or none.
inline const char *PartyLeader() {
  if (!g_pGameData)
    return nullptr;
  // The returned name points into this list, so copy it if it must outlive a change of the party.
  for (const STeamMember &m : g_pGameData->m_TeamMembers) {
    if (m.IsLeader())
      return m.szName;
  }
  return nullptr;
}

} // namespace zerb
