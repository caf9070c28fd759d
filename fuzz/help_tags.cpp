// The tag language of the help files, hostile: the whole input is one help
// file's text, read tag by tag as the managers read it. Each tag taken must
// consume the script from its front and a parse must end; every object made
// is a help-script tag whose pages are laid out inside their width.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzSupport.h"
#include "model/help/HelpScriptor.h"

namespace {

void CheckPages(const CImportHelp& help) {
  for (const auto& page : help.m_Pages) {
    if (page->m_nWidth != CImportHelp::kPageWidth) fuzz::Fail("a page laid out at another width");
    for (const SScriptLine& line : page->m_Lines) {
      int x = 0;
      for (const SScriptItem& item : line.items) x += item.nWidth;
      if (x > CImportHelp::kPageWidth && line.items.size() > 1) fuzz::Fail("a line wider than its page");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string_view script = text;
  while (auto tag = CHelpScriptor::GetTag(script)) {
    if (script.size() >= text.size() && !text.empty()) fuzz::Fail("a tag taken without consuming the script");
    if (!tag->IsKindOf(&CHelpScriptor::s_TagClass)) fuzz::Fail("an object that is no script tag");
    if (tag->IsKindOf(&CImportHelp::s_TagClass) || tag->IsKindOf(&CNewBieHelp::s_TagClass)) {
      if (!tag->IsKindOf(&CLocalFreq::s_TagClass)) CheckPages(*static_cast<CImportHelp*>(tag.get()));
    }
    if (script.data() < text.data() || script.data() + script.size() != text.data() + text.size()) {
      fuzz::Fail("the script left is not the end of the text");
    }
  }
  return 0;
}
