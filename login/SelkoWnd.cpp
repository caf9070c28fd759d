/*
 * Asks for chosen digits of a password token and sends them as one string. OnCreate makes the
 * fields from g_nSelkoDigitCount, so that count must be set before Create; SetDigitalPos then
 * fills the prompt. Soft keys come in through Msg and act on m_pCurrent, while Enter and the
 * submit button end in OnSubmit. The mode selects the server call and the code posted on closing.
 * The in-game window is also held in g_pSelkoInGame, by which OnGameCode decides whether to open
 * or close it.
 */
#include "login/SelkoWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "login/LoginWnd.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"

int g_nSelkoDigitCount = 0;

namespace {

CSelkoWnd* g_pSelkoInGame = nullptr;

const int kSelkoCloseX = 306, kSelkoCloseY = 14, kSelkoCloseStyle = 1;
const int kBoxPicture = 5000;
const int kSoftKeyboardX = 50, kSubmitX = 225, kSelkoButtonsY = 105;
const int kSoftKeyboardStyle = 273, kSubmitStyle = 81;
const int kDigitsY = 72, kDigitFieldWidth = 20, kDigitFieldHeight = 14, kDigitInset = 3;
const DWORD kDigitColor = 0xFFFFFF00, kCaretColor = 0xFFFF0000, kPromptColor = 0xFF000000;
const int kPromptX = 30, kPromptY = 45, kPromptFont = 2;
const char kPromptFormat[] = "请依次输入海卓钥珀的第%s位：";
// The soft keyboard's keys (2566): a character, delete, Enter.
const intptr_t kTokenKeyChar = 0, kTokenKeyDelete = 1, kTokenKeyEnter = 2;

}  // namespace

CSelkoWnd::CSelkoWnd(int mode) : m_nMode(mode) {}

CSelkoWnd::~CSelkoWnd() {
  GuardedCall("CSelkoWnd::~CSelkoWnd", __LINE__, [this] {
    // The test keeps a login window from clearing the pointer to an in-game one. Clearing m_Digits
    // below drops the pointers and deletes no field.
    if (g_pSelkoInGame == this) g_pSelkoInGame = nullptr;
    if (m_pBox && g_pGraphic) g_pGraphic->DeleteTexture(&m_pBox);
    m_Digits.clear();
  });
}

void CSelkoWnd::OnCreate() {
  GUARD("CSelkoWnd::OnCreate");
  SetCloseButton(kSelkoCloseX, kSelkoCloseY, kSelkoCloseStyle);
  if (!m_pBox) m_pBox = LoadInterfacePicture(kBoxPicture);
  m_pSoftKeyboard = NewLoginButton(this, kSoftKeyboardX, kSelkoButtonsY, kSoftKeyboardStyle, nullptr);
  m_pSubmit = NewLoginButton(this, kSubmitX, kSelkoButtonsY, kSubmitStyle, nullptr);
  // The count is held within 0 to 16, so the divisor count + 1 is at least 1. In a window 360
  // wide, 3 digits leave (360 - 66) / 4 = 73: the boxes start at 73, 168 and 263, and the fields 3
  // further right.
  const int count = std::min(std::max(g_nSelkoDigitCount, 0), kMaxDigits);
  m_nSpacing = (m_nWidth - count * kDigitWidth) / (count + 1);
  const int spacing = m_nSpacing;
  for (int i = 0; i < count; i++) {
    CCtrlEdit* digit = new CCtrlEdit;
    AddControl(digit, -1);
    digit->Create(this, 1, -1, kDigitColor, 2049, (i + 1) * spacing + i * kDigitWidth + kDigitInset, kDigitsY,
                  kDigitFieldWidth, kDigitFieldHeight);
    digit->SetMaxLength(1);
    digit->SetCaretColor(kCaretColor);
    m_Digits.push_back(digit);
  }
  if (!m_Digits.empty()) {
    m_Digits[0]->SetFocus();
    m_pCurrent = m_Digits[0];
  }
  if (g_pGraphic) Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
}

void CSelkoWnd::SetDigitalPos(const BYTE* positions, int count) {
  m_strPrompt.clear();
  for (int i = 0; positions && i < count; i++) {
    // The byte is taken as a character, not converted from a number: '1' and '3' give "1 3 ". Null
    // positions leave the prompt empty, and OnDraw then shows none.
    m_strPrompt += static_cast<char>(positions[i]);
    m_strPrompt += ' ';
  }
}

bool CSelkoWnd::OnSubmit() {
  GUARD("CSelkoWnd::OnSubmit");
  if (static_cast<int>(m_Digits.size()) != g_nSelkoDigitCount) return false;
  std::string digits;
  for (CCtrlEdit* digit : m_Digits) digits += digit->GetText();
  // A field holds at most one character, so the joined length reaches the count only when no field
  // is empty.
  if (static_cast<int>(digits.size()) != g_nSelkoDigitCount || !g_pGameControl) return false;
  if (m_nMode == MODE_GAME) {
    g_pGameControl->SEND_Newegg_CheckCode(digits.c_str());  // closes this window
  } else {
    g_pGameControl->SEND_PasswordProtection(digits.c_str());
  }
  return true;
}

bool CSelkoWnd::IsDigit(const CControl* control) const {
  return control && std::find(m_Digits.begin(), m_Digits.end(), control) != m_Digits.end();
}

void CSelkoWnd::OnSoftKey(intptr_t kind, intptr_t character) {
  if (!m_pCurrent) return;
  if (kind == kTokenKeyChar) {
    if (m_pCurrent->GetLength() == 0) m_pCurrent->InsertChar(static_cast<BYTE>(character));
  } else if (kind == kTokenKeyDelete) {
    m_pCurrent->ClearText();
  } else if (kind == kTokenKeyEnter) {
    OnSubmit();
  }
}

bool CSelkoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSelkoWnd::Msg");
  switch (code) {
    case CN_CLICK:
      if (m_pSubmit && reinterpret_cast<CControl*>(data) == m_pSubmit) {
        OnSubmit();
        return true;
      }
      if (m_pSoftKeyboard && reinterpret_cast<CControl*>(data) == m_pSoftKeyboard) {
        // The first click shows the keyboard, the next hides it.
        const bool before = m_bSoftKeyboard;
        m_bSoftKeyboard = !m_bSoftKeyboard;
        PostWnd(LOGIN_SOFT_KEYBOARD, before ? 0 : 1);
        return true;
      }
      break;
    case CN_EDIT_ENTER:
      OnSubmit();
      return true;
    case LOGIN_SOFT_KEY:
      OnSoftKey(type, data);
      return true;
    default:
      break;
  }
  // Remembers the last digit field with the focus, since that is where soft keys go. IsDigit keeps
  // m_pCurrent from changing to some other control and makes the cast valid.
  if (RootWindow() && IsDigit(RootFrame()->GetFocusControl())) m_pCurrent = static_cast<CCtrlEdit*>(RootFrame()->GetFocusControl());
  return CCtrlWindowS::Msg(code, type, data);
}

void CSelkoWnd::OnDraw() {
  GUARD("CSelkoWnd::OnDraw");
  if (!m_strPrompt.empty()) {
    // The limit of 40 bytes holds 20 positions with their blanks; the text buffer below has room
    // for the format and all of these.
    char positions[kPromptLimit + 1];
    BoundedGbkCopy(positions, sizeof positions, m_strPrompt.c_str());
    char text[sizeof kPromptFormat + kPromptLimit];
    snprintf(text, sizeof text, kPromptFormat, positions);
    TextOut(kPromptX, kPromptY, text, kPromptColor, 0, 0, 0, kPromptFont);
  }
  const int spacing = m_nSpacing;
  for (size_t i = 0; i < m_Digits.size(); i++) {
    DrawTex((static_cast<int>(i) + 1) * spacing + static_cast<int>(i) * kDigitWidth, kDigitsY, m_pBox, 0xFFFFFFFF);
  }
}

void CSelkoWnd::OnClickCloseButton() {
  const UINT code = m_nMode == MODE_GAME ? static_cast<UINT>(WND_SELKO) : static_cast<UINT>(LOGIN_TOKEN);
  PostWnd(code);
}

CSelkoWnd* CSelkoWnd::GameWindow() { return g_pSelkoInGame; }

void CSelkoWnd::OnGameCode(CCtrlMainWin& root, intptr_t count, intptr_t positions) {
  GUARD("CSelkoWnd::OnGameCode");
  if (g_pSelkoInGame) {
    // RemoveControl gets the address of a copy; g_pSelkoInGame itself is cleared in the
    // destructor, which compares it with this.
    CSelkoWnd* open = g_pSelkoInGame;
    root.RemoveControl(&open);
    return;
  }
  if (count == 0 && positions == 0) return;
  g_pSelkoInGame = new CSelkoWnd(MODE_GAME);
  root.AddControl(g_pSelkoInGame, -1);
  // Must come before Create, because OnCreate makes the fields from it. The position bytes are
  // copied into m_strPrompt, so the window keeps no pointer to the caller's buffer.
  g_nSelkoDigitCount = static_cast<int>(count);
  g_pSelkoInGame->Create(&root, 0);
  g_pSelkoInGame->SetDigitalPos(reinterpret_cast<const BYTE*>(positions), static_cast<int>(count));
}
