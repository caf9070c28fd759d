// CRestaurantEmployeeRecruit: the candidates the server offers for hire in the
// own restaurant (at most four shown, with figure, name and talent), a
// recruit button under each, the normal and the senior refresh, and the
// minutes until the next free list, counted down on screen; the list is asked
// for again when the count runs out.
#pragma once

#include "restaurant/RestaurantContainer.h"
#include "controls/DrawCharacter.h"

class CCtrlButtonS;

class CRestaurantEmployeeRecruit : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kShown = 4, kHighTalent = 20;
  static constexpr DWORD kMinuteMs = 60000, kRefreshLockMs = 301;
  enum : WORD { REFRESH_NORMAL = 1, REFRESH_SENIOR = 5 };

  CRestaurantEmployeeRecruit() { m_bFixed = 1; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseMove(int x, int y) override;
  void OnDraw() override;
  void OnCloseButton() override;

  void OnRecruit(int index);
  void OnFresh(WORD kind);
  void OnFreshConfirm(WORD kind);
  void OnGetEmployeeData();
  // The countdown's step of a drawn frame: the list asked for again when it
  // reaches 0 or less.
  void UpdateCountdown();
  void UpdateClickTime();

  // Shared by every recruit window for the life of the program.
  static DWORD& MinuteTick();
  static bool& MinuteTaken();  // false until the first draw takes the tick
  static DWORD& RefreshClickTick();

  int Minutes() const { return m_nMinutes; }
  CCtrlButtonS* RecruitButton(int i) const { return i >= 0 && i < kShown ? m_pRecruit[i] : nullptr; }
  CCtrlButtonS* RefreshButton() const { return m_pRefresh; }
  CCtrlButtonS* SeniorRefreshButton() const { return m_pSeniorRefresh; }

 private:
  void DrawRecruitInfo();
  void DrawEmployee();

  CCtrlButtonS* m_pRecruit[kShown] = {};
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pSeniorRefresh = nullptr;
  CDrawCharacter m_Figures[kShown];
  int m_nMinutes = 0;
  BYTE m_bRestart = 0;
};
