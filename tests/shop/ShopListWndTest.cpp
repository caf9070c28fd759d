// The registration form, the shop list, the bill and the sale confirmation
// driven through the root window: the requests they send byte for byte, the
// selection and page buttons, and the views they ask for by a shop's status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/SymboledEdit.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "net/handlers/FamilyFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "shop/ShopListWnds.h"
#include "tools/packwriter/ShopWriter.h"
#include "tools/server/DemoGame.h"

namespace shop_list_wnd_test {

using family_test::Message;
using namespace packwriter;

// Opens shop windows through root codes or fed server messages, works their controls, and compares
// the requests that come out with messages built by hand. TakeSent, TakeAlerts and TakePosts hand
// over what has gathered and empty it, so each check sees only what happened since the last take.
// What the windows show and ask for comes from the shared CShopMgr, so a test feeds its records
// before it acts. The last test closes the circle by letting the demo server answer the requests.
std::string Word32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class ShopListWndTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    // The expected requests below carry this id as their target.
    GetExchangeState()->talkTargetId = 901;
    // The manager is reached through a global, so shop data is emptied before each test; Clear
    // does not empty the point-shop list.
    Shops().Clear();
  }
  void TearDown() override {
    // Type 0 closes a window. Code 846 is not among these, so the test that opens it closes it
    // itself.
    for (UINT code : {843u, 844u, 845u, 848u, 927u, 928u, 929u}) root.Msg(code, 0, 0);
    FamilyTest::TearDown();
  }
  static CShopMgr& Shops() { return g_pGlobalData->m_ShopMgr; }
  // Sends the click notice with the address of the button, with no mouse position involved. A
  // failed ASSERT here leaves only this helper, and the calling test goes on.
  static void Click(CControl* wnd, CControl* button) {
    ASSERT_NE(button, nullptr);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
  // A list page of shops with these statuses.
  void FeedList(UINT type, const std::vector<uint16_t>& statuses, int page, int pages, int mode = 1, int kind = 1) {
    std::string body;
    for (size_t i = 0; i < statuses.size(); i++) {
      // Ids count up from 50, so an expected 51 means the second row.
      body += ShopListEntryBytes({static_cast<uint32_t>(50 + i), "Ann", "shop" + std::to_string(i), "2008-03-01",
                                  "notice", statuses[i], 1000});
    }
    // One word carries both numbers, kind in the low byte and mode in the high one: kind 1 with
    // mode 2 is 513.
    Feed(Message(type, 0x3F800000, static_cast<uint16_t>(pages), static_cast<uint16_t>(kind | mode << 8),
                 static_cast<uint16_t>(page), body));
  }
  // Null when the window is shut or is of another class; ask again after a feed instead of keeping
  // an old pointer.
  CShopListWndQ* List(bool point = false) {
    return dynamic_cast<CShopListWndQ*>(point ? root.m_pPointShopList : root.m_pShopList);
  }
};

TEST_F(ShopListWndTest, TheFormSendsTheCategoryAndTheName) {
  // The body is one category byte followed by the name: 0 for the first category, 1 for the
  // second, and 0 again for a text that matches neither. The zero byte in front is why those
  // bodies need an explicit length, such as 6 for a zero and "Wares".
  struct Case {
    const char* what;
    UINT code;
    const char* category;  // the category edit's text, null as created
    const char* name;
    std::vector<std::string> sent;
    std::vector<std::string> alerts;
  } cases[] = {
      {"first category", 843, nullptr, "Wares", {Message(26769, 901, 0, 0, 0, std::string("\0Wares", 6))}, {}},
      {"second category", 843, "成品类", "Wares", {Message(26769, 901, 0, 0, 0, "\x01Wares")}, {}},
      {"no category matches", 843, "other", "W", {Message(26769, 901, 0, 0, 0, std::string("\0W", 2))}, {}},
      {"point shops have one", 927, nullptr, "Pts", {Message(26769, 901, 0, 0, 0, std::string("\0Pts", 4))}, {}},
      {"no name", 843, nullptr, "", {}, {"请先填写店名"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.Msg(c.code, 1, 0);
    auto* form = dynamic_cast<CShopCreateWndQ*>(c.code == 843 ? root.m_pShopCreate : root.m_pPointShopCreate);
    ASSERT_NE(form, nullptr);
    // With a single category there is nothing to drop down, so the point form has no such button.
    EXPECT_EQ(form->m_pDrop == nullptr, c.code == 927);
    if (c.category) form->m_pCategory->SetText(c.category);
    form->m_pName->GetEdit()->SetText(c.name);
    Click(form, form->m_pOk);
    // An empty name must stop the request as well as raise the alert, so both lists are compared
    // in every case.
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(TakeAlerts(), c.alerts);
    // Closing the form lets the next case start from the category it is created with.
    root.Msg(c.code, 0, 0);
  }
  root.Msg(843, 1, 0);
  auto* form = dynamic_cast<CShopCreateWndQ*>(root.m_pShopCreate);
  form->m_pName->GetEdit()->SetText("Wares");
  Click(form, form->m_pCheck);
  // The check sends the bare name, without the category byte.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(436, 901, 0, 0, 0, "Wares")});
}

TEST_F(ShopListWndTest, PageButtonsFollowThePage) {
  // The previous button needs a page above 1, the next button a page below the count. The last
  // case leaves page 2 of 3 open for the clicks that follow.
  struct Case {
    int page, pages;
    bool prev, next;
  } cases[] = {{1, 1, false, false}, {1, 3, false, true}, {3, 3, true, false}, {2, 3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.pages));
    FeedList(1461, {1}, c.page, c.pages);
    CShopListWndQ* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_pPrev->IsShow() != 0, c.prev);
    EXPECT_EQ(list->m_pNext->IsShow() != 0, c.next);
  }
  // Page 2 of 3 asks for pages 1 and 3 with the list's kind and mode.
  Click(List(), List()->m_pPrev);
  Click(List(), List()->m_pNext);
  List()->Msg(CN_CHOICE, 0, 0);  // a category chosen: its first page
  // No answer is fed between the clicks, so the list stays on page 2 and they ask for 1 and 3.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{Message(1204, 901, 0, 1 | 1 << 8, 1), Message(1204, 901, 0, 1 | 1 << 8, 3),
                                                  Message(1204, 901, 0, 0 | 1 << 8, 1)}));
}

TEST_F(ShopListWndTest, APressSelectsARowAndTheStatusChoosesTheView) {
  // Row 0 is open, row 1 is for sale and row 2 is closed.
  FeedList(1461, {1, 2, 0}, 1, 1, 2);
  CShopListWndQ* list = List();
  ASSERT_NE(list, nullptr);
  const auto press = [&](int x, int y) { list->OnLeftButtonDown(x, y); };
  clock.now = 500;
  struct Case {
    const char* what;
    int x, y;
    // The first case selects row 1 so that the ignored presses after it have something to keep; a
    // reset to row 0 would show. Rows are 21 high from y 121: y 147 is 26 down, row 1, and y 186
    // is 65 down, past the three rows. The edges 36, 264 and 121 are themselves outside.
    int selected;
  } cases[] = {
      {"second row", 100, 121 + 21 + 5, 1},
      {"left of the list", 36, 121 + 5, 1},
      {"right of the list", 264, 121 + 5, 1},
      {"above the list", 100, 121, 1},
      {"below the last row", 100, 121 + 3 * 21 + 2, 1},
      {"third row", 263, 121 + 2 * 21 + 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press(c.x, c.y);
    EXPECT_EQ(list->selected, c.selected);
  }
  // The press stamps the time of the test clock set above.
  EXPECT_EQ(list->selectTime, 500u);
  // A closed shop asks nothing; one for sale view 3; an open one view 1.
  list->OnLeftButtonDClick(0, 0);
  EXPECT_TRUE(TakeSent().empty());
  press(100, 121 + 21 + 5);
  // The double click at 0, 0 is outside the rows, so it acts on the selected row and not on the
  // place clicked.
  list->OnLeftButtonDClick(0, 0);
  press(100, 121 + 5);
  Click(list, list->m_pEnter);
  // The high byte is the view and the low byte the list kind: 1 | 3 << 8 is 769 for the shop for
  // sale, and 257 for the open one.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{Message(1460, 901, 51, 0, 1 | 3 << 8),
                                                  Message(1460, 901, 50, 0, 1 | 1 << 8)}));
  // A new list resets the selection.
  FeedList(1461, {1, 1}, 1, 1);
  EXPECT_EQ(list->selected, 0);

  // The point list asks only for open shops, through its own request.
  FeedList(1463, {2, 1}, 1, 1, 1, 0);
  CShopListWndQ* points = List(true);
  ASSERT_NE(points, nullptr);
  points->QueryShop();
  // Row 0 is for sale and sent nothing; row 1, shop 51, is open and gives the only request.
  points->selected = 1;
  points->QueryShop();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1462, 901, 51, 0, 0 | 1 << 8)});
}

TEST_F(ShopListWndTest, TheBillOffersFiveDaysAndAsksForTheChosenOne) {
  ShopRecord shop;
  shop.shopId = 77;
  shop.category = 1;
  // The bill needs three messages: the record gives the shop id 77 for later requests, the terms
  // give the server time the dates count from, and the log itself opens the window.
  Feed(Message(693, 0, 2, 0, 0, ShopRecordBytes(shop)));
  Feed(Message(437, 0, 0, 0, 0, ShopTermsBytes({0, 0, 0, 0, 0, 1204329600})));  // 1 March 2008
  Feed(Message(1205, 0, 0, 0, 0, SaleLogBytes("2008-03-01", {{"cloth", 2, 3000}})));
  auto* bill = dynamic_cast<CShopBillWnd*>(root.m_pShopBill);
  ASSERT_NE(bill, nullptr);
  EXPECT_STREQ(bill->m_pDate->GetText(), "2008-03-01");
  // The choices are shared by all drop lists, so leftovers are cleared before the button fills
  // them.
  CEditPoper::ClearChoice();
  Click(bill, bill->m_pDrop);
  std::vector<std::string> dates;
  for (const auto& choice : CEditPoper::Choices()) dates.push_back(choice.strText);
  // Today and the four days before it, by the server time; the leap day falls in between.
  EXPECT_EQ(dates, (std::vector<std::string>{"2008-03-01", "2008-02-29", "2008-02-28", "2008-02-27", "2008-02-26"}));
  root.Msg(WND_CHOICE_LIST, 0, 0);
  bill->m_pDate->SetText("2008-02-29");
  bill->Msg(CN_CHOICE, 1, 0);
  bill->m_pDate->SetText("");
  bill->Msg(CN_CHOICE, 1, 0);  // no date: nothing
  // Two choices were sent but only the dated one asks, with the date as text in the body.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(692, 901, 77, 0, 5 | 1 << 8, "2008-02-29")});
}

TEST_F(ShopListWndTest, TheSaleConfirmationNeedsAPrice) {
  root.Msg(848, 1, 0);
  auto* confirm = dynamic_cast<CShopSaleCFMWnd*>(root.m_pShopSaleCfm);
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->m_pOk->IsEnable());
  confirm->m_pPrice->SetText("5000");
  // The notice is sent by hand with the new value and the address of the edit; the OK button
  // follows it.
  confirm->Msg(CN_EDIT_CHANGE, 5000, reinterpret_cast<intptr_t>(confirm->m_pPrice));
  EXPECT_TRUE(confirm->m_pOk->IsEnable());
  // Drops the posts made so far, so that posts[0] below comes from the click.
  TakePosts();
  Click(confirm, confirm->m_pOk);
  const std::vector<family_test::SPost> posts = TakePosts();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts[0].code, 1321u);
  EXPECT_EQ(posts[0].type, 7);
  // The data is the address of the price as text, not the number.
  EXPECT_STREQ(reinterpret_cast<const char*>(posts[0].data), "5000");
}

}  // namespace shop_list_wnd_test

namespace shop_list_wnd_test {

// The demo town's shop keeper: a talk lists its three shops, the open one's
// visit fills the goods and the one for sale opens the purchase view.
TEST_F(ShopListWndTest, TheDemoShopKeeperListsThreeShops) {
  demogame::SDemoGame game;
  // Plays the server: runs one request through the demo game, feeds every reply to the client and
  // returns how many there were.
  const auto serve = [&](const std::string& request) {
    std::vector<std::string> replies;
    demogame::Serve(game, request, replies);
    for (const std::string& reply : replies) Feed(reply);
    return replies.size();
  };
  ASSERT_EQ(serve(Message(1010, demogame::kShopKeeper)), 1u);
  const auto& list = Shops().shopList;
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetStatus(0), 1);
  EXPECT_EQ(list.GetStatus(1), 0);
  EXPECT_EQ(list.GetStatus(2), 2);
  ASSERT_NE(List(), nullptr);
  List()->selected = 0;
  List()->QueryShop();
  // Requests caused by the replies are not served in this loop; they wait for the next TakeSent.
  for (const std::string& request : TakeSent()) serve(request);
  EXPECT_EQ(Shops().simpleData.GetShopId(), 61u);
  // One root member holds either view, so the class name tells which opened. The open shop fills
  // simpleData and the goods window; the one for sale fills shopData and the purchase window.
  EXPECT_STREQ(root.m_pShopItem->GetDTIName(), "CShopItemWndQ");
  List()->selected = 2;
  List()->QueryShop();
  for (const std::string& request : TakeSent()) serve(request);
  EXPECT_EQ(Shops().shopData.GetSalePrice(), 80000u);
  EXPECT_STREQ(root.m_pShopItem->GetDTIName(), "CShopSaleWndQ");
  root.Msg(846, 0, 0);
}

}  // namespace shop_list_wnd_test
