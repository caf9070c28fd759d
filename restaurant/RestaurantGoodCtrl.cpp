/*
 * Implements one cell control that serves several restaurant windows, with m_nKind choosing size,
 * data source and drawing. Stored goods, kitchenware offers and champion cookware are looked up by
 * m_wIndex in the manager's data at each draw, so an owner can scroll by changing the index; a
 * quick-buy cell draws the good given through SetGood. Destroying a good takes two rounds through
 * Msg: the menu entry carries type 1 and opens a confirmation, which carries type 2 and leads to
 * the request. Buying merely posts the cell's index as a restaurant message. Tips depend on the
 * cell being its window's hover control.
 */
#include "restaurant/RestaurantGoodCtrl.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "gui/MenuManager.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"

REGISTER_TAG_CLASS(CRestaurantGoodCtrl, CControlContainer, "CRestaurantGoodCtrl", 1);

namespace {

constexpr int kIconWidth = 49, kIconHeight = 48, kItemShift = 4;
constexpr WORD REQ_DESTROY_GOOD = 3;
constexpr UINT kMenuClose = 526;
// Passed to SetCursorType by RaiseGoodTip, so the stored and quick-buy cells get their tip by way
// of the cursor kind, while the kitchenware cells fill the tip through g_RestaurantEquipMgr.
constexpr int kGoodTipCursor = -14;  // the main window's restaurant good tip
constexpr DWORD kHoverRed = 0xFFFF0000;
// Kitchenware offers: the name cut to 15 bytes and the texts centred on x 38;
// the price is the item's MAC1 word; the hover picture covers the cell.
constexpr int kKitchenwareNameBytes = 15, kBuyTextCentre = 38, kPriceCombat = 6, kBuyHoverPicture = 8981;
// The champion info ends with the star chef's four 36-byte cookware records:
// picture at 16, enhancement level at 24.
constexpr int kChampionCookware = 4, kChampionCookwareAt = 132, kDescSize = 36, kDescLevelAt = 24;
constexpr int kLevelRightEdge = 46;

// Gives null without a texture manager or for a picture number of 0 or less; the callers then draw
// no picture.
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
  // Kind and index are stored before the base Create, since OnCreate looks at m_nKind to decide on
  // the buy button. The index is kept in 16 bits.
  m_nKind = kind;
  m_wIndex = static_cast<WORD>(index);
  // An offer cell is 78 by 150 to make room for name, price and button, with its icon set in at
  // (15, 9); in other kinds the icon fills the cell.
  const bool wide = kind == KIND_BUY_KITCHENWARE;
  m_nCellWidth = wide ? 78 : kIconWidth;
  m_nCellHeight = wide ? 150 : kIconHeight;
  m_nIconX = wide ? 15 : 0;
  m_nIconY = wide ? 9 : 0;
  return CControl::Create(parent, x, y, m_nCellWidth, m_nCellHeight, 1, 0xFFFFFFFF, nullptr);
}

void CRestaurantGoodCtrl::OnCreate() {
  // The test of m_pBuy keeps a second call from adding another button.
  if (m_nKind != KIND_BUY_KITCHENWARE || m_pBuy) return;
  m_pBuy = new CCtrlButtonS;
  AddControl(m_pBuy, -1);
  m_pBuy->Create(this, 0, 120, 981, 1);
}

// Lasts for kinds whose drawing leaves m_Good alone, such as quick buy; in stored cells DrawStored
// overwrites it at the next draw.
void CRestaurantGoodCtrl::SetGood(const CRestaurantGoodEntry& good) {
  m_Good = good;
  m_wGoodId = good.wGoodId;
  m_bHasGood = 1;
}

void CRestaurantGoodCtrl::SetKichenwareSellOut(bool soldOut) {
  // Cells of other kinds have no button, so for them the call does nothing.
  if (m_pBuy) m_pBuy->SetEnable(!soldOut);
}

bool CRestaurantGoodCtrl::IsHoverIcon(int x, int y) const {
  // Both edges are excluded: in an offer cell x runs from 16 to 63 and y from 10 to 56.
  return x > m_nIconX && x < m_nIconX + kIconWidth && y > m_nIconY && y < m_nIconY + kIconHeight;
}

bool CRestaurantGoodCtrl::IsHoverIcon() const {
  // The game window's input holds the cursor.
  if (!g_pInput || !m_bPointerInside) return false;
  return IsHoverIcon(g_pInput->GetCursorX() - m_nScreenX, g_pInput->GetCursorY() - m_nScreenY);
}

bool CRestaurantGoodCtrl::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantGoodCtrl::Msg");
  if (code == CN_CLICK && m_pBuy && data == reinterpret_cast<intptr_t>(m_pBuy)) {
    OnBuy();
    return true;
  }
  // Every cell uses the same operation code, so the pointer in data tells which cell is meant;
  // messages for other cells go on to the base class.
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
  // Sends the position in the offer list, not an item id, so the receiver has to look it up in the
  // same list.
  PostWnd(AUTO_RESTAURANT, 111, m_wIndex);
}

void CRestaurantGoodCtrl::CallGoodMenu() {
  // An empty cell gets no menu; for stored kinds m_bHasGood is renewed at each draw.
  if (!m_bHasGood || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item;
  // Type 1 and this cell's pointer come back through Msg, which hands the type to OperateResGood.
  menu.AddItem(item.Set(CODE_GOOD_OPERATE, 1, reinterpret_cast<intptr_t>(this), "销毁"));
  menu.AddItem(item.Set(kMenuClose, 0, 0, "关闭"));
  menu.EndMenu();
  if (RootFrame() && RootFrame()->m_pRootInput) {
    menu.m_nX = RootFrame()->m_pRootInput->GetCursorX();
    menu.m_nY = RootFrame()->m_pRootInput->GetCursorY();
  }
  PostWnd(kMenuClose, 1, reinterpret_cast<intptr_t>(m_pParent));
}

void CRestaurantGoodCtrl::OperateResGood(intptr_t type) {
  if (type == 1) {
    // The box is given the same code and cell but type 2, so that confirming reaches the branch
    // below and nothing is sent before that.
    CMsgBoxMgr::PopSimpleComfirm("你确定要销毁该物品吗？", CODE_GOOD_OPERATE, 2, reinterpret_cast<intptr_t>(this), 0, 4, 5);
  } else if (type == 2) {
    SendRestaurantRequest(REQ_DESTROY_GOOD, 0, 1, m_wGoodId, nullptr, 0);
  }
}

// ---- drawing --------------------------------------------------------------------------

bool CRestaurantGoodCtrl::IsWindowHover() const { return m_bPointerInside && m_pRoot && m_pRoot->m_pHover == this; }

void CRestaurantGoodCtrl::Draw() {
  GUARD("CRestaurantGoodCtrl::Draw");
  // The container is drawn first, so the cell's own pictures and texts lie over it.
  CControlContainer::Draw();
  if (!m_bVisible) return;
  // The stored kinds read their entry even where nothing is drawn.
  if (!g_pGraphic && m_nKind != KIND_STUFF && m_nKind != KIND_GARDEN) return;
  switch (m_nKind) {
    case KIND_STUFF: DrawStuff(); break;
    case KIND_GARDEN: DrawGarden(); break;
    case KIND_BUY_KITCHENWARE: DrawWndBuyKitchenware(); break;
    case KIND_CHAMPION: DrawChampionKitchenware(); break;
    case KIND_QUICK_BUY: DrawQuickBuy(); break;
    default: break;
  }
}

void CRestaurantGoodCtrl::DrawStuff() {
  GUARD("CRestaurantGoodCtrl::DrawStuff");
  DrawStored(false);
}

void CRestaurantGoodCtrl::DrawGarden() {
  GUARD("CRestaurantGoodCtrl::DrawGarden");
  DrawStored(true);
}

void CRestaurantGoodCtrl::DrawStored(bool garden) {
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  // Cleared first so that an index past the stock, or a stock id without a goods record, does not
  // keep showing the previous good.
  m_Good = CRestaurantGoodEntry();
  // The owner scrolls the cell by rewriting its index: the stock entry there
  // is read afresh each frame. A cell on a stored good offers its menu.
  const std::vector<SRestaurantStock>& stock = garden ? own.ProduceStock() : own.MaterialStock();
  // With 30 stock entries, indexes 0 to 29 hold a good; index 30 clears the flag and the id, which
  // also takes away the menu.
  m_bHasGood = m_wIndex < stock.size();
  if (!m_bHasGood) {
    m_wGoodId = 0;
    return;
  }
  m_wGoodId = stock[m_wIndex].wId;
  // The stock supplies the id, the goods list the picture and count. If no record matches, m_Good
  // stays a default entry while m_bHasGood and m_wGoodId still stand for the stock entry.
  for (const CRestaurantGoodEntry& good : garden ? own.ProduceGoods() : own.MaterialGoods()) {
    if (good.wGoodId == m_wGoodId) {
      m_Good = good;
      break;
    }
  }
  if (!g_pGraphic) return;
  DrawGoodTex(m_Good);
  DrawHoverIconFrame();
  DrawGoodNum(m_Good.dwCount);
  RaiseGoodTip();
}

void CRestaurantGoodCtrl::DrawQuickBuy() {
  GUARD("CRestaurantGoodCtrl::DrawQuickBuy");
  // Reads the good set by the owner and, unlike a stored cell, shows neither a count nor a hover
  // frame.
  DrawGoodTex(m_Good);
  RaiseGoodTip();
}

void CRestaurantGoodCtrl::RaiseGoodTip() {
  if (m_Good.wGoodId && IsWindowHover()) m_pRoot->SetCursorType(kGoodTipCursor, this);
}

void CRestaurantGoodCtrl::DrawWndBuyKitchenware() {
  GUARD("CRestaurantGoodCtrl::DrawWndBuyKitchenware");
  const std::vector<SKitchenwareOffer>& offers = g_RestaurantMgr.Kitchenware();
  if (m_wIndex >= offers.size()) return;
  const SKitchenwareOffer& offer = offers[m_wIndex];
  char name[GOOD_NAME_SIZE];
  offer.item.GetName(name, sizeof name);
  CutGbkString(name, kKitchenwareNameBytes);
  // Half the measured length is taken off the centre: a text 60 wide starts at 38 - 30 = 8.
  TextOut(kBuyTextCentre - STRLEN(name, 1) / 2, 67, name, CRestaurantEmloyeeEquipMgr::GetQualityArgb(&offer.item), 0, 0,
          1, 1);
  char line[32];
  if (offer.byBought == 1) {
    std::snprintf(line, sizeof line, "已购买");
  } else {
    std::snprintf(line, sizeof line, "%d资金", offer.item.GetCombat(kPriceCombat));
  }
  TextOut(kBuyTextCentre - STRLEN(line, 1) / 2, 87, line, 0xFFFFFFFF, 0, 0, 1, 1);
  // A bought offer gets no hover picture. It is drawn before the icon, which would otherwise be
  // covered.
  if (offer.byBought != 1) DrawHoverWndFrame(kBuyHoverPicture);
  const int x = m_nScreenX + m_nIconX, y = m_nScreenY + m_nIconY;
  g_pGraphic->FillRect(CRestaurantEmloyeeEquipMgr::GetChujuBackColor(&offer.item), x, y, x + kIconWidth, y + kIconHeight);
  DrawGoodTexByTexID(offer.item.GetLooks());
  if (IsWindowHover()) {
    // Reset anywhere in the cell, so the tip disappears when the pointer leaves the icon for the
    // text or the button.
    g_HoverTipBox.Reset();
    if (IsHoverIcon()) g_RestaurantEquipMgr.PopChuJuTips(&offer.item, -1);
  }
}

void CRestaurantGoodCtrl::DrawChampionKitchenware() {
  GUARD("CRestaurantGoodCtrl::DrawChampionKitchenware");
  if (m_wIndex >= kChampionCookware) return;
  // Record 3 starts at 132 + 3 * 36 = 240, which puts its picture word at 256 and its level byte
  // at 264.
  const BYTE* desc = g_RestaurantMgr.ChampionInfo() + kChampionCookwareAt + m_wIndex * kDescSize;
  const int picture = ImageWord(desc, kDescSize, 16);
  // A picture of 0 marks an empty slot: it gets a text in place of the icon, and no tip.
  if (picture == 0) {
    TextOut(7, 19, "未装备", 0xFF505050, 0, 0, 1, 1);
    return;
  }
  const int x = m_nScreenX + m_nIconX, y = m_nScreenY + m_nIconY;
  g_pGraphic->FillRect(CRestaurantEmloyeeEquipMgr::GetDescChujuBackColor(desc), x, y, x + kIconWidth, y + kIconHeight);
  DrawGoodTexByTexID(picture);
  if (desc[kDescLevelAt] > 0) {
    char level[8];
    // The level is one byte, so the longest text is "+255", which fits the buffer.
    std::snprintf(level, sizeof level, "+%d", desc[kDescLevelAt]);
    TextOut(kLevelRightEdge - STRLEN(level, 1), 34, level, 0xFF00FF00, 0, 0, 1, 1);
  }
  if (IsWindowHover()) {
    g_HoverTipBox.Reset();
    if (IsHoverIcon()) g_RestaurantEquipMgr.PopChuJuTips2(desc, -1);
  }
}

void CRestaurantGoodCtrl::DrawGoodTex(const CRestaurantGoodEntry& good) {
  const int id = good.wGoodId;
  const int x = m_nScreenX + m_nIconX, y = m_nScreenY + m_nIconY;
  // The id chooses the picture pack: 100 is drawn from pack 91 at the icon's corner, 101 from pack
  // 5 and shifted by 4 each way. An id of 0 or above 1000 draws nothing.
  if (id >= 1 && id <= 100) {
    if (CTexture* tex = CellPicture(91, good.wPicture)) g_pGraphic->DrawTex(x, y, tex, 0xFFFFFFFF);
  } else if (id >= 101 && id <= 1000) {
    DrawGoodTexByTexID(good.wPicture);
  }
}

void CRestaurantGoodCtrl::DrawGoodTexByTexID(int picture) {
  if (CTexture* tex = CellPicture(5, picture)) {
    g_pGraphic->DrawTex(m_nScreenX + m_nIconX + kItemShift, m_nScreenY + m_nIconY + kItemShift, tex, 0xFFFFFFFF);
  }
}

void CRestaurantGoodCtrl::DrawGoodNum(DWORD n) {
  // A count of 0 leaves the cell without a number; the largest 32-bit count has ten digits and
  // fits the buffer.
  if (n == 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(n));
  TextOut(4, 4, text, 0xFFFFFF00, 0, 0, 1, 1);
}

void CRestaurantGoodCtrl::DrawHoverIconFrame() {
  if (!IsHoverIcon()) return;
  const int x = m_nScreenX + m_nIconX, y = m_nScreenY + m_nIconY;
  g_pGraphic->DrawRect(kHoverRed, x, y, x + kIconWidth, y + kIconHeight, 1);
}

void CRestaurantGoodCtrl::DrawHoverWndFrame(int picture) {
  // m_bNoMenu turns off this frame as well as the right-click menu.
  if (!m_bPointerInside || m_bNoMenu) return;
  if (CTexture* tex = GetInterfaceTex(picture)) {
    g_pGraphic->DrawTex(m_nScreenX, m_nScreenY, tex, 0xFFFFFFFF);
  } else {
    // Without the picture a red outline of the whole cell still marks the hover.
    g_pGraphic->DrawRect(kHoverRed, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 1);
  }
}
