// CGardenCellWnd: the garden's hive ("花园蜂巢"), 99 honey cells in a
// honeycomb of 9 rows by 11 columns (odd columns half a cell lower). A cell
// is drawn by its state (sealed, opened, activating, activated); the selected
// cell's level, needs and effects and the totals of every property are shown
// beside it. The open and activate buttons share one place; a guide fairy
// flies to the clicked cell and explains it in a balloon, or tells a random
// visitor hint in another player's garden. While open over the own garden it
// asks the server for fresh cells every two seconds; changed cells (4469/7)
// are re-clicked when selected and play an opening or activation effect.
#pragma once

#include <array>
#include <vector>

#include "controls/FairyTip.h"
#include "garden/GardenRecords.h"
#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;

class CGardenCellWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 286)

 public:
  static constexpr int kRows = 9, kColumns = 11, kCells = kRows * kColumns;
  static constexpr int kFinalCellId = 98, kDiamondGrid = 49;
  static constexpr DWORD kPollInterval = 2000;
  static constexpr int kPanelWidth = 760, kPanelHeight = 560;
  // Sealed cells clicked in the own garden, the whole program long: the first
  // eight explain how honey is earned.
  static inline WORD s_wSealedHints = 0;

  struct CellEffect {
    int nGrid = 0;
    bool bActive = false;
    std::vector<CMagicEffectPlayer> players;
  };

  ~CGardenCellWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void OnDraw() override;
  void OnDrawTop() override;
  bool OnMouseMove(int x, int y) override;

  void RequestFruit();
  void UpdateCellData();
  static void SetButtons(CCtrlButtonS* button, bool enabled, bool shown);

  // Actions.
  void DoClick(int n);
  void DoOpen();
  void DoActive();
  void UpdateWaitActive();
  void VisitOtherHint();
  void SetFairyTipPos(int n);
  void SetFairyPersist(int cellId);
  void OnGetAllCell();
  void OnUpdateCell(intptr_t data);
  void SetEffect(int n);
  void SetDiamondOpenEffect();

  // The fruit store holds enough for need i of the record (plant 0 and count
  // 0 count as met); all three.
  static bool IsNeedMet(const SHoneyRecord& record, int i);
  static bool CanActivate(const SHoneyRecord& record);
  // The store's count of a plant (the first record), 0 without one.
  static DWORD FruitCount(WORD plantId);
  // The balloon of an opened cell: what its activation asks for.
  static std::string NeedText(const SHoneyRecord& record);

  POINT CellCentre(int n) const { return m_Centres[static_cast<size_t>(n)]; }
  CCtrlButtonS* CellButton(int n) const { return m_CellButtons[static_cast<size_t>(n)]; }
  CCtrlButtonS* OpenButton() const { return m_pOpen; }
  CCtrlButtonS* ActiveButton() const { return m_pActive; }
  const std::vector<WORD>& WaitList() const { return m_WaitActive; }
  const std::vector<CellEffect>& Effects() const { return m_Effects; }
  CFairyTip& Fairy() { return m_Fairy; }
  DWORD LastRequest() const { return m_dwLastRequest; }

 private:
  void DrawSelectCellInfo();
  void DrawPropertyInfo();
  void DrawButtonDisable();
  void DrawHoverCell();
  void DrawCell();
  void DrawWaitActiveCell();
  void DrawSelectCell();
  void DrawDiamondEffect();
  void DrawEffect();
  void DrawFairyTip();
  // Picture image of the pack centred on window point (x, y).
  void DrawCentred(int x, int y, int image, DWORD colour);
  // The cell's picture: plain, or hovered or selected; 0 none.
  static int CellPicture(int n, bool lit);
  void DrawCellAt(int n, bool lit);
  int HoveredCell() const;

  RECT m_HoneyRect{635, 120, 720, 134};
  DWORD m_dwLastRequest = 0;
  std::array<POINT, kCells> m_Centres{};
  std::array<CCtrlButtonS*, kCells> m_CellButtons{};
  CCtrlButtonS* m_pOpen = nullptr;
  CCtrlButtonS* m_pActive = nullptr;
  std::vector<WORD> m_WaitActive;
  std::vector<CellEffect> m_Effects;
  WORD m_wDiamondGrid = kDiamondGrid;
  CMagicEffectPlayer m_DiamondEffect;
  CFairyTip m_Fairy;
};
