#include "chat/ZerbOrvek.h"

#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "platform/modules/Modules.h"
#include "social/NameGroup.h"

namespace {
bool g_running = false;
}

DWORD CZerbOrvek::m_dwLastStatusTime = 0;
std::string CZerbOrvek::m_strLastTalkTarget;
std::string CZerbOrvek::m_strLastHappiness;
int CZerbOrvek::m_nServiceStarts = 0;
int CZerbOrvek::m_SpeakerKey[2] = {0, 0};
std::string CZerbOrvek::m_strLastMenu;
std::string CZerbOrvek::m_strLastPeer;
std::string CZerbOrvek::m_strLastOtherMove;
std::string CZerbOrvek::m_strLastDisappeared;
std::string CZerbOrvek::m_strLastRelayed;
int CZerbOrvek::m_nDisappearances = 0;
std::string CZerbOrvek::m_strLastPrivate;
DWORD CZerbOrvek::m_PrivateTarget[2] = {0, 0};
int CZerbOrvek::m_nLastAnswer[2] = {0, 0};
int CZerbOrvek::m_nLastMenuEntry = -1;

bool CZerbOrvek::Init(const char*) {
  g_running = platform::ModuleAvailable(platform::MODULE_MESSENGER);
  return g_running;
}

void CZerbOrvek::StopService() { g_running = false; }

bool CZerbOrvek::IsRunning() { return g_running; }

void CZerbOrvek::SimpleStartService() {
  if (g_running) m_nServiceStarts++;
}

void CZerbOrvek::OnTalkTargetResult(int, const char* text, int) { m_strLastTalkTarget = text ? text : ""; }

void CZerbOrvek::ZERB_shareHappiness(int, int, const char* text) { m_strLastHappiness = text ? text : ""; }

void CZerbOrvek::SetSpeakerKey(const int* key) {
  m_SpeakerKey[0] = key ? key[0] : 0;
  m_SpeakerKey[1] = key ? key[1] : 0;
}

void CZerbOrvek::ContextMenu(int commandBase, const char* name, int, int, int, void*) {
  if (!g_running || !name || !*name) return;
  m_strLastMenu = std::to_string(commandBase) + ":" + name;
}

void CZerbOrvek::QueryPeerIM(const char* name, int, int) { m_strLastPeer = name ? name : ""; }

void CZerbOrvek::ZERB_otherMoveto(const char* name, const char* mapDisplayName, const char* mapName, int x, int y) {
  m_strLastOtherMove = std::string(name ? name : "") + "@" + (mapDisplayName ? mapDisplayName : "") + "/" +
                       (mapName ? mapName : "") + ":" + std::to_string(x) + "," + std::to_string(y);
}

std::string CZerbOrvek::m_strLastGroup;
std::string CZerbOrvek::m_strLastFriendGroup;

namespace {

constexpr int kGameOnlineState = 5;
constexpr UINT kFriendListRefresh = 791;

// The game server's friend of that role name in the game's group, or none.
tagNameMember* GameFriend(const char* roleName, CNameBase** group = nullptr) {
  int index = -1;
  CNameBase* found = roleName ? IM_FindName2(roleName, &index, kGameFriendGroup) : nullptr;
  tagNameMember* member = found ? found->GetMember(index) : nullptr;
  if (!member || !(member->dwFlags & NM_GAME_FRIEND)) return nullptr;
  if (group) *group = found;
  return member;
}

}  // namespace

void CZerbOrvek::AddGameFriend(const char* roleName, int state, bool refresh) {
  if (!roleName) return;
  int index = -1;
  CNameBase* group = IM_FindName2(roleName, &index, kGameFriendGroup);
  if (!group) {
    group = NB_AddMember(nullptr, roleName, 0, 0, 0, kGameFriendGroup);
    if (group) index = group->FindMember(nullptr, roleName, 0, 0);
  }
  tagNameMember* member = group ? group->GetMember(index) : nullptr;
  if (!member) return;
  member->dwFlags |= NM_GAME_FRIEND;
  SetFriendState(roleName, state, refresh ? 1 : 0);
}

void CZerbOrvek::RemoveGameFriend(const char* roleName, int refresh) {
  CNameBase* group = nullptr;
  tagNameMember* member = GameFriend(roleName, &group);
  if (!member) return;
  member->dwFlags &= ~(NM_GAME_ONLINE | NM_GAME_FRIEND);
  if (!member->dwUserLow && !member->dwUserHigh) {
    group->EraseMember(group->FindMember(nullptr, roleName, 0, 0));
    if (group->MemberCount() == 0 && g_pGlobalData) g_pGlobalData->m_NameGroup[0].DelTeam(kGameFriendGroup);
  }
  if (refresh) PostWnd(kFriendListRefresh, 0, 0);
}

int CZerbOrvek::SetFriendState(const char* roleName, int state, int refresh) {
  CNameBase* group = nullptr;
  tagNameMember* member = GameFriend(roleName, &group);
  if (!member) return 0;
  if (state == kGameOnlineState) member->dwFlags |= NM_GAME_ONLINE;
  else member->dwFlags &= ~NM_GAME_ONLINE;
  if (member->dwFlags & NM_GAME_ONLINE) member->dwFlags |= NM_ONLINE;
  else if (!member->dwUserLow && !member->dwUserHigh) member->dwFlags &= ~(NM_ONLINE | NM_IM_LINKED);
  group->InsertMember(nullptr, roleName, member->dwUserLow, member->dwUserHigh);
  if (refresh) PostWnd(kFriendListRefresh, 0, 0);
  return 1;
}

bool CZerbOrvek::IsGameFriend(const char* roleName) { return GameFriend(roleName) != nullptr; }

bool CZerbOrvek::IsGameFriendOnline(const char* roleName) {
  const tagNameMember* member = GameFriend(roleName);
  return member && (member->dwFlags & NM_GAME_ONLINE);
}

void CZerbOrvek::ZERB_opFriendGroup(int operation, const char* group, const char* newName) {
  m_strLastFriendGroup = std::to_string(operation) + ":" + (group ? group : "") + ":" + (newName ? newName : "");
}

void CZerbOrvek::ZERB_joinGroup(const char* leader, int teamId) {
  m_strLastGroup = "join " + std::string(leader ? leader : "") + ":" + std::to_string(teamId);
}

void CZerbOrvek::ZERB_leaveGroup(int teamId) { m_strLastGroup = "leave " + std::to_string(teamId); }

void CZerbOrvek::ZERB_someOneDisappear(const char* name) {
  m_strLastDisappeared = name ? name : "";
  m_nDisappearances++;
}

void CZerbOrvek::IM_MSG(const BYTE* data, int length) {
  m_strLastRelayed.assign(reinterpret_cast<const char*>(data), data && length > 0 ? length : 0);
}

int CZerbOrvek::GetInstalled() { return platform::ModuleAvailable(platform::MODULE_MESSENGER) ? 1 : 0; }

std::string CZerbOrvek::m_strLastAppeared;
std::string CZerbOrvek::m_strLastOwnMove;

void CZerbOrvek::ZERB_someOneAppear(const char* name, const char*, const char* mapName, int x, int y) {
  m_strLastAppeared = std::string(name ? name : "") + "@" + (mapName ? mapName : "") + ":" + std::to_string(x) + "," +
                      std::to_string(y);
}

void CZerbOrvek::ZERB_moveto(const char* mapName, int x, int y) {
  m_strLastOwnMove = std::string(mapName ? mapName : "") + ":" + std::to_string(x) + "," + std::to_string(y);
}

namespace {
int g_nRoleDetailRefreshes = 0;
}

void RequestRoleDetail_CB() { g_nRoleDetailRefreshes++; }

int RoleDetailRefreshes() { return g_nRoleDetailRefreshes; }

void CZerbOrvek::SetPrivateTarget(DWORD key0, DWORD key1) {
  m_PrivateTarget[0] = key0;
  m_PrivateTarget[1] = key1;
}

int CZerbOrvek::SEND_Message_Private(const char* text, int length) {
  if (!text || length <= 0) return 0;
  m_strLastPrivate.assign(text, static_cast<size_t>(length));
  return length;
}

void CZerbOrvek::IM_Answer(int kind, int answer) {
  m_nLastAnswer[0] = kind;
  m_nLastAnswer[1] = answer;
}

void CZerbOrvek::HandleContextMenuLocal(int entry) { m_nLastMenuEntry = entry; }

std::string CZerbOrvek::m_strVoicePeer;
int CZerbOrvek::m_nVoicePeerId = 0;
std::string CZerbOrvek::m_strLastStopTalk;
bool CZerbOrvek::m_bMicEnabled = true;
int CZerbOrvek::m_nVoiceVolume = 100;

const char* CZerbOrvek::GetVoicePeer(int* id) {
  if (m_strVoicePeer.empty()) return nullptr;
  if (id) *id = m_nVoicePeerId;
  return m_strVoicePeer.c_str();
}

void CZerbOrvek::ZERB_stopInviteTalk(const char* name, int flag) {
  m_strLastStopTalk = std::string(name ? name : "") + ":" + std::to_string(flag);
  if (name && m_strVoicePeer == name) m_strVoicePeer.clear();
}

void CZerbOrvek::ZERB_setEnableMic(bool on) { m_bMicEnabled = on; }

bool CZerbOrvek::m_bTeamVoice = false;

void CZerbOrvek::ZERB_setEnableAudio(int kind, bool on) {
  if (kind == 0) m_bTeamVoice = on;
}

void CZerbOrvek::ZERB_setAudioVolume(int volume) { m_nVoiceVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume; }
