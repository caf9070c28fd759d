/*
 * Keeps the five global guides and the steps each one owns. AddStep fills a guide, GotoStep or
 * NextStep moves the current number, and GetCurStep searches for the step bearing it, since step
 * numbers need not match array positions.
 */
#include "help/NewBieGuide.h"

#include "gui/NewbieAim.h"
#include "mainwnd/NewbiePrompt.h"

CNewBieGuide g_NewBieGuide;
CNewBieGuide g_HouseGuide;
CNewBieGuide g_VolcanoGuide;
CNewBieGuide_Garden g_GardenGuide;
CNewBieGuide_Restaurant g_RestaurantGuide;

CNewBieGuide::~CNewBieGuide() { Clear(); }

void CNewBieGuide::Clear() {
  for (CNewBieGuideSeq*& step : m_pSteps) {
    delete step;
    step = nullptr;
  }
  m_nActive = 0;
  m_nCurStep = 0;
  m_nStepCount = 0;
  m_nLastGoodPack = m_nLastGoodKind = -1;
}

void CNewBieGuide::GotoStep(int step) {
  m_nCurStep = step;
  if (g_NewbiePromptMsgMgr.m_byKind != CNewbiePromptMsgMgr::GUIDE_NONE) g_NewbiePromptMsgMgr.CheckMsg();
}

// Zero means idle, so a step numbered 0 would never be returned.
CNewBieGuideSeq* CNewBieGuide::GetCurStep() {
  if (m_nCurStep == 0) return nullptr;
  for (int i = 0; i < m_nStepCount; i++) {
    if (m_pSteps[i] && m_pSteps[i]->m_wStep == m_nCurStep) return m_pSteps[i];
  }
  return nullptr;
}

// On false the step is not stored and still belongs to the caller.
bool CNewBieGuide::AddStep(CNewBieGuideSeq* step) {
  if (!step || m_nStepCount >= kMaxSteps) return false;
  m_pSteps[m_nStepCount++] = step;
  m_nActive = 1;
  return true;
}

// With steps 1 and 2 loaded, a call at step 2 looks for 3, finds none and clears the guide,
// deleting its steps.
void CNewBieGuide_Garden::NextStep() {
  int next = m_nCurStep + 1;
  for (int i = 0; i < m_nStepCount; i++) {
    if (m_pSteps[i] && m_pSteps[i]->m_wStep == next) {
      m_nCurStep = next;
      return;
    }
  }
  Clear();
}

CNewBieGuide& GuideOf(int guide) {
  switch (guide) {
    case GUIDE_BASIC: return g_NewBieGuide;
    case GUIDE_HOUSE: return g_HouseGuide;
    case GUIDE_GARDEN: return g_GardenGuide;
    default: return g_RestaurantGuide;
  }
}

void CNewBieGuide::CheckGoodStep(int pack, int kind) {
  m_nLastGoodPack = pack;
  m_nLastGoodKind = kind;
}
