// The XML builder of rich text: it turns an element tree of text, Style and
// Image elements into the blocks of a paragraph. Its owner sets the paragraph
// to fill and the base style first. A Style element's attributes change the
// current style for the element's own text (Color, Back and Font as palette
// indexes and font kind, -1 keeping the current one; ULine and Blink "On" or
// "1" to switch on, any other text to switch off, none to keep); an Image
// element adds a picture of pack 4 by its Id. Other elements are passed over.
#pragma once

#include <deque>
#include <string>

#include "data/XmlObj.h"
#include "gui/RichBlock.h"

class CRichParagraph;
class CRichTextBuilder;
class CStyleParser;
class CImageParser;

// An element of the tree: its text goes to the builder, its Style and Image
// children are read by parsers that report to the same builder.
class CRichTextParser : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  explicit CRichTextParser(CRichTextBuilder* builder) : m_pBuilder(builder) {}
  bool InitChildText(TiXmlText* text) override;
  bool InitChildElement(TiXmlElement* element) override;

  CRichTextBuilder* m_pBuilder;
};

class CStyleParser : public CRichTextParser {
  DECLARE_XML_ATTRS()

 public:
  using CRichTextParser::CRichTextParser;
  // Takes its style back off the builder.
  ~CStyleParser() override;
  // Pushes the style once the attributes are read, before the children.
  void OnCreate() override;

  int m_nColor = -1;
  int m_nBack = -1;
  int m_nFont = -1;
  std::string m_strULine;
  std::string m_strBlink;

 private:
  bool m_bPushed = false;
};

class CImageParser : public CRichTextParser {
  DECLARE_XML_ATTRS()

 public:
  using CRichTextParser::CRichTextParser;
  void OnCreate() override;

  int m_nId = 0;
};

class CRichTextBuilder : public CRichTextParser {
 public:
  CRichTextBuilder() : CRichTextParser(this) {}

  // The text in the top style, appended to the paragraph (nothing when empty
  // or without a style).
  virtual void AddText(const char* text);
  // A copy of the top style with the element's changes; nothing while no
  // style is set.
  virtual void PushStyle(const CStyleParser& style);
  // Never removes the base style.
  virtual void PopStyle();
  virtual void AddImage(const CImageParser& image);

  void SetParagraph(CRichParagraph* paragraph) { m_pParagraph = paragraph; }
  // Puts the base style in place of every style.
  void SetBaseStyle(const CTextBlock& style);

  std::deque<CTextBlock> m_Styles;
  CRichParagraph* m_pParagraph = nullptr;
};
