// The newbie prompts the server sends: a byte, two values and a text. Until
// the prompt window shows them the last one is kept.
#pragma once

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

class CNewbiePromptMsgMgr {
 public:
  static void SetMsg(BYTE kind, WORD first, WORD second, const BYTE* body, int length) {
    s_byKind = kind;
    s_wValue[0] = first;
    s_wValue[1] = second;
    s_Text.Keep(body, length);
  }
  static inline BYTE s_byKind = 0;
  static inline WORD s_wValue[2] = {};
  static inline SKeptBytes s_Text;
};
