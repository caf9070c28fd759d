// The ring menus of the world view: the house entry menu (4357) around a
// clicked house and the furniture menu (4358) around a clicked piece of
// furniture. Both cover the screen, fly their buttons out along an arc and
// close on any press.
#pragma once

#include <vector>

#include "gui/CtrlWindowSAuto.h"

class CRingMenuWnd : public CCtrlWindowSAuto {

 public:
  enum { MAX_BUTTONS = 6, ARC_STEP = 24, FLY_MS = 80, START_GAP_MS = 60 };

  CRingMenuWnd(int innerRadius = 0, int outerRadius = 0);

  bool OnLeftButtonDown(int, int) override;
  bool OnRightButtonDown(int, int) override;
  bool OnLeftButtonUp(int, int) override { return false; }
  bool OnRightButtonUp(int, int) override { return false; }
  void OnDraw() override;

  // The centre of the arc relative to the window; false when the object is gone.
  virtual bool GetCentre(int&, int&) { return false; }
  // The button of a kind (null when the kind is not shown).
  CCtrlButtonS* ButtonOfKind(int kind) const;
  // The kind whose button sent the click, -1 for another control.
  int KindOf(intptr_t control) const;
  // Places the buttons for the time since opening (ms).
  void Layout(DWORD elapsed);

  std::vector<int> m_Kinds;
  CCtrlButtonS* m_pButtons[MAX_BUTTONS] = {};
  POINT m_Inner[MAX_BUTTONS] = {};
  POINT m_Outer[MAX_BUTTONS] = {};
  POINT m_Centre = {};
  DWORD m_dwOpenTick = 0;

  struct SKindButton {
    int nLook;
    const char* pszCaption;
    const char* pszTip;
  };

 protected:
  // Covers the screen, takes the focus and makes one hidden button per kind.
  void CreateRing(const SKindButton* table, int tableSize);

 private:
  int m_nInnerRadius, m_nOuterRadius;
};

class CHomeEntryWnd : public CRingMenuWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { KIND_ENTER = 0, KIND_DETAIL = 1, KIND_SETTING = 2, KIND_TAKE_BACK = 3, KIND_COUNT = 4 };
  enum : WORD { OP_ENTER = 0, OP_DETAIL = 3, TAKE_BACK_MAGIC = 102 };

  CHomeEntryWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool GetCentre(int& x, int& y) override;

  void OnTool();
  void OnTakeBack();
  void OnEnter();
};

class CDoodadEntryWnd : public CRingMenuWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { KIND_SEARCH = 0, KIND_RANDOM = 1, KIND_IDENTIFY = 2, KIND_WISH = 3, KIND_HELP = 4, KIND_SKILL_SEARCH = 5,
         KIND_COUNT = 6 };
  enum : WORD { OP_WISH = 30, OP_SEARCH = 36 };
  enum { ITEM_SERVICE = 782, SERVICE_IDENTIFY = 11, WISH_ELEMENT = 265 };

  CDoodadEntryWnd();
  void OnCreate() override;
  void ProcessParameter(intptr_t data) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool GetCentre(int& x, int& y) override;

  DWORD m_dwDoodadId = 0;
};
