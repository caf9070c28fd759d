// Buying from the shop's goods list (pack 18) into the basket (pack 13): the
// carrying allowance, the money beside what the basket already costs (in
// 64 bits, with trade-road vouchers), stacks cut down to what the money pays,
// room in the packs, and the goods that go back to the shelf.
#include <gtest/gtest.h>

#include <string>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemBasket.h"
#include "controls/RecordingItemSeams.h"
#include "data/Good.h"
#include "data/StringMgr.h"
#include "engine/game/GameData.h"
#include "gui/Control.h"
#include "gui/TagClass.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "support/app/MsgBoxes.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

namespace {

// A window with a basket, of the class whose record it reports (the NPC
// trade window unless a test says otherwise).
class BasketWindow : public CControl, public IItemBasket {
 public:
  CTagClass* GetTagClass() const override { return record; }
  int64_t GetBasketMoney() const override { return money; }
  int GetBasketCount() const override { return count; }
  int64_t money = 0;
  int count = 0;
  CTagClass* record = CTagClass::FindType("CNpcTradeWndS");
};

class ItemBuyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedData = g_pGameData;
    g_pGameData = &data;
    g_pCharacter = &player;
    SetPlayerSeams(&seams);
    CMsgBoxMgr::Clear();
  }
  void TearDown() override {
    for (int pack : {13, 7, 47}) {
      CCtrlGoodIcon::ClearItems(pack, 0);
      CCtrlGoodIcon::SetReserve(pack, 0);
    }
    PlayerCarryAllowance() = 0xFFFF;
    CCtrlGoodIcon::ForgetShelfKept();
    CMsgBoxMgr::Clear();
    SetPlayerSeams(nullptr);
    g_pCharacter = nullptr;
    g_pGameData = savedData;
  }
  std::vector<tagGood>& Shelf() { return data.m_ExchangeState[0].serviceList; }
  tagGood& Slot(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  static void Fill(tagGood& g, DWORD serial, int stdMode, int amount, DWORD price = 0) {
    g.Clear();
    g.SetSerial(serial);
    g.SetStdMode(stdMode);
    g.SetAmount(amount);
    g.SetTagValue(static_cast<int>(price));
  }
  tagGood& Offer(DWORD serial, int stdMode, int amount, DWORD price) {
    Shelf().emplace_back();
    Fill(Shelf().back(), serial, stdMode, amount, price);
    return Shelf().back();
  }
  void Click(int pack, int slot) { test::ClickSlot(pack, slot, &window); }
  // Picks one shelf record onto the mouse (a stack through the split window's
  // choice of count) and clicks the basket.
  void Buy(int shelfSlot, int count = 0) {
    if (count) {
      CCtrlGoodIcon::SplitOnMouse(&Shelf()[shelfSlot], 18, shelfSlot, count);
    } else {
      Click(18, shelfSlot);
    }
    Click(13, 0);
  }
  std::string Alert() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : "";
  }
  int Basket() const { return CCtrlGoodIcon::GetReserve(13); }

  CGameData data;
  CGameData* savedData = nullptr;
  platform::ScopedManualClock clock;
  test::DragRecordingSeams seams;
  CCharacter player;
  BasketWindow window;
};

TEST_F(ItemBuyTest, SingleItemsNeedTheAllowanceAndTheMoneyBesideTheBasket) {
  struct SCase {
    const char* what;
    DWORD gold;
    DWORD price;
    int64_t basketMoney;
    int basketCount;
    WORD allowance;
    std::string alert;  // empty: bought
  };
  const std::string noMoney = g_StringMgr.m_szNoMoney;
  const SCase cases[] = {
      {"money just covers it", 100, 30, 70, 0, 0xFFFF, ""},
      {"one short", 100, 31, 70, 0, 0xFFFF, noMoney},
      {"totals beyond 32 bits", 4000000000u, 500000000, 3500000000, 0, 0xFFFF, ""},
      {"totals beyond 32 bits, one short", 4000000000u, 500000001, 3500000000, 0, 0xFFFF, noMoney},
      {"basket as full as allowed", 100, 0, 0, 3, 3, ""},
      {"more than the allowance", 100, 0, 0, 4, 3, "您会背不动这些物品的，整理一下行囊吧"},
  };
  for (const SCase& c : cases) {
    Shelf().clear();
    Offer(7, 10, 2, c.price);  // two swords on offer
    player.SetInfoU32(PLAYER_GOLD, c.gold);
    window.money = c.basketMoney;
    window.count = c.basketCount;
    PlayerCarryAllowance() = c.allowance;
    Buy(0);
    EXPECT_EQ(Alert(), c.alert) << c.what;
    EXPECT_EQ(player.m_nHoldMode, 0) << c.what;
    if (c.alert.empty()) {
      EXPECT_EQ(Slot(13, 0).GetSerial(), 7u) << c.what;
      EXPECT_EQ(Slot(13, 0).m_nFromPack, 18) << c.what;
      EXPECT_EQ(Shelf()[0].GetAmount(), 1) << c.what;  // one unit taken
      EXPECT_EQ(Basket(), 1) << c.what;
    } else {
      EXPECT_EQ(Slot(13, 0).GetSerial(), 0u) << c.what;
      EXPECT_EQ(Shelf()[0].GetAmount(), 2) << c.what;  // back on offer
      EXPECT_EQ(Basket(), 0) << c.what;
    }
    CCtrlGoodIcon::ClearItems(13, 0);
    CCtrlGoodIcon::SetReserve(13, 0);
  }
}

TEST_F(ItemBuyTest, StacksAreCutToWhatTheMoneyPays) {
  struct SCase {
    const char* what;
    DWORD gold;
    DWORD price;
    int64_t basketMoney;
    int bought;  // 0: nothing
  };
  const SCase cases[] = {
      {"all ten", 100, 7, 30, 10},
      {"seven of ten", 80, 7, 30, 7},
      {"money below the basket", 20, 7, 30, 0},
      {"not even one", 36, 7, 30, 0},
      {"free goods never divide", 0, 0, 30, 10},
  };
  for (const SCase& c : cases) {
    Shelf().clear();
    Offer(9, 202, 25, c.price);
    player.SetInfoU32(PLAYER_GOLD, c.gold);
    window.money = c.basketMoney;
    Buy(0, 10);
    const bool cut = c.bought < 10;
    EXPECT_EQ(Alert(), cut ? g_StringMgr.m_szNoMoney : "") << c.what;
    EXPECT_EQ(Slot(13, 0).GetAmount(), c.bought ? c.bought : 0) << c.what;
    EXPECT_EQ(Shelf()[0].GetAmount(), 25 - c.bought) << c.what;  // the rest went back
    EXPECT_EQ(player.m_nHoldMode, 0) << c.what;
    CCtrlGoodIcon::ClearItems(13, 0);
    CCtrlGoodIcon::SetReserve(13, 0);
  }
}

TEST_F(ItemBuyTest, TradeRoadGoodsArePaidWithTheBagsVouchers) {
  Offer(5, 257, 1, 65542).SetShape(1);  // trade-road goods
  tagGood& voucher = Slot(47, 40);
  Fill(voucher, 90, 191, 1);
  voucher.SetDC1(1);
  voucher.SetDC2(5);  // worth 65,541
  player.SetInfoU32(PLAYER_GOLD, 1000000);  // money on the body does not count
  EXPECT_EQ(CCtrlGoodIcon::GetUserPackGold(), 65541);
  Buy(0);
  EXPECT_EQ(Alert(), g_StringMgr.m_szNoVoucher);
  EXPECT_EQ(Basket(), 0);
  EXPECT_EQ(Shelf()[0].GetAmount(), 1);  // it stayed on offer
  Shelf()[0].SetTagValue(65541);
  Buy(0);
  EXPECT_EQ(Alert(), "");
  EXPECT_EQ(Basket(), 1);
}

TEST_F(ItemBuyTest, TheWholeBasketMustFitIntoThePacks) {
  player.SetInfoU32(PLAYER_GOLD, 1000);
  for (int i = 0; i < 43; i++) Fill(Slot(47, i), 1000 + i, 10, 1);  // the bag is full
  Fill(Slot(47, 5), 1005, 202, 3);                                    // but for a stack of the kind on offer
  Offer(11, 202, 1, 1);
  Offer(12, 10, 3, 1);
  Offer(13, 400, 3, 1);  // a class of the second pack

  Buy(0);  // joins the stack in the bag
  EXPECT_EQ(Alert(), "");
  Buy(2, 1);  // goes to the empty second pack
  EXPECT_EQ(Alert(), "");
  EXPECT_EQ(Basket(), 2);
  Click(18, 1);
  Click(13, 0);  // a sword needs a free slot of the bag
  EXPECT_EQ(Alert(), "您的包裹空间不够哟，整理一下行囊吧");
  EXPECT_EQ(player.m_HandItem.GetSerial(), 12u);  // stays on the mouse
  EXPECT_EQ(Basket(), 2);

  Click(18, 1);  // dropped back onto its shelf record
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(Shelf()[1].GetAmount(), 3);
  Fill(Slot(47, 9), 0, 0, 0);  // a slot frees
  Buy(1);
  EXPECT_EQ(Alert(), "");
  EXPECT_EQ(Basket(), 3);
  EXPECT_EQ(Shelf()[1].GetAmount(), 2);

  // Taken back out of the basket and dropped into the bag: shop goods only go
  // back to the shelf.
  Click(13, 0);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 11u);
  Click(1, 9);
  EXPECT_EQ(Slot(1, 9).GetSerial(), 0u);
  EXPECT_EQ(seams.log.size(), 0u);
  Click(18, 0);
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(Shelf()[0].GetAmount(), 1);  // stackable goods stayed on offer: the copy adds none
}

TEST_F(ItemBuyTest, GoodsTakenBackOutReturnToTheShelf) {
  Offer(9, 202, 25, 0);
  Offer(8, 202, 1, 0);  // a single unit of a stackable kind stays on offer
  Buy(0, 10);
  Buy(1);
  EXPECT_EQ(Shelf()[0].GetAmount(), 15);
  EXPECT_EQ(Shelf()[1].GetAmount(), 1);
  Click(13, 0);  // the ten back out
  Click(18, 0);
  Click(13, 0);  // and the single one
  Click(18, 1);
  EXPECT_EQ(Shelf()[0].GetAmount(), 25);
  EXPECT_EQ(Shelf()[1].GetAmount(), 1);
  EXPECT_EQ(Basket(), 0);
  EXPECT_EQ(player.m_nHoldMode, 0);
}

TEST_F(ItemBuyTest, ShelfStackAsksHowManyWithinTheBasketMoney) {
  Offer(9, 202, 40, 5);
  player.SetInfoU32(PLAYER_GOLD, 100);
  window.money = 60;
  CCtrlGoodIcon shelf;
  shelf.m_pParent = &window;
  shelf.m_nPack = 18;
  shelf.m_nSlot = 0;
  EXPECT_EQ(shelf.MostToBuy(Shelf()[0]), 8);
  window.money = 101;
  EXPECT_EQ(shelf.MostToBuy(Shelf()[0]), 0);
  Shelf()[0].SetTagValue(0);
  EXPECT_EQ(shelf.MostToBuy(Shelf()[0]), 40);
}

// Only the NPC trade, the pet stall buyer and the pet trade windows report a
// basket, found by their class records; a pet stall buyer is no pet trade
// window by its record, and other windows have none even with the values.
TEST_F(ItemBuyTest, OnlyTheBasketWindowClassesReportTheirBasket) {
  window.money = 70;
  window.count = 3;
  for (const char* name : {"CNpcTradeWndS", "COPetSaleWndS", "CPetTradeWndQ", "CCtrlWindowS", "CNpcTradeWndQ"}) {
    SCOPED_TRACE(name);
    window.record = CTagClass::FindType(name);
    ASSERT_NE(window.record, nullptr);
    const bool basket = std::string(name) != "CCtrlWindowS" && std::string(name) != "CNpcTradeWndQ";
    const SBasketTotals totals = BasketTotalsOf(&window);
    EXPECT_EQ(totals.money, basket ? 70 : 0);
    EXPECT_EQ(totals.count, basket ? 3 : 0);
  }
  EXPECT_EQ(BasketTotalsOf(nullptr).money, 0);
}

}  // namespace
