// The smaller social services: pass-through posts carrying the message while
// it is dispatched, the lover and search data, nested association ranks, the
// countdown and the mark, and the service requests byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/handlers/MsgSamples.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/social/NameLists.h"
#include "tools/packwriter/LoverWriter.h"

namespace social_service_test {

using namespace world_msg_test;
using test::PropRecord;

// A root that reads what a pass-through post carries while it is posted.
class ReadingRoot : public NotingRoot {
 public:
  // Copies the body at the moment of the post, because the pointer refers to the message being
  // dispatched and the tests look at the text afterwards. The base class then records the code as
  // usual. The length posted must be at least the 12 header bytes that are skipped.
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code == 3077) {
      // Code 3077 has its words the other way round: the address is in type and the length in
      // data.
      seen = std::string(reinterpret_cast<const char*>(type) + 12, data - 12);
    } else if (code == 3080 || code == 3081 || code == 3082 || code == 3092) {
      seen = std::string(reinterpret_cast<const char*>(data) + 12, type - 12);
    }
    return NotingRoot::Msg(code, type, data);
  }
  std::string seen;
};

class SocialServiceTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    // Set after the base set-up so that this root, and not one installed there, receives the
    // posts.
    g_pMainWnd = &reading;
    g_pCharacter->m_LoverData.Clear(0);
    CPLayerSearchMgr::Instance().ClearSearchData();
    g_pGameData->m_OtherSimpleData.m_AssnRanks.clear();
  }
  void TearDown() override {
    // Detached first, so that nothing posted during the base tear-down reaches this fixture's
    // root.
    g_pMainWnd = nullptr;
    WorldMsgTest::TearDown();
  }
  // The codes posted, "code/type" (data words of pointers left out).
  std::string Codes() const {
    std::string out;
    // Cuts at the last slash, because the data word may be an address that differs from run to
    // run: "3080/18/..." becomes "3080/18".
    for (const std::string& c : reading.codes) out += (out.empty() ? "" : " ") + c.substr(0, c.rfind('/'));
    return out;
  }
  ReadingRoot reading;
};

TEST_F(SocialServiceTest, PassThroughPostsCarryTheMessageWhileItIsDispatched) {
  struct Case {
    std::string msg;
    std::string codes;  // the types of pointer posts are left out too
    std::string seen;
  } cases[] = {
      {Message(274, 0, 0, 0, 0, "missions"), "3077", "missions"},
      {Message(1094, 0, 0, 0, 0, "record"), "839/1 3080/18", "record"},
      {Message(1302, 0, 1, 0, 0, "quiz"), "849/1 3081/16", "quiz"},
      {Message(1302, 0, 3, 0, 0, "done"), "3081/16 849/0", "done"},
      {Message(1303, 0, 0, 0, 0, "arena"), "3082/17", "arena"},
      {Message(2017, 0, 0, 0, 0, "master"), "3092/18", "master"},
  };
  // The lengths include the header, so "record" gives 12 + 6 = 18. The order of posts is part of
  // the check: for message 1302, value 1 posts 849/1 before the body, while value 3 posts 849/0
  // after it.
  for (const Case& c : cases) {
    reading.codes.clear();
    reading.seen.clear();
    Feed(c.msg);
    std::string codes = Codes();
    // For 3077 the type word is an address too, so just the code is kept.
    if (codes.rfind("3077", 0) == 0) codes = codes.substr(0, codes.find('/'));
    EXPECT_EQ(codes, c.codes) << c.seen;
    EXPECT_EQ(reading.seen, c.seen);
  }
  // Codes whose type word is a value.
  reading.codes.clear();
  Feed(Message(1121, 5, 9));  // seconds become milliseconds
  Feed(Message(1099, 131073, 0, 0, 0, std::string(10, 'm')));
  EXPECT_EQ(reading.codes[0], "3104/5000/9");
  // 65546 is 0x0001000A: the low word 10 equals the body's length and the high word 1 equals the
  // low word of 131073, which is 0x00020001.
  EXPECT_EQ(reading.codes[1].substr(0, 10), "858/65546/");
}

TEST_F(SocialServiceTest, LoverAnswersFillTheirManagers) {
  using namespace packwriter;
  // The header's first value picks the destination: 0 makes Ann findable by name, 1 puts Bo and Cy
  // in list 1 in the order sent, and Di, sent with 2, cannot be found by name.
  Feed(Message(1096, 0, 0, 0, 0, LoverSection("Ann", {{1, std::string(1, '\x20')}})));
  Feed(Message(1096, 1, 0, 0, 0, LoverSection("Bo") + LoverSection("Cy")));
  Feed(Message(1096, 2, 0, 0, 0, LoverSection("Di")));
  Feed(Message(1097, 0, 0, 0, 0, TreeSection(7, {{5, U16Bytes(3)}})));
  CLoverDataMgr& lover = g_pCharacter->m_LoverData;
  ASSERT_NE(lover.FindByName("Ann"), nullptr);
  EXPECT_EQ(lover.FindByName("Ann")->GetValue(CLoverData::TAG_LEVEL), 32u);
  EXPECT_EQ(lover.FindByName("Di"), nullptr);
  ASSERT_EQ(lover.m_Lists[1].results.size(), 2u);
  EXPECT_STREQ(lover.m_Lists[1].results[1].GetName(), "Cy");
  // The count is asserted before the lookup below, because operator[] would quietly insert an
  // empty tree for a missing key.
  ASSERT_EQ(lover.m_Trees.count(7), 1u);
  EXPECT_EQ(lover.m_Trees[7].GetValue(CLoveTreeData::TAG_WATER), 3u);
}

TEST_F(SocialServiceTest, AssociationRanksFromNestedLists) {
  // Each association is a record whose content is again a list of records.
  const std::string first = PropRecord(0, "Dragons") + PropRecord(1, std::string(20, 's')) + PropRecord(2, world_msg_test::U32(7)) +
                            PropRecord(3, world_msg_test::U16(8)) + PropRecord(4, world_msg_test::U32(0xFFFFFFFF)) + PropRecord(5, world_msg_test::U32(1));
  // The tag is 9, yet the text ends up as the name: the fields are taken by position, not by tag.
  const std::string second = PropRecord(9, "Owls");  // fewer fields: the rest stay empty
  // A reference, so the checks after each message see the live list.
  auto& ranks = g_pGameData->m_OtherSimpleData.m_AssnRanks;
  Feed(Message(1305, 0, 2, 0, 0, PropRecord(1, first)));  // not a rank list: nothing
  EXPECT_TRUE(ranks.empty());
  EXPECT_EQ(Codes(), "");
  Feed(Message(1305, 0, 1, 0, 0, PropRecord(1, first) + PropRecord(2, second)));
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_STREQ(ranks[0].szName, "Dragons");
  // The 20 characters sent are cut to 15.
  EXPECT_STREQ(ranks[0].szSecond, std::string(15, 's').c_str());
  EXPECT_EQ(ranks[0].nValue[0], 7);
  EXPECT_EQ(ranks[0].nValue[1], 8);
  EXPECT_EQ(ranks[0].nValue[2], -1);
  EXPECT_STREQ(ranks[1].szName, "Owls");
  EXPECT_STREQ(ranks[1].szSecond, "");
  EXPECT_EQ(Codes(), "4451/2");
  Feed(Message(1305, 0, 1));  // an empty list empties the ranks
  EXPECT_TRUE(ranks.empty());
}

TEST_F(SocialServiceTest, ServiceRequestsCarryTheirFields) {
  const BYTE record[6] = {1, 2, 3, 4, 5, 6};
  const BYTE body[3] = {7, 8, 9};
  control.SEND_Querry_Mission_List(1, 2, 3, "ann");
  control.SEND_Query_Record(4, 5, 6, 7);
  // The six record bytes fill the three header words, low byte first: 1 and 2 become 0x0201.
  // Without a record, as in the next call, those words stay zero and the message is still sent.
  control.SEND_Lover_Function(2, record, body, 3);
  control.SEND_Lover_Function(2, nullptr, nullptr, 0);
  control.SEND_TreeOperation(1, 0x00020003, body, 3);
  control.SEND_Mark_Result(9, nullptr, 0);  // nothing without a body
  control.SEND_Mark_Result(9, body, 3);
  control.SEND_Image_Check_Result(0x01020304);
  control.SEND_Arena_Info(1, 5, 5);  // first not below end: nothing
  control.SEND_Arena_Info(1, 0, 20);
  control.SEND_ASSNRANK_Info(3);
  // Sends nothing without a body, whereas SEND_Master_QueryInfo below goes out as a bare header.
  control.SEND_Common_Dlg_Result(44, nullptr, 0);
  control.SEND_Common_Dlg_Result(44, body, 3);
  control.SEND_Master_QueryInfo(1, 2, 3, nullptr, 0);
  control.SEND_Master_SendQuery(0x00050006, nullptr);
  // 0x00050006 is split into 6 and 5, low word first. The same call with a null text sends
  // nothing.
  control.SEND_Master_SendQuery(0x00050006, "who");
  const std::string bytes("\x07\x08\x09", 3);
  const std::vector<std::string> expected = {
      Message(273, 0, 1, 2, 3, "ann"),
      Message(1093, 4, 5, 6, 7),
      Message(1095, 2, 0x0201, 0x0403, 0x0605, bytes),
      Message(1095, 2),
      Message(1098, 1, 3, 2, 0, bytes),
      Message(1100, 9, 0, 0, 0, bytes),
      Message(1301, 0, 0, 0, 0, world_msg_test::U32(0x01020304)),
      Message(1304, 1, 0, 20),
      Message(1305, 0, 3),
      Message(2015, 44, 0, 0, 0, bytes),
      Message(2016, 1, 2, 3),
      Message(2018, 0, 6, 5, 0, "who"),
  };
  // Comparing the complete list also proves that the calls expected to send nothing added no
  // message between the others.
  EXPECT_EQ(Sent(), expected);
}

}  // namespace social_service_test
