#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "shop/ShopData.h"

void CTradeHelper::OpenMall() {
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(0, "@dianquan");
  PostWnd(WND_SHOPPING_MALL, 1, 0);
}
