// The question service's answers as rich text: plain and question lines in
// document order with the other answers last, the log index a master answer
// brings, the hot-question frame lines, and question blocks clicked up to and
// including their right and bottom edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/help/QzsAdapter.h"
#include "model/help/XmlAnswer.h"

namespace {

// Parses answer XML into a rich text context and checks the blocks left in its first paragraph.
// Lines() sets the text and flattens those blocks into strings that the tests compare. Parsing
// also writes the log index into the shared g_QzsAdapter, and clicked questions go into its
// history, so TearDown resets both the adapter and the hot-answer flag for the next test.
class XmlAnswerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CQzsAdapter::s_bHotAnswer = false;
    g_QzsAdapter = CQzsAdapter();
  }
  // The lines of the answer: each text block's run, a question's marked "?".
  std::vector<std::string> Lines(const char* text) {
    context.SetText(text);
    std::vector<std::string> lines;
    // Paragraph 0 is taken only when there is one; an answer without paragraphs counts as no
    // lines.
    if (context.ParagraphCount() == 0) return lines;
    CRichParagraph* p = context.Paragraph(0);
    for (CBlock* b : p->m_BufBlocks) {
      auto* block = dynamic_cast<CTextBlock*>(b);
      // Break marks are not text blocks and drop out here, while an empty line has a text block
      // with an empty run and stays as "".
      if (!block) continue;
      // m_nEnd is one past the run's last character, so start 3 and end 5 give two characters.
      const std::string run = p->m_strText.substr(block->m_nStart, block->m_nEnd - block->m_nStart);
      lines.push_back(dynamic_cast<CQuestionText*>(block) ? "?" + run : run);
    }
    return lines;
  }

  CXmlTextContext context;
};

// The document lays its paragraphs out at the view's width.
class XmlAnswerLayoutTest : public XmlAnswerTest {
 protected:
  void SetUp() override { context.SizeView(300, 200); }
};

TEST_F(XmlAnswerTest, AnswersBecomeLinesInTheirOrderWithTheOtherAnswersLast) {
  const struct {
    const char* xml;
    std::vector<std::string> lines;
  } cases[] = {
      {"<Return> one </Return>", {"one"}},
      {"<R><MasterAns><Ansid>1</Ansid><AnsDes>a\nb\r\nc\n</AnsDes><UserLogIdx>42</UserLogIdx></MasterAns></R>",
       {"a", "b\r", "c"}},
      {"<R><OtherAns><Question>o1</Question><QuesID>5</QuesID></OtherAns>"
       "<HotQuestion><Content>hot</Content><QuesID>9</QuesID></HotQuestion>text"
       "<OtherAns><Question>o2</Question></OtherAns><Unknown>x</Unknown></R>",
       {"?hot", "text", "?o1", "?o2"}},
      {"<R><HotQuestion><Content>c</Content><Question>q</Question></HotQuestion></R>", {"?q"}},  // the later one wins
      {"not xml <", {}},
      {"<R>a\n\nb</R>", {"a", "", "b"}},  // an empty line between feeds stays a line
  };
  // One context serves all the cases, so each new text must replace the last. In the third case o1
  // stands first in the XML but is held back until after "text", and the unknown element adds no
  // line.
  for (const auto& c : cases) EXPECT_EQ(Lines(c.xml), c.lines) << c.xml;
  // Just the second case carries a log index; the answers after it leave the 42 in place.
  EXPECT_EQ(g_QzsAdapter.GetLogIndex(), "42");
  EXPECT_EQ(g_QzsAdapter.m_strThirdText, "42");
}

TEST_F(XmlAnswerTest, EachLineFollowsABreakAndQuestionsAreLinksOfColour252) {
  Lines("<R><MasterAns><AnsDes>a\nb</AnsDes></MasterAns><OtherAns><Question>q</Question><QuesID>7</QuesID></OtherAns></R>");
  const std::vector<CBlock*>& blocks = context.Paragraph(0)->m_BufBlocks;
  std::string kinds;
  // One letter a block: a break, a question or plain text. "|T|T|Q" puts the first text at index 1
  // and the question at index 5, the places read below.
  for (CBlock* b : blocks) kinds += dynamic_cast<CNewLineMark*>(b) ? "|" : dynamic_cast<CQuestionText*>(b) ? "Q" : "T";
  EXPECT_EQ(kinds, "|T|T|Q");
  const auto* plain = dynamic_cast<CTextBlock*>(blocks[1]);
  EXPECT_EQ(plain->m_byColor, 0);
  EXPECT_EQ(plain->m_byBack, 255);
  const auto* question = dynamic_cast<CQuestionText*>(blocks[5]);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->HasFlag(CXml2RichTextParser::kLinkFlag));
  EXPECT_EQ(question->m_byColor, 252);
  EXPECT_EQ(question->m_strQuestion, "q");
  EXPECT_EQ(question->m_strQuesId, "7");
}

TEST_F(XmlAnswerTest, TheHotQuestionsAreFramedByTheirTwoLinesEvenWhenEmpty) {
  // The flag alone brings the two frame lines; the first test runs without it and gets its hot
  // questions bare.
  CQzsAdapter::s_bHotAnswer = true;
  EXPECT_EQ(Lines(""), (std::vector<std::string>{"焦点问题", "如果您还有其他问题，请使用下面的晴岚帮助查询！"}));
  EXPECT_EQ(Lines("<R><HotQuestion><Content>h</Content></HotQuestion></R>"),
            (std::vector<std::string>{"焦点问题", "?h", "如果您还有其他问题，请使用下面的晴岚帮助查询！"}));
}

TEST_F(XmlAnswerLayoutTest, AQuestionIsAskedOnAClickUpToItsRightAndBottomEdges) {
  Lines("<R><HotQuestion><Content>why</Content></HotQuestion></R>");
  CQuestionText* placed = nullptr;
  // The clickable block is looked up among the paragraph's laid-out children, not in m_BufBlocks,
  // which is why this fixture sizes the view first.
  for (CBlock* line : context.Paragraph(0)->m_Children) {
    if (auto* q = dynamic_cast<CQuestionText*>(line)) placed = q;
  }
  ASSERT_NE(placed, nullptr);
  // A fixed size makes the edges known whatever the font: x = 40 and y = 16 still hit, 41 and 17
  // miss.
  placed->SetSize(40, 16);
  g_QzsAdapter.SetLogIndex("3");
  const struct {
    int x, y;
    bool asked;
  } cases[] = {{-1, 5, false}, {5, -1, false}, {41, 5, false}, {5, 17, false}, {40, 16, true}, {0, 0, true}};
  size_t history = 0;
  for (const auto& c : cases) {
    placed->OnMouseOperation(c.x, c.y, BLOCK_CLICK);
    if (c.asked) history++;
    EXPECT_EQ(g_QzsAdapter.m_History.size(), history) << c.x << "," << c.y;
  }
  EXPECT_EQ(g_QzsAdapter.m_strQuestion, "why");
  EXPECT_EQ(g_QzsAdapter.m_History.back().strLogIndex, "3");
}

}  // namespace
