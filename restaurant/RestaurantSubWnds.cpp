// The restaurant's sub-windows that are not built yet: each a container of
// its own class name, registered under that name, showing the name in a small
// framed panel with a close button, so that the bar and the notifications open
// and close a real window of the right class.
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "restaurant/RestaurantChooseChefEatWnd.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/EmployeeReEnhanceWnd.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantTieJiangPuWnd.h"
#include "restaurant/RestaurantWnd.h"

namespace {

constexpr int kWidth = 240, kHeight = 60, kStandInCloseStyle = 4;
constexpr DWORD kStandInBack = 0xE0202838, kStandInFrame = 0xFF8090B0, kStandInName = 0xFFFFFFFF;

class CRestaurantStandInWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  void OnCreate() override {
    ReSize(kWidth, kHeight);
    SetCloseButton(kWidth - 16, 4, kStandInCloseStyle);
    // The button inside the panel whatever the size of its picture.
    if (CControl* close = CloseButton()) close->Move(kWidth - close->m_nWidth - 4, 4);
    MoveToParentCenter();
  }
  void OnDraw() override {
    if (!g_pGraphic) return;
    g_pGraphic->DrawFrameRect(kStandInFrame, kStandInBack, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth,
                              m_nScreenY + m_nHeight, 1);
    TextOut(8, 8, GetDTIName(), kStandInName, 0, 0, 0, 1);
  }
};

}  // namespace

REGISTER_TAG_CLASS(CRestaurantStandInWnd, CRestaurantContainer, "CRestaurantStandInWnd", 1);

#define RESTAURANT_STAND_IN(cls)                    \
  class cls final : public CRestaurantStandInWnd {  \
    DECLARE_TAG_CLASS()                             \
  };                                                \
  REGISTER_TAG_CLASS(cls, CRestaurantStandInWnd, #cls, 1)

RESTAURANT_STAND_IN(CRestaurantInfoWnd);
RESTAURANT_STAND_IN(CRestaurantSetWnd);
RESTAURANT_STAND_IN(CRestaurantRankWnd);
RESTAURANT_STAND_IN(CRestaurantFriendWnd);
RESTAURANT_STAND_IN(CRestaurantChampionWnd);
RESTAURANT_STAND_IN(CRestaurantExpWnd);
RESTAURANT_STAND_IN(CRestaurantDynamicInfoWnd);
RESTAURANT_STAND_IN(CRestaurantWashWnd);
RESTAURANT_STAND_IN(CRestaurantWashEventWnd);

CControl* NewRestaurantQuickBuyWnd(CControl* kitchen, WORD dish) {
  auto* holder = dynamic_cast<CControlContainer*>(kitchen);
  if (!holder) return nullptr;
  auto* wnd = new CRestaurantQuickBuyWnd;
  holder->AddControl(wnd, -1);
  wnd->Create(kitchen, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  wnd->SetDish(dish);
  return wnd;
}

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

CRestaurantContainer* NewEmployeeSubWnd(int kind, DWORD employee, int mode) {
  switch (kind) {
    case CRestaurantEmployeeManage::SUB_RECRUIT: return new CRestaurantEmployeeRecruit;
    case CRestaurantEmployeeManage::SUB_INFO: return new CRestaurantEmployeeInfo(employee);
    case CRestaurantEmployeeManage::SUB_EQUIP: return new CRestaurantEmployeeEquipWnd;
    case CRestaurantEmployeeManage::SUB_RETRAIN: {
      auto* wnd = new CEmployeeReEnhanceWnd(employee);
      wnd->SetMode(mode);
      return wnd;
    }
    default: return nullptr;
  }
}

CRestaurantContainer* NewRestaurantWashWnd() { return new CRestaurantWashWnd; }
CRestaurantContainer* NewRestaurantWashEventWnd() { return new CRestaurantWashEventWnd; }
