// CCharacter: the local player. Its fields grow with the world model; the
// frame loop reads the greeting flags.
#pragma once

#include "platform/win32/Types.h"

class CCharacter {
 public:
  CCharacter() = default;
  virtual ~CCharacter() = default;

  // Set when the game-server connection request is sent, cleared by the greeting.
  BYTE m_bWaitingGreeting = 0;
  DWORD m_dwGreetingStamp = 0;
  // While set the frame loop leaves the main input queued (the greeting box is up).
  BYTE m_bInGreeting = 0;
};

extern CCharacter* g_pCharacter;
