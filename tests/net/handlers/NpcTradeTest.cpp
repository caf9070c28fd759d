// NPC trade and services: the service item and its return to the bag, the
// service windows, quotes and results with their alerts, the gold trace,
// forging and its experience, the goods lists and trade menus, and the NPC
// trade requests byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "model/shop/TradeHelperNew.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"

namespace npc_trade_test {

using namespace world_msg_test;

std::string Goods(uint32_t serial, int32_t price = 0, const std::string& name = "gem", uint16_t amount = 0,
                  uint16_t dura = 0, uint16_t looks = 0) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.price = price;
  item.name = name;
  item.amount = amount;
  item.dura = dura;
  item.looks = looks;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
  // The iterator pair keeps the zero bytes inside the image; built as a C string it would end at
  // the first one.
  return std::string(bytes.begin(), bytes.end());
}

tagGood Good(uint32_t serial, uint16_t amount = 0) {
  tagGood good;
  const std::string image = Goods(serial, 0, "gem", amount);
  good.SetData(reinterpret_cast<const BYTE*>(image.data()));
  return good;
}

class NpcTradeTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    *GetExchangeState() = SExchangeState();
    g_pCharacter->ClearPacks();
    g_pGlobalData->m_TradeHelper.Clear();
  }
  SExchangeState& State() { return *GetExchangeState(); }
  tagGood* Bag() { return g_pCharacter->m_Items + PACKS_BAG; }
  void FillBag(int free) {
    // Fills from the front with serials from 1000 up, so the first free slot is BAG_SLOTS - free;
    // with free 0 the bag is full.
    for (int i = 0; i < BAG_SLOTS - free; i++) Bag()[i] = Good(1000 + i);
  }
  // A service item with a quote.
  void PlaceServiceItem(uint32_t serial) {
    State().serviceItem = Good(serial);
    State().stateValue = 300;
    State().readyFlag = 1;
  }
  std::string Alert() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : std::string("(none)");
  }
  // The codes posted to the NPC windows and the mall (item slots refresh too).
  std::string NpcCodes() const {
    std::string out;
    for (const std::string& c : root.codes) {
      // The prefix "78" lets through the codes 780 to 789, while "876/" with its slash matches
      // that one code.
      if (c.rfind("78", 0) == 0 || c.rfind("876/", 0) == 0) out += (out.empty() ? "" : " ") + c;
    }
    return out;
  }
  // The codes that open a service window carry the hub's address as their last value, here in
  // decimal.
  std::string Hub() const { return std::to_string(reinterpret_cast<intptr_t>(&control)); }
};

TEST_F(NpcTradeTest, RefusedServicesGiveTheItemBackUnlessTheBagIsFull) {
  struct Case {
    const char* what;
    std::string msg;
    int freeSlots;
    const char* alert;
    bool givenBack;
  } cases[] = {
      {"sale refused, full bag", Message(649), 0, "你不能卖这个物品！", false},
      {"sale refused", Message(649), 2, "你不能卖这个物品！", true},
      {"repair refused", Message(670), 1, "你不能修理这个物品！", true},
      {"storage full keeps the item", Message(702), 3, "您的仓库已满，不能再保管更多物品了。", false},
      {"getback refused", Message(707), 3, "您不能取回物品", false},
      {"forge done", Message(36, 0), 1, "您的武器锻造成功！", true},
      {"forge failed", Message(36, 4), 1, "您的武器锻造失败！", true},
      {"bless done", Message(37, 0), 1, "您的盔甲祝福成功！", true},
      {"bless failed, full bag", Message(37, 1), 0, "您的盔甲祝福失败！", false},
      {"a text result of kind 1", Message(38288, 1, 255, 0, 0, "no"), 1, "no", true},
  };
  // The storage and getback rows have three free slots and still keep the item, so the kind of
  // message decides first and the room in the bag only after that. Where the item does go back,
  // the quote falls from 300 to 0 with it, and it lands in the first free slot: with two free, at
  // BAG_SLOTS - 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_pCharacter->ClearPacks();
    FillBag(c.freeSlots);
    PlaceServiceItem(77);
    Feed(c.msg);
    EXPECT_EQ(Alert(), c.alert);
    EXPECT_EQ(State().HasServiceItem(), !c.givenBack);
    EXPECT_EQ(State().stateValue, c.givenBack ? 0 : 300);
    if (c.givenBack) {
      EXPECT_EQ(Bag()[BAG_SLOTS - c.freeSlots].GetSerial(), 77u);
    }
  }
}

TEST_F(NpcTradeTest, ServiceWindowsOpenEmptyInTheirModes) {
  struct Case {
    std::string msg;
    std::string code;
  } cases[] = {
      {Message(646), "782/1/"}, {Message(668), "782/2/"}, {Message(700), "782/3/"},
      {Message(613, 0, 1), "782/4/"}, {Message(613, 0, 2), "782/5/"}, {Message(613, 0, 3), ""},
      {Message(34896, 0, 0, 9, 6, "tray"), "782/6/"},
  };
  // 613 opens a window for its values 1 and 2; with 3 it posts nothing and the item stays in
  // place.
  for (const Case& c : cases) {
    root.codes.clear();
    PlaceServiceItem(77);
    Feed(c.msg);
    EXPECT_EQ(NpcCodes(), c.code.empty() ? "" : c.code + Hub());
    EXPECT_EQ(State().HasServiceItem(), c.code.empty());
    EXPECT_EQ(State().stateValue, 300);  // only the item goes
  }
  EXPECT_EQ(State().extraText, "tray");
  EXPECT_EQ(State().valueC, 0);
  // Mode 13 keeps its value; the text is cut at 511 bytes, never inside a character.
  Feed(Message(34896, 0, 0, 9, 13, std::string(510, 'a') + "\xB0\xA1" + "tail"));
  EXPECT_EQ(State().valueC, 9);
  EXPECT_EQ(State().extraText, std::string(510, 'a'));
}

TEST_F(NpcTradeTest, QuotesSalesPurchasesAndRepairsSetThePurseAndTheItem) {
  Feed(Message(647, 250));
  EXPECT_EQ(State().stateValue, 250);
  EXPECT_EQ(State().readyFlag, 1);
  Feed(Message(671, 0));
  EXPECT_EQ(State().readyFlag, 0);

  PlaceServiceItem(77);
  // The message carries the new purse, not the price: 1500 and later 1200 are stored as they come.
  Feed(Message(648, 1500));
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), 1500);
  EXPECT_FALSE(State().HasServiceItem());
  EXPECT_EQ(State().stateValue, 0);
  Feed(Message(650, 1200));
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), 1200);

  PlaceServiceItem(78);
  // The fields are the purse, the durability and its maximum. Both durability figures are on the
  // item once it is back in the bag, and slot 0 is the first free one because the bag is empty.
  Feed(Message(669, 900, 40, 60));
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), 900);
  EXPECT_FALSE(State().HasServiceItem());
  EXPECT_EQ(Bag()[0].GetSerial(), 78u);
  EXPECT_EQ(Bag()[0].GetDura(), 40);
  EXPECT_EQ(Bag()[0].GetDuraMax(), 60);

  const struct {
    int reason;
    const char* alert;
  } buyFails[] = {{2, "不能携带更多的物品了！"}, {1, "物品被卖出。"}, {0, "你没有足够的钱来购买物品。"}, {0x107, "你没有足够的钱来购买物品。"}, {0x102, "不能携带更多的物品了！"}};
  // 0x102 answers like 2, so the bits above the low byte do not count; 0x107 has the low byte 7,
  // which has no text of its own and gets the same one as 0.
  for (const auto& f : buyFails) {
    Feed(Message(651, f.reason));
    EXPECT_EQ(Alert(), f.alert) << f.reason;
  }

  PlaceServiceItem(79);
  Feed(Message(618, 0, 2));
  EXPECT_TRUE(State().HasServiceItem());
  Feed(Message(618, 0, 3));
  EXPECT_FALSE(State().HasServiceItem());
  PlaceServiceItem(79);
  Feed(Message(38288, 1, 0));  // kind 1 without a text: the item goes
  EXPECT_FALSE(State().HasServiceItem());
  Feed(Message(38288, 2, 255, 0, 0, "done"));
  EXPECT_EQ(Alert(), "done");
  Feed(Message(38288, 2, 254, 0, 0, "quiet"));
  EXPECT_EQ(Alert(), "(none)");
}

TEST_F(NpcTradeTest, ThePurseGoingToNothingIsTraced) {
  // The whole file is compared at the end, so lines left by an earlier run must go first. The path
  // is relative to the working directory.
  std::remove("../tracegold0.log");
  g_pCharacter->SetCurrencyAmount(700, 0);
  Feed(Message(650, 0));
  Feed(Message(648, 0));  // nothing to nothing: no line
  g_pCharacter->SetCurrencyAmount(5, 0);
  Feed(Message(669, 0));
  Feed(Message(648, 10));
  std::ifstream trace("../tracegold0.log");
  std::stringstream text;
  text << trace.rdbuf();
  EXPECT_EQ(text.str(), "MSG_Exchange_Buy_Ok: 700 -> 0\nMSG_Exchange_Repair_Success: 5 -> 0\n");
}

TEST_F(NpcTradeTest, ForgePercentStoresItsFigureOrAlertsAndGivesBack) {
  PlaceServiceItem(77);
  State().flagA = 1;
  // 12345 is stored as 2345, without its ten-thousands digit. Storing a figure clears the quote
  // and flagA but leaves the item in its place.
  Feed(Message(641, 12345));
  EXPECT_EQ(State().forgeFigure, 2345);
  EXPECT_EQ(State().stateValue, 0);
  EXPECT_EQ(State().flagA, 0);
  EXPECT_TRUE(State().HasServiceItem());
  EXPECT_EQ(Alert(), "(none)");
  const struct {
    int result;
    const char* alert;
  } refusals[] = {{-4, "你还没有学会该技能！"}, {-3, "你的武器持久力不够！"}, {-2, "你的经验值不够！"}, {-1, "你放入的物品不匹配！"}};
  for (const auto& r : refusals) {
    PlaceServiceItem(77);
    Feed(Message(641, r.result));
    EXPECT_EQ(Alert(), r.alert);
    EXPECT_FALSE(State().HasServiceItem());
    EXPECT_EQ(State().forgeFigure, 2345);
    g_pCharacter->ClearPacks();
  }
}

TEST_F(NpcTradeTest, ForgeExperienceNotesWhenTheLevelPercentageFalls) {
  g_pCharacter->SetInfoU32(PLAYER_EXP_NEXT, 1000);
  // Whole percentages are compared: 505 and 501 of 1000 both give 50, while 499 gives 49 and
  // stamps the clock's 4000.
  g_pCharacter->SetExp(505);
  g_pGameData->m_OtherSimpleData.m_dwExpDropTick = 0;
  clock.now = 4000;
  Feed(Message(43, 501));  // 50% still
  EXPECT_EQ(g_pGameData->m_OtherSimpleData.m_dwExpDropTick, 0u);
  EXPECT_EQ(g_pCharacter->GetExp(), 501);
  Feed(Message(43, 499));  // 49%
  EXPECT_EQ(g_pGameData->m_OtherSimpleData.m_dwExpDropTick, 4000u);
  EXPECT_EQ(g_pCharacter->GetExp(), 499);
  // With 1 as the level figure the percentage is the experience times 100, about 214 billion.
  // 0x7FFFFFFF and 0x7FFFFFF0 both round to 2147483648 as floats, so the step of 15 is no fall.
  g_pCharacter->SetInfoU32(PLAYER_EXP_NEXT, 1);  // percentages far beyond an int still compare
  g_pCharacter->SetExp(0x7FFFFFFF);
  clock.now = 4500;
  Feed(Message(43, 0x7FFFFFF0));  // the same in single precision
  EXPECT_EQ(g_pGameData->m_OtherSimpleData.m_dwExpDropTick, 4000u);
  Feed(Message(43, -0x7FFFFFF0));  // a fall
  EXPECT_EQ(g_pGameData->m_OtherSimpleData.m_dwExpDropTick, 4500u);
  clock.now = 4700;
  Feed(Message(43, 0x7FFFFFF0));  // a rise
  EXPECT_EQ(g_pGameData->m_OtherSimpleData.m_dwExpDropTick, 4500u);
  // A figure of 0 cannot be divided by, so the comparison is skipped although the experience drops
  // to 10; the new value is stored all the same.
  g_pCharacter->SetInfoU32(PLAYER_EXP_NEXT, 0);  // no level figure: no test
  clock.now = 5000;
  Feed(Message(43, 10));
  EXPECT_EQ(g_pGameData->m_OtherSimpleData.m_dwExpDropTick, 4500u);
  EXPECT_EQ(g_pCharacter->GetExp(), 10);
}

TEST_F(NpcTradeTest, BuyMenusFillTheGoodsListByMode) {
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  struct Case {
    const char* what;
    WORD mode;
    BYTE shelf, flags;
    int images;
    WORD count;
    std::string codes;
    size_t goods;
  } cases[] = {
      {"mall shelf", 2, 35, 3, 2, 2, "876/3/0", 2},
      {"mall shelf of kind 3", 2, 3, 0, 1, 1, "876/3/0", 1},
      {"NPC shelf of another kind", 2, 7, 1, 2, 2, "781/1/2", 2},
      {"another mode", 5, 0, 2, 1, 1, "781/1/5", 1},
      {"a count beyond the message", 1, 0, 0, 2, 40, "781/1/1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.codes.clear();
    std::string images;
    for (int i = 0; i < c.images; i++) images += Goods(40 + i, 0, "gem", 1);  // in stock: a mall shelf keeps it
    // The last word packs two bytes, the shelf low and the flags high: shelf 35 with flags 3
    // travels as 803, and bits 0 and 1 of the flags become m_nMenuFlagA and m_nMenuFlagB. The list
    // takes the images really present, so a count of 40 over two images gives two goods.
    Feed(Message(645, 901, c.count, c.mode, static_cast<WORD>(c.shelf | c.flags << 8), images));
    EXPECT_EQ(NpcCodes(), c.codes);
    EXPECT_EQ(State().serviceList.size(), c.goods);
    EXPECT_EQ(State().serviceList.back().GetSerial(), 40u + c.images - 1);
    EXPECT_EQ(State().talkTargetId, 901u);
    EXPECT_EQ(helper.m_nMenuFlagA, c.flags & 1);
    EXPECT_EQ(helper.m_nMenuFlagB, (c.flags >> 1) & 1);
  }
  // Set by the row with shelf 7; the two rows after it, in modes 5 and 1, leave it alone.
  EXPECT_EQ(State().flagB, 7);
  EXPECT_EQ(helper.m_nPageCount, 1);

  root.codes.clear();
  Feed(Message(645, 902, 2, 3, 0, Goods(51) + Goods(52)));  // the mall item list
  EXPECT_EQ(CTradeHelperNew::Self()->m_CutPrice.size(), 2u);
  CTradeHelperNew::Self()->m_CutPrice.clear();
  EXPECT_EQ(State().talkTargetId, 901u);
  // The entries are 20 bytes wide. The first fills its entry with no closing zero, so the checks
  // read exactly 20 bytes instead of a C string.
  std::string names = std::string(20, 'r') + "second" + std::string(14, '\0');
  Feed(Message(645, 902, 0, 128, 0, names));  // the ranking names
  EXPECT_EQ(std::string(helper.m_szRankNames[0], 20), std::string(20, 'r'));  // entries kept as sent
  EXPECT_EQ(std::string(helper.m_szRankNames[1], 20), "second" + std::string(14, '\0'));
  EXPECT_EQ(NpcCodes(), "");
}

TEST_F(NpcTradeTest, TradeMenusFromGoodsAndSlashLists) {
  // There are three images but a count of 2, so the third is left out. Each entry takes the price,
  // serial and looks as they are, while dura 1249 becomes 12, its whole hundreds.
  Feed(Message(652, 0, 2, 6, 0, Goods(77, 300, "Sword", 0, 1249, 9) + Goods(78, 5, "Axe") + Goods(79)));
  ASSERT_EQ(State().listD.size(), 2u);
  const STradeMenuItem& sword = State().listD[0];
  EXPECT_EQ(sword.strName, "Sword");
  EXPECT_EQ(sword.nValueA, 300);
  EXPECT_EQ(sword.nValueB, 77);
  EXPECT_EQ(sword.nValueC, 12);
  EXPECT_EQ(sword.nValueD, 9);
  EXPECT_EQ(State().serviceList.size(), 2u);
  EXPECT_EQ(State().secondMenuValue, 6);
  // The numbers after a name go to nValueC, nValueA, nValueB and nValueD in that order, and a
  // number the text lacks counts as 0: Cure has only 5 and 6, so its nValueD is 0.
  Feed(Message(712, 0, 0, 0, 0, "Poison/1/2/3/4/Cure/5/6"));
  ASSERT_EQ(State().listD.size(), 2u);
  EXPECT_EQ(State().listD[0].strName, "Poison");
  EXPECT_EQ(State().listD[0].nValueA, 2);
  EXPECT_EQ(State().listD[0].nValueB, 3);
  EXPECT_EQ(State().listD[0].nValueC, 1);
  EXPECT_EQ(State().listD[0].nValueD, 4);
  EXPECT_EQ(State().listD[1].nValueC, 5);
  EXPECT_EQ(State().listD[1].nValueD, 0);
  EXPECT_EQ(NpcCodes(), "781/4/0 781/1/0");
}

TEST_F(NpcTradeTest, StoredGoodsGetbackPagesAndPoisonNeeds) {
  root.codes.clear();
  std::string images;
  for (int i = 0; i < 45; i++) images += Goods(200 + i);
  // The count says 60, the message holds 45 and the pack 39, so the smallest wins and the last
  // slot gets serial 200 + 38.
  Feed(Message(704, 0, 2, 0, 60, images));  // more than the 39 slots
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(9, slots);
  ASSERT_EQ(slots, 39);
  EXPECT_EQ(head[38].GetSerial(), 238u);
  EXPECT_EQ(State().menuWordA, 2);
  EXPECT_EQ(NpcCodes(), "782/9/" + Hub());
  Feed(Message(704, 0, 0, 0, 3, Goods(300)));  // the count beyond the message
  EXPECT_EQ(head[0].GetSerial(), 300u);
  // Slot 1 held serial 201 from the page before, so the 0 shows that a new page clears the old
  // one.
  EXPECT_EQ(head[1].GetSerial(), 0u);

  State().listA = {{"a", {1, 2, 9}}, {"b", {3, 4, 9}}, {"c", {1, 2, 9}}};
  // All three entries end in 9, yet only the first is removed; 10 matches none.
  Feed(Message(705, 9));
  ASSERT_EQ(State().listA.size(), 2u);
  EXPECT_EQ(State().listA[0].strName, "b");
  Feed(Message(705, 10));
  EXPECT_EQ(State().listA.size(), 2u);

  for (int i = 0; i < 4; i++) Bag()[i] = Good(31 + i);
  // The text is read as pairs of a name and a serial. 32 is not named and stays, and the id 0 ends
  // the reading, so 34 stays too.
  Feed(Message(709, 0, 0, 0, 3, "x/31/y/33/z/0/w/34"));
  EXPECT_EQ(Bag()[0].GetSerial(), 0u);
  EXPECT_EQ(Bag()[1].GetSerial(), 32u);
  EXPECT_EQ(Bag()[2].GetSerial(), 0u);
  EXPECT_EQ(Bag()[3].GetSerial(), 34u);  // after the id 0
}

TEST_F(NpcTradeTest, BuyFormsAndTheOtherRequestsCarryTheirFields) {
  tagGood* cart = g_pCharacter->m_Items + PACKS_NPC_TRADE;
  cart[0] = Good(61, 4);
  cart[2] = Good(62);  // no count: 1
  State().serviceList = {Good(71), Good(72)};
  // The image's price 0x00345678 supplies the byte 0x56, which goes above the mode 3 in one word
  // of the request.
  State().serviceList[1].SetData(reinterpret_cast<const BYTE*>(Goods(72, 0x00345678).data()));
  control.SEND_Exchange_Buy_Ok(901, 55, 5, 1);  // count 5 whatever the cart holds
  EXPECT_EQ(cart[0].GetSerial(), 0u);          // the cart is emptied
  cart[0] = Good(61, 4);
  cart[1] = Good(62);
  control.SEND_Exchange_Buy_Ok(901, 72, 0, 3);  // from the goods list: its price word at 8
  EXPECT_TRUE(State().serviceList.empty());
  // The purchase before emptied the goods list, so nothing is found and the request goes out with
  // count 0 and no body. Neither request touched the cart, whose two items follow in the next one.
  control.SEND_Exchange_Buy_Ok(901, 72, 0, 3);  // no longer listed
  control.SEND_Exchange_Buy_Ok(901, 0, 0, 2);   // the whole cart
  control.SEND_Exchange_Submit_Goods(901, 4);   // an empty cart
  cart[5] = Good(63, 7);
  control.SEND_Exchange_Submit_Goods(901, 4);
  control.SEND_Exchange_Put_Good(901, 3, 66, 0);
  control.SEND_Exchange_Buy_Kind_Ok(9, 1, 2, 3, 4);
  State().talkTargetId = 901;
  // With three arguments the request ends in the talk target 901; with a fourth it carries the
  // market id 444 and the extra word instead.
  control.SEND_Exchange_Proxy_Sale(5, 6, 7);
  g_pCharacter->m_Market.m_dwMarketId = 444;
  control.SEND_Exchange_Proxy_Sale(5, 6, 7, 8);
  control.SEND_Exchange_Proxy_Page(2, 3, 4, "key");
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  const auto rec = [](DWORD key, WORD amount, WORD looks, DWORD confirm) {
    tagItemRec r;
    r.dwKey = key;
    r.wAmount = amount;
    r.wLooks = looks;
    r.dwConfirm = confirm;
    return r;
  };
  // The confirm value 3 goes out as 1, and 0 stays 0. Sending empties the records, so they are set
  // anew before each call.
  helper.m_ItemRecs = {rec(81, 2, 3, 3), rec(82, 4, 5, 0)};
  control.SEND_Exchange_Buy_New(901);
  EXPECT_TRUE(helper.m_ItemRecs.empty());
  helper.m_ItemRecs = {rec(83, 1, 0, 0)};
  helper.m_nPurchaseMode = 2;
  helper.m_strReceiver = "ann";
  helper.m_strGiftMessage = "enjoy";
  control.SEND_Exchange_Buy_New(901);
  helper.m_ItemRecs = {rec(83, 1, 0, 0)};
  // Without a gift message the receiver stands alone at the end, with no zero byte after it; with
  // one, a zero byte parts the two.
  helper.m_strGiftMessage.clear();
  control.SEND_Exchange_Buy_New(901);
  const std::vector<std::string> expected = {
      Message(1014, 901, 1, 1, 0, U32(55) + U16(5)),
      Message(1014, 901, 1, 3 | 0x56 << 8, 0, U32(72) + U16(0)),
      Message(1014, 901, 0, 3),
      Message(1014, 901, 2, 2, 0, U32(61) + U16(4) + U32(62) + U16(1)),
      Message(35088, 901, 0, 0, 4),
      Message(35088, 901, 0, 0, 4, U32(63) + U16(7)),
      Message(1056, 901, 0, 0, 3, U32(66) + U16(1)),
      Message(1015, 9, 1, 2 | 3 << 8, 4),
      Message(1088, 5, 6, 7, 0, U32(901)),
      Message(1088, 5, 6, 7, 0, U32(444) + U16(8)),
      Message(1204, 444, 2, 3, 4, "key"),
      Message(1014, 901, 2, 0, 1, U32(81) + U16(2) + U16(3) + U32(1) + U32(82) + U16(4) + U16(5) + U32(0)),
      Message(1014, 901, 1, 0, 1 | 2 << 8, U32(83) + U16(1) + U16(0) + U32(0) + std::string("ann\0enjoy", 9)),
      Message(1014, 901, 1, 0, 1 | 2 << 8, U32(83) + U16(1) + U16(0) + U32(0) + "ann"),
  };
  EXPECT_EQ(Sent(), expected);
}

}  // namespace npc_trade_test
