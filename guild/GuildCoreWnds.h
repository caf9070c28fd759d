// The magic-core windows of the guild: CGuildMCrystalWnd (4448) shows the
// guild's stock and daily use and offers to contribute cores from the bag,
// to buy cores and to see who contributed; CGuildSetMCNum (4449) chooses how
// many cores of the bag's first stack to contribute and sends the number.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;

// The first magic-core stack of the bag's 43 slots: whether there is one and
// its count (0 for a record that is not an item).
struct SCoreStack {
  bool found = false;
  int count = 0;
};
SCoreStack FindBagCoreStack();

class CGuildMCrystalWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kCoreTemplate = 7260;  // the quick purchase's item
  static constexpr int kPanelWidth = 400, kPanelHeight = 270;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // Opens the quick purchase of magic cores beside the window.
  void CallAutoSale();
  void UpdateCoreCount();

  CCtrlButtonS* m_pContribute = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pRanking = nullptr;
  BYTE m_bCoreFound = 0;
  int m_nCoreCount = 0;
};

class CGuildSetMCNum : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPanelWidth = 330, kPanelHeight = 135;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void ProcessParameter(intptr_t data) override { m_nMax = static_cast<int>(data); }
  void OnCreate() override;
  // The main window focuses a new window after creating it: the edit takes
  // the focus back.
  void OnAfterCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // Sends the chosen count and closes.
  void OnOK();

  int m_nMax = 0;
  int m_nCount = 0;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pSlider = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pMinus = nullptr;
  CCtrlButtonS* m_pPlus = nullptr;

 private:
  // The edit shows the count and the slider stands at it.
  void ShowCount(int shown);
};
