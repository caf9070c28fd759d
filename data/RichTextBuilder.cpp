/*
 * Walks an element tree and turns it into paragraph blocks, using a stack of styles that follows
 * the nesting of the Style elements. The builder is itself a parser that names itself as its
 * builder, so nested parsers report to one paragraph and one stack. A Style parser pushes once its
 * attributes are read and pops when it is destroyed, so the text in between takes the top style.
 * Paragraph and base style must be set before parsing, or text is dropped.
 */
#include "data/RichTextBuilder.h"

#include <tinyxml.h>

#include "engine/core/ExceptionLog.h"
#include "gui/TextContext.h"

namespace {

const tagXmlAttr kStyleAttrs[] = {
    XmlAttr<&CStyleParser::m_nColor>("Color", "-1"), XmlAttr<&CStyleParser::m_nBack>("Back", "-1"),
    XmlAttr<&CStyleParser::m_nFont>("Font", "-1"),   XmlAttr<&CStyleParser::m_strULine>("ULine"),
    XmlAttr<&CStyleParser::m_strBlink>("Blink"),     kXmlAttrEnd,
};
const tagXmlAttr kImageAttrs[] = {XmlAttr<&CImageParser::m_nId>("Id", "0"), kXmlAttrEnd};
const tagXmlAttr kNoRichTextAttrs[] = {kXmlAttrEnd};

// "On" or "1" switch a style bit on, another text off; no text keeps it.
void ApplySwitch(CTextBlock& style, DWORD bit, const std::string& value) {
  if (value.empty()) return;
  style.SetFlag(bit, value == "On" || value == "1");
}

}  // namespace

const tagXmlAttrTable CRichTextParser::s_AttrTable = {&CXmlObj::s_AttrTable, kNoRichTextAttrs};
const tagXmlAttrTable CStyleParser::s_AttrTable = {&CRichTextParser::s_AttrTable, kStyleAttrs};
const tagXmlAttrTable CImageParser::s_AttrTable = {&CRichTextParser::s_AttrTable, kImageAttrs};

bool CRichTextParser::InitChildText(TiXmlText* text) {
  GUARD("CRichTextParser::InitChildText");
  if (text && m_pBuilder) m_pBuilder->AddText(text->Value());
  return true;
}

bool CRichTextParser::InitChildElement(TiXmlElement* element) {
  GUARD("CRichTextParser::InitChildElement");
  if (CmpName(element, "Style", true)) {
    CStyleParser style(m_pBuilder);
    // Init reads the attributes and then the children, so nested text finds the style on the
    // stack; the end of this scope pops it before the next sibling is read.
    style.Init(element);
  } else if (CmpName(element, "Image", true)) {
    CImageParser image(m_pBuilder);
    image.Init(element);
  }
  return true;
}

CStyleParser::~CStyleParser() {
  GuardedCall("CStyleParser::~CStyleParser", __LINE__, [this] {
    if (m_bPushed && m_pBuilder) m_pBuilder->PopStyle();
  });
}

void CStyleParser::OnCreate() {
  if (!m_pBuilder) return;
  m_pBuilder->PushStyle(*this);
  m_bPushed = true;
}

void CImageParser::OnCreate() {
  if (m_pBuilder) m_pBuilder->AddImage(*this);
}

void CRichTextBuilder::SetBaseStyle(const CTextBlock& style) {
  m_Styles.clear();
  m_Styles.push_back(style);
}

void CRichTextBuilder::AddText(const char* text) {
  GUARD("CRichTextBuilder::AddText");
  if (!text || !*text || m_Styles.empty() || !m_pParagraph) return;
  // The length before the append is the block's start, and AddPlantText's result is its end.
  const int start = m_pParagraph->GetTextLength();
  const int end = m_pParagraph->AddPlantText(text);
  auto* block = new CTextBlock;
  block->CopyStyle(m_Styles.back());
  m_pParagraph->AddBufBlock(block);
  block->SetStartEnd(start, end);
}

void CRichTextBuilder::PushStyle(const CStyleParser& element) {
  GUARD("CRichTextBuilder::PushStyle");
  if (m_Styles.empty()) return;
  CTextBlock style = m_Styles.back();
  // The test for -1 must come before the cast: as a BYTE it would be 255.
  if (element.m_nColor != -1) style.m_byColor = static_cast<BYTE>(element.m_nColor);
  if (element.m_nBack != -1) style.m_byBack = static_cast<BYTE>(element.m_nBack);
  // Only the low three bits count: Font 9 gives 9 & 7 = 1.
  if (element.m_nFont != -1) style.SetFont(element.m_nFont & 7);
  ApplySwitch(style, TB_UNDERLINE, element.m_strULine);
  ApplySwitch(style, TB_BLINK, element.m_strBlink);
  m_Styles.push_back(style);
}

void CRichTextBuilder::PopStyle() {
  // A parser also pops after a push that did nothing for lack of a base style; the size test
  // leaves that empty stack alone.
  if (m_Styles.size() > 1) m_Styles.pop_back();
}

void CRichTextBuilder::AddImage(const CImageParser& element) {
  GUARD("CRichTextBuilder::AddImage");
  if (!m_pParagraph) return;
  auto* image = new CImageBlock;
  m_pParagraph->AddBufBlock(image);
  image->SetImage(element.m_nId);
}
