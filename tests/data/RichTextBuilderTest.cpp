// The XML builder of rich text: text, nested Style elements with every
// attribute, Image elements and elements it passes over, into the blocks of a
// paragraph. (The XML layer trims the blanks around a text.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/RichTextBuilder.h"
#include "data/XmlDocument.h"
#include "gui/RichTextFixture.h"
#include "gui/TextContext.h"

namespace {

class RichTextBuilderTest : public ::testing::Test {
 protected:
  // The blocks of the paragraph the builder makes of the document's root.
  std::string Build(const std::string& xml, bool withBase = true) {
    CXmlDocument doc;
    EXPECT_TRUE(doc.Parse(xml.data(), xml.size())) << xml;
    CRichParagraph paragraph;
    CRichTextBuilder builder;
    builder.SetParagraph(&paragraph);
    CTextBlock base;
    base.m_byColor = 200;
    base.m_byBack = 255;
    if (withBase) builder.SetBaseStyle(base);
    builder.Init(doc.RootElement());
    EXPECT_LE(builder.m_Styles.size(), 1u);  // every Style took its style back off
    return rich_test::Describe(&paragraph);
  }
};

TEST_F(RichTextBuilderTest, TextStylesAndImagesBecomeBlocks) {
  EXPECT_EQ(Build("<Help>plain <Style Color=\"4\" ULine=\"On\">red <Style Back=\"7\" Font=\"10\" Blink=\"1\">deep"
                  "</Style> back</Style><Image Id=\"301\"/><Other>skipped</Other> tail</Help>"),
            "[plain]c200 [red]c4/u [deep]c4/b7/u/k/f2 [back]c4/u img(4:301) [tail]c200");
}

TEST_F(RichTextBuilderTest, SwitchesTurnOffAndNamesIgnoreCase) {
  EXPECT_EQ(Build("<Help><style ULINE=\"On\">a<Style ULine=\"off\" Color=\"-1\">b</Style></style></Help>"),
            "[a]c200/u [b]c200");
}

TEST_F(RichTextBuilderTest, WithoutABaseStyleNoTextIsAdded) {
  EXPECT_EQ(Build("<Help>a<Style Color=\"4\">b</Style><Image/></Help>", false), "img(4:0)");
}

}  // namespace
