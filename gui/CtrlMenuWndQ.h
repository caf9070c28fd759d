// CCtrlMenuWndQ: the pop-up menu. It opens over its owner with the items of
// the menu table; while it is open a program-wide pointer holds it.
#pragma once

#include "gui/ControlContainer.h"

class CCtrlMenuWndQ : public CControlContainer {
 public:
  static constexpr int kItemHeight = 20;
  static constexpr int kWidth = 100;

  CCtrlMenuWndQ();
  ~CCtrlMenuWndQ() override;

  // Opens the menu at the owner's root pointer position.
  bool Create(CControl* owner);
  using CControl::Create;
  // Sends 526 (type 0) to the open menu's owner, which closes it; 1 when a
  // menu was open, else 0.
  static int CancelMenu();
  static CCtrlMenuWndQ* GetOpenMenu() { return s_pOpenMenu; }

  CControl* m_pOwner = nullptr;

 private:
  static CCtrlMenuWndQ* s_pOpenMenu;
};
