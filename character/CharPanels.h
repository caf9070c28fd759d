// The small panels around the equipment window: the character settings
// (CCharSettingWndS, 4393) with the toggles of what others see and the choice
// of the ranking title shown; the relations (CRalationCharWndS, 4400) with the
// partner and the guild; and the properties grid (CCharPropWndS), a class
// that is only created by name.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CChoiceEdit;
class CCtrlLockButtonS;
class CGoodIconEx;

class CCharSettingWndS : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(90, 340, 0)

 public:
  static constexpr int kEntries = 8;
  static constexpr int kMargin = 2, kGap = 2, kWidth = 100;
  static constexpr int kRankFields = 16;

  DECLARE_HELP_FLAG(false)

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void UpdateRank();
  void CallRankList();
  void ChangeRank(int index);

  CCtrlLockButtonS* m_pToggles[kEntries] = {};
  CChoiceEdit* m_pRank = nullptr;
  int m_nY = 0;
};

class CRalationCharWndS : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(90, 320, 0)

 public:
  static constexpr int kWidth = 100, kHeight = 108;

  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  void OnDraw() override;
};

class CCharPropWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 79)

 public:
  static constexpr int kIcons = 36;
  static constexpr int kPanelWidth = 360, kPanelHeight = 380;

  void OnCreate() override;
  void OnClickCloseButton() override;

  CGoodIconEx* m_pIcons[kIcons] = {};
};
