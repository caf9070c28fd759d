// The magic fireplace's house list (4373): houses found by the magic wish
// they hold and its level, five to a page, one chosen and jumped to.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CChoiceEdit;

class CFireplaceJumpWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 420, kHeight = 330;
  enum { ROWS = 5, ROW_X = 32, ROW_Y = 103, ROW_STEP = 31, ROW_W = 353, ROW_H = 13, MAX_LEVEL = 17 };
  enum : WORD { OP_SEARCH = 28, OP_JUMP = 29 };

  ~CFireplaceJumpWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;

  void PopWishNameSel();
  void PopWishLvlSel();
  // The row strictly under a window point (the last that holds it), -1 for none.
  int RowAt(int x, int y) const;
  // The chosen entry while it is still in the list, else null.
  const struct SHouseSearchEntry* Selected() const;

  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pJump = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CChoiceEdit* m_pWish = nullptr;
  CCtrlButtonS* m_pWishDrop = nullptr;
  CChoiceEdit* m_pLevel = nullptr;
  CCtrlButtonS* m_pLevelDrop = nullptr;
  int m_nSelected = -1;
  BYTE m_bSelected = 0;
  int m_nSelectedRow = 0;
};
