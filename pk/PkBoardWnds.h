// The arena board's windows: CPkBoardWnd (890) shows the board of
// CPkBoardMgr (level tabs, ten contestant cells a page, the watched pair with
// its members' health and countdown, the commentary) and places bets through
// CPkBoardMiscWnd (891), which asks for the amount.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CRichTextViewer;

class CPkBoardWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 184)

 public:
  static constexpr int kColumns = 2, kRows = 5, kPerPage = kColumns * kRows;
  static constexpr UINT kLinkCode = 527;
  static constexpr UINT kAnswerCode = 3111;

  CPkBoardWnd();
  ~CPkBoardWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  // Board op 1 without body, then the board is emptied.
  void ClearMgrData();
  void Update(bool reset);
  void ChangeDetailButtonType();
  // The larger member count of the two watched groups.
  int FindMatchSize();
  // The bet question on the watched group; false when none is watched.
  bool BetQuestion(std::string& question, int& groupId);

  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pDetail = nullptr;
  CCtrlButtonS* m_pBet = nullptr;
  CCtrlButtonS* m_pDetailUp = nullptr;
  CCtrlButtonS* m_pDetailDown = nullptr;
  CRichTextViewer* m_pViewer = nullptr;
  int m_nPageCount = 0;
  int m_nPage = 0;
  int m_nGridX = 18, m_nGridY = 75;
  int m_nCellWidth = 188, m_nCellHeight = 94;
  int m_nDetailOffset = 0;
  BYTE m_bExpanded = 0;
  int m_nDetailX = 408, m_nDetailY = 67, m_nDetailColumn = 183, m_nDetailRow = 50;
  int m_nViewerX = 408, m_nViewerY = 0, m_nViewerWidth = 362, m_nViewerHeight = 0;
  int m_nBaseHeight = 20;
  int m_nDetailHeight = 0;
  int m_nLevel = 0;

 private:
  void DrawMatchCell(int level, int index, int x, int y);
  void DrawMatchDetail(int groupId, int member, int x, int y, int width);
  void DrawGrayRect(int x, int y, int height);
  void RebuildLevelTabs();
};

class CPkBoardMiscWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 44)

 public:
  static constexpr int kAmounts[7] = {0, 100, 1000, 10000, 50000, 200000, 1000000};

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  int32_t m_nTarget = 0;
};
