// The neighbour mouse's furniture upgrade windows. CFurnitureUpgradeWnd shows
// the furniture being upgraded (CFurUpgradeMgr's target) with its feng-shui
// elements and growth; on it stand the mouse's menu (4404, the NPC talk's
// links), the energy upgrade (4402), the element change (4403) and the
// result of a mouse game (4405), which fades out after five seconds.
#pragma once

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/NpcTalkLines.h"
#include "gui/CtrlWindowSAuto.h"

class CChoiceEdit;
class CCtrlEdit;

// The target's slot: shows the upgrade's target, takes no drag, drop or click.
class CFurUpgradeIcon : public CCtrlGoodIcon {
  DECLARE_TAG_CLASS()

 public:
  CFurUpgradeIcon();
  tagGood* GetGood() override;
  int GetPackMaxNum(int pack) override;
};

class CFurnitureUpgradeWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 290, kHeight = 230;
  static constexpr int kCloseX = 267, kCloseY = 4, kCloseLook = 1;
  static constexpr int kSlotX = 47, kSlotY = 50;
  static constexpr DWORD kElementColor = 0xFF00FF00, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

  void OnCreate() override;
  void OnDraw() override;
  // The furniture's element names, each repeated by its level (金金水).
  static std::string ElementText(const tagGood& item);
  // "%3.2f%%" of a growth in hundredths of a percent.
  static std::string GrowthText(double percent);
  // The house's energy, which the windows compare with what is asked.
  static DWORD HouseEnergy();

  CFurUpgradeIcon* m_pIcon = nullptr;
  char m_szElements[32] = {};
  char m_szGrowth[32] = {};
  BYTE m_bGrowthLine = 0;
  BYTE m_bElementLine = 1;
  const char* m_pszHint = nullptr;
};

// 4402: house energy paid for growth.
class CPowerUpgradeWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kEditX = 150, kEditY = 77, kEditW = 104, kEditH = 16, kEditChars = 7;
  static constexpr int kOkX = 177, kOkY = 167, kOkLook = 4;
  enum { TYPE_GROWTH = 6 };

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnNumChange();
  void OnOk();
  DWORD EnteredEnergy() const;

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlEdit* m_pEnergy = nullptr;
  int m_nPredicted = -1;  // hundredths of a percent; -1 none
  BYTE m_bEdited = 0;
};

// 4403: one element of the furniture turned into another.
class CFurEleChangeWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kFromX = 150, kToX = 220, kChoiceY = 74, kChoiceW = 16, kChoiceH = 14;
  static constexpr int kOkX = 170, kOkY = 164, kOkLook = 4, kDropLook = 405;
  enum { TYPE_COST = 6 };

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void PopFromChoices();
  void PopToChoices();
  // Records the choice of one edit (0 give up, 1 get), then QueryCost.
  void Choose(int side);
  void QueryCost();
  // False (with an alert) while a side is not chosen.
  bool OnOk();

  CCtrlButtonS* m_pOk = nullptr;
  CChoiceEdit* m_pChoice[2] = {};
  CCtrlButtonS* m_pDrop[2] = {};
  BYTE m_bChosen[2] = {};
  int m_nElement[2] = {};  // 1-5, 0 none
  int64_t m_nCost = -1;
};

// 4404: the mouse's menu, the NPC talk's groups six to a page, beside the
// furniture with its current elements and growth.
class CFurUpgradeMainWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 440, kHeight = 240;
  static constexpr int kGroupsPerPage = 6, kTextX = 260, kTextY = 94;
  static constexpr int kCloseX = 410, kCloseY = 20;
  static constexpr int kNextX = 390, kPrevX = 270, kPageY = 200, kNextLook = 375, kPrevLook = 374;
  static constexpr int kSlotX = 124, kSlotY = 182;
  enum { TYPE_FIRST_PAGE = 6 };

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void DoBeforeClose() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void DrawItemPanel();
  void DrawMenu();

  std::vector<SNpcLinkRect> m_LinkRects;
  int m_nPressX = 0, m_nPressY = 0;
  int m_nFirstGroup = 0;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
};

// 4405: the growth a mouse game gained, rolling up over two seconds; the
// window fades during its fifth second and then closes itself.
class CFurUpgradeResultWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 300, kHeight = 300;
  static constexpr int kSlotX = 220, kSlotY = 207;
  static constexpr DWORD kLifeMs = 5000, kFadeFromMs = 4000, kRollMs = 2000;

  CFurUpgradeResultWnd();
  ~CFurUpgradeResultWnd() override;
  void ProcessParameter(intptr_t kind) override { m_nKind = static_cast<int>(kind); }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnRightButtonUp(int x, int y) override;
  void Draw() override;
  // The alpha at e milliseconds after opening.
  static int AlphaAt(DWORD elapsed);
  // The growth shown (hundredths of a percent) at e milliseconds.
  static int ShownGrowth(int growth, int gain, DWORD elapsed);

  int m_nKind = -1;
  DWORD m_dwOpened = 0;
};
