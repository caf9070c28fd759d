/*
 * Leads the player through dialogs that protect a named target or lift its protection. Each
 * constructor sets the size, text area, script number and up to two button looks; the shared base
 * builds the buttons and passes a click to OnButton by index. A button then sends request 1, 2 or
 * 3 with the target's name, buys an item, or opens the next dialog and hands the name on.
 */
#include "events/VolcanoProtection.h"

#include "controls/CtrlTemplateIcon.h"
#include "engine/core/ExceptionLog.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"

namespace {

constexpr int kProtectCoin = 3121;
constexpr int kProtectIconFrame = 7398;

}  // namespace

// ---- the windows ----------------------------------------------------------

void CVolcanoProtectBaseWnd::OnCreate() {
  GUARD("CVolcanoProtectBaseWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  for (int i = 0; i < 2; i++) {
    // A look of 0 leaves the slot without a button, and Msg skips null slots; the one-button
    // windows fill just slot 0.
    if (m_Looks[i].look) m_pButtons[i] = AddLookButton(this, m_Looks[i].x, m_Looks[i].y, m_Looks[i].look, nullptr);
  }
}

bool CVolcanoProtectBaseWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK) {
    for (int i = 0; i < 2; i++) {
      if (m_pButtons[i] && data == reinterpret_cast<intptr_t>(m_pButtons[i])) {
        // The action comes before the close because OpenForTarget still reads this window's
        // position and target name.
        OnButton(i);
        OnClickCloseButton();
        return true;
      }
    }
  }
  return CVolcanoScriptBassWnd::Msg(code, type, data);
}

void CVolcanoProtectBaseWnd::OpenForTarget(UINT code) {
  PostWnd(code, AUTO_TYPE_OPEN, PosWord());
  // Sent after the open message, so that there is a window to take the name. It points into this
  // window's own string, so it is good only while that string lives unchanged.
  PostWnd(code, TYPE_TARGET_NAME, reinterpret_cast<intptr_t>(m_strTargetName.c_str()));
}

CProtectionWnd::CProtectionWnd() {
  SetSize(232, 165);
  SetTextRect(12, 30, 212, 85);
  SetSidePicture(SIDE_LEFT);
  m_nScript = 7;
  m_Looks[0] = {731, 16, 118};
  m_Looks[1] = {728, 124, 118};
}

void CProtectionWnd::OnButton(int index) {
  if (index == 0) SendVolcanoProtection(1, m_strTargetName);
  else OpenForTarget(AUTO_PROTECTION_DETAIL);
}

CProtectionDetailWnd::CProtectionDetailWnd() {
  SetSize(232, 375);
  SetTextRect(12, 26, 207, 300);
  SetSidePicture(SIDE_LEFT);
  m_nScript = 8;
  m_Looks[0] = {735, 62, 335};
}

void CProtectionDetailWnd::OnButton(int) { SendVolcanoProtection(2, m_strTargetName); }

CUnprotectionWnd::CUnprotectionWnd() {
  SetSize(232, 165);
  SetTextRect(12, 30, 212, 85);
  SetSidePicture(SIDE_LEFT);
  m_nScript = 9;
  m_Looks[0] = {730, 70, 118};
}

void CUnprotectionWnd::OnButton(int) { OpenForTarget(AUTO_CONFIRM_UNPROTECTION); }

CConfirmUnprotectionWnd::CConfirmUnprotectionWnd() {
  SetSize(231, 231);
  SetTextRect(6, 9, 217, 113);
  SetSidePicture(SIDE_LEFT);
  m_nScript = 10;
  m_Looks[0] = {732, 16, 194};
  m_Looks[1] = {734, 124, 194};
}

void CConfirmUnprotectionWnd::OnCreate() {
  CVolcanoProtectBaseWnd::OnCreate();
  m_pIcon = new CCtrlTemplateIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->CreateTemplate(this, 85, 121, kProtectCoin);
}

void CConfirmUnprotectionWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  // Drawn after the base window and at the icon's own place, so the frame follows the icon if it
  // moves.
  if (m_pIcon) DrawTexById(m_pIcon->m_nX, m_pIcon->m_nY, kProtectIconFrame, kInterfacePack, 0xFFFFFFFF);
}

void CConfirmUnprotectionWnd::OnButton(int index) {
  if (index == 0) {
    // Buys one of the item the icon shows and does not send request 3. The base calls the close
    // handler after this button too.
    if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(kProtectCoin, 0, 1);
  } else {
    SendVolcanoProtection(3, m_strTargetName);
  }
}
