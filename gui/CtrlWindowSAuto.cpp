/*
 * Gives a skinned window a title and, when a hook reports help for its class, a help button.
 * Create builds the button beside the window, widens the window over it and may queue a message to
 * open the help. Clicks on that button and on the close button go to the main root with the
 * window's own pointer; nothing is opened or closed here. The window code must be set before
 * Create, since the queued message carries it.
 */
#include "gui/CtrlWindowSAuto.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/FrameMsg.h"
#include "gui/GuiHooks.h"

namespace {

constexpr int kHelpSkin = 451;
constexpr intptr_t kOpenHelpType = 5;

}  // namespace

CCtrlWindowSAuto::CCtrlWindowSAuto() = default;

bool CCtrlWindowSAuto::Create(CControl* parent, int page) {
  GUARD("CCtrlWindowSAuto::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  m_bHasHelp = g_GuiHooks.pfnHasWindowHelp(GetDTIName()) ? 1 : 0;
  if (!m_bHasHelp) return created;
  // m_nWidth is still the width before widening, so a button 20 wide at x 200 brings the window to
  // 220.
  SetHelpPoper(m_nWidth, 0, kHelpSkin);
  // The button hangs at the right edge of the widened window.
  if (m_pHelpButton) ReSize(m_pHelpButton->m_nX + m_pHelpButton->m_nWidth, m_nHeight);
  if (GetAutoFlag()) QueueFrameMsg(m_nWndCode, kOpenHelpType, reinterpret_cast<intptr_t>(this), nullptr, 1);
  return created;
}

void CCtrlWindowSAuto::SetAutoTitle(const char* text) {
  m_strTitle.clear();
  if (text) m_strTitle = text;
}

void CCtrlWindowSAuto::SetHelpPoper(int x, int y, int skinType) {
  GUARD("CCtrlWindowSAuto::SetHelpPoper");
  if (m_pHelpButton) RemoveControl(&m_pHelpButton);
  m_pHelpButton = new CCtrlButtonS;
  AddControl(m_pHelpButton, -1);
  m_pHelpButton->Create(this, x, y, skinType, 1);
}

void CCtrlWindowSAuto::UpdateHelpStatus(BYTE status) {
  m_byHelpStatus = status;
  if (!m_pHelpButton) return;
  m_pHelpButton->SetEnable(status == 0);
  m_pHelpButton->SetShow(status == 0);
}

void CCtrlWindowSAuto::CallWndHelp() {
  if (g_pMainRoot) g_pMainRoot->Msg(WND_WINDOW_HELP, 1, reinterpret_cast<intptr_t>(this));
}

// The strip the help button added to the window hits only on the button.
bool CCtrlWindowSAuto::IsInMask(int x, int y) {
  if (!CCtrlWindowS::IsInMask(x, y)) return false;
  CCtrlButtonS* b = m_pHelpButton;
  // Both edge columns belong to the window: with m_nX 200 and width 20, only x 201 to 219 is
  // tested against the button.
  if (!b || x <= b->m_nX || x >= b->m_nX + b->m_nWidth) return true;
  return b->m_bEnabled && y > b->m_nY && y < b->m_nY + b->m_nHeight;
}

bool CCtrlWindowSAuto::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlWindowSAuto::Msg");
  if (code == CN_CLICK && m_pHelpButton && data == reinterpret_cast<intptr_t>(m_pHelpButton)) {
    CallWndHelp();
    return true;
  }
  return CCtrlWindowS::Msg(code, param, data);
}

void CCtrlWindowSAuto::OnClickCloseButton() {
  if (g_pMainRoot) g_pMainRoot->Msg(AUTO_CLOSE_WINDOW, 0, reinterpret_cast<intptr_t>(this));
}

void CCtrlWindowSAuto::Draw() {
  GUARD("CCtrlWindowSAuto::Draw");
  CCtrlWindowS::Draw();
  if (m_strTitle.empty()) return;
  const char* title = m_strTitle.c_str();
  // m_nTitleX is the centre: a width of 60 at 100 starts the text at 70.
  TextOut(m_nTitleX - STRLEN(title, 1) / 2, m_nTitleY, title, 0xFFFFFFFF, 0, 0, 1, 1);
}
