// CSymboledEdit: an input field with a button for special characters beside
// it. The inner edit holds the text and takes the focus; the button, shown
// only while the field is being edited, opens the symbol picker for it.
#pragma once

#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlEdit;

class CSymboledEdit : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kEditHeight = 16;  // one line
  static constexpr int kButtonSkin = 208;

  // The field at (x, y) inside the parent, `width` wide with the button.
  bool Create(CControl* parent, int x, int y, int width);
  // The inner edit's Enter and Esc go on to the container's parent, as a
  // plain edit's would.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The button shows while the inner edit is active, the field holds the
  // focus or the open symbol picker does.
  void Draw() override;
  // Inserts the text at the inner edit's caret.
  void InsSymbol(const char* text);
  // The inner edit's text.
  const char* GetText() override;
  CCtrlEdit* GetEdit() const { return m_pEdit; }

  CCtrlEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pSymbolButton = nullptr;

  // Whether the open symbol picker holds the focus for this field; the picker
  // (a chat window) sets the answer while it is open, none otherwise.
  static inline bool (*s_pfnPickerEditing)(const CSymboledEdit* field) = nullptr;
};
