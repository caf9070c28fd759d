// The question service's answers, hostile: the input is an answer document
// given to the answer viewer's document, once as an ordinary answer and once
// as the hot-question list. Every text block's run lies inside its
// paragraph's text, every question block carries the link flag and colour
// 252, and the hot list is framed by its two lines.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "model/help/QzsAdapter.h"
#include "model/help/XmlAnswer.h"

namespace answer_xml {

void Check(CXmlTextContext& context, bool hot) {
  if (context.ParagraphCount() > 1) fuzz::Fail("an answer of more than one paragraph");
  if (context.ParagraphCount() == 0) {
    if (hot) fuzz::Fail("the hot list without its frame");
    return;
  }
  CRichParagraph* p = context.Paragraph(0);
  const int length = p->GetTextLength();
  for (CBlock* b : p->m_BufBlocks) {
    auto* block = dynamic_cast<CTextBlock*>(b);
    if (!block) continue;
    if (block->m_nStart < 0 || block->m_nStart > block->m_nEnd || block->m_nEnd > length) fuzz::Fail("a run past the text");
    if (auto* q = dynamic_cast<CQuestionText*>(block)) {
      if (!q->HasFlag(CXml2RichTextParser::kLinkFlag) || q->m_byColor != CXml2RichTextParser::kQuestionColor) {
        fuzz::Fail("a question that is no link");
      }
    }
  }
  if (hot && p->m_strText.rfind("焦点问题", 0) != 0) fuzz::Fail("the hot list without its first line");
}

}  // namespace answer_xml

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool hot : {false, true}) {
    CQzsAdapter::s_bHotAnswer = hot;
    CXmlTextContext context;
    context.SizeView(355, 212);
    context.SetText(text.c_str());
    answer_xml::Check(context, hot);
  }
  CQzsAdapter::s_bHotAnswer = false;
  return 0;
}
