// The master search: the player searches other players by class, sex and
// level range, pages through the server's answers six rows at a time (the
// next batch asked for only when a page goes beyond the rows held) and picks
// one, to ask for a master (types 0 and 1) or to invite along to the volcano
// island (type 2).
#pragma once

#include <string>

#include "data/RecvDataList.h"
#include "gui/CtrlWindowS.h"

class CChoiceEdit;
class CCtrlButtonS;

class CLookForMasterWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { TYPE_MASTER = 0, TYPE_MASTER_QUIET = 1, TYPE_VOLCANO = 2 };
  enum { EDIT_CLASS, EDIT_SEX, EDIT_LEVEL_LOW, EDIT_LEVEL_HIGH, EDIT_COUNT };
  static constexpr int kRowsPerPage = 6, kWidth = 310, kHeight = 290;
  static constexpr int kRowTop = 142, kRowHeight = 18, kListLeft = 27, kListRight = 291;
  static constexpr char kCellSep = 0x0C, kRowSep = 0x0D;
  static constexpr char kAny[] = "不限";

  CLookForMasterWnd();
  ~CLookForMasterWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // Keeps the type; a master search of type 0 gets its reminder check box.
  void SetType(int type);

  // The search (continuation 0) or the next batch (the continuation value).
  void SendQuery(bool nextBatch);
  // The body of a query: class, sex, lowest and highest level, NUL between.
  std::string QueryBody(bool nextBatch) const;
  // The row under a window point on the current page (0 to 5), or -1.
  int RowAt(int x, int y) const;

  int m_nType = 0;
  CRecvDataList m_List{kRowsPerPage, nullptr, 0, kCellSep, kRowSep};
  int32_t m_nContinuation = 0;
  int m_nSelected = -1;  // the row on the page
  int m_nConfirmRow = -1;  // the row of the table being confirmed
  CChoiceEdit* m_pEdits[EDIT_COUNT] = {};
  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pReminder = nullptr;  // "提示3次以后不要提示", type 0 only
};
