/*
 * Shows one shop at a time: its goods for a buyer, the whole shop as an offer, or the desk its
 * owner runs it from. The windows draw straight from the manager behind Shops(): a visited shop
 * from simpleData, an offered or managed one from shopData. Clicks, and the confirmation of a
 * risky purchase, turn into request messages that a window's own Msg answers by sending to the
 * server. A result message makes the desk refresh its controls through Update. Player and point
 * shops share this code, and m_eKind picks the codes, the send functions and the controls that
 * differ.
 */
#include "shop/ShopViewWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"
#include "controls/ShopWndParts.h"
#include "world/SelfHelper.h"

using namespace shopwnd;

namespace {

constexpr int kCloseLook = 404, kRefreshLook = 403;
constexpr int kDebtColour = 5;
constexpr int kSelectionFrame = 3258;
constexpr BYTE kBuyItem = 2;
// One numbering serves three uses: the operation byte sent to the server, the type of the request
// and result messages, and the kind given to the desk's Update. Changing a value changes all
// three.
constexpr BYTE kOpNotice = 1, kOpDeposit = 2, kOpWithdraw = 3, kOpOpenClose = 4, kOpBill = 5, kOpRename = 6;
constexpr BYTE kOpOffer = 7, kOpWithdrawOffer = 8, kOpBuyShop = 9;
constexpr BYTE kViewManage = 2;
// Msg hands a request code to SendOperation and a result code to Update, while the reply codes are
// given to the edit boxes. The player request code also reaches CShopSaleWndQ, which answers
// kOpBuyShop there.
constexpr UINT kPlayerReplyCode = 1600, kPointReplyCode = 1732;
constexpr UINT kPlayerRequestCode = 1321, kPlayerResultCode = 1322, kPointRequestCode = 1338, kPointResultCode = 1339;
constexpr int kConfirmOk = 4, kConfirmCancel = 5;


// Without a character the balance reads 0, so drawing still works and a rename is refused for lack
// of gold.
int64_t Gold() { return g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0; }
int64_t PointCoupons() { return g_pCharacter ? g_pCharacter->GetCurrencyAmount(16) : 0; }

// A typed amount: a decimal number of at most 32 bits, else 0 (nothing sent).
DWORD TypedAmount(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  // Parsed in 64 bits so that an excess is seen before narrowing: 4294967295 is kept, 4294967296
  // becomes 0, and a run of digits too long even for 64 bits saturates and becomes 0 as well.
  const unsigned long long value = std::strtoull(text, &end, 10);
  return value > 0xFFFFFFFFull ? 0 : static_cast<DWORD>(value);
}

// The index is the place in the goods pack where the icon starts; ShowSlots moves it later by
// rewriting m_nSlot.
CCtrlGoodIcon* AddSlot(CControlContainer* parent, int x, int y, int index) {
  auto* slot = new CCtrlGoodIcon;
  parent->AddControl(slot, -1);
  slot->Create(parent, x, y, CShopViewWndBase::kGoodsPack, index);
  return slot;
}

CCtrlScroll* AddScroll(CControlContainer* parent, int x, int y) {
  auto* scroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  parent->AddControl(scroll, -1);
  scroll->Create(parent, x, y, 24, 143, 0);
  // The range is worked out once, from the pack's capacity at creation, and not from how many
  // goods the shop holds.
  scroll->SetRange(CShopViewWndBase::ScrollRange(CCtrlGoodIcon::FindPackMax(CShopViewWndBase::kGoodsPack)));
  return scroll;
}

// Scrolling moves no controls: each icon stays put and is pointed at another pack place. The
// position counts rows, so position 2 adds two rows' worth of columns to each icon's own index.
void ShowSlots(CCtrlGoodIcon* const* slots, int position) {
  for (int i = 0; i < CShopViewWndBase::kSlots; i++) {
    if (slots[i]) slots[i]->m_nSlot = i + CShopViewWndBase::kColumns * position;
  }
}

// The shop head every view draws: name, category, owner, date and rate.
template <class Record>
void DrawHead(CControl& wnd, const CShopMgr& shops, const Record& shop) {
  // A template because the visited shop and the offered shop are different record types; a record
  // needs just the getters used here.
  Centred(wnd, 92, 22, shop.GetShopName(), Colour(kTitleStyle));
  if (const char* category = shops.CategoryName(shop.GetCategory())) {
    wnd.TextOut(170, 28, category, Colour(kPlainColour), 0, 0, 0, 1);
  }
  wnd.TextOut(96, 53, shop.GetOwnerName(), Colour(kTitleStyle), 0, 0, 0, 1);
  wnd.TextOut(96, 75, shop.GetCreateDate(), Colour(kPlainColour), 0, 0, 0, 1);
  char rate[32];
  // The rate comes from the manager and not from the record, so it does not depend on which shop
  // is drawn.
  std::snprintf(rate, sizeof rate, "%.3f", shops.GetRate());
  RightAligned(wnd, 316, 76, rate, Colour(kPlainColour));
}

}  // namespace

// ---- the shared grid -------------------------------------------------------------

int CShopViewWndBase::ScrollRange(int capacity) {
  // Adding 4 rounds a partly filled row up when there are five columns: a capacity of 36 gives 40
  // / 5 = 8 rows, and with three rows in view the range is 5. The floor of 3 keeps the range from
  // going negative for a small pack.
  const int rows = std::max(3, (capacity + 4) / kColumns);
  return rows - 3;
}

void CShopViewWndBase::CreateGrid(int x, int y, int scrollX, int scrollY) {
  // Filled row by row, left to right. ShowSlots relies on this order when it turns an array index
  // into a pack place.
  for (int i = 0; i < kSlots; i++) m_pSlots[i] = AddSlot(this, x + 55 * (i % kColumns), y + 50 * (i / kColumns), i);
  m_pScroll = AddScroll(this, scrollX, scrollY);
}

// Common frame of the goods and sale windows, which give m_pAction its meaning in their own Msg.
// The desk lays out its own, taller panel and does not call this.
void CShopViewWndBase::OnCreate() {
  GUARD("CShopViewWndBase::OnCreate");
  EnsurePanel(*this, 330, 360);
  SetCloseButton(296, 14, 1);
  CreateGrid(30, 100, 298, 96);
  m_pClose = AddLookButton(this, 220, 322, kCloseLook, nullptr);
  m_pAction = AddLookButton(this, 70, 322, kOkLook, nullptr);
}

// Derived windows take their own messages first and pass the rest here, so a message they swallow
// never reaches the close button or the scroll bar.
bool CShopViewWndBase::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopViewWndBase::Msg");
  if (code == CN_CLICK && From(data, m_pClose)) {
    OnClickCloseButton();
    return true;
  }
  if (code == CN_SCROLL && From(data, m_pScroll)) {
    // For a scroll message the type carries the new position, that is, the first visible row.
    ShowSlots(m_pSlots, static_cast<int>(type));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// The close request goes out under m_nCode, so windows that inherit this method differ only in
// that value.
void CShopViewWndBase::OnClickCloseButton() { CSelfHelper::PushFrameMsg(m_nCode, 0, 0); }

// ---- the goods of a visited shop ------------------------------------------------

CShopItemWndQ::~CShopItemWndQ() {
  // The point window's destructor runs before this one and has already kept its place; the test on
  // the kind stops that from happening twice.
  if (m_eKind == EShopKind::kPlayer) GuardedCall("CShopItemWndQ::~CShopItemWndQ", __LINE__, [this] { KeepPlace(*this); });
}
CPointShopItemWndQ::~CPointShopItemWndQ() {
  GuardedCall("CPointShopItemWndQ::~CPointShopItemWndQ", __LINE__, [this] { KeepPlace(*this); });
}

void CShopItemWndQ::OnCreate() {
  GUARD("CShopItemWndQ::OnCreate");
  // Must come first: it creates the slots that the next loop dereferences without a null test.
  CShopViewWndBase::OnCreate();
  for (CCtrlGoodIcon* slot : m_pSlots) slot->m_bDropOnly = 1;  // a click chooses the item
  // A disabled icon that shows the chosen item. It reads the same goods pack as the grid, and
  // Update points it at the right place.
  m_pFocus = AddSlot(this, 67, 250, 0);
  m_pFocus->SetEnable(0);
  // Point shops get no quantity field, which is why later code tests m_pQuantity: their request
  // carries the item's whole amount and the price is drawn once.
  if (m_eKind == EShopKind::kPlayer) {
    m_pQuantity = new CCtrlEdit;
    AddControl(m_pQuantity, -1);
    m_pQuantity->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 67, 300, 65, GbkFontSize(1));
    m_pQuantity->SetNumberOnly(1);
  }
  Update(nullptr);
}

void CShopItemWndQ::Update(CCtrlGoodIcon* slot) {
  // The choice is cleared first and filled in again only for a slot with a real item, so a null
  // slot, an empty one or a serial of 0 all end with nothing chosen. The choice is kept as a
  // serial and not as a slot, so scrolling does not lose it.
  selected = 0;
  if (m_pFocus) m_pFocus->SetShow(0);
  if (m_pQuantity) {
    m_pQuantity->SetShow(0);
    m_pQuantity->SetEnable(0);
  }
  const tagGood* good = slot ? slot->GetGood() : nullptr;
  if (!good || !good->GetSerial()) return;
  selected = good->GetSerial();
  if (m_pFocus) {
    m_pFocus->m_nSlot = slot->GetIndex();
    m_pFocus->SetShow(1);
  }
  if (m_pQuantity) {
    m_pQuantity->SetText("1");
    m_pQuantity->SetEnable(1);
    m_pQuantity->SetShow(1);
  }
}

// Upper bound for the quantity field. An empty focus, or a good that is not an item, gives 0,
// which forces the field to 0.
int CShopItemWndQ::ChosenAmount() {
  const tagGood* good = m_pFocus ? m_pFocus->GetGood() : nullptr;
  return good && good->IsItem() && good->GetSerial() ? good->GetAmount() : 0;
}

bool CShopItemWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopItemWndQ::Msg");
  if (code == 519) {
    // The sender is compared with each grid slot. The message counts as handled even when none
    // matches.
    for (CCtrlGoodIcon* slot : m_pSlots) {
      if (From(data, slot)) Update(slot);
    }
    return true;
  }
  if (m_pQuantity && From(data, m_pQuantity) &&
      (code == CN_EDIT_ENTER || code == CN_EDIT_ESCAPE || code == CN_EDIT_BLUR || code == CN_EDIT_CHANGE)) {
    // Whatever was typed is brought into 0 to ChosenAmount: with a stack of 20, 35 becomes 20, and
    // an empty field becomes 0.
    const long typed = std::strtol(m_pQuantity->GetText(), nullptr, 10);
    const int value = static_cast<int>(std::clamp<long>(typed, 0, ChosenAmount()));
    // Rewritten only when the text differs from the plain number, so "007" turns into "7" while a
    // valid entry is left alone. A change message caused by the rewrite would find nothing more to
    // correct.
    if (std::to_string(value) != m_pQuantity->GetText()) m_pQuantity->SetText(std::to_string(value).c_str());
    return true;
  }
  if (code == CN_CLICK && From(data, m_pAction)) {
    const CShopMgr* shops = Shops();
    if (selected && shops && g_pGameControl) {
      const tagGood* good = m_pFocus ? m_pFocus->GetGood() : nullptr;
      // The price shown to the buyer travels with the request, next to the serial and the amount.
      const DWORD price = good ? static_cast<DWORD>(good->GetTagValue()) : 0;
      const auto& shop = shops->simpleData;
      WORD amount = 0;
      if (m_eKind == EShopKind::kPoint) {
        // A pet has no stack, so its amount is sent as 0.
        amount = good && !good->IsPet() ? good->GetAmount() : 0;
        g_pGameControl->SEND_PointShop_Item_Operate(NpcId(), static_cast<BYTE>(shop.GetCategory()), kBuyItem, price,
                                                    selected, shop.GetShopId(), amount);
      } else {
        amount = m_pQuantity ? static_cast<WORD>(std::strtol(m_pQuantity->GetText(), nullptr, 10)) : 0;
        g_pGameControl->SEND_Shop_Item_Operate(NpcId(), static_cast<BYTE>(shop.GetCategory()), kBuyItem, price,
                                               selected, shop.GetShopId(), amount);
      }
      // Dropping the choice after sending means a second click sends nothing until an item is
      // picked again.
      Update(nullptr);
    }
    return true;
  }
  return CShopViewWndBase::Msg(code, type, data);
}

void CShopItemWndQ::OnDraw() {
  GUARD("CShopItemWndQ::OnDraw");
  const CShopMgr* shops = Shops();
  if (!shops || !m_pFocus || (m_eKind == EShopKind::kPlayer && !m_pQuantity)) return;
  if (selected) {
    // The mask keeps the two highest bits of the top byte and leaves the lower 24 bits alone:
    // 0xFFFFFFFF becomes 0xC0FFFFFF.
    const DWORD tint = (g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(2)) : 0xFFFFFFFF) & 0xC0FFFFFF;
    for (CCtrlGoodIcon* slot : m_pSlots) {
      const tagGood* good = slot->GetGood();
      // Matching by serial lets the frame follow the item as the grid scrolls, and no frame is
      // drawn while the item is out of view.
      if (good && good->GetSerial() == selected) DrawTexById(slot->m_nX - 5, slot->m_nY - 3, kSelectionFrame, kInterfacePack, tint);
    }
  }
  DrawHead(*this, *shops, shops->simpleData);
  const tagGood* good = m_pFocus->GetGood();
  if (selected && good && good->GetSerial() && g_pCharacter) {
    // The character's present load as a percentage of the limit, without the chosen item's weight:
    // 450 of 1200 is drawn as 37.500.
    const WORD load = g_pCharacter->InfoU16(PLAYER_LOAD), limit = g_pCharacter->InfoU16(PLAYER_LOAD_MAX);
    char figure[32];
    // A limit of 0 shows 0.000 rather than dividing by it.
    std::snprintf(figure, sizeof figure, "%2.3f", limit ? load * 100.0 / limit : 0.0);
    RightAligned(*this, 313, 250, figure, Colour(kPlainColour));
    // The count is 64 bits wide so that the total cannot wrap at 32: 50 pieces at 100,000,000 make
    // 5,000,000,000.
    const int64_t count = m_pQuantity ? std::strtol(m_pQuantity->GetText(), nullptr, 10) : 1;
    RightAligned(*this, 313, 276, WithThousands(count * static_cast<DWORD>(good->GetTagValue())), Colour(kAmountColour));
  }
  // The buyer's balance is drawn even when nothing is chosen.
  RightAligned(*this, 313, 299, WithThousands(m_eKind == EShopKind::kPoint ? PointCoupons() : Gold()),
               Colour(kAmountColour));
}

// ---- a shop offered for sale -------------------------------------------------------

CShopSaleWndQ::~CShopSaleWndQ() {
  GuardedCall("CShopSaleWndQ::~CShopSaleWndQ", __LINE__, [this] { KeepPlace(*this); });
}

// Weighs debt against assets before buying. With assets of 100, a debt of 50 goes straight
// through, 60 brings the milder question and 90 the sterner one. Both the question and the direct
// post use the same request code and operation, so the purchase itself is sent from one place in
// Msg.
void CShopSaleWndQ::CheckDebt() {
  GUARD("CShopSaleWndQ::CheckDebt");
  const CShopMgr* shops = Shops();
  if (!shops) return;
  const DWORD assets = shops->shopData.GetAssets();
  // Assets of 0 skip the ratio, which would divide by zero.
  if (assets != 0) {
    const float ratio = static_cast<float>(shops->shopData.GetDebt()) / static_cast<float>(assets);
    if (ratio > 0.5f) {
      CMsgBoxMgr::PopSimpleComfirm(ratio > 0.8f ? "目前处于严重负债状态，购买后请即刻清偿负债，\n以避免即刻濒临倒闭的状况，真的要买下吗？"
                                                : "目前处于不良负债状态，真的要买下吗？",
                                   kPlayerRequestCode, kOpBuyShop, 0, 0, kConfirmOk, kConfirmCancel);
      return;
    }
  }
  PostWnd(kPlayerRequestCode, kOpBuyShop, 0);
}

bool CShopSaleWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopSaleWndQ::Msg");
  if (code == CN_CLICK && From(data, m_pAction)) {
    CheckDebt();
    return true;
  }
  if (code == kPlayerRequestCode && type == kOpBuyShop) {
    const CShopMgr* shops = Shops();
    if (shops && g_pGameControl) {
      const auto& shop = shops->shopData;
      BYTE price[4];
      // The price goes out lowest byte first: 100000, or 0x000186A0, is sent as A0 86 01 00.
      for (int i = 0; i < 4; i++) price[i] = static_cast<BYTE>(shop.GetSalePrice() >> (8 * i));
      g_pGameControl->SEND_Shop_Operate(NpcId(), shop.GetShopId(), kOpBuyShop, static_cast<BYTE>(shop.GetCategory()),
                                        price, 4);
      const auto& list = shops->shopList;
      // Asks again for the list page the buyer came from, after the purchase has been sent, with
      // the same kind, mode and page number.
      g_pGameControl->SEND_Query_Shop_List(NpcId(), list.GetListKind(), list.GetListMode(), list.GetCurPage());
    }
    OnClickCloseButton();
    return true;
  }
  return CShopViewWndBase::Msg(code, type, data);
}

void CShopSaleWndQ::OnDraw() {
  GUARD("CShopSaleWndQ::OnDraw");
  const CShopMgr* shops = Shops();
  if (!shops) return;
  const auto& shop = shops->shopData;
  DrawHead(*this, *shops, shop);
  // Left and right figure of each row: funds and debt, net worth and assets, the buyer's gold and
  // the asking price. Net worth is widened before subtracting, so assets of 100 with a debt of 150
  // give -50 and not a huge unsigned number.
  const int64_t rows[3][2] = {{shop.GetFunds(), shop.GetDebt()},
                              {static_cast<int64_t>(shop.GetAssets()) - shop.GetDebt(), shop.GetAssets()},
                              {Gold(), shop.GetSalePrice()}};
  for (int r = 0; r < 3; r++) {
    RightAligned(*this, 178, 250 + 25 * r, WithThousands(rows[r][0]), Colour(kAmountColour));
    RightAligned(*this, 314, 250 + 25 * r, WithThousands(rows[r][1]), Colour(r == 0 ? kDebtColour : kAmountColour));
  }
}

// ---- the owner's desk --------------------------------------------------------------

CShopOperateWndQ::~CShopOperateWndQ() {
  // As with the goods window, the point desk has kept its place in its own destructor by the time
  // this one runs.
  if (m_eKind == EShopKind::kPlayer) {
    GuardedCall("CShopOperateWndQ::~CShopOperateWndQ", __LINE__, [this] { KeepPlace(*this); });
  }
}
CPointShopOperateWndQ::~CPointShopOperateWndQ() {
  GuardedCall("CPointShopOperateWndQ::~CPointShopOperateWndQ", __LINE__, [this] { KeepPlace(*this); });
}

void CShopOperateWndQ::OnCreate() {
  GUARD("CShopOperateWndQ::OnCreate");
  EnsurePanel(*this, 330, 480);
  const bool point = m_eKind == EShopKind::kPoint;
  SetCloseButton(301, 23, 1);
  SetSwitchButton(271, 8, 2);  // folds the desk to its name
  for (int i = 0; i < kSlots; i++) {
    m_pSlots[i] = AddSlot(this, 31 + 55 * (i % 5), 245 + 50 * (i / 5), i);
  }
  m_pScroll = AddScroll(this, 300, 242);
  m_pClose = AddLookButton(this, point ? 86 : 252, 444, kCloseLook, nullptr);
  if (!point) {
    m_pOpen = AddLookButton(this, 30, 444, 401, nullptr, true);
    // The sale button does not exist yet, and Update passes over it; the call at the end of this
    // method sets it.
    Update(kOpOpenClose);
  }
  m_pRefresh = AddLookButton(this, point ? 196 : 158, 444, kRefreshLook, nullptr);
  m_pDeposit = AddLookButton(this, 188, 138, 392, nullptr);
  m_pWithdraw = AddLookButton(this, 257, 138, 393, nullptr);
  m_pRename = AddLookButton(this, 176, 22, 394, nullptr);
  const int f = GbkFontSize(1);
  m_pNotice = new CCtrlMultiEdit(99, 2 * (250 / f), 36 / f - 1, 1);
  AddControl(m_pNotice, -1);
  // The box is cut down to whole characters: at a font size of 12 it measures 240 by 36, at 14 it
  // measures 238 by 28.
  m_pNotice->Create(this, 0, 30, 95, (250 / f) * f, (36 / f) * f);
  // The notice stays read-only until the notice button switches editing on.
  m_pNotice->SetEditable(0);
  m_pNotice->SetEnable(0);
  Update(kOpNotice);
  m_pNoticeButton = AddLookButton(this, 278, 97, 390, nullptr, true);
  // The point desk ends here, without the category switch and the sale button, just as it got no
  // open button above.
  if (point) {
    m_pHidden = AddLookButton(this, 256, 391, 397, nullptr);
    m_pHidden->SetEnable(0);
    m_pHidden->SetShow(0);
    m_pBill = AddLookButton(this, 196, 400, 398, nullptr);
    return;
  }
  const CShopMgr* shops = Shops();
  m_pCategory = AddLookButton(this, 181, 391, 395, nullptr, true);
  if (shops) m_pCategory->SetState(shops->shopData.GetCategory() != 0);
  m_pBill = AddLookButton(this, 181, 418, 398, nullptr);
  m_pSale = AddLookButton(this, 256, 418, 399, nullptr);
  Update(kOpOffer);
}

// Brings the controls in line with the record, for the operation that has just finished. Deposits,
// withdrawals and renames need nothing here, because OnDraw reads those values afresh each time.
void CShopOperateWndQ::Update(int kind) {
  const CShopMgr* shops = Shops();
  if (!shops) return;
  const WORD status = shops->shopData.GetStatus();
  if (kind == kOpNotice && m_pNotice) {
    m_pNotice->SetText(shops->shopData.GetNotice());
    // Text that came from the record is not an edit; with the flag left set, ending an edit would
    // send it back unchanged.
    m_pNotice->m_bModified = 0;
  }
  if (m_eKind == EShopKind::kPoint || (kind != kOpOpenClose && kind != kOpOffer && kind != kOpWithdrawOffer)) return;
  if (m_pOpen) {
    // The open button makes sense only for a closed or an open shop. In any other status, such as
    // for sale, it is hidden and disabled.
    const bool shown = status == kStatusClosed || status == kStatusOpen;
    if (shown) m_pOpen->SetState(status == kStatusOpen ? 1 : 0);
    m_pOpen->SetEnable(shown);
    m_pOpen->SetShow(shown);
  }
  if (m_pSale) {
    // An open shop cannot be offered, so the sale button goes away until it is closed. It stays
    // while the shop is for sale, since it then withdraws the offer.
    m_pSale->SetEnable(status != kStatusOpen);
    m_pSale->SetShow(status != kStatusOpen);
  }
}

// What data holds depends on the operation: a pointer to text for the notice, the name and the
// amounts, a plain number for opening and closing. A caller must match the two, because the text
// cases dereference it.
void CShopOperateWndQ::SendOperation(int operation, intptr_t data) {
  GUARD("CShopOperateWndQ::SendOperation");
  const CShopMgr* shops = Shops();
  if (!shops || !g_pGameControl) return;
  const auto& shop = shops->shopData;
  const auto send = m_eKind == EShopKind::kPoint ? &CGameControl::SEND_PointShop_Operate : &CGameControl::SEND_Shop_Operate;
  const auto go = [&](const void* body, int length) {
    (g_pGameControl->*send)(NpcId(), shop.GetShopId(), static_cast<BYTE>(operation), static_cast<BYTE>(shop.GetCategory()),
                            body, length);
  };
  const char* text = reinterpret_cast<const char*>(data);
  switch (operation) {
    case kOpNotice:
    case kOpRename:
      // The length leaves out the terminating zero, and empty text is not sent.
      if (text && *text) go(text, static_cast<int>(std::strlen(text)));
      break;
    case kOpDeposit:
    case kOpWithdraw:
    case kOpOffer: {
      const DWORD amount = TypedAmount(text);
      BYTE body[4];
      // Typed text becomes four bytes, lowest first. An amount of 0, which also stands for
      // unusable input, sends nothing.
      for (int i = 0; i < 4; i++) body[i] = static_cast<BYTE>(amount >> (8 * i));
      if (amount) go(body, 4);
      break;
    }
    case kOpOpenClose: {
      if (m_eKind == EShopKind::kPoint) break;
      // The new state as two bytes, low byte first, so opening sends 01 00.
      const BYTE body[2] = {static_cast<BYTE>(data), static_cast<BYTE>(data >> 8)};
      go(body, 2);
      break;
    }
    case kOpWithdrawOffer:
      if (m_eKind == EShopKind::kPlayer) (g_pGameControl->*send)(NpcId(), shop.GetShopId(), kOpWithdrawOffer,
                                                                 static_cast<BYTE>(shop.GetCategory()), nullptr, 0);
      break;
    default: break;
  }
}

bool CShopOperateWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopOperateWndQ::Msg");
  const bool point = m_eKind == EShopKind::kPoint;
  const UINT requestCode = point ? kPointRequestCode : kPlayerRequestCode;
  const UINT resultCode = point ? kPointResultCode : kPlayerResultCode;
  const UINT replyCode = point ? kPointReplyCode : kPlayerReplyCode;
  CShopMgr* shops = Shops();
  if (code == CN_CLICK && shops) {
    const auto& shop = shops->shopData;
    if (From(data, m_pClose)) {
      OnClickCloseButton();
    } else if (From(data, m_pOpen)) {
      // Goes through this window's own Msg so that a click takes the same path as a posted
      // request. A closed shop asks for 1, any other status for 0.
      Msg(requestCode, kOpOpenClose, shop.GetStatus() == kStatusClosed ? 1 : 0);
    } else if (From(data, m_pRename)) {
      char text[256];
      const std::string fee = WithThousands(kRenameFee);
      // For whole numbers this is the same as having at least the fee, so exactly the fee is
      // enough.
      if (Gold() > kRenameFee - 1) {
        std::snprintf(text, sizeof text,
                      point ? "拍卖行商店改名将需要支付%s的手续费，并且创店日期将变为现在的日期，请输入新店名"
                            : "商店改名将需要支付%s的手续费，并且创店日期将变为现在的日期，请输入新店名",
                      fee.c_str());
        CMsgBoxMgr::PopEditBox(text, replyCode, kOpRename, 0, false, CShopMgr::kShopNameSize - 1, 0, 0, 0);
      } else {
        std::snprintf(text, sizeof text, "改名需要支付%s的手续费，你的现金不够哦", fee.c_str());
        CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
      }
    } else if (From(data, m_pDeposit)) {
      CMsgBoxMgr::PopEditBox("投入资金数额", replyCode, kOpDeposit, 0, true, 10, 0, 0, 0);
    } else if (From(data, m_pWithdraw)) {
      if (shop.GetFunds() != 0) CMsgBoxMgr::PopEditBox("取出资金数额", replyCode, kOpWithdraw, 0, true, 10, 0, 0, 0);
      else CMsgBoxMgr::PopSimpleAlert("您目前无法取出资金！", 0, 0, 0, 0);
    } else if (From(data, m_pNoticeButton) && m_pNotice) {
      // The button's state after the click tells which way it went: on starts editing, off ends it
      // and sends the text if it was changed. The flag is cleared before sending, so toggling
      // again without typing sends nothing.
      const bool on = m_pNoticeButton->GetState() != 0;
      if (!on && m_pNotice->IsModified()) {
        static std::string notice;  // read while the code is handled
        notice = m_pNotice->GetText();
        m_pNotice->m_bModified = 0;
        Msg(requestCode, kOpNotice, reinterpret_cast<intptr_t>(notice.c_str()));
      }
      m_pNotice->SetEditable(on);
      m_pNotice->SetEnable(on);
    } else if (From(data, m_pSale)) {
      // One button, two meanings: it withdraws an offer that is standing, otherwise it opens the
      // window that asks for the price.
      if (shop.GetStatus() == kStatusForSale) Msg(requestCode, kOpWithdrawOffer, 0);
      else PostWnd(WND_SHOP_SALE_CFM, 1, 0);
    } else if (From(data, m_pCategory)) {
      if (shop.GetCountA() > 1 && g_pGameControl) {
        // Flips between categories 0 and 1 by querying the other one. The click changes nothing
        // locally.
        g_pGameControl->SEND_Query_Shop(NpcId(), shop.GetShopId(), static_cast<BYTE>((shop.GetCategory() + 1) % 2),
                                        kViewManage);
      }
    } else if (From(data, m_pRefresh) && g_pGameControl) {
      const auto query = point ? &CGameControl::SEND_Query_PointShop : &CGameControl::SEND_Query_Shop;
      (g_pGameControl->*query)(NpcId(), shop.GetShopId(), static_cast<BYTE>(shop.GetCategory()), kViewManage);
    } else if (From(data, m_pBill) && g_pGameControl) {
      // A null date sends no bill request; otherwise the date goes out as text without its
      // terminating zero.
      const char* date = point ? shops->saleLog.QueryPointBillDate(0) : shops->saleLog.QueryBillDate(0);
      if (date) {
        const auto send = point ? &CGameControl::SEND_PointShop_Operate : &CGameControl::SEND_Shop_Operate;
        (g_pGameControl->*send)(NpcId(), shop.GetShopId(), kOpBill, static_cast<BYTE>(shop.GetCategory()), date,
                                static_cast<int>(std::strlen(date)));
      }
    }
    return true;
  }
  if (code == CN_SCROLL && From(data, m_pScroll)) {
    ShowSlots(m_pSlots, static_cast<int>(type));
    return true;
  }
  if (code == requestCode) {
    SendOperation(static_cast<int>(type), data);
    return true;
  }
  if (code == resultCode) {
    Update(static_cast<int>(type));
    return true;
  }
  // Skips the shared view's Msg, as the desk has already dealt with its own close button and
  // scroll bar.
  return CCtrlWindowS::Msg(code, type, data);
}

void CShopOperateWndQ::OnDraw() {
  GUARD("CShopOperateWndQ::OnDraw");
  const CShopMgr* shops = Shops();
  if (!shops) return;
  const bool point = m_eKind == EShopKind::kPoint;
  const auto& shop = shops->shopData;
  // Drawn ahead of the fold test so that a folded desk still shows its name.
  Centred(*this, 92, 22, shop.GetShopName(), Colour(kTitleStyle));
  if (m_nState != 0) return;  // folded
  if (!point) {
    if (const char* category = shops->CategoryName(shop.GetCategory())) TextOut(100, 51, category, Colour(kPlainColour), 0, 0, 0, 1);
  }
  TextOut(100, 76, g_pCharacter ? g_pCharacter->GetName() : "", PlayerNameColour(), 0, 0, 0, 1);
  TextOut(220, 76, shop.GetCreateDate(), Colour(kPlainColour), 0, 0, 0, 1);
  char text[48];
  if (point) {
    RightAligned(*this, 180, 150, WithThousands(PointCoupons()), Colour(kAmountColour));
    RightAligned(*this, 180, 176, WithThousands(shop.GetFunds()), Colour(kAmountColour));
    RightAligned(*this, 317, 176, WithThousands(shop.GetDebt()), Colour(kDebtColour));
    Centred(*this, 286, 210, "10.000%", Colour(kPlainColour));
  } else {
    RightAligned(*this, 180, 143, WithThousands(Gold()), Colour(kAmountColour));
    RightAligned(*this, 180, 169, WithThousands(shop.GetFunds()), Colour(kAmountColour));
    RightAligned(*this, 317, 169, WithThousands(shop.GetDebt()), Colour(kDebtColour));
    RightAligned(*this, 180, 195, WithThousands(static_cast<int64_t>(shop.GetAssets()) - shop.GetDebt()),
                 Colour(kAmountColour));
    RightAligned(*this, 317, 195, WithThousands(shop.GetAssets()), Colour(kAmountColour));
    std::snprintf(text, sizeof text, "%.3f", shops->GetRate());
    Centred(*this, 133, 219, text, Colour(kPlainColour));
    // The share is stored as a fraction: 0.125 is drawn as 12.500%.
    std::snprintf(text, sizeof text, "%.3f%%", shop.GetPercentage() * 100);
    Centred(*this, 286, 219, text, Colour(kPlainColour));
  }
  // The category counts from 0 and is shown from 1, capped by the count: category 0 of 2 reads "1
  // / 2", and a count of 0 reads "0 / 0".
  std::snprintf(text, sizeof text, "%d / %d", std::min<int>(shop.GetCategory() + 1, shop.GetCountA()), shop.GetCountA());
  RightAligned(*this, 168, 397, text, Colour(kPlainColour));
  if (!point) RightAligned(*this, 168, 422, std::to_string(shop.GetCountB()), Colour(kPlainColour));
}

// The desk names its window code outright instead of using m_nCode, so the point desk needs its
// own override.
void CShopOperateWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_SHOP_ITEM, 0, 0); }
void CPointShopOperateWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_POINT_SHOP_ITEM, 0, 0); }
