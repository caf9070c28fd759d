// CZerbOrvek: the adapter of the instant-messaging and voice client.
#pragma once

#include <map>
#include <string>

#include "platform/win32/Types.h"

// Refreshes the role details offered to the messenger after the packs changed.
void RequestRoleDetail_CB();
int RoleDetailRefreshes();

class CZerbOrvek {
 public:
  // Starts the adapter with the window caption; failures leave messaging off.
  static bool Init(const char* caption);
  static void StopService();
  static bool IsRunning();

  // Starts the service once the player's record is known (running adapter only).
  static void SimpleStartService();
  // The answer to a talk-target query: text id and text (none when absent).
  static void OnTalkTargetResult(int textId, const char* text, int flag);
  // Shares a happy event (a level reached) with the messenger's friends.
  static void ZERB_shareHappiness(int kind, int subKind, const char* text);
  // Another player in view moved (map display name, map name, tile) or left the view.
  static void ZERB_otherMoveto(const char* name, const char* mapDisplayName, const char* mapName, int x, int y);
  static void ZERB_someOneDisappear(const char* name);
  // A player came into view (map display name, map name, tile); the player's
  // own position after a map change.
  static void ZERB_someOneAppear(const char* name, const char* mapDisplayName, const char* mapName, int x, int y);
  static void ZERB_moveto(const char* mapName, int x, int y);
  static std::string m_strLastAppeared;  // "name@map:x,y"
  static std::string m_strLastOwnMove;   // "map:x,y"

  // The time of the last status sent to the messenger.
  static DWORD m_dwLastStatusTime;
  // A click on a speaker's name hands the adapter the line's speaker key.
  static void SetSpeakerKey(const int* key);
  // The player menu of a speaker (command base, name, speaker key, friend
  // flag, the viewer it opens over); nothing while the adapter is off or the
  // name empty.
  static void ContextMenu(int commandBase, const char* name, int key0, int key1, int friendFlag, void* viewer);
  // Opens a messenger chat with the speaker (or prompts when it cannot).
  static void QueryPeerIM(const char* name, int key0, int key1);
  // Messenger data relayed by the game server.
  static void IM_MSG(const BYTE* data, int length);
  // The messenger's installation value the game server asks for: 1 when the
  // messenger is present, else 0.
  static int GetInstalled();
  static std::string m_strLastRelayed;

  // What the adapter last received, for the messenger window.
  static std::string m_strLastTalkTarget;
  static std::string m_strLastHappiness;
  // The players the messenger was last told about: "name@display/map:x,y" and a name.
  static std::string m_strLastOtherMove;
  static std::string m_strLastDisappeared;
  static int m_nDisappearances;
  static int m_nServiceStarts;
  static int m_SpeakerKey[2];
  static std::string m_strLastMenu;  // "base:name" of the last player menu
  // The messenger's group of the player's party: joined with the leader's
  // name and the party id, left with the id.
  static void ZERB_joinGroup(const char* leader, int teamId);
  static void ZERB_leaveGroup(int teamId);
  static std::string m_strLastGroup;  // "join leader:id" or "leave id"
  // The game server's friends, kept in the friend group "游戏圈" (bit 30):
  // added with a state (5 on line in the game, else off line), removed, and a
  // state change, which returns 1 for a game friend and 0 otherwise; each
  // re-places the member and, when asked, refreshes the social lists.
  static void AddGameFriend(const char* roleName, int state, bool refresh);
  static void RemoveGameFriend(const char* roleName, int refresh);
  static int SetFriendState(const char* roleName, int state, int refresh);
  static bool IsGameFriend(const char* roleName);
  static bool IsGameFriendOnline(const char* roleName);
  // Friend groups kept by the messenger: 1 add, 2 delete, 3 rename.
  static void ZERB_opFriendGroup(int operation, const char* group, const char* newName);
  static std::string m_strLastFriendGroup;          // "operation:group:new name"
  static std::string m_strLastPeer;  // the last speaker a chat was asked with

  // A private ("$") line sent through the messenger to the partner whose two
  // messenger ids were handed over last.
  static void SetPrivateTarget(DWORD key0, DWORD key1);
  static int SEND_Message_Private(const char* text, int length);
  // Answers an invitation (kind 1 or 2) with 5 (refused) or 6 (accepted).
  static void IM_Answer(int kind, int answer);
  // Carries out an entry of the messenger's menu.
  static void HandleContextMenuLocal(int entry);
  // What the messenger was last given.
  static std::string m_strLastPrivate;
  static DWORD m_PrivateTarget[2];
  static int m_nLastAnswer[2];    // kind, answer
  static int m_nLastMenuEntry;

  // Voice: the partner of the one-to-one call (null when there is none, id
  // into out), ending or refusing a call, the microphone and the voice volume.
  static const char* GetVoicePeer(int* id);
  static void ZERB_stopInviteTalk(const char* name, int flag);
  static void ZERB_setEnableMic(bool on);
  // Switches a voice channel (kind 0 the party's); the party's state is kept
  // for the party window's voice button.
  static void ZERB_setEnableAudio(int kind, bool on);
  static bool m_bTeamVoice;
  static void ZERB_setAudioVolume(int volume);
  // The call the messenger reports (set by the messenger's callbacks; empty: none).
  static std::string m_strVoicePeer;
  static int m_nVoicePeerId;
  static std::string m_strLastStopTalk;  // "name:flag"
  static bool m_bMicEnabled;
  static int m_nVoiceVolume;
};
