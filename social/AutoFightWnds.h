// The auto-fight's two windows. CDarkContractWnd offers the auto-fight
// contract of 1, 6 or 12 hours; CHandsFreeWndS ("详细设置") edits the
// auto-play settings on three pages: the switches, the potions with the
// drink thresholds, and the items to pick up.
#pragma once

#include "gui/CtrlWindowS.h"
#include "controls/VTextLink.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlClubItem;

class CDarkContractWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(1, 80, 43)

 public:
  CDarkContractWnd();
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  CVTextLink m_Links;
};

class CHandsFreeWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 168)

 public:
  enum { PAGES = 3, FLAGS = 18, EDITS = 3, EDIT_DIGITS = 9 };

  CHandsFreeWndS();
  // Saves the settings.
  ~CHandsFreeWndS() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // The boxes and edits show the current settings.
  void Update();
  // The page's list entry, opened at (x, y).
  void OpenList(CCtrlClubItem* list, int x, int y);

  CCtrlClubItem* m_pList = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlEdit* m_pEdits[EDITS] = {};
  CCtrlButtonS* m_pBoxes[FLAGS] = {};
  CCtrlButtonS* m_pDefaults = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
};
