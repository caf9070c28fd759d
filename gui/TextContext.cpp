#include "gui/TextContext.h"

void CTextContext::PushMsg(int, const char* text, int, int, const void*, int, int, int) {
  if (static_cast<int>(m_Paragraphs.size()) >= kMaxParagraphs) m_Paragraphs.erase(m_Paragraphs.begin());
  m_Paragraphs.push_back(text ? text : "");
}
