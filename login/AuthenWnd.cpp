/*
 * Drives the login's web page step with two windows that meet only through messages. When the page
 * completes, the callback posts its title; the waiting window cuts the verdict out of it, holds it
 * for a delay and then sends itself a second message to act on it. Results go to the login screen
 * as LOGIN_AUTHEN frame messages, and neither window closes itself here. The deadline and the
 * delay are checked in OnDraw, so they take effect only while the waiting window is drawn.
 */
#include "login/AuthenWnd.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "login/LoginWnd.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

CAuthenNeedFullInfoWnd* g_pFullInfoWnd = nullptr;

const int kPageCloseX = 626, kPageCloseY = 3, kPageCloseStyle = 455;
const RECT kPageRect{7, 20, 642, 483};  // the web control's place in the window
const int kWaitOkStyle = 4, kWaitCancelStyle = 5, kWaitButtonsY = 100;
const int kWaitTextX = 40, kWaitTextY = 25;
const DWORD kWaitTextColor = 0xFFFFFF00;
const char kWaitingText[] = "验证请求中，确定重新登录，取消重新请求！";
const char kTimedOutText[] = "验证请求超时，确定重新登录，取消重新请求！";
const char kVerdictPassed[] = "0";
const char kVerdictRelogin[] = "3000";

// Tells the login screen on the next frame.
void TellLoginScreen(intptr_t kind, intptr_t data = 0) { CSelfHelper::PushFrameMsg(LOGIN_AUTHEN, kind, data); }

// The signed difference stays right when the tick counter wraps to 0: now = 5 and time =
// 0xFFFFFFFB differ by 10, so the time has come. It holds for spans under 2^31 ms, about 24 days.
bool Due(DWORD now, DWORD time) { return static_cast<int32_t>(now - time) >= 0; }

}  // namespace

// ---- the page ----------------------------------------------------------

void CNeedFullInfoCallBack::OnDocComplete(const char* title) {
  PostWnd(LOGIN_AUTHEN_CALLBACK, AUTHEN_DOC_COMPLETE, reinterpret_cast<intptr_t>(title));
}

CNeedFullInfoCallBack& CNeedFullInfoCallBack::Instance() {
  // The web control keeps a pointer to this object, so it is a static that outlasts the windows.
  static CNeedFullInfoCallBack callBack;
  return callBack;
}

CAuthenNeedFullInfoWnd* CAuthenNeedFullInfoWnd::Instance() { return g_pFullInfoWnd; }

CAuthenNeedFullInfoWnd::~CAuthenNeedFullInfoWnd() {
  GuardedCall("CAuthenNeedFullInfoWnd::~CAuthenNeedFullInfoWnd", __LINE__, [this] {
    CEmbedIE::GetInstance()->DestroyWeb(m_pWeb);
    // Another page window may have registered itself since, and its entry must stay.
    if (g_pFullInfoWnd == this) g_pFullInfoWnd = nullptr;
  });
}

void CAuthenNeedFullInfoWnd::SetUrl(const char* text) {
  if (text && *text) m_strUrl = text;
}

void CAuthenNeedFullInfoWnd::OnCreate() {
  GUARD("CAuthenNeedFullInfoWnd::OnCreate");
  SetCloseButton(kPageCloseX, kPageCloseY, kPageCloseStyle);
  if (g_pGraphic) Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  g_pFullInfoWnd = this;
  m_pWeb = CEmbedIE::GetInstance()->CreateWeb();
  // OpenPage needs the web control made just above and an address, so SetUrl has to be called
  // before the window is created.
  OpenPage();
  UpdateWnd();
}

// Without an address or a web control the login starts again at once.
void CAuthenNeedFullInfoWnd::OpenPage() {
  GUARD("CAuthenNeedFullInfoWnd::OpenPage");
  if (m_strUrl.empty() || !m_pWeb) {
    TellLoginScreen(AUTHEN_RELOGIN);
    return;
  }
  // The callback is set before Navigate so that a page that completes quickly is still reported.
  m_pWeb->SetCallBack(&CNeedFullInfoCallBack::Instance());
  m_pWeb->SetOption(1, 1);
  if (m_pWeb->Navigate(m_strUrl.c_str(), 0)) m_pWeb->Show(false);
  ShowMe(true);
  SetFocus();
}

void CAuthenNeedFullInfoWnd::ShowMe(bool on) {
  SetShow(on);
  SetEnable(on);
  if (m_pWeb) m_pWeb->Show(on);
}

void CAuthenNeedFullInfoWnd::UpdateWnd() { MoveWebToWindow(m_pWeb, this, kPageRect); }

void CAuthenNeedFullInfoWnd::OnMove() {
  CCtrlWindowS::OnMove();
  UpdateWnd();
}

void CAuthenNeedFullInfoWnd::OnClickCloseButton() {
  // The window passes its own pointer and leaves the closing to the login screen.
  TellLoginScreen(AUTHEN_CLOSE_PAGE, reinterpret_cast<intptr_t>(this));
}

// ---- the waiting window ----------------------------------------------------------

CAuthenRequestWnd::CAuthenRequestWnd() : m_dwDeadline(GetTickCount() + kWaitMs) {}

void CAuthenRequestWnd::OnCreate() {
  GUARD("CAuthenRequestWnd::OnCreate");
  if (g_pGraphic) Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  m_pOk = NewLoginButton(this, 0, kWaitButtonsY, kWaitOkStyle, nullptr);
  // The width is known only once the button exists, so it is placed afterwards. In a window 300
  // wide, buttons of 60 stand at 60 and 180.
  m_pOk->Move((m_nWidth - m_pOk->m_nWidth) / 4, kWaitButtonsY);
  m_pCancel = NewLoginButton(this, 0, kWaitButtonsY, kWaitCancelStyle, nullptr);
  m_pCancel->Move((m_nWidth - m_pCancel->m_nWidth) / 4 * 3, kWaitButtonsY);
}

void CAuthenRequestWnd::OnCallbackDocComplete(const char* title) {
  GUARD("CAuthenRequestWnd::OnCallbackDocComplete");
  // A title without a code leaves the result empty but does not touch m_dwResultTime, so a verdict
  // pending from an earlier page ends as a new request.
  m_strResult.clear();
  if (!title) return;
  // The last brackets, found character by character (a bracket may be the
  // second byte of a two-byte character).
  const char* open = nullptr;
  const char* close = nullptr;
  const char* end = title + std::strlen(title);
  for (const char* p = title; p < end; p = NextGbkCharIn(p, end)) {
    if (*p == '[') open = p;
    if (*p == ']') close = p;
  }
  // Empty brackets count as no code.
  if (!open || !close || close == open + 1) return;
  // "ok[0]" gives "0". When the last "]" stands before the last "[", the rest of the title is
  // taken: "a]b[3000" gives "3000".
  m_strResult = close > open ? std::string(open + 1, close) : std::string(open + 1);
  m_dwResultTime = GetTickCount() + kVerdictDelayMs;
  // 0 means nothing pending, and the sum can wrap to exactly 0.
  if (m_dwResultTime == 0) m_dwResultTime = 1;
}

void CAuthenRequestWnd::OnCallbackResult() {
  if (m_strResult == kVerdictPassed) {
    TellLoginScreen(AUTHEN_SUCCESS);
  } else if (m_strResult == kVerdictRelogin) {
    TellLoginScreen(AUTHEN_RELOGIN);
  } else {
    TellLoginScreen(AUTHEN_REREQUEST);
  }
}

bool CAuthenRequestWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CAuthenRequestWnd::Msg");
  if (code == CN_CLICK && m_pOk && reinterpret_cast<CControl*>(data) == m_pOk) {
    TellLoginScreen(AUTHEN_RELOGIN);
    return true;
  }
  if (code == CN_CLICK && m_pCancel && reinterpret_cast<CControl*>(data) == m_pCancel) {
    // A new request gets the full three minutes, and its time-out can be reported again.
    m_bTimeoutReported = 0;
    m_dwDeadline = GetTickCount() + kWaitMs;
    TellLoginScreen(AUTHEN_REREQUEST);
    return true;
  }
  if (code == LOGIN_AUTHEN_CALLBACK && type == AUTHEN_DOC_COMPLETE) {
    OnCallbackDocComplete(reinterpret_cast<const char*>(data));
    return true;
  }
  if (code == LOGIN_AUTHEN_CALLBACK && type == AUTHEN_RESULT) {
    OnCallbackResult();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CAuthenRequestWnd::OnDraw() {
  GUARD("CAuthenRequestWnd::OnDraw");
  const DWORD now = GetTickCount();
  // The arguments are swapped on purpose: this asks whether the deadline is still at or after now,
  // so the wait ends one tick past it.
  if (!Due(m_dwDeadline, now)) {
    TextOut(kWaitTextX, kWaitTextY, kTimedOutText, kWaitTextColor, 0, 0, 0, 1);
    // Drawing repeats, so the flag limits the report to one per wait. The return below also holds
    // back a pending verdict once the wait has run out.
    if (!m_bTimeoutReported) {
      m_bTimeoutReported = 1;
      TellLoginScreen(AUTHEN_RELOGIN);
    }
    return;
  }
  TextOut(kWaitTextX, kWaitTextY, kWaitingText, kWaitTextColor, 0, 0, 0, 1);
  if (m_dwResultTime && Due(now, m_dwResultTime)) {
    // Cleared before the message goes out, so later draws do not send it again.
    m_dwResultTime = 0;
    CSelfHelper::PushFrameMsg(LOGIN_AUTHEN_CALLBACK, AUTHEN_RESULT, 0);
  }
}
