/*
 * Runs one shared drop-down list on behalf of whichever choice edit has the focus. An edit that
 * gains the focus empties the shared choices and asks its parent to fill them; ReloadChoice then
 * counts and measures them, places the list under the edit and takes the focus. A click sends the
 * index and text to the owner edit, which stores the text and tells its own parent. Choices and
 * ChoiceAlign are static, so they have to be set before ReloadChoice runs, and closing wipes them
 * for the next edit.
 */
#include "gui/ChoiceEdit.h"

#include <algorithm>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlWindow.h"
#include "gui/FrameMsg.h"
#include "gui/GuiHooks.h"

namespace {

constexpr int kUpSkin = 86;
constexpr int kDownSkin = 87;
constexpr int kBackColor = 50;  // palette index of the list's background

// The one list window, while it exists.
CEditPoper* g_pEditPoper = nullptr;

// Sets both flags together, because CControl::Msg refuses input when either one is off.
void ShowControl(CControl* control, bool on) {
  control->SetEnable(on ? 1 : 0);
  control->SetShow(on ? 1 : 0);
}

}  // namespace

int CEditPoper::ChoiceAlign = CEditPoper::ALIGN_LEFT;

// The vector is built on first use, so pushing a choice does not depend on the order in which
// static objects are set up.
std::vector<EditPoperChoice>& CEditPoper::Choices() {
  static std::vector<EditPoperChoice> choices;
  return choices;
}

int CEditPoper::PushChoice(const char* text, DWORD color) {
  if (text) Choices().push_back(EditPoperChoice{text, color});
  return static_cast<int>(Choices().size());
}

void CEditPoper::ClearChoice() { Choices().clear(); }

// ---- the list window ----------------------------------------------------------

CEditPoper::CEditPoper() {
  m_bFixed = 1;
  g_pEditPoper = this;
}

CEditPoper::~CEditPoper() {
  GuardedCall("CEditPoper::~CEditPoper", __LINE__, [this] {
    ChoiceAlign = ALIGN_LEFT;
    ClearChoice();
    SetClassPos(m_nX, m_nY);
    SetClassPage(m_nCurPage);
    SetClassState(m_nState);
    // Cleared only if it still names this window, so that a list created later stays registered.
    if (g_pEditPoper == this) g_pEditPoper = nullptr;
  });
}

void CEditPoper::OnCreate() {
  GUARD("CEditPoper::OnCreate");
  CCtrlButtonS** arrows[2] = {&m_pUpButton, &m_pDownButton};
  const int skins[2] = {kUpSkin, kDownSkin};
  for (int i = 0; i < 2; i++) {
    CCtrlButtonS* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, 0, 0, skins[i], 1);
    // The arrows and the bar start hidden; ReloadChoice shows them when there are more than
    // MAX_ROWS choices.
    ShowControl(button, false);
    *arrows[i] = button;
  }
  m_pScroll = new CCtrlScroll(0);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 0, 0, 0, 0, 0);
  ShowControl(m_pScroll, false);
}

// Runs from the edit's destructor. Static, so it also works when no list exists; after Close the
// owner pointer is null and later mouse events cannot reach the deleted edit.
void CEditPoper::ForgetOwner(CChoiceEdit* owner) {
  if (g_pEditPoper && owner && g_pEditPoper->m_pOwner == owner) g_pEditPoper->Close();
}

void CEditPoper::Close() {
  ClearChoice();
  m_pOwner = nullptr;
  ShowControl(this, false);
  // KillFocus refuses to give up the focus while a button is held, so a press left over from the
  // closing click has to be dropped.
  m_bLeftHeld = 0;
}

void CEditPoper::RequestClose() {
  ChoiceAlign = ALIGN_LEFT;
  if (g_pMainRoot) g_pMainRoot->Msg(WND_CHOICE_LIST, 0, 0);
}

// Passing the current owner again works as a toggle. Either way of closing also empties the
// choices, including any that were pushed just before.
void CEditPoper::ReloadChoice(CChoiceEdit* owner) {
  GUARD("CEditPoper::ReloadChoice");
  m_nTop = 0;
  m_nHoverRow = -1;
  if (!owner || owner == m_pOwner) {
    Close();
    return;
  }
  m_pOwner = owner;
  // The count is taken once here; choices pushed later do not show until the next reload.
  m_nTotal = static_cast<int>(Choices().size());
  m_nShownRows = std::min(m_nTotal, static_cast<int>(MAX_ROWS));
  // Wide enough for the owner and for the longest text at half the font size a byte.
  int width = owner->m_nWidth;
  const int perByte = CFontCacheD3D::GetFontSize(1) / 2;
  for (const EditPoperChoice& choice : Choices())
    width = std::max(width, static_cast<int>(choice.strText.size()) * perByte);
  const bool scrolls = m_nTotal > MAX_ROWS;
  if (scrolls && m_pUpButton && m_pDownButton && m_pScroll) {
    // The arrows and bar form a column to the right of the texts. With 20 rows of 14 the list is
    // 280 high, so two arrows 16 high would leave the bar 248.
    const int listHeight = MAX_ROWS * ROW_HEIGHT;
    m_pUpButton->Move(width, 0);
    m_pDownButton->Move(width, listHeight - m_pDownButton->m_nHeight);
    m_pScroll->Move(width, m_pUpButton->m_nHeight);
    m_pScroll->ReSize(m_pUpButton->m_nWidth, listHeight - m_pUpButton->m_nHeight - m_pDownButton->m_nHeight);
    // The range is the highest first row: 25 choices give 5, which shows rows 5 to 24.
    m_pScroll->SetRange(m_nTotal - MAX_ROWS);
    m_pScroll->SetPos(0);
    width += m_pUpButton->m_nWidth;
  }
  for (CControl* c : {static_cast<CControl*>(m_pUpButton), static_cast<CControl*>(m_pDownButton),
                      static_cast<CControl*>(m_pScroll)}) {
    if (c) ShowControl(c, scrolls);
  }
  ReSize(width, m_nShownRows * ROW_HEIGHT);
  const int px = m_pParent ? m_pParent->m_nScreenX : 0, py = m_pParent ? m_pParent->m_nScreenY : 0;
  // Move takes a position relative to the parent, so the parent's screen origin is subtracted. An
  // edit 20 high at screen (300, 200) under a parent at (100, 50) puts the list at (200, 170).
  Move(owner->m_nScreenX - px, owner->m_nScreenY + owner->m_nHeight - py);
  ShowControl(this, true);
  // Needed because OnDraw closes the list as soon as HoldsFocus fails.
  SetFocus();
}

int CEditPoper::ScrollWidth() const { return m_pScroll && m_pScroll->IsEnable() ? m_pScroll->m_nWidth : 0; }

// Adds the scroll position to the visible row: with m_nTop at 3, y = 30 is visible row 2 and gives
// choice 5. Column 0 and the scroll bar's column give -1.
int CEditPoper::GetChoice(int x, int y) {
  if (x <= 0 || x >= m_nWidth - ScrollWidth()) return -1;
  const int row = y / ROW_HEIGHT;
  if (row < 0 || row >= m_nShownRows) return -1;
  return m_nTop + row;
}

bool CEditPoper::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CEditPoper::Msg");
  if (code == CN_CLICK && data && (data == reinterpret_cast<intptr_t>(m_pUpButton) ||
                                   data == reinterpret_cast<intptr_t>(m_pDownButton))) {
    if (data == reinterpret_cast<intptr_t>(m_pUpButton)) {
      if (m_nTop >= 1) m_nTop--;
    } else if (m_nTop < m_nTotal - m_nShownRows) {
      m_nTop++;
    }
    // Keeps the bar in step with the arrows; in the other direction, CN_SCROLL brings the bar's
    // new position as param.
    if (m_pScroll) m_pScroll->SetPos(m_nTop);
    return true;
  }
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) m_nTop = static_cast<int>(param);
  return CCtrlWindowS::Msg(code, param, data);
}

bool CEditPoper::OnMouseMove(int x, int y) {
  GUARD("CEditPoper::OnMouseMove");
  const int row = GetChoice(x, y);
  // The owner's parent hears of a row once, when the pointer reaches it, not on each mouse move
  // within it.
  if (row >= 0 && row < m_nTotal && row != m_nHoverRow && m_pOwner) {
    m_nHoverRow = row;
    m_pOwner->MsgToParent(CN_CHOICE_HOVER, row);
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CEditPoper::OnMouseOut(int x, int y, CControl* newHover) {
  GUARD("CEditPoper::OnMouseOut");
  m_nHoverRow = -1;
  if (m_pOwner) m_pOwner->MsgToParent(CN_CHOICE_LEAVE, 0);
  return CCtrlWindowS::OnMouseOut(x, y, newHover);
}

// A click anywhere in the list closes it; on a row it first makes the choice.
bool CEditPoper::OnLeftButtonUp(int x, int y) {
  GUARD("CEditPoper::OnLeftButtonUp");
  CCtrlWindowS::OnLeftButtonUp(x, y);
  const int row = GetChoice(x, y);
  if (m_pOwner && row >= 0 && row < static_cast<int>(Choices().size())) {
    // Copied first, because handling the choice may clear or refill the shared vector while the
    // text is still in use.
    const std::string text = Choices()[row].strText;
    m_pOwner->Msg(CN_CHOICE, row, reinterpret_cast<intptr_t>(text.c_str()));
  }
  RequestClose();
  return true;
}

bool CEditPoper::HoldsFocus() const {
  const CControl* focus = m_pRoot ? m_pRoot->GetFocusControl() : nullptr;
  // The hook may name one more control that keeps the list open. A null from it matches nothing,
  // as focus is known to be non-null here.
  return focus && (focus == this || focus == m_pScroll || focus == g_GuiHooks.pfnChoiceKeepOpenCtrl());
}

void CEditPoper::OnDraw() {
  GUARD("CEditPoper::OnDraw");
  if (!g_pGraphic) return;
  const int left = m_nScreenX, top = m_nScreenY;
  // The mask cuts the alpha to at most 0xC0, so an opaque palette colour is drawn about three
  // quarters opaque.
  g_pGraphic->FillRect(g_EngineSettings.Color(kBackColor) & 0xC0FFFFFF, left, top, left + m_nWidth - 1,
                       top + m_nHeight - 1);
  // The list lives only while the focus is on it.
  if (!HoldsFocus()) {
    RequestClose();
    return;
  }
  const int rowWidth = m_nWidth - ScrollWidth();
  const std::vector<EditPoperChoice>& choices = Choices();
  // Both bounds are needed: m_nTotal dates from the last reload, while another edit taking the
  // focus may have emptied the vector since.
  for (int i = m_nTop; i < m_nTop + m_nShownRows && i < m_nTotal && i < static_cast<int>(choices.size()); i++) {
    const int y = (i - m_nTop) * ROW_HEIGHT;
    if (i == m_nHoverRow) {
      g_pGraphic->DrawRect(g_EngineSettings.InterfaceColor(2), left, top + y, left + rowWidth - 1,
                           top + y + ROW_HEIGHT - 1, 1);
      if (m_bLeftHeld)
        g_pGraphic->FillRect(g_EngineSettings.InterfaceColor(0) & 0xA0FFFFFF, left, top + y, left + rowWidth - 1,
                             top + y + ROW_HEIGHT - 1);
    }
    const char* text = choices[i].strText.c_str();
    const int free = m_nWidth - STRLEN(text, 1);
    // With 40 pixels free, a centred text starts at 20 and a right-aligned one at 40.
    const int x = ChoiceAlign == ALIGN_CENTER ? free / 2 : ChoiceAlign == ALIGN_RIGHT ? free : 0;
    TextOut(x, y, text, choices[i].dwColor, 0, 0, 0, 1);
  }
}

// ---- the choice edit ----------------------------------------------------------

// The list closes on the next frame; an open list forgets this edit at once.
CChoiceEdit::~CChoiceEdit() {
  GuardedCall("CChoiceEdit::~CChoiceEdit", __LINE__, [this] {
    QueueFrameMsg(WND_CHOICE_LIST, 0, 0, nullptr, 1);
    CEditPoper::ChoiceAlign = CEditPoper::ALIGN_LEFT;
    CEditPoper::ForgetOwner(this);
  });
}

bool CChoiceEdit::Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                         int width, int height) {
  GUARD("CChoiceEdit::Create");
  return CreateEdit(parent, font, fontHeight, textColor, style, x, y, width, height);
}

void CChoiceEdit::OnSetFocus() {
  GUARD("CChoiceEdit::OnSetFocus");
  if (!m_pParent) return;
  // Emptied before the parent is asked, so that choices of another edit do not mix with the new
  // ones.
  CEditPoper::ClearChoice();
  m_pParent->Msg(WND_CHOICE_FILL, 1, reinterpret_cast<intptr_t>(this));
}

// Tab still moves the focus when typing is off, since CControl::Msg handles it before OnKeyDown is
// called.
bool CChoiceEdit::OnKeyDown(int high, intptr_t param) { return m_bTyping && CCtrlEdit::OnKeyDown(high, param); }

bool CChoiceEdit::OnChar(intptr_t param) { return m_bTyping && CCtrlEdit::OnChar(param); }

bool CChoiceEdit::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CChoiceEdit::Msg");
  if (code == CN_CHOICE) {
    // The text is stored before the parent is told, so the parent already finds the new value in
    // the edit. The pointer is good only during this call.
    SetText(reinterpret_cast<const char*>(data));
    MsgToParent(CN_CHOICE, param);
    return true;
  }
  return CControl::Msg(code, param, data);
}
