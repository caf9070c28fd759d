/*
 * Keeps two small windows in step with state held elsewhere. The alarm window has no update call
 * of its own: Draw reads the top help notice, the assistant setting and the team list, then sets
 * its two buttons before the base class draws them. The question bar places a browser control over
 * itself, creating it in OnCreate, moving it in OnMove and destroying it with the window.
 */
#include "help/HelpAlarmWnd.h"

#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "model/help/ImportHelpMgr.h"
#include "help/ImportHelpWnd.h"
#include "engine/game/RootPost.h"
#include "controls/EmbedIE.h"

CQuestionBarWnd* g_pQuestionBar = nullptr;

namespace {

constexpr int kNoticeKindShown = 1;
constexpr int kHomePageBytes = 100;
const RECT kWebRect{0, 0, 100, 100};

}  // namespace

void CHelpAlarmWnd::Draw() {
  GUARD("CHelpAlarmWnd::Draw");
  if (CCtrlButtonS* alarm = m_pButtons[BTN_ALARM]) {
    const int kind = g_pGlobalData ? g_pGlobalData->m_ImportHelp.GetTopHelp() : 0;
    // While the help window is open the icon shows the notice's kind whatever it is; otherwise
    // only kind 1 does.
    if (kind == kNoticeKindShown || g_pImportHelpWnd) {
      alarm->SetState(kind);
    } else {
      alarm->SetState(0);
      m_bHidden = 1;
    }
    // The whole "or" is the condition: the setting is enough to show the alarm, and so is a first
    // face picture.
    const BYTE shown = (g_pGameData && g_pGameData->m_Config.m_bElfOn) || alarm->m_pFace[0] ? 1 : 0;
    alarm->SetShow(shown);
    alarm->SetEnable(shown);
  }
  if (CCtrlButtonS* team = m_pButtons[BTN_TEAM]) {
    const BYTE shown = g_pGameData && !g_pGameData->m_TeamMembers.empty() ? 1 : 0;
    team->SetShow(shown);
    team->SetEnable(shown);
  }
  CCtrlWindowS::Draw();
}

bool CHelpAlarmWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHelpAlarmWnd::Msg");
  constexpr intptr_t kAlarmType = 1;
  if (code == WND_IMPORT_HELP && type == kAlarmType) return true;
  if (code == CN_CLICK && m_pButtons[BTN_TEAM] && reinterpret_cast<const CControl*>(data) == m_pButtons[BTN_TEAM]) {
    PostWnd(WND_TEAM, 1, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// A question bar keeps its page when it is asked to open again.
CQuestionBarWnd::CQuestionBarWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CQuestionBarWnd::~CQuestionBarWnd() {
  // The browser control comes from CEmbedIE and is given back there rather than deleted.
  if (m_pWeb) CEmbedIE::GetInstance()->DestroyWeb(m_pWeb);
  if (g_pQuestionBar == this) g_pQuestionBar = nullptr;
}

void CQuestionBarWnd::OnCreate() {
  GUARD("CQuestionBarWnd::OnCreate");
  g_pQuestionBar = this;
  // Without a frame picture the bar is a panel of its web rectangle.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWebRect.right, kWebRect.bottom);
  // A control that already exists is kept, so a repeated OnCreate does not make a second one.
  if (!m_pWeb) m_pWeb = CEmbedIE::GetInstance()->CreateWeb();
  GoHomePage();
  UpdateWnd();
}

void CQuestionBarWnd::GoHomePage() {
  GUARD("CQuestionBarWnd::GoHomePage");
  if (!m_pWeb) return;
  char page[kHomePageBytes + 1] = {};
  GetGameIniString("OrvekCharge", page, sizeof page, "");
  const char* address = strlen(page) > kShortestSetting ? page : kDefaultPage;
  m_pWeb->Navigate(address, 0);
  m_pWeb->Show(true);
}

// Over the window's rectangle; the game draws into a frameless surface, so
// no system frame is added in windowed mode.
void CQuestionBarWnd::UpdateWnd() { MoveWebToWindow(m_pWeb, this, kWebRect); }

void CQuestionBarWnd::OnMove() {
  // The base class goes first, so the page is placed by the window's position after the move.
  CCtrlWindowSAuto::OnMove();
  UpdateWnd();
}
