/*
 * Keeps the single prompt and posts the opening, placing and closing of its window; CheckMsg drops
 * the prompt once its guide stands at another step.
 */
#include "model/help/NewbiePrompt.h"

#include "engine/core/WindowCodes.h"
#include "engine/game/RootWindow.h"
#include "model/help/NewBieGuide.h"

CNewbiePromptMsgMgr g_NewbiePromptMsgMgr;

namespace {

CNewBieGuide* GuideOfPrompt(BYTE kind) {
  switch (kind) {
    case CNewbiePromptMsgMgr::GUIDE_HOUSE: return &g_HouseGuide;
    case CNewbiePromptMsgMgr::GUIDE_BASIC: return &g_NewBieGuide;
    default: return nullptr;
  }
}

}  // namespace

void CNewbiePromptMsgMgr::SetMsg(BYTE kind, WORD portrait, WORD step, const char* text, int length) {
  m_byKind = kind;
  m_wPortrait = portrait;
  m_wStep = step;
  m_strText.clear();
  // Copies exactly length bytes, so the text needs no closing zero.
  if (text && length > 0) m_strText.assign(text, static_cast<size_t>(length));
  // Without a root window the prompt is still stored; only the posts are skipped.
  if (!RootWindow()) return;
  PostWnd(AUTO_NEWBIE_PROMPT_MSG, AUTO_TYPE_OPEN, 0);
  PostWnd(AUTO_NEWBIE_PROMPT_MSG, AUTO_TYPE_MOVE, kPromptPlace);
}

void CNewbiePromptMsgMgr::ClearMsg() {
  m_byKind = GUIDE_NONE;
  m_wPortrait = 0;
  m_wStep = 0;
  m_strText.clear();
  PostWnd(AUTO_NEWBIE_PROMPT_MSG, AUTO_TYPE_CLOSE, 0);
}

void CNewbiePromptMsgMgr::CheckMsg() {
  CNewBieGuide* guide = GuideOfPrompt(m_byKind);
  const CNewBieGuideSeq* step = guide ? guide->GetCurStep() : nullptr;
  // An idle guide has no current step, so its prompt is cleared as well.
  if (step && step->m_wStep == m_wStep) return;
  ClearMsg();
}

