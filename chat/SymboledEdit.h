// CSymboledEdit: an input field with a button for special characters beside
// it. The inner edit holds the text and takes the focus; the button opens the
// symbol window, which comes with the chat windows (until then it does nothing).
#pragma once

#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlEdit;

class CSymboledEdit : public CControlContainer {
 public:
  static constexpr int kHeight = 18;
  static constexpr int kButtonSkin = 149;

  // The field at (x, y) inside the parent, `width` wide with the button.
  bool Create(CControl* parent, int x, int y, int width);
  CCtrlEdit* GetEdit() const { return m_pEdit; }

  CCtrlEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pSymbolButton = nullptr;
};
