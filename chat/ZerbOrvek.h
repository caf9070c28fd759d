// CZerbOrvek: the adapter of the instant-messaging and voice client.
#pragma once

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
  // What the adapter last received, for the messenger window.
  static std::string m_strLastTalkTarget;
  static std::string m_strLastHappiness;
  // The players the messenger was last told about: "name@map:x,y" and a name.
  static std::string m_strLastOtherMove;
  static std::string m_strLastDisappeared;
  static int m_nDisappearances;
  static int m_nServiceStarts;
};
