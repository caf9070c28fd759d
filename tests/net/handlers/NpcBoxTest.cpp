// The NPC message box's operation table, the answers to items put into NPC
// slots, submissions, the market list, engagement, wedding and vote
// operations, gifts and common lists; and the NPC box requests byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/game/CharSlot.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "model/social/NameLists.h"
#include "social/ServerLists.h"
#include "tools/packwriter/SocialListWriter.h"
#include "support/app/MsgBoxes.h"

namespace npc_box_test {

using namespace world_msg_test;

// Builds a raw item record that is zero except for its serial, written low byte first, and its
// amount. One byte of the amount is written, so callers must keep it below 256; 3 becomes the
// single byte 3 at GOOD_OFS_AMOUNT.
std::string BoxImage(uint32_t id, uint16_t amount = 0) {
  std::string image(GOOD_IMAGE_SIZE, '\0');
  for (int i = 0; i < 4; i++) image[GOOD_OFS_SERIAL + i] = static_cast<char>(id >> (8 * i));
  image[GOOD_OFS_AMOUNT] = static_cast<char>(amount);
  return image;
}

tagGood BoxGood(uint32_t id, uint16_t amount = 0) {
  tagGood good;
  // The temporary image lives until the end of this statement, so the pointer is valid for the
  // whole SetData call.
  good.SetData(reinterpret_cast<const BYTE*>(BoxImage(id, amount).data()));
  return good;
}

// Starts every test with an empty bag, exchange state and list managers, and turns the codes
// recorded by the root window into one string that a test compares whole, so an extra, missing or
// reordered post fails it.
class NpcBoxTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    // GoogleTest calls just this override, so the base set-up runs only because it is called here.
    WorldMsgTest::SetUp();
    *GetExchangeState() = SExchangeState();
    g_pCharacter->ClearPacks();
    // These managers are singletons that outlive a test. Entries left by an earlier one would
    // upset exact counts such as the two weddings expected below.
    CGiftMgr::Instance().Clear();
    CVoteMgr::Instance().Clear();
    CWeddingListMgr::Instance().Clear();
  }
  // The codes posted, "code/type/data", with the data of pointer posts left out.
  std::string Codes(bool pointerData = false) const {
    std::string out;
    for (const std::string& c : root.codes) {
      // stoi stops at the first slash, so "789/1/0" gives 789.
      const int code = std::stoi(c);
      if (code >= 1305 && code <= 1306) continue;  // item slot refreshes
      if (code == 1301) continue;
      // The house windows' refreshes after the bag changed.
      if ((code == 4356 || code == 4361 || code == 4364) && c.substr(c.find('/')) == "/9/0") continue;
      // A pointer's value differs between runs, so it can't be expected literally. It is told by
      // length: "894/0/0" has 7 characters and stays whole, while an entry of more than 12 loses
      // its last field and ends up as "894/3".
      const bool pointer = pointerData && c.size() > 12;
      out += (out.empty() ? "" : " ") + (pointer ? c.substr(0, c.rfind('/')) : c);
    }
    return out;
  }
};

// An empty expectation means that the operation posts nothing. The value byte lands in different
// places: operation 35 with 4 posts it as the type (893/4/35), 102 with 6 as the data (907/1/6),
// and 109 with 7 shows it nowhere (867/2/0).
TEST_F(NpcBoxTest, BoxOperationsPostTheirWindows) {
  struct Case {
    BYTE op, v;
    const char* codes;
  } cases[] = {
      {0, 0, ""},          {200, 0, ""},        {3, 0, "789/1/0"},        {4, 0, "789/5/0"},
      {5, 0, "881/1/0"},   {6, 0, "831/2/0"},   {8, 0, "834/0/0"},        {9, 0, "883/1/0"},
      {32, 0, "883/1/0"},  {10, 0, "835/1/0"},  {11, 0, "838/0/1"},       {14, 0, "834/2/0"},
      {17, 0, "834/5/0"},  {18, 0, "843/1/0"},  {19, 0, "851/1/0"},       {20, 0, "854/1/0"},
      {30, 0, "854/2/0"},  {21, 0, "856/1/0"},  {23, 0, "859/0/0"},       {25, 0, "834/6/0"},
      {26, 7, "867/7/0"},  {109, 7, "867/2/0"}, {29, 0, "874/1/0"},       {31, 0, "874/1/1"},
      {33, 0, "884/1/0"},  {34, 0, "890/1/0"},  {35, 4, "893/4/35"},      {37, 4, "893/4/37"},
      {57, 9, "893/9/57 2061/1/0"},             {67, 1, "893/1/67"},      {68, 1, ""},
      {101, 0, "898/1/0"}, {102, 6, "907/1/6"}, {104, 6, "912/1/6"},      {107, 0, "4402/1/0"},
      {110, 0, "4470/2/0"}, {112, 0, "4478/2/0"}, {111, 0, "927/1/0"},
  };
  for (const Case& c : cases) {
    root.codes.clear();
    // The operation is the low byte of the word and its value the high byte: 26 with 7 gives 26 +
    // 7 * 256 = 1818.
    Feed(Message(4627, 0, static_cast<WORD>(c.op | c.v << 8), 0, 0, "text"));
    EXPECT_EQ(Codes(), c.codes) << int(c.op);
  }
  root.codes.clear();
  Feed(Message(4627, 0, 2, 0, 0, std::string(1013, 'x')));  // over 1,024 bytes: ignored
  EXPECT_EQ(Codes(), "");
}

TEST_F(NpcBoxTest, BoxOperationsWithTextsBoxesAndManagers) {
  tagMsgBoxInfo box;
  Feed(Message(4627, 0, 1, 0, 0, "How many?"));
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "How many?");
  EXPECT_EQ(box.nOkCode, 1571);
  EXPECT_TRUE(box.dwFlags & MSGBOX_DIGITS);
  // The high byte is the input limit: 2 | 12 << 8 is 3074, read back as operation 2 with at most
  // 12 characters.
  Feed(Message(4627, 0, 2 | 12 << 8, 0, 0, "Name?"));
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nMaxInput, 12u);
  EXPECT_FALSE(box.dwFlags & MSGBOX_DIGITS);
  Feed(Message(4627, 0, 7));
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请输入金蛋的序列号");
  EXPECT_EQ(box.nMaxInput, 40u);

  CYuanBaoMgr& yuanBao = g_pCharacter->m_YuanBao;
  // The literal is split because "\07" and "\010" would be read as single octal characters. The
  // length 7 takes in both inner nulls and the closing one, making three terminated fields that
  // count as one listing.
  yuanBao.InitData(std::string("2\0" "7\0" "10", 7));
  Feed(Message(4627, 0, 27));
  EXPECT_EQ(yuanBao.m_nType, 1);
  EXPECT_EQ(yuanBao.GetYuanBaoCount(), 1);  // the purchase window keeps the listing
  // Unlike 27, this operation drops the listing and leaves four prototypes. Operation 13 then
  // fills them with other values, which the fourth one shows by going from 1000 to 30.
  Feed(Message(4627, 0, 28));
  EXPECT_EQ(yuanBao.GetYuanBaoCount(), 0);
  ASSERT_EQ(yuanBao.GetProtoCount(), 4);
  EXPECT_EQ(yuanBao.GetProto(3)->m_dwFace, 1000u);
  Feed(Message(4627, 0, 13));
  EXPECT_EQ(yuanBao.m_nType, 0);
  EXPECT_EQ(yuanBao.GetProto(3)->m_dwFace, 30u);

  // From here on the posts of operations 24, 100, 105 and 106 add up and are checked together
  // after the second gift exchange.
  root.codes.clear();
  Feed(Message(4627, 0, 24, 0, 0, "shared"));
  EXPECT_STREQ(g_pShareText, "shared");
  Feed(Message(4627, 0, 100, 0, 0, "Ann"));
  CPLayerSearchMgr::SRankEntry first;
  ASSERT_TRUE(CPLayerSearchMgr::Instance().GetBuOuRankEntry(0, first));
  EXPECT_EQ(first.strName, "Ann");
  // A gift exchange: the texts, a one-byte token; the next one starts afresh.
  Feed(Message(4627, 0, 105, 0, 0, packwriter::PropList({{1, "To Ann"}, {16, "\x07"}, {13, std::string(100, 'x')}})));
  EXPECT_EQ(CGiftMgr::Instance().GetText(1), "To Ann");
  EXPECT_EQ(CGiftMgr::Instance().m_wToken, 7);
  ASSERT_NE(CGiftMgr::Instance().m_pItem, nullptr);
  EXPECT_EQ(CGiftMgr::Instance().m_pItem->GetSerial(), 0u);  // not a whole item record
  Feed(Message(4627, 0, 106, 0, 0, packwriter::PropList({{8, "From Bo"}, {16, "\x01\x02\x03"}})));
  EXPECT_EQ(CGiftMgr::Instance().GetText(1), "");
  EXPECT_EQ(CGiftMgr::Instance().GetText(8), "From Bo");
  // The token takes two bytes at most, low byte first: 01 02 03 gives 0x01 + 0x02 * 256 = 0x0201,
  // and the third byte is ignored.
  EXPECT_EQ(CGiftMgr::Instance().m_wToken, 0x0201);
  // This exchange carries no item entry, so the item object made by the one before must be gone,
  // not just blank.
  EXPECT_EQ(CGiftMgr::Instance().m_pItem, nullptr);
  EXPECT_EQ(Codes(), "800/1/0 800/3/5 899/1/0 4398/0/0 4397/1/0 4397/0/0 4398/1/0");
  root.codes.clear();
  Feed(Message(4627, 0, 36, 0, 0, "t"));
  Feed(Message(4627, 0, 103, 0, 0, "t"));
  Feed(Message(4627, 0, 22, 0, 0, "body"));
  EXPECT_EQ(Codes(true), "894/0/0 894/3 903/1 860/4");  // a new board, then its values
}

// The window and the alert exclude each other, so every case checks both: that the expected one
// came and that the other did not.
TEST_F(NpcBoxTest, FurnitureElementsOpenTheirWindowOrAlert) {
  tagMsgBoxInfo box;
  tagGood furniture = BoxGood(61, 1);
  struct Case {
    const char* what;
    const tagGood* target;
    // Levels are packed in three-bit fields: 2 << 3 is 16, which leaves the first element at 0 and
    // sets the second to 2.
    int levels;
    bool alert;  // else the feng-shui window opens
  } cases[] = {
      {"no furniture", nullptr, 0, true},
      {"furniture without elements", &furniture, 0, true},
      {"furniture with a second element", &furniture, 2 << 3, false},
  };
  for (const Case& c : cases) {
    // The manager is given a pointer to this same object, so the levels set here are those the
    // operation sees.
    furniture.SetElementLevels(c.levels);
    CFurUpgradeMgr::SetTarget(c.target);
    root.codes.clear();
    Feed(Message(4627, 0, 108));
    EXPECT_EQ(Codes().find("4403/1/0") != std::string::npos, !c.alert) << c.what;
    // Asserted, because the text below may be read only from a box that was really taken.
    ASSERT_EQ(test::TakeMsgBox(box), c.alert) << c.what;
    if (c.alert) {
      EXPECT_EQ(box.strText, "这个家具还没有风水属性呢，你可以通过家具升级来增加风水属性");
    }
  }
}

TEST_F(NpcBoxTest, PutAndSubmitAnswersAndTheMarket) {
  SExchangeState& state = *GetExchangeState();
  state.serviceList = {BoxGood(31), BoxGood(32)};
  tagGood* cart = g_pCharacter->m_Items + PACKS_NPC_TRADE;
  cart[0] = BoxGood(41);
  // The fields are price 500, serial 31 and, last, result 10. The result picks where the serial is
  // looked up: 10 means the service list, while 3 below finds serial 41 in the cart.
  Feed(Message(688, 500, 31, 0, 10));  // a matched item takes its price
  EXPECT_EQ(state.serviceList[0].GetTagValue(), 500);
  Feed(Message(688, 0, 32, 0, 10));  // price 0: the item leaves the list
  EXPECT_EQ(state.serviceList.size(), 1u);
  Feed(Message(688, 70, 41, 0, 3));  // another result: the cart's item takes it
  EXPECT_EQ(cart[0].GetTagValue(), 70);

  root.codes.clear();
  cart[1] = BoxGood(42);
  Feed(Message(4233, 0, 0, 0, 65535));  // a failure posts no window
  EXPECT_EQ(Codes(), "");
  // Both slots are filled anew so that the successful answer starts from a known cart, whatever
  // the failure did to it.
  cart[0] = BoxGood(41);
  cart[1] = BoxGood(42);
  Feed(Message(4233, 0, 0, 0, 0, world_msg_test::U32(41) + world_msg_test::U16(1)));
  EXPECT_EQ(cart[0].GetSerial(), 0u);  // the submitted one is gone, the other stays
  EXPECT_EQ(cart[1].GetSerial(), 42u);
  EXPECT_EQ(Codes(), "782/0/0");

  state.talkTargetId = 901;
  root.codes.clear();
  // Each record is an item image with 16 bytes after it. The second has just 10 of them and still
  // counts. The three words become the query kind 5, the kind 2 and the list kind 6.
  Feed(Message(1090, 0, 5, 2, 6, BoxImage(71) + std::string(16, 'x') + BoxImage(72) + std::string(10, 'x')));
  const CMarketMgr& market = g_pCharacter->m_Market;
  EXPECT_EQ(market.m_nKind, 2);
  EXPECT_EQ(market.Count(), 2);  // the cut record is offered too
  EXPECT_EQ(market.QueryKind(), 5);
  EXPECT_EQ(market.ListKind(), 6);
  // The id comes from the open dialogue's target, as the message itself carries 0.
  EXPECT_EQ(market.m_dwMarketId, 901u);
  EXPECT_EQ(Codes(), "836/1/0 1316/0/0");
  state.talkTargetId = 0;
  Feed(Message(1090, 0, 5, 2, 6, BoxImage(73)));
  EXPECT_EQ(market.m_dwMarketId, 901u);  // no dialogue open: the NPC stays
  state.talkTargetId = 901;
}

// The word after the id selects the operation: 128 to 130 concern the engagement, 256 to 258 the
// wedding list and 768 to 771 the vote.
TEST_F(NpcBoxTest, EngagementWeddingAndVoteOperations) {
  SExchangeState& state = *GetExchangeState();
  Feed(Message(292, 902, 129, 0, 0, BoxImage(81) + BoxImage(82)));
  EXPECT_EQ(state.serviceList.size(), 2u);
  EXPECT_EQ(state.talkTargetId, 902u);
  Feed(Message(292, 0, 128));
  EXPECT_TRUE(state.serviceList.empty());
  Feed(Message(292, 0, 257, 0, 0, packwriter::WeddingListBody({{"2026-01-01", "Bo", "Ann", ""}})));
  Feed(Message(292, 0, 257, 0, 0, packwriter::WeddingListBody({{"2026-01-02", "Cy", "Di", ""}})));
  // Operation 257 appends, so the second body adds to the first instead of replacing it.
  EXPECT_EQ(CWeddingListMgr::Instance().GetCount(), 2);
  Feed(Message(292, 0, 256));
  EXPECT_EQ(CWeddingListMgr::Instance().GetCount(), 0);
  Feed(Message(292, 0, 768, 0, 0, packwriter::VoteListBody({{7, "Ann", 3}})));
  Feed(Message(292, 0, 769, 0, 0, packwriter::VoteListBody({{9, "Bo", 6}})));
  Feed(Message(292, 0, 771, 0, 0, "topic"));
  // Operation 768 begins a new list and 769 adds to it, which gives 7 and then 9. The later 768
  // leaves 9 alone.
  EXPECT_EQ(CVoteMgr::Instance().m_Order, (std::vector<DWORD>{7, 9}));
  // The rate is relative to the highest count, not to the total: 3 of 6 is 0.5, where 3 of 9 would
  // be a third. It must be worked out again when a later part brings a higher count.
  EXPECT_FLOAT_EQ(CVoteMgr::Instance().GetItem(0)->fRate, 0.5f);
  EXPECT_EQ(CVoteMgr::Instance().m_strText, "topic");
  Feed(Message(292, 0, 768, 0, 0, packwriter::VoteListBody({{9, "Bo", 1}})));
  EXPECT_EQ(CVoteMgr::Instance().m_Order, std::vector<DWORD>{9});
  Feed(Message(292, 0, 770));
  EXPECT_EQ(CVoteMgr::Instance().GetCount(), 0);
  EXPECT_EQ(CVoteMgr::Instance().m_strText, "");
  root.codes.clear();
  Feed(Message(292, 0, 130));
  Feed(Message(292, 0, 258));
  Feed(Message(292, 0, 512));
  Feed(Message(292, 0, 999));
  Feed(Message(1424, 0, 0, 0, 0, "common"));
  Feed(Message(1429));
  Feed(Message(1732, 0, 3, 1));
  Feed(Message(917, 0, 4));
  // Message 1732 packs its two words into one value: 3 + 1 * 65536 = 65539.
  EXPECT_EQ(Codes(), "781/1/3 913/1/0 820/0/4 916/1/0 919/1/0 4406/7/65539 4438/7/4");
}

TEST_F(NpcBoxTest, TheCharacterListFillsTheSlots) {
  CharSlot* slots = g_pGlobalData->m_CharSlots;
  // Old names and a selection on the third slot are planted so that the test can tell a cleared
  // slot from an untouched one.
  slots[1].SetName("old");
  slots[2].SetName("older");
  g_nSelectedCharSlot = 2;
  root.codes.clear();
  // One character: the looks byte goes in after the ninth raw byte.
  Feed(Message(544, 0, 3 | 4 << 8, 2, 0, "hero/1/20/ABCDEFGHIJKL1/90/"));
  EXPECT_STREQ(slots[0].szName, "hero");
  EXPECT_EQ(slots[0].nLook, 1);
  EXPECT_EQ(slots[0].nLevel, 20);
  // The twelve raw bytes have a fixed length and no slash after them. The 90 behind the sex field
  // is the looks byte, 'Z' in ASCII, so ABCDEFGHIJKL becomes the thirteen bytes ABCDEFGHIZJKL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(slots[0].byAppearance), 13), "ABCDEFGHI" "ZJKL");
  EXPECT_EQ(slots[0].nSex, 1);
  EXPECT_EQ(slots[0].nProfession, 3);
  EXPECT_STREQ(slots[1].szName, "");
  EXPECT_STREQ(slots[2].szName, "");
  EXPECT_EQ(g_nSelectedCharSlot, 0);
  // The last played one is marked; a broken third character ends the list.
  Feed(Message(544, 0, 3 | 4 << 8, 2, 0,
               "ann/0/5/" + std::string(12, 'x') + "0/1/*bo/9/7/" + std::string(12, 'y') + "1/2/cy/zz/"));
  // The asterisk marks the last played character and is not kept in the name. Slot 1 takes its
  // profession from the word's second byte, 4.
  EXPECT_STREQ(slots[1].szName, "bo");
  EXPECT_EQ(slots[1].nProfession, 4);
  EXPECT_EQ(g_nSelectedCharSlot, 1);
  EXPECT_STREQ(slots[2].szName, "");
  Feed(Message(544, 0, 3));  // an empty list
  EXPECT_STREQ(slots[0].szName, "");
  EXPECT_EQ(g_nSelectedCharSlot, 0);
  EXPECT_EQ(Codes(), "1286/0/0 2827/0/0 1286/0/0 2827/0/0 2826/0/0");
}

// All requests are compared at once at the end, so the expected list must follow the order of the
// calls. Fourteen calls make thirteen messages, because the overlong submission sends none.
TEST_F(NpcBoxTest, NpcBoxRequestsCarryTheirFields) {
  tagGood* cart = g_pCharacter->m_Items + PACKS_NPC_TRADE;
  cart[0] = BoxGood(61, 3);
  const BYTE bytes[] = {1, 2};
  control.SEND_Npc_Msgbox(5, "answer");
  control.SEND_Npc_Msgbox(5, bytes, 2);
  // The name is cut rather than refused: 116 of the 120 characters are sent.
  control.SEND_Npc_ChooseBabyName(6, std::string(120, 'b').c_str());
  control.SEND_Message_Submit(7, 1, 2, "text");
  control.SEND_Message_Submit(7, 1, 2, std::string(8192, 't').c_str());  // too long: nothing
  control.SEND_NpcUniData(bytes, 2);
  control.SEND_Select_Player(3, "ann");
  // Operation 0 sends the cart's items as serial and amount, here 61 and 3, and empties the cart.
  // Operation 1 sends the caller's bytes instead, and 2 goes out without a body even though bytes
  // are passed.
  control.SEND_Engage_Oper(8, 0);
  EXPECT_EQ(cart[0].GetSerial(), 0u);
  control.SEND_Engage_Oper(8, 1, bytes, 2);
  control.SEND_Engage_Oper(8, 2, bytes, 2);
  // Name and text are joined by a null, six bytes for "ann" and "hi". Without a text the null is
  // left out too, and kind 2 drops even the name.
  control.SEND_Gift_Receiver(1, "ann", "hi");
  control.SEND_Gift_Receiver(1, "ann");
  control.SEND_Gift_Receiver(2, "ann");
  // The second argument is split into two words, low one first: 0x00010002 is sent as 2 and 1.
  control.SEND_JEWEL_OPERATE(9, 0x00010002, 4, "gem");
  const std::string two("\x01\x02", 2);
  const std::vector<std::string> expected = {
      Message(26769, 5, 0, 0, 0, "answer"),
      Message(26769, 5, 0, 0, 0, two),
      Message(912, 6, 0, 0, 1, std::string(116, 'b')),
      Message(26737, 7, 1, 2, 0, "text"),
      Message(26770, 0, 0, 0, 0, two),
      Message(833, 0, 3, 0, 0, "ann"),
      Message(292, 8, 0, 0, 0, world_msg_test::U32(61) + world_msg_test::U16(3)),
      Message(292, 8, 1, 0, 0, two),
      Message(292, 8, 2),
      Message(1430, 0, 1, 0, 0, std::string("ann\0hi", 6)),
      Message(1430, 0, 1, 0, 0, "ann"),
      Message(1430, 0, 2),
      Message(4113, 9, 2, 1, 4, "gem"),
  };
  EXPECT_EQ(Sent(), expected);
}

}  // namespace npc_box_test
