// The XML rich-text viewer: its document made at creation, each text
// replacing the last and shown from its first line, whatever the view's
// scroll position was.
#include <gtest/gtest.h>

#include <string>

#include "gui/CtrlScroll.h"
#include "model/help/XmlAnswer.h"
#include "net/handlers/FamilyFixture.h"
#include "controls/XmlRichTextViewer.h"

namespace xml_viewer_test {

class XmlRichTextViewerTest : public family_test::FamilyTest {
 protected:
  CXmlRichTextViewer* MakeViewer() {
    auto* viewer = new CXmlRichTextViewer;
    root.AddControl(viewer, -1);
    viewer->Create(&root, 10, 10, 200, 48, CS_NOBACK, 0, nullptr);
    return viewer;
  }
  // An answer of n lines.
  static std::string Lines(const char* word, int n) {
    std::string body;
    for (int i = 0; i < n; i++) body += std::string(word) + std::to_string(i) + "\n";
    return "<R>" + body + "</R>";
  }
};

TEST_F(XmlRichTextViewerTest, ASecondTextShowsFromItsFirstLine) {
  CXmlRichTextViewer* viewer = MakeViewer();
  ASSERT_NE(viewer->Document(), nullptr);
  EXPECT_EQ(viewer->GetDoc(), viewer->Document());
  viewer->SetText(Lines("first", 30).c_str());
  EXPECT_EQ(viewer->Document()->m_nViewTop, 0);
  // Scrolled down, as the player would.
  viewer->Msg(CN_SCROLL, 200, reinterpret_cast<intptr_t>(viewer->m_pScroll));
  ASSERT_GT(viewer->Document()->m_nViewTop, 0);

  viewer->SetText(Lines("second", 30).c_str());
  EXPECT_EQ(viewer->Document()->m_nViewTop, 0);
  EXPECT_EQ(viewer->m_pScroll->GetPos(), 0);
  ASSERT_EQ(viewer->Document()->ParagraphCount(), 1);
  EXPECT_EQ(viewer->Document()->Paragraph(0)->m_strText.rfind("second0", 0), 0u);
}

TEST_F(XmlRichTextViewerTest, BeforeCreationATextIsDropped) {
  CXmlRichTextViewer viewer;
  viewer.SetText("<Return>words</Return>");
  EXPECT_EQ(viewer.Document(), nullptr);
  EXPECT_TRUE(viewer.IsKindOf(&CRichTextViewer::s_TagClass));
}

}  // namespace xml_viewer_test
