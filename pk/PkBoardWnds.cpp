/*
 * Draws the arena board and its bet prompt from the state held by CPkBoardMgr, and turns clicks
 * into board operations sent through g_pGameControl. Groups are looked up afresh at each drawing,
 * so the board window itself keeps view state such as level, page, expansion and scroll offset. A
 * WND_PK_BOARD message of type 3 runs Update, which recounts the pages, sets the detail buttons
 * and rebuilds the level tabs. A bet passes from BetQuestion through posted messages to the prompt
 * window, whose amount links send it.
 */
#include "pk/PkBoardWnds.h"

#include <algorithm>
#include <cstdio>

#include "engine/game/RootWindow.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/RichTextViewer.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "pk/PkBoardMgr.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

using namespace arena_rows;

namespace {

constexpr int kBoardFont = 1;
constexpr int kTabsX = 25, kTabsY = 56, kTabGap = 8;
constexpr int kDetailTogglePic = 543, kDetailToggleExpandedPic = 524;
constexpr int kWatchedCell = 4353, kCell = 4391, kCountdownPic = 4392;
constexpr int kGrayTop = 4354, kGrayMiddle = 4355, kGrayBottom = 4356;
constexpr int kShownMembers = 5;
// The commentary panel ends at this y whatever the detail panel's height; only its top edge moves.
constexpr int kViewerBottom = 565;
constexpr int kHealthCells = 10, kHealthVariant = 15;
constexpr float kCellPortraitZoom = 0.7f;

const char kNoWatchedAlert[] = "请先选择您要竞猜的竞赛单位";

CPkBoardMgr& PkBoard() { return CPkBoardMgr::Get(); }

// Contestants' names take the local player's name colour.
DWORD BoardNameColour() {
  return g_pCharacter && g_pGameData ? g_pGameData->GetColor(g_pCharacter->GetNameColour()) : arena_rows::kWhite;
}

// The length travels with the body because a body may hold zero bytes, as the numbers from
// Int32Bytes do.
void SendOp(int op, const std::string& body) {
  if (g_pGameControl) g_pGameControl->SEND_PkBoardOper(op, body.data(), static_cast<int>(body.size()));
}
void SendOp(int op) {
  if (g_pGameControl) g_pGameControl->SEND_PkBoardOper(op, nullptr);
}

// The string is built with an explicit length. Small values contain zero bytes, and a plain
// C-string conversion would cut the number short at the first of them.
std::string Int32Bytes(int32_t value) {
  char bytes[4];
  ByteWriter w(bytes, sizeof bytes);
  w.I32(value);
  return std::string(bytes, sizeof bytes);
}

// A button click carries the button's address in data. A button that was not created is null and
// never matches.
bool Clicked(UINT code, intptr_t data, const CCtrlButtonS* button) {
  return code == CN_CLICK && button && reinterpret_cast<const CCtrlButtonS*>(data) == button;
}

void ShowBoardButton(CCtrlButtonS* button, bool show) {
  if (!button) return;
  button->SetShow(show ? 1 : 0);
  button->SetEnable(show ? 1 : 0);
}

}  // namespace

// ---- CPkBoardWnd ----------------------------------------------------------

CPkBoardWnd::CPkBoardWnd() { m_bFixed = 1; }

// The viewer shows m_LiveMsgs, which belongs to the board manager and not to this window, so the
// viewer is detached from it here.
CPkBoardWnd::~CPkBoardWnd() {
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
}

void CPkBoardWnd::OnCreate() {
  GUARD("CPkBoardWnd::OnCreate");
  SetCloseButton(714, 565, 404);
  CreateButton(100, 542, &m_pPrev, 97, 1, 1, nullptr);
  CreateButton(235, 542, &m_pNext, 98, 1, 1, nullptr);
  CreateButton(25, 565, &m_pRefresh, 403, 1, 1, nullptr);
  CreateButton(720, 62, &m_pDetail, kDetailTogglePic, 1, 1, nullptr);
  // The viewer does not exist yet, but its Create below needs the m_nViewerY and m_nViewerHeight
  // worked out here. The null checks inside let this run before the arrows and the viewer are
  // made.
  ChangeDetailButtonType();
  CreateButton(740, 62, &m_pDetailUp, 90, 1, 1, nullptr);
  CreateButton(740, 92, &m_pDetailDown, 91, 1, 1, nullptr);
  m_pViewer = new CRichTextViewer;
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, m_nViewerX, m_nViewerY + 7, m_nViewerWidth, std::max(m_nViewerHeight - 14, 0), CS_NOBACK,
                    0, nullptr);
  m_pViewer->SetDoc(&PkBoard().m_LiveMsgs);
  CreateButton(100, 565, &m_pBet, 542, 1, 1, nullptr);
  SendOp(0);
  // The reset runs ChangeDetailButtonType again, now with all controls in place; this is what
  // moves the two arrows from their provisional spots to the panel's edge.
  Update(true);
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the board moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

void CPkBoardWnd::ClearMgrData() {
  SendOp(1);
  PkBoard().Clear();
}

int CPkBoardWnd::FindMatchSize() {
  int n = 0;
  for (int side = 0; side < 2; side++) {
    // A side without a group leaves n alone, so 0 means that neither side has members to show.
    // Sides of 3 and 5 give 5.
    if (const CPkBoardMgr::CPkPlayerGroup* group = PkBoard().FindCurWatchingGroup(side)) n = std::max(n, group->GetPlayerCount());
  }
  return n;
}

// Lays out the right-hand column from the top down: the detail panel's height follows from the
// rows shown, and the commentary panel takes what is left above kViewerBottom. It reads
// m_bExpanded, so it has to run after each change of that flag.
void CPkBoardWnd::ChangeDetailButtonType() {
  int n = FindMatchSize();
  if (!m_bExpanded) n = 1;
  else if (n > 4) n = kShownMembers;
  // Collapsed, one row gives 1 * 50 + 20 = 70, so the bottom is 67 + 70 = 137, the viewer panel
  // starts at 145 and is 565 - 145 = 420 high. Expanded with five or more members the height is
  // 270, the panel starts at 345 and 220 remain.
  m_nDetailHeight = n * m_nDetailRow + m_nBaseHeight;
  const int bottom = m_nDetailY + m_nDetailHeight;
  if (m_pDetail) {
    m_pDetail->ChangeType(m_bExpanded ? kDetailToggleExpandedPic : kDetailTogglePic);
    m_pDetail->Move(415, bottom - m_pDetail->m_nHeight - 7);
  }
  if (m_pDetailUp) m_pDetailUp->Move(m_nViewerX + m_nViewerWidth - m_pDetailUp->m_nWidth - 7, 74);
  if (m_pDetailDown) {
    m_pDetailDown->Move(m_nViewerX + m_nViewerWidth - m_pDetailDown->m_nWidth - 7, bottom - m_pDetailDown->m_nHeight - 7);
  }
  m_nViewerY = bottom + 8;
  m_nViewerHeight = std::max(kViewerBottom - m_nViewerY, 0);
  if (m_pViewer) {
    // The control sits 7 pixels inside its grey panel at top and bottom, hence 14 less in height;
    // OnCreate uses the same margins.
    m_pViewer->Move(m_nViewerX, m_nViewerY + 7);
    m_pViewer->ReSize(m_nViewerWidth, std::max(m_nViewerHeight - 14, 0));
  }
}

void CPkBoardWnd::Update(bool reset) {
  GUARD("CPkBoardWnd::Update");
  const int groups = static_cast<int>(PkBoard().m_Groups.size());
  // Rounds up, so a partly filled page counts: 21 groups give (21 + 9) / 10 = 3 pages, and none
  // give 0. The next line pulls the page back when the list has shrunk, but leaves it alone at 0
  // pages.
  m_nPageCount = (groups + kPerPage - 1) / kPerPage;
  if (m_nPageCount > 0) m_nPage = std::min(m_nPage, m_nPageCount - 1);
  if (reset) {
    m_nDetailOffset = 0;
    m_bExpanded = 0;
  }
  const int n = FindMatchSize();
  bool toggle = n > 1, up = false, down = false;
  // Only an expanded panel with more than five members scrolls. With 8 members, offset 0 offers
  // only down, 2 offers both, and 3 offers only up, since 3 + 5 is not below 8. In the other
  // branch everything fits or just one row shows, so the offset returns to 0.
  if (n > kShownMembers && m_bExpanded) {
    up = m_nDetailOffset > 0;
    down = m_nDetailOffset + kShownMembers < n;
  } else if (n > 1) {
    m_nDetailOffset = 0;
  }
  if (reset) {
    ChangeDetailButtonType();
    // After a reset the toggle stays hidden even when the groups have several members; the next
    // Update(false) decides it from the member count.
    toggle = false;
  }
  ShowBoardButton(m_pDetail, toggle);
  ShowBoardButton(m_pDetailUp, up);
  ShowBoardButton(m_pDetailDown, down);
  RebuildLevelTabs();
}

void CPkBoardWnd::RebuildLevelTabs() {
  // Each Update comes through here, so without clearing, a second set of tabs would pile up on the
  // first.
  m_Links.clear();
  int x = kTabsX;
  // The walk ends at the first index without a level. That index goes into the link command and
  // comes back to Msg as type, where it becomes m_nLevel.
  for (int i = 0; const CPkBoardMgr::CMatchLevel* level = PkBoard().GetMatchLevel(i); i++) {
    AddLinkedText(level->strDesc.c_str(), x, kTabsY, nullptr, SLinkCommand{kLinkCode, i, 0}, nullptr);
    x += STRLEN(level->strDesc.c_str(), kBoardFont) + kTabGap;
  }
}

bool CPkBoardWnd::BetQuestion(std::string& question, int& groupId) {
  CPkBoardMgr& board = PkBoard();
  const int32_t id = board.GetCurWatchingId();
  // An id of 0 means that nothing is watched, and a group that has since left the board counts the
  // same.
  const CPkBoardMgr::CPkPlayerGroup* group = id ? board.FindGroup(id) : nullptr;
  if (!group) return false;
  question.clear();
  groupId = id;
  if (const CPkBoardMgr::CMatchLevel* level = board.GetMatchLevel(m_nLevel)) {
    // The level that stands for all of them has no name worth putting in the question, so its
    // description is left blank.
    const std::string desc = level->nId == CPkBoardMgr::kAllLevels ? std::string() : level->strDesc;
    char text[512];
    std::snprintf(text, sizeof text, "您想为您心目中的英雄--%s%d号选手%s投入多少奥维币？", desc.c_str(), id,
                  group->m_strName.c_str());
    // The question is formatted with room to spare and then cut to 256 bytes by the GBK-aware
    // copy, since a plain cut could split a two-byte character.
    char bounded[256];
    BoundedGbkCopy(bounded, sizeof bounded, text);
    question = bounded;
  }
  return true;
}

bool CPkBoardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPkBoardWnd::Msg");
  if (code == kLinkCode) {
    m_nLevel = static_cast<int>(type);
    return true;
  }
  if (code == kAnswerCode) {
    // The same op 0 as the refresh button sends, but with the number from data as a four-byte
    // body.
    SendOp(0, Int32Bytes(static_cast<int32_t>(data)));
    return true;
  }
  if (code == WND_PK_BOARD && type == 3) {
    // No reset here: new board data keeps the reader's page and expansion.
    Update(false);
    return true;
  }
  if (Clicked(code, data, m_pPrev)) {
    if (m_nPageCount > 0 && m_nPage > 0) m_nPage--;
    Update(false);
    return true;
  }
  if (Clicked(code, data, m_pNext)) {
    if (m_nPageCount > 0 && m_nPage < m_nPageCount - 1) m_nPage++;
    Update(false);
    return true;
  }
  if (Clicked(code, data, m_pRefresh)) {
    SendOp(0);
    return true;
  }
  if (Clicked(code, data, m_pDetail)) {
    m_bExpanded = !m_bExpanded;
    ChangeDetailButtonType();
    return true;
  }
  if (Clicked(code, data, m_pDetailUp) || Clicked(code, data, m_pDetailDown)) {
    // No clamping is needed at this point because Update shows and enables an arrow only while
    // there is a member left to scroll to in that direction.
    m_nDetailOffset += Clicked(code, data, m_pDetailUp) ? -1 : 1;
    Update(false);
    return true;
  }
  if (Clicked(code, data, m_pBet)) {
    std::string question;
    int id = 0;
    if (!BetQuestion(question, id)) {
      CMsgBoxMgr::PopSimpleAlert(kNoWatchedAlert, 0, 0, 0, 0);
      return true;
    }
    // The question goes over as type 3 and the group id as type 4; CPkBoardMiscWnd::Msg stores
    // them for the moment an amount is chosen.
    PostWnd(WND_PK_BOARD_MISC, 1, 0);
    PostWnd(WND_PK_BOARD_MISC, 3, reinterpret_cast<intptr_t>(question.c_str()));
    PostWnd(WND_PK_BOARD_MISC, 4, id);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CPkBoardWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CPkBoardWnd::OnLeftButtonUp");
  // Both comparisons come before the division because integer division rounds towards zero: a
  // click just left of or above the grid would otherwise land in column or row 0.
  if (x > m_nGridX && y > m_nGridY) {
    const int column = (x - m_nGridX) / m_nCellWidth, row = (y - m_nGridY) / m_nCellHeight;
    if (column < kColumns && row < kRows) {
      const CPkBoardMgr::CMatchLevel* level = PkBoard().GetMatchLevel(m_nLevel);
      if (!level) return true;
      // Must match the order in which OnDraw lays out the cells. A click at (210, 180) gives
      // column 192 / 188 = 1 and row 105 / 94 = 1, so on page 0 the index is 1 * 2 + 1 = 3.
      const int index = m_nPage * kPerPage + row * kColumns + column;
      const CPkBoardMgr::CPkPlayerGroup* group = PkBoard().FindGroup(level->GetMatch(index));
      if (group && group->m_nId != 0) {
        SendOp(1, group->m_strName);
        // The newly chosen pair starts collapsed and unscrolled, as the previous expansion and
        // offset belonged to other groups.
        m_bExpanded = 0;
        ChangeDetailButtonType();
        Update(true);
      }
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CPkBoardWnd::OnClickCloseButton() { PostWnd(WND_PK_BOARD, 0, 0); }

void CPkBoardWnd::OnDraw() {
  GUARD("CPkBoardWnd::OnDraw");
  CPkBoardMgr& board = PkBoard();
  char text[128];
  std::snprintf(text, sizeof text, "%s [%s]", board.m_strTitle.c_str(), board.m_strSubTitle.c_str());
  arena_rows::Centred(*this, 380, 12, text, arena_rows::kWhite);
  std::snprintf(text, sizeof text, "选手信息[%s]", board.m_strBoardTitle.c_str());
  TextOut(25, 38, text, arena_rows::kWhite, 0, 0, 0, kBoardFont);
  const CPkBoardMgr::CPkPlayerGroup* sides[2] = {board.FindCurWatchingGroup(0), board.FindCurWatchingGroup(1)};
  if (sides[0] && sides[1]) {
    std::snprintf(text, sizeof text, "直播室[%d vs %d]", board.m_Watching.nIds[0], board.m_Watching.nIds[1]);
    arena_rows::Centred(*this, 600, 42, text, arena_rows::kWhite);
  }
  if (m_pPrev && m_pNext) {
    // An empty board reads "0 / 0"; otherwise the zero-based page is shown from 1.
    std::snprintf(text, sizeof text, "%d / %d", m_nPageCount ? m_nPage + 1 : 0, m_nPageCount);
    const int left = m_pPrev->m_nX + m_pPrev->m_nWidth, right = m_pNext->m_nX;
    arena_rows::Centred(*this, (left + right) / 2, (m_pPrev->m_nY + m_pNext->m_nY) / 2, text, arena_rows::kWhite);
  }
  for (int row = 0; row < kRows; row++) {
    for (int column = 0; column < kColumns; column++) {
      DrawMatchCell(m_nLevel, m_nPage * kPerPage + row * kColumns + column, m_nGridX + m_nCellWidth * column,
                    m_nGridY + m_nCellHeight * row);
    }
  }
  DrawGrayRect(m_nDetailX, m_nDetailY, m_nDetailHeight);
  const int first = m_bExpanded ? m_nDetailOffset : 0;
  const int last = m_bExpanded ? m_nDetailOffset + kShownMembers : 1;
  // Rows past the end of a shorter side draw nothing, because DrawMatchDetail returns when the
  // group has no such member.
  for (int k = first; k < last; k++) {
    const int y = m_nDetailY + m_nDetailRow * (k - first);
    for (int side = 0; side < 2; side++) {
      DrawMatchDetail(board.m_Watching.nIds[side], k, m_nDetailX + m_nDetailColumn * side, y, m_nDetailColumn);
    }
  }
  int seconds = 0;
  const int countsY = m_nDetailY + m_nDetailRow * (last - first);
  for (int side = 0; side < 2; side++) {
    if (!sides[side]) continue;
    const int members = sides[side]->GetPlayerCount();
    std::snprintf(text, sizeof text, "人数 %d/%d", members - sides[side]->m_nOutCount, members);
    arena_rows::Centred(*this, m_nDetailX + m_nDetailColumn * side + m_nDetailColumn / 2, countsY, text, KindColour(0));
    // Both sides share one clock, which shows the larger of their remaining times; 125 seconds
    // appear as "2 : 05".
    seconds = std::max<int>(seconds, sides[side]->GetLeftSeconds(GetTickCount()));
  }
  if (board.m_Watching.nFlags & 1) {
    const int middle = m_nDetailY + m_nDetailHeight / 2;
    if (CTexture* clock = GetInterfaceTex(kCountdownPic)) {
      // 591 is the line between the two sides' columns, 408 + 183. The picture ends at the panel's
      // middle and the time is written from there down.
      DrawTex(591 - clock->GetImageWidth() / 2, middle - clock->GetImageHeight(), clock, arena_rows::kWhite);
    }
    std::snprintf(text, sizeof text, "%d : %02d", seconds / 60, seconds % 60);
    arena_rows::Centred(*this, 591, middle, text, arena_rows::kWhite);
  }
  DrawGrayRect(m_nViewerX, m_nViewerY, m_nViewerHeight);
}

void CPkBoardWnd::DrawMatchCell(int levelIndex, int index, int x, int y) {
  CPkBoardMgr& board = PkBoard();
  const CPkBoardMgr::CMatchLevel* level = board.GetMatchLevel(levelIndex);
  const CPkBoardMgr::CPkPlayerGroup* group = level ? board.FindGroup(level->GetMatch(index)) : nullptr;
  // A cell shows the member whose name equals the group's own name. Without such a member the
  // whole cell stays empty, background included.
  const CPkBoardMgr::CPkPlayer* player = group ? group->FindPlayer(group->m_strName) : nullptr;
  if (!player) return;
  const int watched = board.GetCurWatchingId();
  // The leading test on watched keeps the highlight off when nothing is watched, as the id is 0
  // then.
  DrawTexById(x, y, watched && group->m_nId == watched ? kWatchedCell : kCell, kInterfacePack, arena_rows::kWhite);
  TextOut(x + 90, y + 16, group->m_strName.c_str(), BoardNameColour(), 0, 0, StyleOutline(), kBoardFont);
  const DWORD text = KindColour(0);
  char line[64];
  TextOut(x + 90, y + 32, "段位:", text, 0, 0, 0, kBoardFont);
  std::snprintf(line, sizeof line, "%d", player->byRank);
  arena_rows::Centred(*this, x + 71, y + 47, line, text);
  if (player->byJob <= 4) {
    std::snprintf(line, sizeof line, "职业: %s", CPKMgr::GetJobName(player->byJob));
    TextOut(x + 90, y + 48, line, text, 0, 0, 0, kBoardFont);
  }
  std::snprintf(line, sizeof line, "编号: %d", group->m_nId);
  TextOut(x + 90, y + 64, line, text, 0, 0, 0, kBoardFont);
  CSelfHelper::DrawPortait(this, x + 5, y + 5, 62, 62, player->nLooks, 0, player->byFlags & 2 ? 1 : 0,
                           kCellPortraitZoom);
  std::snprintf(line, sizeof line, "%d胜/%d负", player->byWins, player->byLosses);
  arena_rows::Centred(*this, x + 45, y + 68, line, arena_rows::kWhite);
}

void CPkBoardWnd::DrawMatchDetail(int groupId, int member, int x, int y, int width) {
  const CPkBoardMgr::CPkPlayerGroup* group = PkBoard().FindGroup(groupId);
  const char* name = group ? group->GetPlayerName(member) : nullptr;
  const CPkBoardMgr::CPkPlayer* player = name ? group->FindPlayer(name) : nullptr;
  if (!player) return;
  arena_rows::Centred(*this, x + width / 2, y + 8, name, BoardNameColour(), StyleOutline());
  DrawBar(x + 30, y + 28, kHealthCells, player->byHealth / 100.0f, kHealthVariant);
}

// Draws a panel of variable height: the top and bottom pieces keep their size and the middle piece
// is stretched over the gap. All three textures are needed, or nothing is drawn.
void CPkBoardWnd::DrawGrayRect(int x, int y, int height) {
  CTexture* top = GetInterfaceTex(kGrayTop);
  CTexture* middle = GetInterfaceTex(kGrayMiddle);
  CTexture* bottom = GetInterfaceTex(kGrayBottom);
  if (!top || !middle || !bottom || !g_pGraphic) return;
  DrawTex(x, y, top, arena_rows::kWhite);
  const int bottomY = y + height - bottom->GetImageHeight();
  DrawTex(x, bottomY, bottom, arena_rows::kWhite);
  const int gapTop = y + top->GetImageHeight();
  if (bottomY > gapTop) {
    // DrawTex takes window coordinates, while this call goes straight to the graphics object and
    // needs the window's screen position added.
    g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + gapTop, middle, 1.0f, static_cast<float>(bottomY - gapTop),
                                arena_rows::kWhite, nullptr);
  }
}

// ---- CPkBoardMiscWnd ----------------------------------------------------------

void CPkBoardMiscWnd::OnCreate() {
  GUARD("CPkBoardMiscWnd::OnCreate");
  struct SPlace {
    int nX, nY;
  };
  const SPlace places[7] = {{32, 106}, {32, 52}, {132, 52}, {32, 70}, {132, 70}, {32, 88}, {132, 88}};
  for (int i = 1; i <= 7; i++) {
    // Turns 1 to 7 into 1, 2, 3, 4, 5, 6, 0, so the cancel link with amount 0 is added last. Its
    // place, entry 0 of the table, lies below the three rows of amounts.
    const int a = i % 7;
    char label[16];
    if (kAmounts[a]) std::snprintf(label, sizeof label, "%d", kAmounts[a]);
    else std::snprintf(label, sizeof label, "取消");
    AddLinkedText(label, places[a].nX, places[a].nY, nullptr, SLinkCommand{CPkBoardWnd::kLinkCode, kAmounts[a], 0},
                  nullptr);
  }
}

void CPkBoardMiscWnd::OnDraw() {
  GUARD("CPkBoardMiscWnd::OnDraw");
  const char* question = GetText();
  if (question && *question && g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + 32, m_nScreenY + 20, question, arena_rows::kWhite, 256, 48, 0, 16, 4, 0);
  }
}

bool CPkBoardMiscWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPkBoardMiscWnd::Msg");
  if (code == WND_PK_BOARD_MISC && type == 3) {
    SetText(data ? reinterpret_cast<const char*>(data) : "");
    return true;
  }
  if (code == WND_PK_BOARD_MISC && type == 4) {
    m_nTarget = static_cast<int32_t>(data);
    return true;
  }
  if (code == CPkBoardWnd::kLinkCode) {
    const int32_t amount = static_cast<int32_t>(type);
    // The group is looked up again by id at the moment of the click, since the board may have
    // changed while the prompt was open.
    const CPkBoardMgr::CPkPlayerGroup* group = PkBoard().FindGroup(m_nTarget);
    if (amount != 0 && group && !group->m_strName.empty()) {
      // The body is the four-byte amount followed directly by the name, without a terminator.
      // Amount 0 skips this, so cancelling only closes the window, as any other choice does
      // afterwards.
      SendOp(2, Int32Bytes(amount) + group->m_strName);
    }
    PostWnd(WND_PK_BOARD_MISC, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CPkBoardMiscWnd::OnClickCloseButton() { PostWnd(WND_PK_BOARD_MISC, 0, 0); }
