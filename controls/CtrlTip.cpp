#include "controls/CtrlTip.h"

void CCtrlTip::AddText(const char* text, DWORD colour, int style, int flag) {
  if (!text || !*text) return;
  m_Lines.push_back({text, colour, style, flag});
}
