/*
 * Lists the gardens that can be visited and sends the request to enter one. Picking a tab sends
 * that tab's list request and empties the list held by CGardenMgr; message 43 later has the scroll
 * bar sized to the new list. Drawing, hovering and double clicks read that shared list through
 * TabList, so the window keeps no rows of its own, just the first shown row and the hovered row. A
 * double click and a typed name both end in Visit, which sends the request and posts two messages
 * to the garden window.
 */
#include "garden/GardenFriendWnd.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"

namespace {

enum : WORD { REQ_VISIT = 4, REQ_FRIENDS = 11, REQ_GROUP = 31, REQ_STRANGERS = 32 };
constexpr UINT kFriendListCode = 43;
constexpr intptr_t kVisitPending = 13, kCloseFriends = 20;
constexpr DWORD kFriendWhite = 0xFFFFFFFF, kFriendYellow = 0xFFFFFF00, kFriendHover = 0xFF40FDFB;
constexpr DWORD kFriendGreen = 0xFF00FF00;
// Indexed by tab, like kEmptyTexts below, so the entries must stay in the order of TAB_FRIENDS,
// TAB_GROUP, TAB_STRANGERS.
constexpr WORD kTabRequests[CGardenFriendWnd::TABS] = {REQ_FRIENDS, REQ_GROUP, REQ_STRANGERS};
const char* const kEmptyTexts[CGardenFriendWnd::TABS] = {"没有可访问的好友", "没有可访问的旅团好友", "没有可访问的陌生人"};

bool IsFriendCtrl(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}

const std::vector<SFriendGarden>& TabList() { return CGardenMgr::FriendGardens(CGardenFriendWnd::s_nCurTab); }

}  // namespace

void CGardenFriendWnd::OnCreate() {
  GUARD("CGardenFriendWnd::OnCreate");
  m_nFirstRow = 0;
  m_nHoverRow = -1;
  // A window without a frame has no size yet. The positions below are worked out from m_nWidth, so
  // the panel has to come first.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  if (CControl* parent = GetParent()) Move(parent->m_nWidth - m_nWidth - 20, 41);
  SetCloseButton(m_nWidth - 16, 7, 455);
  CreateButton(189, 30, &m_pVisit, 844, 1, 1, "");
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 4, 5, 846, TABS, s_nCurTab, 65, 0);
  m_pScroll = new CCtrlScroll(338);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 25, 58, 20, 215, 0);
  m_pScroll->SetRange(0);
  m_pScroll->SetPos(0);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kFriendWhite, 1, 20, 33, 150, 14);
  m_pEdit->SetMaxLength(kNameBytes);
  m_pEdit->m_nGardenGuideAimStep = kGuideStep;
  m_nListX = 14, m_nListY = 59, m_nListWidth = 173, m_nRowHeight = 21, m_nTextX = 2, m_nTextY = 5;
  // Runs after the scroll bar exists, because SelectTab resets it before asking for the remembered
  // tab's list.
  SelectTab(s_nCurTab);
}

void CGardenFriendWnd::SelectTab(int tab) {
  if (tab < 0 || tab >= TABS) return;
  s_nCurTab = tab;
  if (m_pScroll) {
    m_pScroll->SetRange(0);
    m_pScroll->SetShow(0);
    m_pScroll->SetEnable(0);
  }
  // The bar's reset does not report itself: the rows follow it here, so the
  // next list shows from its top.
  m_nFirstRow = 0;
  m_nHoverRow = -1;
  // The list is empty until the answer comes, so DrawList shows the tab's empty text in the
  // meantime.
  CGardenMgr::SendRequest(kTabRequests[tab]);
  CGardenMgr::ClearFriendGardens(tab);
}

void CGardenFriendWnd::UpdateScroll(int tab) {
  if (tab < 0 || tab >= TABS || !m_pScroll) return;
  const int count = static_cast<int>(TabList().size());
  // The range is the highest possible first row: 14 gardens give 14 - 10 = 4, and the last page
  // shows entries 4 to 13. With ten or fewer it is 0, and the bar is hidden and disabled.
  const int range = std::max(count - kShownRows, 0);
  m_pScroll->SetRange(range);
  m_pScroll->SetShow(range > 0 ? 1 : 0);
  m_pScroll->SetEnable(range > 0 ? 1 : 0);
}

void CGardenFriendWnd::OnClickCloseButton() {
  // The window does not close itself: the parent gets a click carrying this window as data and
  // acts on it.
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenFriendWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenFriendWnd::Msg");
  if (code == kFriendListCode) {
    UpdateScroll(static_cast<int>(type));
    return CCtrlWindowSAuto::Msg(code, type, data);
  }
  if (code == INPUT_WHEEL && m_pScroll) return m_pScroll->Msg(code, type, data);
  if (code == INPUT_LBUTTONDBLCLK) {
    if (VisitHoverRow()) return true;
    return CCtrlWindowSAuto::Msg(code, type, data);
  }
  if (code == CN_CLICK && data) {
    if (IsFriendCtrl(m_pCloseButton, data)) return OnClickCloseButton(), true;
    // The button is turned into Enter in the edit, so both ways go through the length check in
    // VisitByName.
    if (IsFriendCtrl(m_pVisit, data)) return Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(m_pEdit));
    if (IsFriendCtrl(m_pTabs, data)) return SelectTab(m_pTabs->m_nSelected), true;
  }
  if (code == CN_EDIT_ENTER) return VisitByName(), true;
  if (code == CN_SCROLL && m_pScroll) {
    m_nFirstRow = m_pScroll->GetPos();
    return true;
  }
  if (code == CN_EDIT_CHANGE) return OnGardenNewbie(), true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CGardenFriendWnd::OnMouseMove(int x, int y) {
  const int count = static_cast<int>(TabList().size());
  // A row on the screen, not a list entry: y 122 gives (122 - 59) / 21 = 3, and with m_nFirstRow 4
  // that is entry 7. Integer division rounds towards zero, so a pointer just above the list would
  // also give row 0; the test for y - m_nListY > 0 keeps it out.
  const int r = (y - m_nListY) / m_nRowHeight;
  if (count > 0 && x - m_nListX > 0 && x - m_nListX < m_nListWidth && y - m_nListY > 0 && r < kShownRows &&
      r + m_nFirstRow < count) {
    m_nHoverRow = r;
    SetTips("双击可直接进入花园");
  } else {
    m_nHoverRow = -1;
    SetTips(nullptr);
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

// The pointer has gone to a child (the edit, the scroll bar, a button) or
// off the window: no row is hovered.
bool CGardenFriendWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHoverRow = -1;
  SetTips(nullptr);
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

void CGardenFriendWnd::Visit(const std::string& name) {
  CGardenMgr::SendRequest(REQ_VISIT, 0, 0, 0, name.data(), static_cast<int>(name.size()));
  CGardenMgr::Post(AUTO_GARDEN, kVisitPending, 0);
  CGardenMgr::Post(AUTO_GARDEN, kCloseFriends, 0);
}

bool CGardenFriendWnd::VisitHoverRow() {
  const auto& list = TabList();
  // The row was checked against the list at the last mouse move; the entry is checked again
  // against the list as it is now.
  const int entry = m_nHoverRow + m_nFirstRow;
  if (m_nHoverRow == -1 || entry < 0 || entry >= static_cast<int>(list.size())) return false;
  Visit(list[static_cast<size_t>(entry)].strOwner);
  return true;
}

void CGardenFriendWnd::VisitByName() {
  const std::string name = m_pEdit ? m_pEdit->GetText() : "";
  // The minimum counts bytes, not characters. A shorter name sends nothing and puts the focus back
  // in the edit.
  if (name.size() < static_cast<size_t>(kMinNameBytes)) {
    if (m_pEdit) m_pEdit->SetFocus();
    OnGardenNewbie();
    return;
  }
  Visit(name);
}

void CGardenFriendWnd::OnGardenNewbie() {
  // Called on each edit change, so the step test matters: typing while the guide is at another
  // step must not advance it.
  if (g_GardenGuide.m_nActive && g_GardenGuide.m_nCurStep == kGuideStep) g_GardenGuide.NextStep();
}

void CGardenFriendWnd::OnSetFocus() {
  if (m_pEdit) m_pEdit->SetFocus();
}

void CGardenFriendWnd::OnDraw() {
  GUARD("CGardenFriendWnd::OnDraw");
  DrawList();
}

void CGardenFriendWnd::DrawList() {
  const auto& list = TabList();
  if (list.empty()) {
    TextOut(m_nListX, m_nListY + m_nTextY, kEmptyTexts[s_nCurTab], kFriendWhite, 0, 0, 1, 1);
    return;
  }
  if (m_nHoverRow >= 0 && g_pGraphic) {
    // DrawRect takes screen coordinates, while the TextOut calls here use window ones. The bar is
    // drawn before the names so that it lies under them.
    const int top = m_nScreenY + m_nListY + m_nRowHeight * m_nHoverRow;
    g_pGraphic->DrawRect(kFriendHover, m_nScreenX + m_nListX, top, m_nScreenX + m_nListX + m_nListWidth,
                         top + m_nRowHeight, 1);
  }
  for (int i = 0; i < kShownRows; ++i) {
    const int entry = m_nFirstRow + i;
    if (entry < 0 || entry >= static_cast<int>(list.size())) break;
    const SFriendGarden& row = list[static_cast<size_t>(entry)];
    const int y = m_nListY + m_nTextY + m_nRowHeight * i;
    TextOut(m_nListX + m_nTextX, y, row.strOwner.c_str(), i == m_nHoverRow ? kFriendHover : kFriendYellow, 0, 0, 1, 1);
    // Bit 2 wins over bit 1, so a garden with both shows the love-plot mark alone. The mark is
    // right-aligned: its text ends at window x m_nListWidth.
    const char* status = (row.byFlags & 2) ? "（爱心地）" : (row.byFlags & 1) ? "（已成熟）" : nullptr;
    if (status) TextOut(m_nListWidth - STRLEN(status, 1), y, status, kFriendGreen, 0, 0, 1, 1);
  }
}
