// CRestaurantEnhanceSetWnd ("自动强化设置"): the level, 1 to 15, up to which the
// smithy strengthens the selected cookware by itself. The level is chosen
// from a list, never typed; OK hands it to the parent window at once.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CChoiceEdit;
class CCtrlButtonS;

class CRestaurantEnhanceSetWnd : public CRestaurantContainer {
 public:
  static constexpr int kLevels = 15;
  static constexpr intptr_t kTargetNote = 134;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnPopLevel();

  CChoiceEdit* LevelField() const { return m_pLevel; }
  CCtrlButtonS* DropButton() const { return m_pDrop; }
  CCtrlButtonS* OkButton() const { return m_pOk; }
  CCtrlButtonS* CancelButton() const { return m_pCancel; }

 private:
  CChoiceEdit* m_pLevel = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};
