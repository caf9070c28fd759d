// CRestaurantUpgradeWnd ("厨具升级"): raises the level of one piece of the
// wardrobe's kitchenware with a card. It shows the item of the wardrobe slot
// it was given, keeps that wardrobe cell locked while it shows it, and on
// confirmation sends the upgrade request and closes.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlGoodIcon;

class CRestaurantUpgradeWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  ~CRestaurantUpgradeWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnCloseButton() override;

  // The wardrobe cell whose item is upgraded; none closes the window. The
  // window keeps the cell's slot, never the cell.
  void SetTarget(CCtrlGoodIcon* cell);
  // The target slot dropped: the window shows nothing and locks nothing.
  void DropTarget();
  void OnBtConfirm();
  void MarkTarget(bool on);

  int TargetSlot() const { return m_nTargetSlot; }
  CCtrlGoodIcon* OwnCell() const { return m_pCell; }
  CCtrlButtonS* ConfirmButton() const { return m_pConfirm; }
  CCtrlButtonS* CancelButton() const { return m_pCancel; }

 private:
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlGoodIcon* m_pCell = nullptr;
  int m_nTargetSlot = -1;
};
