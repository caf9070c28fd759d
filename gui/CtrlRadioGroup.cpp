/*
 * Runs a row or column of check buttons of which one is chosen at a time. OnCreate builds and
 * places them from the values that Create stores, so those are set before the base Create is
 * called. A click on a button arrives in Msg, which updates the faces through Select, relinks the
 * children through ArrangeTabs and then tells the parent. A button's index is its place in
 * m_Buttons, which relinking does not change.
 */
#include "gui/CtrlRadioGroup.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"

CCtrlRadioGroup::~CCtrlRadioGroup() {
  // The buttons are children: they go with the control tree.
  m_Buttons.clear();
}

bool CCtrlRadioGroup::Create(CControl* parent, int x, int y, int baseType, int count, int selected, int spacing,
                             BYTE sameType) {
  GUARD("CCtrlRadioGroup::Create");
  m_nBaseType = baseType;
  m_nCount = count;
  // Kept to an existing button: 7 with a count of 3 becomes 2. A group without buttons gets 0.
  m_nSelected = count > 0 ? std::clamp(selected, 0, count - 1) : 0;
  m_nSpacing = spacing;
  m_bSameType = sameType;
  return CControl::Create(parent, x, y, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

// The buttons follow each other by their own sizes (fit to button) or by the
// fixed spacing; the group takes the size they cover.
void CCtrlRadioGroup::OnCreate() {
  GUARD("CCtrlRadioGroup::OnCreate");
  int width = 0, height = 0;
  // The vertical layout drops the sign of the spacing: -30 puts fixed-step buttons at y 0, 30 and
  // 60.
  const int step = std::abs(m_nSpacing);
  for (int n = 0; n < m_nCount; n++) {
    CCtrlButtonS* button = new CCtrlButtonS;
    button->m_bFollowScheme = m_bFollowScheme;
    AddControl(button, -1);
    m_Buttons.push_back(button);
    button->m_bCheckBox = 1;
    // Without m_bSameType the types run on from the base: with base 50 the third button gets 52.
    button->Create(this, 0, 0, m_bSameType ? m_nBaseType : m_nBaseType + n, 2);
    if (!Vertical()) {
      // The width so far is also the next button's place, so it grows only after the move: buttons
      // 40 and 50 wide go to x 0 and 40, and the group ends up 90 wide.
      button->Move(m_bFitToButton ? width : n * m_nSpacing, 0);
      width += m_bFitToButton ? button->m_nWidth : m_nSpacing;
      height = button->m_nHeight;
    } else {
      button->Move(0, m_bFitToButton ? height : n * step);
      height += m_bFitToButton ? button->m_nHeight : step;
      width = button->m_nWidth;
    }
    // Only the face: the buttons stay enabled until the first selection.
    button->SetState(n == m_nSelected ? 1 : 0);
  }
  ArrangeTabs();
  ReSize(width, height);
}

CCtrlButtonS* CCtrlRadioGroup::Button(int index) const {
  return index >= 0 && index < GetRadioCount() ? m_Buttons[index] : nullptr;
}

void CCtrlRadioGroup::Select(int index) {
  for (int n = 0; n < GetRadioCount(); n++) {
    CCtrlButtonS* button = m_Buttons[n];
    button->SetState(n == index ? 1 : 0);
    button->SetEnable(n == index ? 0 : 1);
  }
  // An index without a button leaves m_nSelected as it was, although the loop has released the
  // buttons.
  if (Button(index)) m_nSelected = index;
}

void CCtrlRadioGroup::SetState(int index) {
  GUARD("CCtrlRadioGroup::SetState");
  // The upper bound is one past the last button: with 3 buttons, 3 releases and enables them all,
  // while a negative index selects the first.
  Select(std::clamp(index, 0, m_nCount));
  ArrangeTabs();
}

void CCtrlRadioGroup::ArrangeTabs() {
  GUARD("CCtrlRadioGroup::ArrangeTabs");
  // The buttons are unlinked before they are added again, so none is linked twice. They go back in
  // index order, then the selected one is moved to position 0.
  for (CCtrlButtonS* button : m_Buttons) Unlink(button);
  for (CCtrlButtonS* button : m_Buttons) AddControl(button, -1);
  if (CCtrlButtonS* selected = Button(m_nSelected)) {
    Unlink(selected);
    AddControl(selected, 0);
  }
}

bool CCtrlRadioGroup::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlRadioGroup::Msg");
  if (code == CN_CLICK) {
    const auto found = std::find(m_Buttons.begin(), m_Buttons.end(), reinterpret_cast<CCtrlButtonS*>(data));
    if (found != m_Buttons.end()) {
      Select(static_cast<int>(found - m_Buttons.begin()));
      ArrangeTabs();
      // Sent last, so a parent that queries the group already finds the new selection. The sender
      // it sees is the group, not the button.
      if (m_pParent) m_pParent->Msg(CN_CLICK, m_nSelected, reinterpret_cast<intptr_t>(this));
      return true;
    }
  }
  return CCtrlWindow::Msg(code, param, data);
}

// The selected button is disabled and takes no clicks itself: a click on it
// reaches the group, which reports the selection again.
bool CCtrlRadioGroup::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlRadioGroup::OnLeftButtonDown");
  CCtrlButtonS* selected = Button(m_nSelected);
  // An enabled button handles its own clicks, and a released one is no selection to report.
  if (!selected || !selected->GetState() || selected->IsEnable()) return false;
  // The point is compared with the button's place inside the group, and the border pixels
  // themselves do not count.
  if (x <= selected->m_nX || x >= selected->m_nX + selected->m_nWidth || y <= selected->m_nY ||
      y >= selected->m_nY + selected->m_nHeight)
    return false;
  if (m_pParent) m_pParent->Msg(CN_CLICK, m_nSelected, reinterpret_cast<intptr_t>(this));
  return true;
}

void CCtrlRadioGroup::SetRadioTips(const char* text, int index) {
  if (CCtrlButtonS* button = Button(index)) button->SetTips(text);
}

void CCtrlRadioGroup::SetRadioText(const char* text, int index) {
  if (CCtrlButtonS* button = Button(index)) button->SetText(text);
}

void CCtrlRadioGroup::SetRadioByttonType(int type, int index) {
  if (CCtrlButtonS* button = Button(index)) button->ChangeType(type);
}

// The extent along the layout direction, height in a column and width in a row; -1 means there is
// no such button.
int CCtrlRadioGroup::GetRadioSize(int index) const {
  const CCtrlButtonS* button = Button(index);
  if (!button) return -1;
  return Vertical() ? button->m_nHeight : button->m_nWidth;
}

int CCtrlRadioGroup::GetRadioValue(int index) const {
  const CCtrlButtonS* button = Button(index);
  if (!button) return -1;
  return Vertical() ? button->m_nY : button->m_nX;
}

void CCtrlRadioGroup::SetRadioType(int index, BYTE blink) {
  if (CCtrlButtonS* button = Button(index)) button->m_bBlink = blink;
}
