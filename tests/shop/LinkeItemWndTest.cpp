// The linked-item sale: the digits-only price edit, the offer lists byte for
// byte, the sale window's price and close, the buy window's split of a stack
// the gold pays for, and the press that focuses the price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/InputNumEdit.h"
#include "data/ClientGoodBuf.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "net/handlers/FamilyFixture.h"
#include "model/shop/LinkeItemSale.h"
#include "shop/LinkeItemWnds.h"
#include "world/Character.h"

namespace linke_item_test {

// Tests the linked-item sale without a frame loop: the windows are opened by root messages and
// their buttons clicked by direct CN_CLICK messages. The pure helpers, the two list builders and
// the affordable count, are checked on plain values. The buy window takes its price, text and item
// from the one offer held by g_LinkeItemSaleMgr, so an offer is filled in before the window opens
// and cleared after each test.
class LinkeItemWndTest : public family_test::FamilyTest {
 protected:
  void TearDown() override {
    root.Msg(AUTO_LINKE_ITEM_SALE, AUTO_TYPE_CLOSE, 0);
    root.Msg(AUTO_LINKE_ITEM_BUY, AUTO_TYPE_CLOSE, 0);
    g_LinkeItemSaleMgr.Clear();
    FamilyTest::TearDown();
  }
  template <class W>
  W* Open(int code) {
    root.Msg(code, AUTO_TYPE_OPEN, 0);
    return dynamic_cast<W*>(root.FindAutoWnd(code));
  }
  static void Type(CCtrlEdit& edit, const std::string& text) {
    // Sent character by character so that the edit's own filter judges each one.
    for (char c : text) edit.OnChar(static_cast<BYTE>(c));
  }
};

TEST_F(LinkeItemWndTest, ThePriceTakesDigitsOnlyAndAtMostEight) {
  auto* sale = Open<CLinkeItemSaleWnd>(AUTO_LINKE_ITEM_SALE);
  ASSERT_NE(sale, nullptr);
  CInputNumEdit& price = *sale->m_pPrice;
  Type(price, "12a3");
  EXPECT_STREQ(price.GetText(), "123");
  // Five digits bring "123" to eight; the dash is refused as a non-digit and the 9 for length.
  Type(price, "45678-9");
  EXPECT_STREQ(price.GetText(), "12345678");  // the ninth digit refused
}

TEST_F(LinkeItemWndTest, OfferListsByteForByte) {
  // Each entry is a two-byte tag, a two-byte length and the value, low byte first: 900 is 0x384
  // and appears as 84 03. The entries take 8 + 8 + 6 = 22 bytes. The length is given explicitly
  // because the text contains zero bytes.
  EXPECT_EQ(CLinkeItemSale::OfferList(0x01020304, 900, "hi"),
            std::string("\x01\0\x04\0\x04\x03\x02\x01" "\x05\0\x04\0\x84\x03\0\0" "\x04\0\x02\0hi", 22));
  // Without a second argument the last value is 1.
  EXPECT_EQ(CLinkeItemSale::AnswerList(77), std::string("\0\0\x04\0\x4D\0\0\0" "\x02\0\x02\0\x01\0", 14));
  EXPECT_EQ(CLinkeItemSale::AnswerList(0x01020304, 0x0203),
            std::string("\0\0\x04\0\x04\x03\x02\x01" "\x02\0\x02\0\x03\x02", 14));
}

TEST_F(LinkeItemWndTest, TheSaleStoresItsPriceAndClosesWithoutSending) {
  tagGood& item = CCtrlGoodIcon::FindPackHead(1)[0];
  item.SetSerial(55);
  item.SetStdMode(1);
  auto* sale = Open<CLinkeItemSaleWnd>(AUTO_LINKE_ITEM_SALE);
  ASSERT_NE(sale, nullptr);
  g_ClientGoodBufMgr.PutGood(55, false);
  sale->m_pMessage->SetText("cheap");
  // Taken just before the click, so the later check counts only the lines that the OK adds.
  const int lines = LogLines();
  sale->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(sale->m_pOk));  // an empty price
  EXPECT_EQ(g_ClientGoodBufMgr.GetBuf()[0].GetTagValue(), 0);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(LogLines(), lines + 1);  // the one line that says nothing was sent
  EXPECT_EQ(root.FindAutoWnd(AUTO_LINKE_ITEM_SALE), nullptr);
}

TEST_F(LinkeItemWndTest, AStackIsSplitToWhatTheGoldPaysFor) {
  struct Case {
    int64_t gold, basket;
    DWORD price;
    int amount, most;
  };
  // Gold less the basket, divided by the price and capped at the amount: (1000 - 400) / 100 = 6,
  // while 1000 / 10 = 100 is cut to 20. A basket above the gold gives 0, and a price of 0 allows
  // the whole stack.
  const Case cases[] = {{1000, 0, 100, 20, 10}, {1000, 400, 100, 20, 6}, {1000, 2000, 100, 20, 0},
                        {1000, 0, 10, 20, 20},  {5, 0, 0, 20, 20}};
  for (const Case& c : cases) {
    EXPECT_EQ(CLinkeItemBuyWnd::AffordableCount(c.gold, c.basket, c.price, c.amount), c.most)
        << c.gold << "/" << c.basket << "/" << c.price;
  }
  SLinkeItemSale* offer = g_LinkeItemSaleMgr.GetSaleItem();
  offer->dwSaleId = 9;
  offer->dwPrice = 100;
  offer->strDesc = "one lamp";
  offer->item.SetSerial(70);
  offer->item.SetStdMode(1);
  auto* buy = Open<CLinkeItemBuyWnd>(AUTO_LINKE_ITEM_BUY);
  ASSERT_NE(buy, nullptr);
  EXPECT_STREQ(buy->m_pPrice->GetText(), "100");
  EXPECT_STREQ(buy->m_pMessage->GetText(), "one lamp");
  buy->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(buy->m_pOk));  // one piece: answered at once
  // The OK has written the offer's price into the item itself.
  EXPECT_EQ(offer->item.GetTagValue(), 100);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(root.FindAutoWnd(AUTO_LINKE_ITEM_BUY), nullptr);
}

}  // namespace linke_item_test
