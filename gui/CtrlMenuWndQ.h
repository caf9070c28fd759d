// CCtrlMenuWndQ: the one pop-up menu of the game, a column of skinned buttons
// built from the menu description (CMenuManager) that a feature has just
// filled. The root window creates it on code 526 with type 1 and deletes it
// on 526 with type 0; a chosen entry goes to the root window as a window code
// (the entry's reply code, its index as type, its sub index as data) and the
// menu closes.
#pragma once

#include <vector>

#include "gui/ControlContainer.h"
#include "gui/MenuManager.h"

class CCtrlButtonS;

class CCtrlMenuWndQ : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  // The look of the entries' buttons.
  static constexpr int kButtonLook = 197;

  CCtrlMenuWndQ();
  ~CCtrlMenuWndQ() override;

  // Creates the menu under the parent at (0, 0) with no size; OnCreate
  // builds and places it.
  bool Create(CControl* parent);
  using CControl::Create;
  // A button per entry, the size from the first button, the place kept
  // inside the root window; the menu description is cleared after.
  void OnCreate() override;
  // 513 from a button chooses its entry; other codes go to CControl::Msg.
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void Draw() override;
  // Moves the menu to a screen position.
  void MoveScreen(int x, int y);

  // Sends 526 with type 0 to the newest menu's parent, which closes it; 1
  // when there was such a menu, else 0.
  static int CancelMenu();
  static CCtrlMenuWndQ* GetOpenMenu() { return s_pOpenMenu; }

  std::vector<tagMenuItem> m_Items;
  std::vector<CCtrlButtonS*> m_Buttons;
  int m_nCount = 0;
  BYTE m_bUpward = 0;
  BYTE m_bTakeFocus = 0;
  DWORD m_dwMenuWord = 0;

 private:
  static CCtrlMenuWndQ* s_pOpenMenu;  // the most recently constructed menu
};
