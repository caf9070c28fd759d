/*
 * Builds the field from a button at the right end and an edit that fills the rest of the width.
 */
#include "chat/SymboledEdit.h"

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"

bool CSymboledEdit::Create(CControl* parent, int x, int y, int width) {
  GUARD("CSymboledEdit::Create");
  if (!CControl::Create(parent, x, y, width, kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr)) return false;
  CreateButton(0, 0, &m_pSymbolButton, kButtonSkin, 1, 1, nullptr);
  // Without a button the width counts as 0 and the edit takes the whole field.
  const int buttonWidth = m_pSymbolButton ? m_pSymbolButton->m_nWidth : 0;
  if (m_pSymbolButton) m_pSymbolButton->Move(width - buttonWidth, 0);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  return m_pEdit->Create(this, 1, 0, 0xFFFFFFFF, CS_NOBACK, 0, 0, width - buttonWidth, kHeight);
}
