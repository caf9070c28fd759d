#include "events/HealthNotice.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/StubWnd.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

constexpr int kNoticeOkX = 164, kNoticeOkY = 368, kNoticeOkSkin = 4;
constexpr int kNoticeTextX = 40, kNoticeTextY = 32, kNoticeTextWidth = 320, kNoticeTextHeight = 360;
constexpr DWORD kNoticeLockMs = 1000;
constexpr int kNoticeMaxText = 2048, kNoticeLineWidth = 54, kNoticeLines = 24;

}  // namespace

bool CHealthNoticeWnd::Create(CControl* parent, int flag) {
  GUARD("CHealthNoticeWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  // The notice's picture is drawn on its own; the panel shows where it is missing.
  MakePlainPanel(*this, kWidth, kHeight);
  if (parent) Move((parent->m_nWidth - kWidth) / 2, (parent->m_nHeight - kHeight) / 2);
  return created;
}

void CHealthNoticeWnd::OnCreate() {
  GUARD("CHealthNoticeWnd::OnCreate");
  CreateButton(kNoticeOkX, kNoticeOkY, &m_pOkButton, kNoticeOkSkin, 1, 1, nullptr);
  m_pText = new CCtrlMultiEdit(kNoticeMaxText, kNoticeLineWidth, kNoticeLines, 1);
  AddControl(m_pText, -1);
  m_pText->Create(this, 0, kNoticeTextX, kNoticeTextY, kNoticeTextWidth, kNoticeTextHeight);
  m_pText->SetEnable(0);
  m_pText->SetShow(1);
}

void CHealthNoticeWnd::SetWndData(const char* text, const SMsgReply* reply) {
  if (m_pText) m_pText->SetText(text ? text : "");
  if (reply) m_pfnReply = reply->pfnCallback;
}

DWORD CHealthNoticeWnd::s_dwFirstDrawn = 0;

void CHealthNoticeWnd::OnDraw() {
  const DWORD now = GetTickCount();
  if (s_dwFirstDrawn == 0) s_dwFirstDrawn = now;
  // The greeting holds the player's input and item use; the notice lets
  // them go a second after the first notice showed, so OK can be pressed.
  if (now - s_dwFirstDrawn > kNoticeLockMs && g_pCharacter) g_pCharacter->m_bInGreeting = 0;
  if (g_pTexManage) {
    if (CTexture* tex = g_pTexManage->GetTex(0, kInterfacePack, kPicture, 0, 0)) DrawTex(0, 0, tex, 0xFFFFFFFF);
  }
  SetFocus();
}

bool CHealthNoticeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHealthNoticeWnd::Msg");
  if (code == CN_CLICK && m_pOkButton && reinterpret_cast<const CControl*>(data) == m_pOkButton) {
    // Taken before the close, which may delete this window.
    void (*reply)() = m_pfnReply;
    m_pfnReply = nullptr;
    if (reply) reply();
    PostWnd(WND_HEALTH_NOTICE, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
