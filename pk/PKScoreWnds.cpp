// The PK scores: both sides of the last fight with each member's score bar
// (884) and the score ranking ten a page (885).
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootPost.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "world/SelfHelper.h"

using namespace arena_rows;

namespace {

constexpr int kRowPicture = 4343, kFlagPicture = 3230;
constexpr int kMarkWin = 4348, kMarkLoss = 4350, kMarkDraw = 4349;
constexpr int kScoreRowTop = 94, kScoreRowStep = 36;
constexpr int kRankRowTop = 120, kRankRowStep = 37;

// Ends the text at `right`: STRLEN gives its drawn width, which is taken off to find the start. A
// text 30 wide with `right` at 235 starts at 205.
void Right(CControl& wnd, int right, int y, const char* text, DWORD colour) {
  wnd.TextOut(right - STRLEN(text, 1), y, text, colour, 0, 0, 0, 1);
}

void ScoreBar(CControl& wnd, int x, int y, int gap, const CPkScore::CMemberScore& m) {
  CSelfHelper::DrawLevelBar(&wnd, x, y, gap, m.m_nLevelFloor, m.m_nLevelScore, m.m_nNextLevelScore, m.m_nScore,
                            m.m_nScoreChange, m.m_byScoreLevel);
}

}  // namespace

// ---- CPKScoreWnd ----------------------------------------------------------

WORD CPKScoreWnd::GetNpcFaceId() { return CPKMgr::m_Score.m_wNpcFace; }

// Several result codes share one mark: 0, 4 and 6 a loss, 1, 3 and 5 a win, 8 a draw. The rest, 2
// and 7 among them, give 0, which OnDraw takes as no picture, so a new code stays unmarked until
// it has a case here.
int CPKScoreWnd::ResultMark(int result) {
  switch (result) {
    case 0:
    case 4:
    case 6:
      return kMarkLoss;
    case 1:
    case 3:
    case 5:
      return kMarkWin;
    case 8:
      return kMarkDraw;
    default:
      return 0;
  }
}

void CPKScoreWnd::OnCreate() {
  GUARD("CPKScoreWnd::OnCreate");
  SetCloseButton(475, 462, 404);
  CreateScroll(534, 91, 22, 363);
  const CPkScore& score = CPKMgr::m_Score;
  // Each side takes a header row besides its members, so sides of 5 and 3 make 6 + 4 = 10 rows.
  // OnDraw must walk the rows the same way, or the scroll range no longer fits what is drawn. The
  // count comes from the score held at creation, so that score must be filled in before the window
  // opens.
  m_nRowCount = static_cast<int>(score.GetMemberCount(0) + 1 + score.GetMemberCount(1) + 1);
  SetScrollRange(m_nRowCount - kShownRows);
  if (m_pScroll) m_pScroll->SetPos(0);
}

void CPKScoreWnd::OnClickCloseButton() { PostWnd(WND_PK_SCORE, 0, 0); }

void CPKScoreWnd::OnDraw() {
  GUARD("CPKScoreWnd::OnDraw");
  const CPkScore& score = CPKMgr::m_Score;
  const DWORD text = KindColour(0);
  for (int i = 0; i < 2; i++) {
    const CGroupArena::CGroupData& team = score.GetTeam(i);
    char line[64];
    std::snprintf(line, sizeof line, "%s%s", team.m_szName, team.m_byTeamSize ? "小队" : "");
    TextOut(175 + 209 * i, 30, line, text, 0, 0, 0, 1);
    if (team.m_byTeamSize) {
      std::snprintf(line, sizeof line, "%d人", team.m_byTeamSize);
      TextOut(175 + 209 * i, 46, line, text, 0, 0, 0, 1);
    }
    if (const int mark = ResultMark(team.m_byResult)) DrawTexById(i == 0 ? 105 : 489, 17, mark, kInterfacePack, arena_rows::kWhite);
  }
  const int first = ScrollPos();
  // `row` runs on across both sides. With 5 and 3 members, side 0 takes rows 0-5 and side 1 rows
  // 6-9; scrolled to 2, the first row drawn is side 0's second member, at y 94.
  int row = 0;
  for (unsigned t = 0; t < 2; t++) {
    const CGroupArena::CGroupData& team = score.GetTeam(static_cast<int>(t));
    const unsigned members = score.GetMemberCount(t);
    for (unsigned k = 0; k <= members; k++, row++) {
      // A row out of view is skipped, but the loop's own step still advances `row`, so later rows
      // keep their numbers.
      if (row < first || row >= first + kShownRows) continue;
      const int y = kScoreRowTop + (row - first) * kScoreRowStep;
      char line[64];
      if (k == 0) {
        TextOut(30, y + 10, "成员信息", text, 0, 0, 0, 1);
        if (team.m_byTeamSize) {
          std::snprintf(line, sizeof line, "平均等级: %d", team.m_byAverageLevel);
          TextOut(105, y + 10, line, text, 0, 0, 0, 1);
        }
        std::snprintf(line, sizeof line, "击敌总人数: %d", team.m_nDefeated);
        TextOut(185, y + 10, line, text, 0, 0, 0, 1);
        TextOut(412, y + 10, "积分", text, 0, 0, 0, 1);
        continue;
      }
      // k = 0 was the header, so this row belongs to member k - 1; a missing member leaves its row
      // blank.
      const CPkScore::CMemberScore* m = score.GetMember(t, k - 1);
      if (!m) continue;
      DrawTexById(23, y + 5, kRowPicture, kInterfacePack, arena_rows::kWhite);
      TextOut(32, y + 12, m->m_szName, StyleColour(), 0, 0, 0, 1);
      // Bit 1 of the flags puts a picture straight after the name, placed by the name's drawn
      // width.
      if (m->m_nFlags & 2) DrawTexById(32 + STRLEN(m->m_szName, 1), y + 8, kFlagPicture, kInterfacePack, arena_rows::kWhite);
      if (const char* job = CPKMgr::GetJobName(m->m_byJob)) TextOut(153, y + 12, job, text, 0, 0, 0, 1);
      std::snprintf(line, sizeof line, "%d级", m->m_byLevel);
      Right(*this, 235, y + 12, line, text);
      std::snprintf(line, sizeof line, "击倒%d人", m->m_nDefeated);
      Right(*this, 312, y + 12, line, text);
      ScoreBar(*this, 326, y, 12, *m);
    }
  }
}

// ---- CPKScoreRankWnd ----------------------------------------------------------

CPKScoreRankWnd::CPKScoreRankWnd() { m_rcWords = RECT{116, 23, 405, 47}; }

WORD CPKScoreRankWnd::GetNpcFaceId() { return CPKMgr::m_ScoreRank.m_wNpcFace; }

void CPKScoreRankWnd::OnCreate() {
  GUARD("CPKScoreRankWnd::OnCreate");
  SetCloseButton(465, 492, 404);
  CreateButton(32, 493, &m_pPrev, 312, 1, 1, nullptr);
  CreateButton(173, 493, &m_pNext, 313, 1, 1, nullptr);
  // Rounds up, so a part-filled last page counts: with ten a page, 23 records give (23 + 9) / 10 =
  // 3.
  m_nPageCount = static_cast<int>((CPKMgr::m_ScoreRank.GetCount() + kPerPage - 1) / kPerPage);
  SetNpcWords();
  Update();
}

// Shows Next only if the first index of the following page has a record. With 20 records on page 1
// (counted from 0) that index is 20, not below 20, so the button goes. Call it after each change
// of m_nPage, or the buttons keep the state of the page before.
void CPKScoreRankWnd::Update() {
  const BYTE prev = m_nPage != 0 ? 1 : 0;
  const BYTE next = static_cast<unsigned>((m_nPage + 1) * m_nPerPage) < CPKMgr::m_ScoreRank.GetCount() ? 1 : 0;
  if (m_pPrev) {
    m_pPrev->SetShow(prev);
    m_pPrev->SetEnable(prev);
  }
  if (m_pNext) {
    m_pNext->SetShow(next);
    m_pNext->SetEnable(next);
  }
}

void CPKScoreRankWnd::SetNpcWords() {
  SetWords("我的这个排名榜中所记录的了我们整个奥维大陆中最优秀的人物，他们可是无数少男少女心目中的偶像；你也想成为万人瞩目的英雄吗？好好努力，你也一定可以上榜的！");
}

bool CPKScoreRankWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPKScoreRankWnd::Msg");
  // The test on `data` keeps a click that names no control from matching a button pointer that is
  // still null. A handled click ends here and does not reach the base class.
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pPrev) {
    if (m_nPage >= 1) m_nPage--;
    Update();
    return true;
  }
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pNext) {
    if (m_nPage < m_nPageCount) m_nPage++;
    Update();
    return true;
  }
  return CPKBaseWndS::Msg(code, type, data);
}

void CPKScoreRankWnd::OnClickCloseButton() { PostWnd(WND_PK_SCORE_RANK, 0, 0); }

void CPKScoreRankWnd::OnDraw() {
  GUARD("CPKScoreRankWnd::OnDraw");
  const DWORD text = KindColour(0);
  arena_rows::Centred(*this, 57, 104, "积分名次", text);
  arena_rows::Centred(*this, 165, 104, "玩家名称", text);
  arena_rows::Centred(*this, 273, 104, "职业", text);
  arena_rows::Centred(*this, 425, 104, "积分", text);
  for (int i = 0; i < m_nPerPage; i++) {
    // The index counts through the whole ranking, so the places run on from page to page: the top
    // row of page 2 is index 20 and shows 21. Past the last record the rows stay blank.
    const int index = m_nPage * m_nPerPage + i;
    const CPkScore::CMemberScore* m = CPKMgr::m_ScoreRank.GetRecord(static_cast<unsigned>(index));
    if (!m) continue;
    const int y = kRankRowTop + kRankRowStep * i;
    DrawTexById(21, y + 5, kRowPicture, kInterfacePack, arena_rows::kWhite);
    char place[16];
    std::snprintf(place, sizeof place, "%d", index + 1);
    arena_rows::Centred(*this, 57, y + 12, place, arena_rows::kWhite);
    arena_rows::Centred(*this, 165, y + 12, m->m_szName, StyleColour());
    arena_rows::Centred(*this, 273, y + 12, CPKMgr::GetJobName(m->m_byJob), arena_rows::kWhite);
    ScoreBar(*this, 324, y, 40, *m);
  }
}
