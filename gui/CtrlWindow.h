// CCtrlWindow: a container that can be dragged and closed. CCtrlMainWin: the
// root of a control tree; it receives every input code of its window, keeps
// focus, hover, pointer position, cursor state and the pop-up menu, and routes
// each code to the right control.
#pragma once

#include "gui/ControlContainer.h"

class CCtrlMenuWndQ;

// The program-wide cursor kind: 1 the plain pointer, 7 over a resize border.
extern int g_nCursorKind;

class CCtrlWindow : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  CCtrlWindow();

  bool OnKeyDown(int high, intptr_t param) override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void Draw() override;
  virtual void OnClose() {}

  int m_nLastPointerX = 0, m_nLastPointerY = 0;
  CControl* m_pCloseButton = nullptr;
};

class CCtrlMainWin : public CCtrlWindow {
  DECLARE_TAG_CLASS()

 public:
  CCtrlMainWin();
  ~CCtrlMainWin() override;

  bool OnMouseMove(int, int) override { return false; }
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  bool Create() override;
  virtual bool AutoCloseWndProc(UINT code, intptr_t param, intptr_t data);
  using CControl::Create;

  void SetFocusControl(CControl* control);
  CControl* GetFocusControl() const { return m_pFocus; }
  void SetHoverWnd(CControl* control, int x, int y);
  CControl* GetHoverWnd() const { return m_pHover; }
  void OnRemoveControl(CControl* control);
  // The hover-tip kind and its object, which the main window's frame turns
  // into a tip: kinds -14 to -1 but -9, -8 and -6 keep the object (a control,
  // or for some kinds a record such as an item), -1 with a control shows the
  // control's tip, -2 clears. A positive kind is the id of the object of the
  // world under the mouse (a character or a ground item) with its control or
  // none; the world view clears it at the start of each frame.
  virtual void SetCursorType(int kind, void* owner);
  // The message box the root holds, which takes the focus back after a
  // button-up in one of its windows; none by default.
  virtual CControl* GetHeldMsgBox() { return nullptr; }

  CControl* m_pFocus = nullptr;
  int m_nPointerX = 0, m_nPointerY = 0;
  int m_nCursorType = 0;
  void* m_pCursorOwner = nullptr;
  DWORD m_dwHoverId = 0;
  void* m_pHoverObject = nullptr;
  CControl* m_pLastMoveTaker = nullptr;
  CControl* m_pHover = nullptr;
  CCtrlMenuWndQ* m_pPopupMenu = nullptr;
  int m_nMouseOutside = 0;  // while set, no control of this root offers its tip
  // Set by a window that draws its own pointer picture this frame: the
  // ordinary pointer is left out once.
  BYTE m_bSkipPointerOnce = 0;

 protected:
  // The derived roots keep the pointer position from every mouse move.
  void KeepPointer(UINT code, intptr_t param) {
    if (code != 260) return;
    m_nPointerX = static_cast<int>(param & 0xFFFF);
    m_nPointerY = static_cast<int>((param >> 16) & 0xFFFF);
  }

 private:
  bool RouteKey(UINT code, intptr_t param, intptr_t data);
  bool RouteButtonUp(UINT code, intptr_t param, intptr_t data);
  bool PopupMenu(intptr_t type);
};
