#include "controls/SymboledEdit.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "engine/game/RootPost.h"

REGISTER_TAG_CLASS(CSymboledEdit, CControlContainer, "CSymboledEdit", 1);

bool CSymboledEdit::Create(CControl* parent, int x, int y, int width) {
  GUARD("CSymboledEdit::Create");
  if (!CControl::Create(parent, x, y, width, kEditHeight, CS_NOBACK, 0xFFFFFFFF, nullptr)) return false;
  CreateButton(0, 0, &m_pSymbolButton, kButtonSkin, 1, 1, "特殊字符输入");
  const int buttonWidth = m_pSymbolButton ? m_pSymbolButton->m_nWidth : 0;
  const int buttonHeight = m_pSymbolButton ? m_pSymbolButton->m_nHeight : 0;
  // As tall as the taller of the two; the one-line edit sits on the bottom.
  const int height = std::max(kEditHeight, buttonHeight);
  ReSize(width, height);
  if (m_pSymbolButton) m_pSymbolButton->Move(width - buttonWidth, 0);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  // Font height -1: the font's own, so that the line sits inside the edit.
  return m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 0, height - kEditHeight, width - buttonWidth, kEditHeight);
}

namespace {
// The field whose Enter or Esc is on its way to the parent (kept outside the
// field, which the parent's answer may delete).
const CSymboledEdit* g_pSymboledForwarding = nullptr;
}  // namespace

bool CSymboledEdit::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSymboledEdit::Msg");
  if (code == CN_CLICK && m_pSymbolButton && data == reinterpret_cast<intptr_t>(m_pSymbolButton)) {
    PostWnd(MW_SYMBOL_WND, 1, reinterpret_cast<intptr_t>(this));
    return true;
  }
  const bool fromEdit = m_pEdit && data == reinterpret_cast<intptr_t>(m_pEdit);
  const bool enterOrEscape = code == CN_EDIT_ENTER || code == CN_EDIT_ESCAPE;
  // A parent that does not take the notice hands it down to its children,
  // this field among them: it is not passed up a second time.
  if (fromEdit && enterOrEscape && m_pParent && g_pSymboledForwarding != this) {
    const CSymboledEdit* outer = g_pSymboledForwarding;
    g_pSymboledForwarding = this;
    const bool taken = m_pParent->Msg(code, type, data);
    g_pSymboledForwarding = outer;
    return taken;
  }
  return CControlContainer::Msg(code, type, data);
}

void CSymboledEdit::Draw() {
  if (m_pSymbolButton) {
    const bool editing = (m_pEdit && m_pEdit->IsActive()) || m_bFocused ||
                         (s_pfnPickerEditing && s_pfnPickerEditing(this));
    m_pSymbolButton->SetShow(editing);
    m_pSymbolButton->SetEnable(editing);
  }
  CControlContainer::Draw();
}

void CSymboledEdit::InsSymbol(const char* text) {
  if (m_pEdit && text) m_pEdit->InsertStr(text);
}

const char* CSymboledEdit::GetText() { return m_pEdit ? m_pEdit->GetText() : ""; }
