/*
 * Runs two restaurant panels: a list of restaurants to visit and the owner's experience
 * withdrawal. The visit panel asks g_RestaurantMgr for a list of the chosen kind, and the notice
 * that the list has arrived leads to UpdateScroll, which fits the scroll bar to it. The entries
 * stay in the manager and are read from there at each use, so a row on screen is just an offset
 * from m_nFirst. Mouse movement sets the hovered row, and a double click visits it, while the
 * button and the enter key visit the typed name. The experience panel reads its figures from the
 * current restaurant at each draw and sends a request on click, changing no figures itself.
 */
#include "restaurant/RestaurantFriendWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlWindow.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootPost.h"
#include "model/restaurant/RestaurantMgr.h"

REGISTER_TAG_CLASS(CRestaurantFriendWnd, CRestaurantContainer, "CRestaurantFriendWnd", 1);
REGISTER_TAG_CLASS(CRestaurantExpWnd, CRestaurantContainer, "CRestaurantExpWnd", 1);

namespace {

constexpr intptr_t kFriendListNote = 118;
constexpr int kMinTypedName = 4, kTypingGuideStep = 21;
constexpr DWORD kFriendHover = 0xFF40FDFB, kFriendYellow = 0xFFFFFF00, kFriendGreen = 0xFF00FF00, kFriendWhite = 0xFFFFFFFF;
enum : WORD { REQ_WITHDRAW_EXP = 13 };

}  // namespace

// ---- the visit list --------------------------------------------------------------------

int& CRestaurantFriendWnd::ListKind() {
  // A function-level static outlives the panel object, so a panel opened later starts with the
  // kind chosen last.
  static int kind = 0;
  return kind;
}

bool CRestaurantFriendWnd::SetFocus() {
  if (m_pEdit) return m_pEdit->SetFocus();
  return CRestaurantContainer::SetFocus();
}

void CRestaurantFriendWnd::OnCreate() {
  GUARD("CRestaurantFriendWnd::OnCreate");
  SetPageTex(20086, 0);
  // The size must be settled here, because the close button, the scroll bar and the final Move are
  // all placed from m_nWidth and m_nHeight.
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(260, 290);  // no picture: a panel of its size
  SetCloseButton(m_nWidth - 16, 7, 455);
  m_pKinds = new CCtrlRadioGroup;
  AddControl(m_pKinds, -1);
  m_pKinds->Create(this, 4, 5, 846, 3, ListKind(), 65, 0);
  CreateButton(189, 30, &m_pVisit, 844, 1, 1, nullptr);
  m_pScroll = new CCtrlScroll(338);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 25, 58, 20, 215, 0);
  // The bar starts hidden, disabled and without range; UpdateScroll turns it on once there are
  // more than ten entries.
  m_pScroll->SetRange(0);
  m_pScroll->SetShow(0);
  m_pScroll->SetEnable(0);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kFriendWhite, CS_NOBACK, 20, 33, 150, 14);
  m_pEdit->SetMaxLength(40);
  m_pEdit->m_nRestaurantGuideAimStep = kTypingGuideStep;
  // Places the panel at the parent's lower right corner, 10 from the right edge and 73 from the
  // bottom.
  if (m_pParent) Move(m_pParent->m_nWidth - m_nWidth - 10, m_pParent->m_nHeight - m_nHeight - 73);
  g_RestaurantMgr.RequestFriendList(ListKind());
  UpdateScroll();
}

void CRestaurantFriendWnd::ChangeKind(int kind) {
  ListKind() = kind;
  // Back to the top and with the bar off, since the old position means nothing in a list of
  // another kind.
  m_nFirst = 0;
  if (m_pScroll) {
    m_pScroll->SetRange(0);
    m_pScroll->SetShow(0);
    m_pScroll->SetEnable(0);
  }
  g_RestaurantMgr.RequestFriendList(kind);
  UpdateScroll();
}

void CRestaurantFriendWnd::UpdateScroll() {
  if (!m_pScroll) return;
  // The number of entries that do not fit: 14 friends give 4, so m_nFirst may run from 0 to 4,
  // while 10 or fewer give 0 and hide the bar.
  const int extra = std::max(static_cast<int>(g_RestaurantMgr.Friends().size()) - kRows, 0);
  m_pScroll->SetRange(extra);
  m_pScroll->SetShow(extra > 0);
  m_pScroll->SetEnable(extra > 0);
  // Pulls the first row back when the list has become shorter, so that the view does not start
  // past its last full page.
  m_nFirst = std::min(m_nFirst, extra);
}

// Returns the row on screen, not the index in the list; callers add m_nFirst. The borders are
// excluded: y = 104 gives dy = 45 and row 2, dy = 209 is still row 9, and dy = 210 is refused.
int CRestaurantFriendWnd::RowAt(int x, int y) const {
  const int dx = x - kListX, dy = y - kListY;
  if (dx <= 0 || dx >= kListWidth || dy <= 0) return -1;
  const int row = dy / kRowHeight;
  if (row > kRows - 1 || m_nFirst + row >= static_cast<int>(g_RestaurantMgr.Friends().size())) return -1;
  return row;
}

bool CRestaurantFriendWnd::OnMouseMove(int x, int y) {
  m_nHover = RowAt(x, y);
  if (m_nHover >= 0) {
    SetTips("双击可直接进入餐厅");
    if (m_pRoot) m_pRoot->SetCursorType(-1, this);
  } else {
    SetTips(nullptr);
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantFriendWnd::VisitHovered() {
  const auto& friends = g_RestaurantMgr.Friends();
  // The list may have changed since the mouse last moved, so the index is checked again before
  // use. Row 2 with m_nFirst at 3 means entry 5.
  if (m_nHover < 0 || m_nFirst + m_nHover >= static_cast<int>(friends.size())) return;
  VisitRestaurant(friends[static_cast<size_t>(m_nFirst + m_nHover)].Owner().c_str());
  OnCloseButton();
}

void CRestaurantFriendWnd::VisitTyped() {
  const std::string name = m_pEdit ? m_pEdit->GetText() : "";
  // The length is counted in bytes, not characters. A name that is too short leaves the panel open
  // and puts the focus back in the edit.
  if (static_cast<int>(name.size()) < kMinTypedName) {
    if (m_pEdit) m_pEdit->SetFocus();
    return;
  }
  VisitRestaurant(name.c_str());
  OnCloseButton();
}

bool CRestaurantFriendWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantFriendWnd::Msg");
  if (code == INPUT_WHEEL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    return m_pScroll->Msg(code, type, data);
  }
  // There is no return here: the double click also goes on to the base class.
  if (code == INPUT_LBUTTONDBLCLK) VisitHovered();
  // The test for non-zero data keeps a click without a sender from matching a control pointer that
  // is still null.
  if (code == CN_CLICK && data) {
    if (data == reinterpret_cast<intptr_t>(m_pKinds)) return ChangeKind(m_pKinds->m_nSelected), true;
    if (data == reinterpret_cast<intptr_t>(m_pVisit)) return VisitTyped(), true;
  }
  if (code == CN_EDIT_ENTER && m_pEdit && data == reinterpret_cast<intptr_t>(m_pEdit)) return VisitTyped(), true;
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    m_nFirst = m_pScroll->GetPos();
    return true;
  }
  if (code == CN_EDIT_CHANGE) {
    const CNewBieGuideSeq* step = g_RestaurantGuide.GetCurStep();
    // Typing moves the guide on only while it stands at the step this edit was given in OnCreate;
    // at other steps the change is ignored.
    if (step && step->m_wStep == kTypingGuideStep) g_RestaurantGuide.NextStep();
    return true;
  }
  if (code == AUTO_RESTAURANT && type == kFriendListNote && data == RRP_FRIEND_LIST) return UpdateScroll(), true;
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantFriendWnd::OnDraw() {
  DrawPlainPanel();
  const auto& friends = g_RestaurantMgr.Friends();
  if (m_nHover >= 0 && g_pGraphic) {
    const int top = m_nScreenY + kListY + kRowHeight * m_nHover;
    g_pGraphic->DrawFrameRect(kFriendHover, 0, m_nScreenX + kListX, top, m_nScreenX + kListX + kListWidth,
                              top + kRowHeight, 1);
  }
  for (int row = 0; row < kRows; row++) {
    const int entry = m_nFirst + row;
    if (entry >= static_cast<int>(friends.size())) break;
    const SRestaurantFriend& f = friends[static_cast<size_t>(entry)];
    TextOut(16, 64 + kRowHeight * row, f.Owner().c_str(), row == m_nHover ? kFriendHover : kFriendYellow, 0, 0, 0, 1);
    if (f.HasDirtyDishes()) {
      const char* mark = "（脏盘子）";
      // Subtracting the text's measured length makes the mark end at x = 173, whatever its width.
      TextOut(173 - STRLEN(mark, 1), 64 + kRowHeight * row, mark, kFriendGreen, 0, 0, 0, 1);
    }
  }
  if (friends.empty()) {
    static const char* const kEmpty[3] = {"没有可访问的好友", "没有可访问的旅团好友", "没有可访问的陌生人"};
    // The clamp keeps a kind outside 0 to 2 from reading past the three texts.
    TextOut(16, 64, kEmpty[std::clamp(ListKind(), 0, 2)], kFriendWhite, 0, 0, 0, 1);
  }
  // Repeated at each draw because the list can change or scroll beneath a mouse that does not
  // move.
  if (m_nHover >= 0 && m_nFirst + m_nHover < static_cast<int>(friends.size())) {
    SetTips("双击可直接进入其餐厅");
    if (m_pRoot) m_pRoot->SetCursorType(-1, this);
  } else {
    SetTips(nullptr);
  }
}

// ---- the experience clock --------------------------------------------------------------

float CRestaurantExpWnd::FillRatio(DWORD today, DWORD limit) {
  // Avoids dividing by zero. Otherwise 50 of 200 gives 0.25, and 300 of 200 is capped at 1 so that
  // the bar cannot overrun its frame.
  if (limit == 0) return 0;
  return std::min(1.0f, static_cast<float>(static_cast<double>(today) / limit));
}

void CRestaurantExpWnd::OnCreate() {
  GUARD("CRestaurantExpWnd::OnCreate");
  SetPageTex(8504, m_nPage);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(450, 230);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 6, 1);
  CreateButton(178, 185, &m_pWithdraw, 973, 1, 1, nullptr);
}

bool CRestaurantExpWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && m_pWithdraw && data == reinterpret_cast<intptr_t>(m_pWithdraw)) {
    SendRestaurantRequest(REQ_WITHDRAW_EXP, 0, 0, 0, nullptr, 0);
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantExpWnd::OnDraw() {
  DrawPlainPanel();
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  TextOutAlign(0, 15, m_nWidth, "提取经验", 1, kFriendWhite, 0, 0, 0, 1);
  TextOutAlign(0, 77, m_nWidth, "今日餐厅为主人积累的人物经验为:", 1, kFriendWhite, 0, 0, 0, 1);
  DrawProgressBar(28, 104, 394, 15, FillRatio(shown.GetExpToday(), shown.GetExpLimit()));
  char line[48];
  // Two 32-bit numbers and the slash take at most 21 characters, well within the buffer.
  std::snprintf(line, sizeof line, "%u/%u", shown.GetExpToday(), shown.GetExpLimit());
  TextOutAlign(0, 103, m_nWidth, line, 1, kFriendYellow, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%u", shown.GetExpYesterday());
  TextOutPair(0, 138, m_nWidth, "昨日餐厅为主人积累的人物经验为:", 1, kFriendWhite, line, kFriendGreen, 0, 0, 0, 1);
  // Set again at each draw, so the button follows a change of the shown restaurant; it works only
  // while the player's own is shown.
  if (m_pWithdraw) m_pWithdraw->SetEnable(g_RestaurantMgr.IsShowingOwn());
}
