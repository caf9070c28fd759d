/*
 * Keeps one number in step between an edit, a slider and two step buttons, and on OK takes that
 * many items off a stack. The edit's text holds the number: the buttons and the slider write into
 * it, and OnDraw carries a typed change over to the slider. The item must be handed over before
 * OnCreate, because the edit's position and the slider's range depend on it; the source and
 * receiving pack must be known before OK. OnOk finds the stack again, splits the count onto the
 * mouse and, if a receiving pack is set, passes it on.
 */
#include "character/SplitWnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "model/shop/LinkeItemSale.h"
#include "model/shop/ShopData.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kSplOkX = 35, kSplOkY = 90, kOkLook = 4, kSplCloseX = 215, kSplCloseY = 90;
constexpr int kEditXCount = 107, kEditXPrice = 19, kSplEditY = 26, kSplEditWidth = 67, kSplEditHeight = 12;
// The last two numbers are used as width and height, not as right and bottom edges.
constexpr RECT kSliderRect = {48, 50, 222, 17};
constexpr int kSplPlusX = 275, kSplMinusX = 18, kSplStepY = 50, kSplPlusLook = 240, kSplMinusLook = 241;
constexpr int kSplPriceX = 105, kSplTotalX = 215;
// The text kinds whose colours the price line takes (neither has the outline flag).
constexpr int kSplPlainStyle = 4, kSplUnaffordableStyle = 5;
constexpr UINT kSplPackChanged = 3075;
constexpr int kSplShelfPack = 18, kSplShelfPack2 = 19;
constexpr UINT kSplBasketChanged = 876;
constexpr intptr_t kSplBasketChangedType = 3;

}  // namespace

void CCtrlSplitWndQ::TakeHandArgument(intptr_t item) {
  const auto* good = reinterpret_cast<const tagGood*>(item);
  m_bHasItem = good != nullptr;
  if (good) m_Item.CopyFrom(*good);
  else m_Item.Clear();
  // The look follows the item: with an id and a price the priced look.
  SetClassFrame(PricedLook() ? kPriceLook : kCountLook);
}

// The 0 for a missing item also stops the plus button and makes the count in OnOk 0.
int CCtrlSplitWndQ::StackSize() const { return m_bHasItem && m_Item.IsItem() ? m_Item.GetAmount() : 0; }

bool CCtrlSplitWndQ::PricedLook() const { return m_bHasItem && m_Item.GetSerial() && m_Item.GetTagValue() != 0; }

void CCtrlSplitWndQ::OnCreate() {
  GUARD("CCtrlSplitWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(kSplCloseX, kSplCloseY, 1);
  auto button = [this](int x, int y, int look) {
    auto* b = new CCtrlButtonS;
    AddControl(b, -1);
    b->Create(this, x, y, look, 1);
    return b;
  };
  m_pOk = button(kSplOkX, kSplOkY, kOkLook);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  // The priced look moves the edit from x 107 to x 19, since the unit price is drawn at x 105 and
  // the total at x 215.
  m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, PricedLook() ? kEditXPrice : kEditXCount, kSplEditY, kSplEditWidth,
                  kSplEditHeight);
  m_pEdit->SetNumberOnly(1);
  m_pEdit->SetMaxLength(kMaxDigits);
  m_pEdit->SetFocus();
  if (m_bHasItem && m_Item.GetSerial()) {
    // Set together with the text, so the first OnDraw does not take the preset 1 for a typed
    // change.
    m_nLastCount = 1;
    m_pEdit->SetText("1");
  }
  const int stack = StackSize();
  m_pSlider = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pSlider, -1);
  m_pSlider->m_bVertical = 0;
  m_pSlider->Create(this, kSliderRect.left, kSliderRect.top, kSliderRect.right, kSliderRect.bottom, 0);
  m_pSlider->SetRange(m_bHasItem ? stack : 1);
  m_pSlider->SetPos(1);
  // A page is a tenth of the stack but at least 1: a stack of 250 moves by 25, a stack of 7 by 1.
  m_pSlider->m_nPageStep = std::max(stack / 10, 1);
  m_pPlus = button(kSplPlusX, kSplStepY, kSplPlusLook);
  m_pMinus = button(kSplMinusX, kSplStepY, kSplMinusLook);
}

int CCtrlSplitWndQ::TypedCount() {
  // Empty text gives 0. The limit of five digits keeps the result at 99999 or below, well within
  // an int.
  return m_pEdit ? static_cast<int>(std::strtol(m_pEdit->GetText(), nullptr, 10)) : 0;
}

void CCtrlSplitWndQ::ShowCount(int n) {
  if (m_pEdit) m_pEdit->SetText(std::to_string(n).c_str());
}

void CCtrlSplitWndQ::OnDraw() {
  GUARD("CCtrlSplitWndQ::OnDraw");
  if (!m_pEdit || !m_bHasItem) return;
  int n = TypedCount();
  if (n != m_nLastCount) {
    // A typed 0 is turned into 1, but an emptied edit is left alone so that the player can delete
    // the number and type another.
    if (n == 0 && *m_pEdit->GetText()) {
      n = 1;
      m_pEdit->SetText("1");
    }
    m_nLastCount = n;
    if (m_pSlider && m_pSlider->GetPos() != n) m_pSlider->SetPos(n);
  }
  if (!PricedLook()) return;
  const int64_t price = m_Item.GetTagValue();
  const int64_t total = static_cast<int64_t>(n) * price;  // five digits times a price: no overflow in 64 bits
  const int y = m_pEdit->m_nY;
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(price));
  TextOut(kSplPriceX, y, text, NpcTextColour(kSplPlainStyle), 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(total));
  // The limit is a number of items, not a sum of money: with a limit of 12, a count of 13 changes
  // the total's colour. It only colours the line and does not hold back OK.
  TextOut(kSplTotalX, y, text, NpcTextColour(n > m_nPriceLimit ? kSplUnaffordableStyle : kSplPlainStyle), 0, 0, 0, 1);
}

bool CCtrlSplitWndQ::OnKeyDown(int high, intptr_t param) {
  if (param == 13) {
    // Enter takes the same path as a click on OK, including the close and the shelf message.
    Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(m_pOk));
    return true;
  }
  if (param == 27) {
    Close();
    return true;
  }
  return CCtrlWindowS::OnKeyDown(high, param);
}

void CCtrlSplitWndQ::OnSetFocus() {
  // Focus given to the window is passed on to the edit, so that typed digits reach it.
  if (m_pEdit) m_pEdit->SetFocus();
}

// The window is inside its own handler: it closes on the next frame.
void CCtrlSplitWndQ::Close() { CSelfHelper::PushFrameMsg(WND_SPLIT, 0, 0); }

void CCtrlSplitWndQ::OnClickCloseButton() { Close(); }

bool CCtrlSplitWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCtrlSplitWndQ::Msg");
  const int max = StackSize();
  if (code == CN_CLICK) {
    auto* from = reinterpret_cast<CControl*>(data);
    const int n = TypedCount();
    // The null test matters before OnCreate, when m_pOk is null too and a click without a sender
    // would otherwise match it.
    if (from && from == m_pOk) {
      OnOk();
      Close();
      // Posted after OnOk, so that the shelf packs have already been changed when the message goes
      // out.
      if (m_nSourcePack == kSplShelfPack || m_nSourcePack == kSplShelfPack2) PostWnd(kSplPackChanged, 0, 0);
      return true;
    }
    if (from && from == m_pPlus) {
      // At the end of the range the number stays as it is, yet the click still counts as handled.
      // The plus button stops at the stack's size, the minus button at 1.
      if (n + 1 <= max) ShowCount(n + 1);
      return true;
    }
    if (from && from == m_pMinus) {
      if (n - 1 >= 1) ShowCount(n - 1);
      return true;
    }
  }
  // Enter and Escape pressed inside the edit arrive as its own notices and lead to the same
  // results as in OnKeyDown.
  if (code == CN_EDIT_ENTER) return Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(m_pOk));
  if (code == CN_EDIT_ESCAPE) {
    Close();
    return true;
  }
  if (code == CN_SCROLL && m_pSlider && data == reinterpret_cast<intptr_t>(m_pSlider)) {
    int n = static_cast<int>(type);
    if (n < 1) {
      n = 1;
      m_pSlider->SetPos(1);
    }
    // The inner max keeps the upper bound at 1 when the stack size is 0, so the number shown never
    // falls below 1.
    ShowCount(std::min(n, std::max(max, 1)));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CCtrlSplitWndQ::OnOk() {
  GUARD("CCtrlSplitWndQ::OnOk");
  // An empty edit counts as 0 and a number above the stack is lowered to it: 50 typed for a stack
  // of 20 takes 20.
  const int count = m_bHasItem && m_pEdit && *m_pEdit->GetText() ? std::min(TypedCount(), StackSize()) : 0;
  if (m_bHasItem && count > 0) {
    // The stack is looked up again: it must still be the item the window was
    // opened for.
    int slots = 0;
    tagGood* head = CCtrlGoodIcon::FindPack(m_nSourcePack, slots);
    tagGood* stack = head && m_nSourceSlot >= 0 && m_nSourceSlot < slots ? head + m_nSourceSlot : nullptr;
    if (stack && stack->GetSerial() == m_Item.GetSerial()) {
      CCtrlGoodIcon::SplitOnMouse(stack, m_nSourcePack, m_nSourceSlot, count);
    }
  }
  // The linked sale has no slot to fill: the mouse is cleared and the purchase goes out by item id
  // and count.
  if (m_nReceivePack == kLinkedSalePack) {
    CCtrlGoodIcon::ClearItems(0, 0);
    CLinkeItemSale::BuyPart(m_Item.GetSerial(), static_cast<WORD>(count));
    PostWnd(AUTO_LINKE_ITEM_BUY, AUTO_TYPE_CLOSE, 0);
  } else if (m_nReceivePack != 0) {
    PutIntoPack(m_nReceivePack);
  }
}

void CCtrlSplitWndQ::PutIntoPack(int pack) {
  CCharacter* me = g_pCharacter;
  // Works on what SplitOnMouse left in the hand; with an empty hand there is nothing to place.
  if (!me || !me->m_HandItem.GetSerial()) return;
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  tagGood* free = nullptr;
  // The reserve count must leave room and an empty slot must really be found; if either fails, the
  // item on the mouse is given back.
  if (head && CCtrlGoodIcon::GetReserve(pack) < slots) {
    free = std::find_if(head, head + slots, [](const tagGood& g) { return g.GetSerial() == 0; });
    if (free == head + slots) free = nullptr;
  }
  if (!free) {
    CCtrlGoodIcon::ReturnItems(0, 0);
    return;
  }
  // This is a reference to the hand item, not a copy, so EmptyMouse has to come last, after the
  // item and its origin have been read.
  const tagGood& pending = me->m_HandItem;
  free->CopyFrom(pending);
  free->SetFromPack(me->m_nHoldPack);
  free->SetFromPos(me->m_nHoldSlot);
  CCtrlGoodIcon::SetReserve(pack, CCtrlGoodIcon::GetReserve(pack) + 1);
  if (pack == CGoodPacks::kBasketPack && CTradeHelper::UseNewMall) {
    CTradeHelperNew::UpdatePushcart();
    PostWnd(AUTO_SHOPPING_MALL_NEW, 9, 0);
  } else if (pack == CGoodPacks::kBasketPack && g_pGlobalData) {
    CTradeHelper::UpdatePushcart();
    PostWnd(kSplBasketChanged, kSplBasketChangedType, 0);
  }
  CCtrlGoodIcon::EmptyMouse(*me);
}

