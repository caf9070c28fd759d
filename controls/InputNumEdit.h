// CInputNumEdit: the single-line edit that takes digits only, at most 8 of
// them (a price of the linked sale and other small amounts).
#pragma once

#include "gui/CtrlEdit.h"

class CInputNumEdit : public CCtrlEdit {
 public:
  static constexpr int kMaxDigits = 8;

  CInputNumEdit() { m_nMaxLength = kMaxDigits; }
  // A byte outside "0"-"9" is dropped; a digit is typed as by the edit.
  bool OnChar(intptr_t param) override;
};
