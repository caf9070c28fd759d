/*
 * Links the game to a messenger library that is loaded at run time and reached through a table of
 * function pointers. Init fills the table, and the thin wrappers do nothing when their slot is
 * null. StartService logs in with a fixed-size service record and hooks up the callbacks;
 * StopService undoes both. Relay records from other players enter through IM_MSG, which reacts at
 * once or stores the record as pending and prompts the player; IM_Answer then takes the pending
 * record and carries out the reply. The methods share the static state s, so the order of changes
 * to it matters.
 */
#include "model/chat/ZerbOrvek.h"
#include "model/chat/ZerbOrvekShared.h"

int g_bIMEnable = 0;

CZerbOrvek::SState CZerbOrvek::s;
int CZerbOrvek::s_nGameFriendRequests = 0;

// The position in this table is the slot number, so the order must agree with the SLOT_ constants.
// A null entry holds the place of a number for which no function is looked up.
const char *const CZerbOrvek::kSlotNames[kSlots] = {
    "orvek_init",
    "orvek_loginAccount",
    "orvek_fini",
    "orvek_loginServer",
    "orvek_logoutServer",
    "orvek_attachedRole",
    "orvek_detachedRole",
    "orvek_moveto",
    "orvek_otherMoveto",
    "orvek_friends",
    "orvek_friendOnline",
    "orvek_friendOffline",
    "orvek_addFriend",
    "orvek_deleteFriend",
    "orvek_someOneAppear",
    "orvek_someOneDisappear",
    "orvek_someOneAction",
    "orvek_joinGroup",
    "orvek_leaveGroup",
    "orvek_kickoutGroup",
    "orvek_setEnableAudio",
    "orvek_getEnableAudio",
    "orvek_inviteTalk",
    "orvek_stopInviteTalk",
    "orvek_setEnableMic",
    "orvek_RegVolumeObserver",
    "orvek_setAudioVolume",
    "orvek_getZerbVersion",
    "orvek_flyTo",
    "orvek_getCurrentUserUin",
    nullptr,
    "orvek_addIMFriend",
    "orvek_opIMFriend",
    "orvek_opFriendGroup",
    nullptr,
    "orvek_sendChatMsg",
    "orvek_RegChatObserver",
    "orvek_RegRequestRoleInfo",
    "orvek_onRcvRoleInfo",
    "orvek_RegOpIMFriendObserver",
    "orvek_RegOpIMFriendGroupObserver",
    "orvek_RegFriendListObserver",
    "orvek_RegFriendStatusObserver",
    "orvek_RegShowHintMsg",
    "orvek_RegIMStatusObserver",
    "orvek_getMyIMStatus",
    "orvek_requestIMAutoLogin",
    "orvek_RegRequestRoleDetail",
    "orvek_setRoleDetail",
    "orvek_inviteGame",
    "orvek_shareHappiness",
    "orvek_opHintMsg",
};

using namespace zerb;

// ---- notices ----------------------------------------------------------------

void PromptIMMsg(const char *format, ...) {
  // Without a character or the global data there is no chat to write to, and the notice is dropped
  // before the arguments are touched.
  if (!g_pCharacter || !g_pGlobalData || !format)
    return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  g_pGlobalData->m_TalkMgr.PushLineMsg(3, text.c_str(), kNoticeColour);
}

void PromptIMMsgBox(const char *format, ...) {
  if (!format)
    return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  // Friend requests and voice invitations share this kind of box; which of them was asked is known
  // from the type of the pending record.
  PushBox(text, MB_IM_VOICE_INVITE, kAnswerBoxTime, kAnswerBoxFlags);
}

void PromptIMMsgBoxOKCANCEL(int mode, const char *format, ...) {
  if (!format)
    return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  PushBox(text, 0, 0, mode == 2 ? MSGBOX_CANCEL : 0);
}

const char *FormatIMName(const char *a, const char *b) {
  // With both names the result sits in this one buffer, so it holds until the next call; a caller
  // that needs two results must copy the first. "Li" and "Wolf" give "Wolf[Li]". With a single
  // name the caller's own pointer comes back, and with none the result is null.
  static char out[96];
  const bool hasA = a && *a, hasB = b && *b;
  if (hasA && hasB) {
    std::snprintf(out, sizeof out, "%s[%s]", b, a);
    return out;
  }
  return hasB ? b : hasA ? a : nullptr;
}

// Unlike the free function of the same name, this gives a rank and not a position: 1 for the
// leader, 0 for another member, -1 for a name outside the team.
int CZerbOrvek::FindTeamMember(const char *roleName) {
  if (!g_pGameData || !roleName)
    return -1;
  for (const STeamMember &m : g_pGameData->m_TeamMembers) {
    if (m.HasName(roleName))
      return m.IsLeader() ? 1 : 0;
  }
  return -1;
}

// Kinds 1 and 2 are phone calls; any other value counts as plain voice chat.
const char *CZerbOrvek::GetCallKindName(int kind) {
  return kind == 1 || kind == 2 ? "电话聊天" : "语音聊天";
}

// ---- lifecycle
// ---------------------------------------------------------------

void CZerbOrvek::Reset() {
  // The function table and the loaded flag are carried over the reset because the library itself
  // stays loaded. The rest of the state, a pending request included, goes back to its defaults.
  const SState fresh;
  void *fn[kSlots];
  std::memcpy(fn, s.fn, sizeof fn);
  const bool loaded = s.bLoaded;
  s = fresh;
  std::memcpy(s.fn, fn, sizeof fn);
  s.bLoaded = loaded;
  s_nGameFriendRequests = 0;
}

bool CZerbOrvek::Init(const char *titleText) {
  GUARD("CZerbOrvek::Init");
  if (s.bLoaded) {
    // The library's closing function is reached through the slot table, so this call has to come
    // before the table is cleared.
    ZERB_fini();
    s.bLoaded = false;
  }
  // Starting from null means a failed load leaves no pointer of an earlier library behind.
  std::fill(std::begin(s.fn), std::end(s.fn), nullptr);
  if (LoadMessengerLibrary("../data/zerbOrvek.dll")) {
    s.bLoaded = true;
    for (int slot = 0; slot < kSlots; slot++) {
      if (!kSlotNames[slot])
        continue;
      s.fn[slot] = GetMessengerProc(kSlotNames[slot]);
      // A function the library lacks is logged and its slot stays null, so the other functions
      // still work. The +6 drops the "orvek_" prefix: "orvek_fini" is logged as "ZERB_Orvek_fini".
      if (!s.fn[slot]) {
        const std::string line =
            std::string("ZERB_Orvek_") + (kSlotNames[slot] + 6) + "\n";
        DebugPrint("%s", line.c_str());
      }
    }
  } else {
    DebugPrint("%s", "Load zerbOrvek.dll failed\n");
  }
  // This also runs after a failed load, where the null slot makes it do nothing.
  ZERB_init(titleText);
  ReadSettings();
  return s.bLoaded;
}

void CZerbOrvek::Shutdown() {
  // ZERB_getCurrentUserUin sets this to 0 once the library reports a user number. Both calls below
  // go through the slots and must come before the table is emptied.
  if (s.nInitResult == 0) {
    StopService();
    ZERB_fini();
  }
  std::fill(std::begin(s.fn), std::end(s.fn), nullptr);
  s.bLoaded = false;
}

bool CZerbOrvek::SimpleStartService() {
  GUARD("CZerbOrvek::SimpleStartService");
  if (!g_pGameData || !g_pCharacter)
    return false;
  const SCommandLine &cl = g_CommandLine;
  // Values from the command line win over the game's own, and each is judged by itself: a command
  // line with a server name but no address still takes the address from the ini file.
  const char *serverName = cl.bGiven && cl.szServerName[0]
                               ? cl.szServerName
                               : g_pGameData->GetSelectedGroupName();
  char address[64] = {};
  if (cl.bGiven && cl.szIp[0]) {
    BoundedCopy(address, sizeof address, cl.szIp);
    // StartService hands this mark to the login and then sets it back to 0, so it counts for one
    // login.
    g_CommandLine.nFollow = 1;
  } else {
    GetGameIniString("ServerIP", address, sizeof address, "");
  }
  if (!address[0]) {
    DebugPrint(
        "%s",
        "messenger: no messaging server address, the service is not started\n");
    return false;
  }
  const int port =
      cl.bGiven && cl.nPort != 0 ? cl.nPort : GetGameIniInt("ServerPort", 7000);
  const BYTE flag = g_pCharacter->GetInfo()[PLAYER_SEX];
  return StartService(g_pGameData->GetAccount(), serverName, 0, address, port,
                      g_pGameData->GetAreaName(),
                      g_pGameData->GetSelectedGroup(), g_pCharacter->GetName(),
                      flag);
}

// Packs the arguments into a record and compares it with the one of the current login. An equal
// record keeps the session, a different one ends it and logs in again, and in both cases the
// position is sent at the end.
bool CZerbOrvek::StartService(const char *account, const char *serverName,
                              int zero, const char *address, int port,
                              const char *areaText, int groupIndex,
                              const char *characterName, BYTE flag) {
  GUARD("CZerbOrvek::StartService");
  s.bStarted = 1;
  BYTE record[kServiceSize] = {};
  ByteWriter w(record, sizeof record);
  // Each text fills its whole field, with zeros after the end. The memcmp below relies on that:
  // leftover bytes behind a short name would make equal settings look different.
  auto text = [&](const char *value, int field) {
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
    if (!same)
      StopService(s.szTeamGroup);
  }
  if (!same) {
    // The record is kept in the state because the next start is compared with it, and because the
    // login gets a pointer that must outlive this call's local buffer.
    std::memcpy(s.service, record, sizeof record);
    // The callbacks go in before the login so that events raised by it already have a receiver.
    RegisterCallbacks(true);
    ZERB_loginServer(s.service, g_CommandLine.nFollow, account, 1);
    g_CommandLine.nFollow = 0;
    if (auto reg = Slot<OrvekRegFn<OrvekHintCB>>(SLOT_REG_HINT))
      reg([](int, int, int) { return 0; });
    const CConfigData *c = Config();
    // The settings go straight to the slots; the wrappers would write them back to the
    // configuration as well. The first argument is the kind that ZERB_setEnableAudio takes: 0 for
    // team voice, 2 for voice invitations.
    if (auto fn = Slot<OrvekIntIntFn>(SLOT_SET_AUDIO); fn && c) {
      fn(0, c->m_bIMTeamVoice);
      fn(1, 0);
      fn(2, c->m_bIMVoiceInvitable);
    }
    if (auto fn = Slot<OrvekIntFn>(SLOT_SET_MIC); fn && c)
      fn(c->m_bIMVoiceTalk);
    if (auto fn = Slot<OrvekIntFn>(SLOT_SET_VOLUME); fn && c)
      fn(c->m_nIMMicVol);
    if (s.nInitResult == 0) {
      SOrvekOwnStatus ignored{};
      ZERB_getMyIMStatus(ignored);
    }
  }
  const int x = g_pCharacter ? g_pCharacter->m_nX : 0,
            y = g_pCharacter ? g_pCharacter->m_nY : 0;
  // Without game data the first text is empty, and ZERB_moveto then sends nothing.
  ZERB_moveto(g_pGameData ? g_pGameData->GetMapName() : "",
              g_pGameMap ? g_pGameMap->GetMapName() : "", x, y);
  s.dwServiceTick = s.dwSecondTick = 0;
  g_CommandLine.nFollow = 0;
  return true;
}

bool CZerbOrvek::StopService(const char *groupName) {
  GUARD("CZerbOrvek::StopService");
  s.dwServiceTick = s.dwSecondTick = 0;
  SOrvekOwnStatus ignored{};
  ZERB_getMyIMStatus(ignored);
  if (groupName && *groupName && strcmp(groupName, s.szTeamGroup) == 0) {
    // StartService passes s.szTeamGroup itself, so the name is copied to keep it intact if leaving
    // the group changes that field.
    char group[sizeof s.szTeamGroup];
    BoundedCopy(group, sizeof group, groupName);
    ZERB_leaveGroup(group, 0);
  }
  // The voice call ends first, then the callbacks are withdrawn, and the logout comes last, so
  // that the library has none of them left to call while it logs out.
  ZERB_stopInviteTalk(nullptr, 1);
  RegisterCallbacks(false);
  ZERB_logoutServer();
  // If game friend requests were counted in this session, the setting that adds friends locally is
  // switched on, unless it is on already.
  if (s_nGameFriendRequests > 0 && RootWindow()) {
    if (CConfigData *c = Config(); c && !c->m_bIMFriendAddToLocal)
      SetConfigFlag("IMFriendAddToLocal", c->m_bIMFriendAddToLocal, true);
  }
  s.bStarted = 0;
  return true;
}

void CZerbOrvek::RegisterCallbacks(bool on) {
  // The callback's type picks the matching registration signature, which is why the entries below
  // are cast. Passing null withdraws a callback, so this one list serves both directions and a new
  // entry needs no second place.
  auto reg = [on](int slot, auto cb) {
    using CB = decltype(cb);
    if (auto fn = Slot<OrvekRegFn<CB>>(slot))
      fn(on ? cb : nullptr);
  };
  reg(SLOT_REG_VOLUME, static_cast<OrvekVolumeCB>(&VolumeObserver_CB));
  reg(SLOT_REG_ROLE_INFO, static_cast<OrvekRoleInfoCB>(&RequestRoleInfo_CB));
  reg(SLOT_REG_CHAT, static_cast<OrvekChatCB>(&RcvChatMsg_CB));
  reg(SLOT_REG_FRIEND_OP, static_cast<OrvekFriendOpCB>(&OpIMFriendResult_CB));
  reg(SLOT_REG_GROUP_OP,
      static_cast<OrvekGroupOpCB>(&OpIMFriendGroupObserver_CB));
  reg(SLOT_REG_FRIEND_LIST,
      static_cast<OrvekFriendListCB>(&OnRcvFriendList_CB));
  reg(SLOT_REG_FRIEND_STATUS,
      static_cast<OrvekFriendStatusCB>(&OnRcvFriendStatus_CB));
  reg(SLOT_REG_OWN_STATUS, static_cast<OrvekOwnStatusCB>(&OnRcvMyIMStatus_CB));
  reg(SLOT_REG_ROLE_DETAIL,
      static_cast<OrvekRoleDetailCB>(&RequestRoleDetail_CB));
}

bool CZerbOrvek::CheckInstall(int, int) {
  // Called for its side effect on nInitResult; the number itself is not needed here.
  ZERB_getCurrentUserUin();
  if (!s.bLoaded)
    return false;
  return s.bLoggedIn != 0;
}

int CZerbOrvek::GetInstalled() {
  // The full status is tested first and gives 2 whatever the login flag says.
  return s.bFullStatus ? 2 : s.bLoggedIn ? 1 : 0;
}

uint64_t CZerbOrvek::ZERB_getCurrentUserUin() {
  if (!s.fn[SLOT_CURRENT_UIN])
    return 0;
  SOrvekOwnStatus status{};
  if (!ZERB_getMyIMStatus(status))
    return 0;
  ByteReader r(status.bytes, sizeof status.bytes);
  r.Seek(kStatusUinAt);
  const uint64_t uin = r.U64();
  // A number of 0 means no user, and it leaves an earlier nInitResult as it is.
  if (uin != 0)
    s.nInitResult = 0;
  return uin;
}

// Sends a small relay message to a player. Bit 1 of addFlags puts our user number in front, bit 2
// adds the nonce after it, and with neither the message carries no extra bytes.
void CZerbOrvek::SEND_Quest(const char *target, WORD type, WORD result,
                            int addFlags, int needLogin) {
  if (Blank(target) || (needLogin && !s.bLoggedIn))
    return;
  BYTE extra[16] = {};
  ByteWriter w(extra, sizeof extra);
  if (addFlags & 1)
    w.U64(ZERB_getCurrentUserUin());
  if (addFlags & 2) {
    // A fresh nonce for each handshake we take part in.
    for (BYTE &b : s.validation)
      b = static_cast<BYTE>(Random() & 0xFF);
    w.Bytes(s.validation, sizeof s.validation);
  }
  // The probe is noted before it is sent, since IM_MSG accepts an IM_UIN_ANSWER just from a player
  // whose probe TakeProbe finds.
  if (type == IM_UIN_PROBE)
    RememberProbe(target);
  // IM_MSG connects a call just for the player named here, so a second invitation replaces the
  // first and an acceptance from the earlier player is then ignored.
  if (type == IM_VOICE_INVITE)
    BoundedGbkCopy(s.szInvited, sizeof s.szInvited, target);
  SendRelay(target, type, result, extra, w.Pos());
}

// ---- thin wrappers
// ------------------------------------------------------------

void CZerbOrvek::ZERB_init(const char *titleText) {
  if (auto fn = Slot<OrvekTextFn>(SLOT_INIT))
    fn(titleText);
}

void CZerbOrvek::ZERB_fini() {
  if (auto fn = Slot<OrvekVoidFn>(SLOT_FINI))
    fn();
}

void CZerbOrvek::ZERB_loginServer(const BYTE *record, int follow,
                                  const char *account, int started) {
  // The flag is set even when the slot is null; StartService uses it to decide whether there is a
  // kept record to compare with.
  s.bServerLogin = 1;
  if (auto fn = Slot<OrvekLoginFn>(SLOT_LOGIN_SERVER))
    fn(record, follow, account, started);
}

void CZerbOrvek::ZERB_logoutServer() {
  s.bServerLogin = 0;
  if (auto fn = Slot<OrvekVoidFn>(SLOT_LOGOUT_SERVER))
    fn();
}

void CZerbOrvek::ZERB_moveto(const char *textA, const char *textB, int x,
                             int y) {
  // A first text that is empty or begins with a digit is not reported: "12a" sends nothing.
  if (!textA || !*textA || (*textA >= '0' && *textA <= '9'))
    return;
  auto fn = Slot<OrvekPositionFn>(SLOT_MOVETO);
  if (!fn)
    return;
  BYTE position[kPositionSize];
  WritePosition(position, textA, textB, x, y);
  fn(position);
}

void CZerbOrvek::ZERB_otherMoveto(const char *roleName, const char *textA,
                                  const char *textB, int x, int y) {
  auto fn = Slot<OrvekNamedPositionFn>(SLOT_OTHER_MOVETO);
  if (!fn || !roleName)
    return;
  BYTE position[kPositionSize];
  WritePosition(position, textA, textB, x, y);
  fn(roleName, position);
}

void CZerbOrvek::ZERB_someOneAppear(const char *roleName, const char *textA,
                                    const char *textB, int x, int y) {
  auto fn = Slot<OrvekNamedPositionFn>(SLOT_APPEAR);
  if (!fn || !s.bLoggedIn || !roleName)
    return;
  // The position is a local buffer, so it is valid for the length of the call below and no longer.
  BYTE position[kPositionSize];
  WritePosition(position, textA, textB, x, y);
  fn(roleName, position);
}

void CZerbOrvek::ZERB_someOneDisappear(const char *roleName) {
  if (auto fn = Slot<OrvekTextFn>(SLOT_DISAPPEAR);
      fn && s.bLoggedIn && roleName)
    fn(roleName);
}

void CZerbOrvek::ZERB_setEnableMic(bool on) {
  // The setting is handled apart from the library call, so it is updated even when the slot is
  // null.
  if (CConfigData *c = Config())
    SetConfigFlag("IMVoiceTalk", c->m_bIMVoiceTalk, on);
  if (auto fn = Slot<OrvekIntFn>(SLOT_SET_MIC))
    fn(on ? 1 : 0);
}

void CZerbOrvek::ZERB_setAudioVolume(int volume) {
  // Clamping comes first so that the configuration and the library get the same value: 130 is
  // stored and sent as 100.
  volume = std::clamp(volume, 0, 100);
  if (CConfigData *c = Config()) {
    c->m_nIMMicVol = volume;
    SetConfigInt("IMMicVol", volume);
  }
  if (auto fn = Slot<OrvekIntFn>(SLOT_SET_VOLUME))
    fn(volume);
}

void CZerbOrvek::ZERB_setEnableAudio(int kind, bool on) {
  // Kinds 0 and 2 have a setting behind them; another kind changes the library's state alone.
  if (CConfigData *c = Config()) {
    if (kind == 0)
      SetConfigFlag("IMTeamVoice", c->m_bIMTeamVoice, on);
    if (kind == 2)
      SetConfigFlag("IMVoiceInvitable", c->m_bIMVoiceInvitable, on);
  }
  if (auto fn = Slot<OrvekIntIntFn>(SLOT_SET_AUDIO))
    fn(kind, on ? 1 : 0);
}

bool CZerbOrvek::IsTeamVoiceOn() {
  const CConfigData *c = Config();
  return c && c->m_bIMTeamVoice;
}

bool CZerbOrvek::ZERB_getMyIMStatus(SOrvekOwnStatus &out) {
  auto fn = Slot<OrvekStatusFn>(SLOT_MY_STATUS);
  if (!fn)
    return false;
  BYTE buffer[sizeof out.bytes] = {};
  // The library returns a pointer to its answer, which need not be the buffer it was given, so the
  // bytes are taken from there. On failure the caller's record stays untouched.
  const BYTE *answer = fn(buffer);
  if (!answer)
    return false;
  std::memcpy(out.bytes, answer, sizeof out.bytes);
  return true;
}

// The user number travels as two 32-bit halves: 0x100000002 is low 2 and high 1. IM_Answer passes
// confirmed as 0 when a request is accepted, and IM_MSG passes 1 when the other side's handshake
// answer arrives.
void CZerbOrvek::ZERB_addIMFriend(const char *roleName, DWORD low, DWORD high,
                                  const BYTE *validation, int confirmed) {
  if (auto fn = Slot<OrvekAddFriendFn>(SLOT_ADD_IM_FRIEND))
    fn(roleName, low, high, validation, confirmed);
}

void CZerbOrvek::ZERB_onRcvRoleInfo(const char *roleName, DWORD low,
                                    DWORD high) {
  if (auto fn = Slot<OrvekRoleInfoFn>(SLOT_ROLE_INFO))
    fn(roleName, low, high);
}

void CZerbOrvek::ZERB_setRoleDetail(const SOrvekRoleDetail &detail) {
  if (auto fn = Slot<OrvekRoleDetailFn>(SLOT_SET_ROLE_DETAIL))
    fn(detail);
}

void CZerbOrvek::ZERB_inviteGame(DWORD low, DWORD high) {
  if (auto fn = Slot<OrvekNumberFn>(SLOT_INVITE_GAME))
    fn(low, high);
}

void CZerbOrvek::ZERB_opHintMsg(int a, int b, int c) {
  if (auto fn = Slot<OrvekHintFn>(SLOT_HINT); fn && s.bLoggedIn)
    fn(a, b, c);
}

void CZerbOrvek::ZERB_shareHappiness(int kind, int value, const char *text) {
  if (auto fn = Slot<OrvekShareFn>(SLOT_SHARE); fn && s.bLoggedIn)
    fn(kind, value, text);
}

void CZerbOrvek::ShareInfKill(const char *target, bool boss) {
  if (!boss || Blank(target))
    return;
  char text[128];
  std::snprintf(text, sizeof text, "%s战胜了超级首领 %s\46!", OwnName(),
                target);
  ZERB_shareHappiness(1, 8, text);
}

void CZerbOrvek::ZERB_opIMFriend(int op, DWORD low, DWORD high,
                                 const char *group) {
  // A number of 0 names nobody, so no operation is sent for it. IM_Answer uses op 2 to delete a
  // friend.
  if (Uin(low, high) == 0)
    return;
  if (auto fn = Slot<OrvekOpFriendFn>(SLOT_OP_IM_FRIEND))
    fn(op, low, high, group);
}

void CZerbOrvek::ZERB_opFriendGroup(int op, const char *name,
                                    const char *newName) {
  if (auto fn = Slot<OrvekOpGroupFn>(SLOT_OP_GROUP))
    fn(op, name, newName);
}

// Finds the number to write to and returns 1 when the library takes the text, otherwise 0. The
// chosen chat target comes first if it is a known member, then the game friends, then the
// messenger friends unless byMenu is set.
int CZerbOrvek::ZERB_sendChatMsg(const char *roleName, const char *text,
                                 uint64_t *outNumber, int byMenu) {
  auto fn = Slot<OrvekChatFn>(SLOT_SEND_CHAT);
  if (!fn || !text)
    return 0;
  const uint64_t target = Uin(s.dwChatTarget[0], s.dwChatTarget[1]);
  uint64_t number = 0;
  if (target &&
      IM_GetMember(nullptr, nullptr, s.dwChatTarget[0], s.dwChatTarget[1]))
    number = target;
  // The first number found stays. If a chat target is set, a friend found by name must carry the
  // same number: with target 500, a friend whose number is 600 is refused and nothing is sent to
  // the wrong person.
  auto accept = [&](const tagNameMember *m) {
    if (number || !m)
      return;
    const uint64_t n = Uin(m->dwUserLow, m->dwUserHigh);
    if (n && (target == 0 || target == n))
      number = n;
  };
  accept(FindIn(kGameFriendGroup, nullptr, roleName, 0, 0));
  if (!byMenu)
    accept(FindIn(kIMFriendGroup, roleName, nullptr, 0, 0));
  if (!number)
    return 0;
  // Written before the send, so the caller learns the number even if the library then refuses the
  // text.
  if (outNumber)
    *outNumber = number;
  return fn(static_cast<DWORD>(number), static_cast<DWORD>(number >> 32), text)
             ? 1
             : 0;
}

// ---- the relay
// ------------------------------------------------------------------

WORD CZerbOrvek::PendingType() {
  // A length of 0 marks the pending record as empty.
  return s.nPendingLength > 0 ? Pending().type : 0;
}

// Handles one relay record from another player. The header must be readable before the type is
// known, and the length is then checked against that type, so the cases below start from a record
// long enough for them.
void CZerbOrvek::IM_MSG(const BYTE *record, int length) {
  GUARD("CZerbOrvek::IM_MSG");
  SRelay r;
  if (!record || length <= 0 || !ReadRelay(record, length, r)) {
    LogDroppedFrame("CZerbOrvek::IM_MSG: a relay record of %d bytes dropped, "
                    "too short to read",
                    length);
    return;
  }
  if (length < NeededLength(r.type)) {
    LogDroppedFrame("CZerbOrvek::IM_MSG: a relay of type %u and %d bytes "
                    "dropped, too short for its type",
                    r.type, length);
    return;
  }
  const char *sender = r.sender;
  const bool logged = CheckLoginAndPrompt(nullptr, false);
  const DWORD low = static_cast<DWORD>(r.uin),
              high = static_cast<DWORD>(r.uin >> 32);
  switch (r.type) {
  // The text depends on our own side: when we are logged in, the other player is reported as
  // lacking the messenger, otherwise the two clients are said to differ.
  case IM_NOT_LOGGED:
    PromptIMMsg(logged ? "%s 未安装或未登录缇索"
                       : "%s 的客户端为缇索版本，和您的不一致",
                sender);
    break;
  case IM_FRIEND_REQUEST:
  case IM_HANDSHAKE:
    // The sender is told at once and nothing is stored, so a request that is already pending stays
    // as it was.
    if (!logged) {
      SEND_Quest(sender, IM_NOT_LOGGED);
      break;
    }
    // Stored before the refusal test because IM_Answer works on the pending record; without it the
    // automatic refusal would send nothing.
    StorePending(record, length);
    // The shift binds tighter than the &, so this reads one bit: a byte of 8 with bit 3 gives (8
    // >> 3) & 1 = 1.
    if (g_pCharacter &&
        (g_pCharacter->GetInfo()[kRefuseFriendsByte] >> kRefuseFriendsBit &
         1)) {
      IM_Answer(kReplyRefused, 5);
    } else {
      PromptIMMsgBox("%s 请求将您加为好友", sender);
    }
    break;
  case IM_FRIEND_REFUSED:
    if (r.result != 1)
      PromptIMMsg("%s %s", sender, "拒绝了您的好友邀请");
    break;
  case IM_UIN_PROBE:
    // Our number goes out just to a player who is already known and while we are logged in; others
    // get no reply.
    if (logged && KnownPeer(sender))
      SEND_Quest(sender, IM_UIN_ANSWER, 0, 1);
    break;
  case IM_UIN_ANSWER:
    if (TakeProbe(sender))
      ZERB_onRcvRoleInfo(sender, low, high);
    break;
  case IM_VOICE_INVITE: {
    // The refusal and busy replies below go through IM_Answer and need the stored record. The
    // switched-off setting is tested first, so it refuses even while another call is running.
    StorePending(record, length);
    const CConfigData *c = Config();
    if (!c || !c->m_bIMVoiceInvitable) {
      IM_Answer(kReplyRefused, 5);
    } else if (s.szVoicePeer[0]) {
      IM_Answer(kReplyBusy, 5);
    } else if (!logged) {
      // This branch does not go through IM_Answer, which would have emptied the pending record, so
      // it is cleared here.
      ClearPending();
      SEND_Quest(sender, IM_NOT_LOGGED);
    } else if (r.result == 1) {
      PromptIMMsgBox("有人慕名而来，在电话亭呼叫您电话语音啦");
    } else if (r.result == 2) {
      PromptIMMsgBox("缘分从天而降，有人在电话亭呼叫您电话语音啦");
    } else {
      PromptIMMsgBox("%s 邀请您%s",
                     FormatIMName(IM_FindNameByName2(sender), sender),
                     GetCallKindName(0));
    }
    break;
  }
  case IM_VOICE_ANSWER: {
    // In an answer the result field is the reply, so the kind of call comes from its own field.
    const int kind = r.callKind;
    const bool phone = kind == 1 || kind == 2;
    switch (r.result) {
    case kReplyOk:
      if (!Same(s.szInvited, sender))
        break; // no invitation of ours to that player
      // Clearing the name uses up the invitation, so a repeated acceptance is ignored.
      s.szInvited[0] = 0;
      // Another call began while the invitation was out, so the late acceptance is turned down as
      // busy and the running call goes on.
      if (s.szVoicePeer[0]) {
        SEND_Quest(sender, IM_VOICE_ANSWER, kReplyBusy);
        ClearPending();
        break;
      }
      if (phone)
        PromptIMMsg("%s 接听了电话，语音接通啦", sender);
      else
        PromptIMMsg("%s 接受了您的%s邀请", sender, GetCallKindName(kind));
      ZERB_stopInviteTalk(nullptr, 1);
      // The inviting side passes its own name and IM_Answer passes the inviter's, so both ends use
      // the same one.
      ZERB_inviteTalk(OwnName());
      SetVoicePeer(sender, kind, true);
      break;
    case kReplyBusy:
      PromptIMMsg("%s 正在语音中", sender);
      if (IsVoicePeer(sender))
        ZERB_stopInviteTalk(sender, 0);
      break;
    case kReplyCancel:
      if (phone)
        PromptIMMsg("很抱歉，%s 拒绝接听电话，稍候再试吧", sender);
      else
        PromptIMMsg("%s 拒绝了您的邀请", sender);
      break;
    case kReplyLate:
      if (phone)
        PromptIMMsg("很抱歉，电话呼叫 %s 无应答，稍候再试吧", sender);
      else
        PromptIMMsg("%s 拒绝了您的邀请", sender);
      break;
    default:
      PromptIMMsg("%s 拒绝邀请语音", sender);
      break;
    }
    // A reply other than an acceptance also ends the invitation, but just when it comes from the
    // invited player; the accepting case has cleared the name itself.
    if (r.result != kReplyOk && Same(s.szInvited, sender))
      s.szInvited[0] = 0;
    break;
  }
  case IM_VOICE_END:
    ZERB_stopInviteTalk(sender, 0);
    break;
  case IM_NO_CLIENT:
    // The two halves exclude each other: without a login the notice is shown and the hint below is
    // skipped, and with a login the notice is skipped and the hint is passed on.
    if (!logged) {
      if (r.result == 1) {
        PromptIMMsg("%s "
                    "刚刚给您拨电话了，可是您没有安装海卓缇索，所以不能接通。（"
                    "详情查看%s）",
                    sender, kDownloadPage);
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
    // An acceptance shorter than 36 bytes is handled like a failed handshake.
    if (r.result == kReplyOk && length >= 36)
      ZERB_addIMFriend(sender, low, high, r.validation, 1);
    else
      PromptIMMsg("%s 未安装或未登录缇索，增加 %s 为好友失败", sender, sender);
    break;
  default:
    break;
  }
}

// Carries out the player's reply to the pending request, or does nothing if there is none. IM_MSG
// also calls it to refuse without asking.
void CZerbOrvek::IM_Answer(int reply, int checkState) {
  GUARD("CZerbOrvek::IM_Answer");
  if (s.nPendingLength <= 0)
    return;
  const SRelay p = Pending();
  // The raw bytes are kept beside the parsed record because IM_DELETE_FRIEND has a layout of its
  // own, and the pending buffer is about to be cleared.
  BYTE saved[sizeof s.pending];
  const int savedLength = s.nPendingLength;
  std::memcpy(saved, s.pending, sizeof saved);
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it is
  // 32 ms.
  const DWORD age = GetTickCount() - s.dwPendingTick;
  // Emptied before acting, so one request cannot be answered twice and a request stored during the
  // work below is not wiped afterwards.
  ClearPending();
  const char *who = p.sender;
  const DWORD low = static_cast<DWORD>(p.uin),
              high = static_cast<DWORD>(p.uin >> 32);
  switch (p.type) {
  case IM_FRIEND_REQUEST:
    if (reply == kReplyOk)
      ZERB_addIMFriend(who, low, high, p.validation, 0);
    else
      SEND_Quest(who, IM_FRIEND_REFUSED, static_cast<WORD>(reply));
    break;
  case IM_VOICE_INVITE: {
    const int kind = p.result;
    const bool phone = kind == 1 || kind == 2;
    int result = reply;
    // A cancel after the time limit counts as a missed call, and the caller gets the late reply.
    // Other replies keep their meaning however old the request is.
    if (reply == kReplyCancel && age > kAnswerTimeout)
      result = kReplyLate;
    const char *clientName = IM_FindNameByName2(who);
    // Plain voice chat needs the caller's messenger name; kinds 1 and 2 connect without it.
    if (result == kReplyOk && kind == 0 && !clientName) {
      PromptIMMsg("%s 已经下线或者关闭了缇索，语音连接失败", who);
    } else {
      // The kind is sent low byte first: 2 becomes 02 00.
      BYTE extra[2] = {static_cast<BYTE>(kind), static_cast<BYTE>(kind >> 8)};
      SendRelay(who, IM_VOICE_ANSWER, static_cast<WORD>(result), extra,
                sizeof extra);
      if (result == kReplyOk) {
        if (phone)
          PromptIMMsg("您接听了 %s 的电话，语音接通啦", who);
        else
          PromptIMMsg("您接受了 %s 的%s邀请", who, GetCallKindName(kind));
        // A running call is closed before the new one is joined and its peer recorded.
        ZERB_stopInviteTalk(nullptr, 1);
        ZERB_inviteTalk(who);
        SetVoicePeer(who, kind, false);
      } else if (result == kReplyBusy) {
        PromptIMMsg("%s 想邀请您%s", who, GetCallKindName(kind));
      } else if (phone) {
        if (result == kReplyLate)
          PromptIMMsg("%s 曾经打电话给您，很可惜，您没有及时接听电话", who);
        else
          PromptIMMsg("您拒绝了接听 %s 的电话", who);
      } else {
        PromptIMMsg("您拒绝了 %s 的%s邀请", who, GetCallKindName(kind));
      }
    }
    // This applies to any reply, an acceptance too: with the setting off, IM_MSG refuses later
    // invitations by itself.
    if (checkState == kChecked)
      ZERB_setEnableAudio(2, false);
    break;
  }
  case IM_REPLACE_CALL:
    if (reply == kReplyOk) {
      // The old call has to end before the new invitation goes out. The kind of the new call was
      // stored in the result field.
      ZERB_stopInviteTalk(nullptr, 1);
      SEND_Quest(who, IM_VOICE_INVITE, p.result);
      if (p.result == 1 || p.result == 2)
        PromptIMMsg("恭喜您一线牵成功，缘分马上降临，电话连接中，请稍候...");
      else
        PromptIMMsg("您邀请 %s %s", who, GetCallKindName(0));
    }
    break;
  case IM_DELETE_FRIEND: {
    if (reply != kReplyOk)
      break;
    // Our own record: the name (40 bytes), the number, the group (16 bytes).
    ByteReader r(saved, savedLength);
    // The first four bytes are passed over; the fields of the layout above follow them.
    r.Skip(4);
    char name[kFriendText + 1] = {}, group[kFriendGroupText + 1] = {};
    r.Text(name, sizeof name, kFriendText);
    const uint64_t number = r.U64();
    r.Text(group, sizeof group, kFriendGroupText);
    // A record too short for its fields is dropped before the partly read name can pick a friend.
    if (r.Failed())
      break;
    const DWORD nlow = static_cast<DWORD>(number),
                nhigh = static_cast<DWORD>(number >> 32);
    const tagNameMember *m = FindIn(group, name, name, 0, 0);
    // A friend from the game's own group is removed through the game server, and the messenger is
    // not involved. Other entries need a user number.
    if (strcmp(group, kGameFriendGroup) == 0 && m &&
        (m->dwFlags & NM_GAME_FRIEND)) {
      if (g_pGameControl)
        g_pGameControl->SEND_Del_Friend(m->strRoleName.c_str());
    } else if (number) {
      // A voice call with this friend is ended before the friend is removed.
      if (m && IsVoicePeer(m->strRoleName.c_str()))
        ZERB_stopInviteTalk(m->strRoleName.c_str(), 1);
      PromptIMMsg("您删除了好友 %s ", name);
      ZERB_opIMFriend(2, nlow, nhigh, group);
    }
    break;
  }
  case IM_ADD_FRIEND:
    if (reply == kReplyOk)
      SEND_Add_Friend(who, 1);
    break;
  case IM_HANDSHAKE: {
    BYTE extra[16] = {};
    int n = 0;
    // An acceptance carries our number and the sender's own eight validation bytes back, 8 + 8 =
    // 16, which just fills the buffer. Any other reply goes out with no extra bytes.
    if (reply == kReplyOk) {
      ByteWriter w(extra, sizeof extra);
      w.U64(ZERB_getCurrentUserUin());
      w.Bytes(p.validation, 8);
      n = w.Pos();
    }
    SendRelay(who, IM_HANDSHAKE_ANSWER, static_cast<WORD>(reply), extra, n);
    break;
  }
  // A type with no reply of its own leaves a debug line; its pending record is already gone.
  default: {
    char line[64];
    std::snprintf(line, sizeof line, "wIMType = %d;wIMResult = %d \n", p.type,
                  p.result);
    DebugPrint("%s", line);
    break;
  }
  }
}
