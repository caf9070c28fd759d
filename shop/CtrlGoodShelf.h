// CCtrlGoodShelf: one shelf of a goods page, a panel holding an item slot
// and the buttons that act on it; the page tells each shelf which entry of
// its list it shows. The shelf draws its background picture and then the
// slot and buttons over it.
#pragma once

#include "gui/CtrlWindow.h"

class CCtrlGoodShelf : public CCtrlWindow {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kBackPicture = 4301;
  static constexpr int kBackPack = 3;
  static constexpr int kWidth = 180, kHeight = 104;

  bool CreateShelf(CControl* parent, int x, int y);
  void OnDraw() override;
  // The entry of the page's list the shelf shows; -1: none.
  virtual void SetIndex(int index) { m_nIndex = index; }
  int GetIndex() const { return m_nIndex; }

  int m_nIndex = -1;
};
