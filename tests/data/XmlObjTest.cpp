// The XML data object: attribute tables chained derived class first, the
// order of Init, the value conversions, the text rules of the data files and
// the three ways a data file is read.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "data/XmlDocument.h"
#include "data/XmlObj.h"
#include "support/core/LogCapture.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

// A base class declaring three attributes, one of them also declared by the
// derived class.
class CProbeBase : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName = "unset";
  std::string m_strBaseName = "unset";
  int m_nBaseOnly = 0;
};

// Records what Init does, in order.
class CProbe : public CProbeBase {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildText(TiXmlText* text) override {
    m_Log.push_back(std::string("text:") + text->Value());
    return true;
  }
  bool InitChildElement(TiXmlElement* element) override {
    m_Log.push_back(std::string("element:") + element->Value());
    m_Children.emplace_back();
    m_Children.back().Init(element);
    return true;
  }
  bool InitChildComment(TiXmlComment* comment) override {
    m_Log.push_back(std::string("comment:") + comment->Value());
    return true;
  }
  bool InitSelf(TiXmlElement* element) override {
    m_Log.push_back(std::string("self:") + (element ? element->Value() : "null"));
    return true;
  }
  void Clear() override { m_Log.assign(1, "clear"); }
  void OnCreate() override { m_Log.push_back("create:" + m_strName); }

  // Loads by the three rules.
  void LoadPacked(const std::string& path) { LoadPackedFile(path.c_str()); }
  void LoadPlain(const std::string& path) { LoadPlainFile(path.c_str()); }

  std::string m_strName = "unset";
  int m_nCount = 0;
  DWORD m_dwMask = 0;
  double m_dRate = 0;
  std::vector<std::string> m_Log;
  std::vector<CProbe> m_Children;
};

const tagXmlAttr kBaseAttrs[] = {
    XmlAttr<&CProbeBase::m_strName>("Name", "base"),
    XmlAttr<&CProbeBase::m_strBaseName>("BaseName", "plain"),
    XmlAttr<&CProbeBase::m_nBaseOnly>("BaseOnly", "7"),
    kXmlAttrEnd,
};
const tagXmlAttr kProbeAttrs[] = {
    XmlAttr<&CProbe::m_strName>("Name", "derived"),
    XmlAttr<&CProbe::m_nCount>("Count", "-1"),
    XmlAttr<&CProbe::m_dwMask>("Mask", "0xFFFFFFFF"),
    XmlAttr<&CProbe::m_dRate>("Rate", "0.5"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CProbeBase::s_AttrTable = {&CXmlObj::s_AttrTable, kBaseAttrs};
const tagXmlAttrTable CProbe::s_AttrTable = {&CProbeBase::s_AttrTable, kProbeAttrs};

namespace {

// Parses a document held in memory into a probe.
bool ParseInto(CProbe& probe, const std::string& text) {
  CXmlDocument doc;
  if (!doc.Parse(text.data(), text.size())) return false;
  probe.Init(doc.RootElement());
  return true;
}

TEST(XmlObjTest, DerivedEntriesComeFirstAndTheFirstMatchingNameWins) {
  CProbe p;
  ASSERT_TRUE(ParseInto(p, "<p name=\"x\" baseonly=\"3\" COUNT=\"12abc\" unknown=\"1\"/>"));
  EXPECT_EQ(p.m_strName, "x");  // the derived member; "name" matches "Name" ignoring case
  EXPECT_EQ(p.CProbeBase::m_strName, "base");  // the base's entry of that name is never reached
  EXPECT_EQ(p.m_nBaseOnly, 3);
  EXPECT_EQ(p.m_nCount, 12);
  // Not given: the declared defaults, a text default converted by its entry's rule.
  EXPECT_EQ(p.m_strBaseName, "plain");
  EXPECT_EQ(p.m_dwMask, 0xFFFFFFFFu);
  EXPECT_EQ(p.m_dRate, 0.5);
}

TEST(XmlObjTest, InitClearsSetsDefaultsThenReadsSelfAttributesAndChildrenInOrder) {
  CProbe p;
  ASSERT_TRUE(ParseInto(p, "<root Name=\"a\" name=\"b\">one<!--note--><child Count=\"2\"/>two</root>"));
  EXPECT_EQ(p.m_Log, (std::vector<std::string>{"clear", "self:root", "create:b", "text:one", "comment:note",
                                               "element:child", "text:two"}));
  ASSERT_EQ(p.m_Children.size(), 1u);
  EXPECT_EQ(p.m_Children[0].m_nCount, 2);
  // A null element: cleared, defaults, false.
  p.m_nCount = 9;
  EXPECT_FALSE(p.Init(nullptr));
  EXPECT_EQ(p.m_Log, std::vector<std::string>{"clear"});
  EXPECT_EQ(p.m_nCount, -1);
  EXPECT_EQ(p.m_strName, "derived");
}

TEST(XmlObjTest, ValuesAreConvertedAsTheCLibraryReadsThem) {
  struct Case {
    const char* text;
    int asInt;
    DWORD asHex;
  };
  const Case cases[] = {
      {"12abc", 12, 0x12ABC}, {"abc", 0, 0xABC},    {"  -7", -7, 0xFFFFFFF9}, {"FF", 0, 255},
      {"0x10", 0, 16},        {"10", 10, 16},        {"FFFFFFFF", 0, 0xFFFFFFFF}, {"1FFFFFFFF", 1, 0xFFFFFFFF},
      {"99999999999", 2147483647, 0xFFFFFFFF},       {"", 0, 0},              {"+5", 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XmlToInt(c.text), c.asInt) << c.text;
    EXPECT_EQ(XmlToHex(c.text), c.asHex) << c.text;
  }
  EXPECT_EQ(XmlToReal("2.5x"), 2.5);
  EXPECT_EQ(XmlToReal("x"), 0.0);
}

TEST(XmlObjTest, NamesCompareIgnoringAsciiCaseOnlyUnder256Bytes) {
  EXPECT_TRUE(XmlNameEquals("StdMode", "STDMODE"));
  EXPECT_FALSE(XmlNameEquals("StdMode", "StdMod"));
  EXPECT_FALSE(XmlNameEquals(nullptr, "a"));
  // GBK characters must match exactly: a trail byte that is an ASCII capital is not folded.
  EXPECT_FALSE(XmlNameEquals("\x81\x41", "\x81\x61"));
  const std::string longName(256, 'A');
  EXPECT_TRUE(XmlNameEquals(longName.c_str(), longName.c_str()));
  EXPECT_FALSE(XmlNameEquals(longName.c_str(), std::string(256, 'a').c_str()));
  CXmlDocument doc;
  ASSERT_TRUE(doc.Parse("<Item/>", 7));
  EXPECT_TRUE(CXmlObj::CmpName(doc.RootElement(), "ITEM", true));
  EXPECT_FALSE(CXmlObj::CmpName(doc.RootElement(), "ITEM", false));
  EXPECT_FALSE(CXmlObj::CmpName(static_cast<const TiXmlNode*>(nullptr), "Item", false));
}

// The text of a root element holding `content`, as a data class receives it.
std::string TextOf(const std::string& content) {
  CProbe p;
  if (!ParseInto(p, "<r>" + content + "</r>")) return "<parse error>";
  std::string texts;
  for (const std::string& line : p.m_Log)
    if (line.rfind("text:", 0) == 0) texts += line.substr(5) + "|";
  return texts;
}

TEST(XmlObjTest, ElementTextKeepsLineBreaksAndFoldsOtherWhiteSpace) {
  struct Case {
    const char* content;
    const char* text;
  };
  const Case cases[] = {
      {"  hello \t  world  ", "hello world|"},
      {"line1  \r\n    line2\n\tline3", "line1\r\nline2\nline3|"},
      {"\r\n  indented\r\n", "indented\r\n|"},
      {"a&nbsp;&nbsp;b", "a  b|"},
      {"a &rtn; b", "a \r b|"},
      {"&lt;tag&gt; &quot;&apos; &amp;lt;", "<tag> \"' &lt;|"},
      {"a & b &unknown;", "a & b &unknown;|"},
      {"&#x41;&#x42Zc&#x43", "ABcC|"},  // six characters whatever follows the digits; never past the end
      {"&#x4", "&#x4|"},
      {"&#xG1;", "&#xG1;|"},
      {"\xD6\xD0\xCE\xC4 \xB2\xE2", "\xD6\xD0\xCE\xC4 \xB2\xE2|"},
      {"one<x/>  two  ", "one|two|"},
      {"<![CDATA[  raw &amp; ]]>", "  raw &amp; |"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.content), c.text) << c.content;
}

TEST(XmlObjTest, QuotedValuesKeepWhiteSpaceAndReplaceReferencesUnquotedOnesStayAsWritten) {
  CProbe p;
  ASSERT_TRUE(ParseInto(p, "<r Name=\"  a  &rtn; b&#x41 \" BaseName='say \"hi\" &amp;' Count=12/>"));
  EXPECT_EQ(p.m_strName, "  a  \r bA");
  EXPECT_EQ(p.m_strBaseName, "say \"hi\" &");
  EXPECT_EQ(p.m_nCount, 12);
  ASSERT_TRUE(ParseInto(p, "<r Name=a&amp;b/>"));
  EXPECT_EQ(p.m_strName, "a&amp;b");
  // An attribute given again: the last one wins, whatever came between.
  ASSERT_TRUE(ParseInto(p, "<r Count=\"1\" name='x' Count=2 Count = \"3\" Name=\"y\"><c/></r>"));
  EXPECT_EQ(p.m_nCount, 3);
  EXPECT_EQ(p.m_strName, "y");
  EXPECT_EQ(p.m_Children.size(), 1u);
  ASSERT_TRUE(ParseInto(p, "<r><!-- &amp; kept --></r>"));
  EXPECT_EQ(p.m_Log.back(), "comment: &amp; kept ");
}

class XmlFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.File(name); }
  void WritePkt(const std::string& name, const std::string& xml) const {
    packwriter::WriteFileBytes(Path(name), packwriter::PackXml(xml));
  }
  // A probe that shows whether a load touched it.
  static CProbe Untouched() {
    CProbe p;
    p.m_strName = "untouched";
    return p;
  }

  TempDir dir;
  test::ExceptionLogCapture log;
};

TEST_F(XmlFileTest, AutomaticLoadTakesThePktFirstAndNeverFallsBackFromOneThatOpens) {
  dir.Write("a.xml", "<r Name=\"xml\"/>");
  WritePkt("a.pkt", "<r Name=\"pkt\"/>");
  CProbe p = Untouched();
  p.AutoLoadFile(Path("a").c_str());
  EXPECT_EQ(p.m_strName, "pkt");

  // A ".pkt" of 1 MiB beside the ".xml": nothing is loaded and the ".xml" is not tried.
  packwriter::Bytes big = packwriter::PackXml("<r Name=\"pkt\"/>");
  big.resize(1048576, 0);
  packwriter::WriteFileBytes(Path("a.pkt"), big);
  p = Untouched();
  p.AutoLoadFile(Path("a").c_str());
  EXPECT_EQ(p.m_strName, "untouched");
  // One byte less is read (the padding after the compressed text is not part of it).
  big.resize(1048575);
  packwriter::WriteFileBytes(Path("a.pkt"), big);
  p.AutoLoadFile(Path("a").c_str());
  EXPECT_EQ(p.m_strName, "pkt");

  // Damaged or unparsable: nothing, and no fallback either.
  for (const std::string& bytes : {std::string("not zlib"), std::string()}) {
    dir.Write("a.pkt", bytes);
    p = Untouched();
    p.AutoLoadFile(Path("a").c_str());
    EXPECT_EQ(p.m_strName, "untouched");
  }
  WritePkt("a.pkt", "<r Name=\"pkt\">");
  p.AutoLoadFile(Path("a").c_str());
  EXPECT_EQ(p.m_strName, "untouched");

  std::filesystem::remove(Path("a.pkt"));
  p.AutoLoadFile(Path("a").c_str());
  EXPECT_EQ(p.m_strName, "xml");
  // A path that does not fit in 255 bytes with its extension loads nothing.
  p = Untouched();
  p.AutoLoadFile((Path("a") + std::string(260, 'x')).c_str());
  EXPECT_EQ(p.m_strName, "untouched");
  EXPECT_EQ(log.Text(), "");
}

TEST_F(XmlFileTest, PlainFilesArriveInTextModeAndPackedTextUnchanged) {
  const std::string xml = "<r Name=\"a\r\nb\">one\r\ntwo\rthree</r>";
  dir.Write("plain.xml", xml);
  WritePkt("packed.pkt", xml);
  CProbe plain, packed;
  plain.LoadPlain(Path("plain.xml"));
  packed.LoadPacked(Path("packed.pkt"));
  EXPECT_EQ(plain.m_strName, "a\nb");
  EXPECT_EQ(plain.m_Log.back(), "text:one\ntwo\rthree");
  EXPECT_EQ(packed.m_strName, "a\r\nb");
  EXPECT_EQ(packed.m_Log.back(), "text:one\r\ntwo\rthree");

  // The compressed-only rule has no fallback to the plain file of its name.
  dir.Write("only.xml", xml);
  CProbe none = Untouched();
  none.LoadPacked(Path("only.pkt"));
  EXPECT_EQ(none.m_strName, "untouched");
  // An empty plain file is a failed load.
  dir.Write("empty.xml", "");
  none.LoadPlain(Path("empty.xml"));
  EXPECT_EQ(none.m_strName, "untouched");
}

TEST_F(XmlFileTest, ADocumentWithoutRootClearsTheObjectToItsDefaults) {
  dir.Write("noroot.xml", "<?xml version=\"1.0\"?>\n<!-- nothing here -->\n");
  CProbe p = Untouched();
  p.m_nCount = 5;
  p.LoadPlain(Path("noroot.xml"));
  EXPECT_EQ(p.m_strName, "derived");
  EXPECT_EQ(p.m_nCount, -1);
  EXPECT_EQ(p.m_Log, std::vector<std::string>{"clear"});
}

TEST_F(XmlFileTest, GbkBytesPassThroughTheWriterAndTheParserUnchanged) {
  packwriter::XmlElement root("r");
  root.Attr("Name", "\xB5\xC0\xBE\xDF & <\">").Text("\xCB\xB5\xC3\xF7\r\n\xB5\xDA\xB6\xFE\xD0\xD0");
  ASSERT_TRUE(packwriter::WritePktFile(Path("gbk.pkt"), root));
  CProbe p;
  p.LoadPacked(Path("gbk.pkt"));
  EXPECT_EQ(p.m_strName, "\xB5\xC0\xBE\xDF & <\">");
  EXPECT_EQ(p.m_Log.back(), "text:\xCB\xB5\xC3\xF7\r\n\xB5\xDA\xB6\xFE\xD0\xD0");
}

}  // namespace
