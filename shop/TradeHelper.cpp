#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "shop/ShopData.h"

void CTradeHelper::OpenMall() {
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(0, "@dianquan");
  PostWnd(WND_SHOPPING_MALL, 1, 0);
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
    if (kept != i) {
      basket[kept].CopyFrom(basket[i]);
      basket[i].Clear();
    }
    const tagGood& good = basket[kept++];
    const int64_t value = static_cast<int64_t>(static_cast<uint32_t>(good.GetTagValue())) *
                          std::max<int>(good.GetAmount(), 1);
    helper.m_nBasketTotal[good.GetMoneyType() == 2 ? 1 : 0] += value;
  }
  // The mall's purchase and gift windows show the basket's first record as
  // they opened: a changed basket closes them.
  PostWnd(WND_ITEM_SERVICE_5, 0, 0);
}
