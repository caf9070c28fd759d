/*
 * Steps the player through the newcomer pages, with m_nPage as the only state. OnCreate puts page
 * 1 in the script box, and each click on the next button loads the following page. The close
 * button reports the lock to the server, posts the window's own code and then queues the closing
 * notice.
 */
#include "help/TutorialWnd.h"

#include "controls/CtrlScriptBox.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "model/help/ImportHelpMgr.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

// Gives null without global data, so callers hand the script box a null page.
CScriptData* NewcomerPage(int number) {
  return g_pGlobalData ? g_pGlobalData->m_ImportHelp.GetNewBieHelp(number) : nullptr;
}

}  // namespace

bool CTutorialWndQ::Create(CControl* parent, int flag) {
  GUARD("CTutorialWndQ::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  MakePlainPanel(*this, kWidth, kHeight);
  return created;
}

void CTutorialWndQ::OnCreate() {
  GUARD("CTutorialWndQ::OnCreate");
  m_nPage = 1;
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
  m_pScriptBox = new CCtrlScriptBox;
  AddControl(m_pScriptBox, -1);
  m_pScriptBox->Create(this, kBoxX, kBoxY, kBoxWidth, kBoxHeight, NewcomerPage(m_nPage), SCRIPT_BOX_LINKED_NEWBIE);
  CreateButton(kNextX, kNextY, &m_pNext, kNextStyle, 1, 1, nullptr);
}

void CTutorialWndQ::OnDraw() {
  if (!g_pTexManage) return;
  CTexture* title = g_pTexManage->GetTex(0, kTitlePack, kTitlePicture, 0, 0);
  // The picture is placed by its bottom edge: 40 high with offset 0, it starts at 70 - 40 = 30.
  if (title) DrawTex(kTitleX, kTitleBottom - title->GetImageHeight() - title->GetOffsetY(), title, 0xFFFFFFFF);
}

bool CTutorialWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTutorialWndQ::Msg");
  if (code == CN_CLICK && m_pNext && reinterpret_cast<const CControl*>(data) == m_pNext) {
    m_nPage++;
    const int count = g_pGlobalData ? g_pGlobalData->m_ImportHelp.GetNewBieCount() : 0;
    // Pages count from 1. With 3 pages the second click shows page 3 and takes the button away.
    if (m_nPage >= count) {
      m_pNext->SetShow(0);
      m_pNext->SetEnable(0);
    }
    if (m_pScriptBox) m_pScriptBox->SetPage(NewcomerPage(m_nPage));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CTutorialWndQ::OnClickCloseButton() {
  GUARD("CTutorialWndQ::OnClickCloseButton");
  if (g_pGameControl) {
    // Sends the opposite of the character's present lock bit; without a character it counts as
    // unlocked and 1 is sent.
    const bool locked = g_pCharacter && (g_pCharacter->m_dwLockWord & kTutorialLockBit);
    g_pGameControl->SEND_Lock(locked ? 0 : 1, kTutorialLock);
  }
  PostWnd(WND_TUTORIAL, 0, 0);
  // The notice window is posted only if the notice was accepted into the queue.
  if (g_pGlobalData && g_pGlobalData->m_ImportHelp.AddImportHelp(kEndHelpId, kEndHelpSubId, kEndHelpKind)) {
    PostWnd(WND_IMPORT_HELP, kEndHelpKind, 0);
  }
}
