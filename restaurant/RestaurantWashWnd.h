// CRestaurantWashWnd: the dish-washing panel of the shown restaurant: the
// rules, a washing run (a two-second bar, then one request), the run's result
// and the pages that refuse a run (all clean, no energy left). The owner
// washes for nothing; a visitor spends energy and earns the owner's reward.
// CRestaurantWashEventWnd: the special events of washing, one at a time, from
// the holder's queue; it moves with the washing panel.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

class CRestaurantWashWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { PAGE_INTRO = 0, PAGE_WASHING = 1, PAGE_RESULT = 2, PAGE_CLEAN = 3, PAGE_NO_ENERGY = 4 };
  static constexpr DWORD kDuration = 2000;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void UpdateWash() { UpdateBotton(); }
  void ClickUpdateWash();
  void SwitchRestaurant();

  void InitBotton();
  void UpdateBotton();
  void OnBtClose();
  void OnBtSet();
  void OnBtStart();
  void OnBtStop();
  void OnBtHide() { OnHide(m_nWashPage); }
  void OnBtContinue();
  void OnBtConfirm() { OnHide(PAGE_INTRO); }
  void OnHide(int page);
  void On_RRP_CANCEL_WASH_DISH();

  int GetWashPage() const { return m_nWashPage; }
  bool IsRequestSent() const { return m_bRequested != 0; }
  CCtrlButtonS* Button(int index) const { return m_pButtons[index]; }
  enum { BT_SET, BT_START, BT_STOP, BT_HIDE, BT_CONTINUE, BT_CONFIRM, BT_COUNT };

 private:
  void DrawPerLine(int x, int y, int width, int height, float ratio);

  int m_nWashPage = PAGE_INTRO;
  CCtrlButtonS* m_pButtons[BT_COUNT] = {};
  WORD m_wShownCount = 0;
  DWORD m_dwStartTick = 0;
  DWORD m_dwDuration = kDuration;
  BYTE m_bRequested = 0;
};

class CRestaurantWashEventWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  ~CRestaurantWashEventWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void OnBtPrev();
  void OnBtNext();
  void On_RRP_SPE_EVENT_WASHER();
  void ShowEvent(int position);

  int GetPosition() const { return m_nPosition; }
  CCtrlButtonS* PrevButton() const { return m_pPrev; }
  CCtrlButtonS* NextButton() const { return m_pNext; }
  CCtrlMultiEdit* TextBox() const { return m_pText; }

 private:
  int m_nPosition = -1;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlMultiEdit* m_pText = nullptr;
};
