/*
 * Two windows for selling one good through a linked message. The sale window gathers a good, a
 * price and a text and sends them as an offer; the buy window shows the offer held by
 * g_LinkeItemSaleMgr and either answers it by its sale id or, for a stack that can be split, first
 * asks for an amount. The sale window's good lives in the shared g_ClientGoodBufMgr, set up in
 * OnCreate and released in the destructor, so it is valid only while that window exists.
 */
#include "shop/LinkeItemWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/CtrlGoodIcon.h"
#include "controls/InputNumEdit.h"
#include "data/ClientGoodBuf.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "model/shop/LinkeItemSale.h"
#include "engine/game/RootPost.h"
#include "controls/LookButton.h"
#include "model/shop/ShopData.h"
#include "controls/ShopWndParts.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CLinkeItemSaleWnd, CCtrlWindowSAuto, "CLinkeItemSaleWnd", 1);
REGISTER_TAG_CLASS(CLinkeItemBuyWnd, CCtrlWindowSAuto, "CLinkeItemBuyWnd", 1);

namespace {

constexpr int kLinkeGoodsPack = 40;
constexpr BYTE kLinkeBufferKind = 1;
constexpr int kLinkeCloseLook = 1, kLinkeSaleOkLook = 4, kLinkeBuyOkLook = 368;
constexpr int kLinkeMessageChars = 100, kLinkeMessageLines = 4;
constexpr int kLinkePriceDigits = 8;
constexpr int kLinkeWidth = 200, kLinkeSaleHeight = 310, kLinkeBuyHeight = 230;
constexpr DWORD kLinkeWhite = 0xFFFFFFFF, kLinkeRed = 0xFFFF0000;
constexpr char kLinkeTitle[] = "交易喇叭", kLinkeGold[] = "（金币）", kLinkeOkTip[] = "点击确定发送链接销售信息";
constexpr UINT kLinkeSplitReply = 1324;

// The caller gets a pointer to a control already added to wnd. The widths used here, 162 and 163,
// both give 27 for width / 6, as the division drops the rest.
CCtrlMultiEdit* AddMessageEdit(CControlContainer& wnd, int x, int y, int width, int height) {
  auto* edit = new CCtrlMultiEdit(kLinkeMessageChars, width / 6, kLinkeMessageLines, 1);
  wnd.AddControl(edit, -1);
  edit->Create(&wnd, 0, x, y, width, height);
  return edit;
}

}  // namespace

// ---- the sale window ------------------------------------------------------------------

CLinkeItemSaleWnd::~CLinkeItemSaleWnd() {
  GuardedCall("CLinkeItemSaleWnd::~CLinkeItemSaleWnd", __LINE__, [] { g_ClientGoodBufMgr.FreeBuf(); });
}

void CLinkeItemSaleWnd::OnCreate() {
  GUARD("CLinkeItemSaleWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kLinkeWidth, kLinkeSaleHeight);
  // OnOk reads slot 0 of this buffer, so it has to be set up before the window can be used; the
  // destructor frees it again.
  g_ClientGoodBufMgr.InitBuf(1, kLinkeBufferKind);
  SetCloseButton(169, 2, kLinkeCloseLook);
  m_pGoods = new CCtrlGoodIcon;
  AddControl(m_pGoods, -1);
  m_pGoods->Create(this, 76, 58, kLinkeGoodsPack, 0);
  m_pGoods->SetTips("请放入需要出售的物品");
  m_pPrice = new CInputNumEdit;
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, kLinkeWhite, CS_NOBACK, 23, 138, 75, 12);
  // Eight digits end at 99,999,999, which keeps the price within the signed int that OnOk casts it
  // to.
  m_pPrice->SetMaxLength(kLinkePriceDigits);
  m_pMessage = AddMessageEdit(*this, 18, 187, 162, 65);
  m_pOk = AddLookButton(this, 67, 275, kLinkeSaleOkLook, kLinkeOkTip);
}

void CLinkeItemSaleWnd::OnOk() {
  GUARD("CLinkeItemSaleWnd::OnOk");
  // An empty edit gives 0, as strtoul returns 0 when it finds no digits.
  const DWORD price = m_pPrice ? static_cast<DWORD>(std::strtoul(m_pPrice->GetText(), nullptr, 10)) : 0;
  tagGood& goods = g_ClientGoodBufMgr.GetBuf()[0];
  // The price is written into the buffered good as well as into the message, so both carry the
  // same value.
  goods.SetTagValue(static_cast<int>(price));
  m_strMessage = m_pMessage ? m_pMessage->GetText() : "";
  CLinkeItemSale::Send(CLinkeItemSale::kPostOffer, CLinkeItemSale::OfferList(goods.GetSerial(), price, m_strMessage));
  PostWnd(AUTO_LINKE_ITEM_SALE, AUTO_TYPE_CLOSE, 0);
}

bool CLinkeItemSaleWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLinkeItemSaleWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CLinkeItemSaleWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CLinkeItemSaleWnd::OnLeftButtonUp");
  // The area is larger than the edit itself, which covers x 23 to 98 and y 138 to 150, so a click
  // beside the digits still puts the cursor into the price.
  if (m_pPrice && x >= 20 && x <= 185 && y >= 132 && y <= 154) m_pPrice->SetFocus();
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CLinkeItemSaleWnd::OnDraw() {
  GUARD("CLinkeItemSaleWnd::OnDraw");
  shopwnd::Centred(*this, 91, 14, kLinkeTitle, kLinkeWhite);
  TextOut(120, 117, kLinkeGold, kLinkeRed, 0, 0, 0, 1);
}

// ---- the buy window -------------------------------------------------------------------

void CLinkeItemBuyWnd::OnCreate() {
  GUARD("CLinkeItemBuyWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kLinkeWidth, kLinkeBuyHeight);
  SetCloseButton(169, 2, kLinkeCloseLook);
  m_pGoods = new CCtrlGoodIcon;
  AddControl(m_pGoods, -1);
  m_pGoods->Create(this, 76, 20, kOwnerPack, 0);
  m_pOk = AddLookButton(this, 70, 192, kLinkeBuyOkLook, kLinkeOkTip);
  m_pPrice = new CCtrlEdit;
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, kLinkeWhite, CS_NOBACK, 71, 74, 75, 14);
  m_pPrice->SetMaxLength(kLinkePriceDigits);
  m_pMessage = AddMessageEdit(*this, 19, 107, 163, 65);
  // The offer has to be in g_LinkeItemSaleMgr before this window is created, because text and
  // price are copied into the edits once, here. OnOk takes the price from the offer again, not
  // from the edit.
  const SLinkeItemSale* offer = g_LinkeItemSaleMgr.GetSaleItem();
  m_pMessage->SetText(offer->strDesc.c_str());
  char price[16];
  std::snprintf(price, sizeof price, "%d", static_cast<int>(offer->dwPrice));
  m_pPrice->SetText(price);
}

// How many pieces the gold not yet claimed by the basket can pay for, at most amount. With gold
// 1000, basket 300, price 150 and amount 10, the spare 700 pays for 4.
int CLinkeItemBuyWnd::AffordableCount(int64_t gold, int64_t basketGold, DWORD price, int amount) {
  // A free good is limited by its amount alone; this also keeps the division below from dividing
  // by zero.
  if (price == 0) return amount;
  // A basket that costs more than the gold leaves 0 to spend, not a negative count.
  const int64_t spare = std::max<int64_t>(0, gold - basketGold);
  return static_cast<int>(std::min<int64_t>(amount, spare / price));
}

// A stack of more than one splitable item goes to the amount window and returns without sending an
// answer or closing this window. Other goods are answered at once by sale id, and the window is
// closed.
void CLinkeItemBuyWnd::OnOk() {
  GUARD("CLinkeItemBuyWnd::OnOk");
  SLinkeItemSale* offer = g_LinkeItemSaleMgr.GetSaleItem();
  // This is a reference into the manager's offer, so the price set next stays on that record.
  tagGood& goods = offer->item;
  goods.SetTagValue(static_cast<int>(offer->dwPrice));
  if (CCtrlGoodIcon::IsSplitableGood(&goods, false) && goods.IsItem() && goods.GetAmount() > 1) {
    // Going through uint32_t keeps an amount above 2,147,483,647 from turning negative when it is
    // widened to 64 bits.
    const int64_t gold = g_pCharacter ? static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(0)) : 0;
    // The mall basket's gold total: what the gold already has to pay for.
    const int64_t basket = g_pGlobalData ? g_pGlobalData->m_TradeHelper.GetBasketTotal(0) : 0;
    const int most = AffordableCount(gold, basket, offer->dwPrice, goods.GetAmount());
    if (m_pGoods) m_pGoods->Msg(kLinkeSplitReply, 0, 0);
    // The highest affordable count travels as the type argument and kOwnerPack, the pack m_pGoods
    // was created with, as the data.
    PostWnd(MW_SPLIT_AMOUNT, most, kOwnerPack);
    return;
  }
  CLinkeItemSale::Send(CLinkeItemSale::kAnswerOffer, CLinkeItemSale::AnswerList(offer->dwSaleId));
  PostWnd(AUTO_LINKE_ITEM_BUY, AUTO_TYPE_CLOSE, 0);
}

bool CLinkeItemBuyWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLinkeItemBuyWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CLinkeItemBuyWnd::OnDraw() {
  GUARD("CLinkeItemBuyWnd::OnDraw");
  shopwnd::Centred(*this, 85, 14, kLinkeTitle, kLinkeWhite);
  TextOut(108, 56, kLinkeGold, kLinkeRed, 0, 0, 0, 1);
}
