// The item rules of item.pkt and the tip templates filled into a tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "controls/CtrlTip.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "model/house/Doodad.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

using packwriter::XmlElement;

// Each test but the buffer-size one builds a rule tree in memory, and Load writes it to a file in
// the temporary folder and reads it back into the shared manager, so the writer and the loader are
// exercised together. Load has to come before the queries, and a second Load in one test
// overwrites the same file and reuses the same manager. Item tests then make a record and either
// ask for its rules or pass it through Dump, which flattens the tip into one string to compare.
// The buffer-size test calls the template expansion directly, and the furniture test reads the
// tip's lines itself.
class TipsMgrTest : public ::testing::Test {
 protected:
  // Loads the rules from a ".pkt" written by the data writer.
  void Load(const XmlElement& root) {
    // A failed ASSERT here leaves only Load, not the test that called it, so later failures in
    // that test may just follow from this one.
    const std::string path = dir.File("item.pkt");
    ASSERT_TRUE(packwriter::WritePktFile(path, root));
    ASSERT_TRUE(tips.LoadFile(path.c_str()));
  }
  static tagGood Record(int stdMode, int shape) {
    tagGood g;
    g.SetSerial(1);
    g.SetStdMode(stdMode);
    g.SetShape(shape);
    return g;
  }
  // The lines DumpTips adds, joined with "|", and its result.
  std::string Dump(const tagGood& good, int* result = nullptr) {
    CCtrlTip tip;
    const int r = tips.DumpTips(&good, &tip);
    if (result) *result = r;
    // Every line takes the tip's normal colour (the one a colour of 0 asks for).
    CCtrlTip plain;
    plain.AddText("x", 0, 0, 0);
    std::string out;
    for (const CCtrlTip::SLine& line : tip.Lines()) {
      EXPECT_EQ(line.dwColor, plain.Lines()[0].dwColor);
      // The separator follows each line, the last included, so a tip without lines gives "" while
      // a single empty line would give "|".
      out += line.strText + "|";
    }
    return out;
  }

  TempDir dir;
  CTipsMgr tips;
};

TEST_F(TipsMgrTest, SubTypesInheritUseAndSplitButNotVenderOrTipsFlag) {
  XmlElement root("tips");
  XmlElement& rule = root.Add(XmlElement("StdMode"));
  rule.Attr("StdModeId", 10).Attr("Use", 1).Attr("Split", 0).Attr("Vender", 1).Attr("TipsFlag", 8);
  rule.Add(XmlElement("Shape")).Attr("ShapeId", 2);
  rule.Add(XmlElement("Shape")).Attr("ShapeId", 3).Attr("Use", 0).Attr("Split", 1).Attr("Vender", 0).Attr("TipsFlag", 16);
  rule.Add(XmlElement("shape")).Attr("ShapeId", 4).Attr("Use", 0);  // not a sub-type rule: the name is exact
  // The class element's name is exact too: "stdmode" gives class 11 no rule, hence the -1 answers
  // and the flag of 0 in the last case.
  root.Add(XmlElement("stdmode")).Attr("StdModeId", 11).Attr("Use", 1);
  Load(root);

  struct Case {
    int stdMode, shape;
    int use, split, vender, flag;
  };
  // The columns after the two ids are Use, Split, Vender and TipsFlag. An unset Vender answers -1,
  // distinct from an explicit 0, but an unset TipsFlag is 0.
  const Case cases[] = {
      {10, 2, 1, 0, -1, 0},  // inherited Use and Split; Vender and TipsFlag are not
      {10, 3, 0, 1, 0, 16},
      {10, 4, 1, 0, 1, 8},   // no rule of its own: the class's
      {11, 0, -1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    const tagGood g = Record(c.stdMode, c.shape);
    EXPECT_EQ(tips.IsUsable(&g), c.use) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(tips.IsSplitable(&g), c.split) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(tips.IsVenderable(&g), c.vender) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(tips.GetTipsFlag(&g), c.flag) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(tips.GetTipsFlagByStdAndShape(c.stdMode, c.shape), c.flag);
  }
  EXPECT_EQ(tips.IsUsable(nullptr), -1);
  EXPECT_EQ(tips.GetTipsFlag(nullptr), 0);

  // A later rule of a class replaces the earlier one with its sub-types.
  root.Add(XmlElement("StdMode")).Attr("StdModeId", 10).Attr("Use", 0);
  Load(root);
  const tagGood g = Record(10, 3);
  EXPECT_EQ(tips.IsUsable(&g), 0);
  // Use is 0 under both the old sub-type rule and the new class rule, so this line is the one that
  // proves the replacement: the old Shape 3 rule would answer 0.
  EXPECT_EQ(tips.IsVenderable(&g), -1);
}

TEST_F(TipsMgrTest, DumpTipsFillsEveryTagInTableOrder) {
  XmlElement root("tips");
  XmlElement& rule = root.Add(XmlElement("StdMode"));
  // DAY, HOUR, MIN and SEC read the same fields as DC, DC2, MC and MC2, which is why 3, 4, 5 and 6
  // come out as "3d4h5m6s".
  rule.Attr("StdModeId", 5).Text("[DURA] [DC]-[DC2] [DC] [DAY]d[HOUR]h[MIN]m[SEC]s");
  rule.Add(XmlElement("Shape"))
      .Attr("ShapeId", 1)
      .Text("[AC]/[AC2] [MAC]/[MAC2] [LONGMAC] [LONGAC]\n[RcvHP] [RcvMP] [MC] [MC2] [LONGMC] [LONGDC]\n"
            "[ITEMLEVEL] [NEEDLEVEL] [EX] [unknown]");
  Load(root);

  packwriter::ItemImage i;
  i.serial = 1;
  i.stdMode = 5;
  i.shape = 1;
  // Durability is shown in hundreds, rounded to the nearest: 1249 gives 12 and 1250 gives 13.
  i.dura = 1249;
  i.duraMax = 1250;
  i.dc1 = 3;
  i.dc2 = 4;
  i.mc1 = 5;
  i.mc2 = 6;
  i.ac1 = 1;
  i.ac2 = 2;
  i.mac1 = 0xFFFF;
  i.mac2 = 0xFFFF;
  i.value1 = 70;
  i.value2 = 80;
  i.level = 12;
  i.needLevel = 30;
  i.extra = "额外";
  tagGood g;
  g.SetWire(packwriter::ItemImageBytes(i).data(), 1);
  int result = 0;
  // The class template comes first, then the sub-type's, split at its line breaks. A LONG tag
  // joins two 16-bit fields with the first as the high half: LONGMC is 5 * 65536 + 6 = 327686, and
  // LONGMAC with both halves 0xFFFF is read as signed, giving -1. An unknown tag stays as written.
  EXPECT_EQ(Dump(g, &result),
            "12/13 3-4 3 3d4h5m6s|"
            "1/2 65535/65535 -1 65538|70 80 5 6 327686 196612|12 30 额外 [unknown]|");
  EXPECT_EQ(result, 1);
}

TEST_F(TipsMgrTest, TimeTagsShowTheLongValueAsALocalTime) {
  platform::ScopedManualClock clock;
  // Eight hours east of UTC, so 01:46:40 UTC must show as 09:46:40 whatever zone the test machine
  // is in.
  clock.zoneMinutes = 8 * 60;
  XmlElement root("tips");
  // The text belongs to the Shape element, the last one added in the chain. It has no ShapeId and
  // serves shape 0.
  root.Add(XmlElement("StdMode")).Attr("StdModeId", 7).Add(XmlElement("Shape")).Text("[DCTIME]\n[ACTIME]\n[DCHOUR]");
  Load(root);
  tagGood g = Record(7, 0);
  g.SetDC1(1000000000 >> 16);  // 2001-09-09 01:46:40 UTC
  g.SetDC2(1000000000 & 0xFFFF);
  g.SetAC1(0x8000);  // negative as seconds: the tag stays
  EXPECT_EQ(Dump(g), "2001年09月09日09时46分40秒|[ACTIME]|2001年09月09日09时|");
}

TEST_F(TipsMgrTest, MissingRulesAndShortTemplatesAddNothingAndAnswerMinusOne) {
  XmlElement root("tips");
  XmlElement& rule = root.Add(XmlElement("StdMode"));
  rule.Attr("StdModeId", 1).Text("class line");
  rule.Add(XmlElement("Shape")).Attr("ShapeId", 1).Text("x");
  rule.Add(XmlElement("Shape")).Attr("ShapeId", 2).Text("[EX]");
  root.Add(XmlElement("StdMode")).Attr("StdModeId", 2).Text("y");
  Load(root);
  int result = 0;
  EXPECT_EQ(Dump(Record(1, 9), &result), "class line|");  // no sub-type rule: the class line stays
  // The -1 does not mean an empty tip: the class line has already been added when it is returned.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Dump(Record(1, 1), &result), "class line|");  // a one-byte template is not shown
  EXPECT_EQ(result, -1);
  // The one-byte limit holds for a class template as well.
  EXPECT_EQ(Dump(Record(2, 0), &result), "");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Dump(Record(3, 0), &result), "");
  EXPECT_EQ(result, -1);
  CCtrlTip tip;
  const tagGood g = Record(1, 1);
  EXPECT_EQ(tips.DumpTips(nullptr, &tip), -1);
  EXPECT_EQ(tips.DumpTips(&g, nullptr), -1);
  // The text at 72 stops at the end of the image; inserted text is not expanded again.
  tagGood full = Record(1, 2);
  packwriter::ItemImage i;
  // The class and shape are set again because the wire image carries its own.
  i.stdMode = 1;
  i.shape = 2;
  packwriter::Bytes image = packwriter::ItemImageBytes(i);
  // The text fills the image to its last byte with no terminating zero, so reading it must stop at
  // the image's size. Its first four bytes spell a tag, which must come out literally.
  for (int at = 72; at < GOOD_IMAGE_SIZE; at++) image[at] = 'e';
  image[72] = '[';
  image[73] = 'E';
  image[74] = 'X';
  image[75] = ']';
  full.SetWire(image.data(), 1);
  EXPECT_EQ(Dump(full), "class line|[EX]" + std::string(GOOD_IMAGE_SIZE - 76, 'e') + "|");
}

TEST_F(TipsMgrTest, ExpansionsStopAtTheSharedBufferSize) {
  tagGood g = Record(1, 1);
  packwriter::ItemImage i;
  i.extra = std::string(19, 'z');
  g.SetWire(packwriter::ItemImageBytes(i).data(), 1);
  std::string many;
  // Each 4-byte tag grows to 19 bytes, so without a limit the result would be 20000 * 19 = 380000
  // bytes.
  for (int n = 0; n < 20000; n++) many += "[EX]";
  const std::string out = ExpandTipTemplate(many, g);
  // 8409 * 19 is 159771, so this size is no whole number of insertions.
  EXPECT_EQ(out.size(), 159775u);
  EXPECT_EQ(out.find("[EX]"), std::string::npos);
}

TEST_F(TipsMgrTest, FurnitureTipsFillOnlyTheirDurability) {
  XmlElement root("tips");
  XmlElement& rule = root.Add(XmlElement("StdMode"));
  // Furniture is looked up under class 209, with the sub-type taken from the doodad's SHAPE field.
  rule.Attr("StdModeId", 209).Text("[DURA] [DC]");
  rule.Add(XmlElement("Shape")).Attr("ShapeId", 4).Text("x [DURA]");
  Load(root);
  CDoodad doodad;
  doodad.Record().SetU16(DoodadRecord::SHAPE, 4);
  doodad.Record().SetU16(DoodadRecord::DURABILITY, 1250);
  doodad.Record().SetU16(DoodadRecord::DURABILITY2, 3000);
  CCtrlTip tip;
  EXPECT_EQ(tips.DumpDoodadTips(&doodad, &tip), 1);
  ASSERT_EQ(tip.Lines().size(), 2u);
  // Durability rounds as for items (1250 to 13, 3000 to 30), but [DC] stays as written, since a
  // doodad fills no other tag here.
  EXPECT_EQ(tip.Lines()[0].strText, "13/30 [DC]");
  EXPECT_EQ(tip.Lines()[1].strText, "x 13/30");
  doodad.Record().SetU16(DoodadRecord::SHAPE, 5);  // no sub-type rule: the class template alone
  CCtrlTip other;
  // Unlike DumpTips, a missing sub-type rule still answers 1 once the class template is shown.
  EXPECT_EQ(tips.DumpDoodadTips(&doodad, &other), 1);
  EXPECT_EQ(other.Lines().size(), 1u);
  EXPECT_EQ(tips.DumpDoodadTips(nullptr, &other), -1);
  // A manager that has loaded nothing has no class 209 rule, so the same doodad now gives -1.
  CTipsMgr empty;
  EXPECT_EQ(empty.DumpDoodadTips(&doodad, &other), -1);
}

}  // namespace
