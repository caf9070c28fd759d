/*
 * Works out and buys the ingredients for a chosen number of portions of one dish. The number field
 * and the slider share m_wQuantity: UpdateEditInput, run at each draw, takes over what was typed,
 * OnScrollMove takes over the slider, and both have the cost recomputed. OnConfirm checks the
 * coupons and, if garden produce is involved, asks first; the answer returns through Msg, which
 * goes on to OnConfirmBuy. That sends the requests and closes the window through OnCancel. SetDish
 * fills cells made by OnCreate, so it must come after it.
 */
#include "restaurant/RestaurantQuickBuyWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/bytes/ByteReader.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantQuickBuyWnd, CRestaurantContainer, "CRestaurantQuickBuyWnd", 1);

namespace {

constexpr int kQuickWidth = 340, kQuickHeight = 340;  // without its picture
constexpr int kQuickPicture = 8516, kQuickSliderSkin = 924, kQuickBuyStyle = 584, kQuickCancelStyle = 585;
constexpr intptr_t kQuickCloseNote = 101, kQuickGuideNote = 114;
constexpr WORD kQuickBuyArticles = 2, kQuickImport = 4;
constexpr DWORD kQuickWhite = 0xFFFFFFFF, kQuickYellow = 0xFFFFFF00, kQuickCaption = 0xFF00FAFF;
constexpr DWORD kQuickRed = 0xFFFF0000, kQuickGreen = 0xFF00FF00, kQuickCyan = 0xFF00FFFF;

// Material ids fall into two ranges that go out in separate requests; an id outside both, such as
// 0 or 501, is put in neither.
bool IsArticle(int id) { return id >= 101 && id <= 500; }
bool IsGardenProduce(int id) { return id >= 1 && id <= 100; }
bool IsQuickCtrl(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

// An entry takes 6 bytes, a 2-byte id and a 4-byte count with no padding, so three materials make
// a body of 18.
void AppendEntry(std::vector<BYTE>& body, WORD id, DWORD count) {
  BYTE entry[6];
  ByteWriter w(entry, sizeof entry);
  w.U16(id);
  w.U32(count);
  body.insert(body.end(), entry, entry + sizeof entry);
}

}  // namespace

bool CRestaurantQuickBuyWnd::GuideEarly() {
  return g_RestaurantGuide.GetCurStep() != nullptr && g_RestaurantGuide.m_nCurStep <= 16;
}

void CRestaurantQuickBuyWnd::OnCreate() {
  GUARD("CRestaurantQuickBuyWnd::OnCreate");
  SetPageTex(kQuickPicture, 0);
  // The close button's place is taken from the width, so the size must be known before it: at 340
  // the button stands at x 307.
  if (!m_pBackTex) ReSize(kQuickWidth, kQuickHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 33, 5, 1);
  for (int i = 0; i < 2; i++) {
    for (int j = 0; j < 4; j++) {
      auto* cell = new CRestaurantGoodCtrl;
      cell->m_bNoMenu = 1;
      AddControl(cell, -1);
      // Cells are numbered row by row: i = 1, j = 2 is cell 6, at x 249 and y 125.
      cell->Create(this, 139 + 55 * j, 71 + 54 * i, CRestaurantGoodCtrl::KIND_QUICK_BUY, j + 4 * i);
      m_pCells[j + 4 * i] = cell;
    }
  }
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kQuickWhite, CS_NOBACK, 269, 204, 90, 14);
  m_pEdit->SetNumberOnly(1);
  // Three digits still admit 601 to 999; UpdateEditInput brings these down to kMaxPortions.
  m_pEdit->SetMaxLength(3);
  m_pEdit->SetCaretColor(kQuickWhite);
  m_pEdit->m_nAlign = EDIT_ALIGN_CENTER;
  m_pEdit->SetText("1");
  char tip[48];
  std::snprintf(tip, sizeof tip, "一次最多只能购买%d", kMaxPortions);
  m_pEdit->SetTips(tip);
  m_pSlider = new CCtrlScroll(kQuickSliderSkin);
  m_pSlider->m_bVertical = 0;
  AddControl(m_pSlider, -1);
  m_pSlider->Create(this, 100, 203, 157, 18, 0);
  m_pSlider->SetRange(kMaxPortions);
  CreateButton(76, 304, &m_pBuy, kQuickBuyStyle, 1, 1, nullptr);
  if (m_pBuy) m_pBuy->m_nRestaurantGuideAimStep = 15;
  CreateButton(241, 304, &m_pCancel, kQuickCancelStyle, 1, 1, nullptr);
  if (GuideEarly()) {
    // The call after this carries the 10 into m_wQuantity, the slider and the cost, so the field
    // and the slider must both exist by now.
    m_pEdit->SetText("10");
    UpdateEditInput();
  }
}

// Takes its own copy of the dish from the shown menu. An id that is not on the menu leaves m_Dish
// as it was.
void CRestaurantQuickBuyWnd::SetDish(WORD dish) {
  GUARD("CRestaurantQuickBuyWnd::SetDish");
  const auto& shown = g_RestaurantMgr.GetRestaurant(true).ShownMenu();
  if (shown.empty()) return;
  const auto found = std::find_if(shown.begin(), shown.end(), [dish](const CRestaurantMenuDish& d) { return d.m_nId == dish; });
  if (found != shown.end()) m_Dish = *found;
  // Materials past the eighth get no cell but still count in the cost and the order, which go
  // through the whole list.
  for (size_t i = 0; i < m_Dish.m_Materials.size() && i < kCells; i++) {
    const CMaterial& m = m_Dish.m_Materials[i];
    CRestaurantGood good;
    if (!m_pCells[i] || !g_XmlRestaurantMgr.GetGoodByID(m.m_nId, good)) continue;
    CRestaurantGoodEntry entry;
    entry.wGoodId = static_cast<WORD>(good.m_nId);
    entry.wPicture = static_cast<WORD>(good.m_nTex);
    entry.dwPrice = static_cast<DWORD>(good.m_nPrice);
    // The amount for one portion; a change of quantity does not touch the cells.
    entry.dwCount = static_cast<DWORD>(m.m_nNum);
    entry.strName = good.m_strName;
    entry.strTip = good.m_strTip;
    m_pCells[i]->SetGood(entry);
  }
  UpdateNeedFoodStamp();
}

// Adds portions × amount × price over the materials: 10 portions needing 2 at 30 and 1 at 50 cost
// 600 + 500 = 1100. The sum is kept in 64 bits and capped, because 600 × 1000 × 10000 would wrap
// in a DWORD and look cheaper than it is. A material without a known good adds nothing.
void CRestaurantQuickBuyWnd::UpdateNeedFoodStamp() {
  uint64_t needed = 0;
  for (const CMaterial& m : m_Dish.m_Materials) {
    CRestaurantGood good;
    if (!g_XmlRestaurantMgr.GetGoodByID(m.m_nId, good)) continue;
    needed += static_cast<uint64_t>(m_wQuantity) * static_cast<uint32_t>(m.m_nNum) * static_cast<uint32_t>(good.m_nPrice);
  }
  m_dwNeeded = static_cast<DWORD>(std::min<uint64_t>(needed, 0xFFFFFFFFu));
}

// Brings the typed number into 0 to kMaxPortions, so "999" becomes 600. The slider and the cost
// are touched when the value differs from m_wQuantity, which keeps the call at each draw cheap.
void CRestaurantQuickBuyWnd::UpdateEditInput() {
  if (!m_pEdit) return;
  const long typed = std::strtol(m_pEdit->GetText(), nullptr, 10);
  const int v = static_cast<int>(std::clamp<long>(typed, 0, kMaxPortions));
  if (v != typed) m_pEdit->SetText(std::to_string(v).c_str());
  if (v != m_wQuantity) {
    m_wQuantity = static_cast<WORD>(v);
    if (m_pSlider) m_pSlider->SetPos(v);
    UpdateNeedFoodStamp();
  }
  const std::string text = std::to_string(m_wQuantity);
  // The values already agree here, so a differing length means an empty field, which becomes "0",
  // or leading zeros, "007" becoming "7".
  if (m_pEdit->GetLength() != static_cast<int>(text.size())) m_pEdit->SetText(text.c_str());
}

void CRestaurantQuickBuyWnd::OnScrollMove() {
  if (!m_pSlider) return;
  int position = std::clamp(m_pSlider->GetPos(), 0, kMaxPortions);
  // The slider goes no lower than one portion, whereas the field may hold 0.
  if (position == 0) {
    position = 1;
    m_pSlider->SetPos(1);
  }
  m_wQuantity = static_cast<WORD>(position);
  UpdateNeedFoodStamp();
  // Without this, UpdateEditInput at the next draw would read the old number and undo the slider's
  // move.
  if (m_pEdit) m_pEdit->SetText(std::to_string(m_wQuantity).c_str());
}

// m_bClosing lets a single close note through, however many clicks arrive before the window is
// gone.
void CRestaurantQuickBuyWnd::OnCancel() {
  if (m_bClosing) return;
  m_bClosing = 1;
  CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kQuickCloseNote, reinterpret_cast<intptr_t>(this), RootFrame());
}

void CRestaurantQuickBuyWnd::OnConfirm() {
  GUARD("CRestaurantQuickBuyWnd::OnConfirm");
  // Takes in what was typed since the last draw, so the cost tested next belongs to the number in
  // the field.
  UpdateEditInput();
  if (m_dwHeld < m_dwNeeded) {
    CMsgBoxMgr::PopSimpleAlert("您当前粮票不足，不能购买", 0, 0, 0, 0);
    return;
  }
  // A quantity of 0 costs nothing and so passes the coupon test. Early in the guide it is refused
  // here; otherwise, without produce, OnConfirmBuy just closes the window.
  if (GuideEarly()) {
    if (m_wQuantity == 0) {
      CMsgBoxMgr::PopSimpleAlert("请选择购买的数量", 0, 0, 0, 0);
      return;
    }
    g_RestaurantGuide.NextStep();
    CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kQuickGuideNote, 0, RootFrame());
  }
  // One garden material is enough to ask first. The answer arrives in Msg as kImportReply, and
  // type 1 there continues with OnConfirmBuy.
  const bool produce = std::any_of(m_Dish.m_Materials.begin(), m_Dish.m_Materials.end(),
                                   [](const CMaterial& m) { return IsGardenProduce(m.m_nId); });
  if (produce) {
    CMsgBoxMgr::PopSimpleComfirm("本次购买需要将果实从花园导入到餐厅,确认导入吗?", kImportReply, 1, 0, 0, 4, 5);
    return;
  }
  OnConfirmBuy();
}

// Both lists are completed before anything is sent, so a shortage found at a later material
// returns with no request made and the window still open.
void CRestaurantQuickBuyWnd::OnConfirmBuy() {
  GUARD("CRestaurantQuickBuyWnd::OnConfirmBuy");
  if (m_wQuantity == 0) {
    OnCancel();
    return;
  }
  std::vector<BYTE> articles, produce;
  bool importDue = false;
  const auto& garden = g_RestaurantMgr.GetRestaurant(true).ProduceGoods();
  for (const CMaterial& m : m_Dish.m_Materials) {
    const DWORD count = static_cast<DWORD>(m_wQuantity) * static_cast<uint32_t>(m.m_nNum);
    if (IsArticle(m.m_nId)) {
      AppendEntry(articles, static_cast<WORD>(m.m_nId), count);
    } else if (IsGardenProduce(m.m_nId)) {
      AppendEntry(produce, static_cast<WORD>(m.m_nId), count);
      const auto stored = std::find_if(garden.begin(), garden.end(),
                                       [&m](const CRestaurantGoodEntry& g) { return g.wGoodId == m.m_nId; });
      // Produce without a garden entry skips the stock tests and does not by itself make the
      // import due.
      if (stored == garden.end()) continue;
      // The stock of a garden entry is read from dwPrice here. For 10 portions of 3 each, 30 are
      // needed: 29 is refused, 30 passes.
      if (stored->dwPrice == 0) {
        CMsgBoxMgr::PopSimpleAlert("需要的果实在花园库存中的数量为0，无法自动导入！", 0, 0, 0, 0);
        return;
      }
      if (stored->dwPrice < count) {
        CMsgBoxMgr::PopSimpleAlert("要导入的数量大于花园库存，无法导入！", 0, 0, 0, 0);
        return;
      }
      importDue = true;
    }
  }
  SendRestaurantRequest(3, 0, kQuickBuyArticles, 0, articles.data(), static_cast<int>(articles.size()));
  if (importDue) SendRestaurantRequest(3, 0, kQuickImport, 0, produce.data(), static_cast<int>(produce.size()));
  OnCancel();
}

bool CRestaurantQuickBuyWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantQuickBuyWnd::Msg");
  if (code == CN_CLICK && (IsQuickCtrl(m_pCancel, data) || IsQuickCtrl(m_pCloseButton, data))) {
    OnCancel();
    return true;
  }
  if (code == CN_CLICK && IsQuickCtrl(m_pBuy, data)) {
    OnConfirm();
    return true;
  }
  if (code == CN_SCROLL && IsQuickCtrl(m_pSlider, data)) {
    OnScrollMove();
    return true;
  }
  // Any other answer is consumed too, and leaves the window open with its quantity unchanged.
  if (code == kImportReply) {
    if (type == 1) OnConfirmBuy();
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

// The held coupons and the typed number are refreshed before the graphics test, so they stay
// current even when nothing can be drawn. OnConfirm relies on this m_dwHeld, which is 0 until the
// first draw.
void CRestaurantQuickBuyWnd::OnDraw() {
  GUARD("CRestaurantQuickBuyWnd::DrawInfo");
  m_dwHeld = g_RestaurantMgr.GetRestaurant(true).GetCoupons();
  UpdateEditInput();
  if (!g_pGraphic) return;
  DrawPlainPanel();
  TextOut(169, 15, "便捷购买", kQuickWhite, 0, 0, 1, 1);
  TextOut(233, 49, "材料", kQuickCaption, 0, 0, 1, 1);
  TextOut(85, 242, "需要粮票", kQuickYellow, 0, 0, 1, 1);
  TextOut(85, 271, "当前粮票", kQuickYellow, 0, 0, 1, 1);
  if (m_Dish.m_nTex) DrawTexById(18, 47, m_Dish.Picture(), 91, kQuickWhite);
  TextOutAlign(67, 150, 0, m_Dish.m_strName.c_str(), 1, kQuickYellow, 0, 0, 1, 1);
  char text[32];
  if (m_Dish.byLevel) std::snprintf(text, sizeof text, "等级：%d", m_Dish.byLevel);
  else std::snprintf(text, sizeof text, "等级：无");
  TextOutAlign(67, 171, 0, text, 1, kQuickCyan, 0, 0, 1, 1);
  std::snprintf(text, sizeof text, "%u", m_dwNeeded);
  // Red follows the same comparison as the refusal in OnConfirm: needing exactly what is held is
  // green and can be bought.
  TextOutAlign(297, 242, 0, text, 2, m_dwNeeded > m_dwHeld ? kQuickRed : kQuickGreen, 0, 0, 1, 1);
  std::snprintf(text, sizeof text, "%u", m_dwHeld);
  TextOutAlign(297, 272, 0, text, 2, kQuickWhite, 0, 0, 1, 1);
}
