/*
 * Lets the player pick a level from a drop-down list and hands it to the parent window as a note.
 * The field starts at 1, OnPopLevel offers the levels, and Msg reads the field's text back as a
 * number when the OK button is clicked. The cancel button closes the window without a note.
 */
#include "restaurant/RestaurantEnhanceSetWnd.h"

#include <cstdlib>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"


namespace {
constexpr int kEnhanceSetWidth = 420, kEnhanceSetHeight = 230;  // without its picture
constexpr DWORD kEnhanceSetWhite = 0xFFFFFFFF;
constexpr int kFieldX = 150, kFieldY = 120, kFieldW = 150, kFieldH = 16;

// Without the null test, a control not yet created would match a message whose data is 0.
bool EnhanceSetFrom(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}
}  // namespace

void CRestaurantEnhanceSetWnd::OnCreate() {
  GUARD("CRestaurantEnhanceSetWnd::OnCreate");
  SetPageTex(8521, m_nPage);
  if (!m_pBackTex) ReSize(kEnhanceSetWidth, kEnhanceSetHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 34, 4, 1);
  // The drop-down button comes before the field among the children.
  CreateButton(kFieldX + kFieldW - 15, kFieldY + 4, &m_pDrop, 405, 1, 1, nullptr);
  m_pLevel = new CChoiceEdit;
  AddControl(m_pLevel, -1);
  m_pLevel->Create(this, 1, -1, 0xFF000000, 2049, kFieldX, kFieldY, kFieldW, kFieldH);
  m_pLevel->m_bTyping = 0;
  m_pLevel->m_nAlign = 2;
  m_pLevel->SetText("1");
  m_pLevel->m_dwTextColor = kEnhanceSetWhite;
  CreateButton(95, 185, &m_pOk, 4, 1, 1, nullptr);
  CreateButton(261, 185, &m_pCancel, 5, 1, 1, nullptr);
}

// The choices are static state of CEditPoper, so they are emptied first; otherwise entries left
// from an earlier list would stand before the levels.
void CRestaurantEnhanceSetWnd::OnPopLevel() {
  CEditPoper::ClearChoice();
  for (int level = 1; level <= kLevels; level++) CEditPoper::PushChoice(std::to_string(level).c_str(), DWORD(-1));
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_CENTER;
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pLevel));
}

bool CRestaurantEnhanceSetWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantEnhanceSetWnd::Msg");
  if (code == CN_CLICK && EnhanceSetFrom(m_pOk, data)) {
    const char* text = m_pLevel ? m_pLevel->GetText() : "";
    // The parent hears the level before the window closes; an empty field closes it without a
    // note.
    if (m_pParent && text && *text) m_pParent->Msg(AUTO_RESTAURANT, kTargetNote, std::atoi(text));
    OnCloseButton();
    return true;
  }
  if (code == CN_CLICK && EnhanceSetFrom(m_pCancel, data)) return OnCloseButton(), true;
  if (code == CN_CLICK && EnhanceSetFrom(m_pDrop, data)) return OnPopLevel(), true;
  // The code is consumed even when it names another field, but the list is refilled just for this
  // one.
  if (code == WND_CHOICE_FILL) {
    if (EnhanceSetFrom(m_pLevel, data)) OnPopLevel();
    return true;
  }
  if (code == CN_CHOICE) return true;
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantEnhanceSetWnd::OnDraw() {
  GUARD("CRestaurantEnhanceSetWnd::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  TextOut(175, 14, "自动强化设置", kEnhanceSetWhite, 0, 0, 1, 1);
  TextOut(67, 74, "请选择您对厨具的期望等级,厨具升至该级别后终止强化。", kEnhanceSetWhite, 0, 0, 1, 1);
  // Lies at the field's place, 4 to its left; these numbers are not tied to kFieldX and kFieldY
  // and have to move with them.
  DrawTexById(146, 120, 8088, 3, kEnhanceSetWhite);
}
