// The automatic tip's string as the server sends it: every field is read
// within the body, a tip that does not read whole is refused, and what is
// queued holds lines of at most 50 bytes, at most 64 of them, at most ten
// tips.
#include <cstdint>

#include "controls/AutoTip.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_AutoTip.AddTip(data, static_cast<int>(size));
  if (g_AutoTip.TipCount() > CAutoTip::kMaxTips) fuzz::Fail("more than ten tips");
  for (const STip& tip : g_AutoTip.Tips()) {
    if (static_cast<int>(tip.lines.size()) > CAutoTip::kMaxLines) fuzz::Fail("more than 64 lines");
    for (const STipLine& line : tip.lines) {
      if (static_cast<int>(line.strText.size()) > CAutoTip::kLineBytes) fuzz::Fail("a line over 50 bytes");
      if (line.nFont != 1 && line.nFont != 2) fuzz::Fail("a size other than 1 or 2");
      if (line.nAlign < 0 || line.nAlign > 2) fuzz::Fail("an alignment other than 0-2");
    }
  }
  if (g_AutoTip.TipCount() == CAutoTip::kMaxTips) g_AutoTip.RemoveAllTips();
  return 0;
}
