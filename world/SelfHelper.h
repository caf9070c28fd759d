// CSelfHelper: the local player's helper (status tests, deferred frame
// messages, the pending submit, the server time, the NPC windows); and the
// auto-play objects the network handlers notify.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CGameMap;

struct SFrameMsg {
  UINT nCode;
  intptr_t nType;
  intptr_t nData;
  void* pTarget;  // none: the main window
  int nFrames;
};

class CSelfHelper {
 public:
  // Whether bit `bit` of the player's status word is set.
  static bool CheckStatus(int bit);
  // Queues a window message that the main window delivers after `frames` frames.
  static void PushFrameMsg(UINT code, intptr_t type, intptr_t data, void* target = nullptr, int frames = 1);
  static std::vector<SFrameMsg>& FrameMsgs();
  // The window that carries the name-status menu (none when no menu is up);
  // the skinned window calls CallNameStatusMenu with 0 after a left and with 1
  // after a right button up on it.
  static void*& NameStatusWnd();
  static void CallNameStatusMenu(int flag);
  static int LastNameStatusCall();
  static void EndSubmit();
  static bool CheckSubmit();
  // Resets the per-login state.
  static void Clear();
  // Closes the NPC dialogue and service windows of that NPC (none: of any).
  static void CloseNpcWnd(const void* npc);
  // Stores the server time with the current tick (the local time when 0).
  static void SetServerTime(DWORD serverTime);
  static DWORD GetServerTime();
};

class CAutoFight {
 public:
  // Switches auto-fight on or off and runs its checks once.
  static void SetActive(int on);
  static bool IsActive();
  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static void ResetStat();
  static int StatResets();
  // Deletes the patrol and routing members.
  static void ReleaseMembers();
  static int LastMapChange();
};

class CAutoMapRouting {
 public:
  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static int LastMapChange();
};

class CAutoSendMail {
 public:
  static void SetTargetName(const char* name);
  static const std::string& GetTargetName();
};
