/*
 * Shows a paged list of players, fed in portions by messages, from which one can be asked or added
 * as a friend. AddRecords takes a portion and notes the list id and parameter that came with it,
 * and the next-page button uses them to request the rows still lacking. Row numbers, m_nSelected
 * included, count from the top of the page shown; GetPageBegin turns them into list indices.
 */
#include "social/RecruitLoverWnd.h"

#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"

REGISTER_TAG_CLASS(CRecruitLoverWndQ, CCtrlWindowS, "CRecruitLoverWndQ", 1);

namespace recruit_lover {

constexpr int kRecruitCloseSkin = 1, kRecruitPrevLook = 312, kRecruitNextLook = 313, kRecruitAskLook = 428;
constexpr int kRecruitFriendLook = 429, kClassCell = 2;
constexpr DWORD kRecruitWhite = 0xFFFFFFFF;
constexpr char kChooseFirst[] = "请先选中其中的一位玩家";

}  // namespace recruit_lover

using namespace recruit_lover;

CRecruitLoverWndQ::CRecruitLoverWndQ() { ClassValues().bFlag = true; }

void CRecruitLoverWndQ::OnCreate() {
  GUARD("CRecruitLoverWndQ::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  if (!m_pCloseButton) SetCloseButton(282, 9, kRecruitCloseSkin);
  CreateButton(19, 279, &m_pPrev, kRecruitPrevLook, 1, 1, nullptr);
  CreateButton(240, 279, &m_pNext, kRecruitNextLook, 1, 1, nullptr);
  CreateButton(78, 279, &m_pAsk, kRecruitAskLook, 1, 1, nullptr);
  CreateButton(159, 279, &m_pFriend, kRecruitFriendLook, 1, 1, nullptr);
  if (g_pGraphic) Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
}

// A cell other than "0" or "1", a null one included, gets the last text.
const char* CRecruitLoverWndQ::ClassText(const char* cell) {
  if (cell && std::strcmp(cell, "0") == 0) return "猎奇士";
  if (cell && std::strcmp(cell, "1") == 0) return "幻灵师";
  return "初心者";
}

void CRecruitLoverWndQ::AddRecords(const BYTE* message, int length) {
  MsgHeader head;
  // A message whose header can't be read leaves the list and the noted values untouched.
  if (!message || !ReadMsgHeader(message, length, head)) return;
  m_nListId = head.recog;
  m_wParam = head.param2;
  // A list already complete takes no rows.
  if (length > MsgHeader::kSize) {
    m_List.AnalyseTheData(reinterpret_cast<const char*>(message + MsgHeader::kSize), length - MsgHeader::kSize);
  }
  // Runs even for a message of the header alone, so its param3 still reaches the page state.
  UpdateListPages(m_List, head.param3 != 0);
}

int CRecruitLoverWndQ::RowAt(int x, int y) const {
  // y is tested before the division, since a point just above the rows would otherwise truncate to
  // row 0.
  if (x < kListLeft || x > kListRight || y < kRowTop) return -1;
  const int row = (y - kRowTop) / kRowHeight;
  // The second test refuses the blank rows of a short last page.
  if (row >= kRowsPerPage || m_List.GetPageBegin() + row >= m_List.GetCount()) return -1;
  return row;
}

const char* CRecruitLoverWndQ::SelectedName() const {
  if (m_nSelected < 0) return nullptr;
  const char* name = m_List.GetItem(m_List.GetPageBegin() + m_nSelected, 0);
  return name && *name ? name : nullptr;
}

bool CRecruitLoverWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRecruitLoverWndQ::Msg");
  if (code == BC_RECORD_DATA) {
    AddRecords(reinterpret_cast<const BYTE*>(data), static_cast<int>(type));
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    if (m_List.m_nPage > 0) m_List.m_nPage--;
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    if (m_List.m_nPage >= kLastPage) return true;
    int held = 0, needed = 0;
    m_List.NextPage(held, needed);
    // Only the shortfall is requested: with 10 rows held and 16 needed, 6 are asked for. Rows come
    // in through BC_RECORD_DATA.
    if (held < needed && g_pGameControl) {
      g_pGameControl->SEND_Query_Record(m_nListId, static_cast<WORD>(needed - held), m_wParam, 1);
    }
    return true;
  }
  if (code == CN_CLICK && (shopwnd::From(data, m_pAsk) || shopwnd::From(data, m_pFriend))) {
    const char* name = SelectedName();
    if (!name) {
      CMsgBoxMgr::PopSimpleAlert(kChooseFirst, 0, 0, 0, 0);
    } else if (g_pGameControl && shopwnd::From(data, m_pAsk)) {
      g_pGameControl->SEND_Lover_Function(2, nullptr, reinterpret_cast<const BYTE*>(name), static_cast<int>(std::strlen(name)));
    } else if (g_pGameControl) {
      g_pGameControl->SEND_Add_Friend(name);
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CRecruitLoverWndQ::OnLeftButtonUp(int x, int y) {
  const int row = RowAt(x, y);
  if (row >= 0) m_nSelected = row;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CRecruitLoverWndQ::OnClickCloseButton() { PostWnd(WND_RECRUIT_LOVER, 0, 0); }

void CRecruitLoverWndQ::OnDraw() {
  GUARD("CRecruitLoverWndQ::OnDraw");
  // The mask holds the top byte to 0x3F at most, and the OR for the selected row raises it again:
  // 0xFF becomes 0x3F here and 0x7F there, which sets the selection apart from the bar under the
  // pointer.
  const DWORD list = g_EngineSettings.InterfaceColor(2) & 0x3FFFFFFF;
  const int barWidth = 292 - 26, barHeight = 114 - 80;
  if (const CCtrlMainWin* root = GetRoot()) {
    // The pointer is in screen coordinates, while RowAt takes window ones.
    const int row = RowAt(root->m_nPointerX - m_nScreenX, root->m_nPointerY - m_nScreenY);
    if (row >= 0) DrawLightingRect(list, 26, kRowTop + kRowHeight * row, barWidth, barHeight);
  }
  if (m_nSelected >= 0 && m_nSelected < kRowsPerPage) {
    DrawLightingRect(list | 0x70000000, 26, kRowTop + kRowHeight * m_nSelected, barWidth, barHeight);
  }
  const int begin = m_List.GetPageBegin(), end = m_List.GetPageEnd();
  for (int r = begin; r < end; r++) {
    // m_Rows is indexed unchecked, so GetPageEnd must not go beyond the rows held.
    const std::vector<std::string>& cells = m_List.m_Rows[static_cast<size_t>(r)];
    for (size_t i = 0; i < cells.size(); i++) {
      // Three cells stand on a line and the class cell is pulled 35 to the left: cells 0, 1 and 2
      // start at 35, 149 and 228, and cell 3 begins the next line at 35, 16 pixels lower.
      const int x = 35 + 114 * static_cast<int>(i % 3) - (i == kClassCell ? 35 : 0);
      const int y = 82 + kRowHeight * (r - begin) + 16 * static_cast<int>(i / 3);
      const char* text = i == kClassCell ? ClassText(cells[i].c_str()) : cells[i].c_str();
      TextOut(x, y, text, kRecruitWhite, 0, 0, 1, 1);
    }
  }
}
