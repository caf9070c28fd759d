// The recruit list (839): players looking for a partner, five a page, in the
// text batches of the record message (1094, offered to the window as 3080);
// paging past the rows held asks for the next batch (1093). The player may
// ask the chosen one to be the dating partner or add them as a friend.
#pragma once

#include "data/RecvDataList.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CRecruitLoverWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 139)

 public:
  static constexpr int kRowsPerPage = 5, kLastPage = 20, kWidth = 310, kHeight = 310;
  static constexpr int kRowTop = 80, kRowHeight = 39, kListLeft = 27, kListRight = 291;
  static constexpr char kCellSep = 12, kRowSep = 13;

  CRecruitLoverWndQ();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  // A record message as it arrived: list id, parameter, rows, complete flag.
  void AddRecords(const BYTE* message, int length);
  // The row (0 to 4) of the current page under a window point, or -1.
  int RowAt(int x, int y) const;
  // The name of the selected row, or null.
  const char* SelectedName() const;
  // The class text of a class cell.
  static const char* ClassText(const char* cell);

  CRecvDataList m_List{kRowsPerPage, nullptr, 0, kCellSep, kRowSep};
  int32_t m_nListId = 0;
  WORD m_wParam = 0;
  int m_nSelected = -1;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pAsk = nullptr;
  CCtrlButtonS* m_pFriend = nullptr;
};
