// The full-screen garden (window code 4453): the own garden or a visited one.
// Fifteen plots over a background, a header with the owner's name, level,
// wealth and love, a column of function buttons, a row of operation buttons,
// and one function window at a time. The window keeps only view state: the
// data is the garden model's, and it is told of new data by 4453 types 6, 14
// and 16.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlTip;
class CGardenLandItem;
class CGardenSeedRankWnd;
class CGardenSubOperWnd;
class CTexture;

extern bool g_bGardenWndExists;

class CGardenWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 800, kHeight = 600;
  static constexpr DWORD kRequestInterval = 10000;
  static constexpr int kDefaultBackground = 301;
  // The function windows, one slot each.
  enum Slot : int {
    SLOT_FRUIT, SLOT_SHOP, SLOT_SET, SLOT_FRIEND, SLOT_TOOLCARD, SLOT_RECORD, SLOT_RANK, SLOT_TASK, SLOT_RESEARCH,
    SLOT_WEATHER, SLOT_ESTIMATE, SLOT_CELL, SLOT_SEED, SLOT_RULE, SLOT_SEEDINFO, SLOT_COUNT
  };
  static const char* SlotClass(int slot);

  CGardenWnd();
  ~CGardenWnd() override;
  DECLARE_HELP_FLAG(false)

  void OnSetShow(BYTE show) override;
  void OnCreate() override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override { return CCtrlWindowSAuto::OnMouseMove(x, y); }
  bool OnLeftButtonUp(int x, int y) override { return CCtrlWindowSAuto::OnLeftButtonUp(x, y); }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;
  void OnDrawTop() override;
  void DrawControls() override;

  void UpdateGarden();
  void UpdateLand();
  void UpdateFunc();
  void UpdateOper();
  void ClearLandFunc();
  void DoSwitchFuncWnd(int slot, intptr_t parameter);
  void DoVisitBack();
  // Closes and reopens the nursery.
  void DoOpenShop();
  void UpdateRequest();
  // Asks for the fruit store and the honey cells; the cells' answer opens
  // their window.
  void RequestOpenCell();
  void NextGardenActiveHint();
  bool CanGardenLvlup() const;

  // The window's tool (GardenToolMode), set by SelectOper.
  enum GardenToolMode : int { TOOL_VIEW, TOOL_PLOW, TOOL_SOW, TOOL_WATER, TOOL_WEED, TOOL_BUGS, TOOL_REAP, TOOL_STEAL };
  int ToolMode() const { return m_nToolMode; }
  WORD Seed() const { return m_wSeed; }
  void SelectOper(int mode);
  // The tool and the pointer picture of its animation record, together: the
  // view tool (right click, type 15, a visit) shows its own picture, or the
  // ordinary pointer, not the picture of the tool put down.
  void SetToolMode(int mode);
  // The pointer picture of the tool mode (its animation record), or null.
  CTexture* PointerPicture() const;
  void DrawOper();
  void DoSelectSeed(WORD plant);
  void DoLandClick(int land);
  void DoPlowConfirm(int land);
  void OnStealCardAnswer(int land, bool yes);
  void OnGardenLevelUp();
  void NotifyOwner();
  bool IsLoveEnough() const;
  bool IsLandNeed() const;
  bool VisitPending() const { return m_bVisitPending; }
  int Background() const { return m_nBackground; }
  CCtrlWindowSAuto* SlotWnd(int slot) const { return m_Slots[static_cast<size_t>(slot)]; }
  int CurrentSlot() const { return m_nCurSlot; }
  CGardenLandItem* Plot(int land) const { return land >= 1 && land <= 15 ? m_Plots[land - 1] : nullptr; }
  CCtrlButtonS* Button(int code) const;
  CCtrlButtonS* LevelUpButton() const { return m_pLevelUp; }
  CCtrlButtonS* NotifyButton() const { return m_pNotify; }
  CCtrlButtonS* CastleButton() const { return m_pCastle; }
  CCtrlButtonS* CellButton() const { return m_pCell; }
  const CCtrlTip* HeaderTip() const { return m_pTip; }
  CGardenSeedRankWnd* Panel() const { return m_pPanel; }
  CGardenSubOperWnd* SubOper() const { return m_pSubOper; }
  // The header tip lines over window point (x, y); empty over no zone.
  std::vector<std::pair<std::string, DWORD>> HeaderTipLines(int x, int y) const;

 private:
  void InitFunc();
  void InitOper();
  void OnClickButton(CControl* button);
  void DoOpenSlot(int slot, intptr_t parameter);
  void DoCloseSlot(int slot);
  void DrawBg();
  void DrawInfo();
  void SwitchWorldView(bool gardenShown);
  void OnEnterRestaurant();
  void PopLandInfo(int land, const char* text);
  void NotifyChildren(UINT code, intptr_t type, intptr_t data);
  bool IsLandKaiFa(int land);
  void AskPlow(int land);
  void DoOperPlow(int land);
  void DoOperPlant(int land);
  // Runs the tool on a land that has a record (the tool table).
  void ExecuteOper(int land);
  void DoOperWater(int land);
  void DoOperWeed(int land);
  void DoOperBugs(int land);
  // What water, weed and bugs share: every land the tool finds work on.
  void DoOperCare(int land, int tool);
  void DoOperReap(int land);
  void DoOperSteal(int land);
  void SendSteal(int land, bool useCard);
  void PopNoStealCard();
  const class CLevelDetail* NextLevelRecord() const;

  int m_nToolMode = 0;
  WORD m_wSeed = 0;
  WORD m_wPointerTex = 0;
  DWORD m_dwLastRequest = 0;
  bool m_bVisitPending = false;
  int m_nBackground = kDefaultBackground;
  bool m_bWorldViewOff = false;
  int m_nSavedOnlyNpc = 0;
  std::array<CGardenLandItem*, 15> m_Plots{};
  std::array<CCtrlWindowSAuto*, SLOT_COUNT> m_Slots{};
  int m_nCurSlot = -1;
  std::vector<CCtrlButtonS*> m_Buttons;
  CCtrlButtonS* m_pLevelUp = nullptr;
  CCtrlButtonS* m_pNotify = nullptr;
  CCtrlButtonS* m_pCell = nullptr;
  CCtrlButtonS* m_pCastle = nullptr;
  CCtrlTip* m_pTip = nullptr;
  CGardenSeedRankWnd* m_pPanel = nullptr;
  CGardenSubOperWnd* m_pSubOper = nullptr;
};
