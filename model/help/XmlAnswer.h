// The question service's answers as rich text: an answer document (XML) is
// read into a paragraph of plain lines and of question lines the player can
// click to ask that question. CXmlTextContext is the document of the XML
// rich-text viewer (controls/XmlRichTextViewer.h); CXml2RichTextParser reads them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "gui/RichBlock.h"
#include "gui/TextContext.h"

// The text of an element.
class CSimpleText : public CXmlObj {
 public:
  bool InitChildText(TiXmlText* text) override;
  std::string m_strText;
};

// An answer record: each child element's text goes to the field of its name;
// other children are ignored, a repeated one overwrites.
class CAnswerRecord : public CXmlObj {
 public:
  bool InitChildElement(TiXmlElement* element) override;

 protected:
  // The field of a child's name, or null.
  virtual std::string* Field(const std::string& name) = 0;
};

class CMasterAnser : public CAnswerRecord {
 public:
  std::string m_strAnsId, m_strAnsDes, m_strUserLogIdx;

 protected:
  std::string* Field(const std::string& name) override;
};

class CQuestion : public CAnswerRecord {
 public:
  std::string m_strQuesId, m_strQuestion, m_strAnsId;

 protected:
  std::string* Field(const std::string& name) override;
};

class CHotQuestion : public CQuestion {
 public:
  std::string m_strIndex;

 protected:
  std::string* Field(const std::string& name) override;
};

class CXml2RichTextParser : public CXmlObj {
 public:
  static constexpr DWORD kLinkFlag = 8;
  static constexpr BYTE kQuestionColor = 252;

  CXml2RichTextParser();
  ~CXml2RichTextParser() override;
  CXml2RichTextParser(const CXml2RichTextParser&) = delete;
  CXml2RichTextParser& operator=(const CXml2RichTextParser&) = delete;

  // One default style: palette colour 0, no background.
  void ResetStyles();
  // A new paragraph of the document (the caller owns it); null for null text.
  CRichParagraph* Parse(const char* text);
  bool InitChildText(TiXmlText* text) override;
  bool InitChildElement(TiXmlElement* element) override;

  // The lines added since the count was last cleared.
  static int s_nLines;

 private:
  void AddPlainLines(const std::string& text);
  void AddQuestionLines(const std::string& text, const std::string& question, const std::string& id);

  CRichParagraph* m_pParagraph = nullptr;
  std::deque<CTextBlock> m_Styles;
  std::vector<CQuestion> m_Pending;
};

class CXmlTextContext : public CTextContext {
  DECLARE_TAG_CLASS()

 public:
  CXmlTextContext();
  ~CXmlTextContext() override;

  void Clear() override;
  // The whole content anew from an answer document.
  void SetText(const char* text);

  std::vector<CBlock*> m_Extra;
  int m_nExtra = 0;
  std::unique_ptr<CXml2RichTextParser> m_pParser;
};

// A text block that reacts to a click inside it (its edges included).
class CLinkedTextBlock : public CTextBlock {
  DECLARE_TAG_CLASS()

 public:
  void OnClone(CBlock* target) override;
  bool OnMouseOperation(int x, int y, int op) override;
  virtual void OnClick() {}

  DWORD m_dwLink = 0;
};

// A question line: a click asks its question with the current log index.
class CQuestionText : public CLinkedTextBlock {
  DECLARE_TAG_CLASS()

 public:
  void OnClone(CBlock* target) override;
  void OnClick() override;

  std::string m_strQuestion;
  std::string m_strQuesId;
};
