// CTextContext: a scrolling rich-text document of at most 256 paragraphs, the
// oldest dropped; CTextColor: the text colours of the rich text.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CTextContext {
 public:
  static const int kMaxParagraphs = 256;

  void Clear() { m_Paragraphs.clear(); }
  // Appends a paragraph with its style arguments (font, text, colour, ...).
  void PushMsg(int font, const char* text, int color, int a3, const void* a4, int a5, int a6, int a7);
  const std::vector<std::string>& Paragraphs() const { return m_Paragraphs; }

 private:
  std::vector<std::string> m_Paragraphs;
};

class CTextColor {
 public:
  // The palette index of a text kind; 0 above kind 8.
  static int GetColorIndex(int kind);

  DWORD m_dwDefault = 0xFFFFFFFF;
};
