// CSelfHelper: the local player's helper (status tests, deferred frame
// messages, the pending submit, the server time, the NPC windows); and the
// auto-play objects the network handlers notify.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/FrameMsg.h"
#include "platform/win32/Types.h"

class CGameMap;
struct tagGood;

class CSelfHelper {
 public:
  // Whether bit `bit` of the player's status word is set.
  static bool CheckStatus(int bit);
  // Queues a window message that the main window delivers after `frames` frames.
  static void PushFrameMsg(UINT code, intptr_t type, intptr_t data, void* target = nullptr, int frames = 1);
  static std::vector<SFrameMsg>& FrameMsgs();
  // Once a frame, in the queue's order: a message with more than one frame
  // left to wait counts down; any other is taken out and delivered to its
  // target's Msg (none: the main window). Messages queued by a delivery wait
  // for the next frame.
  static void ExecuteFrameMsg();

  // The per-frame state the main window resets before its windows draw: the
  // hovered-user record (a name and two ids, kept while the pointer is over a
  // user entry of the friends list), the hover target and the 1,024-byte frame
  // buffer.
  static void SetUid(const char* name, DWORD id1, DWORD id2);
  static void ClearUid();
  static const char* UidName();
  static void ResetHoverTarget();
  static BYTE* FrameBuffer();
  static void ClearFrameBuffer();
  // The window that carries the name-status menu (none when no menu is up);
  // the skinned window calls CallNameStatusMenu with 0 after a left and with 1
  // after a right button up on it.
  static void*& NameStatusWnd();
  static void CallNameStatusMenu(int flag);
  // The name-status flags of a speaker from the chat settings words (bits 0,
  // 2 and 3); the settings' meaning belongs to the chat, none is set yet.
  static DWORD TranslateStatus(int kind, DWORD settings, const char* name, DWORD settings2);
  // The picture (interface pack) of a speaker-status mark: 2662 without bit 0
  // or while the player's status bit 4 is clear, 2663 without bit 1, 2668
  // with bit 2, else 2664.
  static int GetStatusTex(int kind, DWORD flags);
  // Mode 0 asks the messenger for a chat with the speaker; mode 1 (with the
  // player's status bit 4) opens the player menu; other modes do nothing.
  static bool NameStatusMenu(int mode, const char* name, int key0, int key1, DWORD flags, void* viewer);
  static int LastNameStatusCall();
  static void EndSubmit();
  // Recounts the marbles of the automatic marble kind in the packs; until the
  // marbles are kept it only counts the recounts asked for.
  static void UpdateHoodleNum();
  static int HoodleRecounts();
  static bool CheckSubmit();
  // Resets the per-login state.
  static void Clear();
  // Closes the NPC dialogue and service windows of that NPC (none: of any).
  static void CloseNpcWnd(const void* npc);
  // Stores the server time with the current tick (the local time when 0).
  static void SetServerTime(DWORD serverTime);
  static DWORD GetServerTime();
  // The current pet's record (a pet record whose id is the current pet's), or none.
  static tagGood* FindCurPet();
};

class CAutoMapRouting;

class CAutoFight {
 public:
  // Creates the routing object when it is missing, then switches auto-fight off.
  static void InitMembers();
  // The plain routing object that walks the player to named NPCs and
  // monsters; none before InitMembers and after ReleaseMembers.
  static CAutoMapRouting* GetRouting();
  // Switches auto-fight on or off and runs its checks once.
  static void SetActive(int on);
  static bool IsActive();
  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static void ResetStat();
  static int StatResets();
  // A monster hit the player; a hit of the player killed (kills counted while running).
  static void AddAttacker(DWORD id);
  static void AddStat(int kills);
  static DWORD LastAttacker();
  static int Kills();
  // Deletes the patrol and routing members.
  static void ReleaseMembers();
  static int LastMapChange();
  // Why auto-fight last took the player out of the game (1-5, others
  // unknown; 0 none): the text of it, once, then cleared; null for none.
  static void SetStopReason(int reason);
  static const char* GetStopReasonText();
};

// A target the router walks to. Its texts are 16 bytes: longer ones are cut.
struct tagRouteTarget {
  char szName[16];
  int nFlags;
  int nMapNo;
  int nX, nY;
  int nLink;  // link table number
  char szPlace[16];
  char szNpcName[16];
};

// An entry of a target table handed to the router, with 64-byte texts.
struct tagRouteTableEntry {
  char szName[64];
  int nFlags;
  int nMapNo;
  int nX, nY;
  int nLink;
  char szPlace[64];
  char szNpcName[64];
};

// The router: walks the player to a target of its table, found by name.
class CAutoMapRouting {
 public:
  enum { DEFAULT_NEAR_DISTANCE = 6 };

  CAutoMapRouting() = default;
  virtual ~CAutoMapRouting() = default;

  // Keeps the pointer, not a copy: the table must outlive the routing.
  void SetTargetTable(const tagRouteTableEntry* entries, int count);
  // The first entry whose name equals the text byte for byte; none for an
  // empty text.
  const tagRouteTableEntry* FindTarget(const char* name) const;
  // Switching off clears the target.
  void SetActive(int on);
  bool IsActive() const { return m_bActive != 0; }
  // Takes the named entry of the table as the target; false while switched
  // off or for a name the table lacks.
  bool RouteTo(const char* name);
  // On the target's map with the sum of the tile distances below the near distance.
  bool IsNearTarget(int mapNo, int x, int y) const;
  const tagRouteTarget& GetTarget() const { return m_Target; }

  int m_nNearDist = DEFAULT_NEAR_DISTANCE;

  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static int LastMapChange();

 private:
  tagRouteTarget m_Target = {};
  BYTE m_bActive = 0;
  const tagRouteTableEntry* m_pTable = nullptr;
  int m_nTableCount = 0;
};

class CAutoSendMail {
 public:
  static void SetTargetName(const char* name);
  static const std::string& GetTargetName();
};
