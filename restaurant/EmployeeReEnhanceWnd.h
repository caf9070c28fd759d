// CEmployeeReEnhanceWnd: the confirmation of a chef's re-training, normal
// (the trainings again at a fifth of the price) or senior (free): a table of
// the chef's figures before and after, computed when the window opens, and
// the request once the player holds the card of the mode.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;

class CEmployeeReEnhanceWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kRows = 10;
  enum { MODE_NORMAL = 0, MODE_SENIOR = 1 };
  enum : intptr_t { NOTICE_CONFIRM_NORMAL = 9, NOTICE_CONFIRM_SENIOR = 10 };
  struct SRow {
    int32_t before = 0, after = 0;
    DWORD colour = 0;
  };

  explicit CEmployeeReEnhanceWnd(DWORD employee = 0) : m_dwEmployee(employee) { m_bFixed = 1; }
  virtual void SetMode(int mode) { m_nMode = mode; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void InitEnhanceData();
  void OnConfirmReEnhance(int mode);
  // Green when the value falls, white when it stays, red when it rises
  // (compared as unsigned numbers).
  static DWORD RowColour(int32_t before, int32_t after);

  int GetMode() const { return m_nMode; }
  DWORD GetEmployeeId() const { return m_dwEmployee; }
  const SRow& Row(int i) const { return m_Rows[i >= 0 && i < kRows ? i : 0]; }
  CCtrlButtonS* ConfirmButton() const { return m_pConfirm; }
  CCtrlButtonS* CancelButton() const { return m_pCancel; }

 private:
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  DWORD m_dwEmployee = 0;
  SRow m_Rows[kRows];
  int m_nMode = MODE_NORMAL;
};
