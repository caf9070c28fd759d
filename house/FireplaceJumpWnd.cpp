/*
 * Lets the player search for houses by wish and level, page through the results and ask the server
 * for a jump to one of them. The results, page number and page count live in the static
 * CHouseSearchMgr, which this window reads at each draw and clears when it is destroyed. The
 * window itself keeps only the chosen index and its row. Searches and jumps both leave through
 * SEND_HouseOper; nothing here waits for the reply, the next draw simply shows what the manager
 * then holds.
 */
#include "house/FireplaceJumpWnd.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/WishMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseSearch.h"
#include "engine/game/RootPost.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"

REGISTER_TAG_CLASS(CFireplaceJumpWnd, CCtrlWindowSAuto, "CFireplaceJumpWnd", 1);

namespace {

const char kJumpAll[] = "全选";
constexpr int kJumpDropLook = 405, kJumpEditH = 14;
constexpr int kJumpWishX = 71, kJumpWishY = 40, kJumpWishW = 131;
constexpr int kJumpLevelX = 281, kJumpLevelY = 40, kJumpLevelW = 26;
constexpr int kJumpTitleX = 200, kJumpTitleY = 13, kJumpPageX = 186, kJumpPageY = 255;
constexpr int kJumpWishColumn = 144, kJumpRemarkColumn = 330;
constexpr DWORD kJumpRowText = 0xFFDEDED6, kJumpHoverMask = 0x3FFFFFFF, kJumpChosenAlpha = 0x70000000;
constexpr DWORD kJumpPageColour = 0xFFFFFFFF;

// The member pointer lets one loop in OnCreate make the buttons and store each in its own field.
struct SJumpButton {
  int x, y, look;
  CCtrlButtonS* CFireplaceJumpWnd::*pMember;
};
const SJumpButton kJumpButtons[] = {
    {345, 37, 462, &CFireplaceJumpWnd::m_pSearch}, {96, 291, 657, &CFireplaceJumpWnd::m_pJump},
    {261, 291, 404, &CFireplaceJumpWnd::m_pClose}, {75, 253, 312, &CFireplaceJumpWnd::m_pPrev},
    {281, 253, 313, &CFireplaceJumpWnd::m_pNext},
};

// Makes a filter field with its drop button against the right edge. Typing is off, so the text
// comes from the choice list and the search can look it up by name.
CChoiceEdit* MakeJumpFilter(CFireplaceJumpWnd& wnd, int x, int y, int w, CCtrlButtonS** drop) {
  auto* edit = new CChoiceEdit;
  wnd.AddControl(edit, -1);
  edit->Create(&wnd, 1, -1, 0xFFFFFFFF, 0, x, y, w, kJumpEditH);
  edit->m_bTyping = 0;
  edit->SetText(kJumpAll);
  wnd.CreateButton(x + w, y + 1, drop, kJumpDropLook, 1, 1, nullptr);
  return edit;
}

}  // namespace

CFireplaceJumpWnd::~CFireplaceJumpWnd() { CHouseSearchMgr::Clear(); }

void CFireplaceJumpWnd::OnCreate() {
  GUARD("CFireplaceJumpWnd::OnCreate");
  // The plain panel is a fallback for a window that has not been given a size yet.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  for (const SJumpButton& b : kJumpButtons) CreateButton(b.x, b.y, &(this->*b.pMember), b.look, 1, 1, nullptr);
  m_pWish = MakeJumpFilter(*this, kJumpWishX, kJumpWishY, kJumpWishW, &m_pWishDrop);
  m_pLevel = MakeJumpFilter(*this, kJumpLevelX, kJumpLevelY, kJumpLevelW, &m_pLevelDrop);
}

// Serves both the drop button and the list's own fill request. Wishes that are not open are left
// out, and "全选" comes first so that the filter can be reset.
void CFireplaceJumpWnd::PopWishNameSel() {
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kJumpAll, -1);
  for (int i = 0; i < g_WishMgr.GetWishCount(); i++) {
    const CMagicWish* wish = g_WishMgr.GetWishAt(i);
    if (wish && wish->m_nOpen) CEditPoper::PushChoice(wish->m_strName.c_str(), -1);
  }
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pWish));
}

void CFireplaceJumpWnd::PopWishLvlSel() {
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kJumpAll, -1);
  for (int level = 1; level <= MAX_LEVEL; level++) CEditPoper::PushChoice(std::to_string(level).c_str(), -1);
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pLevel));
}

// The index was stored at the click and the list may have changed since, so it is checked against
// the current size. The pointer goes into the shared vector and is good only until that list
// changes.
const SHouseSearchEntry* CFireplaceJumpWnd::Selected() const {
  if (!m_bSelected || m_nSelected < 0 || m_nSelected >= static_cast<int>(CHouseSearchMgr::s_Entries.size())) {
    return nullptr;
  }
  return &CHouseSearchMgr::s_Entries[m_nSelected];
}

bool CFireplaceJumpWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFireplaceJumpWnd::Msg");
  // The null test keeps a message with data 0 from matching a control that was not created.
  const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  if (code == CN_CLICK) {
    if (from(m_pClose)) return OnClickCloseButton(), true;
    if (from(m_pPrev) || from(m_pNext)) {
      // The highlight is drawn by row, so it would mark a different house on the new page.
      m_bSelected = 0;
      const int pages = CHouseSearchMgr::s_nPageCount;
      if (pages > 0) {
        // Going back adds pages - 1 so that the remainder cannot turn negative. On page 0 of 4, (0
        // + 3) % 4 gives 3, the last page; next from page 3 gives 0.
        const int step = from(m_pNext) ? 1 : pages - 1;
        CHouseSearchMgr::s_nCurPage = (CHouseSearchMgr::s_nCurPage + step) % pages;
      }
      return true;
    }
    if (from(m_pSearch)) {
      const int level = m_pLevel ? atoi(m_pLevel->GetText()) : 0;  // "全选" reads as 0
      // A name that is no wish, "全选" among them, finds nothing and is sent as id 0.
      const CMagicWish* wish = m_pWish ? g_WishMgr.FindWishByName(m_pWish->GetText()) : nullptr;
      const WORD wishId = static_cast<WORD>(wish ? wish->m_nWishId : 0);
      // The id goes low byte first, then the level: wish 300 at level 5 is sent as 44, 1, 5.
      const BYTE body[3] = {static_cast<BYTE>(wishId), static_cast<BYTE>(wishId >> 8), static_cast<BYTE>(level)};
      if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_SEARCH, body, sizeof body);
      return true;
    }
    if (from(m_pJump)) {
      // A selection past the current list (a new search made it shorter) counts as none.
      if (const SHouseSearchEntry* entry = Selected()) {
        if (g_pGameControl) {
          g_pGameControl->SEND_HouseOper(OP_JUMP, entry->strKey.data(), static_cast<int>(entry->strKey.size()));
        }
      } else {
        CMsgBoxMgr::PopSimpleAlert("请选择你想传送的小屋", 0, 0, 0, 0);
      }
      return true;
    }
    if (from(m_pWishDrop)) return PopWishNameSel(), true;
    if (from(m_pLevelDrop)) return PopWishLvlSel(), true;
  }
  if (code == WND_CHOICE_FILL && from(m_pWish)) return PopWishNameSel(), true;
  if (code == WND_CHOICE_FILL && from(m_pLevel)) return PopWishLvlSel(), true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Rows are 31 apart but only 13 high, so the gaps between them hit nothing. The borders are
// excluded too: row 1 starts at 103 + 31 = 134 and takes y from 135 to 146.
int CFireplaceJumpWnd::RowAt(int x, int y) const {
  int found = -1;
  for (int i = 0; i < ROWS; i++) {
    const int ry = ROW_Y + ROW_STEP * i;
    if (x > ROW_X && x < ROW_X + ROW_W && y > ry && y < ry + ROW_H) found = i;
  }
  return found;
}

bool CFireplaceJumpWnd::OnLeftButtonUp(int x, int y) {
  const int row = RowAt(x, y);
  if (row >= 0) {
    // The index runs over the whole list: row 3 on page 2 is 2 * 5 + 3 = 13. A click on an empty
    // row fails the size test and leaves the earlier choice standing.
    const int index = CHouseSearchMgr::s_nCurPage * ROWS + row;
    if (index < static_cast<int>(CHouseSearchMgr::s_Entries.size())) {
      m_nSelected = index;
      m_bSelected = 1;
      m_nSelectedRow = row;
    }
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CFireplaceJumpWnd::OnDraw() {
  GUARD("CFireplaceJumpWnd::OnDraw");
  CCtrlWindowSAuto::OnDraw();
  const char* title = "魔法壁炉";
  TextOut(kJumpTitleX - STRLEN(title, 1) / 2, kJumpTitleY, title, m_dwBackColor, 0, 0, 0, 1);
  char text[32];
  if (CHouseSearchMgr::s_nPageCount > 0) {
    std::snprintf(text, sizeof text, "%d / %d", CHouseSearchMgr::s_nCurPage + 1, CHouseSearchMgr::s_nPageCount);
    TextOut(kJumpPageX, kJumpPageY, text, kJumpPageColour, 0, 0, 0, 1);
  }
  if (g_pGraphic) {
    const DWORD highlight = HouseHighlightColour();
    // The root keeps the pointer in screen coordinates, while RowAt expects the window's own.
    const int hover = m_pRoot ? RowAt(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY) : -1;
    const auto fill = [&](int row, DWORD colour) {
      const int x = m_nScreenX + ROW_X, y = m_nScreenY + ROW_Y + ROW_STEP * row;
      g_pGraphic->FillRect(colour, x, y, x + ROW_W, y + ROW_H);
    };
    // The mask clears the two top bits of the alpha byte, so the hovered row stays fainter than
    // the chosen one, whose alpha is replaced outright. A highlight of 0xFF102030 gives 0x3F102030
    // here and 0x70102030 below.
    if (hover >= 0) fill(hover, highlight & kJumpHoverMask);
    if (m_bSelected) fill(m_nSelectedRow, (highlight & 0x00FFFFFF) | kJumpChosenAlpha);
  }
  for (int i = 0; i < ROWS; i++) {
    const size_t index = static_cast<size_t>(CHouseSearchMgr::s_nCurPage * ROWS + i);
    // The last page may be short, so drawing stops at the end of the list.
    if (index >= CHouseSearchMgr::s_Entries.size()) break;
    const SHouseSearchEntry& entry = CHouseSearchMgr::s_Entries[index];
    const int y = ROW_Y + ROW_STEP * i;
    TextOut(ROW_X, y, entry.strName.c_str(), kJumpRowText, 0, 0, 0, 1);
    const CMagicWish* wish = g_WishMgr.FindWish(entry.nWishId);
    // An unknown wish leaves its column blank; the name and remark are still drawn.
    if (wish && !wish->m_strName.empty()) {
      TextOut(ROW_X + kJumpWishColumn, y, wish->m_strName.c_str(), kJumpRowText, 0, 0, 0, 1);
    }
    TextOut(ROW_X + kJumpRemarkColumn, y, entry.strRemark.c_str(), kJumpRowText, 0, 0, 0, 1);
  }
}
