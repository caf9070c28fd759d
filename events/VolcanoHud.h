// The volcano island's HUD windows: the island monitor (4409) with the gem's
// and the soul ball's gauges, the altar clock, the wave countdown and the
// revive coins; and the dark wizard window (4424) with the wizard's mana,
// which takes the mini map's place in the altar stage. Both read the island
// state every frame; the main window shows and hides them.
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;

class CVolcanoIslandMonWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 255)

 public:
  enum { BUTTON_GEM, BUTTON_ALTAR, BUTTON_COIN, BUTTON_COUNT };
  struct SButtonPlace {
    int x, y, w, h;
    int gauge;  // 0: none
  };
  static const SButtonPlace kButtons[BUTTON_COUNT];
  static constexpr int kClockPicture = 7709, kFramePicture = 7705, kCoinMark = 7318;
  static constexpr int kEffect = 3946;
  static constexpr int kCoinTemplate = 3121;
  enum : intptr_t { TYPE_UPDATE_TIPS = 6 };

  CVolcanoIslandMonWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void UpdateTips();

  // The rows of a gauge picture h high that experience of capacity fills.
  static int GaugeRows(DWORD experience, DWORD capacity, int h);
  // The altar clock's frame: n - t * n / T (0 for no total).
  static int ClockFrame(int frames, DWORD left, DWORD total);
  // The window code the altar button opens.
  static UINT AltarTarget();

  CCtrlButtonS* m_pButtons[BUTTON_COUNT] = {};
  CCtrlTemplateIcon* m_pCoinIcon = nullptr;
  CMagicEffectPlayer m_Effect;
};

class CVolcanoWizardWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 39)

 public:
  static constexpr int kFlashPicture = 7712, kManaGauge = 7719, kFirstMana = 7720;
  static constexpr DWORD kFlashMs = 2000;
  static constexpr int kWaveSound = 40;
  enum : intptr_t { TYPE_WAVE = 6, TYPE_IGNORED = 7 };

  CVolcanoWizardWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnWave();
  // The wizard's picture of a wave when it does not flash.
  static int WavePicture(int wave);

  CControl* m_pHover = nullptr;
  DWORD m_dwFlash = 0;
};
