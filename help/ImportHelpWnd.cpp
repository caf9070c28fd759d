/*
 * Pops one queued notice and shows its article in a panel placed beside the window the notice
 * names. OnCreate takes the notice, Create then sizes and places the panel, and each draw looks at
 * the queue again to show or hide the button for the next one. The next article is not loaded in
 * place: the window posts its own closing and a new opening.
 */
#include "help/ImportHelpWnd.h"

#include "controls/CtrlScriptBox.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "model/help/ImportHelpMgr.h"
#include "engine/game/RootWindow.h"
#include "world/SelfHelper.h"

CImportHelpQ* g_pImportHelpWnd = nullptr;

namespace {

constexpr int kNextNoticeKind = 2;

}  // namespace

CImportHelpQ::~CImportHelpQ() {
  if (g_pGlobalData) g_pGlobalData->m_ImportHelp.ClearCurrentNotice();
  if (g_pImportHelpWnd == this) g_pImportHelpWnd = nullptr;
}

bool CImportHelpQ::Create(CControl* parent, int flag) {
  GUARD("CImportHelpQ::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  MakePlainPanel(*this, kWidth, kHeight);
  // Placed once the window has its size and the base has placed it.
  PlaceBeside(m_Notice.wId, m_Notice.wSubId);
  return created;
}

void CImportHelpQ::OnCreate() {
  GUARD("CImportHelpQ::OnCreate");
  g_pImportHelpWnd = this;
  CScriptData* page = nullptr;
  if (g_pGlobalData) {
    CImportHelpMgr& help = g_pGlobalData->m_ImportHelp;
    m_Notice = help.PopImportHelp();
    page = help.GetHelpScript(m_Notice.wId, m_Notice.wSubId);
  }
  if (!page) {
    // Closed on the next frame: the root is still adopting this window.
    CSelfHelper::PushFrameMsg(WND_IMPORT_HELP, 0, 0);
    return;
  }
  m_pScriptBox = new CCtrlScriptBox;
  AddControl(m_pScriptBox, -1);
  m_pScriptBox->Create(this, kBoxX, kBoxY, kBoxWidth, kBoxHeight, page, SCRIPT_BOX_LINKED_HELP);
  CreateButton(kNextX, kNextY, &m_pNext, kNextStyle, 0, 0, "显示下一篇");
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
}

// Left of the named window when there is room, else right of it, at its top.
void CImportHelpQ::PlaceBeside(int id, int subId) {
  if (!RootWindow() || (id != kBesideWindow && id != kBesideWindowHigh)) return;
  // Sub-id 5 under id 42 means window 5 + 32 = 37; under id 23 it stays 5.
  const int kind = subId + (id == kBesideWindowHigh ? kHighWindowBase : 0);
  const RECT target = RootWindow()->HelpTargetRect(kind);
  // An all-zero rectangle leaves the panel where the base placed it.
  if (!target.left && !target.top && !target.right && !target.bottom) return;
  // The rectangle holds the window's x, y, width and height.
  const int x = target.left >= m_nWidth ? target.left - m_nWidth : target.left + target.right;
  // A target at x 300 puts this 230-wide panel at 70; one at x 100 and 200 wide puts it at 300.
  Move(x, target.top);
}

void CImportHelpQ::Draw() {
  GUARD("CImportHelpQ::Draw");
  m_nTopKind = g_pGlobalData ? g_pGlobalData->m_ImportHelp.GetTopHelp() : 0;
  // The button stays null if OnCreate found no article.
  if (m_pNext) {
    const BYTE more = m_nTopKind == kNextNoticeKind ? 1 : 0;
    m_pNext->SetShow(more);
    m_pNext->SetEnable(more);
  }
  CCtrlWindowS::Draw();
}

bool CImportHelpQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CImportHelpQ::Msg");
  if (code == CN_CLICK && m_pNext && reinterpret_cast<const CControl*>(data) == m_pNext) {
    // The close goes first so that the following post can open a fresh window, which pops the next
    // notice in its OnCreate.
    PostWnd(WND_IMPORT_HELP, 0, 0);
    if (g_pGlobalData && g_pGlobalData->m_ImportHelp.GetTopHelp() == kNextNoticeKind) {
      PostWnd(WND_IMPORT_HELP, kNextNoticeKind, 0);
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CImportHelpQ::OnClickCloseButton() { PostWnd(WND_IMPORT_HELP, 0, 0); }
