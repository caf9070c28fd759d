// The NPC shop and service windows opened by their window codes: what OK does
// by mode, the count an item dropped on a service slot is offered with, the
// buy window's basket confirmation and the clothes shop's list codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/NpcTradeWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "data/ItemTemplates.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "mainwnd/HudFixture.h"
#include "model/shop/ExchangeState.h"
#include "support/app/MsgBoxes.h"

namespace hud_test {
namespace {

// The NPC being talked to; a request from the windows has to carry this id in its recog field.
constexpr int32_t kShopNpc = 2001;

// The tests open windows by code, put items straight into the tray and then read what came out:
// requests through Take() and box texts through TakeMsgBoxTexts(). Both are emptied as they are
// read, so each count covers just the step before it.
class NpcTradeWndTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    mainwnd_test::SizeNpcWindowFrames();
    // The talk target and name are in place before a test opens its window, as they would be after
    // a real talk.
    GetExchangeState()->talkTargetId = kShopNpc;
    GetExchangeState()->menuText = "Elder";
  }
  void TearDown() override {
    // The window is closed while the player and the root of the base fixture still exist.
    Send(WND_NPC_TRADE_S, 0, 0);
    CSelfHelper::FrameMsgs().clear();
    HudTest::TearDown();
  }
  // Opens the service window in a mode, closing the one before it so that cases do not share a
  // window. The result is null if another kind of window is there.
  CNpcTradeWndQ* Service(int mode) {
    Send(WND_NPC_TRADE_S, 0, 0);
    Send(WND_NPC_TRADE_Q, mode, 1);
    ForgetSent();  // the pack opened beside the window reports itself
    return dynamic_cast<CNpcTradeWndQ*>(m_pRoot->m_pNpcTrade);
  }
  // Pack 13 is the tray of the buy window and of the service window alike. The slot is not checked
  // against the pack's size.
  tagGood& Tray(int slot) { return CCtrlGoodIcon::FindPackHead(13)[slot]; }
  // Writes the item into the pack without telling the window, so a test that needs the window to
  // react sends the message itself.
  void Put(int slot, DWORD serial, int price, int amount, bool pet = false) {
    tagGood& good = Tray(slot);
    good.SetSerial(serial);
    good.SetTagValue(price);
    good.SetAmount(amount);
    // The kind byte is set for pets but not reset for others, so a slot that held a pet must be
    // cleared before it is used again.
    if (pet) good.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  }
  // The tip of the box under a point of a window; empty: none.
  static std::string TipAt(CControlContainer* wnd, int x, int y) {
    // The point is relative to the window. The first child that contains it and has a tip wins;
    // children without a tip are passed over, and the right and bottom edges lie outside a box.
    for (CControl* c = wnd->FirstChild(); c; c = c->m_pNext) {
      const bool inside = x >= c->m_nX && x < c->m_nX + c->m_nWidth && y >= c->m_nY && y < c->m_nY + c->m_nHeight;
      if (inside && c->GetTips()) return c->GetTips();
    }
    return {};
  }
  std::vector<SRequest> Take() {
    // Copied before the record is emptied, so each request is returned once.
    std::vector<SRequest> sent = Sent();
    ForgetSent();
    return sent;
  }
};

TEST_F(NpcTradeWndTest, OkByMode) {
  m_Player.SetCurrencyAmount(500, 0);
  // The amounts follow from price times count: the sale brings 20 × 3 = 60, healing costs 100 × 2
  // = 200, and the repair at 200 × 3 = 600 is above the purse of 500.
  const struct {
    const char* name;
    int mode;
    int price, amount;  // one item put in; price -1: none
    const char* box;    // the text of the box shown; empty: none
    bool staysOpen;
  } cases[] = {
      {"sale with nothing", 1, -1, 0, "", true},
      {"sale", 1, 20, 3, "您确认出售这些商品吗？将获得60金币", true},
      {"sale at 0: materials", 13, 0, 3, "您确认要提交这些原料吗？", true},
      {"repair with nothing", 3, -1, 0, "您还没有给我要修理的东西，放在修理栏里即可。", true},
      {"repair summing 0", 3, 0, 4, "", true},
      {"repair above the money", 5, 200, 3, "您的金钱不够哟", true},
      {"healing", 4, 100, 2, "您确认支付200金币进行治疗吗？", true},
      {"punch with nothing", 14, -1, 0, "放入物品呢", true},
      {"gem removal", 15, 50, 1, "您确认支付50金币去除宝石吗？", true},
      {"storage closes", 7, -1, 0, "", false},
      {"pet foster closes", 8, -1, 0, "", false},
      {"tray 16 closes", 16, -1, 0, "", false},
  };
  for (const auto& c : cases) {
    CNpcTradeWndQ* wnd = Service(c.mode);
    ASSERT_NE(wnd, nullptr) << c.name;
    // A price of 0 still puts an item in, which keeps "repair summing 0" apart from "repair with
    // nothing": the first shows no box, the second asks for an item.
    if (c.price >= 0) Put(0, 77, c.price, c.amount);
    // OnOk returns whether the window is to stay open; storage, foster and tray 16 return false
    // without a question.
    const bool open = wnd->OnOk();
    EXPECT_EQ(open, c.staysOpen) << c.name;
    const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
    if (*c.box == '\0') {
      EXPECT_TRUE(boxes.empty()) << c.name;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.name;
      // The table may hold part of the text, so the box is searched for it; the number of boxes is
      // still exact.
      EXPECT_NE(boxes[0].find(c.box), std::string::npos) << c.name << ": " << boxes[0];
    }
    // Without this the item would still lie in the tray for the cases that expect nothing in it.
    CCtrlGoodIcon::ClearItems(13, 0);
  }
}

TEST_F(NpcTradeWndTest, ADroppedItemIsOfferedWithItsCount) {
  // A stack is offered whole and an amount of 0 counts as one. A pet counts as one whatever its
  // amount field holds, here 5.
  const struct {
    const char* name;
    int amount;
    bool pet;
    int count;
  } cases[] = {{"a stack", 7, false, 7}, {"amount 0", 0, false, 1}, {"a pet", 5, true, 1}};
  for (const auto& c : cases) {
    CNpcTradeWndQ* wnd = Service(1);
    Put(2, 91, 10, c.amount, c.pet);
    // The slot's pointer tells the window which slot took the item.
    wnd->Msg(519, 0, reinterpret_cast<intptr_t>(wnd->m_pSlots[2]));
    const std::vector<SRequest> sent = Take();
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].type, 1056) << c.name;
    EXPECT_EQ(sent[0].recog, kShopNpc) << c.name;
    EXPECT_EQ(sent[0].p3, 1) << c.name << ": the mode";
    // The body is the serial in four bytes and the count in two, low byte first: 91 is 0x5b, so a
    // stack of 7 gives 5b 00 00 00 07 00. The explicit length keeps the zeros, at which the string
    // would otherwise end.
    EXPECT_EQ(sent[0].body, std::string("\x5b\0\0\0", 4) + std::string(1, static_cast<char>(c.count)) + '\0') << c.name;
    CCtrlGoodIcon::ClearItems(13, 0);
  }
  // The confirmed sale submits the tray.
  CNpcTradeWndQ* wnd = Service(1);
  Put(0, 91, 10, 2);
  ASSERT_TRUE(wnd->OnOk());
  tagMsgBoxInfo box;
  // The tray is submitted after the question is answered, so the box has to be answered before the
  // requests are read.
  ASSERT_TRUE(test::AnswerMsgBox(box));
  const std::vector<SRequest> sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 35088);
  // The same layout as the offer: serial 91 in four bytes, then the count 2.
  EXPECT_EQ(sent[0].body, std::string("\x5b\0\0\0\x02\0", 6));
}

TEST_F(NpcTradeWndTest, TheBasketIsConfirmedWithItsCost) {
  m_Player.SetCurrencyAmount(1000, 0);
  Send(WND_NPC_TRADE_S, 1, 0);
  auto* shop = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
  ASSERT_NE(shop, nullptr);
  shop->OnOk();
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty()) << "an empty basket asks nothing";
  Put(0, 42, 100, 3);
  // An amount of 0 is charged as one piece, so the basket costs 3 × 100 + 250 = 550.
  Put(1, 43, 250, 0);
  EXPECT_EQ(shop->GetBasketMoney(), 550);
  shop->OnOk();
  std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "您确认支付550金币购买这些物品或服务吗？");
  // One coin short of the 550, which proves the limit: the question gives way to the refusal.
  m_Player.SetCurrencyAmount(549, 0);
  shop->OnOk();
  boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("您的金钱不够哟"), std::string::npos);
}

TEST_F(NpcTradeWndTest, TradeRoadGoodsArePaidWithTheBagsVouchers) {
  // With no money in the purse, the purchase can be accepted on the strength of the vouchers
  // alone.
  m_Player.SetCurrencyAmount(0, 0);
  // Two vouchers of the bag: 1 × 65,536 + 4 and 0 × 65,536 + 10 points.
  for (int i = 0; i < 2; ++i) {
    tagGood& voucher = m_Player.m_Items[PACKS_BAG + 5 + i];
    voucher.SetSerial(300 + i);
    voucher.SetStdMode(191);
    voucher.SetDC1(i == 0 ? 1 : 0);
    voucher.SetDC2(i == 0 ? 4 : 10);
  }
  tagGood goods;
  goods.SetSerial(42);
  goods.SetStdMode(257);
  goods.SetShape(1);
  // The price equals what the two vouchers hold, 65,540 + 10 = 65,550, so this also shows that an
  // exact match is enough.
  goods.SetTagValue(65550);
  // The list is filled before the window opens, because the voucher total is checked as soon as it
  // is open.
  GetExchangeState()->serviceList = {goods};
  Send(WND_NPC_TRADE_S, 1, 0);
  auto* shop = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(CCtrlGoodIcon::GetUserPackGold(), 65550);
  // The copy brings the price and the item's mode along. Its amount was not set and is charged as
  // one.
  Tray(0).CopyFrom(goods);
  shop->OnOk();
  std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "您确认支付65550货币凭证点数购买这些物品吗？");
  // Two cost 131,100 against 65,550 points, so the refusal is expected in place of the question.
  Tray(0).SetAmount(2);
  shop->OnOk();
  boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("货币凭证点数不够"), std::string::npos) << "two cost more than the vouchers";
  // The exchange state is shared, so the goods are taken out again for the tests that follow.
  GetExchangeState()->serviceList.clear();
}

TEST_F(NpcTradeWndTest, ClothesListCodes) {
  // Kinds 0 and 2 have one code for each sex, while kinds 1 and 3 have a single code and are asked
  // with -1, as the sex plays no part.
  const struct {
    int kind, sex, code;
  } cases[] = {{0, 0, 10}, {0, 1, 11}, {1, -1, 30}, {2, 1, 40}, {2, 0, 31}, {3, -1, 25}};
  for (const auto& c : cases) EXPECT_EQ(CNpcTradeWndS::ClothesCode(c.kind, c.sex), c.code) << c.kind << "/" << c.sex;
  // The clothes shop asks for the first list at once, for the player's sex.
  m_Player.SetSex(1);
  // Emptied before the window opens, not after, since the request looked for is sent by the
  // opening itself.
  ForgetSent();
  Send(WND_NPC_TRADE_S, 1, 1);
  const std::vector<SRequest> sent = Take();
  // (the pack opened beside it reports itself too)
  const auto list = std::find_if(sent.begin(), sent.end(), [](const SRequest& r) { return r.type == 1015; });
  ASSERT_NE(list, sent.end());
  // The first kind, 0, with the player's sex, 1, gives 11.
  EXPECT_EQ(list->p1, 11);
}

TEST_F(NpcTradeWndTest, TheSexGroupFollowsTheClothesKind) {
  m_Player.SetSex(1);
  Send(WND_NPC_TRADE_S, 1, 1);
  auto* shop = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->m_pKinds, nullptr);
  ASSERT_NE(shop->m_pSexes, nullptr);
  // Opening the shop has already asked for a list; that request is dropped so that each click
  // below can be held to exactly one.
  ForgetSent();
  // Clothes and hats come in two; coats and gloves do not (then back to clothes).
  const struct {
    int kind;
    bool shown;
    int code;
  } cases[] = {{1, false, 30}, {0, true, 11}, {3, false, 25}, {2, true, 40}, {0, true, 11}};
  for (const auto& c : cases) {
    // The selection is set by hand and then the click is reported, in that order, because the list
    // asked for depends on the selected kind.
    shop->m_pKinds->m_nSelected = c.kind;
    shop->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(shop->m_pKinds));
    EXPECT_EQ(shop->m_pSexes->IsShow() != 0, c.shown) << "kind " << c.kind;
    // A hidden group must be disabled as well, so both states are checked.
    EXPECT_EQ(shop->m_pSexes->IsEnable() != 0, c.shown) << "kind " << c.kind;
    const std::vector<SRequest> sent = Take();
    ASSERT_EQ(sent.size(), 1u) << "kind " << c.kind;
    EXPECT_EQ(sent[0].type, 1015) << "kind " << c.kind;
    // The sex stays 1 through these cases, also across the kinds that hide the group: kind 2 gives
    // 40 and the return to kind 0 gives 11.
    EXPECT_EQ(sent[0].p1, c.code) << "kind " << c.kind;
  }
  // A sex chosen while the hats show asks for the male hats.
  shop->m_pSexes->m_nSelected = 0;
  shop->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(shop->m_pSexes));
  const std::vector<SRequest> sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].p1, 10);
}

TEST_F(NpcTradeWndTest, TheLoadIsShownAndAnOverloadedBuyRefused) {
  // Two decimals are shown, so 1 of 3 is 33.33%. A maximum of 0 gives 0.00% rather than a division
  // by zero, and a load above the maximum is not cut at 100%.
  const struct {
    int load, most;
    const char* text;
  } loads[] = {{40, 100, "40.00%"}, {1, 3, "33.33%"}, {0, 0, "0.00%"}, {150, 100, "150.00%"}};
  for (const auto& c : loads) {
    m_Player.SetInfoU16(PLAYER_LOAD, c.load);
    m_Player.SetInfoU16(PLAYER_LOAD_MAX, c.most);
    EXPECT_EQ(NpcLoadText(), c.text) << c.load << "/" << c.most;
  }
  m_Player.SetCurrencyAmount(1000, 0);
  Send(WND_NPC_TRADE_S, 1, 0);
  auto* shop = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
  ASSERT_NE(shop, nullptr);
  // The last row above left the load at 150 of 100, and the steps below rely on it. The basket
  // costs 300.
  Put(0, 42, 100, 3);
  // Over the maximum: refused; the money is checked first.
  shop->OnOk();
  std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "您会背不动这些物品的，整理一下行囊吧。");
  // Now both the money and the load are against the purchase, yet one box is expected, the one
  // about the money.
  m_Player.SetCurrencyAmount(10, 0);
  shop->OnOk();
  boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("您的金钱不够哟"), std::string::npos);
  // At the maximum exactly: bought.
  m_Player.SetCurrencyAmount(1000, 0);
  // 100 of 100 passes where 150 was refused, so the load has to exceed the maximum to stop a
  // purchase.
  m_Player.SetInfoU16(PLAYER_LOAD, 100);
  shop->OnOk();
  boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "您确认支付300金币购买这些物品或服务吗？");
  m_Player.SetInfoU16(PLAYER_LOAD, 0);
  m_Player.SetInfoU16(PLAYER_LOAD_MAX, 0);
}

TEST_F(NpcTradeWndTest, TheFigureBoxesCarryTheirTips) {
  const std::string sale = "看看你的宠物包裹有没有要卖\n的东东！卖得越多，包裹越轻！\n当然赚的钱也会多多哟！";
  const std::string basket = "买得太多，包裹会变沉！当然花的钱也要注意哟";
  const struct {
    const char* name;
    int mode;  // 0: the buy window, list kind 0; -3: the gift list
    // Points inside the window, several of them at an edge of a box: the foster money has its tip
    // at x 188 and none at 187, which pins down its left side.
    int x, y;
    std::string tip;
  } cases[] = {
      {"sale load", 1, 198, 33, sale},
      {"sale value", 1, 297, 72, sale},
      {"under the sale boxes", 1, 250, 74, ""},
      {"storage money", 7, 297, 45, "仓库存放的金钱，点击钱箱可以提取"},
      {"foster money", 8, 188, 46, "自己所持金钱数量！"},
      {"foster money's end", 8, 294, 63, "自己所持金钱数量！"},
      {"left of the foster money", 8, 187, 50, ""},
      {"buy window money", 0, 142, 257, "自己所持金钱数量"},
      {"buy window load", 0, 205, 218, basket},
      {"buy window cost", 0, 310, 257, basket},
      {"gift list money", -3, 142, 257, ""},
  };
  for (const auto& c : cases) {
    CControlContainer* wnd = nullptr;
    if (c.mode > 0) {
      wnd = Service(c.mode);
    } else {
      Send(WND_NPC_TRADE_S, 0, 0);
      // The sign is turned back into the list kind, so 0 opens list 0 and -3 opens list 3.
      // Service() is not used here because it opens the other window class.
      Send(WND_NPC_TRADE_S, 1, -c.mode);
      wnd = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
    }
    ASSERT_NE(wnd, nullptr) << c.name;
    EXPECT_EQ(TipAt(wnd, c.x, c.y), c.tip) << c.name;
  }
  CNpcTradeWndQ* foster = Service(8);
  ASSERT_NE(foster->m_pNote, nullptr);
  EXPECT_STREQ(foster->m_pNote->GetText(), "注意拉！带宠物宝宝数\n量是有限的！要看你的\n宠物蛋包包有多大啦.");
  EXPECT_EQ(foster->m_pNote->m_nX, 29);
  EXPECT_EQ(foster->m_pNote->m_nHeight, 27);
}

TEST_F(NpcTradeWndTest, TheBuyWindowTipFollowsTheMouse) {
  Send(WND_NPC_TRADE_S, 1, 0);
  auto* shop = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
  ASSERT_NE(shop, nullptr);
  const struct {
    int y;
    // 215 is the first row of the lower half: 214 still gives the upper tip. The return to 100 at
    // the end shows that the tip changes back too.
    const char* tip;
  } cases[] = {{0, "左键点击任意物品，可以提取到购物栏"},
               {214, "左键点击任意物品，可以提取到购物栏"},
               {215, "左键点击任意物品，可以退给出售栏"},
               {449, "左键点击任意物品，可以退给出售栏"},
               {100, "左键点击任意物品，可以提取到购物栏"}};
  for (const auto& c : cases) {
    // The pointer is kept in screen coordinates, so the window's own top is added to the row.
    m_pRoot->m_nPointerY = shop->m_nScreenY + c.y;
    // The tip is brought up to date by drawing, so each case draws once before it reads the tip.
    shop->OnDraw();
    ASSERT_NE(shop->GetTips(), nullptr) << c.y;
    EXPECT_STREQ(shop->GetTips(), c.tip) << c.y;
  }
}

TEST_F(NpcTradeWndTest, ForgingShowsThePlacedItemsRequirements) {
  const struct {
    const char* name;
    int mode;
    bool forging;
    DWORD second;  // the serial of a second item; 0: none
    const char* first;  // the requirement found; null: none
  } cases[] = {
      {"forging the item with needs", 5, true, 78, "铁矿石"},
      {"no item has needs", 5, true, 79, nullptr},
      {"not forging", 5, false, 78, nullptr},
      {"repairing", 3, true, 78, nullptr},
  };
  for (const auto& c : cases) {
    // Bit 3 of the status word means forging. It is set before the window opens, and Service()
    // first closes the window of the case before.
    m_Player.m_SelfHelper.SetStatusWord(c.forging ? 1u << 3 : 0);
    CNpcTradeWndQ* wnd = Service(c.mode);
    ASSERT_NE(wnd, nullptr) << c.name;
    // Added after Service(), since closing a window while forging drops the list and would take an
    // earlier entry with it.
    g_XmlItemMgr.AddForgeNeed(78, "铁矿石", "两块");  // (closing the last forge window dropped it)
    Put(0, 77, 10, 1);
    // The item with needs lies in the second slot, behind 77, which has none, so the search has to
    // go on past the first item.
    Put(1, c.second, 10, 1);
    const tagForgeNeed* need = wnd->ForgedNeed();
    if (!c.first) {
      EXPECT_EQ(need, nullptr) << c.name;
    } else {
      ASSERT_NE(need, nullptr) << c.name;
      EXPECT_STREQ(need->szFirst, c.first) << c.name;
      EXPECT_STREQ(need->szSecond, "两块") << c.name;
    }
    CCtrlGoodIcon::ClearItems(13, 0);
  }
  // Closing the forge window while forging drops the list.
  m_Player.m_SelfHelper.SetStatusWord(1u << 3);
  // The last case added the need for 78 after its window had opened, so finding none afterwards
  // shows that the closing removed it.
  Send(WND_NPC_TRADE_S, 0, 0);
  EXPECT_EQ(g_XmlItemMgr.GetForgeNeed(78), nullptr);
  m_Player.m_SelfHelper.SetStatusWord(0);
}

TEST_F(NpcTradeWndTest, TheSaleIsWorthTheStacksAtTheirUnitPrice) {
  // An empty purse shows that a sale, unlike a repair, does not ask for money.
  m_Player.SetCurrencyAmount(0, 0);
  CNpcTradeWndQ* wnd = Service(1);
  ASSERT_NE(wnd, nullptr);
  Put(0, 91, 20, 3);              // 60
  Put(1, 92, 7, 0);               // no stack: 7
  Put(2, 93, 30, 50, /*pet=*/true);  // a pet's word there is its mood: 30
  // 60 + 7 + 30 = 97: the pet's 50 is not used as a count, which would have made it worth 1,500.
  EXPECT_EQ(NpcSaleValue(13), 97);
  ASSERT_TRUE(wnd->OnOk());
  const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  // The box has to name the same sum that NpcSaleValue gives for the tray.
  EXPECT_EQ(boxes[0], "您确认出售这些商品吗？将获得97金币");
  CCtrlGoodIcon::ClearItems(13, 0);
}

}  // namespace
}  // namespace hud_test
