// The exchange windows driven through the root window: the purchase grid and
// its scroll range, the face pictures, the confirmation and the buy request,
// the sale window's total and its request byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "net/handlers/FamilyFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/YuanBao.h"
#include "shop/YuanBaoWnds.h"
#include "tools/packwriter/YuanBaoWriter.h"
#include "world/Character.h"

namespace yuanbao_wnd_test {

using family_test::Message;
using packwriter::YuanBaoEntry;
using packwriter::YuanBaoListText;

constexpr int32_t kNotary = 902;

class YuanBaoWndTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    GetExchangeState()->talkTargetId = kNotary;
  }
  void TearDown() override {
    root.Msg(841, 0, 0);
    root.Msg(842, 0, 0);
    FamilyTest::TearDown();
  }
  CYuanBaoMgr& Mgr() { return g_pCharacter->m_YuanBao; }
  CYuanBaoBuyWnd* Buy() { return dynamic_cast<CYuanBaoBuyWnd*>(root.m_pYuanBaoBuy); }
  CYuanBaoSaleWnd* Sale() { return dynamic_cast<CYuanBaoSaleWnd*>(root.m_pYuanBaoSale); }
  // A listing of `count` vouchers, id 100 + i, face 1, price 10 + i.
  void FeedListing(int count, int header = 0) {
    std::vector<YuanBaoEntry> entries;
    for (int i = 0; i < count; i++) entries.push_back({100 + i, 1, 10 + i, 0});
    Feed(Message(1352, 0, static_cast<uint16_t>(header), 0, 0, YuanBaoListText(4, entries)));
  }
  static void Type(CCtrlEdit* edit, const std::string& text) {
    ASSERT_NE(edit, nullptr);
    edit->SetText("");
    for (char c : text) edit->OnChar(static_cast<BYTE>(c));
  }
};

TEST_F(YuanBaoWndTest, ThePurchaseGridScrollsByRowsOfFive) {
  Feed(Message(4627, 0, 12));  // the NPC opens the purchase window for point coupons
  ASSERT_NE(Buy(), nullptr);
  struct Case {
    int count, range;
  };
  for (const Case& c : {Case{23, 1}, Case{20, 0}, Case{3, 0}, Case{36, 4}}) {
    SCOPED_TRACE(c.count);
    FeedListing(c.count);
    ASSERT_NE(Buy(), nullptr);
    EXPECT_EQ(Buy()->m_pScroll->m_nRange, c.range);  // the listing reaches an open window
    root.Msg(841, 1, 0);
    ASSERT_NE(Buy(), nullptr);
    EXPECT_EQ(Buy()->m_pScroll->m_nRange, c.range);  // and one made after it
  }
  FeedListing(23);
  root.Msg(841, 1, 0);
  CYuanBaoBuyWnd* buy = Buy();
  buy->m_pScroll->SetPos(1);
  buy->Msg(CN_SCROLL, 0, reinterpret_cast<intptr_t>(buy->m_pScroll));
  for (int i = 0; i < CYuanBaoBuyWnd::kIcons; i++) {
    CYuanBaoIcon* icon = buy->m_pIcons[i];
    EXPECT_EQ(icon->m_nIndex, 5 + i);
    EXPECT_EQ(icon->IsShow() != 0, i < 18) << i;
  }
  EXPECT_STREQ(buy->m_pIcons[0]->m_pPrice->GetText(), "15");
}

TEST_F(YuanBaoWndTest, FacePicturesByTypeAndValue) {
  struct Case {
    int type;
    unsigned face;
    int picture;
  };
  const Case cases[] = {{0, 1, 388}, {0, 5, 385},  {0, 10, 386}, {0, 30, 387}, {0, 50, 379},
                        {1, 100, 458}, {1, 1000, 461}, {1, 30, 0}, {2, 1, 0},   {5, 100, 0}};
  for (const Case& c : cases) EXPECT_EQ(CYuanBaoIcon::FacePicture(c.type, c.face), c.picture) << c.type << "/" << c.face;
}

TEST_F(YuanBaoWndTest, ASelectedVoucherIsConfirmedThenBought) {
  Feed(Message(4627, 0, 12));
  Feed(Message(1352, 0, 0, 0, 0, YuanBaoListText(4, {{71, 30, 3000}, {72, 10, 1200}, {73, 5, 700}})));
  CYuanBaoBuyWnd* buy = Buy();
  ASSERT_NE(buy, nullptr);
  buy->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(buy->m_pOk));  // nothing selected: nothing asked
  EXPECT_TRUE(TakeAlerts().empty());
  // Listed by face: 5, 10, 30. A click on the second face selects it alone.
  CYuanBaoIcon* ten = buy->m_pIcons[1];
  ten->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(ten->m_pFace));
  buy->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(buy->m_pOk));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "确认以1200金币购买10点券吗？");
  EXPECT_EQ(box.nOkCode, 1630);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(26769, kNotary, 0, 0, 0, "72")});
  EXPECT_EQ(Buy(), nullptr);  // closed after the purchase

  Mgr().SetStatus(0, 0, true);
  Mgr().GetYuanBao(2)->SetStatusBit(0, true);
  EXPECT_EQ(CYuanBaoBuyWnd::BuyText(Mgr()), std::string("73\0" "71", 5));
  Feed(Message(4627, 0, 27));  // reputation: its own question
  Mgr().SetStatus(2, 0, true);
  Buy()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Buy()->m_pOk));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"确认以3000金币购买30声望吗？"});
  Mgr().SetType(2);  // no question for other types
  Buy()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Buy()->m_pOk));
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(YuanBaoWndTest, TheSaleWindowTotalsAndSendsEveryFaceValue) {
  g_pCharacter->SetCurrencyAmount(1000, 2);
  Feed(Message(4627, 0, 13));
  CYuanBaoSaleWnd* sale = Sale();
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->GetClassFrame(), 109);
  EXPECT_STREQ(sale->m_pTotal->GetText(), "0");
  Type(sale->m_pIcons[0]->m_pPrice, "1500");
  Type(sale->m_pIcons[0]->m_pQuantity, "2");
  Type(sale->m_pIcons[1]->m_pPrice, "9a00");  // digits only
  Type(sale->m_pIcons[1]->m_pQuantity, "3");
  EXPECT_STREQ(sale->m_pTotal->GetText(), "5,700");
  EXPECT_EQ(Mgr().GetProto(1)->m_dwPrice, 900u);
  // A leaving notice comes a frame late with the value of its time: the
  // edit's value now is what counts.
  CYuanBaoProtoIcon* first = sale->m_pIcons[0];
  first->Msg(CN_EDIT_BLUR, 0, reinterpret_cast<intptr_t>(first->m_pPrice));
  first->Msg(CN_EDIT_BLUR, 0, reinterpret_cast<intptr_t>(first->m_pQuantity));
  EXPECT_STREQ(sale->m_pTotal->GetText(), "5,700");
  sale->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(sale->m_pOk));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(
                            26769, kNotary, 0, 0, 0,
                            std::string("3\0" "1\0" "1500\0" "2\0" "5\0" "900\0" "3\0" "10\0" "0\0" "0\0" "30\0" "0\0" "0", 32))});
  EXPECT_EQ(Sale(), nullptr);

  // The example of the exchange: only face 5, at 800, two of them.
  Feed(Message(4627, 0, 13));
  Mgr().GetProto(1)->m_dwPrice = 800;
  Mgr().GetProto(1)->m_nQuantity = 2;
  EXPECT_EQ(CYuanBaoSaleWnd::SaleText(Mgr()),
            std::string("3\0" "1\0" "0\0" "0\0" "5\0" "800\0" "2\0" "10\0" "0\0" "0\0" "30\0" "0\0" "0", 29));
  Feed(Message(4627, 0, 28));  // reputation's frame
  ASSERT_NE(Sale(), nullptr);
  EXPECT_EQ(Sale()->GetClassFrame(), 161);
  EXPECT_EQ(Sale()->m_pIcons[3]->m_pFace->m_nSkinType, 461);
}

}  // namespace yuanbao_wnd_test
