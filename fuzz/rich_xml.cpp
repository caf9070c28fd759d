// Rich text from XML: the XML layer's parse and the rich-text builder's Style
// and Image elements over it, laid out into a document. The input is the
// text of an XML help file.
#include <cstdint>

#include "data/RichTextBuilder.h"
#include "data/XmlDocument.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/TextContext.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlDocument doc;
  if (!doc.Parse(reinterpret_cast<const char*>(data), size)) return 0;
  CTextContext context;
  context.SizeView(120, 64);
  auto* paragraph = new CRichParagraph;
  CRichTextBuilder builder;
  builder.SetParagraph(paragraph);
  builder.SetBaseStyle(CTextBlock::GetDefaultBlock());
  builder.Init(doc.RootElement());
  if (builder.m_Styles.size() != 1) fuzz::Fail("a Style element left its style behind");
  context.InsertNewParagraph(paragraph);
  return 0;
}
