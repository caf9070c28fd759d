// CRestaurantTieJiangPuWnd ("铁匠铺"): the smithy, where the player raises
// the strengthening level of the restaurant's cookware. One piece out of the
// four cookware kinds is picked from pages of 20 cells; one attempt is paid
// with restaurant funds or one mystery stone and sent after a 150-frame
// countdown, or attempts repeat until a chosen level is reached. The server's
// answer brings the new level.
#pragma once

#include <vector>

#include "data/Good.h"
#include "restaurant/RestaurantContainer.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRestaurantEnhanceSetWnd;
class CRestaurantIllusmationWnd;

class CRestaurantTieJiangPuWnd : public CRestaurantContainer {
  // No class record of its own: it answers as a restaurant container.
 public:
  static constexpr int kKinds = 4, kCells = 20, kCountdown = 150, kTopLevel = 15;
  static constexpr WORD kStrengthenRequest = 59, kEquipRequest = 57;
  enum : BYTE { MODE_IDLE = 0, MODE_SINGLE = 1, MODE_AUTO = 2 };

  CRestaurantTieJiangPuWnd();
  ~CRestaurantTieJiangPuWnd() override;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;

  // What a piece of cookware costs to strengthen with funds: the u16 of its
  // price field.
  static int StrengthenCost(const tagGood& item);
  // The chance in percent of the next level for a piece; -1 when the data
  // file has no record of that level.
  static int SuccessChance(const tagGood& item);
  // The mystery stone the player carries, or null.
  static tagGood* FindStone();

  // The item of a cell (0-19) on the current page of the checked kind.
  const tagGood* CellItem(int cell) const;
  const tagGood* SelectedItem() const { return m_nSelected < 0 ? nullptr : CellItem(m_nSelected); }
  int Pages() const;
  int ListSize() const;
  void SelectCell(int cell);
  // Whether the selected piece can be paid for; a tip says why not.
  bool CheckResource();

  int ListPage() const { return m_nListPage; }
  int Selected() const { return m_nSelected; }
  int Hover() const { return m_nHover; }
  BYTE Mode() const { return m_byMode; }
  int SingleCountdown() const { return m_nSingleCountdown; }
  int AutoCountdown() const { return m_nAutoCountdown; }
  int TargetLevel() const { return m_nTargetLevel; }
  CCtrlRadioGroup* KindGroup() const { return m_pKinds; }
  CCtrlButtonS* StoneOption() const { return m_pStone; }
  CCtrlButtonS* StrengthenButton() const { return m_pStrengthen; }
  CCtrlButtonS* StopButton() const { return m_pStop; }
  CCtrlButtonS* AutoButton() const { return m_pAuto; }
  CCtrlButtonS* StopAutoButton() const { return m_pStopAuto; }
  CCtrlButtonS* PrevButton() const { return m_pPrev; }
  CCtrlButtonS* NextButton() const { return m_pNext; }
  CCtrlButtonS* HelpButton() const { return m_pHelp; }
  CCtrlButtonS* BuyButton() const { return m_pBuy; }
  CRestaurantEnhanceSetWnd* TargetWnd() const { return m_pTargetWnd; }
  CRestaurantIllusmationWnd* HelpWnd() const { return m_pHelpWnd; }

 private:
  void RefillLists();
  void UpdatePageButtons();
  void StartSingle();
  void EndSingle();
  void StartAuto();
  void EndAuto();
  void OnTargetLevel(int level);
  void OnAnswer(intptr_t type, int level);
  void SendStrengthen();
  void StepCountdowns();
  void DrawBody();
  void DrawPiece(int x, int y, const tagGood& item);
  void ToggleChild(bool help);
  void CloseChild(CControl* child);
  void BuildHoverTip(int x, int y);
  int KindIndex() const;

  CCtrlRadioGroup* m_pKinds = nullptr;
  CCtrlRadioGroup* m_pTitle = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pStrengthen = nullptr;
  CCtrlButtonS* m_pStop = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
  CCtrlButtonS* m_pStopAuto = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pStone = nullptr;
  std::vector<tagGood> m_Lists[kKinds];
  int m_nListPage = 1;
  int m_nHover = -1, m_nSelected = -1;
  int m_nSingleCountdown = 0, m_nAutoCountdown = 0;
  int m_nTargetLevel = 0;
  BYTE m_byMode = MODE_IDLE;
  CMagicEffectPlayer m_Effect;
  tagGood m_DefaultStone;
  CRestaurantIllusmationWnd* m_pHelpWnd = nullptr;
  CRestaurantEnhanceSetWnd* m_pTargetWnd = nullptr;
};
