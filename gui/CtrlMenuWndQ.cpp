/*
 * Turns the shared menu description into a column of buttons, routes a click on one of them to the
 * root window and lets other code close the menu. OnCreate fills m_Items and m_Buttons side by
 * side, and Msg relies on that pairing to get from the clicked button to its entry. A static
 * pointer to the newest menu lets CancelMenu work without an instance, and closing goes through a
 * window message rather than a direct delete.
 */
#include "gui/CtrlMenuWndQ.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/GuiHooks.h"

CCtrlMenuWndQ* CCtrlMenuWndQ::s_pOpenMenu = nullptr;

CCtrlMenuWndQ::CCtrlMenuWndQ() { s_pOpenMenu = this; }

CCtrlMenuWndQ::~CCtrlMenuWndQ() {
  // A newer menu may have taken the pointer over already; the test keeps an older one from
  // clearing it.
  if (s_pOpenMenu == this) s_pOpenMenu = nullptr;
}

bool CCtrlMenuWndQ::Create(CControl* parent) {
  GUARD("CCtrlMenuWndQ::Create");
  return CControl::Create(parent, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

void CCtrlMenuWndQ::OnCreate() {
  GUARD("CCtrlMenuWndQ::OnCreate");
  CMenuManager* menu = g_GuiHooks.pMenuManager;
  if (!menu) return;
  // No more entries than the shared work buffer can hold.
  m_nCount = std::clamp(menu->GetCount(), 0, CMenuManager::GetCapacity());
  m_bUpward = menu->m_bUpward;
  m_bTakeFocus = menu->m_bTakeFocus;
  const int count = m_nCount;
  for (int i = 0; i < count; i++) {
    tagMenuItem item;
    if (!menu->GetItem(i, item)) {
      m_nCount--;
      continue;
    }
    m_Items.push_back(item);
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, 0, 0, kButtonLook, 1);
    button->Move(0, i * button->m_nHeight);
    button->SetText(item.szText);
    if (item.pszTip) button->SetTips(item.pszTip);
    m_Buttons.push_back(button);
  }
  if (!m_Buttons.empty()) ReSize(m_Buttons[0]->m_nWidth, m_Buttons[0]->m_nHeight * m_nCount);
  if (CCtrlMainWin* root = GetRoot()) {
    int x = menu->m_nX;
    if (x < 1) x = 0;
    x = std::min(x, root->m_nWidth - m_nWidth);
    // An upward menu has its bottom edge at the given y: 500 with a height of 120 puts the top at
    // 380. The size must be set by then.
    int y = menu->m_nY - (m_bUpward ? m_nHeight : 0);
    if (y < 1) y = 0;
    y = std::min(y, root->m_nHeight - m_nHeight);
    MoveScreen(x, y);
  }
  m_bFixed = 1;
  if (m_bTakeFocus) SetFocus();
  m_dwMenuWord = menu->m_dwMenuWord;
  menu->Clear();
}

void CCtrlMenuWndQ::MoveScreen(int x, int y) {
  const int baseX = m_pParent ? m_pParent->m_nScreenX : 0;
  const int baseY = m_pParent ? m_pParent->m_nScreenY : 0;
  // The parent's screen origin is taken off: screen x 250 under a parent at 100 becomes 150.
  Move(x - baseX, y - baseY);
}

bool CCtrlMenuWndQ::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlMenuWndQ::Msg");
  if (code != CN_CLICK) return CControl::Msg(code, param, data);
  const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), reinterpret_cast<CCtrlButtonS*>(data));
  if (it == m_Buttons.end()) return CControl::Msg(code, param, data);
  CCtrlMainWin* root = GetRoot();
  if (!root) return true;
  // The root deletes this menu on the close: what is needed is taken first.
  const tagMenuItem item = m_Items[static_cast<size_t>(it - m_Buttons.begin())];
  // An entry whose reply is itself the close message is skipped here, since the next line sends
  // that same message.
  if (item.dwCode != CN_POPUPMENU || item.nIndex != 0) root->Msg(item.dwCode, item.nIndex, item.nSubIndex);
  root->Msg(CN_POPUPMENU, 0, 0);
  return true;
}

void CCtrlMenuWndQ::Draw() {
  if (m_bVisible) CControlContainer::Draw();
}

int CCtrlMenuWndQ::CancelMenu() {
  CCtrlMenuWndQ* menu = s_pOpenMenu;
  if (!menu || !menu->m_pParent) return 0;
  menu->m_pParent->Msg(CN_POPUPMENU, 0, 0);
  return 1;
}
