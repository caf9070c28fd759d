// The two pack windows. CCharPackWndS (4380), the classic pack: the body pack
// (pack 1, 6 x 6) and the material pack (pack 7, 6 x 5 of its 15 rows, with a
// scroll bar) on two pages. CNewPackWnd (4360): both packs at once in 4 x 6
// grids with a scroll bar each. Both show the money and the balance, switch to
// the other style and carry the treasure-grid pop.
#pragma once

#include "character/PackPop.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlScroll;

class CCharPackWndS : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(380, 0, 101)

 public:
  enum { PAGE_BODY = 0, PAGE_MATERIAL = 1, PAGE_COUNT = 2 };
  static constexpr int kBodyPack = 1, kMaterialPack = 7;
  static constexpr int kBodyRows = 6, kBodyColumns = 6, kMaterialRows = 6, kMaterialColumns = 5;
  static constexpr int kMaterialTopMax = 9;  // the material pack's 15 rows less the six shown
  static constexpr intptr_t TYPE_PAGE = 6, TYPE_POP = 9;
  static constexpr int kPanelWidth = 360, kPanelHeight = 400;

  CCharPackWndS();
  ~CCharPackWndS() override;
  DECLARE_HELP_FLAG(false)
  // The first material row shown, kept while the window is closed.
  static int& MaterialTop() {
    static int top = 0;
    return top;
  }
  // The chance pop of this class was shown in this run.
  static bool& PopShownThisRun() {
    static bool shown = false;
    return shown;
  }

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnDrawTop() override;
  void OnAfterCreate() override;
  void DoBeforeClose() override;
  void UpdatePop() { m_Pop.Update(PopShownThisRun()); }
  void SetPopText(const SMsg* msg) { m_Pop.SetText(msg); }
  void OnTreasureGrid();
  void DrawPop();

  CCtrlGoodIcon* m_pSlots[kBodyRows * kBodyColumns] = {};
  int m_nSlotCount = 0;
  CCtrlButtonS* m_pTreasureGrid = nullptr;
  CCtrlButtonS* m_pStyle = nullptr;
  CCtrlButtonS* m_pMoney = nullptr;
  CCtrlButtonS* m_pBalance = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  SPackPop m_Pop;

 private:
  void IndexMaterialSlots();
};

class CNewPackWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 211)

 public:
  static constexpr int kRows = 4, kColumns = 6, kGridSlots = kRows * kColumns;
  static constexpr intptr_t TYPE_POP = 9;
  static constexpr int kPanelWidth = 370, kPanelHeight = 490;

  DECLARE_HELP_FLAG(false)
  static bool& PopShownThisRun() {
    static bool shown = false;
    return shown;
  }
  // The last first row of a grid of a pack with that many slots.
  static int ScrollRange(int slots) { return (slots + 5) / 6 - kRows; }

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void OnAfterCreate() override;
  void DoBeforeClose() override;
  void UpdatePop() { m_Pop.Update(PopShownThisRun()); }
  void SetPopText(const SMsg* msg) { m_Pop.SetText(msg); }
  void OnTreasureGrid();
  void DrawPop();

  CCtrlGoodIcon* m_pBody[kGridSlots] = {};
  CCtrlGoodIcon* m_pMaterial[kGridSlots] = {};
  CCtrlScroll* m_pBodyScroll = nullptr;
  CCtrlScroll* m_pMaterialScroll = nullptr;
  CCtrlButtonS* m_pStyle = nullptr;
  CCtrlButtonS* m_pTreasureGrid = nullptr;
  CCtrlButtonS* m_pMoney = nullptr;
  CCtrlButtonS* m_pBalance = nullptr;
  SPackPop m_Pop;
};
