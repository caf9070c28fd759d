// The two markup languages of chat lines and notices, hostile: a line is built
// by either builder (item links through the wire decoding and zlib), laid out
// at a width the input chooses, hit by the mouse at a few points and copied.
// Layout must end, place every byte of every run once, in order, and never
// cut a two-byte character; a copy stays inside its buffer.
//
// Byte 0: bit 0 the angle-bracket builder (else the hash codes), bits 1-5 the
// line kind, bit 6 the trusted-markup switch, bit 7 font 2. Byte 1: the width.
// The rest: the text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/chat/TalkMgr.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/SimpleBuilder.h"
#include "gui/TextContext.h"
#include "mainwnd/GameHooks.h"
#include "world/SelfHelper.h"

namespace {

// The text runs of the buffer list, and the laid-out pieces of text: every
// piece lies in its run, the pieces of a run follow each other from its start
// to its end, and each piece starts on a character of its run.
void CheckLayout(CRichParagraph& para) {
  std::vector<const CTextBlock*> runs;
  for (CBlock* b : para.m_BufBlocks) {
    auto* run = dynamic_cast<const CTextBlock*>(b);
    if (run && run->m_nEnd > run->m_nStart) runs.push_back(run);
  }
  const char* text = para.GetText();
  const int length = para.GetTextLength();
  size_t r = 0;
  int at = -1;  // where the next piece of the current run must start
  const char* walker = nullptr;
  for (CBlock* b : para.m_Children) {
    auto* piece = dynamic_cast<const CTextBlock*>(b);
    if (!piece) continue;
    if (piece->m_nStart < 0 || piece->m_nEnd > length || piece->m_nEnd <= piece->m_nStart) fuzz::Fail("a bad piece");
    if (at < 0 || at == runs[r]->m_nEnd) {  // the next run begins
      if (at >= 0) r++;
      if (r >= runs.size() || piece->m_nStart != runs[r]->m_nStart) fuzz::Fail("a piece out of its run's order");
      walker = text + piece->m_nStart;
    } else if (piece->m_nStart != at || piece->m_nEnd > runs[r]->m_nEnd) {
      fuzz::Fail("a run is not placed whole, in order");
    }
    while (walker < text + piece->m_nStart) walker = NextGbkCharIn(walker, text + runs[r]->m_nEnd);
    if (walker != text + piece->m_nStart) fuzz::Fail("a piece cuts a character");
    at = piece->m_nEnd;
  }
  if (para.m_nWidth > 0 && (runs.empty() ? at >= 0 : r + 1 != runs.size() || at != runs.back()->m_nEnd)) {
    fuzz::Fail("the runs are not all placed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pGlobalData = new CGlobalData;
  InstallGameHooks();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int mode = data[0];
  const int width = data[1];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  CTextContext doc;
  doc.SizeView(width, 64);
  g_nTrustedMarkup = (mode & 0x40) ? 1 : 0;
  if (mode & 1) {
    CSimpleBuilder builder;
    doc.InsertNewParagraph(builder.ParseRawText(text.c_str()));
  } else {
    doc.PushMsg((mode >> 1) % 32, text.c_str(), 200, mode >> 3, nullptr, -1, (mode & 0x80) ? 2 : 1, mode & 3);
  }
  g_nTrustedMarkup = 0;
  if (doc.ParagraphCount() != 1) fuzz::Fail("one line is one paragraph");
  CheckLayout(*doc.Paragraph(0));
  doc.SelParagraph(width / 3, 4, BLOCK_SEL_START);
  doc.SelParagraph(width, 20, BLOCK_SEL_EXTEND);
  doc.SelParagraph(width / 2, 8, BLOCK_CLICK);
  if (const char* copy = doc.CopySelection(); copy && strlen(copy) >= CTextContext::kCopySize) {
    fuzz::Fail("a copy fills its buffer");
  }
  CSelfHelper::FrameMsgs().clear();  // what clicks on item links queued
  return 0;
}
