// The new mall window (4430) and its small windows driven through the root:
// the item grids scroll only while rows remain, the page strip follows the
// pages in sixes and the focus page, the figure's facing wraps, the request
// lock of type 7 touches only the type tabs, the buttons' requests and
// codes, the slot kinds of the grids; the trade window's modes, its receiver
// check and the basket returned on every close; the cut-price window's
// choices and flag; the bless-time kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "net/handlers/FamilyFixture.h"
#include "platform/win32/Shell.h"
#include "shop/NewMallGoods.h"
#include "controls/EmbedIE.h"
#include "shop/MallTradeWnds.h"
#include "shop/ShoppingMallNewWnd.h"
#include "model/shop/TradeHelperNew.h"
#include "tools/packwriter/MallWriter.h"
#include "world/Character.h"

namespace new_mall_wnd_test {

using family_test::Message;
using family_test::SPost;
using packwriter::MallGood;

// Fixture for the mall windows: a window is opened and closed by its code through the root, and
// clicks go to it as messages. The goods lists, pages, request lock and basket live in static or
// singleton state outside the windows, so they outlast a test, and both SetUp and TearDown reset
// them.
class NewMallWndTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ASSERT_NE(g_pCharacter, nullptr);
    g_pCharacter->ClearPacks();
    // The basket's reserve is a static count that the tests compare with exactly 0 or 1, so a
    // count left from an earlier test would fail them.
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    Model().Clear();
  }
  void TearDown() override {
    // The windows close while the model and the base fixture still stand, because closing works on
    // the model: the mall window empties its lists as it goes.
    for (int code : {AUTO_SHOPPING_MALL_TRADE, AUTO_CUT_PRICE_TRADE, AUTO_BLESS_TIME, AUTO_SHOPPING_MALL_NEW}) {
      root.Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    // Picking a type tab stores the clock in this tick. A test that ends before the lock runs out
    // would otherwise hand the lock to the next one.
    Model().m_dwRequestTick = 0;
    Model().Clear();
    FamilyTest::TearDown();
  }
  static CTradeHelperNew& Model() { return *CTradeHelperNew::Self(); }
  // Opens the window of a code and looks it up again. The result is null both when nothing is open
  // under the code and when the window there is not a W, so a caller has to check it before use.
  template <class W>
  W* Open(int code, intptr_t data = 0) {
    root.Msg(code, AUTO_TYPE_OPEN, data);
    return dynamic_cast<W*>(root.FindAutoWnd(code));
  }
  CShoppingMallNewWnd* OpenMall() { return Open<CShoppingMallNewWnd>(AUTO_SHOPPING_MALL_NEW); }
  // Hands the click straight to the window, past the mouse and the control's own state, so a
  // hidden, disabled or unsized control can be clicked too. For a radio group, type carries the
  // chosen index. A failed assertion leaves just this helper; the calling test runs on.
  static void Click(CControl* wnd, CControl* control, intptr_t type = 0) {
    ASSERT_NE(control, nullptr);
    wnd->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(control));
  }
  // A radio group's click: the index selected first, as the group does.
  static void Pick(CControl* wnd, CCtrlRadioGroup* group, int index) {
    ASSERT_NE(group, nullptr);
    group->SetState(index);
    Click(wnd, group, index);
  }
  // Gives one string per button the group holds at the moment, so the size of the result also
  // tells how many pages or sub-types are offered. A button without text counts as an empty
  // string.
  static std::vector<std::string> Captions(const CCtrlRadioGroup* group) {
    std::vector<std::string> out;
    for (CCtrlButtonS* button : group->m_Buttons) out.push_back(button->m_szText ? button->m_szText : "");
    return out;
  }
  // Builds goods by parsing the same record bytes a message would carry. The key comes back as
  // GetSerial() and the amount as GetAmount(), which is what the tests compare.
  static tagGood Goods(uint32_t key, uint16_t amount = 1) {
    tagGood goods;
    goods.SetData(reinterpret_cast<const BYTE*>(packwriter::MallGoodBytes({key, 10, "g", 1, amount}).data()));
    return goods;
  }
  // A shelf of `count` goods in pack 18, as the buy menu brings it.
  void FeedShelf(int count) {
    // Keys run from 100 and each goods has an amount of 5, so slot i holds key 100 + i: with a
    // count of 3, key 101 lies in slot 1. Requests sent meanwhile are dropped, so that a test sees
    // its own alone.
    std::vector<MallGood> shelf;
    for (int i = 0; i < count; i++) shelf.push_back({static_cast<uint32_t>(100 + i), 10, "g", 1, 5});
    Feed(Message(645, 901, static_cast<uint16_t>(count), 2, 3, packwriter::MallShelfBody(shelf)));
    TakeSent();
  }
  // Taking the posts empties the record, so those with other codes are lost here. Check one code
  // per step, or collect them all with TakePosts().
  std::vector<SPost> PostsOf(UINT code) {
    std::vector<SPost> out;
    for (const SPost& p : TakePosts()) {
      if (p.code == code) out.push_back(p);
    }
    return out;
  }
  // The parameter is a reference to an array of exactly kGridSlots, so an array of another size
  // does not compile. Each number is the position in the goods list that the slot shows after
  // scrolling.
  static std::vector<int> GridSlots(CCtrlGoodIcon* const (&slots)[CShoppingMallNewWnd::kGridSlots]) {
    std::vector<int> out;
    for (CCtrlGoodIcon* slot : slots) out.push_back(slot->GetIndex());
    return out;
  }
};

// ---- the mall window --------------------------------------------------------------------

TEST_F(NewMallWndTest, TheGridsScrollARowOnlyWhileRowsRemainBelow) {
  // A grid shows two rows of three, and the range is the number of rows beyond those two, not
  // below 0. 5 goods fill 2 rows, range 0; 7 need 3 rows, range 1; 12 need 4 rows, range 2. A
  // second step down therefore moves just the last case.
  struct Case {
    int goods;
    int afterDown, afterTwoDowns;
    int range;
  } const cases[] = {{5, 0, 0, 0}, {7, 1, 1, 1}, {12, 1, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    // The lists are filled before the window opens, since the bar's range is checked straight
    // after opening. Each case fills them anew because closing the window empties the model.
    Model().m_CutPrice.assign(c.goods, Goods(1));
    Model().m_Wardrobe.assign(c.goods, Goods(2));
    CShoppingMallNewWnd* wnd = OpenMall();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_pCutPriceBar->m_nRange, std::max(c.range, 0));
    Click(wnd, wnd->m_pCutPriceDown);
    EXPECT_EQ(wnd->m_nCutPriceRow, c.afterDown);
    Click(wnd, wnd->m_pCutPriceDown);
    EXPECT_EQ(wnd->m_nCutPriceRow, c.afterTwoDowns);
    EXPECT_EQ(wnd->m_pCutPriceBar->GetPos(), c.afterTwoDowns);
    // The first slot shows row * 3 and the last row * 3 + 5. With 12 goods at row 2 that is 6 and
    // 11, the last goods of the list.
    EXPECT_EQ(GridSlots(wnd->m_pCutPrice)[0], c.afterTwoDowns * 3);
    EXPECT_EQ(GridSlots(wnd->m_pCutPrice)[5], c.afterTwoDowns * 3 + 5);
    // One step here against two on the other grid: with 12 goods the wardrobe must stand at row 1
    // while the cut-price grid is at row 2, so a shared row would show up.
    Click(wnd, wnd->m_pWardrobeDown);
    EXPECT_EQ(wnd->m_nWardrobeRow, c.afterDown) << "the wardrobe scrolls on its own";
    // Three steps up are one more than the deepest row reached, 2, so the last one runs into the
    // upper limit in all cases.
    Click(wnd, wnd->m_pCutPriceUp);
    Click(wnd, wnd->m_pCutPriceUp);
    Click(wnd, wnd->m_pCutPriceUp);
    EXPECT_EQ(wnd->m_nCutPriceRow, 0) << "never above the first row";
    root.Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_CLOSE, 0);
  }
}

TEST_F(NewMallWndTest, TheScrollBarMovesItsGrid) {
  // 12 goods make 4 rows, so row 2 is the furthest the bar can ask for.
  Model().m_Wardrobe.assign(12, Goods(2));
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  wnd->m_pWardrobeBar->ReSize(10, 54);  // as its pictures size it
  wnd->m_pWardrobeBar->SetEnable(1);
  wnd->m_pWardrobeBar->SetPos(2);
  // The bar's position and the message's value agree, here and below, so the test holds whichever
  // of the two the window reads.
  wnd->Msg(CN_SCROLL, 2, reinterpret_cast<intptr_t>(wnd->m_pWardrobeBar));
  EXPECT_EQ(wnd->m_nWardrobeRow, 2);
  EXPECT_EQ(GridSlots(wnd->m_pWardrobe), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  wnd->m_pWardrobeBar->SetEnable(0);
  wnd->m_pWardrobeBar->SetPos(0);
  wnd->Msg(CN_SCROLL, 0, reinterpret_cast<intptr_t>(wnd->m_pWardrobeBar));
  EXPECT_EQ(wnd->m_nWardrobeRow, 2) << "a disabled bar moves nothing";
}

TEST_F(NewMallWndTest, ThePageStripShowsSixPagesAndShiftsOnPreviousAndNext) {
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  // Pages count from 0 in the model and from 1 in the captions. 13 pages split into strips
  // starting at 0, 6 and 12, the last with a single page.
  Model().m_nShownType = 1;
  Model().m_nPageGoods = 10;
  Model().m_nPageCount = 13;
  wnd->Update();
  EXPECT_EQ(Captions(wnd->m_pPages), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  Click(wnd, wnd->m_pPrevPage);
  EXPECT_EQ(Model().m_nCurPage, 0) << "nothing before the first page";
  // Five steps lead to page 5, still in the first strip, with button 5 - 0 = 5 selected. The sixth
  // reaches page 6, which starts the next strip: captions 7 to 12 and button 6 - 6 = 0.
  for (int i = 0; i < 5; i++) Click(wnd, wnd->m_pNextPage);
  EXPECT_EQ(Model().m_nCurPage, 5);
  EXPECT_EQ(wnd->m_pPages->m_nSelected, 5);
  Click(wnd, wnd->m_pNextPage);
  EXPECT_EQ(Model().m_nCurPage, 6);
  EXPECT_EQ(Captions(wnd->m_pPages), (std::vector<std::string>{"7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(wnd->m_pPages->m_nSelected, 0);
  Click(wnd, wnd->m_pPrevPage);
  EXPECT_EQ(Captions(wnd->m_pPages), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(wnd->m_pPages->m_nSelected, 5);
  // The strip's own button, then the last strip with its one page.
  Pick(wnd, wnd->m_pPages, 2);
  EXPECT_EQ(Model().m_nCurPage, 2);
  Model().m_nFocusPage = 12;
  wnd->Update();
  EXPECT_EQ(Captions(wnd->m_pPages), std::vector<std::string>{"13"});
  Click(wnd, wnd->m_pNextPage);
  EXPECT_EQ(Model().m_nCurPage, 12) << "nothing after the last page";
}

TEST_F(NewMallWndTest, AFocusPageMovesTheStripAndZeroLeavesThePage) {
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  Model().m_nShownType = 3;
  Model().m_nPageGoods = 7;
  Model().m_nPageCount = 13;
  // The strip starts at the multiple of six at or below the page: for 11 that is 6, so button 11 -
  // 6 = 5 is selected and the first caption is 7. Once taken, the focus page is set to -1, so a
  // later Update does not jump again.
  Model().m_nFocusPage = 11;
  wnd->Update();
  EXPECT_EQ(Model().m_nCurPage, 11);
  EXPECT_EQ(Model().m_nFocusPage, -1);
  EXPECT_EQ(wnd->m_nFirstPage, 6);
  EXPECT_EQ(Captions(wnd->m_pPages).front(), "7");
  EXPECT_EQ(wnd->m_pPages->m_nSelected, 5);
  Model().m_nCurPage = 3;
  Model().m_nFocusPage = 0;
  wnd->Update();
  EXPECT_EQ(Model().m_nCurPage, 3);
  EXPECT_EQ(Model().m_nFocusPage, 0) << "a focus of 0 is not taken";
}

TEST_F(NewMallWndTest, UpdateShowsTheShelvesOfTheStyleFromTheCurrentPage) {
  // 30 goods fill page 1 in each style: goods 10 to 19, 7 to 13 or 12 to 23. With fewer, the count
  // of visible shelves could fall short of perPage.
  FeedShelf(30);
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  struct Case {
    int style, perPage;
  } const cases[] = {{CTradeHelperNew::STYLE_ICON, 10}, {CTradeHelperNew::STYLE_FUNC, 7}, {CTradeHelperNew::STYLE_CLOTH, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Model().m_nShownType = 2;
    Model().m_nShelfStyle = c.style;
    Model().m_nPageGoods = c.perPage;
    Model().m_nPageCount = 2;
    Model().m_nCurPage = 1;
    wnd->Update();
    int shown = 0;
    // A shelf counts when it is visible and its array belongs to the case's style. The plain 0, 1
    // and 2 have to match the values of STYLE_ICON, STYLE_FUNC and STYLE_CLOTH, or shown stays 0.
    for (CControl* s : wnd->m_pIconShelves) shown += s->IsShow() && c.style == 0;
    for (CControl* s : wnd->m_pFuncShelves) shown += s->IsShow() && c.style == 1;
    for (CControl* s : wnd->m_pClothShelves) shown += s->IsShow() && c.style == 2;
    EXPECT_EQ(shown, c.perPage);
    int others = 0;
    for (CControl* s : wnd->m_pIconShelves) others += s->IsShow() && c.style != 0;
    for (CControl* s : wnd->m_pFuncShelves) others += s->IsShow() && c.style != 1;
    for (CControl* s : wnd->m_pClothShelves) others += s->IsShow() && c.style != 2;
    EXPECT_EQ(others, 0);
  }
  // The cloth style ran last, so its page is still on show: page 1 of 12 goods starts at 1 * 12 =
  // 12 and ends at 12 + 11 = 23. Reordering the cases would break these two checks.
  EXPECT_EQ(wnd->m_pClothShelves[0]->m_pSlot->GetIndex(), 12);
  EXPECT_EQ(wnd->m_pClothShelves[11]->m_pSlot->GetIndex(), 23);
}

TEST_F(NewMallWndTest, TheTurnButtonsWrapTheFacingAndTheFigureButtonsCycle) {
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  // The facing runs from 0 to 7 and wraps at both ends. The case sets the window's value alone;
  // the previewed figure's m_nDir has to follow from the click.
  struct Case {
    int from;
    bool up;
    int to;
  } const cases[] = {{7, true, 0}, {0, false, 7}, {4, true, 5}, {4, false, 3}};
  for (const Case& c : cases) {
    wnd->m_nFacing = c.from;
    Click(wnd, c.up ? wnd->m_pTurnUp : wnd->m_pTurnDown);
    EXPECT_EQ(wnd->m_nFacing, c.to) << c.from << (c.up ? " up" : " down");
    EXPECT_EQ(Model().m_GoodsPreviewer.m_Figure.m_nDir, c.to);
  }
  // The action is back at 0 after four clicks and the backdrop after five, so the two cycles have
  // different lengths. The fifth action click also shows that the new value reaches the previewed
  // figure.
  for (int i = 1; i <= 4; i++) Click(wnd, wnd->m_pAction);
  EXPECT_EQ(wnd->m_nAction, 0);
  Click(wnd, wnd->m_pAction);
  EXPECT_EQ(Model().m_GoodsPreviewer.m_Figure.m_nAction, 1);
  for (int i = 1; i <= 4; i++) Click(wnd, wnd->m_pBackdrop);
  EXPECT_EQ(wnd->m_nBackdrop, 4);
  Click(wnd, wnd->m_pBackdrop);
  EXPECT_EQ(wnd->m_nBackdrop, 0);
  // The name edit names the figure.
  wnd->m_pName->SetText("Bo");
  wnd->Msg(CN_EDIT_CHANGE, 0, reinterpret_cast<intptr_t>(wnd->m_pName));
  EXPECT_STREQ(Model().m_GoodsPreviewer.m_szShowName, "Bo");
}

TEST_F(NewMallWndTest, TheRequestLockOfTypeSevenTouchesOnlyTheTypeTabs) {
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  Model().m_nShownType = 1;
  wnd->Update();
  // Both cases pick tab 0, so it is the shown type that decides how far the lock reaches. Under
  // type 1 the sub-type tabs and featured buttons are disabled and enabled along with the type
  // tabs; under type 7 they keep their state at both ends of the lock.
  struct Case {
    int type;
    bool othersFollow;
  } const cases[] = {{1, true}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Model().m_nShownType = c.type;
    wnd->m_pSubTypes->SetEnable(1);
    for (CControl* hot : wnd->m_pFeatured) hot->SetEnable(1);
    clock.now = 50000;
    Pick(wnd, wnd->m_pTypes, 0);
    wnd->OnDraw();
    EXPECT_FALSE(wnd->m_pTypes->IsEnable());
    EXPECT_EQ(wnd->m_pSubTypes->IsEnable(), !c.othersFollow);
    EXPECT_EQ(wnd->m_pFeatured[4]->IsEnable(), !c.othersFollow);
    // Exactly 1000 ms after the pick the lock still holds; at 51001 it ends. OnDraw does the work,
    // so moving the clock without a draw changes nothing. A tick of 0 afterwards means that no
    // lock runs.
    clock.now = 51000;
    wnd->OnDraw();
    EXPECT_FALSE(wnd->m_pTypes->IsEnable());
    // Left disabled, a type-7 lock leaves them so when it ends.
    wnd->m_pSubTypes->SetEnable(0);
    clock.now = 51001;
    wnd->OnDraw();
    EXPECT_TRUE(wnd->m_pTypes->IsEnable());
    EXPECT_EQ(wnd->m_pSubTypes->IsEnable(), c.othersFollow);
    EXPECT_EQ(Model().m_dwRequestTick, 0u);
  }
}

TEST_F(NewMallWndTest, ATypeTabAsksForItsShelfOnceTheSubTypeTabsExist) {
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  // The clock must not be 0 here, as a tick of 0 stands for no lock and the check below could not
  // tell them apart.
  clock.now = 9000;
  wnd->m_nFirstPage = 6;
  Pick(wnd, wnd->m_pTypes, 1);
  EXPECT_TRUE(TakeSent().empty()) << "no sub-type tabs yet";
  EXPECT_EQ(Model().m_dwRequestTick, 9000u) << "the lock starts all the same";
  EXPECT_EQ(wnd->m_nFirstPage, 0);
  const std::string body = packwriter::MallCatalogueBody({{1, {{11, "hats"}}}, {2, {{21, "pets"}, {22, "cats"}}}}, {});
  Model().PrepareShelf(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 0);
  // Type 2 has two sub-types in the catalogue above, and the index counts from 0, so 1 selects
  // "cats".
  Model().m_nShownType = 2;
  Model().m_nShownIndex = 1;
  wnd->Update();
  EXPECT_EQ(Captions(wnd->m_pSubTypes), (std::vector<std::string>{"pets", "cats"}));
  EXPECT_EQ(wnd->m_pSubTypes->m_nSelected, 1);
  TakeSent();
  Pick(wnd, wnd->m_pSubTypes, 1);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // Bytes 4 and 5 hold the message's number, low byte first: 0x03F7 is 1015. The rest of the
  // request is not compared.
  EXPECT_EQ(sent[0].substr(4, 2), std::string("\xF7\x03", 2)) << "1015";
}

TEST_F(NewMallWndTest, TheButtonsSendTheCouponOpenBlessTimeHelpAndCharge) {
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  TakePosts();
  Click(wnd, wnd->m_pCoupon);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1159)});
  Click(wnd, wnd->m_pBlessTime);
  EXPECT_NE(dynamic_cast<CBlessTimeWnd*>(root.FindAutoWnd(AUTO_BLESS_TIME)), nullptr);
  TakePosts();
  Click(wnd, wnd->m_pHelp);
  EXPECT_EQ(PostsOf(WND_HELP), (std::vector<SPost>{{WND_HELP, 1, 0}, {WND_HELP, 3, 5}}));
  EXPECT_STREQ(g_pShareText, "help/shop.txt");
  // The hook takes the page request in place of a real browser. It is process-wide state, so it is
  // removed right after the click.
  platform::SetWebPageHook([](const char*, void*) {}, nullptr);
  Click(wnd, wnd->m_pCharge);
  platform::SetWebPageHook(nullptr, nullptr);
  EXPECT_EQ(CEmbedIE::GetInstance()->m_nPageTag, CEmbedIE::TAG_CHARGE);
  Click(wnd, wnd->m_pClose);
  EXPECT_EQ(PostsOf(AUTO_SHOPPING_MALL_NEW), (std::vector<SPost>{{AUTO_SHOPPING_MALL_NEW, 0, 0}}));
  EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_NEW), nullptr);
}

TEST_F(NewMallWndTest, ClosingTheWindowEmptiesTheModel) {
  Model().m_Wardrobe.assign(3, Goods(2));
  Model().m_bCutPricePurchase = 1;
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  root.Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_CLOSE, 0);
  EXPECT_TRUE(Model().m_Wardrobe.empty());
  EXPECT_EQ(Model().m_bCutPricePurchase, 0);
}

TEST_F(NewMallWndTest, AWardrobeSlotDoesNothingAndACutPriceSlotBuysItsGoods) {
  Model().m_Wardrobe.assign(1, Goods(2));
  // The test sets no cut-price flag itself: the slot's own click has to lead to the cut-price
  // window, where the tests further down call SetCutPricePurchase() first.
  Model().m_CutPrice = {Goods(300, 4)};
  CShoppingMallNewWnd* wnd = OpenMall();
  ASSERT_NE(wnd, nullptr);
  TakePosts();
  wnd->m_pWardrobe[0]->OnLeftButtonUp(0, 0);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 0);
  EXPECT_EQ(Model().m_Wardrobe[0].GetSerial(), 2u);
  wnd->m_pCutPrice[0]->OnLeftButtonUp(0, 0);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 1);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CGoodPacks::kBasketPack)[0].GetSerial(), 300u);
  EXPECT_NE(dynamic_cast<CCutPriceTradeWnd*>(root.FindAutoWnd(AUTO_CUT_PRICE_TRADE)), nullptr);
}

// ---- the trade and cut-price windows ----------------------------------------------------

class MallTradeWndTest : public NewMallWndTest {
 protected:
  // One goods of the shelf in the basket, bought (0) or given (1): the model
  // opens the trade window.
  CShoppingMallTradeWnd* Basket(int mode) {
    FeedShelf(3);
    // The mode is set before the goods move, because that move opens the trade window, and the
    // window takes its mode from here.
    Model().m_nPurchaseMode = mode;
    CTradeHelperNew::ShelfToPushcart(101, 0);
    TakeSent();
    return dynamic_cast<CShoppingMallTradeWnd*>(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE));
  }
  static int ShelfAmount(int slot) { return CCtrlGoodIcon::FindPackHead(CTradeHelperNew::kShelfPack)[slot].GetAmount(); }
};

TEST_F(MallTradeWndTest, AGiftWithoutAReceiverIsRefusedAndTheWindowStays) {
  CShoppingMallTradeWnd* wnd = Basket(1);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nMode, CShoppingMallTradeWnd::MODE_GIFT);
  ASSERT_NE(wnd->m_pReceiver, nullptr);
  // With the message filled in, the receiver is the one thing missing, so the alert can have no
  // other cause.
  wnd->m_pMessage->SetText("hi");
  Click(wnd, wnd->m_pGift);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您还没有填写收礼人"});
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE), wnd);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 1);
}

TEST_F(MallTradeWndTest, InPurchaseModeBothButtonsCloseAndReturnTheGoods) {
  for (bool buy : {true, false}) {
    SCOPED_TRACE(buy);
    CShoppingMallTradeWnd* wnd = Basket(0);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nMode, CShoppingMallTradeWnd::MODE_PURCHASE);
    EXPECT_EQ(wnd->m_pReceiver, nullptr);
    // One of the 5 pieces lies in the basket, leaving 4. The second round starts from 5 again
    // because Basket() feeds a new shelf.
    EXPECT_EQ(ShelfAmount(1), 4);
    Click(wnd, buy ? wnd->m_pBuy : wnd->m_pCancel);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE), nullptr);
    EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 0);
    EXPECT_EQ(ShelfAmount(1), 5) << "the goods are back on the shelf";
  }
}

TEST_F(MallTradeWndTest, TheCloseButtonReturnsTheGoodsInGiftModeToo) {
  CShoppingMallTradeWnd* wnd = Basket(1);
  ASSERT_NE(wnd, nullptr);
  wnd->OnClickCloseButton();
  EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE), nullptr);
  EXPECT_EQ(ShelfAmount(1), 5);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(MallTradeWndTest, AGiftSendsThePurchaseAndTheSecondGiftButtonSetsModeTwo) {
  // The receiver and message travel as one text with a zero byte between them, and without a
  // message the zero byte is left out too. The length 6 is given because a plain literal would end
  // at that zero.
  struct Case {
    bool other;
    const char* message;
    uint16_t mode;
    std::string texts;
  } const cases[] = {
      {false, "", 1, "ann"},  // without a message, the receiver alone
      {true, "hi", 2, std::string("ann\0hi", 6)},
  };
  // Goods 101 of the shelf's NPC 901: one piece, picture 1, confirmed.
  const std::string record("\x65\0\0\0\x01\0\x01\0\x01\0\0\0", 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    CShoppingMallTradeWnd* wnd = Basket(1);
    ASSERT_NE(wnd, nullptr);
    wnd->m_pReceiver->SetText("ann");
    wnd->m_pMessage->SetText(c.message);
    Click(wnd, c.other ? wnd->m_pGiftOther : wnd->m_pGift);
    // The low byte is 1 and the high byte the gift mode: 1 | 1 << 8 is 257 for the first button, 1
    // | 2 << 8 is 513 for the other.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1014, 901, 1, 0, static_cast<uint16_t>(1 | c.mode << 8),
                                                           record + c.texts)});
    EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE), nullptr);
    EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 0);
  }
}

TEST_F(MallTradeWndTest, TheCutPriceWindowReopensTheBasketAsAPurchaseOrAGift) {
  struct Case {
    bool gift;
    int mode;
  } const cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gift);
    Model().m_CutPrice = {Goods(300, 4)};
    // The flag has to be set before the goods move: it makes the move open the cut-price window
    // instead of the trade window.
    CTradeHelperNew::SetCutPricePurchase(true);
    CTradeHelperNew::ShelfToPushcart(300, 0);
    auto* cut = dynamic_cast<CCutPriceTradeWnd*>(root.FindAutoWnd(AUTO_CUT_PRICE_TRADE));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE), nullptr);
    TakePosts();
    Click(cut, c.gift ? cut->m_pGift : cut->m_pBuy);
    EXPECT_EQ(PostsOf(AUTO_SHOPPING_MALL_TRADE).front(), (SPost{AUTO_SHOPPING_MALL_TRADE, 1, c.mode}));
    EXPECT_EQ(root.FindAutoWnd(AUTO_CUT_PRICE_TRADE), nullptr);
    EXPECT_EQ(Model().m_bCutPricePurchase, 0) << "cleared as the window went";
    auto* trade = dynamic_cast<CShoppingMallTradeWnd*>(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE));
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->m_nMode, c.mode);
    EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 1) << "the basket waits in the trade window";
    // Closing gives the basket back, so the next case starts with an empty one.
    trade->OnClickCloseButton();
  }
}

TEST_F(MallTradeWndTest, TheCutPriceCancelEmptiesTheBasket) {
  Model().m_CutPrice = {Goods(300, 4)};
  CTradeHelperNew::SetCutPricePurchase(true);
  CTradeHelperNew::ShelfToPushcart(300, 0);
  auto* cut = dynamic_cast<CCutPriceTradeWnd*>(root.FindAutoWnd(AUTO_CUT_PRICE_TRADE));
  ASSERT_NE(cut, nullptr);
  Click(cut, cut->m_pCancel);
  EXPECT_EQ(root.FindAutoWnd(AUTO_CUT_PRICE_TRADE), nullptr);
  EXPECT_EQ(root.FindAutoWnd(AUTO_SHOPPING_MALL_TRADE), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack), 0);
  EXPECT_EQ(Model().m_CutPrice[0].GetAmount(), 4) << "the goods are back in the list";
  EXPECT_TRUE(TakeSent().empty());
}

// ---- the bless-time window --------------------------------------------------------------

TEST_F(NewMallWndTest, TheBlessTimeChoicesSendTheirKindsAndClose) {
  // The kinds are not consecutive: the third choice sends 5. The array needs an entry for each of
  // the kChoices buttons, since the loop indexes it by choice. As a choice closes the window, each
  // round opens it again.
  const uint16_t kinds[] = {1, 2, 5};
  for (int i = 0; i < CBlessTimeWnd::kChoices; i++) {
    auto* wnd = Open<CBlessTimeWnd>(AUTO_BLESS_TIME);
    ASSERT_NE(wnd, nullptr);
    Click(wnd, wnd->m_pChoices[i]);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(289, 0, 0, 0, kinds[i])}) << i;
    EXPECT_EQ(root.FindAutoWnd(AUTO_BLESS_TIME), nullptr);
  }
  auto* wnd = Open<CBlessTimeWnd>(AUTO_BLESS_TIME);
  ASSERT_NE(wnd, nullptr);
  Click(wnd, wnd->m_pClose);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(root.FindAutoWnd(AUTO_BLESS_TIME), nullptr);
}

}  // namespace new_mall_wnd_test
