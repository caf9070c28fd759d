/*
 * Lays out two rows of buttons and turns their clicks into posted window codes. OnCreate builds
 * the rows from left to right, then sizes the window from the buttons. OnDraw decides on each pass
 * what the important-help button offers and leaves the answer in m_HelpKey and m_nHelpKind. Msg
 * acts on those two fields when the button is clicked, so a click follows the state of the last
 * draw.
 */
#include "mainwnd/LowerRightWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/SystemWnd.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kShortcutLook = 451, kNamesRankingLook = 466, kHelpLevelLook = 209, kRankingLook = 766, kHelpLook = 452;
constexpr int kHelpLevelSound = 16;
constexpr int kGuideMaskStep = 47;
constexpr int kHelpScriptKind = 2;
constexpr int kNarrowScreen = 800;

// Level rows of the important help: the general one, the first level's,
// and those of professions 0 and 1 from level 9 on (level 9 has its own).
constexpr int kLevelGroup = 9, kFirstLevelGroup = 22, kNinthLevelGroup = 28, kProfessionFromLevel = 9;
// Indexed by profession, so HelpKeyOf must let through nothing but 0 and 1.
const int kProfessionGroups[] = {24, 25};

}  // namespace

CLowerRightWndQ::CLowerRightWndQ() {
  FlagClassOnce<CLowerRightWndQ>();
  if (GetClassFlag() && g_pGraphic && g_pGraphic->GetWidth() == kNarrowScreen) ClassValues().nY = kNarrowY;
}

CLowerRightWndQ::SHelpKey CLowerRightWndQ::HelpKeyOf(int level, int profession) {
  // Also covers level 0, which OnDraw passes when there is no character.
  if (level <= 1) return {kFirstLevelGroup, 1};
  if (level >= kProfessionFromLevel && (profession == 0 || profession == 1)) {
    if (level == kProfessionFromLevel) return {kNinthLevelGroup, profession + 1};
    // Counts from level 8, so level 10 of profession 0 gives group 24, index 2. Level 9 of
    // profession 1 was answered above with group 28, index 2, and level 5 falls through to group
    // 9, index 4.
    return {kProfessionGroups[profession], level - (kProfessionFromLevel - 1)};
  }
  return {kLevelGroup, level - 1};
}

void CLowerRightWndQ::OnCreate() {
  GUARD("CLowerRightWndQ::OnCreate");
  m_pShortcut = AddLookButton(this, 0, 0, kShortcutLook, "切换/关闭快捷栏(F)");
  const int row = m_pShortcut->m_nHeight;
  int x = 0;
  const CSelfHelper* self = GetSelfHelper();
  // The status bit is read once, at creation. Without it the pointer stays null and the next
  // button takes the place at x = 0.
  if (self && self->CheckStatus(kNamesRankingStatusBit)) {
    m_pNamesRanking = AddLookButton(this, x, row, kNamesRankingLook, "查看奥维爬爬榜");
    x += m_pNamesRanking->m_nWidth;
  }
  m_pHelpLevel = AddLookButton(this, x, row, kHelpLevelLook, nullptr);
  m_pHelpLevel->SetClickSound(kHelpLevelSound);
  m_pHelpLevel->m_nNewbieMaskStep = kGuideMaskStep;
  x += m_pHelpLevel->m_nWidth;
  m_pRanking = AddLookButton(this, x, row, kRankingLook, "查看排行榜");
  m_pRanking->m_nNewbieMaskStep = kGuideMaskStep;
  x += m_pRanking->m_nWidth;
  m_pHelp = AddLookButton(this, x, row, kHelpLook, nullptr);
  m_pHelp->m_nNewbieMaskStep = kGuideMaskStep;
  x += m_pHelp->m_nWidth;
  ReSize(x, m_pShortcut->m_nHeight + m_pHelp->m_nHeight);
  Move(m_nX - (m_pShortcut->m_nWidth + m_pHelpLevel->m_nWidth + m_pRanking->m_nWidth), m_nY);
  // Sets the shortcut button against the right edge, which needs the final width from ReSize: in a
  // window 120 wide, a button of 40 goes to x = 80.
  m_pShortcut->Move(m_nWidth - m_pShortcut->m_nWidth, 0);
}

void CLowerRightWndQ::OnDraw() {
  if (!m_pHelpLevel || !g_pGlobalData) return;
  const CImportHelpMgr& help = g_pGlobalData->m_ImportHelp;
  CControl* panel = g_pMainWnd ? g_pMainWnd->m_pImportHelp : nullptr;
  // Help already waiting, or a help panel that exists but is hidden, comes before the level's
  // script. Kind 0 here tells the click to ask for the panel itself.
  if (help.GetTopHelp() == 1 || (panel && !panel->IsShow())) {
    m_pHelpLevel->m_bBlink = 1;
    m_nHelpKind = 0;
    m_pHelpLevel->SetShow(1);
    m_pHelpLevel->SetEnable(1);
    return;
  }
  m_pHelpLevel->m_bBlink = 0;
  const int level = g_pCharacter ? g_pCharacter->GetLevel() : 0;
  const int profession = g_pCharacter ? g_pCharacter->GetProfession() : -1;
  m_HelpKey = HelpKeyOf(level, profession);
  // Looks for a script under the player's own key; when there is none the button is hidden and
  // disabled.
  m_nHelpKind = help.GetHelpScript(m_HelpKey.nGroup, m_HelpKey.nIndex) ? kHelpScriptKind : 0;
  m_pHelpLevel->SetShow(m_nHelpKind ? 1 : 0);
  m_pHelpLevel->SetEnable(m_nHelpKind ? 1 : 0);
}

bool CLowerRightWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLowerRightWndQ::Msg");
  if (code != CN_CLICK || !data) return CCtrlWindowS::Msg(code, type, data);
  // The pointer is compared as an address and not followed. A button that was not created is null
  // and cannot match, since data is not 0 here.
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (from == m_pShortcut) {
    PostWnd(WND_ACCEL, 1, reinterpret_cast<intptr_t>(this));
  } else if (from == m_pNamesRanking) {
    PostWnd(WND_SORT, 0, 0);
  } else if (from == m_pHelpLevel) {
    if (!m_nHelpKind) {
      PostWnd(WND_IMPORT_HELP, 2, reinterpret_cast<intptr_t>(this));
    } else if (g_pGlobalData &&
               g_pGlobalData->m_ImportHelp.AddImportHelp(m_HelpKey.nGroup, m_HelpKey.nIndex, m_nHelpKind)) {
      PostWnd(WND_IMPORT_HELP, m_nHelpKind, 0);
    }
  } else if (from == m_pRanking) {
    PostWnd(AUTO_TREASURE_BOX_REC, 2, 0);
  } else if (from == m_pHelp) {
    PostWnd(WND_HELP, 2, 0);
  } else {
    return CCtrlWindowS::Msg(code, type, data);
  }
  return true;
}
