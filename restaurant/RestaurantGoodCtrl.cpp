#include "restaurant/RestaurantGoodCtrl.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/core/NumberFormat.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/MenuManager.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantMgr.h"

REGISTER_TAG_CLASS(CRestaurantGoodCtrl, CControlContainer, "CRestaurantGoodCtrl", 1);

namespace {

constexpr int kIconWidth = 49, kIconHeight = 48, kItemShift = 4;
constexpr WORD REQ_DESTROY_GOOD = 3;
constexpr UINT kMenuClose = 526;

CTexture* CellPicture(int pack, int picture) {
  return g_pTexManage && picture > 0 ? g_pTexManage->GetTex(0, pack, picture, 0x80000000, 2) : nullptr;
}

}  // namespace

int GetResGoodMaxNum(int kind) {
  switch (kind) {
    case CRestaurantGoodCtrl::KIND_STUFF: return 80;
    case CRestaurantGoodCtrl::KIND_GARDEN: return 32;
    case CRestaurantGoodCtrl::KIND_BUY_KITCHENWARE: return 5;
    case CRestaurantGoodCtrl::KIND_CHAMPION: return 4;
    case CRestaurantGoodCtrl::KIND_QUICK_BUY: return 8;
    default: return 0;
  }
}

bool CRestaurantGoodCtrl::Create(CControl* parent, int x, int y, int kind, int index) {
  m_nKind = kind;
  m_wIndex = static_cast<WORD>(index);
  const bool wide = kind == KIND_BUY_KITCHENWARE;
  m_nCellWidth = wide ? 78 : kIconWidth;
  m_nCellHeight = wide ? 150 : kIconHeight;
  m_nIconX = wide ? 15 : 0;
  m_nIconY = wide ? 9 : 0;
  return CControl::Create(parent, x, y, m_nCellWidth, m_nCellHeight, 1, 0xFFFFFFFF, nullptr);
}

void CRestaurantGoodCtrl::OnCreate() {
  if (m_nKind != KIND_BUY_KITCHENWARE || m_pBuy) return;
  m_pBuy = new CCtrlButtonS;
  AddControl(m_pBuy, -1);
  m_pBuy->Create(this, 0, 120, 981, 1);
}

void CRestaurantGoodCtrl::SetGood(const CRestaurantGoodEntry& good) {
  m_Good = good;
  m_wGoodId = good.wGoodId;
  m_bHasGood = 1;
}

void CRestaurantGoodCtrl::SetKichenwareSellOut(bool soldOut) {
  if (m_pBuy) m_pBuy->SetEnable(!soldOut);
}

bool CRestaurantGoodCtrl::IsHoverIcon(int x, int y) const {
  return x > m_nIconX && x < m_nIconX + kIconWidth && y > m_nIconY && y < m_nIconY + kIconHeight;
}

const CRestaurantGoodEntry* CRestaurantGoodCtrl::StoredGood() const {
  if (m_nKind != KIND_STUFF && m_nKind != KIND_GARDEN) return nullptr;
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  const auto& list = m_nKind == KIND_STUFF ? own.MaterialGoods() : own.ProduceGoods();
  return m_wIndex < list.size() ? &list[m_wIndex] : nullptr;
}

bool CRestaurantGoodCtrl::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantGoodCtrl::Msg");
  if (code == CN_CLICK && m_pBuy && data == reinterpret_cast<intptr_t>(m_pBuy)) {
    OnBuy();
    return true;
  }
  if (code == CODE_GOOD_OPERATE && data == reinterpret_cast<intptr_t>(this)) {
    OperateResGood(type);
    return true;
  }
  return CControl::Msg(code, type, data);
}

bool CRestaurantGoodCtrl::OnRightButtonUp(int x, int y) {
  const bool result = CControl::OnRightButtonUp(x, y);
  if (!m_bNoMenu) CallGoodMenu();
  return result;
}

void CRestaurantGoodCtrl::OnBuy() {
  if (m_nKind != KIND_BUY_KITCHENWARE) return;
  DebugPrint("购买序号：%d\n", m_wIndex);
  if (g_pMainWnd) g_pMainWnd->Msg(AUTO_RESTAURANT, 111, m_wIndex);
}

void CRestaurantGoodCtrl::CallGoodMenu() {
  if (!m_bHasGood || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item;
  menu.AddItem(item.Set(CODE_GOOD_OPERATE, 1, reinterpret_cast<intptr_t>(this), "销毁"));
  menu.AddItem(item.Set(kMenuClose, 0, 0, "关闭"));
  menu.EndMenu();
  if (g_pMainWnd && g_pMainWnd->m_pRootInput) {
    menu.m_nX = g_pMainWnd->m_pRootInput->GetCursorX();
    menu.m_nY = g_pMainWnd->m_pRootInput->GetCursorY();
  }
  if (g_pMainWnd) g_pMainWnd->Msg(kMenuClose, 1, reinterpret_cast<intptr_t>(m_pParent));
}

void CRestaurantGoodCtrl::OperateResGood(intptr_t type) {
  if (type == 1) {
    CMsgBoxMgr::PopSimpleComfirm("你确定要销毁该物品吗？", CODE_GOOD_OPERATE, 2, reinterpret_cast<intptr_t>(this), 0, 4, 5);
  } else if (type == 2) {
    SendRestaurantRequest(REQ_DESTROY_GOOD, 0, 1, m_wGoodId, nullptr, 0);
  }
}

void CRestaurantGoodCtrl::DrawEntry(const CRestaurantGoodEntry& good) {
  const int id = good.wGoodId;
  const int x = m_nScreenX + m_nIconX, y = m_nScreenY + m_nIconY;
  if (id >= 1 && id <= 100) {
    if (CTexture* tex = CellPicture(91, good.wPicture)) g_pGraphic->DrawTex(x, y, tex, 0xFFFFFFFF);
  } else if (id >= 101 && id <= 1000) {
    if (CTexture* tex = CellPicture(5, good.wPicture)) g_pGraphic->DrawTex(x + kItemShift, y + kItemShift, tex, 0xFFFFFFFF);
  }
  if (good.dwCount > 1) {
    TextOutAlign(m_nIconX, m_nIconY + kIconHeight - 14, kIconWidth - 2, FormatThousands(static_cast<int>(good.dwCount)),
                 2, 0xFFFFFFFF, 0, 0, 0, 1);
  }
}

void CRestaurantGoodCtrl::Draw() {
  GUARD("CRestaurantGoodCtrl::Draw");
  CControlContainer::Draw();
  if (!m_bVisible) return;
  if (m_nKind == KIND_STUFF || m_nKind == KIND_GARDEN) {
    // The cell shows the entry at its index now (the owner scrolls it).
    const CRestaurantGoodEntry* good = StoredGood();
    m_bHasGood = good != nullptr;
    m_wGoodId = good ? good->wGoodId : 0;
    if (!good) return;
    m_Good = *good;
    if (g_pGraphic) DrawEntry(*good);
  } else if (m_nKind == KIND_QUICK_BUY && m_bHasGood && g_pGraphic) {
    DrawEntry(m_Good);
  }
}
