// CGameWnd: the world view window, created when the game is entered.
#pragma once

class CGameWnd {
 public:
  virtual ~CGameWnd() = default;
};
