/*
 * Ties one small window to a slot number of the parent wardrobe. SetTarget stores the number and
 * passes it to the window's own icon cell, and both drawing and confirming ask that cell for the
 * item. The wardrobe lock follows the number: OnDraw sets it, while SetTarget, DropTarget and the
 * destructor release it before the number changes or goes. Confirm, cancel and a null target all
 * end in OnCloseButton, which leaves the closing to the root frame.
 */
#include "restaurant/RestaurantUpgradeWnd.h"

#include <cstdio>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantUpgradeWnd, CRestaurantContainer, "CRestaurantUpgradeWnd", 1);

namespace {
constexpr WORD kUpgradeRequest = 63;
constexpr int kUpgradeWidth = 200, kUpgradeHeight = 350;  // without its picture
constexpr DWORD kUpgradeWhite = 0xFFFFFFFF, kUpgradeYellow = 0xFFFFFF00, kUpgradeGreen = 0xFF00FF00;
}  // namespace

CRestaurantUpgradeWnd::~CRestaurantUpgradeWnd() { MarkTarget(false); }

void CRestaurantUpgradeWnd::OnCreate() {
  GUARD("CRestaurantUpgradeWnd::OnCreate");
  SetPageTex(8525, 0);
  // Without a picture the window needs a size before the next two calls, which depend on it: at
  // width 200 the close button lands at x 165.
  if (!m_pBackTex) ReSize(kUpgradeWidth, kUpgradeHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 35, 5, 1);
  CreateButton(52, 275, &m_pConfirm, 584, 1, 1, nullptr);
  CreateButton(52, 308, &m_pCancel, 585, 1, 1, nullptr);
  m_pCell = new CCtrlGoodIcon;
  AddControl(m_pCell, -1);
  const int pack = CRestaurantEmloyeeEquipMgr::kPack;
  // The pack's maximum stands for "no item", so the cell is empty until SetTarget gives it a slot.
  m_pCell->Create(this, 75, 97, pack, CCtrlGoodIcon::FindPackMax(pack));
  m_pCell->m_bInert = 1;
}

void CRestaurantUpgradeWnd::SetTarget(CCtrlGoodIcon* cell) {
  if (!cell) {
    OnCloseButton();
    return;
  }
  // Must come before the new number is stored, or the old wardrobe cell would stay locked. The new
  // one is locked by the next OnDraw.
  MarkTarget(false);
  m_nTargetSlot = cell->GetIndex();
  if (m_pCell) m_pCell->m_nSlot = m_nTargetSlot;
}

void CRestaurantUpgradeWnd::DropTarget() {
  MarkTarget(false);
  m_nTargetSlot = -1;
  if (m_pCell) m_pCell->m_nSlot = CCtrlGoodIcon::FindPackMax(CRestaurantEmloyeeEquipMgr::kPack);
}

// Does nothing without a target or when the parent is not the wardrobe window.
void CRestaurantUpgradeWnd::MarkTarget(bool on) {
  if (m_nTargetSlot < 0) return;
  if (auto* wardrobe = dynamic_cast<CRestaurantEmployeeEquipWnd*>(m_pParent)) wardrobe->LockSlot(m_nTargetSlot, on);
}

void CRestaurantUpgradeWnd::OnCloseButton() {
  CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, CRestaurantEmployeeEquipWnd::kUpgradeNote, 0, RootFrame());
}

void CRestaurantUpgradeWnd::OnBtConfirm() {
  const tagGood* good = m_pCell ? m_pCell->GetGood() : nullptr;
  // A serial of 0 counts as no item: nothing is sent, yet the window still closes.
  if (good && good->GetSerial()) {
    SendRestaurantRequest(kUpgradeRequest, static_cast<int32_t>(good->GetSerial()), 0, 0, nullptr, 0);
  }
  OnCloseButton();
}

bool CRestaurantUpgradeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantUpgradeWnd::Msg");
  if (code == CN_CLICK && m_pConfirm && data == reinterpret_cast<intptr_t>(m_pConfirm)) return OnBtConfirm(), true;
  if (code == CN_CLICK && m_pCancel && data == reinterpret_cast<intptr_t>(m_pCancel)) return OnCloseButton(), true;
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantUpgradeWnd::OnDraw() {
  GUARD("CRestaurantUpgradeWnd::OnDraw");
  if (g_pGraphic) {
    DrawPlainPanel();
    TextOut(62, 15, "厨具升级", kUpgradeWhite, 0, 0, 1, 1);
    TextOut(59, 72, "待升级的厨具", kUpgradeWhite, 0, 0, 0, 1);
    TextOut(30, 202, "可直接升级厨具的等级，", kUpgradeWhite, 0, 0, 0, 1);
    TextOut(30, 216, "升级后不改变强化属性和", kUpgradeWhite, 0, 0, 0, 1);
    TextOut(30, 230, "颜色。", kUpgradeWhite, 0, 0, 0, 1);
    const tagGood* good = m_pCell ? m_pCell->GetGood() : nullptr;
    if (good && good->GetSerial()) {
      char name[GOOD_NAME_SIZE] = {};
      good->GetName(name, sizeof name);
      TextOut(56, 159, name, kUpgradeYellow, 0, 0, 0, 1);
      char level[16];
      // Even the longest int, "+-2147483648", takes 13 bytes with its terminator and fits.
      std::snprintf(level, sizeof level, "+%d", CRestaurantEmloyeeEquipMgr::GetChujuLevel(good));
      TextOut(120, 159, level, kUpgradeGreen, 0, 0, 0, 1);
    }
  }
  // Repeated on each draw, because SetTarget itself does not lock. It stands outside the graphics
  // check, so the lock does not depend on g_pGraphic.
  MarkTarget(true);
}
