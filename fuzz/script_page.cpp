// Help-page markup, hostile: the input is a page's text, laid out at the
// widths the viewers use (114, 175 and 340) and, from byte 0, at another.
// Layout must end; no line holds more than its width unless it is one
// character or picture; every piece of a wrapped text starts on a character.
#include <cstdint>
#include <string>

#include "engine/core/GbkText.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/help/ScriptData.h"
#include "model/help/ScriptPicture.h"

namespace {

// Pictures of even packs are (index % 400) wide and tall; odd packs do not load.
bool FuzzPictureSize(int package, int index, int& width, int& height) {
  if (package & 1) return false;
  width = height = (index & 0xFFFF) % 400;
  return true;
}

void CheckLines(const CScriptData& page, int width) {
  int total = 0;
  for (const SScriptLine& line : page.m_Lines) {
    if (line.items.empty()) fuzz::Fail("an empty line");
    int x = 0, widthy = 0;  // items that take room (marks and links of width 0 do not)
    for (const SScriptItem& item : line.items) {
      x += item.nWidth;
      widthy += item.nWidth > 0;
      if (item.nKind == SCRIPT_TEXT || item.nKind == SCRIPT_COLOR_TEXT) {
        const std::string& s = item.strText;
        if (STRLEN(s.c_str(), 1) != item.nWidth && s.find('\0') == std::string::npos) fuzz::Fail("a text's width");
      }
    }
    // Only a lone character wider than the page may overrun it.
    if (x > width && widthy > 1) fuzz::Fail("a line wider than the page");
    total += line.nHeight;
  }
  if (total != page.m_nTotalHeight) fuzz::Fail("the page's height");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  g_pfnScriptPictureSize = &FuzzPictureSize;
  CScriptData page;
  for (int width : {114, 175, 340, static_cast<int>(data[0]) * 2}) {
    page.SetParam64(width, 16);
    page.SetScript(text.c_str());
    CheckLines(page, width);
  }
  page.Layout(60);
  CheckLines(page, 60);
  g_pfnScriptPictureSize = &DefaultScriptPictureSize;
  return 0;
}
