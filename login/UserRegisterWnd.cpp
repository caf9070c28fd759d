/*
 * Stands in on the login screen for a registration page that opens in the player's browser.
 * Creating the window makes it the current one and opens the page, and the callback passes a value
 * on only while there is a current window. Expiry and the close button send the same close code to
 * the login container instead of destroying the window here.
 */
#include "login/UserRegisterWnd.h"

#include <string>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/FrameMsg.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "engine/game/ServiceLinks.h"
#include "platform/win32/Clock.h"

namespace {

CUserRegisterWnd* g_pRegisterWnd = nullptr;

enum : intptr_t { REGISTRATION_ACCOUNT = 1, REGISTRATION_CLOSE = 2 };

}  // namespace

CRegPageCallBack& CRegPageCallBack::Instance() {
  static CRegPageCallBack callback;
  return callback;
}

bool CRegPageCallBack::OnKeyValue(const char* key, const char* value) {
  if (!key || !value || !CUserRegisterWnd::Current()) return false;
  std::string lowered(key), watched(kWatchedKey);
  LowerAscii(lowered.data());
  LowerAscii(watched.data());
  if (lowered != watched) return false;
  // The message carries the caller's pointer, not a copy of the text, so the value must stay valid
  // until the receiver has read it.
  PostWnd(LOGIN_REGISTRATION, REGISTRATION_ACCOUNT, reinterpret_cast<intptr_t>(value));
  return true;
}

CUserRegisterWnd::CUserRegisterWnd() : m_dwStartTick(GetTickCount()) {}

CUserRegisterWnd::~CUserRegisterWnd() {
  // A later window may have registered itself by now, so only the current one clears the pointer.
  if (g_pRegisterWnd == this) g_pRegisterWnd = nullptr;
}

CUserRegisterWnd* CUserRegisterWnd::Current() { return g_pRegisterWnd; }

bool CUserRegisterWnd::Create(CControl* parent, int page) {
  GUARD("CUserRegisterWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  // Without a frame picture the window is a plain panel of the page's size,
  // centred, its close button at its place.
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kPanelWidth, kPanelHeight);
    // Centred again for the panel's size: 653 by 492 on an 800 by 600 screen gives (73, 54).
    if (g_pGraphic) MoveScreen((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  }
  return created;
}

void CUserRegisterWnd::OnCreate() {
  GUARD("CUserRegisterWnd::OnCreate");
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
  if (g_pGraphic) MoveScreen((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  g_pRegisterWnd = this;
  OpenRegPage();
  UpdateWnd();
}

std::string CUserRegisterWnd::RegPageAddress() { return WebPageAddress(WEB_REGISTER); }

void CUserRegisterWnd::OpenRegPage() {
  GUARD("CUserRegisterWnd::OpenRegPage");
  m_bPageOpen = OpenWebAddress(RegPageAddress());
  ShowMe(true);
  SetFocus();
}

void CUserRegisterWnd::UpdateWnd() {}

void CUserRegisterWnd::OnMove() {
  CCtrlWindowS::OnMove();
  UpdateWnd();
}

void CUserRegisterWnd::ShowMe(bool show) {
  SetShow(show ? 1 : 0);
  SetEnable(show ? 1 : 0);
}

// The life time counts from the start tick, so the time already spent is added: started at 1000,
// called at 61000 with 120000, it becomes 180000 and runs out just after tick 181000.
void CUserRegisterWnd::SetLifeTime(DWORD ms) { m_dwLifeTime = GetTickCount() + ms - m_dwStartTick; }

void CUserRegisterWnd::CloseWeb() {
  m_bPageOpen = false;
  // From here on the callback refuses values, though the window object still exists.
  if (g_pRegisterWnd == this) g_pRegisterWnd = nullptr;
}

// The unsigned difference stays right when the tick counter wraps to zero.
bool CUserRegisterWnd::Expired() const { return GetTickCount() - m_dwStartTick > m_dwLifeTime; }

// The close is asked for on the next frame: the container deletes the
// window, which must not happen while it draws.
void CUserRegisterWnd::Draw() {
  GUARD("CUserRegisterWnd::Draw");
  if (Expired()) {
    if (!m_bClosing) QueueFrameMsg(LOGIN_REGISTRATION, REGISTRATION_CLOSE, 0, nullptr, 1);
    m_bClosing = true;
    return;
  }
  CCtrlWindowS::Draw();
}

void CUserRegisterWnd::OnClickCloseButton() { PostWnd(LOGIN_REGISTRATION, REGISTRATION_CLOSE, 0); }
