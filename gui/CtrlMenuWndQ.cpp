#include "gui/CtrlMenuWndQ.h"

#include "gui/GuiHooks.h"
#include "gui/MenuManager.h"
#include "gui/CtrlWindow.h"

CCtrlMenuWndQ* CCtrlMenuWndQ::s_pOpenMenu = nullptr;

CCtrlMenuWndQ::CCtrlMenuWndQ() = default;

CCtrlMenuWndQ::~CCtrlMenuWndQ() {
  if (s_pOpenMenu == this) s_pOpenMenu = nullptr;
}

bool CCtrlMenuWndQ::Create(CControl* owner) {
  if (!owner) return false;
  m_pOwner = owner;
  CCtrlMainWin* root = owner->IsKindOf(&CCtrlMainWin::s_TagClass) ? static_cast<CCtrlMainWin*>(owner) : owner->GetRoot();
  int x = root ? root->m_nPointerX : owner->m_nScreenX;
  int y = root ? root->m_nPointerY : owner->m_nScreenY;
  int count = g_GuiHooks.pMenuManager ? g_GuiHooks.pMenuManager->GetCount() : 0;
  CControl* parent = root ? static_cast<CControl*>(root) : owner;
  if (!CControl::Create(parent, x - parent->m_nScreenX, y - parent->m_nScreenY, kWidth, kItemHeight * count,
                        CS_FILLBACK, 0xC0000000, nullptr))
    return false;
  s_pOpenMenu = this;
  return true;
}

int CCtrlMenuWndQ::CancelMenu() {
  if (!s_pOpenMenu) return 0;
  CControl* owner = s_pOpenMenu->m_pOwner;
  if (owner) owner->Msg(CN_POPUPMENU, 0, 0);
  return 1;
}
