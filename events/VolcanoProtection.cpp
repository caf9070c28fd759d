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

void Protect(int op, const std::string& name) {
  if (g_pGameControl) g_pGameControl->SEND_Protection_Oper(static_cast<BYTE>(op), name.c_str());
}

}  // namespace

SVolcanoTeamButton VolcanoTeamRowButton(const char* member, bool isSelf) {
  SVolcanoTeamButton button;
  const SVolcanoTeamState* team = g_VolcanoTeamAdcMgr.GetTeamInfo(member);
  if (!team) return button;
  const bool altar = g_VolcanoIslandMgr.IsProp6On();
  switch (team->nState) {
    case 0: button.nLook = 726; break;
    case 2:
      button.nLook = 727;
      button.bShown = g_VolcanoIslandMgr.m_dwCoinTotal != 0 && !isSelf && altar;
      button.bSeconds = button.bShown;
      button.dwSeconds = team->GetRemainSec();
      break;
    case 3:
      button.nLook = 736;
      button.bShown = altar;
      break;
    default: break;
  }
  return button;
}

void VolcanoTeamRowClick(const char* member, int x, int y) {
  const SVolcanoTeamState* team = g_VolcanoTeamAdcMgr.GetTeamInfo(member);
  if (!team) return;
  if (team->nState == 2) {
    Protect(4, member);
  } else if (team->nState == 3) {
    PostWnd(AUTO_UNPROTECTION, AUTO_TYPE_OPEN, static_cast<intptr_t>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF)));
    PostWnd(AUTO_UNPROTECTION, CVolcanoScriptBassWnd::TYPE_TARGET_NAME, reinterpret_cast<intptr_t>(member));
  }
}

// ---- the windows ----------------------------------------------------------

void CVolcanoProtectBaseWnd::OnCreate() {
  GUARD("CVolcanoProtectBaseWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  for (int i = 0; i < 2; i++) {
    if (m_Looks[i].look) m_pButtons[i] = AddLookButton(this, m_Looks[i].x, m_Looks[i].y, m_Looks[i].look, nullptr);
  }
}

bool CVolcanoProtectBaseWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK) {
    for (int i = 0; i < 2; i++) {
      if (m_pButtons[i] && data == reinterpret_cast<intptr_t>(m_pButtons[i])) {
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
  if (index == 0) Protect(1, m_strTargetName);
  else OpenForTarget(AUTO_PROTECTION_DETAIL);
}

CProtectionDetailWnd::CProtectionDetailWnd() {
  SetSize(232, 375);
  SetTextRect(12, 26, 207, 300);
  SetSidePicture(SIDE_LEFT);
  m_nScript = 8;
  m_Looks[0] = {735, 62, 335};
}

void CProtectionDetailWnd::OnButton(int) { Protect(2, m_strTargetName); }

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
  if (m_pIcon) DrawTexById(m_pIcon->m_nX, m_pIcon->m_nY, kProtectIconFrame, kInterfacePack, 0xFFFFFFFF);
}

void CConfirmUnprotectionWnd::OnButton(int index) {
  if (index == 0) {
    if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(kProtectCoin, 0, 1);
  } else {
    Protect(3, m_strTargetName);
  }
}
