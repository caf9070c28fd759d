// The ring menus of the world view: the house entry menu (4357) around a
// clicked house and the furniture menu (4358) around a clicked piece of
// furniture. Both cover the screen, fly their buttons out along an arc and
// close on any press.
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "controls/ArcLayout.h"

class CRingMenuWnd : public CCtrlWindowSAuto, public CFlyOutRing {

 public:
  CRingMenuWnd(int innerRadius = 0, int outerRadius = 0) : CFlyOutRing(innerRadius, outerRadius) {}

  bool OnLeftButtonDown(int, int) override;
  bool OnRightButtonDown(int, int) override;
  bool OnLeftButtonUp(int, int) override { return false; }
  bool OnRightButtonUp(int, int) override { return false; }
  void OnDraw() override;

  // The centre of the arc relative to the window; false when the object is gone.
  virtual bool GetCentre(int&, int&) { return false; }
  // Places the buttons for the time since opening (ms), centred on their points.
  void Layout(DWORD elapsed) { CFlyOutRing::Layout(elapsed, true); }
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
