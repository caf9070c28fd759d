/*
 * Shows competition rankings, one list of rows per board, filled from server replies. Clicks
 * become Request calls that name a board by its bit; replies come in through Msg to ReadReply,
 * which finds the board again and parses the rows into its list, and OnDraw paints the current
 * page of that list. A list's m_bLocked flag stops further parsing. The player's own standing
 * comes from rows already held when the name is among them, and otherwise from a reply marked
 * kOwnRow.
 */
#include "events/OrvekSortWnd.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "world/Character.h"

namespace {

constexpr DWORD kSortWhite = 0xFFFFFFFF;
struct SSortBoard {
  const char* szName;
  const char* szColumn;
};
// The index is the board number and so the bit used in its requests; reordering would put the
// names on other boards.
const SSortBoard kSortBoards[COrvekSortWndQ::kBoards] = {
    {"超级跑环榜", "跑 环 积 分"}, {"疯狂练级榜", "练 级 积 分"}, {"火速送信榜", "送 信 积 分"}, {"至尊等级榜", "玩 家 等 级"}};

}  // namespace

COrvekSortWndQ::COrvekSortWndQ() {
  ClassValues().bFlag = true;
  for (auto& b : boards) b = std::make_unique<CRecvDataList>(kPageSize, nullptr, 0, kCellSep, kRowSep);
}

// The class place is the screen's right edge, centred in height: on an
// 800 x 600 screen the top then lies beside the mini map, the close button
// over it, and the window goes down below the HUD, still at the edge.
bool COrvekSortWndQ::Create(CControl* parent, int page) {
  GUARD("COrvekSortWndQ::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  MoveClearOfHud(*this, EHudMove::kVertical);
  return created;
}

void COrvekSortWndQ::OnCreate() {
  GUARD("COrvekSortWndQ::OnCreate");
  tabs = new CCtrlRadioGroup;
  AddControl(tabs, -1);
  tabs->Create(this, 17, 55, 408, kBoards, 1, 0, 1);
  for (int t = 0; t < kBoards; ++t) {
    if (tabs->m_Buttons.size() <= static_cast<size_t>(t) || !tabs->m_Buttons[t]) continue;
    // The tabs are built but disabled, and just tab 1 stays visible, matching the starting value
    // of board. The size test above covers a group that made fewer buttons.
    tabs->m_Buttons[t]->SetEnable(0);
    if (t != 1) tabs->m_Buttons[t]->SetShow(0);
  }
  const auto make = [this](int x, int y, int style) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, x, y, style, 0);
    return button;
  };
  prevButton = make(118, 309, 312);
  myInfoButton = make(199, 309, 407);
  nextButton = make(291, 309, 313);
  SetCloseButton(333, 15, 1);
}

void COrvekSortWndQ::OnClickCloseButton() { PostWnd(WND_SORT, 0, 0); }

void COrvekSortWndQ::Request(int b, int first, int end) {
  if (g_pGameControl) g_pGameControl->SEND_Arena_Info(1 << b, static_cast<WORD>(first), static_cast<WORD>(end));
}

int COrvekSortWndQ::BoardOf(DWORD recognition) {
  // The method undoes the shift in Request: 8 has the logarithm 3 and gives board 3, while 16
  // gives 4 and is refused. Zero is taken out first, as its logarithm is minus infinity and cannot
  // be rounded to a long.
  if (recognition == 0) return -1;
  const long b = std::lround(std::log2(static_cast<double>(recognition)));
  return b < kBoards ? static_cast<int>(b) : -1;
}

void COrvekSortWndQ::ReadReply(const BYTE* msg, int length) {
  MsgHeader head;
  if (!msg || !ReadMsgHeader(msg, length, head)) return;
  const int b = BoardOf(static_cast<DWORD>(head.recog));
  if (b < 0) {
    LogDroppedFrame("ranking reply of recognition number %d", head.recog);
    return;
  }
  CRecvDataList& list = Board(b);
  if (!list.m_bLocked) {
    list.AnalyseTheData(reinterpret_cast<const char*>(msg + MsgHeader::kSize), length - MsgHeader::kSize);
  }
  // ShowMyInfo checks the index, so a list without rows, which gives -1 here, raises no alert.
  if (head.param1 == kOwnRow) ShowMyInfo(b, list.GetRowCount() - 1);
  // The server's total reached, or passed by a server that sends more rows
  // than it counts: the board takes no more, so its rows cannot grow without
  // end.
  if (!list.m_bLocked && list.GetRowCount() >= head.param3) UpdateListPages(list, true);
}

void COrvekSortWndQ::ShowMyInfo(int b, int row) {
  if (b < 0 || b >= kBoards || row < 0 || row >= Board(b).GetRowCount()) return;
  const CRecvDataList& list = Board(b);
  const auto cell = [&](int column) {
    const char* text = list.GetItem(row, column);
    // A missing cell becomes an empty string, because %s and std::string need a real pointer.
    return text ? text : "";
  };
  char text[256];
  // Rank 0 stands for a player who is enrolled but not yet ranked, so no score is shown.
  if (std::string(cell(COL_RANK)) == "0") {
    snprintf(text, sizeof text, "%s", "目前处于报名状态，尚未排名");
  } else if (b == kLevelBoard) {
    snprintf(text, sizeof text, "您在%s的竞赛中\n等级：%s级\n额外经验：%s\n排名%s", kSortBoards[kLevelBoard].szName,
             cell(COL_LEVEL), cell(COL_SCORE), cell(COL_RANK));
  } else {
    snprintf(text, sizeof text, "您在%s的竞赛中\n得分%s\n排名%s", kSortBoards[b].szName, cell(COL_SCORE), cell(COL_RANK));
  }
  CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
}

bool COrvekSortWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("COrvekSortWndQ::Msg");
  if (code == CN_CLICK) {
    if (tabs && data == reinterpret_cast<intptr_t>(tabs)) {
      if (type < 0 || type >= kBoards) return true;
      board = static_cast<int>(type);
      // The first page is requested when the tab finds an empty, unlocked list; rows already
      // received are shown without a new request.
      if (Board(board).GetRowCount() == 0 && !Board(board).m_bLocked) Request(board, 0, kPageSize);
      return true;
    }
    if (prevButton && data == reinterpret_cast<intptr_t>(prevButton)) {
      // Going back just lowers the page number, down to 0, and sends no request.
      if (Board(board).m_nPage > 0) --Board(board).m_nPage;
      return true;
    }
    if (nextButton && data == reinterpret_cast<intptr_t>(nextButton)) {
      int first = 0, end = 0;
      // Unlike going back, each press here sends the range that NextPage reports.
      Board(board).NextPage(first, end);
      Request(board, first, end);
      return true;
    }
    if (myInfoButton && data == reinterpret_cast<intptr_t>(myInfoButton)) {
      const char* self = g_pCharacter ? g_pCharacter->GetName() : "";
      // The rows held are searched by name first, and the server is asked only when the player is
      // not among them.
      const int row = Board(board).FindRow(self, COL_NAME, 0, Board(board).GetRowCount());
      if (row >= 0) ShowMyInfo(board, row);
      else Request(board, 255, 255);
      return true;
    }
  }
  if (code == kReplyCode) {
    ReadReply(reinterpret_cast<const BYTE*>(data), static_cast<int>(type));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void COrvekSortWndQ::OnDraw() {
  GUARD("COrvekSortWndQ::OnDraw");
  if (!g_pFontCache || board < 0 || board >= kBoards) return;
  const auto text = [this](int x, int y, const char* s) {
    if (s) g_pFontCache->DrawTextA(m_nScreenX + x, m_nScreenY + y, s, kSortWhite, 1, 0, 0, 0);
  };
  text(230, 62, kSortBoards[board].szColumn);
  const CRecvDataList& list = Board(board);
  const int begin = list.GetPageBegin(), end = list.GetPageEnd();
  for (int i = begin; i < end; ++i) {
    // The page end may lie beyond the rows received so far, and rows with too few cells are
    // skipped too.
    if (i >= list.GetRowCount() || list.m_Rows[i].size() < 3) continue;
    // Rows are 23 apart, so the tenth of a page lies at 80 + 23 * 9 = 287.
    const int y = 80 + 23 * (i - begin);
    text(120, y, list.GetItem(i, COL_NAME));
    if (board == kLevelBoard) {
      text(225, y, list.GetItem(i, COL_LEVEL));
      text(240, y, "级+ ");
      text(260, y, list.GetItem(i, COL_SCORE));
    } else {
      text(225, y, list.GetItem(i, COL_SCORE));
    }
    text(329, y, list.GetItem(i, COL_RANK));
  }
}
