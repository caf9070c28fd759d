/*
 * Shows the player's recent talk partners on page 0 and the blocked names on page 1, both read
 * live from the character. The hover is a row of the view, not a list index: drawing, sending and
 * the menu add the scroll top to reach the name. Picking a recent name makes it the talk target
 * and tells the root to start a private talk. The right-click menu only carries a command and a
 * list index; its choice returns through Msg, which changes the lists and sends the block list.
 */
#include "chat/TalkNameWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/MenuManager.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Window.h"
#include "model/social/NameLists.h"
#include "world/Character.h"
#include "gui/CtrlWindow.h"

REGISTER_TAG_CLASS(CTalkNameWndQ, CCtrlWindowS, "CTalkNameWndQ", 1);

namespace {

constexpr int kListPages = 2;
constexpr int kListSwitchLook = 340;  // + page
constexpr int kListScrollSkin = 338, kListScrollWidth = 20, kListScrollTop = 20;
constexpr int kListHoverRight = 21;   // the hover fill ends this far before the right edge
constexpr DWORD kListHoverColor = 0x80FFFFFF;
constexpr int kListLoverColor = 31;   // palette colour of a lover's name
constexpr int kListMessengerMark = 3150;
constexpr int kListMarkGap = 4;
constexpr int kListByteWidth = 6;
constexpr DWORD kListLoverFlag = 1;

// Both lists live in the character, so they are null while there is none, and callers have to
// check.
CNameHistory* RecentList() { return g_pCharacter ? &g_pCharacter->m_NameHistory : nullptr; }
CNameHistory* BlackList() { return g_pCharacter ? &g_pCharacter->m_BlackList : nullptr; }

}  // namespace

CTalkNameWndQ::CTalkNameWndQ() = default;

CTalkNameWndQ::~CTalkNameWndQ() {
  GuardedCall("CTalkNameWndQ::~CTalkNameWndQ", __LINE__, [this] {
    // OnRightButtonUp gives the popup menu a pointer to this window, so the menu is dismissed
    // before the window is gone.
    if (m_pRoot) m_pRoot->Msg(CN_POPUPMENU, 0, 0);
  });
}

CNameHistory* CTalkNameWndQ::List() const { return m_nPage == 0 ? RecentList() : BlackList(); }

void CTalkNameWndQ::OnCreate() {
  GUARD("CTalkNameWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  m_pSwitch = new CCtrlButtonS;
  AddControl(m_pSwitch, -1);
  m_pSwitch->Create(this, 0, 0, kListSwitchLook + m_nPage, 1);
  // A button without a size could not be clicked, so it gets 16 by 16 before its place in the
  // corner is worked out.
  if (m_pSwitch->m_nWidth <= 0) m_pSwitch->ReSize(16, 16);
  m_pSwitch->Move(m_nWidth - m_pSwitch->m_nWidth - 2, m_nHeight - m_pSwitch->m_nHeight - 2);
  m_pScroll = new CCtrlScroll(kListScrollSkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - kListScrollWidth, kListScrollTop, kListScrollWidth, m_nHeight - 2 * kListScrollTop, kListScrollSkin);
  m_pScroll->m_nPageStep = 1;
  // Comes last because it sets the range and position of the scroll bar and the look of the switch
  // created above.
  ShowPage(m_nPage);
}

// The view opens on the end of the list; the hover marks the last name when
// all of them fit.
void CTalkNameWndQ::ShowPage(int page) {
  m_nPage = page;
  const CNameHistory* list = List();
  const int count = list ? list->Count() : 0;
  // With kRows + 5 names the view starts at index 5 and the last name lies in the bottom row; a
  // shorter list starts at 0.
  m_nScrollTop = std::max(count - kRows, 0);
  m_nHover = count - 1;
  if (m_pScroll) {
    m_pScroll->SetRange(std::max(count - kRows, 0));
    m_pScroll->SetPos(m_nScrollTop);
  }
  if (m_pSwitch) m_pSwitch->ChangeType(kListSwitchLook + m_nPage);
}

void CTalkNameWndQ::OnDraw() {
  GUARD("CTalkNameWndQ::OnDraw");
  const CNameHistory* list = List();
  if (!list) return;
  char header[32];
  snprintf(header, sizeof header, "%d/%d人", list->Count(), CNameHistory::kCapacity);
  TextOut(kTextX, 6, header, m_dwTextColor, 0, 0, 0, 1);
  for (int row = 0; row < kRows; row++) {
    const int index = m_nScrollTop + row;
    const char* name = list->GetName(index);
    if (!name) break;
    const int y = kFirstRowY + row * kRowHeight;
    if (row == m_nHover && g_pGraphic) {
      g_pGraphic->FillRect(kListHoverColor, m_nScreenX + kTextX, m_nScreenY + y, m_nScreenX + m_nWidth - kListHoverRight,
                           m_nScreenY + y + kRowHeight);
    }
    const bool lover = (list->GetNameFlags(index) & kListLoverFlag) != 0;
    // The OR makes the palette colour fully opaque.
    const DWORD color = lover ? g_EngineSettings.Color(kListLoverColor) | 0xFF000000 : m_dwTextColor;
    TextOut(kTextX, y + 1, name, color, 0, 0, 0, 1);
    if (list->GetNameId(index) != 0) {
      if (CTexture* mark = GetInterfaceTex(kListMessengerMark)) {
        // The mark follows the name at 6 pixels a byte plus a gap of 4: a name of 4 bytes puts it
        // 28 pixels right of the text's start.
        DrawTex(kTextX + static_cast<int>(strlen(name)) * kListByteWidth + kListMarkGap, y, mark, 0xFFFFFFFF);
      }
    }
  }
}

bool CTalkNameWndQ::OnMouseMove(int x, int y) {
  GUARD("CTalkNameWndQ::OnMouseMove");
  const CNameHistory* list = List();
  const int count = list ? list->Count() : 0;
  // Outside the text columns or above the first row the hover keeps its last value; below the last
  // name it becomes -1, which selects nothing.
  if (x > kTextX && x < m_nWidth - kTextX && y >= kFirstRowY) {
    const int row = (y - kFirstRowY) / kRowHeight;
    m_nHover = row < count ? row : -1;
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CTalkNameWndQ::SendName() {
  GUARD("CTalkNameWndQ::SendName");
  const CNameHistory* list = List();
  // Refuses a hover below the visible rows as well as one past the names, since ShowPage can set
  // it to count - 1 in a long list.
  if (!list || m_nHover < 0 || m_nHover >= std::min(list->Count(), kRows)) return false;
  const int index = m_nScrollTop + m_nHover;
  const char* name = list->GetName(index);
  if (!name || !g_pGlobalData || !g_pGlobalData->m_TalkMgr.SetTalkTarget(name)) return false;
  const uint64_t id = list->GetNameId(index);
  // The 64-bit id goes over as its low half, then its high half: 0x100000002 becomes 2 and 1. The
  // message below tells the root by 1 or 0 whether there was an id.
  if (id != 0) CZerbOrvek::SetPrivateTarget(static_cast<DWORD>(id), static_cast<DWORD>(id >> 32));
  PostWnd(GP_PRIVATE_TO_TARGET, id != 0 ? 1 : 0, 0);
  return true;
}

void CTalkNameWndQ::Close() { PostWnd(WND_TALK_NAME, 0, 0); }

bool CTalkNameWndQ::OnLeftButtonUp(int x, int y) {
  GUARD("CTalkNameWndQ::OnLeftButtonUp");
  CCtrlWindowS::OnLeftButtonUp(x, y);
  // Names on the blocked page are not talked to; a left click there only closes the list. Sending
  // comes before closing because it reads the page, scroll top and hover.
  if (m_nPage == 0) SendName();
  Close();
  return true;
}

bool CTalkNameWndQ::OnRightButtonUp(int, int) {
  GUARD("CTalkNameWndQ::OnRightButtonUp");
  const CNameHistory* list = List();
  if (!list || m_nHover < 0 || !m_pRoot || !g_pGameData) return true;
  const int index = m_nScrollTop + m_nHover;
  if (!list->GetName(index)) return true;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  if (m_nPage == 0) {
    // Only a name with neither an id nor the lover flag can be blocked; for the others the menu
    // stays empty and is not shown.
    if (list->GetNameId(index) == 0 && !(list->GetNameFlags(index) & kListLoverFlag)) {
      menu.AddItem(item.Set(MW_TALK_NAME_WND, MENU_BLOCK, index, "入黑名单"));
    }
  } else {
    menu.AddItem(item.Set(MW_TALK_NAME_WND, MENU_RESTORE, index, "恢复"));
    menu.AddItem(item.Set(MW_TALK_NAME_WND, MENU_DELETE, index, "删除"));
  }
  menu.EndMenu();
  if (menu.GetCount() <= 0) return true;
  menu.m_nX = m_pRoot->m_nPointerX;
  menu.m_nY = m_pRoot->m_nPointerY;
  menu.m_dwMenuWord = 0;
  m_pRoot->Msg(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(this));
  return true;
}

bool CTalkNameWndQ::OnKeyDown(int, intptr_t param) {
  GUARD("CTalkNameWndQ::OnKeyDown");
  // Keys pressed with Shift, Ctrl or Alt are reported as not handled.
  if (g_pInput && (g_pInput->IsShiftDown() || g_pInput->IsCtrlDown() || g_pInput->IsAltDown())) return false;
  const CNameHistory* list = List();
  const int count = list ? list->Count() : 0;
  switch (static_cast<UINT>(param & 0xFF)) {
    case VK_RETURN:
      SendName();
      Close();
      return true;
    case VK_ESCAPE:
      Close();
      return true;
    case VK_UP:
      // From -1, no row, this goes to row 0. The arrows move the hover only and leave the scroll
      // top alone.
      m_nHover = std::max(m_nHover - 1, 0);
      return true;
    case VK_DOWN:
      // Stops at the last name: five names with the view at the top end at row 4. In an empty list
      // it gives 0, which SendName refuses.
      m_nHover = std::min(m_nHover + 1, std::max(count - 1 - m_nScrollTop, 0));
      return true;
    default:
      return false;
  }
}

bool CTalkNameWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTalkNameWndQ::Msg");
  if (code == CN_CLICK && m_pSwitch && data == reinterpret_cast<intptr_t>(m_pSwitch)) {
    ShowPage((m_nPage + 1) % kListPages);
    return true;
  }
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    m_nScrollTop = std::max(0, m_pScroll->GetPos());
    return true;
  }
  if (code == MW_TALK_NAME_WND) {
    CNameHistory* recent = RecentList();
    CNameHistory* black = BlackList();
    if (!recent || !black) return true;
    // Copied, so that the text outlives the changes to the lists below, which use it twice.
    const std::string name = List() && List()->GetName(static_cast<int>(data)) ? List()->GetName(static_cast<int>(data)) : "";
    if (name.empty()) return true;
    bool blackChanged = false;
    // The index belongs to the page the menu was opened on, so a command that does not fit the
    // current page changes no list.
    if (type == MENU_BLOCK && m_nPage == 0) {
      black->PushName(name.c_str());
      recent->RemoveName(name.c_str());
      blackChanged = true;
    } else if (type == MENU_RESTORE && m_nPage == 1) {
      recent->PushName(name.c_str());
      black->RemoveName(name.c_str());
      blackChanged = true;
    } else if (type == MENU_DELETE && m_nPage == 1) {
      black->RemoveName(name.c_str());
      blackChanged = true;
    }
    const int count = List()->Count();
    if (m_pScroll) m_pScroll->SetRange(std::max(count - kRows, 0));
    // The view moves up one name after a command, from 3 to 2 for example, and stays at 0 when
    // already there. The range is set first so that the new position is taken against the new
    // count.
    m_nScrollTop = std::max(m_nScrollTop - 1, 0);
    if (m_pScroll) m_pScroll->SetPos(m_nScrollTop);
    if (blackChanged && g_pGameControl) g_pGameControl->SEND_Block_List(false);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
