// The house family: the scene's objects, the house operations by
// sub-operation with property lists written by the property-list writer,
// the text collected from operation 33, and the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/WishMgr.h"
#include "data/XmlObj.h"
#include "engine/core/SharedTables.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "model/house/PropRecord.h"
#include "net/handlers/FamilyFixture.h"
#include "net/handlers/HandlerHelpers.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/NulFields.h"

namespace house_test {

using family_test::Message;
using family_test::SPost;

class HouseMessagesTest : public family_test::FamilyTest {
 protected:
  static std::string Oper(uint16_t subOperation, const std::string& body = std::string()) {
    return Message(1428, 0, subOperation, 0, 0, body);
  }
  static std::string Props(std::initializer_list<std::pair<uint16_t, std::string>> records) {
    std::string list;
    for (const auto& [type, bytes] : records) AppendPropRecord(list, type, static_cast<int>(bytes.size()), bytes.data());
    return list;
  }
};

TEST_F(HouseMessagesTest, SceneObjectsAreAddedUpdatedAndRemoved) {
  const int rebuilds = CHouseMiscMgr::MappedItemRebuilds();
  Feed(Message(1426, 7, 0, 0, 0, std::string("\x07\0\0\0chair", 9)));
  ASSERT_NE(CHouseScene::FindDoodadById(7), nullptr);
  EXPECT_STREQ(CHouseScene::FindDoodadById(7)->GetName(), "chair");
  Feed(Message(1457, 7));  // no fields: dropped
  Feed(Message(1457, 8, 0, 0, 0, std::string("\x01\0\x2e\0\x01", 5)));  // no such object
  Feed(Message(1457, 7, 0, 0, 0, std::string("\x01\0\x2e\0\x01", 5)));
  EXPECT_EQ(CHouseScene::FindDoodadById(7)->GetStateByte(), 1);
  Feed(Message(1427, 7));
  EXPECT_EQ(CHouseScene::FindDoodadById(7), nullptr);
  EXPECT_EQ(CHouseMiscMgr::MappedItemRebuilds(), rebuilds + 2);
}

TEST_F(HouseMessagesTest, PropertyListsOfTheHouseAndEnteringIt) {
  CHouseMiscMgr::HouseMode() = 1;
  Feed(Oper(3, Props({{0, test::Le32(11)}, {1, "Cottage"}, {2, "Ann"}})));
  EXPECT_EQ(CHomeDetailMgr::Property().m_strOwner, "Ann");
  // Another player's house seen from outside: the house windows close, then the details are offered.
  const intptr_t main = reinterpret_cast<intptr_t>(&root);
  // A house window made closes the other six of its family (and its own code) first.
  const std::vector<SPost> family = {{4355, 0, 0}, {4361, 0, 0}, {4356, 0, 0}, {4363, 0, 0},
                                     {4354, 0, 0}, {4364, 0, 0}, {4365, 0, 0}};
  std::vector<SPost> expected = family;
  expected.insert(expected.end(), {{1335, 255, main}, {4367, 0, 0}, {4368, 0, 0}, {4369, 0, 0}, {4355, 1, 0}});
  expected.insert(expected.end(), family.begin(), family.end());
  expected.insert(expected.end(), {{4355, 8, 0}, {4367, 6, 0}, {4367, 6, 0}, {4369, 6, 0}});
  EXPECT_EQ(TakePosts(), expected);
  EXPECT_EQ(CHouseMiscMgr::HouseMode(), CHouseMiscMgr::MODE_OTHER_OUTSIDE);
  Feed(Oper(5, Props({{0, test::Le32(12)}})));  // the detail window is open: no window offered
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4367, 6, 0}, {4367, 6, 0}, {4369, 6, 0}}));
  EXPECT_EQ(CHomeDetailMgr::Property().m_dwHouseId, 12u);  // another house: the record starts anew
  EXPECT_EQ(CHomeDetailMgr::Property().m_strOwner, "");
  root.ClearChildControl();
  Feed(Oper(5));
  EXPECT_EQ(TakePosts().front(), (SPost{4354, 1, 0}));

  // Entering: the windows are offered only in mode 0 and with the guide idle.
  g_HouseGuide.m_nCurStep = 3;
  CHouseMiscMgr::HouseMode() = 0;
  root.ClearChildControl();
  const int opened = CHouseScene::AutoOpenedBBS();
  Feed(Oper(7, Props({{0, test::Le32(12)}, {2, "Bo"}, {38, test::Le32(5)}})));
  EXPECT_EQ(CHouseScene::IsInHouse(), 1);
  EXPECT_EQ(CHouseScene::GetOwner(), "Bo");
  EXPECT_EQ(CHouseScene::AutoOpenedBBS(), opened + 1);  // a house with a topic: its board is asked for
  TakeSent();
  g_HouseGuide.m_nCurStep = 0;
  TakePosts();
  Feed(Oper(7, Props({{2, "Cy"}})));
  expected = {{4355, 1, 0}};
  expected.insert(expected.end(), family.begin(), family.end());
  expected.push_back({4355, 8, 0});
  EXPECT_EQ(TakePosts(), expected);
}

TEST_F(HouseMessagesTest, SubOperationsByTable) {
  struct Case {
    uint16_t subOperation;
    std::string body;
    std::vector<SPost> posts;
  };
  const Case cases[] = {
      {2, "x", {}},
      {58, "x", {}},
      {21, "", {{4367, 0, 0}}},
      {27, "", {{4366, 1, 0}}},
      {30, test::Le32(9), {{4367, 1, 9}}},
      {30, "ab", {{4367, 1, 0}}},
      {32, "", {{4354, 10, 0}}},
      {37, "", {{4376, 0, 0}}},
      {42, "", {{4378, 0, 0}}},
      {46, "abc", {}},  // fewer than 4 bytes: dropped
      {46, test::Le32(6), {{4384, 1, 6}}},
      {50, test::Le16(300), {{4402, 6, 300}}},
      {53, test::Le32(70000), {{4403, 6, 70000}}},
      {54, "m", {{4407, 1, 0}}},
  };
  for (const Case& c : cases) {
    root.ClearChildControl();
    TakePosts();
    Feed(Oper(c.subOperation, c.body));
    // The opened handbook's compose slots refresh the skill and pet windows.
    std::vector<SPost> posts = TakePosts();
    std::erase_if(posts, [](const SPost& p) { return p.code == 1301 || p.code == 1305 || p.code == 1306; });
    EXPECT_EQ(posts, c.posts) << c.subOperation << " with " << c.body.size() << " bytes";
  }
  Feed(Oper(57, test::Le16(5)));
  EXPECT_EQ(CFurUpgradeMgr::s_wGrowthGain, 5);
  EXPECT_EQ(CFurUpgradeMgr::s_nResultKind, 1);
  Feed(Oper(56, test::Le16(7)));
  EXPECT_EQ(CFurUpgradeMgr::s_wGrowthGain, 7);
  EXPECT_EQ(CFurUpgradeMgr::s_nResultKind, 0);
  Feed(Oper(24, "card"));
  EXPECT_EQ(CHomeHelpMgr::LastCardFlag(), 1);
  Feed(Oper(15, "fx!!"));
  EXPECT_EQ(CHouseMiscMgr::LastWndFx(), 15);
  Feed(Oper(45));
  EXPECT_EQ(CFireplaceTransportMgr::s_byTargetsPaid, 1);
}

TEST_F(HouseMessagesTest, WishOfExactlySixteenBytesTouchesNoWishData) {
  // One wish that may be offered: every draw offers it.
  packwriter::XmlElement wishes("wishes");
  wishes.Add(packwriter::XmlElement("wish")).Attr("WishId", 10).Attr("Open", 1);
  ASSERT_TRUE(test::InitFromXml(g_WishMgr, wishes));
  const BYTE learned[] = {3, 0};
  g_WishMgr.SetLearned(learned, sizeof learned);
  Feed(Oper(22, test::Le32(44)));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4368, 1, 44}}));
  EXPECT_EQ(g_WishMgr.GetLearnedCount(), 1);
  EXPECT_EQ(g_WishMgr.GetLearned(0), 3);
  EXPECT_TRUE(g_WishMgr.GetOffers().empty());
  Feed(Oper(22, test::Le32(45) + '\1' + test::Le16(7) + test::Le16(8)));
  EXPECT_EQ(g_WishMgr.GetLearnedCount(), 2);
  EXPECT_EQ(g_WishMgr.GetLearned(1), 8);
  EXPECT_EQ(g_WishMgr.GetOffers(), std::vector<int>(CWishMgr::kOfferDraws, 10));
  // Without wishes the offers are drawn empty again.
  g_WishMgr.Clear();
  g_WishMgr.GenerateRandomId();
}

TEST_F(HouseMessagesTest, FireplaceWindowIsNotFedWhileOpenAndThePointingWindowIsRefreshed) {
  Feed(Oper(36, packwriter::NulFields({"5", "12", "Meadow"})));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4376, 1, 0}}));
  EXPECT_EQ(CFireplaceTransportMgr::s_wFireplaceMapId, 5);
  EXPECT_EQ(CFireplaceTransportMgr::s_wFireplaceMapFile, 12);
  Feed(Oper(36, packwriter::NulFields({"6", "13", "Hill"})));  // open: neither parsed nor posted
  EXPECT_TRUE(TakePosts().empty());
  EXPECT_EQ(CFireplaceTransportMgr::s_strFireplaceMapName, "Meadow");

  Feed(Oper(38, std::string(1, '\0') + packwriter::NulFields({"3", "4", "Port"})));
  ASSERT_EQ(CFireplaceTransportMgr::s_Maps.size(), 1u);
  EXPECT_EQ(CFireplaceTransportMgr::s_Maps[0].strName, "Port");
  Feed(Oper(38, std::string(1, '\1') + packwriter::NulFields({"9", "1", "Town"})));
  ASSERT_EQ(CPointingTransportMgr::s_Maps.size(), 1u);
  Feed(Oper(38, std::string(1, '\2') + packwriter::NulFields({"8", "1", "X"})));  // another kind: nothing
  EXPECT_EQ(CPointingTransportMgr::s_Maps[0].strName, "Town");
  Feed(Oper(40, packwriter::PointingDeviceFields(7, 9, {"a"})));
  Feed(Oper(40, packwriter::PointingDeviceFields(7, 9, {"a", "b"})));  // open: its parameter is set, no post
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4378, 1, 0}}));
  EXPECT_EQ(CPointingTransportMgr::s_Recent.size(), 2u);

  Feed(Oper(44, Props({{1, "x"}, {0, "Ann"}, {1, test::Le16(3)}, {2, test::Le32(4)}, {0, "Bo"}})));
  const auto& records = CHomeDetailMgr::PopRand().m_Records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].strText, "Ann");
  EXPECT_EQ(records[0].wValue, 3);
  EXPECT_EQ(records[0].dwValue, 4u);
}

TEST_F(HouseMessagesTest, DeviceIntroductionHandsItsRecordOnlyWhenWhole) {
  // The record lives in the message only while it is handled: the window
  // takes its copy then, as this stand-in does.
  std::string record;
  root.onPost = [&](UINT code, intptr_t type, intptr_t data) {
    if (code == 4384 && type == 6) record.assign(reinterpret_cast<const char*>(data), 68);
  };
  const std::string whole = test::Le32(1) + "--" + std::string(67, 'r') + 'z';
  Feed(Oper(46, whole.substr(0, whole.size() - 1)));  // one byte short: opened without a record
  EXPECT_TRUE(record.empty());
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4384, 1, 1}}));
  Feed(Oper(46, whole));
  EXPECT_EQ(record, std::string(67, 'r') + 'z');
}

TEST_F(HouseMessagesTest, CollectedTextStopsAtTheSharedBufferAndIsEmptiedWhenTaken) {
  const std::string half(SHARE_TEXT_SIZE / 2, 't');
  Feed(Oper(33, half));
  Feed(Oper(33, half.substr(1)));
  const int lines = LogLines();
  Feed(Oper(33, "x"));  // it would fill the buffer with no room for a terminator
  EXPECT_EQ(LogLines(), lines + 1);
  EXPECT_EQ(TakeHouseText().size(), SHARE_TEXT_SIZE - 1u);
  Feed(Oper(33, "x"));
  EXPECT_EQ(TakeHouseText(), "x");
}

TEST_F(HouseMessagesTest, RequestCarriesItsSubOperationAndBody) {
  control.SEND_HouseOper(17, "ab", 2);
  control.SEND_HouseOper(3, nullptr, 5);
  control.SEND_HouseOper(4, "x", 0);
  EXPECT_EQ(TakeSent(),
            (std::vector<std::string>{Message(1428, 0, 0, 0, 17, "ab"), Message(1428, 0, 0, 0, 3), Message(1428, 0, 0, 0, 4)}));
}

}  // namespace house_test
