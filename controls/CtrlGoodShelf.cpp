/*
 * Shows mall goods and turns clicks on them into trade-helper calls. A shelf and a basket entry
 * are panels around an icon bound to a pack and a slot; they ask the icon for its goods at each
 * use instead of keeping a copy, while a featured good reads its entry from the trade helper.
 * After creation a mall shelf needs SetIndex before its slot and buttons match any goods; a basket
 * entry does the like through Update. Button clicks reach Msg as CN_CLICK with the button's
 * address in data, and a shelf reports on to its parent with its own address.
 */
#include "controls/CtrlGoodShelf.h"

#include <algorithm>
#include <cstdio>

#include "platform/win32/Clock.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/shop/TradeHelper.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CCtrlGoodShelf, CControlContainer, "CCtrlGoodShelf", 1);
REGISTER_TAG_CLASS(CCtrlHotItem, CControlContainer, "CCtrlHotItem", 1);
REGISTER_TAG_CLASS(CCtrlPushcart, CControlContainer, "CCtrlPushcart", 1);

namespace {

constexpr int kShelfSlotX = 15, kShelfSlotY = 15, kShelfSlotSize = 44;
constexpr int kShelfButtonsX = 10, kShelfButtonGap = 2;
constexpr int kBuyLook = 565, kGiftLook = 586, kPreviewLook = 284;
constexpr int kHotSlotX = 22, kHotSlotY = 14;
constexpr float kHotSlotScale = 0.8f;  // featured goods are drawn smaller than the shelf's
constexpr int kCartSlot = 5, kTakeOutX = 41, kTakeOutY = 36, kTakeOutLook = 524;
constexpr char kTakeOutTip[] = "点击从购物篮中取出";
constexpr char kBasketFullText[] = "购物篮已满";
constexpr DWORD kShelfText = 0xFFFFFFFF;
constexpr DWORD kShelfPrice = 0xFFFFE080;

// A null control never matches, so a click whose data is 0 is not taken for a button that was not
// created.
bool ShelfFrom(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

void ShowShelfButton(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

CTradeHelper* Mall() { return CTradeHelper::Self(); }

// The goods' name and price to the right of an item slot.
void DrawGoodsText(CControl& panel, const tagGood& goods, int x, int y) {
  char name[GOOD_NAME_SIZE] = {};
  goods.GetName(name, sizeof name);
  panel.TextOut(x, y, name, kShelfText, 0, 0, 0, 1);
  panel.TextOut(x, y + 16, MallPriceText(goods).c_str(), kShelfPrice, 0, 0, 0, 1);
}

}  // namespace

// The value is read as unsigned, so a large one prints as a positive amount. Kind 4 with a value
// of 1200 gives "1,200 声望".
std::string MallPriceText(const tagGood& goods) {
  const std::string amount = FormatThousands(static_cast<uint32_t>(goods.GetTagValue()));
  const char* format = nullptr;
  switch (goods.GetMoneyType()) {
    case 0:
    case 1: format = "%s 金币"; break;
    case 2: {
      // This kind takes its name at run time; without one, the amount is still shown, followed by
      // a space.
      const char* name = GetCurrencyName(2);
      char text[64];
      std::snprintf(text, sizeof text, "%s %s", amount.c_str(), name ? name : "");
      return text;
    }
    case 4: format = "%s 声望"; break;
    case 8: format = "%s 兑奖券"; break;
    case 16: format = "%s 积分"; break;
    case 32: format = "%s 消费券"; break;
    default: return {};
  }
  char text[64];
  std::snprintf(text, sizeof text, format, amount.c_str());
  return text;
}

// ---- the shelf ----------------------------------------------------------

bool CCtrlGoodShelf::CreateShelf(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, kWidth, kHeight, CS_NOBACK, 0, nullptr);
}

bool CCtrlGoodShelf::CreateMallShelf(CControl* parent, int x, int y) {
  if (!CControl::Create(parent, x, y, kMallWidth, kMallHeight, CS_NOBACK, 0, nullptr)) return false;
  // No background until SetIndex picks one for the shown type.
  m_nBackPicture = 0;
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  // The slot stays at -1 until SetIndex supplies the entry.
  m_pSlot->Create(this, kShelfSlotX, kShelfSlotY, CTradeHelper::kShelfPack, -1);
  int bx = kShelfButtonsX;
  const int by = kShelfSlotY + kShelfSlotSize + 4;
  // Buttons run from left to right, each starting 2 after the one before it: if the first is 40
  // wide at x 10, the second starts at 52. One that was not created takes up no room.
  for (auto [button, look] : {std::pair{&m_pBuy, kBuyLook}, {&m_pGift, kGiftLook}, {&m_pPreview, kPreviewLook}}) {
    CreateButton(bx, by, button, look, 0, 0, nullptr);
    if (*button) bx += (*button)->m_nWidth + kShelfButtonGap;
  }
  return true;
}

// Goods with serial 0 count as an empty slot, so callers need to test only for null.
tagGood* CCtrlGoodShelf::Goods() const {
  if (!m_pSlot) return nullptr;
  tagGood* goods = m_pSlot->GetGood();
  return goods && goods->GetSerial() ? goods : nullptr;
}

void CCtrlGoodShelf::SetIndex(int index) {
  m_nIndex = index;
  if (!m_pSlot) return;
  CTradeHelper* mall = Mall();
  const int type = mall ? mall->m_nShownType : 0;
  // The picture number follows the shown type: type 2 with entries gives 4302, a type without
  // entries gives no picture.
  m_nBackPicture = mall && mall->TypeCount(type) > 0 ? kTypeBackBase + type : 0;
  // The slot has to change before Goods() is asked, or the buttons would be set for the previous
  // entry.
  m_pSlot->m_nSlot = index;
  const tagGood* goods = Goods();
  ShowShelfButton(m_pSlot, goods != nullptr);
  ShowShelfButton(m_pBuy, goods != nullptr);
  ShowShelfButton(m_pGift, goods != nullptr);
  // A negative offset means there is no look to preview, so the button stays hidden.
  const bool previewable = goods && mall && mall->m_Previewer.MakeLooksPart(*goods).nOffset >= 0;
  ShowShelfButton(m_pPreview, previewable);
}

void CCtrlGoodShelf::OnDraw() {
  // Drawn before the child controls so that it lies beneath them.
  if (m_nBackPicture) DrawTexById(0, 0, m_nBackPicture, kBackPack, 0xFFFFFFFF);
  CCtrlWindow::OnDraw();
  if (const tagGood* goods = Goods()) {
    DrawGoodsText(*this, *goods, m_pSlot->m_nX + m_pSlot->m_nWidth + 4, m_pSlot->m_nY + 18);
  }
}

int CCtrlGoodShelf::AffordableCount(const tagGood& goods) { return MallAffordableCount(goods, Mall()); }

int MallAffordableCount(const tagGood& goods, const CTradeHelper* model) {
  // Anything that is not an item counts as 0 on the shelf, which makes the result 0 whatever the
  // price.
  const int onShelf = goods.IsItem() ? goods.GetAmount() : 0;
  const int64_t price = static_cast<uint32_t>(goods.GetTagValue());
  if (price == 0) return onShelf;
  // What the basket already costs in this money kind (kinds 4, 8 and 16 are
  // not totalled: nothing).
  const int kind = goods.GetMoneyType();
  const int64_t have = g_pCharacter ? g_pCharacter->GetCurrencyAmount(kind) : 0;
  const int64_t spent = model ? model->GetBasketTotal(kind) : 0;
  // A basket that already costs more than the player has gives 0, not a negative count. With 1000
  // held, 300 in the basket and a price of 200, 700 / 200 gives 3, then cut to the shelf's amount.
  const int64_t count = std::max<int64_t>(have - spent, 0) / price;
  return static_cast<int>(std::min<int64_t>(count, onShelf));
}

void CCtrlGoodShelf::PutInBasket(bool gift) {
  CTradeHelper* mall = Mall();
  tagGood* goods = Goods();
  if (!mall || !goods) return;
  // The mode lives on the shared trade helper and is not an argument of the calls below, so it is
  // set before them. It stays changed even if the basket proves full.
  mall->m_nPurchaseMode = gift ? 1 : 0;
  int slots = 0;
  CCtrlGoodIcon::FindPack(CGoodPacks::kBasketPack, slots);
  const int used = CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack);
  // Both the fixed limit and the pack's own slot count apply. If FindPack leaves slots at 0, even
  // an empty basket counts as full.
  if (used >= CTradeHelper::kBasketLimit || used >= slots) {
    CMsgBoxMgr::PopSimpleAlert(kBasketFullText, 0, 0, 0, 0);
    return;
  }
  const int kind = goods->GetMoneyType();
  // Goods that can be split ask for an amount first, with the affordable count sent along; those
  // priced in kind 2 or 32 skip this and go straight to the basket.
  if (CCtrlGoodIcon::IsSplitableGood(goods, true) && kind != 2 && kind != 32) {
    m_pSlot->Msg(MW_TO_CONTROL, 0, 0);
    PostWnd(MW_SPLIT_AMOUNT, AffordableCount(*goods), 0);
    return;
  }
  CTradeHelper::ShelfToPushcart(static_cast<int>(goods->GetSerial()), 0);
}

bool CCtrlGoodShelf::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCtrlGoodShelf::Msg");
  if (code == CN_CLICK && m_pSlot && (ShelfFrom(m_pBuy, data) || ShelfFrom(m_pGift, data))) {
    // One branch serves both buttons: the source decides between gift and buy. The parent is told
    // with type 0 even if nothing went into the basket; a preview click reports type 3.
    PutInBasket(ShelfFrom(m_pGift, data));
    if (GetParent()) GetParent()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
    return true;
  }
  if (code == CN_CLICK && m_pSlot && ShelfFrom(m_pPreview, data)) {
    if (const tagGood* goods = Goods(); goods && Mall()) {
      Mall()->m_Previewer.PreviewItem(*goods);
      CTradeHelper::TouchItem(*goods);
    }
    if (GetParent()) GetParent()->Msg(CN_CLICK, 3, reinterpret_cast<intptr_t>(this));
    return true;
  }
  return CCtrlWindow::Msg(code, type, data);
}

// ---- a featured good ----------------------------------------------------

bool CCtrlHotItem::CreateHotItem(CControl* parent, int x, int y, int slot) {
  if (!CControl::Create(parent, x, y, kWidth, kHeight, CS_NOBACK, 0, nullptr)) return false;
  m_nSlot = slot;
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, kHotSlotX, kHotSlotY, CTradeHelper::kFeaturedPack, slot);
  m_pIcon->SetScale(kHotSlotScale);
  // The icon is disabled because the whole panel takes the click, in OnLeftButtonUp.
  m_pIcon->SetEnable(0);
  return true;
}

void CCtrlHotItem::OnDraw() {
  DrawTexById(0, 0, kFramePicture, CCtrlGoodShelf::kBackPack, 0xFFFFFFFF);
  CCtrlWindow::OnDraw();
  const CTradeHelper* mall = Mall();
  // An empty featured slot still shows its frame, but no text.
  if (!mall || !mall->GetFeatured(m_nSlot).GetSerial()) return;
  DrawGoodsText(*this, mall->GetFeatured(m_nSlot), 4, kHotSlotY + 46);
}

bool CCtrlHotItem::OnLeftButtonUp(int, int) {
  GUARD("CCtrlHotItem::OnLeftButtonUp");
  const CTradeHelper* mall = Mall();
  if (!mall || !m_bEnabled) return true;
  const tagGood& goods = mall->GetFeatured(m_nSlot);
  if (!goods.GetSerial()) return true;
  const int32_t value = mall->m_nFeaturedValue[m_nSlot];
  // The value packs two arguments into its low bytes: 0x0302 submits 2 and then 3.
  CTradeHelper::SubmitHot(value & 0xFF, (value >> 8) & 0xFF, static_cast<int>(goods.GetSerial()));
  CTradeHelper::s_dwRequestTick = GetTickCount();
  return true;
}

// ---- a basket entry ------------------------------------------------------

bool CCtrlPushcart::CreatePushcart(CControl* parent, int x, int y, int slot) {
  if (!CControl::Create(parent, x, y, kSize, kSize, CS_NOBACK, 0, nullptr)) return false;
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, kCartSlot, kCartSlot, CGoodPacks::kBasketPack, slot);
  CreateButton(kTakeOutX, kTakeOutY, &m_pTakeOut, kTakeOutLook, 0, 0, kTakeOutTip);
  // Gives the take-out button its first state, so an empty entry starts without it.
  Update();
  return true;
}

void CCtrlPushcart::Update() {
  const tagGood* goods = m_pIcon ? m_pIcon->GetGood() : nullptr;
  ShowShelfButton(m_pTakeOut, goods && goods->GetSerial());
}

bool CCtrlPushcart::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCtrlPushcart::Msg");
  if (code == CN_CLICK && ShelfFrom(m_pTakeOut, data) && m_pIcon) {
    CTradeHelper::PushcartToShelf(m_pIcon->GetIndex());
    // Checks the slot again after the removal, so the button does not wait for someone else to
    // call Update.
    Update();
    return true;
  }
  return CCtrlWindow::Msg(code, type, data);
}
