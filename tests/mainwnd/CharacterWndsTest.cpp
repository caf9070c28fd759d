// The character windows on the main window's codes: the player trade, the
// split dialog, the equipment window, both pack windows and the settings
// panel, driven by their controls; what they send is read back from the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/CharEquipWnd.h"
#include "character/CharPackWnd.h"
#include "character/CharPanels.h"
#include "character/SplitWnd.h"
#include "character/TradeWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/LockButton.h"
#include "engine/core/Config.h"
#include "engine/game/GameData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/TextContext.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "model/shop/ShopData.h"
#include "support/app/MapCharacters.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/DemoTrade.h"
#include "tools/server/GameScript.h"

namespace character_wnds_test {

// Drives the character windows through messages and checks their controls, the shared game data
// and the requests they send. A test fills the player, the packs or the trade data, opens a window
// through the main window, clicks by handing the window a message and reads the sent requests back
// as text. Some closings are queued, so the tests run the frame messages before they look for a
// window that should be gone. Trade data, packs, the colour table and static window values are
// shared, so tests reset what they change. The goods come from byte images, and the last test
// checks the demo server's replies.
tagGood Item(uint32_t serial, int amount, int price = 0, int moneyType = 0) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = "stone";
  image.amount = static_cast<uint16_t>(amount);
  image.price = price;
  image.moneyType = static_cast<uint8_t>(moneyType);
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetData(bytes.data());
  return good;
}

class CharacterWndsTest : public hud_test::HudTest {
 protected:
  // Empties what an earlier test may have left in the packs and the trade, and drains the waiting
  // message boxes, so that a box found later belongs to the running test. The clock starts at 1000
  // rather than 0, which leaves a time line set to clock.now different from the cleared 0.
  void SetUp() override {
    HudTest::SetUp();
    m_Player.ClearPacks();
    g_pGameData->m_TradeData.Clear();
    clock.now = 1000;
    test::TakeMsgBoxTexts();
  }
  // Undoes the basket reserve of the split test and the running guide of the pack test. Standing
  // here, it also happens when an ASSERT has ended the test early.
  void TearDown() override {
    CCtrlGoodIcon::SetReserve(13, 0);
    g_NewBieGuide.Clear();
    HudTest::TearDown();
  }
  CTradeData& Trade() { return g_pGameData->m_TradeData; }
  // Gives null when the window did not open or is of another class, so callers assert on the
  // result before they use it.
  CTradeWndQ* OpenTrade() {
    Send(WND_TRADE, 1, 0);
    return dynamic_cast<CTradeWndQ*>(m_pRoot->m_pTradeWnd);
  }
  // The requests of one type, as "p1/p2/p3" with the recog first.
  std::vector<std::string> Requests(WORD type) {
    std::vector<std::string> out;
    // The sent list keeps growing until ForgetSent, and reading it here does not empty it. A
    // request with recog 0 and parameters 0, 0 and 1 reads "0:0/0/1"; requests of other types are
    // skipped, not reported.
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == type) {
        out.push_back(std::to_string(r.recog) + ":" + std::to_string(r.p1) + "/" + std::to_string(r.p2) + "/" +
                      std::to_string(r.p3));
      }
    }
    return out;
  }
  // Hands the click straight to the window without any hit test, so it also reaches a button that
  // is hidden or disabled. The lock and confirm tests depend on that.
  static void Click(CCtrlWindowS* wnd, CControl* control) {
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control));
  }
  template <class T>
  T* AutoWnd(UINT code) {
    return dynamic_cast<T*>(m_pRoot->FindAutoWnd(static_cast<int>(code)));
  }

  platform::ScopedManualClock clock;
};

// ---- the player trade ----------------------------------------------------------

TEST_F(CharacterWndsTest, PayingChecksThePurseTheOfferAndTheLock) {
  // Row 1 shows the separators being dropped before sending: "12,000" goes out as 12000. Row 2
  // fails on the purse, 12000 against 100. In rows 3 and 4 an offer of 500 stands: 400 is refused,
  // while the equal 500 passes. An empty edit counts as 0 and stays empty.
  const struct {
    int purse, own, state;
    const char* typed;
    std::vector<std::string> sent;  // 1029 requests
    const char* alert;              // "" none
    const char* shown;              // the edit afterwards
  } cases[] = {
      {12000, 0, 0, "12,000", {"12000:0/0/0"}, "", "12,000"},
      {100, 0, 0, "12000", {}, "你没有这么多钱!", "0"},
      {1000, 500, 0, "400", {}, "您放的钱只能比原来多，不能减少，请重新输入!", "500"},
      {1000, 500, 0, "500", {"500:0/0/0"}, "", "500"},
      {1000, 0, 0, "", {"0:0/0/0"}, "", ""},
      {1000, 300, 1, "900", {}, "", "300"},  // locked: the offer stands
  };
  for (const auto& c : cases) {
    CTradeWndQ* wnd = OpenTrade();
    ASSERT_NE(wnd, nullptr);
    ForgetSent();
    test::TakeMsgBoxTexts();
    m_Player.SetCurrencyAmount(c.purse, 0);
    Trade().m_nOwnMoney = c.own;
    Trade().m_nOwnState = c.state;
    // 3 is a mark to see whether the click ends the money input. It falls to 0 after a payment and
    // after a refusal alike, but stays 3 when the own side is locked, because the click then does
    // nothing to the state.
    m_pRoot->SetTradeState(3);
    wnd->m_pMoneyEdit->SetText(c.typed);
    Click(wnd, wnd->m_pMoney);
    EXPECT_EQ(Requests(1029), c.sent) << c.typed;
    tagMsgBoxInfo box;
    EXPECT_EQ(test::TakeMsgBox(box) ? box.strText : "", c.alert) << c.typed;
    EXPECT_STREQ(wnd->m_pMoneyEdit->GetText(), c.shown) << c.typed;
    EXPECT_EQ(m_pRoot->GetTradeState(), c.state ? 3 : 0) << c.typed;
    Send(WND_TRADE, 0, 0);
  }
}

TEST_F(CharacterWndsTest, TheLockAndConfirmButtonsFollowBothStates) {
  CTradeWndQ* wnd = OpenTrade();
  ASSERT_NE(wnd, nullptr);
  // In request 1030 the last parameter is 1 to lock, 0 to unlock and 2 to confirm. The lock button
  // hides once either side is at 2; the confirm button shows when both are at least 1 and is
  // disabled after the own confirmation. The own slots take goods only while the own state is 0.
  const struct {
    int own, peer;
    bool busy;  // a money input open
    std::vector<std::string> lockSends;
    bool lockShown, confirmShown, confirmEnabled, ownSlotsEnabled;
  } cases[] = {
      {0, 0, false, {"0:0/0/1"}, true, false, false, true},
      {0, 0, true, {}, true, false, false, true},
      {1, 0, false, {"0:0/0/0"}, true, false, false, false},
      {1, 1, false, {"0:0/0/0"}, true, true, true, false},
      {2, 1, false, {}, false, true, false, false},
      {1, 2, false, {"0:0/0/0"}, false, true, true, false},
  };
  for (const auto& c : cases) {
    Trade().m_nOwnState = c.own;
    Trade().m_nPeerState = c.peer;
    m_pRoot->SetTradeState(c.busy ? 1 : 0);
    ForgetSent();
    // The click merely asks: the own state does not change here, or the first row would find the
    // own slots disabled after it. In the last row the hidden lock button still sends its unlock,
    // as Click passes over visibility.
    Click(wnd, wnd->m_pLock);
    EXPECT_EQ(Requests(1030), c.lockSends) << c.own << c.peer << c.busy;
    // The buttons are brought in line with the two states during drawing, so they are checked
    // after it.
    wnd->Draw();
    EXPECT_EQ(wnd->m_pLock->IsShow(), c.lockShown) << c.own << c.peer;
    EXPECT_EQ(wnd->m_pConfirm->IsShow(), c.confirmShown) << c.own << c.peer;
    EXPECT_EQ(wnd->m_pConfirm->IsEnable(), c.confirmEnabled) << c.own << c.peer;
    EXPECT_EQ(wnd->m_pOwn[0]->IsEnable(), c.ownSlotsEnabled) << c.own << c.peer;
  }
  // An item being dragged holds the lock too; the confirm button always asks.
  m_pRoot->SetTradeState(0);
  Trade().m_nOwnState = 0;
  SDropSource dragged;
  dragged.nKind = 1;
  dragged.good = Item(5, 1);
  m_pRoot->SetDropGoodFrom(dragged);
  ForgetSent();
  Click(wnd, wnd->m_pLock);
  Click(wnd, wnd->m_pConfirm);
  // One entry for two clicks: the lock sent nothing while the item hung on the mouse, and the
  // confirmation went out although its button is hidden at state 0.
  EXPECT_EQ(Requests(1030), std::vector<std::string>{"0:0/0/2"});
  m_pRoot->SetDropGoodFrom(SDropSource());
  // The money message writes the amount with separators.
  Send(BC_TRADE_MONEY, 1234567, 0);
  EXPECT_STREQ(wnd->m_pMoneyEdit->GetText(), "1,234,567");
}

// The opening readies the window; until then its money edit takes nothing:
// neither the amount the money message writes nor the offer typed into it.
TEST_F(CharacterWndsTest, TheTradeTakesItsMoneyEditOnlyOnceReady) {
  CTradeWndQ* wnd = OpenTrade();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_bReady, 1);
  wnd->m_bReady = 0;
  Send(BC_TRADE_MONEY, 2500, 0);
  EXPECT_STREQ(wnd->m_pMoneyEdit->GetText(), "0");
  wnd->m_pMoneyEdit->SetText("100");
  ForgetSent();
  Click(wnd, wnd->m_pMoney);
  // Checks the whole sent list, so a request of any type would fail here, not just a 1029.
  EXPECT_TRUE(Sent().empty());
  wnd->m_bReady = 1;
  Send(BC_TRADE_MONEY, 2500, 0);
  EXPECT_STREQ(wnd->m_pMoneyEdit->GetText(), "2,500");
}

TEST_F(CharacterWndsTest, TheTimeLineCancelsATradeNobodyFinished) {
  // The limit is exclusive: 45000 ms keeps the trade and 45001 cancels it. It strikes a player who
  // has not locked, or who has locked but not confirmed while the peer has. It spares one who
  // waits for the peer's lock, and with both sides locked the trade still stands at 90000.
  const struct {
    int own, peer;
    DWORD elapsed;
    bool cancels;
  } cases[] = {
      {0, 0, 45000, false}, {0, 0, 45001, true},  {1, 2, 45001, true},
      {1, 1, 90000, false}, {2, 2, 45001, false}, {1, 0, 45001, false},
  };
  for (const auto& c : cases) {
    CTradeWndQ* wnd = OpenTrade();
    ASSERT_NE(wnd, nullptr);
    ForgetSent();
    Trade().m_nOwnState = c.own;
    Trade().m_nPeerState = c.peer;
    // The start is taken before the clock moves on, so the time gone by is exactly c.elapsed,
    // whatever earlier rows added to the clock.
    Trade().m_dwTimeLine = clock.now;
    clock.now += c.elapsed;
    EXPECT_EQ(wnd->DrawTimeLine(), c.cancels) << c.own << c.peer << " " << c.elapsed;
    EXPECT_EQ(Requests(1028).size(), c.cancels ? 1u : 0u);
    wnd->DrawTimeLine();  // a cancel goes once
    EXPECT_EQ(Requests(1028).size(), c.cancels ? 1u : 0u);
    // The cancel only queues the closing, which is why the window could still be drawn a second
    // time above. It disappears when the frame messages run.
    CSelfHelper::ExecuteFrameMsg();
    EXPECT_EQ(m_pRoot->m_pTradeWnd == nullptr, c.cancels);
    Send(WND_TRADE, 0, 0);
  }
}

// Both traders stand beside the window, facing it: the player's own looks and
// the peer's from the map (none while she is out of sight); the root notes
// when the window went.
TEST_F(CharacterWndsTest, TheTradersFiguresAndTheClosingTick) {
  m_Player.SetInfoU16(PLAYER_LOOKS2, 3);
  Trade().m_strPeerName = "Ann";
  CTradeWndQ* wnd = OpenTrade();
  ASSERT_NE(wnd, nullptr);
  wnd->Draw();
  EXPECT_EQ(wnd->m_OwnFigure.nLook, 3);
  // Directions run from 0 to 7, so 2 here and 6 for the peer are four steps apart: the figures
  // face each other.
  EXPECT_EQ(wnd->m_OwnFigure.nDir, 2);
  EXPECT_EQ(wnd->m_PeerFigure.nLook, 0) << "Ann is not on the map";
  // Ann comes onto the map after the window was opened. The next Draw finds her by her name, so
  // the figure is looked up while drawing and not fixed at the opening.
  CSimpleCharacter* ann = test::PlaceCharacter(4242, KIND_PLAYER, 5, 5, "Ann");
  // The peer's appearance bytes start at CHAR_KIND, so this byte turns up as byAppearance[1].
  ann->m_byInfo[CHAR_KIND + 1] = 9;
  ann->m_byInfo[CHAR_LOOKS2] = 7;
  wnd->Draw();
  EXPECT_EQ(wnd->m_PeerFigure.nLook, 7);
  EXPECT_EQ(wnd->m_PeerFigure.byAppearance[1], 9);
  EXPECT_EQ(wnd->m_PeerFigure.nDir, 6);
  // The map is shared, and a leftover Ann would be found by a later trade.
  g_pGlobalData->m_MapArray.DeleteCharacter(4242);
  clock.now = 5555;
  Send(WND_TRADE, 0, 0);
  EXPECT_EQ(m_pRoot->m_dwTradeClosed, 5555u);
}

// The peer's name and the time line are written in the colour of text kind 6
// (names and titles) of the colour scheme, not in palette entry 6.
TEST_F(CharacterWndsTest, ThePeersNameAndTheTimeLineTakeTheNamesTextKind) {
  // The two entries get different marker colours, so a text drawn with raw entry 6 would carry
  // FF000006 instead of FF0000A6. This tells them apart as long as kind 6 maps to an entry other
  // than 6.
  const int entries[2] = {6, CTextColor::GetColorIndex(6)};
  const DWORD saved[2] = {g_pGameData->m_dwColorTable[entries[0]], g_pGameData->m_dwColorTable[entries[1]]};
  g_pGameData->m_dwColorTable[entries[0]] = 0xFF000006;
  g_pGameData->m_dwColorTable[entries[1]] = 0xFF0000A6;
  Trade().m_strPeerName = "Ann";
  Trade().m_dwTimeLine = clock.now;
  CTradeWndQ* wnd = OpenTrade();
  ASSERT_NE(wnd, nullptr);
  bool sawName = false, sawTime = false;
  // A drawn text arrives as a string that begins with text(...)@ and carries its colour after a #
  // sign. The name is matched at the start of the string, the time line by its fixed words, since
  // the seconds before them vary.
  for (const std::string& line : hud_test::DrawnTexts(wnd)) {
    if (line.rfind("text(Ann)@", 0) == 0) {
      sawName = true;
      EXPECT_NE(line.find("#FF0000A6"), std::string::npos) << line;
    }
    if (line.find("秒后取消交易") != std::string::npos) {
      sawTime = true;
      EXPECT_NE(line.find("#FF0000A6"), std::string::npos) << line;
    }
  }
  // Without the two flags the test would pass when neither text was drawn at all.
  EXPECT_TRUE(sawName && sawTime);
  g_pGameData->m_dwColorTable[entries[0]] = saved[0];
  g_pGameData->m_dwColorTable[entries[1]] = saved[1];
  Send(WND_TRADE, 0, 0);
}

// ---- the split dialog ----------------------------------------------------------

class SplitTest : public CharacterWndsTest {
 protected:
  // Slot and pack share one argument: slot 1 of pack 18 is 1 << 16 | 18 = 65554. The dialog also
  // gets the address of the good inside the pack, so the pack must be filled before this call and
  // must not be resized while the dialog is open.
  CCtrlSplitWndQ* OpenSplit(int pack, int slot) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    Send(WND_SPLIT, slot << 16 | pack, reinterpret_cast<intptr_t>(head + slot));
    return dynamic_cast<CCtrlSplitWndQ*>(m_pRoot->m_pSplitWnd);
  }
  tagGood* Bag() { return CCtrlGoodIcon::FindPackHead(1); }
};

TEST_F(SplitTest, TheCountStaysWithinTheStack) {
  // 99999 is cut to the stack of 20. An empty edit takes nothing, whereas "0" is raised to 1 by
  // the next frame and then takes one stone.
  const struct {
    int stack;
    const char* typed;
    int held;  // what OK puts on the mouse
  } cases[] = {{1, "1", 1}, {20, "99999", 20}, {20, "", 0}, {20, "7", 7}, {20, "0", 1}};
  for (const auto& c : cases) {
    Bag()[2] = Item(40, c.stack);
    // The hand must be empty before the dialog opens, or the amount read after OK could be that of
    // the previous row.
    m_Player.m_nHoldMode = 0;
    m_Player.m_HandItem.Clear();
    CCtrlSplitWndQ* wnd = OpenSplit(1, 2);
    ASSERT_NE(wnd, nullptr);
    EXPECT_STREQ(wnd->m_pEdit->GetText(), "1");
    EXPECT_EQ(wnd->GetClassFrame(), CCtrlSplitWndQ::kCountLook);
    // The slider pages by a tenth of the stack but by at least 1: 20 gives 2, and 1 / 10 = 0 is
    // raised to 1.
    EXPECT_EQ(wnd->m_pSlider->m_nPageStep, std::max(c.stack / 10, 1));
    wnd->m_pEdit->SetText(c.typed);
    wnd->OnDraw();  // "0" shows as "1" on the next frame
    Click(wnd, wnd->m_pOk);
    // Serial 0 marks an empty hand, which counts as 0 held.
    EXPECT_EQ(m_Player.m_HandItem.GetSerial() ? m_Player.m_HandItem.GetAmount() : 0, c.held) << c.typed;
    CSelfHelper::ExecuteFrameMsg();
    EXPECT_EQ(m_pRoot->m_pSplitWnd, nullptr);
    CCtrlGoodIcon::ReturnItems(0, 0);
  }
  // Plus stops at the stack, minus at 1; the slider's 0 is 1.
  Bag()[2] = Item(40, 3);
  CCtrlSplitWndQ* wnd = OpenSplit(1, 2);
  // Four clicks from 1 go 2, 3, 3, 3, and the four back go 2, 1, 1, 1, so both ends are run into.
  for (int i = 0; i < 4; i++) Click(wnd, wnd->m_pPlus);
  EXPECT_STREQ(wnd->m_pEdit->GetText(), "3");
  for (int i = 0; i < 4; i++) Click(wnd, wnd->m_pMinus);
  EXPECT_STREQ(wnd->m_pEdit->GetText(), "1");
  // The scroll message brings position 0. The edit stays at 1, and the slider itself is pulled
  // back to 1 with it.
  wnd->Msg(CN_SCROLL, 0, reinterpret_cast<intptr_t>(wnd->m_pSlider));
  EXPECT_STREQ(wnd->m_pEdit->GetText(), "1");
  EXPECT_EQ(wnd->m_pSlider->GetPos(), 1);
}

// The price line of the priced look: the unit price in the colour of text
// kind 4, the total in kind 4 up to the price limit and in kind 5 above it.
TEST_F(SplitTest, ThePriceLineShowsAnUnaffordableTotalInItsOwnColour) {
  const int entries[2] = {CTextColor::GetColorIndex(4), CTextColor::GetColorIndex(5)};
  const DWORD saved[2] = {g_pGameData->m_dwColorTable[entries[0]], g_pGameData->m_dwColorTable[entries[1]]};
  g_pGameData->m_dwColorTable[entries[0]] = 0xFF0000B4;
  g_pGameData->m_dwColorTable[entries[1]] = 0xFF0000B5;
  // The list behind pack 18 is this vector: filling it here is what lets OpenSplit find a good in
  // slot 1.
  std::vector<tagGood>& shelf = GetExchangeState()->serviceList;
  shelf.assign(2, tagGood());
  shelf[1] = Item(50, 10, 30);
  CCtrlSplitWndQ* wnd = OpenSplit(18, 1);
  ASSERT_NE(wnd, nullptr);
  Send(MW_SPLIT_AMOUNT, 3, 0);
  const struct {
    const char* typed;
    const char* total;
    const char* colour;
  } cases[] = {{"3", "90", "#FF0000B4"}, {"4", "120", "#FF0000B5"}};
  for (const auto& c : cases) {
    wnd->m_pEdit->SetText(c.typed);
    bool price = false, total = false;
    for (const std::string& line : hud_test::DrawnTexts(wnd)) {
      if (line.rfind("text(30)@", 0) == 0) {
        price = true;
        EXPECT_NE(line.find("#FF0000B4"), std::string::npos) << line;
      }
      if (line.rfind(std::string("text(") + c.total + ")@", 0) == 0) {
        total = true;
        EXPECT_NE(line.find(c.colour), std::string::npos) << line;
      }
    }
    EXPECT_TRUE(price && total) << c.typed;
  }
  // The dialog was opened on an address inside the shelf, so it is closed before the shelf is
  // cleared.
  Send(WND_SPLIT, 0, 0);
  shelf.clear();
  g_pGameData->m_dwColorTable[entries[0]] = saved[0];
  g_pGameData->m_dwColorTable[entries[1]] = saved[1];
}

TEST_F(SplitTest, APricedPartGoesIntoTheBasketUntilItIsFull) {
  // A shelf's stack of 30-priced stones: the priced look, and 4 of them into
  // the basket count 120 in the first currency.
  std::vector<tagGood>& shelf = GetExchangeState()->serviceList;
  shelf.assign(3, tagGood());
  shelf[1] = Item(50, 10, 30);
  // The basket total is a running sum in global data, so it starts from 0 here for the 120 below
  // to hold.
  g_pGlobalData->m_TradeHelper.m_nBasketTotal[0] = 0;
  const auto mallWindows = [&] {
    return std::count_if(std::begin(m_pRoot->m_pItemService), std::end(m_pRoot->m_pItemService),
                         [](const CControl* w) { return w != nullptr; });
  };
  Send(WND_ITEM_SERVICE_5, 1, 0);  // the mall's purchase window, showing the basket as it was
  ASSERT_EQ(mallWindows(), 1);
  CCtrlSplitWndQ* wnd = OpenSplit(18, 1);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetClassFrame(), CCtrlSplitWndQ::kPriceLook);
  // Pack 13 is the basket: a part split from the shelf goes there instead of onto the mouse.
  EXPECT_EQ(wnd->m_nReceivePack, 13);
  Send(MW_SPLIT_AMOUNT, 3, 0);
  wnd->m_pEdit->SetText("4");
  wnd->OnDraw();
  Click(wnd, wnd->m_pOk);
  const tagGood* basket = CCtrlGoodIcon::FindPackHead(13);
  EXPECT_EQ(basket[0].GetSerial(), 50u);
  EXPECT_EQ(basket[0].GetAmount(), 4);
  // The part remembers where it came from, pack 18 and slot 1, while keeping the serial 50 of its
  // stack.
  EXPECT_EQ(basket[0].m_nFromPack, 18);
  EXPECT_EQ(basket[0].m_nFromPos, 1);
  EXPECT_EQ(g_pGlobalData->m_TradeHelper.m_nBasketTotal[0], 120);
  EXPECT_EQ(mallWindows(), 1) << "the purchase window shows the changed basket";
  EXPECT_EQ(m_Player.m_nHoldMode, 0);
  CSelfHelper::ExecuteFrameMsg();

  // A full basket gives the part back to the shelf.
  int slots = 0;
  // FindPack writes the number of slots into its second argument, so the fill below covers the
  // whole basket whatever its size.
  tagGood* all = CCtrlGoodIcon::FindPack(13, slots);
  for (int i = 0; i < slots; i++) all[i] = Item(60 + i, 1, 1);
  CCtrlGoodIcon::SetReserve(13, slots);
  wnd = OpenSplit(18, 1);
  ASSERT_NE(wnd, nullptr);
  wnd->m_pEdit->SetText("2");
  Click(wnd, wnd->m_pOk);
  EXPECT_EQ(m_Player.m_nHoldMode, 0);
  // The first split took 4 of the 10. The 2 taken now find no place and go back, so the shelf
  // stands at 6 and the hand is empty.
  EXPECT_EQ(shelf[1].GetAmount(), 6);
}

// ---- the equipment window ----------------------------------------------------------

TEST_F(CharacterWndsTest, EquipmentSlotsShareTheirPlacesAndArrowsAskForPortraits) {
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN, 0);
  auto* wnd = AutoWnd<CCharEquipWndS>(AUTO_CHAR_EQUIP);
  ASSERT_NE(wnd, nullptr);
  tagGood* worn = CCtrlGoodIcon::FindPackHead(4);
  // Slots 9 and 10 lie on one spot of the window. With both filled slot 9 wins; slot 10 shows once
  // it alone holds an item.
  worn[9] = Item(91, 1);
  worn[10] = Item(92, 1);
  wnd->ApplySlotSharing();
  EXPECT_TRUE(wnd->m_pSlots[9]->IsShow());
  EXPECT_FALSE(wnd->m_pSlots[10]->IsShow());
  EXPECT_EQ(wnd->m_pSlots[10]->m_nX, wnd->m_pSlots[9]->m_nX);
  worn[9].Clear();
  wnd->ApplySlotSharing();
  EXPECT_FALSE(wnd->m_pSlots[9]->IsShow());
  EXPECT_TRUE(wnd->m_pSlots[10]->IsShow());

  // The arrows move the portrait by 2 within 0 to 9: 8 + 2 wraps to 0, 0 - 2 to 8 and 1 - 2 to 9.
  // The expression moves by 1 and wraps from 4 to 0. A request carries both numbers, so the one
  // not changed is sent as it stands.
  const struct {
    int portrait, expression;
    CControl* CCharEquipWndS::*button;
    const char* sent;
  } cases[] = {
      {8, 2, reinterpret_cast<CControl * CCharEquipWndS::*>(&CCharEquipWndS::m_pPortraitRight), "0:0/2/0"},
      {0, 2, reinterpret_cast<CControl * CCharEquipWndS::*>(&CCharEquipWndS::m_pPortraitLeft), "0:8/2/0"},
      {1, 0, reinterpret_cast<CControl * CCharEquipWndS::*>(&CCharEquipWndS::m_pPortraitLeft), "0:9/0/0"},
      {3, 4, reinterpret_cast<CControl * CCharEquipWndS::*>(&CCharEquipWndS::m_pExpression), "0:3/0/0"},
      {3, 1, reinterpret_cast<CControl * CCharEquipWndS::*>(&CCharEquipWndS::m_pExpression), "0:3/2/0"},
  };
  for (const auto& c : cases) {
    m_Player.SetInfoU16(PLAYER_LOOKS2, static_cast<WORD>(c.portrait));
    m_Player.SetInfoU16(PLAYER_EXPRESSION, static_cast<WORD>(c.expression));
    ForgetSent();
    Click(wnd, wnd->*c.button);
    EXPECT_EQ(Requests(26), std::vector<std::string>{c.sent}) << c.portrait << " " << c.expression;
  }
  // Eight turns one way come back to the start; 0 and 7 wrap.
  for (int i = 0; i < 8; i++) Click(wnd, wnd->m_pTurnLeft);
  // 4 is the direction the window opens with. A left turn adds 1 and a right turn takes 1 away, so
  // right from 0 gives 7 and left from 7 gives 0.
  EXPECT_EQ(wnd->m_nDir, 4);
  wnd->m_nDir = 0;
  Click(wnd, wnd->m_pTurnRight);
  EXPECT_EQ(wnd->m_nDir, 7);
  Click(wnd, wnd->m_pTurnLeft);
  EXPECT_EQ(wnd->m_nDir, 0);
  // The settings and relations buttons open their panels; closing the
  // equipment window closes them.
  Click(wnd, wnd->m_pSettings);
  Click(wnd, wnd->m_pRelations);
  EXPECT_NE(AutoWnd<CCharSettingWndS>(AUTO_CHAR_SETTING), nullptr);
  EXPECT_NE(AutoWnd<CRalationCharWndS>(AUTO_RELATION_CHAR), nullptr);
  // Neither panel is closed by a message of its own here; they must go along with the equipment
  // window.
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_CLOSE, 0);
  EXPECT_EQ(m_pRoot->FindAutoWnd(AUTO_CHAR_SETTING), nullptr);
  EXPECT_EQ(m_pRoot->FindAutoWnd(AUTO_RELATION_CHAR), nullptr);
}

// The title and the fourteen rows take the colours of their text kinds (6,
// names and titles; 0, plain text), not the palette entries 6 and 0.
TEST_F(CharacterWndsTest, TheTitleAndTheRowsTakeTheirTextKindsColours) {
  DWORD saved[4] = {};
  const int entries[4] = {0, 6, CTextColor::GetColorIndex(0), CTextColor::GetColorIndex(6)};
  const DWORD colours[4] = {0xFF000001, 0xFF000006, 0xFF0000A0, 0xFF0000A6};
  // Saving and overwriting share one loop, so the four entries have to differ. A repeated one
  // would save a marker colour and put that back at the end.
  for (int i = 0; i < 4; i++) {
    saved[i] = g_pGameData->m_dwColorTable[entries[i]];
    g_pGameData->m_dwColorTable[entries[i]] = colours[i];
  }
  m_Player.SetLevel(12);
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN, 0);
  auto* wnd = AutoWnd<CCharEquipWndS>(AUTO_CHAR_EQUIP);
  ASSERT_NE(wnd, nullptr);
  // The title is the text at y 44 right of the middle (x 292 less half its width).
  bool sawTitle = false, sawLevel = false;
  for (const std::string& line : hud_test::DrawnTexts(wnd)) {
    // The position follows ")@" as x, a comma and y. The comma is searched from there on, so one
    // inside the text itself does no harm, and stoi stops at the first character after y that is
    // no digit.
    const size_t at = line.find(")@") + 2, comma = line.find(',', at);
    const int x = std::stoi(line.substr(at, comma - at)), y = std::stoi(line.substr(comma + 1));
    if (y == 44 && x > 200) {
      sawTitle = true;
      EXPECT_NE(line.find("#FF0000A6"), std::string::npos) << line;
    }
    if (line.rfind("text(12)@", 0) == 0) {
      sawLevel = true;
      EXPECT_NE(line.find("#FF0000A0"), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(sawTitle && sawLevel);
  for (int i = 0; i < 4; i++) g_pGameData->m_dwColorTable[entries[i]] = saved[i];
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_CLOSE, 0);
}

TEST_F(CharacterWndsTest, PropertyRowsReadThePlayer) {
  m_Player.SetLevel(12);
  // The value lies above the signed 32-bit range: read as signed it would print -16.
  m_Player.SetExp(0xFFFFFFF0u);
  // Stored in a 16-bit word as 65533 and read back as signed, which gives the -3 expected below.
  m_Player.SetInfoU16(PLAYER_EVIL, static_cast<WORD>(-3));
  m_Player.SetInfoU16(PLAYER_ATTACK, 5);
  m_Player.SetInfoU16(PLAYER_ATTACK + 2, 9);
  m_Player.SetInfoU16(PLAYER_LOAD, 40);
  m_Player.SetInfoU16(PLAYER_LOAD_MAX, 100);
  m_Player.SetInfoByte(PLAYER_DODGE, 7);
  // RowText is static and reads the current player, so no window has to be open.
  EXPECT_EQ(CCharEquipWndS::RowText(0), "12");
  EXPECT_EQ(CCharEquipWndS::RowText(1), "4294967280");
  EXPECT_EQ(CCharEquipWndS::RowText(3), "-3");
  EXPECT_EQ(CCharEquipWndS::RowText(6), "40/100");
  EXPECT_EQ(CCharEquipWndS::RowText(8), "5-9");
  EXPECT_EQ(CCharEquipWndS::RowText(13), "7");
}

// ---- the pack windows ----------------------------------------------------------

TEST_F(CharacterWndsTest, PackGridsScrollOverTheirPacks) {
  CPackStyleHelper::SetStyle(1);
  CCharPackWndS::MaterialTop() = 0;
  Send(AUTO_CHAR_PACK, AUTO_TYPE_OPEN, 0);
  auto* classic = AutoWnd<CCharPackWndS>(AUTO_CHAR_PACK);
  ASSERT_NE(classic, nullptr);
  EXPECT_EQ(classic->m_pSlots[35]->m_nSlot, 35);
  EXPECT_EQ(classic->m_pSlots[35]->m_nPack, 1);
  Send(AUTO_CHAR_PACK, CCharPackWndS::TYPE_PAGE, 1);
  ASSERT_NE(classic->m_pScroll, nullptr);
  classic->m_pScroll->SetPos(9);
  classic->Msg(CN_SCROLL, 9, reinterpret_cast<intptr_t>(classic->m_pScroll));
  // The classic material grid has 5 columns, so row 9 starts at slot 45. Its 30 cells end at 74,
  // the last of 75 slots.
  EXPECT_EQ(classic->m_pSlots[0]->m_nSlot, 45);
  EXPECT_EQ(classic->m_pSlots[29]->m_nSlot, 74);
  EXPECT_EQ(classic->m_pSlots[29]->m_nPack, 7);
  // The row is kept while the window is closed.
  Send(AUTO_CHAR_PACK, AUTO_TYPE_CLOSE, 0);
  Send(AUTO_CHAR_PACK, AUTO_TYPE_OPEN, 0);
  classic = AutoWnd<CCharPackWndS>(AUTO_CHAR_PACK);
  ASSERT_NE(classic, nullptr);
  // The page and the top row sit in static values, which is how the new window object gets them.
  // Both are set back to 0 further down, so that other tests open on the first page.
  EXPECT_EQ(classic->m_nCurPage, 1);
  EXPECT_EQ(classic->m_pSlots[0]->m_nSlot, 45);
  Send(AUTO_CHAR_PACK, AUTO_TYPE_CLOSE, 0);
  CCharPackWndS::MaterialTop() = 0;
  CCharPackWndS::ClassValues().nPage = 0;

  CPackStyleHelper::SetStyle(0);
  // The new pack shows 4 rows of 6 cells. 36 slots make 6 rows and leave 2 to scroll; 75 slots
  // make 13 rows, the last one part filled, and leave 9.
  EXPECT_EQ(CNewPackWnd::ScrollRange(36), 2);
  EXPECT_EQ(CNewPackWnd::ScrollRange(75), 9);
  Send(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  auto* fresh = AutoWnd<CNewPackWnd>(AUTO_NEW_PACK);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->m_pCloseButton, nullptr);
  EXPECT_TRUE(fresh->m_pStyle->IsShow());
  fresh->Msg(CN_SCROLL, 9, reinterpret_cast<intptr_t>(fresh->m_pMaterialScroll));
  // Row 9 of 6 columns starts at slot 54, and the 24th cell reaches 77, past slot 74 where 75
  // slots end. The body grid has its own position and stays at slot 0.
  EXPECT_EQ(fresh->m_pMaterial[0]->m_nSlot, 54);
  EXPECT_EQ(fresh->m_pMaterial[23]->m_nSlot, 77);
  EXPECT_EQ(fresh->m_pBody[0]->m_nSlot, 0);
  Send(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
  // While the basic guide runs, no close and no style switch.
  g_NewBieGuide.m_nActive = 1;
  g_NewBieGuide.m_nCurStep = 10;
  Send(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  fresh = AutoWnd<CNewPackWnd>(AUTO_NEW_PACK);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->m_pCloseButton, nullptr);
  EXPECT_FALSE(fresh->m_pStyle->IsShow());
  Send(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
}

TEST_F(CharacterWndsTest, TheChancePopShowsOnceARunAndTheServerPopForTwentySeconds) {
  // A seed whose first draw is a tenth.
  DWORD seed = 1;
  for (;; seed++) {
    platform::SeedRandom(seed);
    if (platform::Random() % 10 == 0) break;
  }
  bool shownThisRun = false;
  SPackPop pop;
  // The pop needs a stored count below 20. The two refusals come first because they leave
  // shownThisRun false; after the showing with 19 nothing more would appear in this run.
  const struct {
    const char* count;
    bool shows;
  } counts[] = {{"20", false}, {"25", false}, {"19", true}};
  for (const auto& c : counts) {
    SetConfigExString("PackagePopCount", c.count);
    platform::SeedRandom(seed);
    pop.Update(shownThisRun);
    EXPECT_EQ(pop.bShown, c.shows) << c.count;
  }
  EXPECT_EQ(pop.strText, "点此开始藏宝格游戏");
  char count[8] = {};
  GetConfigExString("PackagePopCount", count, sizeof count);
  // The showing itself raises the stored count, here from 19 to 20, which also bars later runs.
  EXPECT_STREQ(count, "20");
  SPackPop again;
  // The count and the draw would both allow a pop here, so the flag set by the first one is what
  // holds it back.
  SetConfigExString("PackagePopCount", "0");
  platform::SeedRandom(seed);
  again.Update(shownThisRun);  // once a run
  EXPECT_FALSE(again.bShown);

  // The server's text from the sixteenth byte, cut to 511 bytes on a
  // character; a message without text shows nothing.
  const auto message = [](const std::string& bytes) {
    SMsg msg;
    msg.pPayload = reinterpret_cast<const BYTE*>(bytes.data());
    msg.nLength = static_cast<int>(bytes.size());
    return msg;
  };
  SPackPop server;
  // Exactly the 15 bytes before the text, so there is no sixteenth byte to show.
  const std::string shortOne(15, 'x');
  SMsg msg = message(shortOne);
  server.SetText(&msg);
  EXPECT_FALSE(server.bShown);
  // 510 letters and a character of two bytes make 512. A plain cut at 511 would leave half of that
  // character, so it is dropped whole and 510 bytes remain.
  const std::string longOne = std::string(15, 'h') + std::string(510, 'a') + "\xB0\xA1" + "tail";
  msg = message(longOne);
  server.SetText(&msg);
  EXPECT_TRUE(server.bShown);
  EXPECT_EQ(server.strText, std::string(510, 'a'));
  // The bytes counted by nLength hold no closing zero, so the text has to end by the length: 19 -
  // 15 = 4 bytes.
  const std::string unterminated = std::string(15, 'h') + "grid";
  msg = message(unterminated);
  server.SetText(&msg);
  EXPECT_EQ(server.strText, "grid");
  // At exactly kShowMs the pop still stands; one millisecond more takes it down. The check is made
  // in Draw, so an undrawn pop would keep its flag.
  clock.now += SPackPop::kShowMs;
  server.Draw(0, 0);
  EXPECT_TRUE(server.bShown);
  clock.now += 1;
  server.Draw(0, 0);
  EXPECT_FALSE(server.bShown);
}

TEST_F(CharacterWndsTest, ThePackStyleIsKeptAsClassicPack) {
  CPackStyleHelper::Load();  // no key yet: the new pack
  EXPECT_EQ(CPackStyleHelper::GetStyle(), 0);
  // The message switches to the other style, so from 0 it leads to 1. It leaves the classic pack
  // open, which is closed at the end.
  Send(MW_SWITCH_PACK_STYLE, 0, 0);
  EXPECT_EQ(CPackStyleHelper::GetStyle(), 1);
  CPackStyleHelper::Save();
  EXPECT_EQ(GetConfigInt("ClassicPack", 0), 1);
  Send(AUTO_CHAR_PACK, AUTO_TYPE_CLOSE, 0);
}

// ---- the settings panel ----------------------------------------------------------

TEST_F(CharacterWndsTest, SettingsTogglesAndTheRankingChoice) {
  Send(AUTO_CHAR_SETTING, AUTO_TYPE_OPEN, 0);
  auto* plain = AutoWnd<CCharSettingWndS>(AUTO_CHAR_SETTING);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->m_pRank, nullptr);  // no ranking without status bit 5
  std::vector<int> bits;
  // The array may hold empty places, so null entries are skipped before the bits are compared in
  // their order.
  for (CCtrlLockButtonS* t : plain->m_pToggles) {
    if (t) bits.push_back(t->m_nBit);
  }
  EXPECT_EQ(bits, (std::vector<int>{0, 11, 14, 15, 23, 27, 31}));
  EXPECT_EQ(plain->m_pToggles[6]->m_nX + plain->m_pToggles[6]->m_nWidth, 98);
  Send(AUTO_CHAR_SETTING, AUTO_TYPE_CLOSE, 0);

  // With this status the panel has its ranking row, so m_pRank is expected in all the rows below.
  m_Player.m_SelfHelper.SetStatus(5);
  const struct {
    DWORD ranking;
    BYTE shown;
    const char* text;
    std::vector<std::string> sends;  // choice 1 (or 0 with a single title)
  } cases[] = {
      {0, 0, "没有进入排行榜", {}},
      {0x3 << 20, 0, "", {}},                                        // kind 11 only: no title
      {0x1 | 0x2 << 4 | 0x3 << 20, 0x3 << 4 | 2 << 2, "显示", {"0:56/0/0"}},  // kinds 1 and 3
  };
  for (const auto& c : cases) {
    // Ranking and shown title are set before the opening, since the text of the row is checked
    // without any drawing.
    m_Player.SetInfoU32(PLAYER_RANKING, c.ranking);
    m_Player.SetInfoByte(PLAYER_SHOWN_RANK, c.shown);
    Send(AUTO_CHAR_SETTING, AUTO_TYPE_OPEN, 0);
    auto* wnd = AutoWnd<CCharSettingWndS>(AUTO_CHAR_SETTING);
    ASSERT_NE(wnd, nullptr);
    ASSERT_NE(wnd->m_pRank, nullptr);
    EXPECT_EQ(std::string(wnd->m_pRank->GetText()).rfind(c.text, 0), 0u) << c.ranking;
    CEditPoper::ClearChoice();
    wnd->CallRankList();
    const size_t titles = c.sends.empty() ? 0 : 2;
    // Without titles there may be no list window at all, and a null pointer counts as an empty
    // list.
    EXPECT_EQ(m_pRoot->m_pEditPoper ? static_cast<size_t>(m_pRoot->m_pEditPoper->m_nTotal) : 0, titles) << c.ranking;
    ForgetSent();
    // The second argument is the choice. With no titles it must send nothing, even though the
    // message arrives.
    wnd->Msg(523, 1, 0);
    EXPECT_EQ(Requests(1043), c.sends) << c.ranking;
    Send(WND_CHOICE_LIST, 0, 0);
    Send(AUTO_CHAR_SETTING, AUTO_TYPE_CLOSE, 0);
  }
}

}  // namespace character_wnds_test

namespace character_wnds_test {

// The demo's Ann answers each step of a trade the player asks for.
TEST(DemoTradeTest, AnnOpensFollowsTheLockAndConfirmsAfterThePlayer) {
  using gamescript::Message;
  // Both sides' states change with a lock, hence 912 twice. After the player's confirmation one
  // 912 and the closing 687 follow. The cancel is accepted, so the call returns true, but it gets
  // no answer.
  const struct {
    std::string request;
    std::vector<uint16_t> replies;
  } steps[] = {
      {Message(1025, 1001), {673, 682, 686}},
      {Message(1029, 500), {684}},
      {Message(1030, 0, 0, 0, 1), {912, 912}},
      {Message(1030, 0, 0, 0, 2), {912, 687}},
      {Message(1028), {}},
  };
  for (const auto& s : steps) {
    std::vector<std::string> replies;
    EXPECT_TRUE(demogame::ServeDemoTrade(s.request, replies));
    std::vector<uint16_t> types;
    for (const std::string& r : replies) types.push_back(gamescript::TypeOf(r));
    EXPECT_EQ(types, s.replies) << gamescript::TypeOf(s.request);
  }
  std::vector<std::string> none;
  // An unrelated request is declined with false, which tells the caller apart from a cancel that
  // was handled silently.
  EXPECT_FALSE(demogame::ServeDemoTrade(Message(1031), none));
  // Three blocks: the bag, the material pack and the worn items, two each.
  const std::string packs = demogame::DemoStartingPacks();
  // A block is 2 leading bytes and two items of 1 + 156 bytes, 316 in all, and three blocks make
  // 948.
  ASSERT_EQ(packs.size(), 3u * (2 + 2 * (1 + 156)));
  EXPECT_EQ(packs[0], 1);
  // The first byte of a block is its pack number. The blocks start at 0, 316 and 632, which gives
  // packs 1, 7 and 4 in that order.
  EXPECT_EQ(packs[2 + 2 * 157], 7);
  EXPECT_EQ(packs[2 * (2 + 2 * 157)], 4);
}

}  // namespace character_wnds_test
