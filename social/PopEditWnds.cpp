/*
 * Lets the player type one text and acts on it when the OK button is clicked. The pop-up edit
 * sends the text to the NPC noted when the window was made; the black-list window takes the name
 * out of the player's name history, puts it on the black list and has that list sent. Both close
 * by posting their window code with zero arguments.
 */
#include "social/PopEditWnds.h"

#include <cstring>
#include <string>

#include "controls/SymboledEdit.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"
#include "model/social/LoverData.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CEditPopWnd, CCtrlWindowS, "CEditPopWnd", 1);
REGISTER_TAG_CLASS(CBlackNameWnd, CCtrlWindowS, "CBlackNameWnd", 1);

namespace pop_edit {

constexpr int kPopOkLook = 4, kPopCancelLook = 5, kPopButtonY = 68, kPairGap = 100;
constexpr DWORD kPopWhite = 0xFFFFFFFF;
constexpr int kPromptColumns = 43, kPromptLines = 3;

// The window in the middle of the screen.
void CentreOnScreen(CCtrlWindowS& wnd) {
  // The window's own size must be set before this. On a 1024 by 768 screen a 320 by 140 window
  // goes to 352, 314.
  if (g_pGraphic) wnd.Move((g_pGraphic->GetWidth() - wnd.m_nWidth) / 2, (g_pGraphic->GetHeight() - wnd.m_nHeight) / 2);
}

// Two controls of one width centred as a pair, 100 pixels apart.
void PlacePair(const CCtrlWindowS& wnd, CControl* left, CControl* right) {
  // In a window 320 wide, buttons 60 wide go to (320 - 60 - 100) / 2 = 80 and (320 - 60 + 100) / 2
  // = 180.
  if (left) left->Move((wnd.m_nWidth - left->m_nWidth - kPairGap) / 2, kPopButtonY);
  if (right) right->Move((wnd.m_nWidth - right->m_nWidth + kPairGap) / 2, kPopButtonY);
}

}  // namespace pop_edit

using namespace pop_edit;

// ---- the pop-up edit ----

CEditPopWnd::CEditPopWnd() { ClassValues().bFlag = true; }

void CEditPopWnd::OnCreate() {
  GUARD("CEditPopWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  CentreOnScreen(*this);
  m_pPrompt = new CCtrlMultiEdit(127, kPromptColumns, kPromptLines, 0);
  m_pPrompt->SetSmallLine(1);
  AddControl(m_pPrompt, -1);
  // Sized by its columns of 6 pixels and its lines.
  m_pPrompt->Create(this, 0, 28, 20, kPromptColumns * 6, kPromptLines * m_pPrompt->LineHeight());
  m_pAnswer = new CChoiceEdit;
  AddControl(m_pAnswer, -1);
  m_pAnswer->Create(this, 1, 12, kPopWhite, 1, 28, 105, 262, 18);
  CreateButton(0, kPopButtonY, &m_pOk, kPopOkLook, 1, 1, nullptr);
  CreateButton(0, kPopButtonY, &m_pCancel, kPopCancelLook, 1, 1, nullptr);
  PlacePair(*this, m_pOk, m_pCancel);
  m_nNpcId = shopwnd::NpcId();
}

// The text need not end in a zero byte: strnlen reads at most length bytes, and the copy supplies
// the terminator. Before OnCreate there is no prompt and the call does nothing.
void CEditPopWnd::SetTipText(int length, const char* text) {
  if (!text || length <= 0 || !m_pPrompt) return;
  m_pPrompt->SetText(std::string(text, strnlen(text, static_cast<size_t>(length))).c_str());
}

bool CEditPopWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CEditPopWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    const char* answer = m_pAnswer ? m_pAnswer->GetText() : "";
    // An empty answer keeps the window open and sends nothing.
    if (!*answer) return true;
    // The length leaves out the terminating zero.
    if (g_pGameControl) g_pGameControl->SEND_Npc_Msgbox(m_nNpcId, answer, static_cast<int>(std::strlen(answer)));
    PostWnd(WND_EDIT_POP, 0, 0);
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pCancel)) {
    PostWnd(WND_EDIT_POP, 0, 0);
    return true;
  }
  if (code == WND_CHOICE_FILL && shopwnd::From(data, m_pAnswer)) {
    CEditPoper::ClearChoice();
    if (g_pCharacter) {
      const CLoverDataMgr& lovers = g_pCharacter->m_LoverData;
      // Slot 0 is passed over, and a slot's name is offered only when FindByName finds it too.
      for (int slot = 1; slot < CLoverDataMgr::kSlots; slot++) {
        const std::string& name = lovers.GetName(slot);
        if (!name.empty() && lovers.FindByName(name.c_str())) CEditPoper::PushChoice(name.c_str(), kPopWhite);
      }
    }
    PostWnd(WND_CHOICE_LIST, 1, data);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the black list ----

CBlackNameWnd::CBlackNameWnd() { ClassValues().bFlag = true; }

void CBlackNameWnd::OnCreate() {
  GUARD("CBlackNameWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  // The close button serves as the cancel button; its x of 0 only holds until PlacePair, which
  // needs both buttons made.
  SetCloseButton(0, kPopButtonY, kPopCancelLook);
  CreateButton(0, kPopButtonY, &m_pOk, kPopOkLook, 1, 1, nullptr);
  PlacePair(*this, m_pOk, m_pCloseButton);
  m_pName = new CSymboledEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 28, 105, 242);
  if (m_pName->GetEdit()) m_pName->GetEdit()->SetMaxLength(kNameLimit);
}

void CBlackNameWnd::OnDraw() {
  GUARD("CBlackNameWnd::OnDraw");
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + 27, m_nScreenY + 22, "黑名单：\n（请输入玩家的角色名）", kPopWhite, 260, 38, 0, 16, 4, 0);
  }
}

// Takes at most 16 bytes of the name, and a null as empty. An empty name is refused by PushName,
// so nothing is sent, yet the window closes all the same.
void CBlackNameWnd::BlockName(const char* name) {
  const std::string typed(name ? name : "", name ? strnlen(name, kNameLimit) : 0);
  if (g_pCharacter) {
    g_pCharacter->m_NameHistory.RemoveName(typed.c_str());
    if (g_pCharacter->m_BlackList.PushName(typed.c_str(), 0, 0) && g_pGameControl) g_pGameControl->SEND_Block_List(true);
  }
  PostWnd(WND_BLACK_NAME, 0, 0);
}

bool CBlackNameWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CBlackNameWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    BlockName(m_pName ? m_pName->GetText() : "");
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CBlackNameWnd::OnClickCloseButton() { PostWnd(WND_BLACK_NAME, 0, 0); }
