// The makers of the restaurant's sub-windows by their index, of the employee
// window's sub-windows, and of the washing panels.
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantChooseChefEatWnd.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/EmployeeReEnhanceWnd.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantTieJiangPuWnd.h"
#include "restaurant/RestaurantWashWnd.h"
#include "restaurant/RestaurantWnd.h"

// Returns null and builds nothing unless the kitchen is a control container. The window joins the
// container first, is then created, and gets its dish only once it exists as a control.
CControl* NewRestaurantQuickBuyWnd(CControl* kitchen, WORD dish) {
  auto* holder = dynamic_cast<CControlContainer*>(kitchen);
  if (!holder) return nullptr;
  auto* wnd = new CRestaurantQuickBuyWnd;
  holder->AddControl(wnd, -1);
  wnd->Create(kitchen, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  wnd->SetDish(dish);
  return wnd;
}

// Index 5 has no window and, like an index outside 0 to 16, gives null, so the result needs a test
// before use. The window is only constructed here: adding it to a parent and calling Create are
// left to the caller, unlike in NewRestaurantQuickBuyWnd.
CRestaurantContainer* NewRestaurantSubWnd(int index) {
  switch (index) {
    case 0: return new CRestaurantInfoWnd;
    case 1: return new CRestaurantKitchenWnd;
    case 2: return new CRestaurantEmployeeManage;
    case 3: return new CRestaurantResBuyWnd;
    case 4: return new CRestaurantEmployeeEquipWnd;
    case 6: return new CRestaurantSetWnd;
    case 7: return new CRestaurantRankWnd;
    case 8: return new CRestaurantFriendWnd;
    case 9: return new CRestaurantMenuWnd;
    case 10: return new CRestaurantStorageWnd;
    case 11: return new CRestaurantChooseChefEatWnd;
    case 12: return new CRestaurantChampionWnd;
    case 13: return new CRestaurantExpWnd;
    case 14: return new CRestaurantTieJiangPuWnd;
    case 15: return new CRestaurantNpcTimeWnd;
    case 16: return new CRestaurantDynamicInfoWnd;
    default: return nullptr;
  }
}

// The employee reaches just the info and retrain windows, and the mode just the retrain window;
// for the other kinds both are ignored. An unknown kind gives null.
CRestaurantContainer* NewEmployeeSubWnd(int kind, DWORD employee, int mode) {
  switch (kind) {
    case CRestaurantEmployeeManage::SUB_RECRUIT: return new CRestaurantEmployeeRecruit;
    case CRestaurantEmployeeManage::SUB_INFO: return new CRestaurantEmployeeInfo(employee);
    case CRestaurantEmployeeManage::SUB_EQUIP: return new CRestaurantEmployeeEquipWnd;
    case CRestaurantEmployeeManage::SUB_RETRAIN: {
      auto* wnd = new CEmployeeReEnhanceWnd(employee);
      // Set before the window is handed out, so the mode is already in place when the caller
      // creates it.
      wnd->SetMode(mode);
      return wnd;
    }
    default: return nullptr;
  }
}

// Both washing panels come back bare as well, with neither parent nor size.
CRestaurantContainer* NewRestaurantWashWnd() { return new CRestaurantWashWnd; }
CRestaurantContainer* NewRestaurantWashEventWnd() { return new CRestaurantWashEventWnd; }
