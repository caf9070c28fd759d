// The dating centre's data through its messages: lover-data blocks fill the
// own slot and the bond slots, keep, add and drop partners (records, trees and
// the recent-name history), search replies fill the result lists and tell the
// pages where they end, tree data creates trees with one notice each, and the
// profile, search and birthday helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/handlers/WorldMsgFixture.h"
#include "model/social/LoverData.h"
#include "model/social/NameLists.h"
#include "tools/packwriter/LoverWriter.h"

namespace lover_data_test {

using namespace world_msg_test;
using namespace packwriter;

class LoverDataTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    g_pCharacter->SetName("hero");
    Lover().Clear(0);
    g_pCharacter->m_NameHistory.Clear();
    g_pGlobalData->m_TalkMgr.Clear(12);
  }
  void TearDown() override {
    Lover().Clear(0);
    g_pCharacter->m_NameHistory.Clear();
    WorldMsgTest::TearDown();
  }
  static CLoverDataMgr& Lover() { return g_pCharacter->m_LoverData; }
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const STalkLine& l : g_pGlobalData->m_TalkMgr.Lines()) out.push_back(l.strText);
    return out;
  }
  static DWORD HistoryFlags(const char* name) {
    const CNameHistory& h = g_pCharacter->m_NameHistory;
    const int i = h.FindName(name);
    return i < 0 ? 0xFFFFFFFF : h.GetNameFlags(i);
  }
  void Codes() { root.codes.clear(); }
};

TEST_F(LoverDataTest, BondListsKeepAddAndDropPartners) {
  const PropEntries lover{{305, U32Bytes(1)}, {306, U32Bytes(11)}};
  Feed(Message(1096, 0, 0, 0, 0,
               LoverSection("hero", {{100, "north"}}) + LoverSection("A", lover) + LoverSection("B", {{306, U32Bytes(12)}}) +
                   BondList({"A", "B"})));
  EXPECT_EQ(Lover().GetName(0), "hero");
  EXPECT_EQ(Lover().GetName(1), "A");
  EXPECT_EQ(Lover().GetName(2), "B");
  EXPECT_EQ(Lover().GetName(3), "");
  EXPECT_EQ(HistoryFlags("A"), CNameHistory::kLoverFlag);
  EXPECT_EQ(HistoryFlags("B"), CNameHistory::kLoverFlag);
  Feed(Message(1097, 0, 0, 0, 0, TreeSection(11) + TreeSection(12) + TreeSection(13)));
  EXPECT_NE(Lover().GetTree(1), nullptr);
  EXPECT_EQ(Lover().GetTree(3), nullptr);

  // B kept, C added, A dropped with its record and its history entry; B's
  // new tree drops the old one.
  Feed(Message(1096, 0, 0, 0, 0, LoverSection("B", {{306, U32Bytes(13)}}) + LoverSection("C") + BondList({"B", "C", "D", "E"})));
  EXPECT_EQ(Lover().GetName(1), "B");
  EXPECT_EQ(Lover().GetName(2), "C");
  EXPECT_EQ(Lover().GetName(3), "D");  // a fourth name is ignored
  EXPECT_EQ(Lover().FindByName("A"), nullptr);
  EXPECT_EQ(HistoryFlags("A"), 0xFFFFFFFFu);
  EXPECT_EQ(HistoryFlags("C"), CNameHistory::kLoverFlag);
  EXPECT_EQ(Lover().m_Trees.count(12), 0u);
  EXPECT_EQ(Lover().GetTree(1), &Lover().m_Trees[13]);
  EXPECT_TRUE(Lover().IsPartner("C"));
  EXPECT_FALSE(Lover().IsPartner("hero"));

  // A block that begins with another tag is dropped.
  Feed(Message(1096, 0, 0, 0, 0, PropList({{9, "x"}}) + LoverSection("Z")));
  EXPECT_EQ(Lover().FindByName("Z"), nullptr);
}

TEST_F(LoverDataTest, TheFirstBlockRemindsARegisteredPlayerWithoutBonds) {
  g_pCharacter->SetLevel(10);
  Codes();
  Feed(Message(1096, 0, 0, 0, 0, LoverSection("hero", {{103, "hi"}})));
  EXPECT_EQ(Lines(), std::vector<std::string>{"您还没有结交奥维宝贝！"});
  ASSERT_FALSE(root.codes.empty());
  EXPECT_EQ(root.codes.back(), "853/6/0");  // after the chat line's own codes
  // Only the first block after clearing reminds.
  Feed(Message(1096, 0, 0, 0, 0, LoverSection("hero", {{103, "hi"}})));
  EXPECT_EQ(Lines().size(), 1u);
  // A birthday alone is no profile.
  Lover().Clear(0);
  Feed(Message(1096, 0, 0, 0, 0, LoverSection("hero", {{203, "19900101"}})));
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(LoverDataTest, SearchRepliesEndBelowSixResults) {
  struct Case {
    int results;
    std::string codes;
  } cases[] = {{6, ""}, {2, "3084/2/0"}, {0, "3084/2/0"}};
  for (const Case& c : cases) {
    std::string body;
    for (int i = 0; i < c.results; i++) body += LoverSection("p" + std::to_string(i), {{7, U32Bytes(100 + i)}});
    if (c.results == 6) Lover().ClearSearchData(1);
    Codes();
    Feed(Message(1096, 1, 0, 0, 0, body));
    EXPECT_EQ(root.Joined(), c.codes) << c.results;
  }
  ASSERT_EQ(Lover().m_Lists[1].results.size(), 8u);
  EXPECT_EQ(Lover().m_Lists[1].results[7].GetValue(CLoverData::TAG_SEQUENCE), 101u);
  // A body that begins with another tag stops; a record cut short ends it.
  Feed(Message(1096, 1, 0, 0, 0, PropList({{7, U32Bytes(1)}}) + LoverSection("q")));
  std::string cut = LoverSection("r", {{103, "long text"}});
  cut.resize(cut.size() - 3);
  Feed(Message(1096, 1, 0, 0, 0, cut));
  EXPECT_EQ(Lover().m_Lists[1].results.size(), 9u);
  EXPECT_STREQ(Lover().m_Lists[1].results[8].GetText(103), "");
}

TEST_F(LoverDataTest, TreesGiveOneNoticeWhileTheyLive) {
  struct Case {
    TreeFields tree;
    std::string notice;
  } cases[] = {
      {{1, "A", "B", 3, 0}, "A和B的树宝宝由于生命耗尽，已经枯萎，你们的树宝宝已离你们而去，目前只能找龙隐村门口的凯罗尔(157,144)将其砍伐"},
      {{2, "C", "D", 3, 50, 100, 5, 12, 3, 12, 2}, "C和D的树宝宝碰到了严寒，正遭受霜冻，赶快去太极平原龙隐村西南口，找柏伦(153,144)谈谈吧。"},
      {{3, "E", "F", 3, 50, 100, 5, 12, 3, 12, 0}, ""},
      {{4, "G", "H", 3, 50, 100, 5, 12, 3, 12, 9}, ""},
  };
  for (const Case& c : cases) {
    g_pGlobalData->m_TalkMgr.Clear(12);
    Feed(Message(1097, 0, 0, 0, 0, TreeSectionOf(c.tree)));
    Feed(Message(1097, 0, 0, 0, 0, TreeSectionOf(c.tree)));
    TreeFields later = c.tree;
    later.water = 0;
    Feed(Message(1097, 0, 0, 0, 0, TreeSectionOf(later)));
    EXPECT_EQ(Lines(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice}) << c.tree.id;
  }
  // A disaster record beyond its space keeps 511 bytes.
  Feed(Message(1097, 0, 0, 0, 0, TreeSection(5, {{22, std::string(600, 'd')}, {5, U16Bytes(1)}})));
  EXPECT_EQ(std::string(Lover().m_Trees[5].GetText(CLoveTreeData::TAG_DISASTER)).size(), 511u);
  EXPECT_EQ(Lover().m_Trees[5].GetValue(CLoveTreeData::TAG_WATER), 1u);
}

TEST(LoverRecordTest, FieldsBirthdaysAndRequests) {
  CLoverData record;
  EXPECT_EQ(record.SetField(5, "x", 1), -1);
  EXPECT_EQ(record.SetField(307, "x", 1), -1);
  EXPECT_EQ(record.SetField(50, "x", 1), 0);
  EXPECT_EQ(record.SetField(103, std::string(200, 'a').c_str(), -1), 127);
  EXPECT_EQ(record.SetField(0, "Ann", -1), 3);
  EXPECT_FALSE(record.IsEmptyFields());
  record.SetField(103, "", -1);
  EXPECT_EQ(record.SetField(203, "19991224", -1), 8);
  EXPECT_TRUE(record.IsEmptyFields());
  record.SetField(100, "north", -1);
  const std::string body = record.ProfileBody();
  // 18 profile tags, five bytes of text in the province and eight in the birthday.
  EXPECT_EQ(body.size(), 18u * 4 + 5 + 8);
  EXPECT_EQ(body.substr(0, 9), std::string("d\0\5\0north", 9));

  const struct {
    const char* birthday;
    const char* constellation;
    const char* zodiac;
  } days[] = {{"19991224", "魔羯座 12.22-01.19", "兔"}, {"20000229", "双鱼座 02.19-03.20", "龙"},
              {"19000120", "水瓶座 01.20-02.18", "鼠"}, {"18991231", "魔羯座 12.22-01.19", ""},
              {"1999122", "", "兔"},                    {"19990822", "狮子座 07.23-08.22", "兔"}};
  for (const auto& d : days) {
    EXPECT_STREQ(CLoverData::GetConstellation(d.birthday), d.constellation) << d.birthday;
    EXPECT_STREQ(CLoverData::GetZodiac(d.birthday), d.zodiac) << d.birthday;
  }
  EXPECT_STREQ(CLoverData::GetZodiac(nullptr), "");

  SearchCondition search;
  search.m_byOnline = 1;
  search.m_strProvince = "";
  search.m_wLevelRange = 0x322D;
  search.m_byGender = 2;
  search.Reset();
  EXPECT_EQ(search.m_byOnline, 1);
  EXPECT_EQ(search.m_byGender, 3);
  search.m_wLevelRange = 0x322D;
  const std::string records = search.SearchBody();
  std::vector<int> tags;
  for (size_t at = 0; at + 4 <= records.size();) {
    tags.push_back(static_cast<uint8_t>(records[at]));
    at += 4 + static_cast<uint8_t>(records[at + 2]);
  }
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 6, 9, 10, 11, 12}));
  EXPECT_EQ(records.substr(records.size() - 6), std::string("\x0c\0\2\0\x2d\x32", 6));
}

}  // namespace lover_data_test
