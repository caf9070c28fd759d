// Registrations of the rich-text classes: the blocks, the paragraph and the
// document, the markup parsers and builders, and the viewer. Every one of these
// classes refers to its record here, so a program that uses any of them links
// this file whole.
#include "gui/RichTextViewer.h"
#include "gui/SimpleBuilder.h"
#include "gui/TextContext.h"

REGISTER_TAG_CLASS(CBlock, CCtrlBaseTag, "CBlock", 1);
REGISTER_TAG_CLASS(CNewLineMark, CBlock, "CNewLineMark", 1);
REGISTER_TAG_CLASS(CTextBlock, CBlock, "CTextBlock", 1);
REGISTER_TAG_CLASS(CNameBlock, CTextBlock, "CNameBlock", 1);
REGISTER_TAG_CLASS(CItemBlock, CTextBlock, "CItemBlock", 1);
REGISTER_TAG_CLASS(CSaleItemBlock, CTextBlock, "CSaleItemBlock", 1);
REGISTER_TAG_CLASS(CLinkNPCBlock, CTextBlock, "CLinkNPCBlock", 1);
REGISTER_TAG_CLASS(CImageBlock, CBlock, "CImageBlock", 1);
REGISTER_TAG_CLASS(CTypeMark, CImageBlock, "CTypeMark", 1);
REGISTER_TAG_CLASS(CTypeMarkVex, CTypeMark, "CTypeMarkVex", 1);
REGISTER_TAG_CLASS(CRichParagraph, CBlock, "CRichParagraph", 1);
REGISTER_TAG_CLASS(CTextContext, CBlock, "CTextContext", 1);
REGISTER_TAG_CLASS(CSimpleParser, CCtrlBaseTag, "CSimpleParser", 1);
REGISTER_TAG_CLASS(CSimpleStyleParser, CSimpleParser, "CSimpleStyleParser", 1);
REGISTER_TAG_CLASS(CSimpleImageParser, CSimpleParser, "CSimpleImageParser", 1);
REGISTER_TAG_CLASS(CSimpleBuilder, CSimpleParser, "CSimpleBuilder", 1);
REGISTER_TAG_CLASS(CSimpleBuilder2, CSimpleBuilder, "CSimpleBuilder2", 1);
REGISTER_TAG_CLASS(CRichTextViewer, CControlContainer, "CRichTextViewer", 1);
REGISTER_TAG_CLASS(CTextColor, CCtrlBaseTag, "CTextColor", 1);
