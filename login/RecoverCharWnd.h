// CRecoverCharWnd: the characters deleted last (at most four), a child of the
// character selection; the chosen one is restored after a confirmation.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CRecoverCharWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 36;
  // The list's geometry, in window coordinates.
  static constexpr int kFirstColumn = 34, kFirstRow = 82, kRightEdge = 314, kRowHeight = 26;

  // Asks the character server for the deleted list.
  CRecoverCharWnd();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // The row under a point, or -1.
  static int RowAt(int x, int y);
  // Asks whether the selected character is to be restored and shows the
  // selection again (this window stays, hidden, for the answer).
  void OnRecover();

  CCtrlButtonS* m_pRestore = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  int m_nClickRow = -1;
};
