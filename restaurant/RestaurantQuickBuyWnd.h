// CRestaurantQuickBuyWnd ("便捷购买"): the kitchen's child that buys, in one
// step, what a number of portions of one dish needs: the shop's articles with
// food coupons and the garden's produce imported from the garden store.
#pragma once

#include "model/restaurant/Restaurant.h"
#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CRestaurantGoodCtrl;

class CRestaurantQuickBuyWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kCells = 8;
  static constexpr int kMaxPortions = 600;
  static constexpr UINT kImportReply = 3137;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void SetDish(WORD dish);
  void UpdateNeedFoodStamp();
  void UpdateEditInput();
  void OnScrollMove();
  void OnConfirm();
  void OnConfirmBuy();
  // Asks the kitchen, on the next frame, to close this window.
  void OnCancel();

  WORD GetQuantity() const { return m_wQuantity; }
  DWORD GetNeededCoupons() const { return m_dwNeeded; }
  const CRestaurantMenuDish& Dish() const { return m_Dish; }
  CRestaurantGoodCtrl* Cell(int i) const { return i >= 0 && i < kCells ? m_pCells[i] : nullptr; }
  CCtrlEdit* QuantityEdit() const { return m_pEdit; }
  CCtrlScroll* Slider() const { return m_pSlider; }
  CCtrlButtonS* BuyButton() const { return m_pBuy; }
  CCtrlButtonS* CancelButton() const { return m_pCancel; }

 private:
  static bool GuideEarly();

  CRestaurantMenuDish m_Dish;
  CRestaurantGoodCtrl* m_pCells[kCells] = {};
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pSlider = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  WORD m_wQuantity = 1;
  DWORD m_dwNeeded = 0;
  DWORD m_dwHeld = 0;
  BYTE m_bClosing = 0;
};
