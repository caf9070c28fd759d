#include "controls/AutoTip.h"

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"

// Never destroyed: as a control it may not outlive what its destructor reaches.
CAutoTip& g_AutoTip = *new CAutoTip;

namespace {

constexpr int kOkButtonStyle = 4;

}  // namespace

void CAutoTip::AttachRoot(CCtrlMainWin* root) {
  GUARD("CAutoTip::AttachRoot");
  DetachRoot();
  if (!root) return;
  // The container hangs under the root without being one of its children:
  // the root draws it itself, after everything else.
  m_pOwner = root;
  m_pParent = root;
  m_pRoot = root;
  SetShow(0);
  CreateButton(0, 0, &m_pOkButton, kOkButtonStyle, 0, 0, nullptr);
}

void CAutoTip::DetachRoot() {
  RemoveAll();
  m_pOkButton = nullptr;
  m_Tips.clear();
  m_pOwner = nullptr;
  m_pParent = nullptr;
  m_pRoot = nullptr;
}

bool CAutoTip::Msg(UINT code, intptr_t param, intptr_t data) {
  if (m_Tips.empty()) return false;
  return CControlContainer::Msg(code, param, data);
}

void CAutoTip::Draw() {
  if (m_Tips.empty() || !IsShow()) return;
  CControlContainer::Draw();
}
