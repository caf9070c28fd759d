/*
 * Lets only the digit bytes through to the base edit.
 */
#include "controls/InputNumEdit.h"

bool CInputNumEdit::OnChar(intptr_t param) {
  const BYTE byte = static_cast<BYTE>(param & 0xFF);
  if (byte < '0' || byte > '9') return false;
  return CCtrlEdit::OnChar(param);
}
