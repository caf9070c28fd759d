/*
 * Bridges the game and a messenger library that is loaded at run time. Calls into the library go
 * through a table of function pointers that Init fills, and an empty place in the table makes its
 * wrapper do nothing or return zero. StartService registers the callbacks and logs in; after that,
 * library callbacks and relay records from other players update the friend circles, the voice call
 * and the chat lines. A request that needs the player's decision waits in one pending slot until
 * IM_Answer takes it. Shutdown logs out before it ends the library and clears the table.
 */
#include "chat/ZerbOrvek.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "chat/TalkMgr.h"
#include "chat/TeamMember.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/CommandLine.h"
#include "engine/core/BoundedText.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/MenuManager.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "social/NameGroup.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

int g_bIMEnable = 0;

CZerbOrvek::SState CZerbOrvek::s;
int CZerbOrvek::s_nGameFriendRequests = 0;

// The order is a contract: a name's index is its slot, and the ESlot values repeat these indexes.
// Inserting or removing a name shifts the later exports onto the wrong wrappers. For example,
// "orvek_moveto" is the eighth name, so SLOT_MOVETO is 7. A null entry keeps a place without an
// export, and Init skips it.
const char* const CZerbOrvek::kSlotNames[kSlots] = {
    "orvek_init", "orvek_loginAccount", "orvek_fini", "orvek_loginServer", "orvek_logoutServer",
    "orvek_attachedRole", "orvek_detachedRole", "orvek_moveto", "orvek_otherMoveto", "orvek_friends",
    "orvek_friendOnline", "orvek_friendOffline", "orvek_addFriend", "orvek_deleteFriend", "orvek_someOneAppear",
    "orvek_someOneDisappear", "orvek_someOneAction", "orvek_joinGroup", "orvek_leaveGroup", "orvek_kickoutGroup",
    "orvek_setEnableAudio", "orvek_getEnableAudio", "orvek_inviteTalk", "orvek_stopInviteTalk",
    "orvek_setEnableMic", "orvek_RegVolumeObserver", "orvek_setAudioVolume", "orvek_getZerbVersion",
    "orvek_flyTo", "orvek_getCurrentUserUin", nullptr, "orvek_addIMFriend", "orvek_opIMFriend",
    "orvek_opFriendGroup", nullptr, "orvek_sendChatMsg", "orvek_RegChatObserver", "orvek_RegRequestRoleInfo",
    "orvek_onRcvRoleInfo", "orvek_RegOpIMFriendObserver", "orvek_RegOpIMFriendGroupObserver",
    "orvek_RegFriendListObserver", "orvek_RegFriendStatusObserver", "orvek_RegShowHintMsg",
    "orvek_RegIMStatusObserver", "orvek_getMyIMStatus", "orvek_requestIMAutoLogin", "orvek_RegRequestRoleDetail",
    "orvek_setRoleDetail", "orvek_inviteGame", "orvek_shareHappiness", "orvek_opHintMsg",
};

namespace {

using namespace platform;

// Slots (index into the table, slot number - 1).
enum ESlot {
  SLOT_INIT = 0, SLOT_FINI = 2, SLOT_LOGIN_SERVER = 3, SLOT_LOGOUT_SERVER = 4, SLOT_MOVETO = 7,
  SLOT_OTHER_MOVETO = 8, SLOT_APPEAR = 14, SLOT_DISAPPEAR = 15, SLOT_JOIN_GROUP = 17, SLOT_LEAVE_GROUP = 18,
  SLOT_SET_AUDIO = 20, SLOT_INVITE_TALK = 22, SLOT_STOP_TALK = 23, SLOT_SET_MIC = 24, SLOT_REG_VOLUME = 25,
  SLOT_SET_VOLUME = 26, SLOT_CURRENT_UIN = 29, SLOT_ADD_IM_FRIEND = 31, SLOT_OP_IM_FRIEND = 32,
  SLOT_OP_GROUP = 33, SLOT_SEND_CHAT = 35, SLOT_REG_CHAT = 36, SLOT_REG_ROLE_INFO = 37, SLOT_ROLE_INFO = 38,
  SLOT_REG_FRIEND_OP = 39, SLOT_REG_GROUP_OP = 40, SLOT_REG_FRIEND_LIST = 41, SLOT_REG_FRIEND_STATUS = 42,
  SLOT_REG_HINT = 43, SLOT_REG_OWN_STATUS = 44, SLOT_MY_STATUS = 45, SLOT_REG_ROLE_DETAIL = 47,
  SLOT_SET_ROLE_DETAIL = 48, SLOT_INVITE_GAME = 49, SLOT_SHARE = 50, SLOT_HINT = 51,
};

// The cast is unchecked, so Fn must match the real signature of the export in that slot. An empty
// slot comes back as a null Fn, which is why callers test the result before they call it.
template <class Fn>
Fn Slot(int slot) {
  return reinterpret_cast<Fn>(CZerbOrvek::s.fn[slot]);
}

constexpr UINT kFriendsRefresh = 791;
constexpr UINT kClubRefresh = 3630;
constexpr UINT kMenuOpen = 526;
// SendRelay writes this mark in front of a record, while IM_MSG is given the record without it.
// Offsets on the reading side are therefore two bytes smaller: the type is written at 2 and read
// at 0.
constexpr WORD kRelayHeadMark = 1;
// A position is 4 + 20 + 20 + 4 + 4 = 52 bytes, in the order WritePosition writes it: a leading
// number, two texts, x and y.
constexpr int kNameField = 16, kPositionSize = 52, kPositionText = 20;
// StartService fills this size exactly: 20 + 4 + 20 + 4 + 20 + 4 + 19 + 1 = 92 bytes. The
// character name has only 19 bytes because the flag takes the last one.
constexpr int kServiceSize = 92, kServiceText = 20, kServiceNameField = 19;
constexpr int kStatusUinAt = 8, kStatusFullAt = 302;
// The fields follow each other without gaps: the number takes 24 to 31, the role name 32 to 71,
// the name 72 to 111, the group 112 to 127, and the kind starts at 128. ReadFriendStatus seeks
// only to the first and the last and relies on this for the fields between.
constexpr int kFriendUinAt = 24, kFriendRoleAt = 32, kFriendNameAt = 72, kFriendGroupAt = 112, kFriendKindAt = 128;
constexpr int kFriendText = 40, kFriendGroupText = 16;
constexpr int kGameOnlineState = 5;
constexpr int kRefuseFriendsByte = PLAYER_STATE + 4, kRefuseFriendsBit = 6;
constexpr int kIMFeatureStatus = 4;
constexpr DWORD kLoginPromptGap = 5000;
constexpr WORD kChatColour = 0xFF5F, kSentColour = 0xFFEF, kNoticeColour = 251;
constexpr int kPrivateRow = 13, kClientRow = 3, kPartnerRow = 21;
// These values travel to the other player as the result of a relay, so both clients must agree on
// them. kReplyLate is worked out in IM_Answer from a cancel that comes too late.
constexpr int kReplyOk = 1, kReplyCancel = 2, kReplyRefused = 3, kReplyBusy = 4, kReplyLate = 7;
constexpr int kChecked = 6;
constexpr uint32_t kAnswerBoxTime = 30000, kAnswerBoxFlags = 33;
constexpr const char* kDownloadPage = "http://im.orvek.example/download";

// The messenger entries of a person's menu; an entry's command is its index.
const char* const IM_MENUS[] = {"发送消息", "邀请语音", "邀请游戏", "查看聊天记录", "查看资料", "停止语音",
                              "删除",     "加为好友", "邀请组队", "加为缇索好友", "加为亲昵好友"};

// Joins the two halves of a user number. The cast comes before the shift because shifting a 32-bit
// value by 32 is undefined. Low 5 and high 1 give 4294967301. Zero is treated as "no number" by
// the code below.
uint64_t Uin(DWORD low, DWORD high) { return static_cast<uint64_t>(high) << 32 | low; }

const char* OwnName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }
bool Blank(const char* text) { return !text || !*text || IsAllSpace(text, static_cast<int>(strlen(text))); }
// Two empty names do not match, because the first character of a must not be zero. TakeProbe and
// IsVoicePeer rely on this: a cleared field does not equal an empty argument.
bool Same(const char* a, const char* b) { return a && b && *a && strcmp(a, b) == 0; }
CConfigData* Config() { return g_pGameData ? &g_pGameData->m_Config : nullptr; }

// A relay record being read: type, result and the sender's name; the user
// number and validation text only when the record is long enough for them.
struct SRelay {
  WORD type = 0, result = 0;
  char sender[kNameField] = {};
  uint64_t uin = 0;
  BYTE validation[8] = {};
  WORD callKind = 0;
  int length = 0;
};

// The head is 2 + 2 + 16 = 20 bytes, and a shorter record is refused before the tail reader is
// built, so the tail length cannot be negative. The bytes from 20 on are read in two ways: the
// first two as the call kind and the first eight as the user number. Which one has a meaning
// depends on the type, so the caller must pick the right field.
bool ReadRelay(const BYTE* record, int length, SRelay& out) {
  ByteReader r(record, length);
  out.type = r.U16();
  out.result = r.U16();
  // The 16-byte field may come without a terminator, so it is read into 17 bytes. The copy into
  // sender then keeps at most 15 bytes and a terminator.
  char name[kNameField + 1] = {};
  r.Text(name, sizeof name, kNameField);
  if (r.Failed()) return false;
  BoundedGbkCopy(out.sender, sizeof out.sender, name);
  out.length = length;
  ByteReader tail(record + 20, length - 20);
  out.callKind = tail.Remaining() >= 2 ? ByteReader(record + 20, 2).U16() : 0;
  if (tail.Remaining() >= 8) out.uin = tail.U64();
  if (tail.Remaining() >= 8) tail.Bytes(out.validation, 8);
  return true;
}

// The record length each type needs before it is read (IM_MSG's view, without
// the leading mark): the head, or the head with a number (and a text).
int NeededLength(WORD type) {
  // The lengths build on the 20-byte head: 8 more for a user number, another 8 for the validation
  // bytes, or 2 for the call kind. A new type that uses its tail needs a case here; otherwise
  // IM_MSG accepts a bare head and the absent fields stay zero.
  switch (type) {
    case CZerbOrvek::IM_UIN_ANSWER: return 28;
    case CZerbOrvek::IM_FRIEND_REQUEST:
    case CZerbOrvek::IM_HANDSHAKE: return 36;
    case CZerbOrvek::IM_VOICE_ANSWER: return 22;
    default: return 20;
  }
}

// Builds and sends a relay record to a target: u16 1, type, result, own
// name, then the extra bytes.
void SendRelay(const char* target, WORD type, WORD result, const BYTE* extra, int extraLength) {
  // A blank target, no game connection or extra bytes that do not fit all end in a silent return,
  // so the caller cannot tell that nothing was sent.
  if (Blank(target) || !g_pGameControl) return;
  BYTE record[CZerbOrvek::kRelayMax] = {};
  ByteWriter w(record, sizeof record);
  w.U16(kRelayHeadMark);
  w.U16(type);
  w.U16(result);
  char own[kNameField] = {};
  // The name goes into a zeroed field that is written at full width, so the extra bytes start at
  // the same offset however short the name is: 2 + 2 + 2 + 16 = 22 with the mark.
  BoundedGbkCopy(own, sizeof own, OwnName());
  w.Bytes(own, kNameField);
  if (extra && extraLength > 0) w.Bytes(extra, extraLength);
  if (w.Failed()) return;
  g_pGameControl->SEND_Zerb_Msg(target, record, w.Pos());
}

// The pending request as a relay (type 0 when none).
SRelay Pending() {
  SRelay r;
  if (CZerbOrvek::s.nPendingLength > 0) ReadRelay(CZerbOrvek::s.pending, CZerbOrvek::s.nPendingLength, r);
  return r;
}

// There is one slot, so a new request replaces an unanswered one and nobody is told. A record
// longer than the buffer is cut. The tick stored here is what IM_Answer measures the age of the
// request from.
void StorePending(const BYTE* record, int length) {
  const int n = std::clamp(length, 0, static_cast<int>(sizeof CZerbOrvek::s.pending));
  std::memset(CZerbOrvek::s.pending, 0, sizeof CZerbOrvek::s.pending);
  if (record && n > 0) std::memcpy(CZerbOrvek::s.pending, record, static_cast<size_t>(n));
  CZerbOrvek::s.nPendingLength = n;
  CZerbOrvek::s.dwPendingTick = GetTickCount();
}

// A pending request the adapter makes itself: type, result, a name and extra bytes.
void StoreOwnPending(WORD type, WORD result, const char* name, const BYTE* extra, int extraLength) {
  // Uses the layout ReadRelay expects, without the relay mark, so IM_Answer can handle the
  // player's own questions like received requests. The name is cut to the 16-byte field;
  // PromptDelFriend needs a longer one and builds its own record.
  BYTE record[64] = {};
  ByteWriter w(record, sizeof record);
  w.U16(type);
  w.U16(result);
  char field[kNameField] = {};
  BoundedGbkCopy(field, sizeof field, name);
  w.Bytes(field, kNameField);
  if (extra && extraLength > 0) w.Bytes(extra, extraLength);
  StorePending(record, w.Pos());
}

void ClearPending() {
  CZerbOrvek::s.nPendingLength = 0;
  std::memset(CZerbOrvek::s.pending, 0, sizeof CZerbOrvek::s.pending);
}

// Keeps the newest name first: the table moves down one place and the oldest name drops off the
// end. The two ranges overlap, so this must be memmove and not memcpy.
void RememberProbe(const char* name) {
  auto& probed = CZerbOrvek::s.szProbed;
  std::memmove(&probed[1], &probed[0], sizeof probed - sizeof probed[0]);
  BoundedGbkCopy(probed[0], sizeof probed[0], name);
}

// Matches an answer to a probe that was sent and uses the entry up, so one probe admits one
// answer. Clearing the first byte is enough because Same does not match an empty name. A name
// probed twice has two entries and may answer twice.
bool TakeProbe(const char* name) {
  for (auto& probed : CZerbOrvek::s.szProbed) {
    if (Same(probed, name)) {
      probed[0] = 0;
      return true;
    }
  }
  return false;
}

CNameBase* Group(const char* name) { return g_pGlobalData ? g_pGlobalData->m_NameGroup[0].FindTeam(name) : nullptr; }

// A miss gives index -1, and GetMember is relied on to return null for it. The group pointer is
// set only on a hit, so a caller that gets a member can also erase it or insert it again.
tagNameMember* FindIn(const char* groupName, const char* name, const char* roleName, DWORD low, DWORD high,
                      CNameBase** group = nullptr) {
  CNameBase* g = Group(groupName);
  const int index = g ? g->FindMember(name, roleName, low, high) : -1;
  if (group) *group = index >= 0 ? g : nullptr;
  return g ? g->GetMember(index) : nullptr;
}

// Whether a name is someone the player knows: a friend of either circle or a
// recent private partner.
bool KnownPeer(const char* roleName) {
  if (FindIn(kGameFriendGroup, nullptr, roleName, 0, 0) || FindIn(kIMFriendGroup, nullptr, roleName, 0, 0)) {
    return true;
  }
  if (!g_pCharacter) return false;
  for (const CNameHistory* history : {&g_pCharacter->m_NameHistory}) {
    if (history->FindName(roleName) >= 0) return true;
  }
  return false;
}

// vsnprintf stops at 255 bytes, which may split a double-byte character. CutGbkString then trims
// the end, so a long name does not leave half a character in a notice.
std::string Format(const char* format, va_list args) {
  char text[256];
  vsnprintf(text, sizeof text, format, args);
  CutGbkString(text, static_cast<int>(strlen(text)));
  return text;
}

// OK carries the same code for each of these boxes, so the box does not tell what was asked. What
// OK means is decided by the pending record, which has to be stored before the box is pushed.
void PushBox(const std::string& text, intptr_t cancelCode, uint32_t timeOut, uint32_t flags) {
  tagMsgBoxInfo info;
  info.strText = text;
  info.nOkCode = MB_IM_INVITE;
  info.nCancelCode = cancelCode;
  info.dwTimeOut = timeOut;
  info.dwFlags = flags;
  CMsgBoxMgr::PushMsg(info);
}

void SetConfigFlag(const char* key, BYTE& field, bool on) {
  field = on ? 1 : 0;
  SetConfigString(key, on ? "Yes" : "No");
}

void PostRefresh() { PostWnd(kFriendsRefresh, 0, 0); }

// A pushed chat line with the chat store's two messenger flags held.
void PushClientLine(int kind, const char* text, WORD colour, uint64_t number, bool noRoleName) {
  if (!g_pGlobalData || !text) return;
  BYTE extra[8];
  // Lays the number out low byte first, whatever the machine's own order: 0x0102 becomes 02, 01
  // and six zero bytes.
  for (int i = 0; i < 8; i++) extra[i] = static_cast<BYTE>(number >> (8 * i));
  // Both flags are meant for this one PushLineMsg call and are cleared right after it. Left set,
  // they would still be in force when other code pushes an ordinary line.
  g_pGlobalData->m_nIMClientLine = 1;
  g_pGlobalData->m_nIMNoRoleName = noRoleName ? 1 : 0;
  g_pGlobalData->m_TalkMgr.PushLineMsg(kind, text, colour, 0, 1, reinterpret_cast<intptr_t>(extra));
  g_pGlobalData->m_nIMClientLine = 0;
  g_pGlobalData->m_nIMNoRoleName = 0;
}

// The settings the adapter keeps in the game data ("yes" reads on).
void ReadSettings() {
  CConfigData* c = Config();
  if (!c) return;
  auto flag = [](const char* key, const char* def) {
    char value[16] = {};
    GetConfigString(key, value, sizeof value, def);
    return static_cast<BYTE>(strcmp(value, "yes") == 0 ? 1 : 0);
  };
  c->m_bIMPrompInstall = flag("IMPrompInstall", "yes");
  c->m_bIMPrompDownLoad = flag("IMPrompDownLoad", "yes");
  c->m_bIMTeamVoice = flag("IMTeamVoice", "no");
  c->m_bIMVoiceInvitable = flag("IMVoiceInvitable", "yes");
  c->m_bIMVoiceTalk = flag("IMVoiceTalk", "yes");
  // A stored volume outside the range is moved to the nearer end, so 250 becomes 100. With no
  // stored value the volume is 80.
  c->m_nIMMicVol = std::clamp(GetConfigInt("IMMicVol", 80), 0, 100);
  c->m_bIMFriendAddToLocal = flag("IMFriendAddToLocal", "no");
}

// Fills all 52 bytes, so the callers can pass a buffer they have not initialised.
void WritePosition(BYTE* out, const char* a, const char* b, int x, int y) {
  ByteWriter w(out, kPositionSize);
  char field[kPositionText] = {};
  w.I32(1);
  BoundedGbkCopy(field, sizeof field, a);
  w.Bytes(field, kPositionText);
  // The same field serves both texts. Without this reset, the end of a long first text would stay
  // behind a short second one and be sent with it.
  std::memset(field, 0, sizeof field);
  BoundedGbkCopy(field, sizeof field, b);
  w.Bytes(field, kPositionText);
  w.I32(x);
  w.I32(y);
}

// The friend status record's fields.
struct SFriendStatus {
  char name[kFriendText] = {}, roleName[kFriendText] = {}, group[kFriendGroupText] = {};
  DWORD low = 0, high = 0;
  int kind = 0;
};

SFriendStatus ReadFriendStatus(const SOrvekFriendStatus& record) {
  SFriendStatus f;
  ByteReader r(record.bytes, sizeof record.bytes);
  r.Seek(kFriendUinAt);
  f.low = r.U32();
  f.high = r.U32();
  r.Text(f.roleName, sizeof f.roleName, kFriendText);
  r.Text(f.name, sizeof f.name, kFriendText);
  r.Text(f.group, sizeof f.group, kFriendGroupText);
  r.Seek(kFriendKindAt);
  f.kind = r.U16();
  // The buffers are no longer than the fields in the record, so a full field can lose its last
  // byte to the terminator. The three cuts remove a double-byte character that was split that way.
  CutGbkString(f.name, static_cast<int>(strlen(f.name)));
  CutGbkString(f.roleName, static_cast<int>(strlen(f.roleName)));
  CutGbkString(f.group, static_cast<int>(strlen(f.group)));
  return f;
}

// Keeps the name already known when an update arrives with a blank one.
void ReplaceIfGiven(std::string& field, const char* value) {
  if (!Blank(value)) field = value;
}

// The first party member with the leader flag, or none.
const char* PartyLeader() {
  if (!g_pGameData) return nullptr;
  for (const STeamMember& m : g_pGameData->m_TeamMembers) {
    if (m.IsLeader()) return m.szName;
  }
  return nullptr;
}

}  // namespace

// ---- notices ----------------------------------------------------------------

void PromptIMMsg(const char* format, ...) {
  // Without a character or the chat store there is nowhere to show a line, so an early notice is
  // dropped and not kept for later.
  if (!g_pCharacter || !g_pGlobalData || !format) return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  g_pGlobalData->m_TalkMgr.PushLineMsg(3, text.c_str(), kNoticeColour);
}

// Asks about a pending request: cancel has its own code and the box has a time limit.
// PromptIMMsgBoxOKCANCEL has neither.
void PromptIMMsgBox(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  PushBox(text, MB_IM_VOICE_INVITE, kAnswerBoxTime, kAnswerBoxFlags);
}

// Only mode 2 sets the cancel flag, which QueryPeerIM uses for a real question. With another mode
// the box is a plain notice.
void PromptIMMsgBoxOKCANCEL(int mode, const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  PushBox(text, 0, 0, mode == 2 ? MSGBOX_CANCEL : 0);
}

// With a "Ann" and b "Red" the result is "Red[Ann]"; with one name it is that name, and with none
// it is null. The combined text lives in a static buffer that the next call overwrites, while a
// single name is the caller's own pointer. Use the result before calling this again.
const char* FormatIMName(const char* a, const char* b) {
  static char out[96];
  const bool hasA = a && *a, hasB = b && *b;
  if (hasA && hasB) {
    std::snprintf(out, sizeof out, "%s[%s]", b, a);
    return out;
  }
  return hasB ? b : hasA ? a : nullptr;
}

// Returns 1 for the party leader, 0 for another member and -1 for someone outside the party. The
// free function with the same name returns a list index instead, so the two results must not be
// mixed.
int CZerbOrvek::FindTeamMember(const char* roleName) {
  if (!g_pGameData || !roleName) return -1;
  for (const STeamMember& m : g_pGameData->m_TeamMembers) {
    if (m.HasName(roleName)) return m.IsLeader() ? 1 : 0;
  }
  return -1;
}

const char* CZerbOrvek::GetCallKindName(int kind) { return kind == 1 || kind == 2 ? "电话聊天" : "语音聊天"; }

// ---- lifecycle ---------------------------------------------------------------

void CZerbOrvek::Reset() {
  // Puts the state back to its initial values but carries the function table and the loaded flag
  // over, because they describe a library that is still in memory. Without them each wrapper would
  // do nothing until the next Init. The voice peer, the pending request and the login flags are
  // dropped without telling the library or another player.
  const SState fresh;
  void* fn[kSlots];
  std::memcpy(fn, s.fn, sizeof fn);
  const bool loaded = s.bLoaded;
  s = fresh;
  std::memcpy(s.fn, fn, sizeof fn);
  s.bLoaded = loaded;
  s_nGameFriendRequests = 0;
}

// A repeated call ends the earlier session first, while the old pointers are still in the table,
// and only then clears it. A missing export is logged and stays null, which disables that one
// feature and not the whole library. ZERB_init runs even when loading failed; its slot is empty
// then and nothing is called.
bool CZerbOrvek::Init(const char* titleText) {
  GUARD("CZerbOrvek::Init");
  if (s.bLoaded) {
    ZERB_fini();
    s.bLoaded = false;
  }
  std::fill(std::begin(s.fn), std::end(s.fn), nullptr);
  if (LoadMessengerLibrary("../data/zerbOrvek.dll")) {
    s.bLoaded = true;
    for (int slot = 0; slot < kSlots; slot++) {
      if (!kSlotNames[slot]) continue;
      s.fn[slot] = GetMessengerProc(kSlotNames[slot]);
      if (!s.fn[slot]) {
        // The + 6 skips "orvek_", so a missing "orvek_moveto" is logged as "ZERB_Orvek_moveto".
        const std::string line = std::string("ZERB_Orvek_") + (kSlotNames[slot] + 6) + "\n";
        DebugPrint("%s", line.c_str());
      }
    }
  } else {
    DebugPrint("%s", "Load zerbOrvek.dll failed\n");
  }
  ZERB_init(titleText);
  ReadSettings();
  return s.bLoaded;
}

void CZerbOrvek::Shutdown() {
  // ZERB_getCurrentUserUin sets this to 0 once the library has given a user number. The table is
  // cleared after this block because StopService and ZERB_fini still call through it.
  if (s.nInitResult == 0) {
    StopService();
    ZERB_fini();
  }
  std::fill(std::begin(s.fn), std::end(s.fn), nullptr);
  s.bLoaded = false;
}

// Server name, address and port each take the command-line value first and fall back on their own,
// so a command line may give only some of them. An address from the command line also sets
// nFollow, which StartService hands to the login once and then clears.
bool CZerbOrvek::SimpleStartService() {
  GUARD("CZerbOrvek::SimpleStartService");
  if (!g_pGameData || !g_pCharacter) return false;
  const SCommandLine& cl = g_CommandLine;
  const char* serverName = cl.bGiven && cl.szServerName[0] ? cl.szServerName : g_pGameData->GetSelectedGroupName();
  char address[64] = {};
  if (cl.bGiven && cl.szIp[0]) {
    BoundedCopy(address, sizeof address, cl.szIp);
    g_CommandLine.nFollow = 1;
  } else {
    GetGameIniString("ServerIP", address, sizeof address, "");
  }
  if (!address[0]) {
    DebugPrint("%s", "messenger: no messaging server address, the service is not started\n");
    return false;
  }
  // Port 0 on the command line counts as not given. The ini value is used then, or 7000 when there
  // is none.
  const int port = cl.bGiven && cl.nPort != 0 ? cl.nPort : GetGameIniInt("ServerPort", 7000);
  const BYTE flag = g_pCharacter->GetInfo()[PLAYER_SEX];
  return StartService(g_pGameData->GetAccount(), serverName, 0, address, port, g_pGameData->GetAreaName(),
                      g_pGameData->GetSelectedGroup(), g_pCharacter->GetName(), flag);
}

bool CZerbOrvek::StartService(const char* account, const char* serverName, int zero, const char* address, int port,
                              const char* areaText, int groupIndex, const char* characterName, BYTE flag) {
  GUARD("CZerbOrvek::StartService");
  // Builds the service record and compares it with the last one. If they are the same and a login
  // was already made, the login is left alone and only the position is reported. If anything
  // differs, such as the character name, the old service is stopped, its team group is left, and a
  // new login follows.
  s.bStarted = 1;
  BYTE record[kServiceSize] = {};
  ByteWriter w(record, sizeof record);
  // Each text is written at full width from a zeroed buffer. The memcmp below depends on that:
  // leftover bytes after a short text would make equal data look different and force a new login.
  auto text = [&](const char* value, int field) {
    char buffer[kServiceText] = {};
    BoundedGbkCopy(buffer, field, value);
    w.Bytes(buffer, field);
  };
  text(serverName, kServiceText);
  w.I32(zero);
  text(address, kServiceText);
  w.I32(port);
  text(areaText, kServiceText);
  w.I32(groupIndex);
  text(characterName, kServiceNameField);
  w.U8(flag);
  bool same = false;
  if (s.bServerLogin) {
    same = std::memcmp(record, s.service, sizeof record) == 0;
    if (!same) StopService(s.szTeamGroup);
  }
  if (!same) {
    std::memcpy(s.service, record, sizeof record);
    // The callbacks are registered before the login, so anything the library reports while it logs
    // in already reaches the game.
    RegisterCallbacks(true);
    ZERB_loginServer(s.service, g_CommandLine.nFollow, account, 1);
    g_CommandLine.nFollow = 0;
    if (auto reg = Slot<OrvekRegFn<OrvekHintCB>>(SLOT_REG_HINT)) reg([](int, int, int) { return 0; });
    // The library gets the stored voice settings after each new login, so a change made while it
    // was not available takes effect here.
    const CConfigData* c = Config();
    if (auto fn = Slot<OrvekIntIntFn>(SLOT_SET_AUDIO); fn && c) {
      fn(0, c->m_bIMTeamVoice);
      fn(1, 0);
      fn(2, c->m_bIMVoiceInvitable);
    }
    if (auto fn = Slot<OrvekIntFn>(SLOT_SET_MIC); fn && c) fn(c->m_bIMVoiceTalk);
    if (auto fn = Slot<OrvekIntFn>(SLOT_SET_VOLUME); fn && c) fn(c->m_nIMMicVol);
    if (s.nInitResult == 0) {
      SOrvekOwnStatus ignored{};
      ZERB_getMyIMStatus(ignored);
    }
  }
  const int x = g_pCharacter ? g_pCharacter->m_nX : 0, y = g_pCharacter ? g_pCharacter->m_nY : 0;
  ZERB_moveto(g_pGameData ? g_pGameData->GetMapName() : "", g_pGameMap ? g_pGameMap->GetMapName() : "", x, y);
  s.dwServiceTick = s.dwSecondTick = 0;
  g_CommandLine.nFollow = 0;
  return true;
}

// The order matters. The group is left and the call is ended while the login still stands, then
// the callbacks are removed, and the logout comes last so that it does not report back into state
// that is being taken down.
bool CZerbOrvek::StopService(const char* groupName) {
  GUARD("CZerbOrvek::StopService");
  s.dwServiceTick = s.dwSecondTick = 0;
  SOrvekOwnStatus ignored{};
  ZERB_getMyIMStatus(ignored);
  if (groupName && *groupName && strcmp(groupName, s.szTeamGroup) == 0) {
    // StartService passes the shared field itself as groupName, and ZERB_leaveGroup empties that
    // field. The copy keeps the name intact for the whole call.
    char group[sizeof s.szTeamGroup];
    BoundedCopy(group, sizeof group, groupName);
    ZERB_leaveGroup(group, 0);
  }
  ZERB_stopInviteTalk(nullptr, 1);
  RegisterCallbacks(false);
  ZERB_logoutServer();
  // Once automatic friend requests have been sent in this run, the flag is raised and
  // AutoAddGameFriend sends no more.
  if (s_nGameFriendRequests > 0 && g_pMainWnd) {
    if (CConfigData* c = Config(); c && !c->m_bIMFriendAddToLocal) SetConfigFlag("IMFriendAddToLocal", c->m_bIMFriendAddToLocal, true);
  }
  s.bStarted = 0;
  return true;
}

void CZerbOrvek::RegisterCallbacks(bool on) {
  // The registration signature is derived from the type of the callback, so the static_cast in
  // each line below ties a slot to its signature. The same list serves for removal: with on false,
  // each slot is given null.
  auto reg = [on](int slot, auto cb) {
    using CB = decltype(cb);
    if (auto fn = Slot<OrvekRegFn<CB>>(slot)) fn(on ? cb : nullptr);
  };
  reg(SLOT_REG_VOLUME, static_cast<OrvekVolumeCB>(&VolumeObserver_CB));
  reg(SLOT_REG_ROLE_INFO, static_cast<OrvekRoleInfoCB>(&RequestRoleInfo_CB));
  reg(SLOT_REG_CHAT, static_cast<OrvekChatCB>(&RcvChatMsg_CB));
  reg(SLOT_REG_FRIEND_OP, static_cast<OrvekFriendOpCB>(&OpIMFriendResult_CB));
  reg(SLOT_REG_GROUP_OP, static_cast<OrvekGroupOpCB>(&OpIMFriendGroupObserver_CB));
  reg(SLOT_REG_FRIEND_LIST, static_cast<OrvekFriendListCB>(&OnRcvFriendList_CB));
  reg(SLOT_REG_FRIEND_STATUS, static_cast<OrvekFriendStatusCB>(&OnRcvFriendStatus_CB));
  reg(SLOT_REG_OWN_STATUS, static_cast<OrvekOwnStatusCB>(&OnRcvMyIMStatus_CB));
  reg(SLOT_REG_ROLE_DETAIL, static_cast<OrvekRoleDetailCB>(&RequestRoleDetail_CB));
}

bool CZerbOrvek::CheckInstall(int, int) {
  // Called for its side effect: a non-zero number sets nInitResult to 0. The answer itself comes
  // from the flags, and bLoggedIn is written by OnRcvMyIMStatus_CB.
  ZERB_getCurrentUserUin();
  if (!s.bLoaded) return false;
  return s.bLoggedIn != 0;
}

int CZerbOrvek::GetInstalled() { return s.bFullStatus ? 2 : s.bLoggedIn ? 1 : 0; }

// Asks the library each time and keeps no copy, so the number follows a change of user. Zero can
// mean no library, no answer or nobody logged in, and the callers treat these alike.
uint64_t CZerbOrvek::ZERB_getCurrentUserUin() {
  if (!s.fn[SLOT_CURRENT_UIN]) return 0;
  SOrvekOwnStatus status{};
  if (!ZERB_getMyIMStatus(status)) return 0;
  ByteReader r(status.bytes, sizeof status.bytes);
  r.Seek(kStatusUinAt);
  const uint64_t uin = r.U64();
  if (uin != 0) s.nInitResult = 0;
  return uin;
}

// In addFlags, value 1 appends the player's own number and value 2 the eight validation bytes
// after it. With 3 the receiver sees 20 + 8 + 8 = 36 bytes, just what NeededLength asks for a
// handshake. With needLogin set, nothing is sent while logged out.
void CZerbOrvek::SEND_Quest(const char* target, WORD type, WORD result, int addFlags, int needLogin) {
  if (Blank(target) || (needLogin && !s.bLoggedIn)) return;
  BYTE extra[16] = {};
  ByteWriter w(extra, sizeof extra);
  if (addFlags & 1) w.U64(ZERB_getCurrentUserUin());
  if (addFlags & 2) {
    // A fresh nonce for each handshake we take part in.
    for (BYTE& b : s.validation) b = static_cast<BYTE>(Random() & 0xFF);
    w.Bytes(s.validation, sizeof s.validation);
  }
  // Both names are noted before the send because IM_MSG accepts an answer only if it fits what was
  // asked. There is room for one invited name, so a second invitation replaces the first, and an
  // acceptance from the first player is then ignored.
  if (type == IM_UIN_PROBE) RememberProbe(target);
  if (type == IM_VOICE_INVITE) BoundedGbkCopy(s.szInvited, sizeof s.szInvited, target);
  SendRelay(target, type, result, extra, w.Pos());
}

// ---- thin wrappers ------------------------------------------------------------

void CZerbOrvek::ZERB_init(const char* titleText) {
  if (auto fn = Slot<OrvekTextFn>(SLOT_INIT)) fn(titleText);
}

void CZerbOrvek::ZERB_fini() {
  if (auto fn = Slot<OrvekVoidFn>(SLOT_FINI)) fn();
}

void CZerbOrvek::ZERB_loginServer(const BYTE* record, int follow, const char* account, int started) {
  // Set even when the slot is empty. StartService reads this flag to decide whether there is an
  // earlier record to compare with.
  s.bServerLogin = 1;
  if (auto fn = Slot<OrvekLoginFn>(SLOT_LOGIN_SERVER)) fn(record, follow, account, started);
}

void CZerbOrvek::ZERB_logoutServer() {
  s.bServerLogin = 0;
  if (auto fn = Slot<OrvekVoidFn>(SLOT_LOGOUT_SERVER)) fn();
}

void CZerbOrvek::ZERB_moveto(const char* textA, const char* textB, int x, int y) {
  // A first text that is empty or starts with a digit is not reported: "12abc" is skipped, while
  // "abc12" is sent.
  if (!textA || !*textA || (*textA >= '0' && *textA <= '9')) return;
  auto fn = Slot<OrvekPositionFn>(SLOT_MOVETO);
  if (!fn) return;
  BYTE position[kPositionSize];
  WritePosition(position, textA, textB, x, y);
  fn(position);
}

void CZerbOrvek::ZERB_otherMoveto(const char* roleName, const char* textA, const char* textB, int x, int y) {
  auto fn = Slot<OrvekNamedPositionFn>(SLOT_OTHER_MOVETO);
  if (!fn || !roleName) return;
  BYTE position[kPositionSize];
  WritePosition(position, textA, textB, x, y);
  fn(roleName, position);
}

void CZerbOrvek::ZERB_someOneAppear(const char* roleName, const char* textA, const char* textB, int x, int y) {
  auto fn = Slot<OrvekNamedPositionFn>(SLOT_APPEAR);
  if (!fn || !s.bLoggedIn || !roleName) return;
  BYTE position[kPositionSize];
  WritePosition(position, textA, textB, x, y);
  fn(roleName, position);
}

void CZerbOrvek::ZERB_someOneDisappear(const char* roleName) {
  if (auto fn = Slot<OrvekTextFn>(SLOT_DISAPPEAR); fn && s.bLoggedIn && roleName) fn(roleName);
}

void CZerbOrvek::ZERB_setEnableMic(bool on) {
  if (CConfigData* c = Config()) SetConfigFlag("IMVoiceTalk", c->m_bIMVoiceTalk, on);
  if (auto fn = Slot<OrvekIntFn>(SLOT_SET_MIC)) fn(on ? 1 : 0);
}

void CZerbOrvek::ZERB_setAudioVolume(int volume) {
  // Limits the value first, so the setting and the library get the same number: -5 becomes 0 and
  // 130 becomes 100. The setting is kept even without the library, and StartService passes it on
  // at the next login.
  volume = std::clamp(volume, 0, 100);
  if (CConfigData* c = Config()) {
    c->m_nIMMicVol = volume;
    SetConfigInt("IMMicVol", volume);
  }
  if (auto fn = Slot<OrvekIntFn>(SLOT_SET_VOLUME)) fn(volume);
}

void CZerbOrvek::ZERB_setEnableAudio(int kind, bool on) {
  // Only kinds 0 and 2 have a stored setting; another kind reaches the library alone and is not
  // remembered.
  if (CConfigData* c = Config()) {
    if (kind == 0) SetConfigFlag("IMTeamVoice", c->m_bIMTeamVoice, on);
    if (kind == 2) SetConfigFlag("IMVoiceInvitable", c->m_bIMVoiceInvitable, on);
  }
  if (auto fn = Slot<OrvekIntIntFn>(SLOT_SET_AUDIO)) fn(kind, on ? 1 : 0);
}

bool CZerbOrvek::IsTeamVoiceOn() {
  const CConfigData* c = Config();
  return c && c->m_bIMTeamVoice;
}

bool CZerbOrvek::ZERB_getMyIMStatus(SOrvekOwnStatus& out) {
  auto fn = Slot<OrvekStatusFn>(SLOT_MY_STATUS);
  if (!fn) return false;
  BYTE buffer[sizeof out.bytes] = {};
  // The answer is taken from the returned pointer, which need not be the buffer that was passed
  // in. It must point to a whole status record. On failure the caller's record is left as it was.
  const BYTE* answer = fn(buffer);
  if (!answer) return false;
  std::memcpy(out.bytes, answer, sizeof out.bytes);
  return true;
}

void CZerbOrvek::ZERB_addIMFriend(const char* roleName, DWORD low, DWORD high, const BYTE* validation, int confirmed) {
  if (auto fn = Slot<OrvekAddFriendFn>(SLOT_ADD_IM_FRIEND)) fn(roleName, low, high, validation, confirmed);
}

void CZerbOrvek::ZERB_onRcvRoleInfo(const char* roleName, DWORD low, DWORD high) {
  if (auto fn = Slot<OrvekRoleInfoFn>(SLOT_ROLE_INFO)) fn(roleName, low, high);
}

void CZerbOrvek::ZERB_setRoleDetail(const SOrvekRoleDetail& detail) {
  if (auto fn = Slot<OrvekRoleDetailFn>(SLOT_SET_ROLE_DETAIL)) fn(detail);
}

void CZerbOrvek::ZERB_inviteGame(DWORD low, DWORD high) {
  if (auto fn = Slot<OrvekNumberFn>(SLOT_INVITE_GAME)) fn(low, high);
}

void CZerbOrvek::ZERB_opHintMsg(int a, int b, int c) {
  if (auto fn = Slot<OrvekHintFn>(SLOT_HINT); fn && s.bLoggedIn) fn(a, b, c);
}

void CZerbOrvek::ZERB_shareHappiness(int kind, int value, const char* text) {
  if (auto fn = Slot<OrvekShareFn>(SLOT_SHARE); fn && s.bLoggedIn) fn(kind, value, text);
}

void CZerbOrvek::ShareInfKill(const char* target, bool boss) {
  if (!boss || Blank(target)) return;
  char text[128];
  std::snprintf(text, sizeof text, "%s战胜了超级首领 %s\46!", OwnName(), target);
  ZERB_shareHappiness(1, 8, text);
}

void CZerbOrvek::ZERB_opIMFriend(int op, DWORD low, DWORD high, const char* group) {
  // Number zero means the person has no messenger identity to act on, so the library is not
  // called.
  if (Uin(low, high) == 0) return;
  if (auto fn = Slot<OrvekOpFriendFn>(SLOT_OP_IM_FRIEND)) fn(op, low, high, group);
}

void CZerbOrvek::ZERB_opFriendGroup(int op, const char* name, const char* newName) {
  if (auto fn = Slot<OrvekOpGroupFn>(SLOT_OP_GROUP)) fn(op, name, newName);
}

int CZerbOrvek::ZERB_sendChatMsg(const char* roleName, const char* text, uint64_t* outNumber, int byMenu) {
  auto fn = Slot<OrvekChatFn>(SLOT_SEND_CHAT);
  if (!fn || !text) return 0;
  // Picks the recipient in three steps: the chat target chosen earlier, if it is a known member;
  // then the game friend with this role name; then, unless byMenu is set, the messenger friend
  // with this name. When a target is set, a friend found by name counts only with the same number,
  // so a line does not go to a namesake. Target 7 and a friend with number 9 give no recipient and
  // the result 0.
  const uint64_t target = Uin(s.dwChatTarget[0], s.dwChatTarget[1]);
  uint64_t number = 0;
  if (target && IM_GetMember(nullptr, nullptr, s.dwChatTarget[0], s.dwChatTarget[1])) number = target;
  auto accept = [&](const tagNameMember* m) {
    if (number || !m) return;
    const uint64_t n = Uin(m->dwUserLow, m->dwUserHigh);
    if (n && (target == 0 || target == n)) number = n;
  };
  accept(FindIn(kGameFriendGroup, nullptr, roleName, 0, 0));
  if (!byMenu) accept(FindIn(kIMFriendGroup, roleName, nullptr, 0, 0));
  if (!number) return 0;
  // Set before the send, so the caller has the number even when the library refuses the message.
  if (outNumber) *outNumber = number;
  return fn(static_cast<DWORD>(number), static_cast<DWORD>(number >> 32), text) ? 1 : 0;
}

// ---- the relay ------------------------------------------------------------------

WORD CZerbOrvek::PendingType() { return s.nPendingLength > 0 ? Pending().type : 0; }

// Takes one relay record from another player. The length is checked twice: ReadRelay needs the
// 20-byte head to learn the type, and NeededLength then gives the minimum for that type. A 24-byte
// IM_UIN_ANSWER passes the first check and is dropped by the second, which wants 28.
void CZerbOrvek::IM_MSG(const BYTE* record, int length) {
  GUARD("CZerbOrvek::IM_MSG");
  SRelay r;
  if (!record || length <= 0 || !ReadRelay(record, length, r)) {
    LogDroppedFrame("CZerbOrvek::IM_MSG: a relay record of %d bytes dropped, too short to read", length);
    return;
  }
  if (length < NeededLength(r.type)) {
    LogDroppedFrame("CZerbOrvek::IM_MSG: a relay of type %u and %d bytes dropped, too short for its type", r.type, length);
    return;
  }
  const char* sender = r.sender;
  const bool logged = CheckLoginAndPrompt(nullptr, false);
  const DWORD low = static_cast<DWORD>(r.uin), high = static_cast<DWORD>(r.uin >> 32);
  switch (r.type) {
    case IM_NOT_LOGGED:
      PromptIMMsg(logged ? "%s 未安装或未登录缇索" : "%s 的客户端为缇索版本，和您的不一致", sender);
      break;
    case IM_FRIEND_REQUEST:
    case IM_HANDSHAKE:
      if (!logged) {
        SEND_Quest(sender, IM_NOT_LOGGED);
        break;
      }
      // Stored before the reply or the box, because IM_Answer works only from the pending slot. A
      // player whose refuse bit is set answers at once, and no box is shown.
      StorePending(record, length);
      if (g_pCharacter && (g_pCharacter->GetInfo()[kRefuseFriendsByte] >> kRefuseFriendsBit & 1)) {
        IM_Answer(kReplyRefused, 5);
      } else {
        PromptIMMsgBox("%s 请求将您加为好友", sender);
      }
      break;
    case IM_FRIEND_REFUSED:
      if (r.result != 1) PromptIMMsg("%s %s", sender, "拒绝了您的好友邀请");
      break;
    case IM_UIN_PROBE:
      // The player's number goes only to friends of either circle and recent chat partners.
      // Another player's probe gets no reply at all.
      if (logged && KnownPeer(sender)) SEND_Quest(sender, IM_UIN_ANSWER, 0, 1);
      break;
    case IM_UIN_ANSWER:
      // An answer that was not asked for is ignored, so a player cannot hand the library a number
      // for a name that was not probed.
      if (TakeProbe(sender)) ZERB_onRcvRoleInfo(sender, low, high);
      break;
    case IM_VOICE_INVITE: {
      StorePending(record, length);
      const CConfigData* c = Config();
      // The order of these tests decides the reply: invitations switched off, then a call already
      // running, then not logged in. The first two answer through IM_Answer and need the stored
      // record. The third replies with another type, so it clears the slot itself.
      if (!c || !c->m_bIMVoiceInvitable) {
        IM_Answer(kReplyRefused, 5);
      } else if (s.szVoicePeer[0]) {
        IM_Answer(kReplyBusy, 5);
      } else if (!logged) {
        ClearPending();
        SEND_Quest(sender, IM_NOT_LOGGED);
      } else if (r.result == 1) {
        PromptIMMsgBox("有人慕名而来，在电话亭呼叫您电话语音啦");
      } else if (r.result == 2) {
        PromptIMMsgBox("缘分从天而降，有人在电话亭呼叫您电话语音啦");
      } else {
        PromptIMMsgBox("%s 邀请您%s", FormatIMName(IM_FindNameByName2(sender), sender), GetCallKindName(0));
      }
      break;
    }
    case IM_VOICE_ANSWER: {
      const int kind = r.callKind;
      const bool phone = kind == 1 || kind == 2;
      switch (r.result) {
        case kReplyOk:
          if (!Same(s.szInvited, sender)) break;  // no invitation of ours to that player
          s.szInvited[0] = 0;
          // Another call may have started between the invitation and this acceptance. The running
          // call is kept and the late acceptor is told that the line is busy.
          if (s.szVoicePeer[0]) {
            SEND_Quest(sender, IM_VOICE_ANSWER, kReplyBusy);
            ClearPending();
            break;
          }
          if (phone) PromptIMMsg("%s 接听了电话，语音接通啦", sender);
          else PromptIMMsg("%s 接受了您的%s邀请", sender, GetCallKindName(kind));
          ZERB_stopInviteTalk(nullptr, 1);
          // The inviter opens the channel under its own name, and the invited side joins under the
          // inviter's name in IM_Answer, so both meet in the same one. The true below records this
          // for ZERB_stopInviteTalk, which has to close the channel by the same name.
          ZERB_inviteTalk(OwnName());
          SetVoicePeer(sender, kind, true);
          break;
        case kReplyBusy:
          PromptIMMsg("%s 正在语音中", sender);
          // Serves the side that accepted too late: it recorded the inviter as its peer when it
          // accepted, so the busy reply has to end that call here.
          if (IsVoicePeer(sender)) ZERB_stopInviteTalk(sender, 0);
          break;
        case kReplyCancel:
          if (phone) PromptIMMsg("很抱歉，%s 拒绝接听电话，稍候再试吧", sender);
          else PromptIMMsg("%s 拒绝了您的邀请", sender);
          break;
        case kReplyLate:
          if (phone) PromptIMMsg("很抱歉，电话呼叫 %s 无应答，稍候再试吧", sender);
          else PromptIMMsg("%s 拒绝了您的邀请", sender);
          break;
        default: PromptIMMsg("%s 拒绝邀请语音", sender); break;
      }
      // A refusal uses up the invitation too, so a later acceptance from the same player no longer
      // starts a call.
      if (r.result != kReplyOk && Same(s.szInvited, sender)) s.szInvited[0] = 0;
      break;
    }
    // ZERB_stopInviteTalk sends an IM_VOICE_END of its own. The side that hung up first has no
    // peer any more and ignores it, so the two clients do not keep answering each other.
    case IM_VOICE_END: ZERB_stopInviteTalk(sender, 0); break;
    case IM_NO_CLIENT:
      if (!logged) {
        if (r.result == 1) {
          PromptIMMsg("%s 刚刚给您拨电话了，可是您没有安装海卓缇索，所以不能接通。（详情查看%s）", sender, kDownloadPage);
        } else {
          PromptIMMsg("%s 想加您为好友，可是您没有安装海卓缇索", sender);
        }
      }
      [[fallthrough]];
    case IM_HINT:
      if (logged) {
        ByteReader h(record + 4, length - 4);
        const int a = h.I32(), b = h.I32();
        ZERB_opHintMsg(a, b, r.result == 1 ? 1 : 2);
      }
      break;
    case IM_HANDSHAKE_ANSWER:
      // A refusal is a bare 20-byte head, which NeededLength lets through. The 36 bytes that an
      // acceptance needs are therefore checked here.
      if (r.result == kReplyOk && length >= 36) ZERB_addIMFriend(sender, low, high, r.validation, 1);
      else PromptIMMsg("%s 未安装或未登录缇索，增加 %s 为好友失败", sender, sender);
      break;
    default: break;
  }
}

// Settles the pending request with the player's reply or an automatic one. The slot is copied and
// cleared before anything else happens, so a request is answered once and a new one stored on the
// way is not wiped. A checkState of 6 matters only for a voice invitation, where it also switches
// further invitations off; the automatic answers from IM_MSG pass 5.
void CZerbOrvek::IM_Answer(int reply, int checkState) {
  GUARD("CZerbOrvek::IM_Answer");
  if (s.nPendingLength <= 0) return;
  const SRelay p = Pending();
  BYTE saved[sizeof s.pending];
  const int savedLength = s.nPendingLength;
  std::memcpy(saved, s.pending, sizeof saved);
  // The unsigned difference stays right when the tick counter wraps: 0x10 minus 0xFFFFFFF0 gives
  // 32.
  const DWORD age = GetTickCount() - s.dwPendingTick;
  ClearPending();
  const char* who = p.sender;
  const DWORD low = static_cast<DWORD>(p.uin), high = static_cast<DWORD>(p.uin >> 32);
  switch (p.type) {
    case IM_FRIEND_REQUEST:
      if (reply == kReplyOk) ZERB_addIMFriend(who, low, high, p.validation, 0);
      else SEND_Quest(who, IM_FRIEND_REFUSED, static_cast<WORD>(reply));
      break;
    case IM_VOICE_INVITE: {
      const int kind = p.result;
      const bool phone = kind == 1 || kind == 2;
      int result = reply;
      // Only a cancel can become late; an acceptance counts however old the request is. The
      // inviter of a phone call then reads that nobody answered, not that the call was refused.
      if (reply == kReplyCancel && age > kAnswerTimeout) result = kReplyLate;
      const char* clientName = IM_FindNameByName2(who);
      // An ordinary voice call is accepted only while the inviter can still be found by a
      // messenger name; otherwise the player gets a notice and no answer is sent. Kinds 1 and 2
      // skip this test, as a phone caller need not be a friend.
      if (result == kReplyOk && kind == 0 && !clientName) {
        PromptIMMsg("%s 已经下线或者关闭了缇索，语音连接失败", who);
      } else {
        // The call kind goes out low byte first, as ReadRelay reads callKind, and brings the
        // record to the 22 bytes NeededLength wants for this type.
        BYTE extra[2] = {static_cast<BYTE>(kind), static_cast<BYTE>(kind >> 8)};
        SendRelay(who, IM_VOICE_ANSWER, static_cast<WORD>(result), extra, sizeof extra);
        if (result == kReplyOk) {
          if (phone) PromptIMMsg("您接听了 %s 的电话，语音接通啦", who);
          else PromptIMMsg("您接受了 %s 的%s邀请", who, GetCallKindName(kind));
          // The old call must end before the new peer is recorded. ZERB_stopInviteTalk with null
          // ends whichever call is stored, so after SetVoicePeer it would hang up on the player
          // just accepted.
          ZERB_stopInviteTalk(nullptr, 1);
          ZERB_inviteTalk(who);
          SetVoicePeer(who, kind, false);
        } else if (result == kReplyBusy) {
          PromptIMMsg("%s 想邀请您%s", who, GetCallKindName(kind));
        } else if (phone) {
          if (result == kReplyLate) PromptIMMsg("%s 曾经打电话给您，很可惜，您没有及时接听电话", who);
          else PromptIMMsg("您拒绝了接听 %s 的电话", who);
        } else {
          PromptIMMsg("您拒绝了 %s 的%s邀请", who, GetCallKindName(kind));
        }
      }
      if (checkState == kChecked) ZERB_setEnableAudio(2, false);
      break;
    }
    case IM_REPLACE_CALL:
      if (reply == kReplyOk) {
        ZERB_stopInviteTalk(nullptr, 1);
        // For this type the result field holds the call kind that InviteVoice stored, so the new
        // invitation keeps the kind the player first asked for.
        SEND_Quest(who, IM_VOICE_INVITE, p.result);
        if (p.result == 1 || p.result == 2) PromptIMMsg("恭喜您一线牵成功，缘分马上降临，电话连接中，请稍候...");
        else PromptIMMsg("您邀请 %s %s", who, GetCallKindName(0));
      }
      break;
    case IM_DELETE_FRIEND: {
      if (reply != kReplyOk) break;
      // Our own record: the name (40 bytes), the number, the group (16 bytes).
      ByteReader r(saved, savedLength);
      // ReadRelay took only the first 16 bytes of the name, so the saved copy is read again: 4 +
      // 40 + 8 + 16 = 68 bytes. If the record was cut when it was stored, the reader fails and
      // nothing is deleted.
      r.Skip(4);
      char name[kFriendText + 1] = {}, group[kFriendGroupText + 1] = {};
      r.Text(name, sizeof name, kFriendText);
      const uint64_t number = r.U64();
      r.Text(group, sizeof group, kFriendGroupText);
      if (r.Failed()) break;
      const DWORD nlow = static_cast<DWORD>(number), nhigh = static_cast<DWORD>(number >> 32);
      const tagNameMember* m = FindIn(group, name, name, 0, 0);
      // A game friend is deleted through the game connection by role name, the others through the
      // messenger by number. An entry that is no game friend and has no number is left alone.
      if (strcmp(group, kGameFriendGroup) == 0 && m && (m->dwFlags & NM_GAME_FRIEND)) {
        if (g_pGameControl) g_pGameControl->SEND_Del_Friend(m->strRoleName.c_str());
      } else if (number) {
        if (m && IsVoicePeer(m->strRoleName.c_str())) ZERB_stopInviteTalk(m->strRoleName.c_str(), 1);
        PromptIMMsg("您删除了好友 %s ", name);
        ZERB_opIMFriend(2, nlow, nhigh, group);
      }
      break;
    }
    case IM_ADD_FRIEND:
      if (reply == kReplyOk) SEND_Add_Friend(who, 1);
      break;
    case IM_HANDSHAKE: {
      BYTE extra[16] = {};
      int n = 0;
      // An acceptance returns the asker's own validation bytes after the player's number, 8 + 8 =
      // 16 extra bytes. A refusal sends the head only.
      if (reply == kReplyOk) {
        ByteWriter w(extra, sizeof extra);
        w.U64(ZERB_getCurrentUserUin());
        w.Bytes(p.validation, 8);
        n = w.Pos();
      }
      SendRelay(who, IM_HANDSHAKE_ANSWER, static_cast<WORD>(reply), extra, n);
      break;
    }
    default: {
      char line[64];
      std::snprintf(line, sizeof line, "wIMType = %d;wIMResult = %d \n", p.type, p.result);
      DebugPrint("%s", line);
      break;
    }
  }
}

// ---- friends ----------------------------------------------------------------------

void CZerbOrvek::RcvFriendStatus(const char* name, const char* roleName, DWORD low, DWORD high, const char* groupName,
                                 int kind, bool refresh) {
  // The kind drives both circles: 1 means offline, 2 online and linked, 3 no longer linked, and 4
  // linked with nothing said about being online. In the game circle 1 and 3 are handled alike. A
  // group name other than the messenger circle's, null included, counts as the game circle.
  GUARD("CZerbOrvek::RcvFriendStatus");
  if (!g_pGlobalData) return;
  name = name ? name : "";
  roleName = roleName ? roleName : "";
  if (strcmp(groupName ? groupName : "", kIMFriendGroup) != 0) {
    // A friend of the game's circle: by number, else by role name.
    CNameBase* group = Group(kGameFriendGroup);
    int index = -1;
    if (group && Uin(low, high)) index = group->FindMember(nullptr, nullptr, low, high);
    if (group && index < 0 && *roleName) index = group->FindMember(nullptr, roleName, 0, 0);
    tagNameMember* m = group ? group->GetMember(index) : nullptr;
    if ((kind == 1 || kind == 3) && m) {
      m->dwFlags &= ~(NM_ONLINE | NM_IM_LINKED);
      // An entry that was here only because of the messenger goes away, while a game friend stays.
      // If the game has that friend online, the messenger's number and name are dropped and
      // NM_ONLINE is put back. A game friend who is offline in both keeps the number.
      if (!(m->dwFlags & NM_GAME_FRIEND)) {
        group->EraseMember(index);
        m = nullptr;
      } else if (m->dwFlags & NM_GAME_ONLINE) {
        m->dwUserLow = m->dwUserHigh = 0;
        m->strName.clear();
        m->dwFlags |= NM_ONLINE;
      }
    } else if (kind == 2) {
      // NB_AddMember returns the group and not the member, so the new entry has to be looked up
      // again before its fields can be set.
      if (!m && *roleName) {
        group = NB_AddMember(name, roleName, low, high, NM_ONLINE | NM_IM_LINKED, kGameFriendGroup);
        index = group ? group->FindMember(nullptr, roleName, 0, 0) : -1;
        m = group ? group->GetMember(index) : nullptr;
        AutoAddGameFriend(name, roleName, low, high);
      }
      if (m) {
        m->strName = name;
        m->dwUserLow = low;
        m->dwUserHigh = high;
        ReplaceIfGiven(m->strRoleName, roleName);
        m->dwFlags |= NM_ONLINE | NM_IM_LINKED;
      }
    } else if (kind == 4 && m) {
      ReplaceIfGiven(m->strName, name);
      ReplaceIfGiven(m->strRoleName, roleName);
      m->dwUserLow = low;
      m->dwUserHigh = high;
      m->dwFlags |= NM_IM_LINKED;
    }
    if (m) {
      // Game-online has a meaning only for a game friend, so an entry without that mark must not
      // keep it.
      if (!(m->dwFlags & NM_GAME_FRIEND)) m->dwFlags &= ~NM_GAME_ONLINE;
      // The name is copied so that the argument does not point into the member that is being
      // inserted again. The member pointer is not used after this call.
      const std::string role = m->strRoleName;
      group->InsertMember(nullptr, role.c_str(), m->dwUserLow, m->dwUserHigh);
    }
    // An empty circle is removed. Lookups then find no group, which the code treats like a group
    // without members.
    if (group && group->MemberCount() == 0) g_pGlobalData->m_NameGroup[0].DelTeam(kGameFriendGroup);
    if (refresh) PostRefresh();
    return;
  }
  // The messenger's own circle.
  CNameBase* group = Group(kIMFriendGroup);
  int index = group ? group->FindMember(name, roleName, low, high) : -1;
  if (kind == 1 && index < 0) return;  // an unknown friend going off line says nothing
  if (index < 0) {
    // For kinds other than 1 an unknown friend is added without flags, and the switch below sets
    // them.
    group = NB_AddMember(name, roleName, low, high, 0, kIMFriendGroup);
    index = group ? group->FindMember(name, roleName, low, high) : -1;
  }
  tagNameMember* m = group ? group->GetMember(index) : nullptr;
  if (!m) return;
  switch (kind) {
    case 1:
      m->strName = name;
      m->dwUserLow = low;
      m->dwUserHigh = high;
      // A role name belongs to a friend who is in the game, so going offline clears it. The
      // messenger name and the number stay and still identify the friend.
      m->strRoleName.clear();
      m->dwFlags &= ~NM_ONLINE;
      break;
    case 3:
      m->strName = name;
      m->dwUserLow = low;
      m->dwUserHigh = high;
      m->strRoleName.clear();
      m->dwFlags &= ~NM_IM_LINKED;
      break;
    case 2:
      // An online report replaces both names outright, so an empty role name clears an old one.
      // Kind 4 keeps the known names when its own are blank.
      m->strName = name;
      m->strRoleName = roleName;
      m->dwUserLow = low;
      m->dwUserHigh = high;
      m->dwFlags |= NM_ONLINE | NM_IM_LINKED;
      break;
    case 4:
      ReplaceIfGiven(m->strName, name);
      ReplaceIfGiven(m->strRoleName, roleName);
      m->dwUserLow = low;
      m->dwUserHigh = high;
      m->dwFlags |= NM_IM_LINKED;
      break;
    default: break;
  }
  group->InsertMember(nullptr, nullptr, low, high);
  if (refresh) PostRefresh();
}

// Takes out what came from the messenger: its whole circle and, in the game circle, the numbers,
// names and links. Game friends stay listed. OnRcvFriendList_CB calls this before it fills in a
// new list.
void CZerbOrvek::ClearIMFriends(bool refresh) {
  if (!g_pGlobalData) return;
  CNameGroup& groups = g_pGlobalData->m_NameGroup[0];
  bool changed = groups.FindTeam(kIMFriendGroup) != nullptr;
  groups.DelTeam(kIMFriendGroup);
  if (CNameBase* game = groups.FindTeam(kGameFriendGroup)) {
    // Runs backwards because erasing moves the later entries up. Going forwards over three members
    // and erasing the second would skip the third.
    for (int i = game->MemberCount() - 1; i >= 0; i--) {
      tagNameMember* m = game->GetMember(i);
      m->dwUserLow = m->dwUserHigh = 0;
      m->strName.clear();
      m->dwFlags &= ~NM_IM_LINKED;
      if (!(m->dwFlags & NM_GAME_FRIEND)) {
        game->EraseMember(i);
        changed = true;
      }
    }
    if (game->MemberCount() == 0) {
      groups.DelTeam(kGameFriendGroup);
      changed = true;
    }
  }
  if (refresh && changed) PostRefresh();
}

namespace {

// The game's friend of that role name, or none.
tagNameMember* GameFriend(const char* roleName, CNameBase** group = nullptr) {
  CNameBase* found = nullptr;
  tagNameMember* m = roleName && *roleName ? FindIn(kGameFriendGroup, nullptr, roleName, 0, 0, &found) : nullptr;
  // Being listed in the circle is not enough: an entry without NM_GAME_FRIEND came from the
  // messenger, and the callers must see it as no game friend.
  if (!m || !(m->dwFlags & NM_GAME_FRIEND)) return nullptr;
  if (group) *group = found;
  return m;
}

}  // namespace

void CZerbOrvek::AddGameFriend(const char* roleName, int state, bool refresh) {
  if (Blank(roleName)) return;
  // An entry the messenger has already made is used again and only gains the mark, so a person is
  // not listed twice in this circle.
  if (!FindIn(kGameFriendGroup, nullptr, roleName, 0, 0)) NB_AddMember(nullptr, roleName, 0, 0, 0, kGameFriendGroup);
  tagNameMember* m = FindIn(kGameFriendGroup, nullptr, roleName, 0, 0);
  if (!m) return;
  // Must come before SetFriendState, which looks for marked entries only and would otherwise
  // change nothing.
  m->dwFlags |= NM_GAME_FRIEND;
  SetFriendState(roleName, state, refresh ? 1 : 0);
}

// NM_ONLINE has two sources, the game and the messenger. Coming online in the game sets it, but
// going offline there clears it only for a friend without a number; with a number, the messenger's
// reports decide. A friend with number 7 who gets state 0 loses NM_GAME_ONLINE and keeps NM_ONLINE
// if it was set.
int CZerbOrvek::SetFriendState(const char* roleName, int state, int refresh) {
  CNameBase* group = nullptr;
  tagNameMember* m = GameFriend(roleName, &group);
  if (!m) return 0;
  if (state == kGameOnlineState) m->dwFlags |= NM_GAME_ONLINE;
  else m->dwFlags &= ~NM_GAME_ONLINE;
  if (m->dwFlags & NM_GAME_ONLINE) m->dwFlags |= NM_ONLINE;
  else if (Uin(m->dwUserLow, m->dwUserHigh) == 0) m->dwFlags &= ~(NM_ONLINE | NM_IM_LINKED);
  group->InsertMember(nullptr, roleName, m->dwUserLow, m->dwUserHigh);
  if (refresh) PostRefresh();
  return 1;
}

// Ends the game friendship but keeps an entry that has a user number, since it still stands for a
// messenger friend. Without a number the entry is erased, and the circle too when it was the last
// one.
void CZerbOrvek::RemoveGameFriend(const char* roleName, int refresh) {
  CNameBase* group = nullptr;
  tagNameMember* m = GameFriend(roleName, &group);
  if (!m) return;
  m->dwFlags &= ~(NM_GAME_ONLINE | NM_GAME_FRIEND);
  if (Uin(m->dwUserLow, m->dwUserHigh) == 0) {
    group->EraseMember(group->FindMember(nullptr, roleName, 0, 0));
    if (group->MemberCount() == 0 && g_pGlobalData) g_pGlobalData->m_NameGroup[0].DelTeam(kGameFriendGroup);
  }
  if (refresh) PostRefresh();
}

// Counts marked entries only, so people listed through the messenger do not use up the places that
// kMaxGameFriends allows.
int CZerbOrvek::CountGameFriends() {
  const CNameBase* group = Group(kGameFriendGroup);
  if (!group) return 0;
  return static_cast<int>(std::count_if(group->Members().begin(), group->Members().end(),
                                        [](const tagNameMember& m) { return (m.dwFlags & NM_GAME_FRIEND) != 0; }));
}

bool CZerbOrvek::IsGameFriend(const char* roleName) { return GameFriend(roleName) != nullptr; }

bool CZerbOrvek::IsGameFriendOnline(const char* roleName) {
  const tagNameMember* m = GameFriend(roleName);
  return m && (m->dwFlags & NM_GAME_ONLINE);
}

// True for a name that is not in the game circle, and for one listed there without a number while
// online in the game. A listed person with a number is already a messenger contact.
bool CZerbOrvek::CanAddAsIMFriend(const char* roleName) {
  if (Blank(roleName)) return false;
  const tagNameMember* m = FindIn(kGameFriendGroup, nullptr, roleName, 0, 0);
  return !m || (Uin(m->dwUserLow, m->dwUserHigh) == 0 && (m->dwFlags & NM_GAME_ONLINE));
}

bool CZerbOrvek::CanAddAsCloseFriend(const char* roleName, DWORD low, DWORD high) {
  return Uin(low, high) != 0 && !Blank(roleName) && !IsGameFriend(roleName) && CountGameFriends() < kMaxGameFriends;
}

// Turns a messenger friend who comes online into a game friend request, with at most
// kMaxGameFriends requests until Reset sets the counter back. On reaching that limit it raises the
// flag tested above, which ends later calls early. The result is 1 only when a request was sent.
int CZerbOrvek::AutoAddGameFriend(const char*, const char* roleName, DWORD low, DWORD high) {
  CConfigData* c = Config();
  if (!c || c->m_bIMFriendAddToLocal) return 0;
  if (s_nGameFriendRequests >= kMaxGameFriends) {
    if (g_pMainWnd) SetConfigFlag("IMFriendAddToLocal", c->m_bIMFriendAddToLocal, true);
    return 0;
  }
  if (!CanAddAsCloseFriend(roleName, low, high) || !g_pGameControl) return 0;
  g_pGameControl->SEND_Add_Friend(roleName);
  s_nGameFriendRequests++;
  return 1;
}

void CZerbOrvek::SEND_Add_Friend(const char* roleName, int mode) {
  if (mode != 0 && mode != 2) return;
  if (mode == 2 && IsGameFriend(roleName)) {
    PromptIMMsg("%s 已经是您的本服好友!", roleName);
  } else if (CountGameFriends() < kMaxGameFriends) {
    if (g_pGameControl) g_pGameControl->SEND_Add_Friend(roleName);
  } else if (!s.bLoggedIn) {
    PromptIMMsg("亲昵好友人数已满，开启海卓缇索可以获取更多服务。");
  }
}

// ---- voice -------------------------------------------------------------------------

void CZerbOrvek::ZERB_joinGroup(const char* groupName, int quiet) {
  auto fn = Slot<OrvekTextFn>(SLOT_JOIN_GROUP);
  // The number is asked from the library as well, because bLoggedIn is only as fresh as the last
  // status report.
  if (!fn || !s.bLoggedIn || Blank(groupName) || ZERB_getCurrentUserUin() == 0) return;
  fn(groupName);
  // Remembered even when team voice is off or quiet is set, because StopService needs the name to
  // leave the group and OnRcvMyIMStatus_CB uses it to avoid joining twice.
  BoundedGbkCopy(s.szTeamGroup, sizeof s.szTeamGroup, groupName);
  if (quiet == 1 || !IsTeamVoiceOn()) return;
  if (s.szVoicePeer[0]) PromptIMMsg("正在一对一语音聊天中，无法加入组队语音，结束一对一语音之后自动加入组队语音");
  else PromptIMMsg("组队语音开启");
}

void CZerbOrvek::ZERB_leaveGroup(const char* groupName, int quiet) {
  if (auto fn = Slot<OrvekTextFn>(SLOT_LEAVE_GROUP); fn && groupName && *groupName) fn(groupName);
  if (quiet != 1 && IsTeamVoiceOn()) PromptIMMsg("组队语音断开");
  // Forgotten even when the library is absent or the name was empty, so a later login can join a
  // team group again.
  s.szTeamGroup[0] = 0;
}

void CZerbOrvek::ZERB_inviteTalk(const char* roleName) {
  if (s.szTeamGroup[0] && IsTeamVoiceOn()) PromptIMMsg("断开组队语音，在结束一对一语音之后会自动回到组队语音");
  if (auto fn = Slot<OrvekTextFn>(SLOT_INVITE_TALK); fn && roleName) fn(roleName);
}

// Ends the running call. It does nothing when there is no call or when roleName is someone other
// than the peer; null ends whichever call is running. The byMe argument only chooses the wording
// for a phone call. The peer is told before the library closes the channel.
void CZerbOrvek::ZERB_stopInviteTalk(const char* roleName, int byMe) {
  if (!s.szVoicePeer[0] || (roleName && *roleName && !IsVoicePeer(roleName))) return;
  // Peer, kind and channel owner are copied first, so the messages and the library call below
  // still have them whatever the calls in between do to the shared state.
  char peer[sizeof s.szVoicePeer];
  BoundedCopy(peer, sizeof peer, s.szVoicePeer);
  const int kind = s.nVoiceKind;
  const bool own = s.bOwnChannel != 0;
  SEND_Quest(peer, IM_VOICE_END);
  if (auto fn = Slot<OrvekTextFn>(SLOT_STOP_TALK)) {
    if (kind == 1 || kind == 2) {
      PromptIMMsg(byMe ? "您挂断了与 %s 的电话，电话语音停止" : "%s 挂断了电话，电话语音停止", peer);
    } else {
      PromptIMMsg("停止与 %s 的%s", FormatIMName(IM_FindNameByName2(peer), peer), GetCallKindName(0));
    }
    // Has to name the channel that was opened: the player's own name after inviting, the peer's
    // name after accepting an invitation.
    fn(own ? OwnName() : peer);
    if (s.szTeamGroup[0] && IsTeamVoiceOn()) PromptIMMsg("恢复组队语音聊天");
  }
  SetVoicePeer(nullptr, 0, false);
}

// Returns 1 only when an invitation was sent. If this player is already the peer, there is just a
// notice. If someone else is, the wish is stored as IM_REPLACE_CALL with the call kind as its
// result, and a box asks first; on OK, IM_Answer ends the old call and sends the invitation.
int CZerbOrvek::InviteVoice(const char* roleName, const char* clientName, int callKind) {
  if (Blank(roleName)) return 0;
  const char* shown = FormatIMName(clientName, roleName);
  if (!s.szVoicePeer[0]) {
    SEND_Quest(roleName, IM_VOICE_INVITE, static_cast<WORD>(callKind));
    if (callKind == 1 || callKind == 2) PromptIMMsg("恭喜您一线牵成功，缘分马上降临，电话连接中，请稍候...");
    else PromptIMMsg("您邀请 %s %s", shown, GetCallKindName(callKind));
    return 1;
  }
  if (IsVoicePeer(roleName)) {
    PromptIMMsg("您正与 %s %s", shown, GetCallKindName(s.nVoiceKind));
    return 0;
  }
  StoreOwnPending(IM_REPLACE_CALL, static_cast<WORD>(callKind), roleName, nullptr, 0);
  // FormatIMName may overwrite its static buffer here, so the text held in shown must not be used
  // after this point.
  PromptIMMsgBox("您正与 %s %s，\n要中断此对话进行新的连接吗？", FormatIMName(IM_FindNameByName2(s.szVoicePeer), s.szVoicePeer),
                 GetCallKindName(s.nVoiceKind));
  return 0;
}

// The pointer leads into the shared state and its text changes with the next SetVoicePeer, so copy
// it to keep it. Without a call, outKind is left as it was.
const char* CZerbOrvek::GetVoicePeer(int* outKind) {
  if (!s.szVoicePeer[0]) return nullptr;
  if (outKind) *outKind = s.nVoiceKind;
  return s.szVoicePeer;
}

bool CZerbOrvek::IsVoicePeer(const char* roleName) { return Same(s.szVoicePeer, roleName); }

// A null or empty name clears the whole call: the kind and the channel mark go to 0 with it, so no
// old kind remains for the next call.
void CZerbOrvek::SetVoicePeer(const char* roleName, int kind, bool ownChannel) {
  BoundedGbkCopy(s.szVoicePeer, sizeof s.szVoicePeer, roleName);
  s.nVoiceKind = roleName && *roleName ? kind : 0;
  s.bOwnChannel = roleName && *roleName && ownChannel ? 1 : 0;
}

// Kind 0 means no partner was found, 1 that one was, 2 that the partner has no messenger and 3
// that neither side has a microphone. For kind 1 a non-zero telephone gives call kind 2 and
// otherwise 1, which decides the text the called player sees. The player's own name is sorted out
// before a call is made.
void CZerbOrvek::OnTalkTargetResult(int kind, const char* name, int telephone) {
  const bool self = Same(name, OwnName());
  switch (kind) {
    case 0:
      if (Blank(name)) PromptIMMsg("没有找到合适的聊天对象");
      else if (self) PromptIMMsg("不能和自己进行聊天，请输入其它角色名");
      else PromptIMMsg("%s 不在线或者不存在", name);
      break;
    case 1:
      if (self) PromptIMMsg("系统没有找到合适的对象。(不能和自己进行聊天)");
      else InviteVoice(name, nullptr, telephone ? 2 : 1);
      break;
    case 2:
      PromptIMMsg("%s 未安装或未登录海卓缇索，不能使用语音功能", name ? name : "");
      SEND_Quest(name, IM_NO_CLIENT, 1);
      break;
    case 3: PromptIMMsg("%s 和您都没有麦克", name ? name : ""); break;
    default: break;
  }
}

// ---- menus and private lines -----------------------------------------------------------

bool CZerbOrvek::CheckLoginAndPrompt(const char* featureName, bool prompt) {
  // With prompt false this is a silent test, which is how IM_MSG uses it for each record.
  if (g_bIMEnable && ZERB_getCurrentUserUin() != 0) return true;
  if (prompt) {
    const DWORD now = GetTickCount();
    // Limits the notice to one in 5000 ms. After one at tick 1000, a call at 5999 stays silent and
    // one at 6000 shows it again. The separate flag lets the first notice through whatever the
    // tick is.
    if (!s.bLoginPrompted || now - s.dwLastLoginPrompt >= kLoginPromptGap) {
      s.bLoginPrompted = true;
      s.dwLastLoginPrompt = now;
      PromptIMMsg("您没有登录缇索，不能使用%s功能", featureName && *featureName ? featureName : "该");
    }
  }
  return false;
}

// A name that is not in the messenger circle sets the target to 0. ZERB_sendChatMsg then goes by
// name alone, and a target left from an earlier partner cannot block the line.
void CZerbOrvek::SetWritingToName(const char* roleName) {
  const tagNameMember* m = FindIn(kIMFriendGroup, nullptr, roleName, 0, 0);
  s.dwChatTarget[0] = m ? m->dwUserLow : 0;
  s.dwChatTarget[1] = m ? m->dwUserHigh : 0;
}

void CZerbOrvek::SetPrivateTarget(DWORD low, DWORD high) {
  s.dwChatTarget[0] = low;
  s.dwChatTarget[1] = high;
}

void CZerbOrvek::SetMenuToNameUIN(const char* name, DWORD low, DWORD high) {
  BoundedGbkCopy(s.szMenuName, sizeof s.szMenuName, name);
  s.dwMenuTarget[0] = low;
  s.dwMenuTarget[1] = high;
  // A given number is taken as it is. With zero the name is looked up as a role name, and the
  // entry supplies the messenger name, if it has one, and its number. That number may be zero as
  // well, and HandleContextMenuLocal then treats the person as a stranger to the messenger.
  if (Uin(low, high) != 0) return;
  if (const tagNameMember* m = FindIn(kGameFriendGroup, nullptr, name, 0, 0)) {
    BoundedGbkCopy(s.szMenuName, sizeof s.szMenuName, m->strName.empty() ? m->strRoleName.c_str() : m->strName.c_str());
    s.dwMenuTarget[0] = m->dwUserLow;
    s.dwMenuTarget[1] = m->dwUserHigh;
  }
}

// Expects two ints, the low half first. Only the number changes; the menu name stays as it was and
// has to be set separately.
void CZerbOrvek::SetSpeakerKey(const int* key) {
  s.dwMenuTarget[0] = key ? static_cast<DWORD>(key[0]) : 0;
  s.dwMenuTarget[1] = key ? static_cast<DWORD>(key[1]) : 0;
}

namespace {

// Only the root window opens pop-up menus: the code goes to the owner's root
// (the main window without an owner), with the owner as data; a window's own
// Msg takes no menu code, so sent there the menu would never open.
void OpenMenu(CMenuManager& menu, void* owner) {
  menu.m_dwMenuWord = 1;
  CControl* ownerControl = static_cast<CControl*>(owner);
  CControl* root = ownerControl && ownerControl->m_pRoot ? ownerControl->m_pRoot : g_pMainWnd;
  if (g_pMainWnd) {
    menu.m_nX = g_pMainWnd->m_nPointerX;
    menu.m_nY = g_pMainWnd->m_nPointerY;
  }
  if (root) root->Msg(kMenuOpen, 1, reinterpret_cast<intptr_t>(owner));
}

}  // namespace

void CZerbOrvek::PopContextMenu(int command, const char* name, DWORD low, DWORD high, const char* groupName,
                                void* owner) {
  if (!g_bIMEnable || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  // The entry number picks the text here and comes back as the command in HandleContextMenu, so
  // the text table and that switch have to change together.
  auto add = [&](int entry) { menu.AddItem(item.Set(static_cast<DWORD>(command), entry, 0, IM_MENUS[entry])); };
  add(0);
  int index = -1;
  CNameBase* group = IM_FindName(name, name, low, high, &index, groupName);
  if (const tagNameMember* m = group ? group->GetMember(index) : nullptr) {
    // An online friend with a number gets 5 if a call with them is running and 1 if not; a friend
    // who is linked but offline gets 2 instead. For a reachable friend outside a call whom the
    // player may invite, the menu reads 0, 1, 8, then 9 or 10 if one applies, and 6 last.
    if (m->dwFlags & NM_ONLINE) {
      if (Uin(m->dwUserLow, m->dwUserHigh)) add(IsVoicePeer(m->strRoleName.c_str()) ? 5 : 1);
      if (CanInviteToTeam(m->strRoleName.c_str())) add(8);
    } else if (m->dwFlags & NM_IM_LINKED) {
      add(2);
    }
    if (CanAddAsIMFriend(m->strRoleName.c_str())) add(9);
    else if (CanAddAsCloseFriend(m->strRoleName.c_str(), m->dwUserLow, m->dwUserHigh)) add(10);
  }
  menu.m_dwMenuWord = 1;
  add(6);
  menu.EndMenu();
  OpenMenu(menu, owner);
}

void CZerbOrvek::ContextMenu(int command, const char* name, int userLow, int userHigh, int byClientName, void* owner) {
  if (!g_bIMEnable || Blank(name) || !g_pGameData) return;
  const DWORD low = static_cast<DWORD>(userLow), high = static_cast<DWORD>(userHigh);
  // The flag byClientName tells which kind of name was clicked, and so which circle and which name
  // field to search.
  const tagNameMember* m = byClientName ? FindIn(kIMFriendGroup, name, nullptr, low, high)
                                        : FindIn(kGameFriendGroup, nullptr, name, 0, 0);
  if (m) {
    // Name and number come from the entry found and not from the arguments, so the command finds
    // the same person again even when the click carried no number.
    SetMenuToNameUIN(m->strName.empty() ? m->strRoleName.c_str() : m->strName.c_str(), m->dwUserLow, m->dwUserHigh);
    PopContextMenu(command, name, m->dwUserLow, m->dwUserHigh, kIMFriendGroup, owner);
    return;
  }
  if (Uin(low, high)) DebugPrint("%s", "warning: ");
  // An unknown person gets a menu with entry 7 alone. The number is set to 0 to go with it,
  // because HandleContextMenuLocal accepts entry 7 only without a number.
  SetMenuToNameUIN(name, 0, 0);
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  menu.AddItem(item.Set(static_cast<DWORD>(command), 7, 0, IM_MENUS[7]));
  menu.EndMenu();
  OpenMenu(menu, owner);
}

bool CZerbOrvek::HandleContextMenu(int entry, const char* name, DWORD low, DWORD high, const char* groupName) {
  int index = -1;
  CNameBase* group = IM_FindName(name, name, low, high, &index, groupName);
  const tagNameMember* found = group ? group->GetMember(index) : nullptr;
  if (!found) {
    char line[96];
    std::snprintf(line, sizeof line, "HandleContextMenu Fail.%s {%d}\n", name ? name : "", entry);
    DebugPrint("%s", line);
    return false;
  }
  // Works on a copy because the calls below may change or erase the entry in the group. The role
  // pointer leads into this copy and stays good until the end.
  const tagNameMember m = *found;
  const char* role = m.strRoleName.c_str();
  switch (entry) {
    case 0: {
      // The number is set before the private line opens, so the message that follows goes to this
      // very person. The line is addressed by role name in the game circle and by messenger name
      // elsewhere.
      s.dwChatTarget[0] = m.dwUserLow;
      s.dwChatTarget[1] = m.dwUserHigh;
      const bool gameCircle = strcmp(group->GetName().c_str(), kGameFriendGroup) == 0;
      const char* target = gameCircle ? role : m.strName.c_str();
      if (g_pGlobalData && g_pGlobalData->m_TalkMgr.SetTalkTarget(target) && g_pMainWnd) {
        g_pMainWnd->Msg(GP_PRIVATE_TO_TARGET, Uin(m.dwUserLow, m.dwUserHigh) ? 1 : 0, 0);
      }
      break;
    }
    case 1: InviteVoice(role, m.strName.c_str(), 0); break;
    case 2:
      ZERB_inviteGame(m.dwUserLow, m.dwUserHigh);
      PromptIMMsg("您邀请 %s 进入游戏", m.strName.c_str());
      break;
    case 4:
      if (g_pGameControl) g_pGameControl->SEND_Require_Friend_Detail(role);
      break;
    case 5: ZERB_stopInviteTalk(role, 1); break;
    case 6: PromptDelFriend(name, low, high, group->GetName().c_str()); break;
    case 8:
      if (g_pGameControl) g_pGameControl->SEND_Group_Add(role);
      break;
    case 9: SEND_Add_Friend(role, 1); break;
    case 10: SEND_Add_Friend(role, 2); break;
    default: break;
  }
  return true;
}

void CZerbOrvek::HandleContextMenuLocal(int entry) {
  // A number means a messenger contact, whose commands need a login. Without one, entry 7 is the
  // only command that does anything.
  if (Uin(s.dwMenuTarget[0], s.dwMenuTarget[1]) != 0) {
    if (s.bLoggedIn) {
      HandleContextMenu(entry, s.szMenuName, s.dwMenuTarget[0], s.dwMenuTarget[1], nullptr);
    } else {
      PromptIMMsgBoxOKCANCEL(0, "对方使用了海卓缇索，您只有安装海卓缇索之后\n才可使用此功能。");
    }
    return;
  }
  if (entry == 7) SEND_Add_Friend(s.szMenuName, 0);
}

void CZerbOrvek::PromptDelFriend(const char* name, DWORD low, DWORD high, const char* groupName) {
  if (Blank(name)) return;
  const char* group = groupName && *groupName ? groupName : nullptr;
  // When no group is given, the game circle is tried first and then the messenger's. If neither
  // has the person, the game circle is used.
  if (!group) group = FindIn(kGameFriendGroup, name, name, low, high) ? kGameFriendGroup
                      : FindIn(kIMFriendGroup, name, name, low, high) ? kIMFriendGroup
                                                                       : kGameFriendGroup;
  BYTE extra[8 + kFriendGroupText] = {};
  ByteWriter w(extra, sizeof extra);
  w.U64(Uin(low, high));
  char field[kFriendGroupText] = {};
  BoundedGbkCopy(field, sizeof field, group);
  w.Bytes(field, kFriendGroupText);
  // Our own record keeps the whole name (40 bytes).
  BYTE record[4 + kFriendText + sizeof extra] = {};
  ByteWriter r(record, sizeof record);
  r.U16(IM_DELETE_FRIEND);
  r.U16(0);
  char nameField[kFriendText] = {};
  BoundedGbkCopy(nameField, sizeof nameField, name);
  r.Bytes(nameField, kFriendText);
  r.Bytes(extra, sizeof extra);
  // The record is 4 + 40 + 24 = 68 bytes, more than the 64 that StoreOwnPending can build, so it
  // is stored directly. IM_Answer reads it back in the same order: name, number, group.
  StorePending(record, r.Pos());
  const tagNameMember* m = FindIn(kGameFriendGroup, name, name, low, high);
  const bool close = strcmp(group, kGameFriendGroup) == 0 && m && (m->dwFlags & NM_GAME_FRIEND);
  PromptIMMsgBox(close ? "您确定要删除亲昵好友 %s ？" : "您确定要删除好友 %s ？", name);
}

void CZerbOrvek::QueryPeerIM(const char* roleName, int userLow, int userHigh, DWORD peerState) {
  if (!g_bIMEnable || Blank(roleName)) return;
  const DWORD low = static_cast<DWORD>(userLow), high = static_cast<DWORD>(userHigh);
  const CSelfHelper* helper = g_pCharacter ? &g_pCharacter->m_SelfHelper : nullptr;
  // The first condition that holds decides, so the order of the tests matters. With the feature
  // on, a login and peerState 6, a call starts; with 2, the friend question follows; with 4 alone,
  // the peer gets IM_NO_CLIENT because value 2 is tested first.
  if (!helper || !helper->CheckStatus(kIMFeatureStatus)) {
    PromptIMMsgBoxOKCANCEL(0, "用海卓缇索，交天下好友。 \n敬请期待。");
  } else if (!s.bLoggedIn) {
    PromptIMMsgBoxOKCANCEL(0, "对方使用了海卓缇索，您只有安装海卓缇索之后\n才可使用此功能。");
  } else if (!(peerState & 2)) {
    SEND_Quest(roleName, IM_NO_CLIENT, 0);
  } else if (peerState & 4) {
    InviteVoice(roleName, IM_FindNameByName2(roleName), 0);
  } else if (FindIn(kIMFriendGroup, nullptr, roleName, low, high)) {
    PromptIMMsg("%s 已经是您的好友!", roleName);
  } else {
    StoreOwnPending(IM_ADD_FRIEND, 0, roleName, nullptr, 0);
    PromptIMMsgBoxOKCANCEL(2, "您确定要加 %s 为好友吗？", roleName);
  }
}

int CZerbOrvek::SEND_Message_Private(const char* text, int length, int byMenu) {
  GUARD("CZerbOrvek::SEND_Message_Private");
  if (!text || length <= 0 || IsAllSpace(text, length) || !g_pGlobalData) return 0;
  std::string line(text, static_cast<size_t>(length));
  // Cuts the string at the first zero byte, which the given length may include, so that its size
  // and its C text agree.
  line = line.c_str();
  const char* body = line[0] == '$' ? line.c_str() + 1 : line.c_str();
  CTalkMgr& talk = g_pGlobalData->m_TalkMgr;
  const char* parsed = talk.ParseTalkName(body, kPartnerRow);
  const std::string partner = parsed ? parsed : "";
  const char* message = body;
  // The name and the separator are removed only if the line really begins with them. If the parsed
  // name differs from the typed text, the whole body is sent as the message.
  if (!partner.empty() && strncmp(body, partner.c_str(), partner.size()) == 0) {
    message = body + partner.size();
    const char* sep = CTalkMgr::GetChannelSeparator(kPartnerRow);
    if (sep && *sep && strncmp(message, sep, strlen(sep)) == 0) message += strlen(sep);
  }
  uint64_t number = 0;
  const int sent = partner.empty() ? 0 : ZERB_sendChatMsg(partner.c_str(), message, &number, byMenu);
  if (sent) {
    char shown[512];
    // The echo is joined with the separator of the private row, not that of the partner row used
    // to take the line apart, so the shown line may differ from the typed one.
    const char* sep = CTalkMgr::GetChannelSeparator(kPrivateRow);
    std::snprintf(shown, sizeof shown, "%s%s%s", partner.c_str(), sep ? sep : "", message);
    CutGbkString(shown, static_cast<int>(strlen(shown)));
    PushClientLine(7, shown, kSentColour, number, true);
    if (g_pCharacter) {
      g_pCharacter->m_NameHistory.PushName(partner.c_str(), number);
      g_pCharacter->m_NameHistory.SetLastTarget(partner.c_str(), static_cast<int>(number),
                                                static_cast<int>(number >> 32));
    }
  } else {
    PromptIMMsg("你没有登陆缇索或缇索中不存在该好友 %s", partner.empty() ? "空名字" : partner.c_str());
  }
  // Cleared after success and failure alike: a target counts for one line, and the next line must
  // set it again or find its partner by name.
  s.dwChatTarget[0] = s.dwChatTarget[1] = 0;
  return sent;
}

bool CZerbOrvek::CanInviteToTeam(const char* roleName) {
  // Without a team anybody can be invited. In a team the player must be its leader and the other
  // person must not be a member yet.
  if (!g_pGameData || g_pGameData->m_TeamMembers.empty()) return true;
  return FindTeamMember(OwnName()) == 1 && FindTeamMember(roleName) < 0;
}

// ---- callbacks --------------------------------------------------------------------------

int VolumeObserver_CB(const char* roleName, int level) {
  if (Blank(roleName)) return 0;
  // The player's own character is handled apart from the map lookup, which serves the other
  // players. A speaker who is not on the map gives 0.
  if (g_pCharacter && strcmp(roleName, OwnName()) == 0) {
    g_pCharacter->SetVoiceSpeaking(level);
    return 1;
  }
  CSimpleCharacter* other = g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacterByName(roleName, 0) : nullptr;
  if (!other) return 0;
  other->SetVoiceSpeaking(level);
  return 1;
}

int RequestRoleInfo_CB(const char* roleName, int, int) {
  if (Blank(roleName)) return 0;
  // Starts a round trip: the other client answers the probe with its number if it knows the
  // player, and IM_MSG passes that to ZERB_onRcvRoleInfo. The 1 returned below means the name was
  // usable, not that a probe went out; while logged out SEND_Quest sends nothing.
  CZerbOrvek::SEND_Quest(roleName, CZerbOrvek::IM_UIN_PROBE, 0, 0, 1);
  return 1;
}

int RcvChatMsg_CB(DWORD low, DWORD high, const char* text) {
  GUARD("RcvChatMsg_CB");
  if (Uin(low, high) == 0 || !text || !*text || !g_pGlobalData) return 0;
  const tagNameMember* m = FindIn(kIMFriendGroup, nullptr, nullptr, low, high);
  char number[24];
  std::snprintf(number, sizeof number, "%d", static_cast<int>(low));
  const bool role = m && !m->strRoleName.empty();
  // The library names the sender only by number. The line shows the role name if there is one,
  // else the messenger name, else the number as text.
  const char* name = role ? m->strRoleName.c_str() : m && !m->strName.empty() ? m->strName.c_str() : number;
  char bounded[1024];
  BoundedGbkCopy(bounded, sizeof bounded, text);
  const char* line = g_pGlobalData->m_TalkMgr.MakeChannelLine(kClientRow, name, bounded);
  if (!line) return 1;
  // Static because 40 KB is a lot for the stack. The next message overwrites it.
  static char buffer[40 * 1024];
  BoundedGbkCopy(buffer, sizeof buffer, line);
  PushClientLine(3, buffer, kChatColour, Uin(low, high), !role);
  return 1;
}

int RequestRoleDetail_CB() {
  GUARD("RequestRoleDetail_CB");
  if (!g_pCharacter || !CZerbOrvek::IsLoggedIn()) return 0;
  const CCharacter& me = *g_pCharacter;
  SOrvekRoleDetail detail{};
  ByteWriter w(detail.bytes, sizeof detail.bytes);
  // Seeks to a fixed offset and writes all 20 bytes, so the texts can be set in any order. Parts
  // of the record that are not written stay zero.
  auto text20 = [&](int at, const char* value) {
    char field[20] = {};
    BoundedGbkCopy(field, sizeof field, value);
    w.Seek(at);
    w.Bytes(field, sizeof field);
  };
  w.U64(CZerbOrvek::ZERB_getCurrentUserUin());
  text20(32, me.GetName());
  w.Seek(52);
  w.I32(me.GetInfo()[PLAYER_LEVEL]);
  w.I32(me.GetInfo()[PLAYER_PROFESSION]);
  text20(60, me.GetInfoText(1));
  const char* server = g_CommandLine.bGiven && g_CommandLine.szServerName[0]
                           ? g_CommandLine.szServerName
                           : g_pGameData ? g_pGameData->GetSelectedGroupName() : "";
  text20(80, server);
  text20(124, me.GetInfoText(5));  // the guild's name
  text20(144, me.GetInfoText(6));
  w.Seek(164);
  // The slot count, followed by two tables: numbers of 4 bytes from 168 and names of 20 bytes from
  // 216, which is 168 + 12 * 4. Slot 2 has its number at 176 and its name at 256. Without
  // equipment data the slots are written as zero numbers and empty names.
  w.I32(12);
  const tagGood* equipment = CCtrlGoodIcon::FindPackHead(4);
  for (int slot = 0; slot < 12; slot++) {
    const tagGood* good = equipment ? equipment + slot : nullptr;
    w.Seek(168 + 4 * slot);
    w.U32(good ? good->GetDword(GOOD_OFS_NAME - 4) : 0);
    char name[GOOD_NAME_SIZE + 1] = {};
    if (good) good->GetName(name, sizeof name);
    text20(216 + 20 * slot, name);
  }
  CZerbOrvek::ZERB_setRoleDetail(detail);
  return 1;
}

int OnRcvMyIMStatus_CB(SOrvekOwnStatus status) {
  GUARD("OnRcvMyIMStatus_CB");
  ByteReader r(status.bytes, sizeof status.bytes);
  r.Seek(kStatusUinAt);
  const uint64_t uin = r.U64();
  // Has to be set before the calls below, since ZERB_joinGroup returns early while this flag is 0.
  CZerbOrvek::s.bLoggedIn = uin != 0 ? 1 : 0;
  CZerbOrvek::s.bFullStatus = status.bytes[kStatusFullAt];
  if (CZerbOrvek::s.bLoggedIn) {
    RequestRoleDetail_CB();
    // Catches up when the party was formed before the login: the team group is named after the
    // leader. A group already joined is not joined again.
    if (!CZerbOrvek::s.szTeamGroup[0]) {
      if (const char* leader = PartyLeader()) CZerbOrvek::ZERB_joinGroup(leader, 0);
    }
  } else {
    // A call cannot go on without a login, so the peer is told and the call state is cleared.
    CZerbOrvek::ZERB_stopInviteTalk(nullptr, 1);
    CZerbOrvek::ZERB_getCurrentUserUin();
  }
  PostWnd(kFriendsRefresh, 0, 0);
  PostWnd(kClubRefresh, 2, 0);
  if (g_pGameControl) g_pGameControl->SEND_ClientVersion();
  return 1;
}

int OnRcvFriendList_CB(const SOrvekFriendStatus* records, int count) {
  // The new list replaces the old state entirely. Each record goes through RcvFriendStatus with
  // its refresh off, and a single refresh follows at the end. A null list counts as empty.
  CZerbOrvek::ClearIMFriends(false);
  for (int i = 0; records && i < count; i++) {
    const SFriendStatus f = ReadFriendStatus(records[i]);
    CZerbOrvek::RcvFriendStatus(f.name, f.roleName, f.low, f.high, f.group, f.kind, false);
  }
  PostRefresh();
  return 1;
}

int OnRcvFriendStatus_CB(SOrvekFriendStatus record) {
  const SFriendStatus f = ReadFriendStatus(record);
  CZerbOrvek::RcvFriendStatus(f.name, f.roleName, f.low, f.high, f.group, f.kind, true);
  return 1;
}

int OpIMFriendResult_CB(int kind, DWORD low, DWORD high, const char* name, const char* roleName,
                        const char* groupName, int valid) {
  if (!valid) return 0;
  const char* group = groupName ? groupName : "";
  char n[kFriendText] = {}, role[kFriendText] = {};
  BoundedGbkCopy(n, sizeof n, name);
  BoundedGbkCopy(role, sizeof role, roleName);
  if (kind == 1) {
    // A friend added to the game circle is treated as online (2); one added to another group is
    // only marked as linked (4), until a status report says more.
    CZerbOrvek::RcvFriendStatus(n, role, low, high, group, strcmp(group, kGameFriendGroup) == 0 ? 2 : 4, false);
  } else if (kind == 2) {
    const bool im = strcmp(group, kIMFriendGroup) == 0;
    if (im) {
      if (CNameBase* g = Group(kIMFriendGroup)) g->DelMemberName(n, role, low, high);
    }
    CZerbOrvek::RcvFriendStatus(n, role, low, high, group, im ? 3 : 1, false);
  } else if (kind == 3) {
    // Moving a friend means removing and adding. The flags returned by the removal go into the new
    // entry, so its marks are not lost.
    const DWORD flags = IM_RemoveName(n, role, low, high);
    NB_AddMember(n, role, low, high, flags, group);
  }
  PostRefresh();
  return 1;
}

int OpIMFriendGroupObserver_CB(int kind, const char* group, const char* newName, int valid) {
  if (!valid || Blank(group) || !g_pGlobalData) return 0;
  CNameGroup& groups = g_pGlobalData->m_NameGroup[0];
  if (kind == 1 && !groups.FindTeam(group)) {
    // The game circle is the one group that gets m_bShowRoleName off. Creating a group that
    // already exists changes nothing.
    if (CNameBase* g = groups.InsetTeam(group)) g->m_bShowRoleName = strcmp(group, kGameFriendGroup) != 0;
  } else if (kind == 2) {
    groups.DelTeam(group);
  } else if (kind == 3 && !Blank(newName)) {
    if (CNameBase* g = groups.FindTeam(group)) g->SetName(newName);
  }
  PostRefresh();
  return 1;
}
