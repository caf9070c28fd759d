// Item templates of itemtemplate.pkt, item definitions of item.xml and the
// forge needs the server sends.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "data/ItemTemplates.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

using packwriter::XmlElement;

// The fixture turns an XML tree built in the test into a file in a temporary folder and returns
// its path, so the managers are exercised through their real LoadFile. Each test gets its own
// fixture object, and with it its own folder.
class ItemTemplatesTest : public ::testing::Test {
 protected:
  std::string Write(const char* name, const XmlElement& root, bool packed) {
    const std::string path = dir.File(name);
    // The flag alone picks the form on disk; the extension in the name is not looked at here, so
    // callers must keep the two in step.
    packed ? packwriter::WritePktFile(path, root) : packwriter::WriteXmlFile(path, root);
    return path;
  }
  TempDir dir;
};

TEST_F(ItemTemplatesTest, TemplatesAreKeyedByIndexTheLastOfAnIndexWinning) {
  // The tags "item" and "ITEM" both count for templates. Both entries carry index 5, and the
  // checks below expect only the second one's values.
  XmlElement root("items");
  root.Add(XmlElement("item")).Attr("Name", "first").Attr("Index", 5).Attr("StdMode", 10);
  root.Add(XmlElement("ITEM"))
      .Attr("Name", "long name of twenty!")
      .Attr("Index", 5)
      .Attr("StdMode", 10)
      .Attr("Shape", 0x0102)
      .Attr("Looks", 900)
      .Attr("Need", 300)
      .Attr("PkNeed", 257)
      .Attr("Price", 1500)
      .Attr("MoneyType", 2)
      .Attr("Obtain", "商城")
      .Attr("Dura", 70000)
      .Attr("DuraMax", 5000)
      .Attr("DC1", 1)
      .Attr("DC2", 2)
      .Attr("MC1", 3)
      .Attr("MC2", 4)
      .Attr("AC1", 5)
      .Attr("AC2", 6)
      .Attr("MAC1", 7)
      .Attr("MAC2", 8)
      .Attr("SEX", 2)
      .Text("描述");
  // StdMode 0 yields a template with a description but no item record, which is why GetGood is
  // null for index 6 below.
  root.Add(XmlElement("item")).Attr("Index", 6).Attr("StdMode", 0).Text("no record");
  root.Add(XmlElement("other")).Attr("Index", 7).Attr("StdMode", 1);
  CXmlSimItemMgr mgr;
  ASSERT_TRUE(mgr.LoadFile(Write("itemtemplate.pkt", root, true).c_str()));
  // Four elements leave two templates: the two of index 5 share one entry, and the element with
  // the tag "other" is passed over.
  EXPECT_EQ(mgr.GetCount(), 2);
  EXPECT_EQ(mgr.FindItem(7), nullptr);

  const CXmlSimItem* t = mgr.FindItem(5);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_strName, "long name of twenty!");
  EXPECT_EQ(t->m_nPrice, 1500);
  EXPECT_EQ(t->m_strObtain, "商城");
  EXPECT_STREQ(t->GetDesc(), "描述");
  const tagGood* g = t->GetGood();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetSerial(), 4294967290u);  // the complement of the index
  EXPECT_EQ(g->GetIndex(), 5);
  EXPECT_EQ(g->GetStdMode(), 10);
  EXPECT_EQ(g->GetShape(), 0x0102);
  EXPECT_EQ(g->GetLooks(), 900);
  // The record's fields are narrower than the attributes and keep only the low bits: 300 becomes
  // 44, 257 becomes 1 and 70000 becomes 4464. The price is read from the template itself.
  EXPECT_EQ(g->GetNeed(), 300 & 0xFF);
  EXPECT_EQ(g->GetByte(147), 257 & 0xFF);
  EXPECT_EQ(g->GetDura(), 70000 & 0xFFFF);
  EXPECT_EQ(g->GetDuraMax(), 5000);
  for (int i = 0; i < 8; i++) EXPECT_EQ(g->GetCombat(i), i + 1);  // DC1, DC2, MC1, MC2, AC1, AC2, MAC1, MAC2
  EXPECT_EQ(g->GetSex(), 2);
  EXPECT_EQ(g->GetMoneyType(), 0);  // the record's other fields stay as constructed
  // The buffer has room for 15 characters and the terminator, so the 20 characters of the name are
  // cut, while m_strName above keeps them all.
  char name[16];
  g->GetName(name, sizeof name);
  EXPECT_STREQ(name, "long name of tw");

  ASSERT_NE(mgr.FindItem(6), nullptr);
  EXPECT_EQ(mgr.FindItem(6)->GetGood(), nullptr);
  EXPECT_STREQ(mgr.FindItem(6)->GetDesc(), "no record");

  // A later template without a record releases the stored one's.
  XmlElement again("items");
  again.Add(XmlElement("item")).Attr("Index", 5).Attr("StdMode", 10);
  again.Add(XmlElement("item")).Attr("Index", 5).Attr("Name", "plain");
  ASSERT_TRUE(mgr.LoadFile(Write("again.pkt", again, true).c_str()));
  // Index 6 of the first file is gone: a load replaces the whole table instead of adding to it.
  EXPECT_EQ(mgr.GetCount(), 1);
  EXPECT_EQ(mgr.FindItem(5)->GetGood(), nullptr);
  EXPECT_EQ(mgr.FindItem(5)->m_strName, "plain");
}

TEST_F(ItemTemplatesTest, ItemDefinitionsKeepTheFirstOfANameAndReadOnlyLowerCaseItems) {
  XmlElement root("items");
  root.Add(XmlElement("item")).Attr("Name", "剑").Attr("ForgeNeed", "铁 x 2");
  root.Add(XmlElement("item")).Attr("Name", "剑").Attr("ForgeNeed", "later");
  root.Add(XmlElement("ITEM")).Attr("Name", "盾").Attr("ForgeNeed", "ignored");
  CXmlItemMgr mgr;
  ASSERT_TRUE(mgr.LoadFile(Write("item.xml", root, false).c_str()));
  ASSERT_NE(mgr.FindItem("剑"), nullptr);
  // Here the first entry of a name stays, the reverse of the rule for templates, so "later" is
  // lost. The upper-case "ITEM" is not read at all.
  EXPECT_EQ(mgr.FindItem("剑")->m_strForgeNeed, "铁 x 2");
  EXPECT_EQ(mgr.FindItem("盾"), nullptr);
  // The packed form of the name is not read by the plain rule.
  EXPECT_FALSE(mgr.LoadFile(Write("item.pkt", root, true).c_str()));
}

TEST_F(ItemTemplatesTest, ForgeNeedsReplaceByIdAndCutTheirNames) {
  CXmlItemMgr mgr;
  mgr.AddForgeNeed(9, "old", "pair");
  // The second call for id 9 overwrites the first. Of the 20 letters given, 15 remain.
  mgr.AddForgeNeed(9, "abcdefghijklmnopqrst", "二");
  const tagForgeNeed* need = mgr.GetForgeNeed(9);
  ASSERT_NE(need, nullptr);
  EXPECT_STREQ(need->szFirst, "abcdefghijklmno");
  EXPECT_STREQ(need->szSecond, "二");
  // Id 0 and a null name on either side are refused, and nothing is stored under their ids.
  mgr.AddForgeNeed(0, "a", "b");
  mgr.AddForgeNeed(10, nullptr, "b");
  mgr.AddForgeNeed(11, "a", nullptr);
  EXPECT_EQ(mgr.GetForgeNeed(0), nullptr);
  EXPECT_EQ(mgr.GetForgeNeed(10), nullptr);
  EXPECT_EQ(mgr.GetForgeNeed(11), nullptr);
  mgr.ClearForgeNeed();
  EXPECT_EQ(mgr.GetForgeNeed(9), nullptr);
}

}  // namespace
