// CHousePowerWnd: the house's energy. A meter shows the current energy
// against fixed thresholds and the capacity; the solar page explains solar
// energy, the crystal page charges the house with the bag's energy crystal
// (the one with the least durability). The server's charge replies play
// their effects over the window; while the power is on and no reply plays,
// the energy effect loops beside it.
#pragma once

#include <vector>

#include "house/HouseWndBase.h"

class CHousePowerWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 225)

 public:
  enum { TAB_SOLAR = 0, TAB_CRYSTAL = 1, TABS = 2 };
  // The own code's types: the crystal scan ran, the energy changed.
  enum { TYPE_SCAN = 9, TYPE_ENERGY = 12 };
  enum : WORD { OP_CHARGE = 14 };
  enum { LEVELS = 10 };
  static constexpr int kSolarFrame = 225, kCrystalFrame = 215;
  static constexpr int kMeterImage = 4477;  // + level 0..10
  static constexpr int kEnergyEffect = 3768;
  static constexpr int kScanFrames = 20;

  CHousePowerWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  SHouseFxPair GetFxPair(bool several, int variant) override;

  void Charge();
  void SetTab(int i);
  void UpdateTab();
  void ArrangeTabButtons();
  void UpdatePowerTips();
  // The meter's picture level of an energy against a capacity: 0 to 10.
  static int MeterLevel(DWORD energy, DWORD capacity);

  int m_nTab = TAB_SOLAR;
  CCtrlButtonS* m_pTabButtons2[TABS] = {};
  std::vector<CControl*> m_Groups[TABS];
  CCtrlGoodIcon* m_pCrystal = nullptr;
  CCtrlButtonS* m_pCharge = nullptr;
  CControl* m_pMeter = nullptr;
  CMagicEffectPlayer m_Energy;
  int m_nMeterLevel = 0;
  bool m_bEnergyShown = false;
};
