// The competition ranking (850): four boards whose rows the server sends a
// page at a time (code 3082), of which the window shows board 1, and the
// player's own standing on request.
#pragma once

#include <memory>

#include "data/RecvDataList.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;

class COrvekSortWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 124)

 public:
  static constexpr int kBoards = 4, kPageSize = 10, kLevelBoard = 3;
  static constexpr char kCellSep = 12, kRowSep = 13;
  static constexpr WORD kOwnRow = 0xFFFF;
  static constexpr UINT kReplyCode = 3082;
  enum { COL_NAME = 0, COL_LEVEL = 1, COL_SCORE = 2, COL_RANK = 3 };

  COrvekSortWndQ();
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The board of a reply's recognition number: 1, 2, 4 or 8 give 0-3, any
  // other number -1.
  static int BoardOf(DWORD recognition);
  // One reply (header and rows).
  void ReadReply(const BYTE* msg, int length);
  // The alert of a row's standing.
  void ShowMyInfo(int board, int row);
  void Request(int board, int first, int end);
  CRecvDataList& Board(int b) { return *boards[b]; }

  CCtrlRadioGroup* tabs = nullptr;
  CCtrlButtonS* prevButton = nullptr;
  CCtrlButtonS* myInfoButton = nullptr;
  CCtrlButtonS* nextButton = nullptr;
  int board = 1;
  std::unique_ptr<CRecvDataList> boards[kBoards];
};
