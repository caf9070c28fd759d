// The fortune pig's windows: the pig window (CPigWnd, 4386) with its level,
// state, bars, three coins and conversion rate; the feeding window
// (CPigFeedWnd, 4396); the repair window (CPigRepairWnd, 4429); and the
// leave-game window (CPigLeaveGameWnd, 4399). They read g_PigData and send
// the pig's requests; the server answers with a new record.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CChoiceEdit;
class PigData;

class CPigWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 220, kHeight = 420;
  static constexpr int kCoins = 3;
  static constexpr int kCoinX[kCoins] = {37, 99, 163};
  static constexpr int kCoinY = 365;
  static constexpr int kCoinBase[kCoins] = {7343, 7350, 7357};
  static constexpr int kHighlightEffect = 3915, kCollectEffectA = 3916, kCollectEffectB = 3917;
  static constexpr int kSound = 38;
  static constexpr DWORD kSoundGapMs = 5000;
  static constexpr int kBarX = 80, kSatietyBarY = 320, kGrowthBarY = 335, kBarCells = 10;

  CPigWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The rate list: one row per level index up to the pig's, ending at a rate
  // of 0 and after twelve rows.
  static std::vector<std::string> RateRows(const PigData& pig);
  // The frame of a coin's picture for its fill.
  static int CoinFrame(int coin, int fill);
  // The first coin (experience, skill, mystery) that can be collected, -1.
  static int CollectableCoin(const PigData& pig);
  // The pig's effect for its state and size class, 0 for none.
  static int PigEffect(const PigData& pig);
  // The hover text of the bars at a point of the window, "" elsewhere.
  static std::string BarHoverText(const PigData& pig, int x, int y);

  CCtrlButtonS* m_pFeed = nullptr;
  CCtrlButtonS* m_pPlay = nullptr;
  CCtrlButtonS* m_pRepair = nullptr;
  CCtrlButtonS* m_pHidden = nullptr;
  CCtrlButtonS* m_pRateList = nullptr;
  CChoiceEdit* m_pRateEdit = nullptr;
  BYTE m_bMouseDown = 0;
  int m_nPigEffect = 0;
  BYTE m_bCollecting[kCoins] = {};
  CMagicEffectPlayer m_Pig, m_Highlight;
  CMagicEffectPlayer m_Collect[kCoins][2];
  DWORD m_dwLastSound = 0;

 private:
  void DrawCoins();
  void DrawPig();
  void DrawCollectable();
};

class CPigFeedWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 240, kHeight = 190;
  static const char kNoFoodText[];

  CPigFeedWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Uses the first item of that picture, or says there is none.
  static void Feed(int looks);

  CCtrlButtonS* m_pBiscuit = nullptr;
  CCtrlButtonS* m_pCake = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
};

class CPigRepairWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 260, kHeight = 160;

  CPigRepairWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
};

class CPigLeaveGameWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kLeaveAction = 1290;

  CPigLeaveGameWnd();
  ~CPigLeaveGameWnd() override;
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // 0.78125 on an 800-pixel screen, else 1.
  static float ScaleFor(int screenWidth);

  float m_fScale = 1.0f;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pConfirm = nullptr;
  bool m_bScrSaverPushed = false;
};
