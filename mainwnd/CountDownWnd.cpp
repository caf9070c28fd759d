/*
 * Runs a full-screen countdown with one button that buys or uses an item and one that quits.
 * OnCreate picks the mode from g_RebirthMgr and notes the start tick; OnDraw works out the time
 * left anew on each frame, so no timer is kept. When the time is up OnDraw queues COUNTDOWN_QUIT,
 * which Msg leads to the same OnQuit as the quit button. Buying, using and quitting each end in
 * Close.
 */
#include "mainwnd/CountDownWnd.h"

#include <string>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWnd.h"
#include "character/RebirthMgr.h"
#include "mainwnd/SystemWnd.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kButtonMargin = 60, kMainButtonX = 75;
constexpr int kPanelLift = 130;
constexpr int kSecondSound = 17, kLastSecondSound = 18;
enum : intptr_t { COUNTDOWN_UPDATE_OPER = 6, COUNTDOWN_QUIT = 7 };

}  // namespace

CCountDownWnd::CCountDownWnd() = default;

void CCountDownWnd::ProcessParameter(intptr_t seconds) { m_dwDuration = static_cast<DWORD>(seconds) * 1000; }

void CCountDownWnd::OnCreate() {
  GUARD("CCountDownWnd::OnCreate");
  // The manager is brought up to date before its serial is read; serial 0 selects buying.
  g_RebirthMgr.Update();
  m_byMode = g_RebirthMgr.m_dwSerial ? MODE_USE : MODE_BUY;
  m_dwStart = GetTickCount();
  // OnDraw takes start 0 as not running, so a tick count of exactly 0 is moved to 1.
  if (!m_dwStart) m_dwStart = 1;
  m_nLastSecond = -1;
  // The window's size has to be set before the buttons, which are placed from its right and bottom
  // edges.
  if (g_pGraphic) ReSize(g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  m_pMain = AddLookButton(this, 0, 0, kUseLook, nullptr);
  m_pMain->Move(kMainButtonX, m_nHeight - m_pMain->m_nHeight - kButtonMargin);
  m_pQuit = AddLookButton(this, 0, 0, kQuitLook, nullptr);
  m_pQuit->Move(m_nWidth - m_pQuit->m_nWidth - kButtonMargin, m_nHeight - m_pQuit->m_nHeight - kButtonMargin);
  UpdateClickOper();
}

// Fits only the button's look to m_byMode and does not choose the mode again.
void CCountDownWnd::UpdateClickOper() {
  if (m_pMain) m_pMain->ChangeType(m_byMode == MODE_BUY ? kBuyLook : kUseLook);
}

void CCountDownWnd::Close() { PostWnd(AUTO_COUNT_DOWN, AUTO_TYPE_CLOSE, 0); }

void CCountDownWnd::OnClickBuy() {
  if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(CRebirthMgr::kDrugIndex, 0, 1);
  Close();
}

void CCountDownWnd::OnClickUse() {
  // The serial is read at the click, not kept from the time the window opened.
  if (CSelfHelper* self = GetSelfHelper()) self->UseItem(g_RebirthMgr.m_dwSerial);
  Close();
}

void CCountDownWnd::OnQuit() {
  if (g_pGameControl) g_pGameControl->SEND_Rebirth_Drug(1, 0, 0);
  Close();
}

bool CCountDownWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCountDownWnd::Msg");
  if (code == CN_CLICK && m_pMain && data == reinterpret_cast<intptr_t>(m_pMain)) {
    if (m_byMode == MODE_BUY) OnClickBuy();
    else OnClickUse();
    return true;
  }
  if (code == CN_CLICK && m_pQuit && data == reinterpret_cast<intptr_t>(m_pQuit)) {
    OnQuit();
    return true;
  }
  if (code == AUTO_COUNT_DOWN && type == COUNTDOWN_UPDATE_OPER) {
    UpdateClickOper();
    return true;
  }
  if (code == AUTO_COUNT_DOWN && type == COUNTDOWN_QUIT) {
    OnQuit();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CCountDownWnd::OnDraw() {
  if (!m_dwStart || !m_dwDuration || !g_pGraphic) return;
  const DWORD now = GetTickCount();
  const DWORD elapsed = now - m_dwStart;
  // A tick count below the start means that it wrapped, and this counts as the end of the time.
  if (now < m_dwStart || elapsed > m_dwDuration) {
    // Clearing the duration makes later frames return at the top, so the quit message is queued
    // once. It is queued rather than handled here, so the window is not closed in the middle of
    // drawing.
    m_dwDuration = 0;
    m_nLastSecond = -1;
    CSelfHelper::PushFrameMsg(AUTO_COUNT_DOWN, COUNTDOWN_QUIT, 0);
    return;
  }
  const DWORD remaining = m_dwDuration - elapsed;
  // With 9700 ms left this gives 9 seconds and f 0.7, so the digits have size 0.7 + 0.3 * 0.6 =
  // 0.88 and alpha 178. As f nears 0 they shrink to 0.6 and fade out, then the next number starts
  // large.
  const int seconds = static_cast<int>(remaining / 1000);
  const float f = static_cast<float>(remaining % 1000) / 1000.0f;
  const float m = f + (1.0f - f) * kSmallest;
  const int screenWidth = g_pGraphic->GetWidth(), screenHeight = g_pGraphic->GetHeight();
  const std::string digits = std::to_string(seconds);
  const DWORD colour = static_cast<DWORD>(f * 255.0f) << 24 | 0x00FFFFFF;
  // Half the scaled width of the number lies left of the centre: two digits at 0.88 start 144
  // pixels before it, and each digit moves x on by 144.
  int x = screenWidth / 2 - static_cast<int>(m * (static_cast<float>(digits.size()) * kDigitWidth / 2));
  for (char digit : digits) {
    CTexture* tex = GetInterfaceTex(kFirstDigit + (digit - '0'));
    if (tex) {
      const int y = screenHeight / 2 - static_cast<int>(m * static_cast<float>(tex->GetImageHeight())) / 2;
      g_pGraphic->DrawTextureZoom(x, y, tex, m, m, colour, nullptr);
    }
    x += static_cast<int>(m * kDigitWidth);
  }
  // Plays once per number, not per frame. The start value -1 differs from any number shown, so the
  // first one sounds too.
  if (seconds != m_nLastSecond) {
    m_nLastSecond = seconds;
    AudioPlayUiSound(seconds == 0 ? kLastSecondSound : kSecondSound);
  }
  // Drawn after the digits and thus over them where they meet. A panel 100 high in a window of 768
  // gets y = 384 - 50 - 130 = 204.
  if (CTexture* panel = GetInterfaceTex(m_byMode == MODE_BUY ? kBuyPanel : kUsePanel)) {
    DrawTex((m_nWidth - panel->GetImageWidth()) / 2, m_nHeight / 2 - panel->GetImageHeight() / 2 - kPanelLift, panel,
            0xFFFFFFFF);
  }
}
