/*
 * Turns an answer document into one rich paragraph and handles clicks on the question lines in it.
 * CXmlTextContext::SetText empties the view, zeroes the shared line count, resets the styles and
 * runs the parser; walking the root's children calls back into InitChildElement and InitChildText,
 * which fill small record objects and append lines. The parser owns the paragraph only while Parse
 * runs, and then hands it on. The log index found in an answer is stored in the global
 * g_QzsAdapter, where a later click on a question reads it back.
 */
#include "model/help/XmlAnswer.h"

#include <tinyxml.h>

#include "data/XmlDocument.h"
#include "engine/core/ExceptionLog.h"
#include "model/help/QzsAdapter.h"

int CXml2RichTextParser::s_nLines = 0;

namespace {

// Lines at line feeds; a carriage return stays with its line, and a feed at
// the very end adds no empty line.
std::vector<std::string> SplitAnswerLines(const std::string& text) {
  // Empty lines in the middle are kept: "a\n\nb\n" has feeds at 1, 2 and 4 and gives "a", "" and
  // "b". Empty text gives no lines at all.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t feed = text.find('\n', start);
    if (feed == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  return lines;
}

}  // namespace

bool CSimpleText::InitChildText(TiXmlText* text) {
  m_strText = text && text->Value() ? text->Value() : "";
  return true;
}

bool CAnswerRecord::InitChildElement(TiXmlElement* element) {
  std::string* field = element ? Field(element->Value()) : nullptr;
  if (!field) return false;
  // Starts empty, so a child without text sets its field to empty instead of keeping an earlier
  // value.
  CSimpleText text;
  text.Init(element);
  *field = text.m_strText;
  return true;
}

std::string* CMasterAnser::Field(const std::string& name) {
  if (name == "Ansid") return &m_strAnsId;
  if (name == "AnsDes") return &m_strAnsDes;
  if (name == "UserLogIdx") return &m_strUserLogIdx;
  return nullptr;
}

std::string* CQuestion::Field(const std::string& name) {
  if (name == "QuesID") return &m_strQuesId;
  if (name == "Question") return &m_strQuestion;
  if (name == "Ansid") return &m_strAnsId;
  return nullptr;
}

// The text under Content lands in the inherited m_strQuestion, so a hot question can be added just
// like a normal one. Names not matched here fall through to the base fields.
std::string* CHotQuestion::Field(const std::string& name) {
  if (name == "Content") return &m_strQuestion;
  if (name == "Index") return &m_strIndex;
  return CQuestion::Field(name);
}

// ---- the parser ------------------------------------------------------------------------

CXml2RichTextParser::CXml2RichTextParser() { ResetStyles(); }

CXml2RichTextParser::~CXml2RichTextParser() { delete m_pParagraph; }

void CXml2RichTextParser::ResetStyles() {
  m_Styles.clear();
  CTextBlock base;
  base.m_byColor = 0;
  base.m_byBack = 255;
  m_Styles.push_back(base);
}

CRichParagraph* CXml2RichTextParser::Parse(const char* text) {
  GUARD("CXml2RichTextParser::Parse");
  m_Pending.clear();
  if (!text) return nullptr;
  delete m_pParagraph;
  m_pParagraph = new CRichParagraph;
  CXmlDocument doc;
  const std::string source(text);
  const bool parsed = doc.Parse(source.c_str(), source.size());
  // The heading and the closing line do not depend on the parse result, so a document that fails
  // to parse still gives a paragraph with both.
  if (CQzsAdapter::s_bHotAnswer) AddPlainLines("焦点问题");
  // The root's own name is not looked at.
  if (parsed && doc.RootElement()) Init(doc.RootElement());
  // Questions from OtherAns wait until the walk is over, which puts them below the answer wherever
  // they stood in the document. HotQuestion lines are added at once.
  for (const CQuestion& q : m_Pending) AddQuestionLines(q.m_strQuestion, q.m_strQuestion, q.m_strQuesId);
  m_Pending.clear();
  if (CQzsAdapter::s_bHotAnswer) {
    // A question line has its break before it and none after, so the closing text needs this one
    // to start on its own line.
    m_pParagraph->AddBufBlock(new CNewLineMark);
    AddPlainLines("如果您还有其他问题，请使用下面的晴岚帮助查询！");
  }
  // Ownership passes to the caller. The member must be null from here on, or the next Parse or the
  // destructor would delete the caller's paragraph.
  CRichParagraph* built = m_pParagraph;
  m_pParagraph = nullptr;
  return built;
}

bool CXml2RichTextParser::InitChildText(TiXmlText* text) {
  if (text && text->Value()) AddPlainLines(text->Value());
  return true;
}

bool CXml2RichTextParser::InitChildElement(TiXmlElement* element) {
  const std::string name = element && element->Value() ? element->Value() : "";
  if (name == "MasterAns") {
    CMasterAnser master;
    master.Init(element);
    AddPlainLines(master.m_strAnsDes);
    // The next question is sent with the answer's log index.
    g_QzsAdapter.SetLogIndex(master.m_strUserLogIdx.c_str());
    return true;
  }
  if (name == "OtherAns") {
    CQuestion question;
    question.Init(element);
    m_Pending.push_back(question);
    return true;
  }
  if (name == "HotQuestion") {
    CHotQuestion hot;
    hot.Init(element);
    AddQuestionLines(hot.m_strQuestion, hot.m_strQuestion, hot.m_strQuesId);
    return true;
  }
  return false;
}

void CXml2RichTextParser::AddPlainLines(const std::string& text) {
  if (!m_pParagraph) return;
  for (const std::string& line : SplitAnswerLines(text)) {
    // The text goes in first; the block then covers it by the offsets taken before and after,
    // which carry the style for that range.
    const int start = m_pParagraph->GetTextLength();
    const int end = m_pParagraph->AddPlantText(line.c_str(), static_cast<int>(line.size()));
    if (!m_Styles.empty()) {
      m_pParagraph->AddBufBlock(new CNewLineMark);
      auto* block = new CTextBlock;
      block->CopyStyle(m_Styles.back());
      if (m_pParagraph->AddBufBlock(block)) block->SetStartEnd(start, end);
    }
    s_nLines++;
  }
}

void CXml2RichTextParser::AddQuestionLines(const std::string& text, const std::string& question,
                                           const std::string& id) {
  if (!m_pParagraph) return;
  for (const std::string& line : SplitAnswerLines(text)) {
    m_pParagraph->AddBufBlock(new CNewLineMark);
    const int start = m_pParagraph->GetTextLength();
    const int end = m_pParagraph->AddPlantText(line.c_str(), static_cast<int>(line.size()));
    if (!m_Styles.empty()) {
      auto* block = new CQuestionText;
      block->CopyStyle(m_Styles.back());
      block->SetFlag(kLinkFlag, true);
      block->m_byColor = kQuestionColor;
      // Each line's block holds the whole question, so a click on one line of a question that
      // spans several still asks all of it.
      block->m_strQuestion = question;
      block->m_strQuesId = id;
      if (m_pParagraph->AddBufBlock(block)) block->SetStartEnd(start, end);
    }
    s_nLines++;
  }
}

// ---- the document ----------------------------------------------------------------------

CXmlTextContext::CXmlTextContext() : m_pParser(std::make_unique<CXml2RichTextParser>()) {}

CXmlTextContext::~CXmlTextContext() = default;

void CXmlTextContext::Clear() {
  CTextContext::Clear();
  m_Extra.clear();
}

void CXmlTextContext::SetText(const char* text) {
  GUARD("CXmlTextContext::SetText");
  Clear();
  CXml2RichTextParser::s_nLines = 0;
  m_pParser->ResetStyles();
  if (CRichParagraph* paragraph = m_pParser->Parse(text)) InsertNewParagraph(paragraph);
  // The count was zeroed above, so zero here means the parse added no line; the raw text then goes
  // to the debug output.
  if (CXml2RichTextParser::s_nLines == 0 && text) DebugPrint("%s\n", text);
}

// ---- clickable blocks ------------------------------------------------------------------

void CLinkedTextBlock::OnClone(CBlock* target) {
  CTextBlock::OnClone(target);
  if (auto* linked = dynamic_cast<CLinkedTextBlock*>(target)) linked->m_dwLink = m_dwLink;
}

bool CLinkedTextBlock::OnMouseOperation(int x, int y, int op) {
  if (!GetParagraph() || x < 0 || y < 0 || x > m_nWidth || y > m_nHeight) return false;
  if (op == BLOCK_CLICK) OnClick();
  return CTextBlock::OnMouseOperation(x, y, op);
}

void CQuestionText::OnClone(CBlock* target) {
  CLinkedTextBlock::OnClone(target);
  if (auto* question = dynamic_cast<CQuestionText*>(target)) {
    question->m_strQuestion = m_strQuestion;
    question->m_strQuesId = m_strQuesId;
  }
}

// The log index is read at the click, not when the line was built, so it is the one from the
// latest MasterAns parsed.
void CQuestionText::OnClick() { g_QzsAdapter.SendQuestionNew(m_strQuestion.c_str(), g_QzsAdapter.GetLogIndex().c_str()); }
