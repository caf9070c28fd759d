// Typing into an edit field: each input byte below 16 is a key (the caret,
// deletion, selection, clipboard and entry keys), any other is typed as a
// character. After every key the byte classes must match the text, pair
// each second byte with its own first byte, and keep the caret in the text.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWnd.h"

namespace {

using Key = bool (CCtrlEdit::*)();
const Key kKeys[] = {&CCtrlEdit::OnBack,   &CCtrlEdit::OnEntry,     &CCtrlEdit::OnEscape, &CCtrlEdit::OnEnd,
                     &CCtrlEdit::OnHome,   &CCtrlEdit::OnLeft,      &CCtrlEdit::OnRight,  &CCtrlEdit::OnDelete,
                     &CCtrlEdit::OnSelectAll, &CCtrlEdit::OnCopy,   &CCtrlEdit::OnCut,    &CCtrlEdit::OnPaste};

void Check(const CCtrlEdit& edit) {
  if (static_cast<int>(edit.m_Classes.size()) != edit.GetLength()) fuzz::Fail("classes and text differ in length");
  if (edit.m_nCaret < 0 || edit.m_nCaret > edit.GetLength()) fuzz::Fail("the caret left the text");
  for (size_t i = 0; i < edit.m_Classes.size(); ++i) {
    const BYTE cls = edit.m_Classes[i];
    if (cls != EDIT_SINGLE && cls != EDIT_GBK_FIRST && cls != EDIT_GBK_SECOND && cls != EDIT_ICON_FIRST &&
        cls != EDIT_ICON_SECOND) {
      fuzz::Fail("an unknown byte class");
    }
    if ((cls & 1) && (i == 0 || edit.m_Classes[i - 1] != cls - 1)) fuzz::Fail("a second byte after another first");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pMainWnd = new CMainWnd;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* edit = new CCtrlEdit;
  g_pMainWnd->AddControl(edit, -1);
  edit->SetMaxLength(24);
  if (!edit->Create(g_pMainWnd, 1, -1, 0xFFFFFFFF, 0, 0, 0, 96, 14)) fuzz::Fail("no edit");
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < 16) {
      (edit->*kKeys[data[i] % (sizeof kKeys / sizeof kKeys[0])])();
    } else {
      edit->OnChar(data[i]);
    }
    Check(*edit);
  }
  g_pMainWnd->RemoveControl(&edit);
  return 0;
}
