#include "gui/TextContext.h"

void CTextContext::PushMsg(int, const char* text, int, int, const void*, int, int, int) {
  if (static_cast<int>(m_Paragraphs.size()) >= kMaxParagraphs) m_Paragraphs.erase(m_Paragraphs.begin());
  m_Paragraphs.push_back(text ? text : "");
}

int CTextColor::GetColorIndex(int kind) {
  static const int kIndex[] = {158, 125, 251, 128, 251, 1, 251, 251, 87};
  return kind >= 0 && kind < static_cast<int>(sizeof kIndex / sizeof kIndex[0]) ? kIndex[kind] : 0;
}
