// The new health notice's text (server message 891): pieces between "*",
// each plain or a link line with a caption and a target; the window lays the
// links out and only web addresses may be opened from them.
#include <cstdint>
#include <string>

#include "events/HealthNotice.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CNEWHealthNoticeWnd wnd;
  wnd.SetWndData(text.c_str());
  size_t links = 0;
  for (const CNEWHealthNoticeWnd::SLine& line : wnd.m_Lines) {
    if (line.strText.find('*') != std::string::npos || line.strTarget.find('*') != std::string::npos) {
      fuzz::Fail("a line holds a separator");
    }
    if (line.byKind == 1) {
      links++;
      if (line.strText.empty() || line.strText.size() > CNEWHealthNoticeWnd::kMaxCaption) fuzz::Fail("bad caption");
    } else if (line.strText.empty() || !line.strTarget.empty()) {
      fuzz::Fail("bad plain line");
    }
  }
  if (links != wnd.m_Links.Links().size()) fuzz::Fail("a link line without its link");
  return 0;
}
