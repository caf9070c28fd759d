// The house's magic wish. CCtrlWish shows one wish's picture (faded while it
// cannot be used, cut to a clip rectangle in the learning window's run).
// CMagicWishWnd shows the wish of slot 0 with its level, lets anyone in the
// house use it for a chosen multiple of its duration at a cost in house
// energy (a visitor also pays the owner's fee after a confirmation) and
// carries the blessing oil. The learning window runs random wish pictures
// before the offered wishes stand still to be chosen; the settings window
// sets the visitors' use and fee; the help window scrolls the wish help.
// Every request carries the key the window was opened with.
#pragma once

#include <cstdint>
#include <string>

#include "gui/CtrlWindowSAuto.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlEdit;

class CCtrlWish : public CControl {
  DECLARE_TAG_CLASS()

 public:
  // The control's first area (x, y, width, height); its size is derived from
  // it: the first area's width, and its height with twice its top and 5 more.
  static constexpr int kFirstArea[4] = {0, 0, 100, 205};
  static constexpr int kWidth = kFirstArea[2], kHeight = kFirstArea[3] + 2 * kFirstArea[1] + 5;
  static constexpr int kPictureBase = 7200, kHighlight = 4491;
  static constexpr DWORD kFaded = 0x50FFFFFF;

  void OnCreate() override;
  void OnDraw() override;
  bool OnClick(int index) override;
  // A clip rectangle in screen coordinates; all -1: none.
  void SetClip(int left, int top, int right, int bottom);
  bool HasClip() const { return m_Clip[0] != -1 || m_Clip[1] != -1 || m_Clip[2] != -1 || m_Clip[3] != -1; }
  // The picture of the wish (7200 + its WishTex, 7200 for an unknown one).
  int PictureId() const;

  DWORD m_dwWishId = 0;
  BYTE m_bSelected = 0;
  BYTE m_bLearning = 0;
  DWORD m_dwEnergy = 0;
  BYTE m_byUsable = 1;
  int m_Clip[4] = {-1, -1, -1, -1};
};

class CMagicWishWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // The own code's types: refresh, use confirmed, energy changed, energy link.
  enum { TYPE_UPDATE = 6, TYPE_USE = 7, TYPE_ENERGY = 8, TYPE_POWER_LINK = 9 };
  enum : WORD { OP_USE = 21, OP_POWER = 47, OP_OIL = 49 };
  enum { MULTIPLIERS = 7 };
  static constexpr int kWidth = 360, kHeight = 300;
  static constexpr DWORD kOilColour = 0xFF667BEE;

  void ProcessParameter(intptr_t key) override { m_dwKey = static_cast<DWORD>(key); }
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void Update();
  void PopMulti();
  void UpdateMulti();
  void UpdateVisitorPower();
  // The duration multiplier of choice k (1, 2, 3, 4, 5, 6, 12).
  static int Multiplier(int k);
  // Multiplier × (the slot's cost + its extra cost), wide enough for any two
  // u32 costs twelve times over.
  uint64_t EnergyCost() const;

  CCtrlWish* m_pIcon = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pSettings = nullptr;
  CChoiceEdit* m_pDuration = nullptr;
  CCtrlButtonS* m_pDurationDrop = nullptr;
  CControl* m_pOilBar = nullptr;
  CCtrlButtonS* m_pOil = nullptr;
  DWORD m_dwKey = 0;
  int m_nMulti = 0;
  bool m_bListOpened = false;
  int m_nLastOil = -1, m_nLastOilMax = -1;

 private:
  void DrawLevels();
};

class CMagicWishLearnWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { ICONS = 4, TYPE_CHOSEN = 6 };
  enum : WORD { OP_LEARN = 23 };
  static constexpr int kWidth = 360, kHeight = 300;
  static constexpr RECT kIconArea{21, 44, 346, 249};
  static constexpr int kGap = 12, kStep = 12;

  void ProcessParameter(intptr_t key) override { m_dwKey = static_cast<DWORD>(key); }
  void OnCreate() override;
  void OnMove() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void Update();
  // One step of the run, then the icons placed by the offset.
  void UpdateIconPos();
  int Selected() const;

  CCtrlWish* m_pIcons[ICONS] = {};
  CCtrlButtonS* m_pOk = nullptr;
  DWORD m_dwKey = 0;
  int m_nOffset = 0;
  int m_nStep = kStep;

 private:
  void UpdateClips();
};

class CMagicWishCfgWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { TYPE_UPDATE = 6 };
  enum : WORD { OP_SETTINGS = 19, OP_COLLECT = 20 };
  static constexpr int kWidth = 290, kHeight = 210;

  void ProcessParameter(intptr_t key) override { m_dwKey = static_cast<DWORD>(key); }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void Update();
  // The key followed by the records of what differs from the house's values.
  std::string BuildChange() const;
  void SendChange();

  CCtrlButtonS* m_pAllow = nullptr;
  CCtrlEdit* m_pFee = nullptr;
  CCtrlEdit* m_pReceived = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCollect = nullptr;
  DWORD m_dwKey = 0;
  bool m_bFirstUpdate = true;
  // The fee fitted the edit at the first update. A fee too long for it
  // leaves the edit empty, and an edit left so sends no fee of 0.
  bool m_bFeeShown = false;
};

class CMagicWishHelpWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 320, kHeight = 320, kMargin = 40;
  static constexpr int kScrollMs = 128, kScrollGap = 16, kLineSpacing = 4;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  int m_nBoxWidth = 0, m_nBoxHeight = 0;
  DWORD m_dwOpenTick = 0;
  CCtrlButtonS* m_pClose = nullptr;
};
