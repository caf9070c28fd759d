// The house element file "HERes.sbl": a header, records by size and tag, and
// element blocks of names, masks and lists. Every element kept must have a
// mask no larger than its rectangle, be found by its id, and resolve its
// variants and boxes without reading outside what was loaded.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "model/house/HElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CHElementMgr& table = g_HElementMgr;  // parts are looked up in the program's table
  const int result = table.LoadBytes(data, static_cast<int>(size));
  if (result != 0 && result != static_cast<int>(size)) fuzz::Fail("a load that answers neither 0 nor the size");
  for (int i = 0; i < table.GetCount(); i++) {
    const HElement* e = table.GetAt(i);
    const HElement* found = table.FindHEType(e->m_wId);
    if (e->m_wId != 0 && (!found || found->m_wId != e->m_wId)) fuzz::Fail("an element not found by its id");
    const SCellRect& rect = e->m_Mask.GetRect();
    if (!e->m_Mask.IsEmpty() && static_cast<int64_t>(rect.Width()) * rect.Height() > static_cast<int64_t>(size))
      fuzz::Fail("a mask larger than the file");
    for (int v = -1; v <= 3; v++) {
      if (!e->ResolveVariant(v)) fuzz::Fail("a variant resolved to nothing");
    }
    SCellRect box;
    e->GetBBox(box, EP_BASEPOINT);
    for (int y = rect.nTop; y <= rect.nBottom && y < rect.nTop + 4; y++) {
      for (int x = rect.nLeft; x <= rect.nRight && x < rect.nLeft + 4; x++) e->m_Mask.Get(x, y);
    }
    for (int i = 0; i < static_cast<int>(e->m_Prerequisites.size()); i++) e->GetPrerequisiteKind(i);
  }
  table.Clear();
  return 0;
}
