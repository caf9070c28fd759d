// The altar's reward stage of the volcano island: the reward window (4425),
// where the chooser picks one of the wizard's ten bags within 30 seconds and
// everyone watches the rows, the experience, the bag's items and the opened
// bags arrive; and the lucky clover window (4426), which asks whether the bag
// is opened with a clover before the three-second opening count sends the
// choice. All their data is the island state (g_VolcanoIslandMgr).
#pragma once

#include <string>

#include "model/events/VolcanoIsland.h"
#include "gui/CtrlWindowSAuto.h"
#include "world/ShowPlayer.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;
class CVolcanoIslandMgr;

class CAltarGetRewardWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 259)

 public:
  static constexpr int kRows = CVolcanoIslandMgr::kShownRows;
  static constexpr int kIcons = 3;
  static constexpr DWORD kChooseMs = 30000, kOpenMs = 3000;
  static constexpr DWORD kCountUpMs = 3000, kCountUpStep = 1111;
  static constexpr int kIconTemplate = 3121;
  static constexpr int kCloverTemplate = 3201;
  static constexpr int kBagPicture = 2159, kBagPack = 5, kOpenedBagPicture = 3257;
  static constexpr int kChooseDigit = 4330, kTextDigit = 4282, kCountMark = 7318;
  static constexpr int kEffectWithItem = 3962, kEffectWithItemB = 3961, kEffectPlain = 3960;
  static constexpr int kCountSound = 17;
  static constexpr int kRebirthBagOp = 6;

  struct SRect {
    int x1, y1, x2, y2;
  };

  CAltarGetRewardWnd();
  ~CAltarGetRewardWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;

  // Bag i's rectangle (0..9; bag number i + 1), bounds included.
  static SRect BagRect(int i);
  // The number (1..10) of the first bag whose rectangle holds (x, y); 0 none.
  static int BagAt(int x, int y);
  // An unopened bag, each equally likely; 0 when all ten are open.
  static int RandomUnopenedBag(const CVolcanoIslandMgr& island);
  // The number the choose countdown shows `elapsed` ms after its stamp.
  static int ChooseNumber(DWORD chooseMs, DWORD elapsed) { return static_cast<int>((chooseMs - elapsed) / 1000) + 1; }
  // The experience a row shows: counted up from `shown` during the first
  // three seconds after the window's creation, the experience afterwards.
  static DWORD CountUp(DWORD shown, DWORD experience);

  // The player is the chooser.
  static bool IsChooser();
  void RunChooseCountdown();
  void RunOpeningCountdown();
  // Draws `value` in the digit pictures of its characters, zoomed.
  void DrawNumTexScaled(int x, int y, float scaleX, float scaleY, DWORD value);

  CShowPlayer m_Figure;
  CCtrlTemplateIcon* m_pIcons[kIcons] = {};
  CMagicEffectPlayer m_EffectA, m_EffectB;
  std::string m_strPrompt;
  std::string m_strWaiting;
  std::string m_strSavedChooser;
  DWORD m_dwCreated = 0;
  DWORD m_dwChooseTime = kChooseMs;
  int m_nLastChoose = -1;
  int m_nLastOpen = -1;
  BYTE m_bRewardEffect = 0;
  BYTE m_bMayClick = 0;
  BYTE m_bClicked = 0;
};

class CUseLuckyWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 243)

 public:
  static constexpr int kCloverLooks = 2398;
  static constexpr int kUseLook = 745, kBuyLook = 729, kSkipLook = 746;
  static constexpr DWORD kFocusMs = 600;

  CUseLuckyWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The clover option of the use button's look: 745 uses one (1), 729 buys
  // one (2); -1 for another look.
  static int UseOption(int look);

  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pSkip = nullptr;
  int m_nUseLook = 0;
  std::string m_strFirst, m_strSecond;
  DWORD m_dwCreated = 0;
};
