#include "mainwnd/GameHooks.h"

#include "data/Good.h"
#include "data/WindowHelpMgr.h"
#include "gui/GuiHooks.h"
#include "gui/NewbieAim.h"
#include "help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "world/SelfHelper.h"

namespace {

void* NameStatusWnd() { return CSelfHelper::NameStatusWnd(); }
bool HasWindowHelp(const char* className) { return g_WindowHelpMgr.HasHelp(className); }
DWORD ItemSerial(const tagGood* item) { return item ? item->GetSerial() : 0; }

void SetFocusItem(const tagGood* item) {
  if (g_pMainWnd) g_pMainWnd->SetFocusGood(item);
}

SGuideStepRef GuideStep(int guide) {
  CNewBieGuide& g = GuideOf(guide);
  SGuideStepRef ref;
  ref.nCurStep = g.m_nCurStep;
  if (CNewBieGuideSeq* step = g.GetCurStep()) {
    ref.pStep = &step->m_wStep;
    ref.pFlags = &step->m_dwFlags;
    ref.pszText = step->m_strText.c_str();
  }
  return ref;
}

void GuideNextStep(int guide) {
  if (guide == GUIDE_GARDEN) g_GardenGuide.NextStep();
  else if (guide == GUIDE_RESTAURANT) g_RestaurantGuide.NextStep();
}

}  // namespace

void InstallGameHooks() {
  g_GuiHooks.pfnNameStatusWnd = NameStatusWnd;
  g_GuiHooks.pfnCallNameStatusMenu = CSelfHelper::CallNameStatusMenu;
  g_GuiHooks.pfnHasWindowHelp = HasWindowHelp;
  g_GuiHooks.pfnItemSerial = ItemSerial;
  g_GuiHooks.pfnSetFocusItem = SetFocusItem;
  g_GuiHooks.pfnGuideStep = GuideStep;
  g_GuiHooks.pfnGuideNextStep = GuideNextStep;
}
