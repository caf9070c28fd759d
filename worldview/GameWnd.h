// CGameWnd: the world view window, created when the game is entered.
#pragma once

class CAutoMapRouting;

class CGameWnd {
 public:
  virtual ~CGameWnd() = default;

  // The router walking the player to an NPC, set by the windows that start
  // such a walk; none while no such walk runs.
  CAutoMapRouting* m_pNpcRoute = nullptr;
};
