/*
 * Moves goods from the mall's shelves through the basket, goods pack 13, to the purchase request.
 * ShelfToPushcart adds a record and UpdatePushcart closes gaps and recounts the totals.
 * ConfirmPushcart turns the basket into cart entries, sends them and clears up. The basket's
 * records, the totals, the cart and the gift texts are shared state, so each function first checks
 * that its global owner exists, except OpenMall, which uses none of it.
 */
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "shop/ExchangeState.h"
#include "shop/ShopData.h"

void CTradeHelper::OpenMall() {
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(0, "@dianquan");
  PostWnd(WND_SHOPPING_MALL, 1, 0);
}

void CTradeHelper::ShelfToPushcart(tagGood& goods, int count) {
  constexpr int kBasketEntries = 12;
  int slots = 0;
  tagGood* basket = CCtrlGoodIcon::FindPack(13, slots);
  if (!basket || !g_pGlobalData) return;
  // The first empty slot is found by walking from the front, which relies on UpdatePushcart
  // keeping the used slots together.
  int used = 0;
  while (used < slots && basket[used].GetSerial()) used++;
  if (used >= kBasketEntries || used >= slots) {
    CMsgBoxMgr::PopSimpleAlert("购物篮已满", 0, 0, 0, 0);
    return;
  }
  const int available = goods.GetKind() == 0 ? goods.GetAmount() : 0;
  if (count > available) return;
  if (goods.GetKind() != 0 || goods.GetAmount() == 0) {
    CMsgBoxMgr::PopSimpleAlert("商品已售馨,请退出商城界面后在重新打开商城确认商品是否重新上架", 0, 0, 0, 0);
    return;
  }
  // A count of 0 or less means one piece: with 5 on the shelf and count 0, the basket gets 1 and 4
  // remain.
  const int pieces = std::max(count, 1);
  basket[used].CopyFrom(goods);
  basket[used].SetAmount(static_cast<WORD>(pieces));
  goods.SetAmount(static_cast<WORD>(std::max(goods.GetAmount() - pieces, 0)));
  // Serial 0 marks an empty record, so a shelf entry that is used up stops counting as goods.
  if (goods.GetAmount() == 0) goods.SetSerial(0);
  UpdatePushcart();
  // Must follow UpdatePushcart, which posts type 0 to close this same window; the other way round
  // the new window would be closed at once.
  PostWnd(WND_ITEM_SERVICE_5, g_pGlobalData->m_TradeHelper.m_bRestaurantPurchase ? 2 : 1, 0);
}

void CTradeHelper::UpdatePushcart() {
  int slots = 0;
  tagGood* basket = CCtrlGoodIcon::FindPack(13, slots);
  if (!basket || !g_pGlobalData) return;
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  helper.m_nBasketTotal[0] = helper.m_nBasketTotal[1] = 0;
  int kept = 0;
  for (int i = 0; i < slots; i++) {
    if (!basket[i].GetSerial()) continue;
    // Closes gaps in order: with slots A, empty, B, the record B moves to slot 1 and its old slot
    // is cleared.
    if (kept != i) {
      basket[kept].CopyFrom(basket[i]);
      basket[i].Clear();
    }
    const tagGood& good = basket[kept++];
    // The price is read as unsigned and multiplied in 64 bits: 3,000,000,000 times 2 is too large
    // for 32. An amount of 0 counts as one piece. Money type 2 goes to the second total,
    // everything else to the first.
    const int64_t value = static_cast<int64_t>(static_cast<uint32_t>(good.GetTagValue())) *
                          std::max<int>(good.GetAmount(), 1);
    helper.m_nBasketTotal[good.GetMoneyType() == 2 ? 1 : 0] += value;
  }
  // The mall's purchase and gift windows show the basket's first record as
  // they opened: a changed basket closes them.
  PostWnd(WND_ITEM_SERVICE_5, 0, 0);
}

void CTradeHelper::ClearPushcart(bool returnItems) {
  if (!g_pGlobalData) return;
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  helper.m_nBasketTotal[0] = helper.m_nBasketTotal[1] = 0;
  if (returnItems) {
    CCtrlGoodIcon::ReturnItems(13, 0);
  } else {
    int slots = 0;
    tagGood* basket = CCtrlGoodIcon::FindPack(13, slots);
    for (int i = 0; basket && i < slots; i++) basket[i].Clear();
  }
  helper.m_Cart.clear();
  helper.m_nGiftMode = 0;
  helper.m_strReceiver.clear();
  helper.m_strGiftMessage.clear();
}

// The cart is copied from the basket before ReturnItems empties it, and is cleared only after the
// request, which itself is passed just the talk target.
void CTradeHelper::ConfirmPushcart() {
  if (!g_pGlobalData) return;
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  helper.m_Cart.clear();
  int slots = 0;
  const tagGood* basket = CCtrlGoodIcon::FindPack(13, slots);
  for (int i = 0; basket && i < slots; i++) {
    const tagGood& good = basket[i];
    if (!good.GetSerial()) continue;
    SCartEntry entry;
    entry.dwId = good.GetSerial();
    // Only items carry a quantity, so an item with amount 5 gives 5 and anything else gives 1.
    entry.wFirst = good.IsItem() && good.GetAmount() >= 2 ? good.GetAmount() : 1;
    entry.wSecond = good.GetLooks();
    entry.bFlag = true;
    helper.m_Cart.push_back(entry);
  }
  CCtrlGoodIcon::ReturnItems(13, 0);
  const SExchangeState* state = GetExchangeState();
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Buy_New(state ? static_cast<int32_t>(state->talkTargetId) : 0);
  ClearPushcart(false);
  PostWnd(WND_SHOPPING_MALL, 3, 0);
}

// Null becomes an empty text. ClearPushcart wipes both, so they last until the basket is cleared
// or confirmed.
void CTradeHelper::SetGiftTexts(const char* receiver, const char* message) {
  if (!g_pGlobalData) return;
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  helper.m_strReceiver = receiver ? receiver : "";
  helper.m_strGiftMessage = message ? message : "";
}
