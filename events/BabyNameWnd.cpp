/*
 * Builds a small panel with one edit and an OK button and turns a click on OK into a request to
 * the server. Create sizes and places the panel, OnCreate adds the controls, Msg picks out the OK
 * click, and OnChoose reads the edit, sends and closes. The position lives in statics that outlast
 * the window object: Create reads it and OnClickCloseButton writes it back.
 */
#include "events/BabyNameWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"

namespace {

constexpr int kBabyCloseFromRight = 53, kBabyCloseY = 14;
constexpr int kBabyEditX = 146, kBabyEditY = 68, kBabyEditWidth = 120, kBabyEditHeight = 14;
constexpr int kBabyOkX = 140, kBabyOkY = 110, kBabyOkSkin = 1020;

}  // namespace

bool CBabyNameWndQ::s_bPlaced = false;
int CBabyNameWndQ::s_nX = 0;
int CBabyNameWndQ::s_nY = 0;

bool CBabyNameWndQ::Create(CControl* parent, int flag) {
  GUARD("CBabyNameWndQ::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  MakePlainPanel(*this, kWidth, kHeight);
  if (!s_bPlaced && parent) {
    // In a parent of 800 x 600 this gives (800 - 352) / 2 = 224 and (600 - 169) / 2 = 215. Without
    // a parent s_bPlaced stays false, so a later opening can still centre.
    s_nX = (parent->m_nWidth - kWidth) / 2;
    s_nY = (parent->m_nHeight - kHeight) / 2;
    s_bPlaced = true;
  }
  Move(s_nX, s_nY);
  return created;
}

void CBabyNameWndQ::OnCreate() {
  GUARD("CBabyNameWndQ::OnCreate");
  SetCloseButton(kWidth - kBabyCloseFromRight, kBabyCloseY, 0);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, kBabyEditX, kBabyEditY, kBabyEditWidth, kBabyEditHeight);
  m_pName->SetMaxLength(kMaxName);
  CreateButton(kBabyOkX, kBabyOkY, &m_pOkButton, kBabyOkSkin, 1, 1, nullptr);
}

bool CBabyNameWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CBabyNameWndQ::Msg");
  if (code == CN_CLICK && m_pOkButton && reinterpret_cast<const CControl*>(data) == m_pOkButton) {
    OnChoose();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CBabyNameWndQ::OnChoose() {
  GUARD("CBabyNameWndQ::OnChoose");
  const char* name = m_pName ? m_pName->GetText() : nullptr;
  // An empty name returns before the close, so the window stays open for typing.
  if (!name || !*name) return;
  const int32_t id = g_pGlobalData ? g_pGlobalData->m_BabyInfo.m_nBabyId : 0;
  if (g_pGameControl) g_pGameControl->SEND_Npc_ChooseBabyName(id, name);
  // Closing the same way as the close button also saves the position.
  OnClickCloseButton();
}

void CBabyNameWndQ::OnClickCloseButton() {
  // The place is kept for the next opening.
  s_nX = m_nX;
  s_nY = m_nY;
  PostWnd(WND_BABY_NAME, 0, 0);
}
