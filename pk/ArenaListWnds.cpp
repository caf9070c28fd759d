// The arena lists: single contestants and stakes, a team's members and a
// challenging team (CSingleArenaWndS), teams and matches (CGroupArenaWndS),
// the fights one may watch (CArenaOberveListWnd) and the colour-ball maps
// (CMeleeArenaWndS).
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

using namespace arena_rows;

namespace {

// The group window has its own button height; the other windows that use these constants place
// their buttons at 392.
constexpr int kArenaButtonY = 392, kGroupButtonY = 364;
constexpr int kRefreshX = 34, kRefreshPic = 474;
constexpr int kChallengeX = 197, kChallengePic = 473;
constexpr int kArenaCloseX = 278, kStakeCloseX = 308, kClosePic = 475, kTeamClosePic = 470;
constexpr int kScrollX = 318, kStakeScrollX = 378, kScrollY = 92, kScrollWidth = 22, kScrollHeight = 268;
constexpr int kStakeFrame = 185, kSingleFrame = 162, kStakeWordsWidth = 297;
constexpr int kSingleHighlight = 3190, kStakeHighlight = 4352, kGroupHighlight = 3191, kObserveHighlight = 3194;
constexpr int kSortY = 73;
constexpr int kSummaryY = 367;
constexpr float kRowPortraitZoom = 0.45f;
constexpr int kRowPortraitBox = 31;

// The sort buttons of the list header: x, picture, key; the stake column only
// in kind 4.
struct SSortButton {
  int nX;
  int nPicture;
  BYTE byKey;
};
// The position in this table is also the index into m_pSort: CreateSortButtons fills the slot and
// Msg reads the key back by the same index. Reordering the entries moves both together, but the
// loops count on five of them.
const SSortButton kSortButtons[5] = {{97, 477, 2}, {164, 476, 1}, {218, 479, 7}, {320, 541, 24}, {273, 478, 8}};
constexpr BYTE kStakeKey = 24;

const char kSummaryHead[] = "综合      队伍人数     平均等级";

// A click message carries the address of the clicked button in data. A null button matches
// nothing, so callers may test buttons that their mode did not create, provided the pointer is
// null.
bool IsClick(UINT code, intptr_t data, const CCtrlButtonS* button) {
  return code == CN_CLICK && button && reinterpret_cast<const CCtrlButtonS*>(data) == button;
}

// Sends an arena query whose body is the text without its terminator; a null text goes out with
// length 0. Does nothing while there is no game control.
void Query(BYTE kind, BYTE second, WORD face, const char* text) {
  if (!g_pGameControl) return;
  g_pGameControl->SEND_QueryArena(kind, second, face, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

// The portrait, names, level, profession and difficulty of a record's row at
// the row's corner.
void DrawRecordRow(CControl& wnd, const CArenaBlock::CSingleData& rec, int x, int y, DWORD colour) {
  const BYTE outline = StyleOutline();
  CSelfHelper::DrawPortait(&wnd, x, y, kRowPortraitBox, kRowPortraitBox, rec.m_wLook, rec.m_wLookKind,
                           rec.m_byLookVariant, kRowPortraitZoom);
  // With a subtitle the two lines share the row, at y + 3 and y + 17; a name alone sits between
  // them at y + 10.
  if (rec.m_szSubTitle[0]) {
    Centred(wnd, x + 84, y + 3, rec.m_szName, colour, outline);
    Centred(wnd, x + 84, y + 17, rec.m_szSubTitle, colour, outline);
  } else {
    Centred(wnd, x + 84, y + 10, rec.m_szName, colour, outline);
  }
  char level[16];
  std::snprintf(level, sizeof level, "%d", rec.m_byLevel);
  Centred(wnd, x + 160, y + 10, level, colour, outline);
  Centred(wnd, x + 210, y + 10, CPKMgr::GetJobName(rec.m_byJob), colour, outline);
  Centred(wnd, x + 263, y + 10, CPKMgr::GetDifficultyName(rec.m_byDifficulty),
          CPKMgr::GetDifficultyColor(rec.m_byDifficulty), outline);
}

// The headings and the figures are two separate texts. The figures start 104 pixels right of the
// heading, and the padding in both strings is what lines them up, so a change to one needs the
// other adjusted.
void DrawSummary(CControl& wnd, int x, int y, unsigned count, int average, BYTE outline) {
  wnd.TextOut(x + 10, y, kSummaryHead, 0xFFFFFFFF, 0, 0, outline, 1);
  char values[48];
  std::snprintf(values, sizeof values, "%3d            %3d", static_cast<int>(count), average);
  wnd.TextOut(x + 114, y, values, 0xFFFFFFFF, 0, 0, outline, 1);
}

}  // namespace

// ---- CSingleArenaWndS ----------------------------------------------------------

CSingleArenaWndS::CSingleArenaWndS(int kind) { SetKind(kind); }

// The kind decides which list Block returns, which buttons OnCreate makes and how the rows are
// drawn, so it has to be set before OnCreate runs.
void CSingleArenaWndS::SetKind(int kind) {
  m_dwKind = static_cast<DWORD>(kind);
  // The qualified call binds to this class's own SetClassFrame and bypasses any override, which
  // suits a method that the constructor calls.
  CSingleArenaWndS::SetClassFrame(kind == KIND_STAKE ? kStakeFrame : kSingleFrame);
  if (kind == KIND_STAKE) m_rcWords.right = kStakeWordsWidth;
}

// A challenging team's answer: 2, accepted or not, the team's name.
CSingleArenaWndS::~CSingleArenaWndS() {
  // The answer leaves from the destructor, so accepting and closing share one path and differ in
  // m_bAccepted alone. OnCreate sets m_bAnswerOnClose, and the team is read from the challenge
  // list at this moment, so the list must still hold it.
  if (m_dwKind != KIND_TEAM_CHALLENGE || !m_bAnswerOnClose) return;
  const CGroupArena::CGroupData* team = CPKMgr::m_ChallengeList.GetGroupData(0);
  if (team && g_pGameControl) {
    g_pGameControl->SEND_AnswerChallenge(2, m_bAccepted, team->m_szName, static_cast<int>(std::strlen(team->m_szName)));
  }
}

// Single fights and stakes share one list, so sorting or refilling it affects both kinds. An
// unknown kind gives null, which the callers test for.
CArenaBlock* CSingleArenaWndS::Block() const {
  switch (m_dwKind) {
    case KIND_SINGLE:
    case KIND_STAKE:
      return &CPKMgr::m_SingleList;
    case KIND_TEAM:
      return &CPKMgr::m_GroupList;
    case KIND_TEAM_CHALLENGE:
      return &CPKMgr::m_ChallengeList;
    default:
      return nullptr;
  }
}

void CSingleArenaWndS::OnCreate() {
  GUARD("CSingleArenaWndS::OnCreate");
  const int kind = static_cast<int>(m_dwKind);
  if (kind == KIND_TEAM_CHALLENGE) {
    CreateButton(kAcceptX, kArenaButtonY, &m_pChallenge, kAcceptPicture, 1, 1, nullptr);
    // In a challenge the close button doubles as the refusal: it leaves m_bAccepted untouched, and
    // the destructor sends the answer.
    SetCloseButton(kRefuseX, kArenaButtonY, kRefusePicture);
    m_bAnswerOnClose = 1;
    StartCountdown();
  } else if (kind == KIND_SINGLE || kind == KIND_STAKE) {
    CreateButton(kRefreshX, kArenaButtonY, &m_pRefresh, kRefreshPic, 1, 1, nullptr);
    // A list status of 1 leaves out the challenge button; m_pChallenge is then not filled here.
    if (CPKMgr::m_SingleList.m_byStatus != 1) CreateButton(kChallengeX, kArenaButtonY, &m_pChallenge, kChallengePic, 1, 1, nullptr);
    SetCloseButton(kind == KIND_STAKE ? kStakeCloseX : kArenaCloseX, kArenaButtonY, kClosePic);
  } else {
    SetCloseButton(kArenaCloseX, kArenaButtonY, kind == KIND_TEAM ? kTeamClosePic : kClosePic);
  }
  CreateScroll(kind == KIND_STAKE ? kStakeScrollX : kScrollX, kScrollY, kScrollWidth, kScrollHeight);
  // Update comes after CreateScroll because it sets the scroll range, and before SetNpcWords
  // because it moves the selection to row 0, the row the words then describe.
  Update();
  SetNpcWords();
  if (kind == KIND_SINGLE || kind == KIND_STAKE) CreateSortButtons();
}

void CSingleArenaWndS::CreateSortButtons() {
  for (int i = 0; i < 5; i++) {
    // Skipping the stake column leaves its slot in m_pSort unused instead of closing the gap, so
    // the later button keeps the index of its table entry.
    if (kSortButtons[i].byKey == kStakeKey && m_dwKind != KIND_STAKE) continue;
    CreateButton(kSortButtons[i].nX, kSortY, &m_pSort[i], kSortButtons[i].nPicture, 1, 1, nullptr);
  }
}

// The two team kinds ignore sorting, and OnCreate gives them no sort buttons.
void CSingleArenaWndS::SortElem(BYTE key) {
  if (m_dwKind == KIND_SINGLE || m_dwKind == KIND_STAKE) CPKMgr::m_SingleList.SortByElem(key);
}

// Rows count from 0 over the whole list, not from the top of the visible part. The result may be
// null, and callers must check it.
const CArenaBlock::CSingleData* CSingleArenaWndS::GetElem(int row) {
  const CArenaBlock* block = Block();
  return block && row >= 0 ? block->GetData(static_cast<unsigned>(row)) : nullptr;
}

WORD CSingleArenaWndS::GetNpcFaceId() {
  const CArenaBlock* block = Block();
  return block ? block->m_wNpcFace : 0;
}

void CSingleArenaWndS::Update() {
  const CArenaBlock* block = Block();
  m_nRowCount = block ? static_cast<int>(block->GetCount()) : 0;
  // The range is the number of rows that do not fit: 12 records with 5 visible rows give 7. With
  // fewer records than rows the argument is negative.
  SetScrollRange(m_nRowCount - m_nVisibleRows);
  m_nSelected = 0;
}

void CSingleArenaWndS::SetNpcWords() {
  // Cleared first, so each early return below leaves the window without words instead of with
  // those of an earlier selection.
  m_szNpcWords[0] = 0;
  if (m_dwKind == KIND_TEAM_CHALLENGE) {
    const CGroupArena::CGroupData* team = CPKMgr::m_ChallengeList.GetGroupData(0);
    const char* difficulty = team ? CPKMgr::GetDifficultyName(team->m_byDifficulty) : nullptr;
    if (!difficulty) return;
    char words[512];
    std::snprintf(words, sizeof words, "一支%d人小队向你发起了挑战,%s和对方的战斗将是%s的。你想接受这个挑战吗?",
                  team->m_byTeamSize, YouWord(), difficulty);
    SetWords(words);
    return;
  }
  if (m_dwKind != KIND_SINGLE && m_dwKind != KIND_STAKE) return;
  const CArenaBlock::CSingleData* rec = GetElem(m_nSelected);
  const char* job = rec ? CPKMgr::GetJobName(rec->m_byJob) : nullptr;
  const char* difficulty = rec ? CPKMgr::GetDifficultyName(rec->m_byDifficulty) : nullptr;
  // Both names are needed for the sentence; a missing record or an unknown job or difficulty ends
  // here, before a null could reach the %s fields.
  if (!job || !difficulty) return;
  char words[512];
  std::snprintf(words, sizeof words, "你选择的对手是%s%s,%s和对方的战斗将是%s的。", job, rec->m_szName, YouWord(),
                difficulty);
  SetWords(words);
}

void CSingleArenaWndS::Challenge() {
  const CArenaBlock::CSingleData* rec = GetElem(m_nSelected);
  // Without a valid selection nothing is sent and the window is not told to close.
  if (!rec || m_nSelected >= m_nRowCount) return;
  // The opponent is identified by name. The stake list uses query kind 13 where the single list
  // uses 1; the message posted next is the same one the close button posts.
  Query(m_dwKind == KIND_STAKE ? 13 : 1, 0, CPKMgr::m_SingleList.m_wNpcFace, rec->m_szName);
  PostWnd(WND_SINGLE_ARENA, 0, 0);
}

bool CSingleArenaWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSingleArenaWndS::Msg");
  if (IsClick(code, data, m_pRefresh)) {
    // This reorders the records already held; no query is sent here.
    CPKMgr::m_SingleList.SortData();
    return true;
  }
  if (IsClick(code, data, m_pChallenge)) {
    if (m_dwKind == KIND_TEAM_CHALLENGE) {
      // The flag must be set before the window is posted, because the destructor reads it when it
      // sends the answer.
      m_bAccepted = 1;
      PostWnd(WND_ARENA, 0, 0);
    } else {
      Challenge();
    }
    return true;
  }
  for (int i = 0; i < 5; i++) {
    if (IsClick(code, data, m_pSort[i])) {
      // Button i belongs to entry i of kSortButtons, which supplies the key.
      SortElem(kSortButtons[i].byKey);
      return true;
    }
  }
  return CPKBaseWndS::Msg(code, type, data);
}

// The close message must name the window that is open: a team challenge goes by WND_ARENA, the
// other kinds by WND_SINGLE_ARENA.
void CSingleArenaWndS::OnClickCloseButton() { PostWnd(m_dwKind == KIND_TEAM_CHALLENGE ? WND_ARENA : WND_SINGLE_ARENA, 0, 0); }

void CSingleArenaWndS::DrawSingleRows(DWORD highlight) {
  const int first = ScrollPos();
  for (int r = 0; r < m_nVisibleRows; r++) {
    // The index is absolute: with a scroll position of 3, the third visible row shows record 5.
    // Since m_nSelected is compared with it, the highlight moves with its record when the list
    // scrolls.
    const int index = first + r;
    const CArenaBlock::CSingleData* rec = GetElem(index);
    if (!rec) break;
    const int x = m_nListX, y = m_nListY + r * m_nRowHeight;
    const bool selected = index == m_nSelected;
    if (selected) DrawTexById(x - 2, y - 2, static_cast<int>(highlight), kInterfacePack, 0xFFFFFFFF);
    DrawRecordRow(*this, *rec, x, y, selected ? SelectedColour() : StyleColour());
    if (m_dwKind == KIND_STAKE) {
      char stake[24];
      // Stakes are shown in units of ten thousand, and the division drops the rest: 25000 reads as
      // 2万 and anything under 10000 as 0万.
      std::snprintf(stake, sizeof stake, "%u万", rec->m_dwMoney / 10000u);
      TextOut(x + 320, y + 10, stake, 0xFFFFFFFF, 0, 0, StyleOutline(), 1);
    }
  }
  if (m_dwKind == KIND_TEAM || m_dwKind == KIND_TEAM_CHALLENGE) {
    const CArenaBlock* block = Block();
    const int average = block ? block->GetAverageLevel() : 0;
    // The team's summary line is left out for an empty list or an average level of 0.
    if (block && block->GetCount() > 0 && average != 0) {
      DrawSummary(*this, m_nListX, kSummaryY, block->GetCount(), average, 0);
    }
  }
}

void CSingleArenaWndS::OnDraw() {
  GUARD("CSingleArenaWndS::OnDraw");
  DrawSingleRows(m_dwKind == KIND_STAKE ? kStakeHighlight : kSingleHighlight);
}

// ---- CGroupArenaWndS ----------------------------------------------------------

CGroupArenaWndS::CGroupArenaWndS() : CSingleArenaWndS(KIND_SINGLE) {
  m_nVisibleRows = 4;
  m_nRowHeight = 69;
}

// In match mode the face and the rows come from the match list.
WORD CGroupArenaWndS::GetNpcFaceId() {
  return m_dwMode == MODE_MATCHES ? CPKMgr::m_MatchList.m_wNpcFace : CPKMgr::m_GroupList.m_wNpcFace;
}

// Must pick the same list as GroupAt, because Msg checks the selection against this count before
// reading the record there.
unsigned CGroupArenaWndS::ShownCount() const {
  return m_dwMode == MODE_MATCHES ? CPKMgr::m_MatchList.GetMatchCount() : CPKMgr::m_GroupList.GetGroupCount();
}

const CGroupArena::CGroupData* CGroupArenaWndS::GroupAt(int row) const {
  if (row < 0) return nullptr;
  if (m_dwMode == MODE_MATCHES) return CPKMgr::m_MatchList.GetMatchData(static_cast<unsigned>(row));
  return CPKMgr::m_GroupList.GetGroupData(static_cast<unsigned>(row));
}

// A team record is passed on as a CSingleData, so the shared row code can draw and name a team
// like a single contestant.
const CArenaBlock::CSingleData* CGroupArenaWndS::GetElem(int row) { return GroupAt(row); }

void CGroupArenaWndS::SortElem(BYTE key) {
  if (m_dwMode == MODE_MATCHES) CPKMgr::m_MatchList.SortMatchByElem(key);
  else CPKMgr::m_GroupList.SortByElem(key);
}

void CGroupArenaWndS::OnCreate() {
  GUARD("CGroupArenaWndS::OnCreate");
  SetCloseButton(kArenaCloseX, kGroupButtonY, kClosePic);
  CreateScroll(kScrollX, 90, kScrollWidth, kScrollHeight);
  if (m_dwMode == MODE_MATCHES) {
    const BYTE status = CPKMgr::m_MatchList.m_byStatus;
    // Each status bit hides one sign-up button: status 1 leaves just the second, status 2 just the
    // first, and 3 neither.
    if (!(status & 1)) CreateButton(kRefreshX, kGroupButtonY, &m_pSignUp[0], 299, 1, 1, nullptr);
    if (!(status & 2)) CreateButton(150, kGroupButtonY, &m_pSignUp[1], 99, 1, 1, nullptr);
  } else {
    CreateButton(kRefreshX, kGroupButtonY, &m_pRefresh, kRefreshPic, 1, 1, nullptr);
    if (CPKMgr::m_GroupList.m_byStatus != 1) CreateButton(kChallengeX, kGroupButtonY, &m_pChallenge, kChallengePic, 1, 1, nullptr);
    CreateButton(110, kGroupButtonY, &m_pMembers, 469, 1, 1, nullptr);
  }
  CreateSortButtons();
  Update();
  SetNpcWords();
}

// Unlike the base version this keeps m_nSelected, so a refreshed list does not lose the player's
// choice. The selection may then lie past the end of a shorter list, which Msg allows for.
void CGroupArenaWndS::Update() {
  m_nRowCount = static_cast<int>(ShownCount());
  SetScrollRange(m_nRowCount - m_nVisibleRows);
}

void CGroupArenaWndS::SetNpcWords() {
  m_szNpcWords[0] = 0;
  const CGroupArena::CGroupData* rec = GroupAt(m_nSelected);
  const char* difficulty = rec ? CPKMgr::GetDifficultyName(rec->m_byDifficulty) : nullptr;
  if (!difficulty) return;
  char words[512];
  std::snprintf(words, sizeof words, "你选择的对战队伍是个%d人小队，%s和对方的战斗将是%s的。", rec->m_byTeamSize,
                YouWord(), difficulty);
  SetWords(words);
}

bool CGroupArenaWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGroupArenaWndS::Msg");
  const WORD face = GetNpcFaceId();
  // Checked on each message because the list can shrink while the selection stays. The test for a
  // negative value comes first, before the cast to unsigned would turn it into a huge number.
  const bool selectedShown = m_nSelected >= 0 && static_cast<unsigned>(m_nSelected) < ShownCount();
  if (IsClick(code, data, m_pRefresh)) {
    CPKMgr::m_GroupList.SortData();
    return true;
  }
  if (IsClick(code, data, m_pChallenge) || IsClick(code, data, m_pMembers)) {
    const bool challenge = IsClick(code, data, m_pChallenge);
    const CGroupArena::CGroupData* rec = selectedShown ? GroupAt(m_nSelected) : nullptr;
    // The click counts as handled even with no team selected; nothing is sent and the window
    // stays.
    if (!rec) return true;
    Query(challenge ? 2 : 3, 0, face, rec->m_szName);
    // Asking for the members (query 3) leaves the window alone; a challenge (query 2) posts the
    // same message as the close button.
    if (challenge) PostWnd(WND_GROUP_ARENA, 0, 0);
    return true;
  }
  for (int side = 0; side < 2; side++) {
    if (!IsClick(code, data, m_pSignUp[side])) continue;
    // Signing up sends the player's own name, with 1 for the first button and 0 for the second.
    Query(7, side == 0 ? 1 : 0, face, OwnName());
    PostWnd(WND_GROUP_ARENA, 0, 0);
    return true;
  }
  // Type 3 of the window's own message means a recount of the rows; closing posts type 0 under the
  // same code.
  if (code == WND_GROUP_ARENA && type == 3) {
    Update();
    return true;
  }
  // The sort buttons are handled by the base class. Its branches for refresh and challenge are not
  // reached from here, as both clicks were taken above.
  return CSingleArenaWndS::Msg(code, type, data);
}

void CGroupArenaWndS::OnClickCloseButton() { PostWnd(WND_GROUP_ARENA, 0, 0); }

void CGroupArenaWndS::OnDraw() {
  GUARD("CGroupArenaWndS::OnDraw");
  const int first = ScrollPos();
  for (int r = 0; r < m_nVisibleRows; r++) {
    const int index = first + r;
    const CGroupArena::CGroupData* rec = GroupAt(index);
    if (!rec) break;
    const int x = m_nListX, y = m_nListY + r * m_nRowHeight;
    const bool selected = index == m_nSelected;
    if (selected) DrawTexById(x - 3, y - 3, kGroupHighlight, kInterfacePack, 0xFFFFFFFF);
    DrawRecordRow(*this, *rec, x, y, selected ? SelectedColour() : StyleColour());
    // Here the summary belongs to each row and shows that team's size and average level; the
    // single window draws one for the whole list.
    DrawSummary(*this, x, y + 37, rec->m_byTeamSize, rec->m_byAverageLevel, StyleOutline());
  }
}

// ---- CArenaOberveListWnd ----------------------------------------------------------

CArenaOberveListWnd::CArenaOberveListWnd() : CSingleArenaWndS(KIND_SINGLE) {
  m_nVisibleRows = 5;
  m_nRowHeight = 54;
  m_nListX = 21;
  m_nListY = 94;
  m_nListWidth = 297;
}

// The tabs show three parts of one observe list, chosen by kind 1, 2 or 5. Record uses the same
// cases and must be changed together with this.
int CArenaOberveListWnd::RecordCount() const {
  const CMatchArena& list = CPKMgr::m_ObserveList;
  switch (m_dwListKind) {
    case 1:
      return static_cast<int>(list.GetCount());
    case 2:
      return static_cast<int>(list.GetGroupCount());
    case 5:
      return static_cast<int>(list.GetMatchCount());
    default:
      return 0;
  }
}

const CArenaBlock::CSingleData* CArenaOberveListWnd::Record(int index) const {
  if (index < 0) return nullptr;
  const CMatchArena& list = CPKMgr::m_ObserveList;
  const unsigned i = static_cast<unsigned>(index);
  switch (m_dwListKind) {
    case 1:
      return list.GetData(i);
    case 2:
      return list.GetGroupData(i);
    case 5:
      return list.GetMatchData(i);
    default:
      return nullptr;
  }
}

// A row is one fight and covers two neighbouring records: row 3 holds records 6 and 7, and the
// left one, 6, stands for it.
const CArenaBlock::CSingleData* CArenaOberveListWnd::GetElem(int row) { return Record(2 * row); }

WORD CArenaOberveListWnd::GetNpcFaceId() { return CPKMgr::m_ObserveList.m_wNpcFace; }

void CArenaOberveListWnd::OnCreate() {
  GUARD("CArenaOberveListWnd::OnCreate");
  CreateButton(70, 365, &m_pWatch, 492, 1, 1, nullptr);
  // The tabs are in the order of the kinds array in Msg, which turns the index of a clicked tab
  // into the list kind.
  const int tabX[3] = {108, 158, 208}, tabPic[3] = {489, 490, 491};
  for (int i = 0; i < 3; i++) CreateButton(tabX[i], 72, &m_pTabs[i], tabPic[i], 1, 1, nullptr);
  SetCloseButton(210, 365, kClosePic);
}

void CArenaOberveListWnd::Update() {
  // Two records make a row, so 7 records count as 3 rows; a last record without a partner is not
  // counted.
  m_nRowCount = RecordCount() / 2;
  m_nSelected = 0;
}

bool CArenaOberveListWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CArenaOberveListWnd::Msg");
  if (IsClick(code, data, m_pWatch)) {
    // The row count test admits full pairs only. The fight is named by its left contestant; if the
    // test fails no query goes out, but the window message below is posted all the same.
    if (const CArenaBlock::CSingleData* left = Record(2 * m_nSelected); left && m_nSelected < m_nRowCount) {
      Query(4, 0, CPKMgr::m_ObserveList.m_wNpcFace, left->m_szName);
    }
    PostWnd(WND_ARENA_OBSERVE_LIST, 0, 0);
    return true;
  }
  const DWORD kinds[3] = {1, 2, 5};
  for (int i = 0; i < 3; i++) {
    if (!IsClick(code, data, m_pTabs[i])) continue;
    m_dwListKind = kinds[i];
    // Switching the tab recounts the rows and puts the selection back to the first one, since the
    // old row number belongs to another list.
    Update();
    return true;
  }
  return CSingleArenaWndS::Msg(code, type, data);
}

void CArenaOberveListWnd::OnClickCloseButton() { PostWnd(WND_ARENA_OBSERVE_LIST, 0, 0); }

void CArenaOberveListWnd::OnDraw() {
  GUARD("CArenaOberveListWnd::OnDraw");
  for (int r = 0; r < m_nVisibleRows; r++) {
    const int x = m_nListX, y = m_nListY + r * m_nRowHeight;
    // The loop stops at the first row without a left record; m_nRowCount plays no part here.
    if (!Record(2 * r)) break;
    const bool selected = r == m_nSelected;
    if (selected) DrawTexById(x - 2, y - 2, kObserveHighlight, kInterfacePack, 0xFFFFFFFF);
    const DWORD colour = selected ? SelectedColour() : StyleColour();
    for (int side = 0; side < 2; side++) {
      const CArenaBlock::CSingleData* rec = Record(2 * r + side);
      if (!rec) break;
      // The portraits stand side by side in the middle and the texts outside them: the left text
      // is centred at x + 49, the right one at x + 248.
      const int px = x + (side == 0 ? 99 : 168);
      CSelfHelper::DrawPortait(this, px, y + 9, kRowPortraitBox, kRowPortraitBox, rec->m_wLook, rec->m_wLookKind,
                               rec->m_byLookVariant, kRowPortraitZoom);
      char label[24];
      if (m_dwListKind == 1) std::snprintf(label, sizeof label, "等级: %d", rec->m_byLevel);
      else std::snprintf(label, sizeof label, "%d人队", static_cast<const CGroupArena::CGroupData*>(rec)->m_byTeamSize);
      char line[64];
      std::snprintf(line, sizeof line, "%s  %s", label, rec->m_szName);
      const int cx = side == 0 ? px - 50 : px + 80;
      Centred(*this, cx, y + 9, line, colour, StyleOutline());
      Centred(*this, cx, y + 25, rec->m_szSubTitle, colour, StyleOutline());
    }
  }
}

// ---- CMeleeArenaWndS ----------------------------------------------------------

WORD CMeleeArenaWndS::GetNpcFaceId() { return CPKMgr::m_MeleeMaps.m_wNpcFace; }

void CMeleeArenaWndS::OnCreate() {
  GUARD("CMeleeArenaWndS::OnCreate");
  SetCloseButton(280, kArenaButtonY, 404);
  const BYTE status = CPKMgr::m_MeleeMaps.m_byStatus;
  // The status bits work as in the match mode of CGroupArenaWndS: bit 0 hides the first sign-up
  // button, bit 1 the second.
  if (!(status & 1)) CreateButton(kRefreshX, kArenaButtonY, &m_pSignUp[0], 299, 1, 1, nullptr);
  if (!(status & 2)) CreateButton(150, kArenaButtonY, &m_pSignUp[1], 99, 1, 1, nullptr);
  CreateButton(164, kSortY, &m_pSort[0], 101, 1, 1, nullptr);
  CreateButton(218, kSortY, &m_pSort[1], 311, 1, 1, nullptr);
  CreateScroll(kScrollX, kScrollY, kScrollWidth, kScrollHeight);
  SetNpcWords();
  Update();
}

// The selection is kept, so Msg compares it with the new row count before it uses it.
void CMeleeArenaWndS::Update() {
  m_nRowCount = static_cast<int>(CPKMgr::m_MeleeMaps.GetCount());
  SetScrollRange(m_nRowCount - m_nVisibleRows);
}

void CMeleeArenaWndS::SetNpcWords() { SetWords("您想报名参加刺激的彩球大赛吗？"); }

bool CMeleeArenaWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMeleeArenaWndS::Msg");
  for (int side = 0; side < 2; side++) {
    if (!IsClick(code, data, m_pSignUp[side])) continue;
    const CMapBlock::CMapData* map =
        m_nSelected >= 0 && m_nSelected < m_nRowCount ? CPKMgr::m_MeleeMaps.GetData(m_nSelected) : nullptr;
    // The map is named by its key, not by the name shown in the list. Without a valid selection
    // the query is skipped, yet the window message is still posted.
    if (map) Query(6, side == 0 ? 1 : 0, CPKMgr::m_MeleeMaps.m_wNpcFace, map->m_szKey);
    PostWnd(WND_MELEE_ARENA, 0, 0);
    return true;
  }
  if (IsClick(code, data, m_pSort[0]) || IsClick(code, data, m_pSort[1])) {
    // The first button sorts by key 13, the second by 14; these keys are passed directly and do
    // not come from kSortButtons.
    CPKMgr::m_MeleeMaps.SortByElem(IsClick(code, data, m_pSort[0]) ? 13 : 14);
    return true;
  }
  // For this window type 2 asks for a recount, where the group window uses type 3.
  if (code == WND_MELEE_ARENA && type == 2) {
    Update();
    return true;
  }
  return CPKBaseWndS::Msg(code, type, data);
}

void CMeleeArenaWndS::OnClickCloseButton() { PostWnd(WND_MELEE_ARENA, 0, 0); }

void CMeleeArenaWndS::OnDraw() {
  GUARD("CMeleeArenaWndS::OnDraw");
  const int first = ScrollPos();
  for (int r = 0; r < m_nVisibleRows; r++) {
    const int index = first + r;
    const CMapBlock::CMapData* map = CPKMgr::m_MeleeMaps.GetData(static_cast<unsigned>(index));
    // GetData ends the loop by giving null, so a list shorter than the visible rows leaves the
    // rest of the area empty.
    if (!map) break;
    const int x = m_nListX, y = m_nListY + r * m_nRowHeight;
    const bool selected = index == m_nSelected;
    if (selected) DrawTexById(x - 2, y - 2, kSingleHighlight, kInterfacePack, 0xFFFFFFFF);
    const DWORD colour = selected ? SelectedColour() : StyleColour();
    const BYTE outline = StyleOutline();
    Centred(*this, x + 84, y + 10, map->m_szName, colour, outline);
    char count[16];
    std::snprintf(count, sizeof count, "%d", map->m_wCount);
    Centred(*this, x + 160, y + 10, count, colour, outline);
    Centred(*this, x + 210, y + 10, CPKMgr::GetMeleeStateName(map->m_byState), colour, outline);
  }
}
