// CZerbOrvek: the adapter of the instant-messaging and voice client. The
// client is a library bound entry by entry (a missing entry makes its call a
// no-op); the adapter starts and stops its service, relays records between
// two players' clients through the game server (client and server message
// 2570), answers the questions it puts to the player, keeps the messenger's
// friends in the friend groups and runs one-to-one and team voice.
#pragma once

#include <cstdint>

#include "platform/modules/Messenger.h"
#include "platform/win32/Types.h"

// The switch of the whole messaging service (0: never started, no menus).
extern int g_bIMEnable;

// Notices: a chat line (kind 3, colour 251), a timed question box (reply
// 1598, cancel 1599) and an OK box (mode 2 adds Cancel) whose OK also reaches
// IM_Answer.
void PromptIMMsg(const char* format, ...);
void PromptIMMsgBox(const char* format, ...);
void PromptIMMsgBoxOKCANCEL(int mode, const char* format, ...);
// "role[name]" of the client name a and the role name b, or the one given.
const char* FormatIMName(const char* a, const char* b);

// The library callbacks.
int VolumeObserver_CB(const char* roleName, int level);
int RequestRoleInfo_CB(const char* roleName, int, int);
int RcvChatMsg_CB(DWORD userLow, DWORD userHigh, const char* text);
int OpIMFriendResult_CB(int kind, DWORD userLow, DWORD userHigh, const char* name, const char* roleName,
                        const char* groupName, int valid);
int OpIMFriendGroupObserver_CB(int kind, const char* group, const char* newName, int valid);
int OnRcvFriendList_CB(const platform::SOrvekFriendStatus* records, int count);
int OnRcvFriendStatus_CB(platform::SOrvekFriendStatus record);
int OnRcvMyIMStatus_CB(platform::SOrvekOwnStatus status);
int RequestRoleDetail_CB();

class CZerbOrvek {
 public:
  // The library's slots, in binding order (31 and 35 have no name).
  static constexpr int kSlots = 52;
  static const char* const kSlotNames[kSlots];
  // Relay types and results.
  enum : WORD {
    IM_NOT_LOGGED = 0, IM_FRIEND_REQUEST = 1, IM_FRIEND_REFUSED = 2, IM_UIN_PROBE = 3, IM_UIN_ANSWER = 4,
    IM_VOICE_INVITE = 5, IM_VOICE_ANSWER = 6, IM_VOICE_END = 7, IM_REPLACE_CALL = 9, IM_DELETE_FRIEND = 10,
    IM_NO_CLIENT = 15, IM_ADD_FRIEND = 16, IM_HINT = 17, IM_HANDSHAKE = 18, IM_HANDSHAKE_ANSWER = 19,
  };
  static constexpr int kRelayHead = 22, kRelayWithUin = 30, kRelayFull = 38, kRelayMax = 50;
  // The peer's name in a relay to or from the server: 15 bytes and a zero.
  static constexpr int kRelayNameField = 16;
  static constexpr DWORD kAnswerTimeout = 180000;
  static constexpr int kMaxGameFriends = 100;

  // ---- lifecycle ----
  static bool Init(const char* titleText);
  static bool SimpleStartService();
  static bool StartService(const char* account, const char* serverName, int zero, const char* address, int port,
                           const char* areaText, int groupIndex, const char* characterName, BYTE flag);
  // Stops the service; a group name equal to the team voice group leaves it.
  static bool StopService(const char* groupName);
  static bool StopService() { return StopService(s.szTeamGroup); }
  // Frees the library (the program's end), after stopping a used service.
  static void Shutdown();
  // Started and not stopped since.
  static bool IsRunning() { return s.bStarted != 0; }
  static bool CheckInstall(int autoLogin, int mark);
  static int GetInstalled();
  static uint64_t ZERB_getCurrentUserUin();
  static bool IsLoggedIn() { return s.bLoggedIn != 0; }
  static void SEND_Quest(const char* targetRoleName, WORD type, WORD result = 0, int addFlags = 0,
                         int needLogin = 0);

  // ---- thin wrappers ----
  static void ZERB_init(const char* titleText);
  static void ZERB_fini();
  static void ZERB_loginServer(const BYTE* record, int follow, const char* account, int started);
  static void ZERB_logoutServer();
  static void ZERB_moveto(const char* textA, const char* textB, int x, int y);
  static void ZERB_otherMoveto(const char* roleName, const char* textA, const char* textB, int x, int y);
  static void ZERB_someOneAppear(const char* roleName, const char* textA, const char* textB, int x, int y);
  static void ZERB_someOneDisappear(const char* roleName);
  static void ZERB_setEnableMic(bool on);
  static void ZERB_setAudioVolume(int volume);
  static void ZERB_setEnableAudio(int kind, bool on);
  static bool ZERB_getMyIMStatus(platform::SOrvekOwnStatus& out);
  static void ZERB_addIMFriend(const char* roleName, DWORD userLow, DWORD userHigh, const BYTE* validation,
                               int confirmed);
  static void ZERB_onRcvRoleInfo(const char* roleName, DWORD userLow, DWORD userHigh);
  static void ZERB_setRoleDetail(const platform::SOrvekRoleDetail& detail);
  static void ZERB_inviteGame(DWORD userLow, DWORD userHigh);
  static void ZERB_opHintMsg(int a, int b, int c);
  static void ZERB_shareHappiness(int kind, int value, const char* text);
  static void ShareInfKill(const char* target, bool boss);
  static void ZERB_opIMFriend(int op, DWORD userLow, DWORD userHigh, const char* group);
  static void ZERB_opFriendGroup(int op, const char* name, const char* newName);
  static int ZERB_sendChatMsg(const char* roleName, const char* text, uint64_t* outNumber, int byMenu);
  static void RegisterCallbacks(bool on);

  // ---- relay and answers ----
  static void IM_MSG(const BYTE* record, int length);
  // The check states IM_Answer sends for an invitation the player answered.
  static constexpr int kInviteAccepted = 6, kInviteRefused = 5;
  static void IM_Answer(int reply, int checkState);
  // The pending request's type (0 none) and its age stamp, for tests and boxes.
  static WORD PendingType();

  // ---- friends ----
  static void RcvFriendStatus(const char* name, const char* roleName, DWORD userLow, DWORD userHigh,
                              const char* groupName, int kind, bool refresh);
  static void ClearIMFriends(bool refresh);
  static void AddGameFriend(const char* roleName, int state, bool refresh);
  static void RemoveGameFriend(const char* roleName, int refresh);
  static int SetFriendState(const char* roleName, int state, int refresh);
  static int CountGameFriends();
  static bool IsGameFriend(const char* roleName);
  static bool IsGameFriendOnline(const char* roleName);
  static bool CanAddAsIMFriend(const char* roleName);
  static bool CanAddAsCloseFriend(const char* roleName, DWORD userLow, DWORD userHigh);
  static int AutoAddGameFriend(const char* name, const char* roleName, DWORD userLow, DWORD userHigh);
  static void SEND_Add_Friend(const char* roleName, int mode);
  static int s_nGameFriendRequests;  // the friend requests the adapter itself sent

  // ---- voice ----
  static void ZERB_joinGroup(const char* groupName, int quiet);
  static void ZERB_leaveGroup(const char* groupName, int quiet);
  static const char* TeamVoiceGroup() { return s.szTeamGroup; }
  static bool IsTeamVoiceOn();
  static void ZERB_inviteTalk(const char* roleName);
  static void ZERB_stopInviteTalk(const char* roleName, int byMe);
  static int InviteVoice(const char* roleName, const char* clientName, int callKind);
  static const char* GetVoicePeer(int* outKind);
  static bool IsVoicePeer(const char* roleName);
  static void SetVoicePeer(const char* roleName, int kind, bool ownChannel);
  static const char* GetCallKindName(int kind);
  static void OnTalkTargetResult(int kind, const char* name, int telephone);

  // ---- menus and private lines ----
  static bool CheckLoginAndPrompt(const char* featureName, bool prompt);
  static void SetWritingToName(const char* roleName);
  static void SetPrivateTarget(DWORD userLow, DWORD userHigh);
  static void SetMenuToNameUIN(const char* name, DWORD userLow, DWORD userHigh);
  static void SetSpeakerKey(const int* key);
  static void PopContextMenu(int command, const char* name, DWORD userLow, DWORD userHigh, const char* groupName,
                             void* owner);
  static void ContextMenu(int command, const char* name, int userLow, int userHigh, int byClientName, void* owner);
  static bool HandleContextMenu(int entry, const char* name, DWORD userLow, DWORD userHigh, const char* groupName);
  static void HandleContextMenuLocal(int entry);
  static void PromptDelFriend(const char* name, DWORD userLow, DWORD userHigh, const char* groupName);
  static void QueryPeerIM(const char* roleName, int userLow, int userHigh, DWORD peerState = 0);
  static int SEND_Message_Private(const char* text, int length, int byMenu = 0);
  static bool CanInviteToTeam(const char* roleName);
  // The party list's entry of that name: -1 when absent, else 1 for the leader.
  static int FindTeamMember(const char* roleName);

  // The adapter's state.
  struct SState {
    void* fn[kSlots] = {};
    bool bLoaded = false;
    BYTE service[92] = {};
    int nAccount = 0;
    char szAccount[32] = {}, szText2[32] = {};
    char szTeamGroup[64] = {};
    BYTE pending[256] = {};
    int nPendingLength = 0;
    DWORD dwPendingTick = 0;
    int nVoiceKind = 0;
    char szVoicePeer[16] = {};
    BYTE bOwnChannel = 0;
    DWORD dwChatTarget[2] = {};
    char szMenuName[40] = {};
    DWORD dwMenuTarget[2] = {};
    BYTE bStarted = 0;
    int nInitResult = -1;
    BYTE bLoggedIn = 0;
    BYTE bServerLogin = 0;
    BYTE bFullStatus = 0;
    DWORD dwServiceTick = 0, dwSecondTick = 0;
    DWORD dwLastLoginPrompt = 0;
    bool bLoginPrompted = false;
    // Our own outstanding asks, checked before a peer's claim is believed:
    // the probes (3) and invitations (5) sent, each by target role name.
    char szProbed[8][16] = {};
    char szInvited[16] = {};
    BYTE validation[8] = {};  // the nonce of our last handshake answer
  };
  static SState s;
  // Clears everything (the library stays bound as it is); for start-up and tests.
  static void Reset();
};
