// CSymbolWndQ: the grid of special characters beside a CSymboledEdit. A
// click on a character puts it into the edit and keeps the grid open; a
// click beside the characters, or the grid losing the focus, closes it.
#pragma once

#include "gui/CtrlWindowS.h"

class CSymboledEdit;

class CSymbolWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kColumns = 12;
  static constexpr int kRows = 11;
  static constexpr int kSymbols = 129;

  CSymbolWndQ();
  ~CSymbolWndQ() override;
  void OnCreate() override;
  // Binds the grid to an edit and places it under the edit's right end.
  void SetTarget(CSymboledEdit* edit);
  CSymboledEdit* GetTarget() const { return m_pTarget; }
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  // The cell under a point of the grid, -1 beside the characters.
  int CellAt(int x, int y) const;
  // Symbol i (two GBK bytes), or null outside the table.
  static const char* Symbol(int index);
  // The picker open now, or none.
  static CSymbolWndQ* Current() { return s_pCurrent; }

  int m_nCellWidth = 18, m_nCellHeight = 18;
  int m_nHover = -1;

 private:
  static inline CSymbolWndQ* s_pCurrent = nullptr;
  CSymboledEdit* m_pTarget = nullptr;
};
