// The task and activity traces, hostile: the input is the body of the trace
// message (870), read by the program's own handler into the two trace titles,
// whose entries are then laid out and hit at points across and beyond them.
// Every block lies inside its parent's lines, a hit is a block that covers
// the point and the hovered block never outlives its entry. (That a body sent
// again rebuilds nothing is a test's: a message may name one task twice with
// two bodies, and then each sending rightly rebuilds it.)
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "help/TraceBlock.h"
#include "help/TraceTitle.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace trace_markup {

void Feed(const uint8_t* body, size_t length) {
  constexpr uint16_t kTraceMsg = 870;
  std::string payload(12, '\0');
  ByteWriter head(payload.data(), 12);
  head.U32(0);
  head.U16(kTraceMsg);
  head.U16(0);
  head.U16(static_cast<uint16_t>(length));
  payload.append(reinterpret_cast<const char*>(body), length);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
}

void CheckTitle(CTraceTitle& title) {
  title.Layout(0, 0);
  int lines = 1;
  for (const auto& entry : title.m_Entries) {
    if (entry->m_nLine != lines) fuzz::Fail("an entry off its line");
    if (entry->m_nLines != 1 + static_cast<int>(entry->m_Lines.size())) fuzz::Fail("an entry covers other than its lines");
    for (const auto& line : entry->m_Lines) {
      int width = 0;
      for (const auto& piece : line->m_Pieces) width += piece->m_nWidth;
      if (width != line->m_nWidth) fuzz::Fail("a line narrower or wider than its pieces");
      if (line->m_nLine <= entry->m_nLine || line->m_nLine >= entry->m_nLine + entry->m_nLines) {
        fuzz::Fail("a line outside its entry");
      }
    }
    lines += entry->m_nLines;
  }
  if (lines != title.m_nLines) fuzz::Fail("the title's lines are not its entries'");
  for (int y = 0; y <= title.m_nLines * 18 + 18; y += 7) {
    for (int x = -1; x <= title.m_nWidth + 1; x += 13) {
      for (int first = 1; first <= 3; first++) {
        CTraceBlock* hit = title.HitTestAll(x, y, first);
        if (!hit) continue;
        if (x <= hit->m_nX || x > hit->m_nX + hit->m_nWidth) fuzz::Fail("a hit beside the block");
        CTraceBlock::SetHovered(hit);
      }
    }
  }
}

}  // namespace trace_markup

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OpenGameWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 14) return 0;
  for (int round = 0; round < 2; round++) {
    trace_markup::Feed(data, size);
    trace_markup::CheckTitle(g_TraceTaskTitle);
    trace_markup::CheckTitle(g_TraceActivityTitle);
  }
  g_TraceTaskTitle.ClearChildren();
  g_TraceActivityTitle.ClearChildren();
  if (CTraceBlock::GetHovered() && CTraceBlock::GetHovered() != &g_TraceTaskTitle.m_Text &&
      CTraceBlock::GetHovered() != &g_TraceActivityTitle.m_Text && CTraceBlock::GetHovered() != &g_TraceTaskTitle.m_Expand &&
      CTraceBlock::GetHovered() != &g_TraceActivityTitle.m_Expand && CTraceBlock::GetHovered() != &g_TraceTaskTitle.m_Close &&
      CTraceBlock::GetHovered() != &g_TraceActivityTitle.m_Close) {
    fuzz::Fail("the hovered block outlived its entry");
  }
  CTraceBlock::SetHovered(nullptr);
  return 0;
}
