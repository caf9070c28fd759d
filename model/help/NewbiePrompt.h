// The newbie guides' prompt: CNewbiePromptMsgMgr holds the one prompt of a
// guide step (the guide, a portrait, the step, a rich text) and opens its
// window (code 4382, mainwnd/NewbiePrompt.h) beside the lower left corner; the
// prompt goes when its guide leaves the step.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/Types.h"

class CNewbiePromptMsgMgr {
 public:
  enum : BYTE { GUIDE_NONE = 0, GUIDE_HOUSE = 1, GUIDE_BASIC = 2 };
  // 4382 type 3: x 80 from the left, y 100 above the bottom (signed halves).
  static constexpr intptr_t kPromptPlace = static_cast<intptr_t>(0xFF9C0050u);

  // Keeps the prompt (a null text clears it), then opens its window anew
  // and places it.
  void SetMsg(BYTE kind, WORD portrait, WORD step, const char* text, int length);
  void ClearMsg();
  // Keeps the prompt while its guide is at its step; clears it otherwise.
  void CheckMsg();

  BYTE m_byKind = GUIDE_NONE;
  WORD m_wPortrait = 0;
  WORD m_wStep = 0;
  std::string m_strText;
};

extern CNewbiePromptMsgMgr g_NewbiePromptMsgMgr;
