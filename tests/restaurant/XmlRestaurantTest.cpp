// The restaurant data file: exact element names, maps that keep the first
// key, one bonus list over every "dishplus", hexadecimal colours and counts,
// 1-based positions and the uncompounded strengthening bonus.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

using packwriter::XmlElement;

// Builds the one document both tests load. Add hands back the new child, so a chained Attr or Add
// applies to that child and not to the parent.
XmlElement EdgeFile() {
  XmlElement root("x");
  XmlElement first("dish");
  first.Attr("id", 4).Attr("name", "first");
  // The first dishplus holds one plusitem and the second holds two, so a single list in file order
  // reads a, b, c and index 2 is "c".
  first.Add(XmlElement("dishplus")).Add(XmlElement("plusitem")).Attr("name", "a").Attr("value", 1);
  XmlElement plus("dishplus");
  plus.Add(XmlElement("plusitem")).Attr("name", "b");
  plus.Add(XmlElement("plusitem")).Attr("name", "c");
  first.Add(plus);
  first.Add(XmlElement("material")).Attr("id", 101).Attr("num", 3);
  first.Add(XmlElement("Material")).Attr("id", 102);  // the name's case counts
  root.Add(first);
  // Repeats id 4 under another name; the lookup must still give "first".
  root.Add(XmlElement("dish")).Attr("id", 4).Attr("name", "second");
  root.Add(XmlElement("Dish")).Attr("id", 5);
  root.Add(XmlElement("npctime")).Attr("id", 1).Attr("num", "10");
  // One colour is written bare and the next with a 0x prefix; both must be read as hexadecimal.
  root.Add(XmlElement("fluctuation")).Attr("value", 1).Attr("color", "FF00FF00");
  root.Add(XmlElement("fluctuation")).Attr("value", 2).Attr("color", "0xFF0000FF");
  // The two bands overlap from 40 to 50, so a value of 50 fits both and only file order decides
  // between them.
  root.Add(XmlElement("qualitycolor")).Attr("min", 0).Attr("max", 50).Attr("color", "1");
  root.Add(XmlElement("qualitycolor")).Attr("min", 40).Attr("max", 90).Attr("color", "2");
  // The levels are out of order so that a lookup by position can't pass for one by lvl: position 3
  // holds lvl 5.
  for (int lvl : {7, 1, 5}) root.Add(XmlElement("LvlInfo")).Attr("lvl", lvl).Attr("tablemoney", lvl * 100);
  for (int value : {10, 1, 0}) root.Add(XmlElement("StrengthenLevel")).Attr("StrengthenValue", value);
  // Unlike the dishes, a repeated test element replaces the earlier one, so id 9 is what remains.
  root.Add(XmlElement("test")).Attr("id", 3);
  root.Add(XmlElement("test")).Attr("id", 9);
  root.Add(XmlElement("NPC"));
  return root;
}

TEST(XmlRestaurantTest, RecordsFollowTheirElementsRules) {
  CXmlRestaurantMgr mgr;
  ASSERT_TRUE(test::InitFromXml(mgr, EdgeFile()));
  const CDish* dish = mgr.FindDish(4);
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ(dish->m_strName, "first");
  ASSERT_EQ(dish->m_Plus.size(), 3u);
  EXPECT_EQ(dish->m_Plus[2].m_strName, "c");
  ASSERT_EQ(dish->m_Materials.size(), 1u);
  EXPECT_EQ(dish->m_Materials[0].m_nNum, 3);
  EXPECT_EQ(mgr.FindDish(5), nullptr);
  CDish copy;
  ASSERT_TRUE(mgr.GetDishByID(4, copy));
  EXPECT_EQ(copy.m_Plus.size(), 3u);

  CNpcTime card;
  ASSERT_TRUE(mgr.GetNpcTimeByID(1, card));
  EXPECT_EQ(card.m_dwNum, 16u);  // hexadecimal
  EXPECT_EQ(mgr.GetFluctuationColor(1), 0xFF00FF00u);
  // 65537 is 0x10001, which leaves 1 once cut to 16 bits.
  EXPECT_EQ(mgr.GetFluctuationColor(65537), 0xFF00FF00u);  // the low 16 bits
  EXPECT_EQ(mgr.GetFluctuationColor(2), 0xFF0000FFu);
  EXPECT_EQ(mgr.GetFluctuationColor(3), 0xFFFFFFFFu);
  EXPECT_EQ(mgr.GetQualityColorByValue(50), 1u);  // on the first band's max; the first band wins
  EXPECT_EQ(mgr.GetQualityColorByValue(50.5f), 2u);
  EXPECT_EQ(mgr.GetQualityColorByValue(91), 0xFFFFFFFFu);

  EXPECT_EQ(mgr.GetLvlInfo(0), nullptr);
  ASSERT_NE(mgr.GetLvlInfo(3), nullptr);
  EXPECT_EQ(mgr.GetLvlInfo(3)->m_nLvl, 5);  // the third element, whatever its lvl
  EXPECT_EQ(mgr.GetLvlInfo(4), nullptr);
  // Each level takes its percentage of the base 50: 10 gives 5, while 1 and 0 still add 1 each, 7
  // in all.
  EXPECT_EQ(mgr.CalcStrengthenBonus(50, 3), 5 + 1 + 1);
  EXPECT_EQ(mgr.CalcStrengthenBonus(50, 9), 7);  // no more levels than the file has
  EXPECT_EQ(mgr.Test().m_nId, 9);
  ASSERT_NE(mgr.GetNpc(1), nullptr);
  EXPECT_EQ(mgr.GetNpc(1)->m_nShape, 2);  // the default
}

TEST(XmlRestaurantTest, AFailedLoadIsTriedAgain) {
  TempDir dir;
  const std::string path = dir.File("RestaurantMgr.xml");
  CXmlRestaurantMgr mgr;
  mgr.LoadFile(path.c_str());
  EXPECT_FALSE(mgr.IsLoaded());
  {
    // The inner scope closes the stream, so the cut-off text is on disk before LoadFile reads it.
    std::ofstream broken(path);
    broken << "<x><dish id=\"1\"";
  }
  mgr.LoadFile(path.c_str());
  EXPECT_FALSE(mgr.IsLoaded());
  EXPECT_EQ(mgr.FindDish(1), nullptr);
  ASSERT_TRUE(packwriter::WriteXmlFile(path, EdgeFile()));
  mgr.LoadFile(path.c_str());
  EXPECT_TRUE(mgr.IsLoaded());
  EXPECT_NE(mgr.FindDish(4), nullptr);
  // The file now has no dishes, so a reload that replaced the records would lose dish 4.
  ASSERT_TRUE(packwriter::WriteXmlFile(path, XmlElement("x")));
  mgr.LoadFile(path.c_str());  // once loaded, never again
  EXPECT_NE(mgr.FindDish(4), nullptr);
}

}  // namespace
