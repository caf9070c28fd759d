// The tag language of the help files: how tags are found, created and
// consumed, and where a parse ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/help/AssTipMgr.h"
#include "model/help/HelpScriptor.h"
#include "model/help/ImportHelpMgr.h"

namespace {

// The class names of the tags read from the script until the parse ends, and
// what is left of the script.
struct SParsed {
  // Each tag is owned here, so the raw pointers the tests cast from it are valid only while the
  // SParsed lives.
  std::vector<std::unique_ptr<CHelpScriptor>> tags;
  std::string rest;
};

// GetTag takes the view by reference and moves it past each tag it returns; a null tag ends the
// loop and leaves the remaining text in the view.
SParsed ParseAll(const std::string& text) {
  SParsed parsed;
  std::string_view script = text;
  while (auto tag = CHelpScriptor::GetTag(script)) parsed.tags.push_back(std::move(tag));
  // Copied, not kept as a view: callers pass literals, and the temporary string made from one is
  // gone once the calling statement ends.
  parsed.rest.assign(script);
  return parsed;
}

// An empty class list means the first tag already ended the parse. Lookup is case-sensitive, so
// "ImportHelp" stops it before the valid newbie tag behind it. A tag that needs a closing one and
// has none also stops it, while localfreq and testscript stand alone. With two newbie openings and
// one closing, the first opening takes the closing, so a single tag results.
TEST(HelpScriptorTest, TagsAreFoundByClassOrTagNameAndEndTheParseWhenUnknown) {
  const struct {
    const char* script;
    std::vector<const char*> classes;
  } cases[] = {
      {"<importhelp 1 2 t>x</importhelp>", {"CImportHelp"}},
      {"<CImportHelp 1 2 t>x</CImportHelp>", {"CImportHelp"}},
      {"<ImportHelp 1 2 t>x</ImportHelp><newbie 1 0>y</newbie>", {}},
      {"<localfreq 1 3><goodbye 1 2>bye</goodbye>", {"CLocalFreq", "CGoodByeTip"}},
      {"<newbie 1 0>a</newbie><CAssistTips>x</CAssistTips><newbie 2 0>b</newbie>", {"CNewBieHelp"}},
      {"comment <localtips 0 1>tip</localtips> between\r\n<testscript 4 5 6>", {"CLocalTips", "CScripterTester"}},
      {"<newbie 5 0>never closed <localtips 1 1>b</localtips>", {}},
      {"<newbie 5 0>a <newbie 6 0>b</newbie>", {"CNewBieHelp"}},
      {"<>", {}},
      {"no tag at all", {}},
      {"> before <", {}},
  };
  for (const auto& c : cases) {
    SParsed parsed = ParseAll(c.script);
    std::vector<std::string> got;
    for (const auto& tag : parsed.tags) got.push_back(tag->GetDTIName());
    // The expected names become std::string first, so the comparison is by content and not by
    // pointer.
    EXPECT_EQ(got, std::vector<std::string>(c.classes.begin(), c.classes.end())) << c.script;
  }
}

// Only the first line break after the opening tag is dropped; the second stays in the body. Markup
// such as the colour item is not taken for a tag, and the parse resumes right behind the closing
// tag.
TEST(HelpScriptorTest, BodyStartsAfterOneCrLfAndKeepsMarkup) {
  SParsed parsed = ParseAll("<localtips 1 2>\r\n\r\nline <b/color:ffff0000> end</localtips>rest");
  ASSERT_EQ(parsed.tags.size(), 1u);
  auto* tip = static_cast<CLocalTips*>(parsed.tags[0].get());
  EXPECT_EQ(tip->m_strText, "\r\nline <b/color:ffff0000> end");
  // The first id fills the high 16 bits and the second the low ones: 1 and 2 give 0x00010002.
  EXPECT_EQ(tip->m_dwKey, 0x00010002u);
  EXPECT_EQ(parsed.rest, "rest");
}

TEST(HelpScriptorTest, AttributesReadAsNumbersWithBlanksGivingZeros) {
  SParsed parsed = ParseAll(
      "<importhelp 12 3 标题 extra>p</importhelp><testscript 7  9><localtips 65537 x>t</localtips>"
      "<localfreq><localfreq 0 0><localfreq 3>");
  ASSERT_EQ(parsed.tags.size(), 6u);
  auto* help = static_cast<CImportHelp*>(parsed.tags[0].get());
  EXPECT_EQ(help->m_wId, 12);
  EXPECT_EQ(help->m_wSubId, 3);
  // The title ends at the next blank, so "extra" is not part of it.
  EXPECT_EQ(help->m_strTitle, "标题");
  ASSERT_EQ(help->m_Pages.size(), 1u);
  EXPECT_EQ(help->m_Pages[0]->m_nWidth, 175);
  auto* tester = static_cast<CScripterTester*>(parsed.tags[1].get());
  EXPECT_EQ(tester->m_wId, 7);
  EXPECT_EQ(tester->m_wSubId, 0) << "two blanks: an empty token in its place";
  EXPECT_EQ(tester->m_nValue, 9);
  // 65537 is 0x10001 and keeps only its low 16 bits, 1, for the high half of the key; "x" is no
  // number and reads as 0.
  EXPECT_EQ(static_cast<CLocalTips*>(parsed.tags[2].get())->m_dwKey, 0x00010000u) << "ids are 16-bit";
  // In the order of the three localfreq tags: absent numbers fall back to 1 and 2, given zeros are
  // raised to 1, and a lone 3 replaces only the numerator.
  const struct {
    int numerator, denominator;
  } freqs[] = {{1, 2}, {1, 1}, {3, 2}};
  for (int i = 0; i < 3; i++) {
    auto* freq = static_cast<CLocalFreq*>(parsed.tags[3 + i].get());
    EXPECT_EQ(freq->m_nNumerator, freqs[i].numerator) << i;
    EXPECT_EQ(freq->m_nDenominator, freqs[i].denominator) << i;
  }
}

// Each call must shorten the text or the loop would not end. "a  b" yields "a" and leaves " b",
// then an empty token and "b", then "b" and nothing. Dropping the empty token would shift later
// attributes into the wrong fields.
TEST(HelpScriptorTest, GetSubStringKeepsEmptyTokens) {
  std::string_view text = "a  b";
  std::string out;
  std::vector<std::string> tokens;
  while (!text.empty()) {
    CHelpScriptor::GetSubString(out, text, ' ');
    tokens.push_back(out);
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "", "b"}));
}

TEST(HelpScriptorTest, KindTestsFollowTheRegisteredParents) {
  CLocalFreq freq;
  CNewBieHelp newbie;
  CScripterTester tester;
  EXPECT_TRUE(freq.IsKindOf(&CImportHelp::s_TagClass));
  EXPECT_FALSE(newbie.IsKindOf(&CImportHelp::s_TagClass));
  EXPECT_TRUE(tester.IsKindOf(&CImportHelp::s_TagClass));
  // FindType accepts the tag name or the class name in exact case and returns null otherwise; the
  // managers are registered in the same table as the tags.
  EXPECT_EQ(CTagClass::FindType("importhelp"), &CImportHelp::s_TagClass);
  EXPECT_EQ(CTagClass::FindType("ImportHelp"), nullptr);
  EXPECT_EQ(CTagClass::FindType("CAssTipMgr"), &CAssTipMgr::s_TagClass);
  EXPECT_EQ(CTagClass::FindType("CImportHelpMgr"), &CImportHelpMgr::s_TagClass);
}

}  // namespace
