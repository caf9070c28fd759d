// The kitchen on the handler fixture's root: its requests, the chef
// candidates of a dish, the special and not-sold limits by level, the list's
// texts, scrolling that keeps the selected dish, the bonuses, and the chef and
// price changes with their requests.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "gui/CtrlEdit.h"
#include "support/app/MsgBoxes.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

class RestaurantKitchenTest : public RestaurantTest {
 protected:
  void TearDown() override {
    CRestaurantKitchenWnd::DishType() = 0;
    RestaurantTest::TearDown();
  }
  // The sample restaurant at that level with this menu; chefs 101 (talent
  // 20, two dishes at once, cooks 5 and 6 only), 102 (27, two) and 103 (34, one).
  // A tired chef has less stamina than any dish costs.
  void EnterOwn(int level, const std::vector<packwriter::RestaurantMenuEntry>& menu, uint32_t tired = 0) {
    packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 5, 4);
    scene.record.level = static_cast<uint8_t>(level);
    scene.menu = menu;
    scene.employees[0].dishes = {5, 6};
    scene.employees[2].dishesAtOnce = 1;
    for (auto& e : scene.employees) {
      if (e.id == tired) e.stamina = 5;
    }
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, true)) Feed(msg);
    ASSERT_NE(g_pRestaurantWnd, nullptr);
  }
  static packwriter::RestaurantMenuEntry Dish(uint16_t dish, uint32_t chef, uint8_t special = 0, uint8_t sold = 1) {
    packwriter::RestaurantMenuEntry e;
    e.dish = dish;
    e.chef = chef;
    e.special = special;
    e.soldToPlayers = sold;
    return e;
  }
  // The kitchen opened by the bar's button, its menu answered.
  CRestaurantKitchenWnd* Open() {
    g_pRestaurantWnd->CloseSubWnd();
    TakeSent();
    g_pRestaurantWnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(g_pRestaurantWnd->GetButton(1)));
    auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(g_pRestaurantWnd->GetSubWnd());
    if (!kitchen) return nullptr;
    sent = TakeSent();
    // The menu was emptied until the answer: the model keeps its items.
    Feed(RestaurantMsg(4, 0, 0, 12, packwriter::RestaurantMenuBytes(menu)));
    TakeSent();
    TakeNotes();
    return kitchen;
  }
  // The kitchen of a level-3 restaurant with this menu, that dish selected;
  // none when it did not open or does not list the dish.
  CRestaurantKitchenWnd* OpenOn(int dish) {
    EnterOwn(3, menu);
    CRestaurantKitchenWnd* kitchen = Open();
    return kitchen && Select(kitchen, dish) ? kitchen : nullptr;
  }
  // Selects the row of that dish; false when it is not listed.
  static bool Select(CRestaurantKitchenWnd* kitchen, int dish) {
    const auto& shown = Own().ShownMenu();
    for (size_t i = 0; i < shown.size(); i++) {
      if (shown[i].m_nId != dish) continue;
      kitchen->OnScrollMove(0);
      kitchen->OnScrollMove(static_cast<int>(i) > 13 ? static_cast<int>(i) - 13 : 0);
      const int row = static_cast<int>(i) - kitchen->GetFirstRow();
      const int x = 60, y = 83 + 21 * row + 5;
      kitchen->OnLeftButtonUp(x, y);
      return kitchen->Selected() && kitchen->Selected()->m_nId == dish;
    }
    return false;
  }
  static std::vector<std::string> CandidateNames(const CRestaurantKitchenWnd* kitchen) {
    std::vector<std::string> names;
    for (const CRestaurantEmployee& c : kitchen->Candidates()) names.push_back(c.GetName());
    return names;
  }
  static std::string Name() { return "Ann"; }

  std::vector<packwriter::RestaurantMenuEntry> menu;
  std::vector<std::string> sent;
};

TEST_F(RestaurantKitchenTest, OpeningAsksForTheGoodsAndTheMenuAndShowsTheRememberedType) {
  menu = {Dish(6, 101), Dish(5, 101), Dish(4, 102), Dish(3, 0)};
  EnterOwn(3, menu);
  CRestaurantKitchenWnd::DishType() = 1;  // dishes 3 and 6 are of type 1
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(sent, (std::vector<std::string>{RestaurantMsg(3, 0, 0), RestaurantMsg(3, 0, 3), RestaurantMsg(2, 0, 0, 0, Name())}));
  ASSERT_EQ(Own().ShownMenu().size(), 2u);
  EXPECT_EQ(Own().ShownMenu()[0].m_nId, 6) << "highest id first";
  EXPECT_EQ(kitchen->GetSelRow(), 0);
  ASSERT_NE(kitchen->PriceEdit(), nullptr);
  EXPECT_STREQ(kitchen->PriceEdit()->GetText(), "26(100%)");
  // Another tab: all dishes; reopening keeps it.
  kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->Tabs()));
  EXPECT_EQ(Own().ShownMenu().size(), 4u);
  EXPECT_EQ(CRestaurantKitchenWnd::DishType(), 0);
  Feed(RestaurantMsg(4, 0, 0));  // an empty menu: nothing selected, both edits "--"
  EXPECT_EQ(kitchen->Selected(), nullptr);
  EXPECT_STREQ(kitchen->ChefEdit()->GetText(), "--");
}

TEST_F(RestaurantKitchenTest, ChefCandidatesFollowSkillStaminaAndTheDishLimit) {
  menu = {Dish(6, 101), Dish(5, 101), Dish(4, 102), Dish(1001, 0), Dish(3, 0), Dish(2, 0)};
  EnterOwn(3, menu);
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  const struct {
    int dish;
    std::vector<std::string> names;
  } cases[] = {
      // No chef yet: 101 cannot cook dish 3; 103 (34) before 102 (27).
      {3, {"老王", "小梅"}},
      // The present chef 102 is not offered; "无" first.
      {4, {"无", "老王"}},
      // Rice (listed by the model without a chef) allows a chef at his limit:
      // 101 cooks two of two.
      {1001, {"老王", "小梅", "阿福"}},
      {6, {"无", "老王", "小梅"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Select(kitchen, c.dish)) << c.dish;
    EXPECT_EQ(CandidateNames(kitchen), c.names) << c.dish;
  }
}

TEST_F(RestaurantKitchenTest, ATiredChefIsNotOffered) {
  menu = {Dish(3, 0)};
  EnterOwn(3, menu, 103);
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  ASSERT_TRUE(Select(kitchen, 3));
  EXPECT_EQ(CandidateNames(kitchen), std::vector<std::string>{"小梅"});
}

TEST_F(RestaurantKitchenTest, ChoosingAChefSendsTheChefThenThePriceAndARefusedPriceIsUndone) {
  menu = {Dish(4, 102), Dish(3, 0)};
  menu[0].pricePercent = 120;
  CRestaurantKitchenWnd* kitchen = OpenOn(4);
  ASSERT_NE(kitchen, nullptr);
  ASSERT_EQ(CandidateNames(kitchen), (std::vector<std::string>{"无", "老王"}));
  kitchen->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>(kitchen->ChefEdit()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(2, 103, 2, 4, Name()), RestaurantMsg(2, 120, 3, 4, Name())}));
  EXPECT_STREQ(kitchen->ChefEdit()->GetText(), "老王");
  kitchen->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(kitchen->ChefEdit()));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(2, 0, 2, 4, Name())});
  EXPECT_STREQ(kitchen->ChefEdit()->GetText(), "无");
  kitchen->Msg(CN_CHOICE, 2, reinterpret_cast<intptr_t>(kitchen->ChefEdit()));
  EXPECT_TRUE(TakeSent().empty()) << "past the candidates";

  // The data file's one rate: shown at once, sent; refused, the entry's own comes back.
  kitchen->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(kitchen->PriceEdit()));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(2, 110, 3, 4, Name())});
  EXPECT_EQ(kitchen->Selected()->wPricePercent, 110);
  EXPECT_EQ(Own().FullMenu()[0].wPricePercent, 120) << "the full menu waits for the server";
  Feed(RestaurantMsg(4, 0, 7, 4));
  EXPECT_EQ(LastTip(), "设置价格失败");
  EXPECT_EQ(kitchen->Selected()->wPricePercent, 120);
  EXPECT_STREQ(kitchen->PriceEdit()->GetText(), "28(120%)");
}

TEST_F(RestaurantKitchenTest, HoveringACandidatePreviewsItsFiguresAndQuality) {
  menu = {Dish(4, 102), Dish(3, 0)};
  CRestaurantKitchenWnd* kitchen = OpenOn(4);
  ASSERT_NE(kitchen, nullptr);
  ASSERT_EQ(CandidateNames(kitchen), (std::vector<std::string>{"无", "老王"}));
  using Panel = std::array<std::string, 5>;
  const Panel present{"31", "36", "41", "46", "300"}, none{"--", "--", "--", "--", "--"};
  EXPECT_EQ(kitchen->ChefPanel(), present);
  const float presentQuality = kitchen->GetQuality();
  EXPECT_GT(presentQuality, 0.0f);
  const auto hover = [&](int index) {
    kitchen->Msg(CN_CHOICE_HOVER, index, reinterpret_cast<intptr_t>(kitchen->ChefEdit()));
  };
  hover(0);  // "无": no chef at all, not the present one
  EXPECT_EQ(kitchen->ChefPanel(), none);
  EXPECT_EQ(kitchen->GetQuality(), 0.0f);
  hover(1);
  EXPECT_EQ(kitchen->ChefPanel(), (Panel{"32", "37", "42", "47", "300"}));
  EXPECT_GT(kitchen->GetQuality(), 0.0f);
  kitchen->Msg(CN_CHOICE_LEAVE, 0, reinterpret_cast<intptr_t>(kitchen->ChefEdit()));
  EXPECT_EQ(kitchen->ChefPanel(), present);
  EXPECT_EQ(kitchen->GetQuality(), presentQuality);
  // The model loses the previewed chef while the list is open: the figures it
  // was listed with stay, its stamina is no longer known.
  hover(1);
  Own().ClearEmployees();
  EXPECT_EQ(kitchen->ChefPanel(), (Panel{"32", "37", "42", "47", "--"}));
  kitchen->Msg(CN_CHOICE_LEAVE, 0, reinterpret_cast<intptr_t>(kitchen->ChefEdit()));
  EXPECT_EQ(kitchen->ChefPanel(), none) << "the dish's chef is gone too";
}

TEST_F(RestaurantKitchenTest, SpecialAndNotSoldDishesAreLimitedByTheLevel) {
  const struct {
    int level, special, notSold;
  } limits[] = {{0, 65534, 0}, {2, 0, 0}, {3, 1, 2}, {8, 6, 12}, {9, 7, 14}};
  for (const auto& l : limits) {
    EXPECT_EQ(CRestaurantKitchenWnd::SpecialLimit(l.level), l.special) << l.level;
    EXPECT_EQ(CRestaurantKitchenWnd::NotSoldLimit(l.level), l.notSold) << l.level;
  }
  // Level 3: one special dish (4 already), two not sold (4 and 6 already).
  menu = {Dish(6, 101, 0, 0), Dish(5, 101), Dish(4, 102, 1, 0), Dish(3, 0)};
  EnterOwn(3, menu);
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  ASSERT_TRUE(kitchen->SpecialButton()->IsEnable());
  const auto clickSpecial = [&](int dish) {
    EXPECT_TRUE(Select(kitchen, dish));
    kitchen->SpecialButton()->SetState(kitchen->SpecialButton()->IsOn() ? 0 : 1);  // as its click toggles it
    kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->SpecialButton()));
  };
  clickSpecial(5);
  EXPECT_EQ(LastTip(), "已经达到设置特色菜数量上限");
  EXPECT_FALSE(kitchen->SpecialButton()->IsOn());
  clickSpecial(3);  // no chef: not on the menu
  EXPECT_EQ(LastTip(), "未上架菜不可设置为特色菜");
  EXPECT_TRUE(TakeSent().empty());
  clickSpecial(4);  // turning the special one off is always allowed
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(2, 0, 5, 4, Name())});

  const auto clickNotSell = [&](int dish, bool on) {
    EXPECT_TRUE(Select(kitchen, dish));
    kitchen->NotSellButton()->SetState(on ? 1 : 0);
    kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->NotSellButton()));
  };
  clickNotSell(5, true);
  EXPECT_EQ(LastTip(), "已经达到设置不出售菜数量上限");
  EXPECT_TRUE(TakeSent().empty());
  clickNotSell(6, false);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(2, 1, 6, 6, Name())});
}

TEST_F(RestaurantKitchenTest, TheSpecialButtonIsOffBelowLevelThree) {
  menu = {Dish(4, 102)};
  EnterOwn(2, menu);
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  EXPECT_FALSE(kitchen->SpecialButton()->IsEnable());
}

TEST_F(RestaurantKitchenTest, RowTextsTellPortionsSpecialAndMissingMastery) {
  CRestaurantMenuDish entry;
  entry.m_strName = "鱼";
  entry.m_nId = 4;
  entry.dwPortions = 7;
  const struct {
    int id;
    DWORD state;
    BYTE special;
    const char* text;
  } rows[] = {
      {4, 0, 0, "鱼(7)"},
      {4, 0, 1, "鱼(7)[特]"},
      {1001, 0, 1, "鱼(MAX)[特]"},
      {1002, 0, 0, "鱼(MAX)"},
      {4, CRestaurantMenuDish::STATE_NO_COOK | CRestaurantMenuDish::STATE_NO_CHEF, 1, "鱼(未掌握)"},
      {4, CRestaurantMenuDish::STATE_NO_CHEF, 1, "鱼(7)…特"},
      {1001, CRestaurantMenuDish::STATE_TIRED, 1, "鱼(MAX)…特"},
      {4, CRestaurantMenuDish::STATE_NO_PORTIONS, 0, "鱼(7)"},
  };
  for (const auto& r : rows) {
    entry.m_nId = r.id;
    entry.dwState = r.state;
    entry.bySpecial = r.special;
    EXPECT_EQ(CRestaurantKitchenWnd::NameCell(entry), r.text) << r.text;
  }
  // The hover tip's priority: mastery, chef, stamina, ingredients.
  using D = CRestaurantMenuDish;
  EXPECT_STREQ(CRestaurantKitchenWnd::StateTip(D::STATE_NO_CHEF | D::STATE_NO_COOK), "厨师未掌握这道菜");
  EXPECT_STREQ(CRestaurantKitchenWnd::StateTip(D::STATE_NO_CHEF | D::STATE_TIRED), "未设置厨师");
  EXPECT_STREQ(CRestaurantKitchenWnd::StateTip(D::STATE_TIRED | D::STATE_NO_PORTIONS), "厨师体力不足，请补充体力");
  EXPECT_STREQ(CRestaurantKitchenWnd::StateTip(D::STATE_NO_PORTIONS), "原料不足，需要购买");
  EXPECT_STREQ(CRestaurantKitchenWnd::StateTip(0), "");
}

TEST_F(RestaurantKitchenTest, BonusesOfStaminaFollowTheQuality) {
  const struct {
    const char* name;
    int value, time;
    float quality;
    const char* text;
  } bonuses[] = {
      {"厨师体力", 40, 0, 100.0f, "+50"}, {"厨师体力", 40, 0, 0.0f, "+20"}, {"厨师体力", 3, 0, 0.0f, "+1"},
      {"厨师体力值", 3, 0, 0.0f, "+1"},   {"攻击", 5, 2, 0.0f, "+5 (+2小时)"}, {"攻击", 5, 0, 0.0f, "+5"},
      {"攻击", 0, 3, 0.0f, ""},
  };
  for (const auto& b : bonuses) {
    EXPECT_EQ(CRestaurantKitchenWnd::BonusText(b.name, b.value, b.time, b.quality), b.text) << b.name << b.value;
  }
}

TEST_F(RestaurantKitchenTest, ScrollingKeepsTheSelectedDishWhileItStaysInView) {
  for (uint16_t d = 1; d <= 20; d++) menu.push_back(Dish(d, 102));
  EnterOwn(3, menu);
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->ScrollBar()->m_nRange, 6);
  kitchen->OnLeftButtonUp(60, 83 + 21 * 5 + 5);
  ASSERT_EQ(kitchen->GetSelRow(), 5);
  const int dish = kitchen->Selected()->m_nId;
  kitchen->Msg(CN_SCROLL, 3, reinterpret_cast<intptr_t>(kitchen->ScrollBar()));
  EXPECT_EQ(kitchen->GetFirstRow(), 3);
  EXPECT_EQ(kitchen->GetSelRow(), 2);
  EXPECT_EQ(kitchen->Selected()->m_nId, dish);
  kitchen->Msg(CN_SCROLL, 6, reinterpret_cast<intptr_t>(kitchen->ScrollBar()));
  EXPECT_EQ(kitchen->GetSelRow(), 0) << "the dish left the view: the top row";
  kitchen->Msg(CN_SCROLL, 0, reinterpret_cast<intptr_t>(kitchen->ScrollBar()));
  EXPECT_EQ(kitchen->GetSelRow(), 6);
  EXPECT_EQ(kitchen->Selected()->m_nId, Own().ShownMenu()[6].m_nId);
}

TEST_F(RestaurantKitchenTest, QuickBuyOpensAndClosesExceptForRice) {
  menu = {Dish(1001, 103), Dish(4, 102)};
  EnterOwn(3, menu);
  CRestaurantKitchenWnd* kitchen = Open();
  ASSERT_NE(kitchen, nullptr);
  ASSERT_TRUE(Select(kitchen, 1001));
  kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->QuickBuyButton()));
  EXPECT_EQ(LastTip(), "不需要购买材料");
  EXPECT_EQ(kitchen->QuickBuyWnd(), nullptr);
  ASSERT_TRUE(Select(kitchen, 4));
  kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->QuickBuyButton()));
  ASSERT_NE(kitchen->QuickBuyWnd(), nullptr);
  EXPECT_STREQ(kitchen->QuickBuyWnd()->GetDTIName(), "CRestaurantQuickBuyWnd");
  // Its close button's note, on the next frame, closes it through the kitchen.
  root.Msg(AUTO_RESTAURANT, 101, reinterpret_cast<intptr_t>(kitchen->QuickBuyWnd()));
  EXPECT_EQ(kitchen->QuickBuyWnd(), nullptr);
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), kitchen);
}

}  // namespace
}  // namespace restaurant_test

namespace restaurant_test {
namespace {

// The quick purchase opened from the kitchen for dishes made of the data
// file's articles and the garden's produce.
class RestaurantQuickBuyTest : public RestaurantKitchenTest {
 protected:
  void SetUp() override {
    RestaurantKitchenTest::SetUp();
    packwriter::XmlElement data = packwriter::RestaurantDataXml();
    // 301: nine articles, one each (8 + 9 + 10, three times: 81 coupons a portion).
    packwriter::XmlElement nine("dish");
    nine.Attr("id", 301).Attr("name", "九味").Attr("tex", 5).Attr("type", 1).Attr("price", 50).Attr("cost", 1);
    for (int i = 0; i < 9; i++) nine.Add(packwriter::XmlElement("material")).Attr("id", 101 + i % 3).Attr("num", 1);
    data.Add(nine);
    // 302: garden produce only, two of 7 and one of 8 a portion.
    packwriter::XmlElement fruit("dish");
    fruit.Attr("id", 302).Attr("name", "果盘").Attr("tex", 6).Attr("type", 1).Attr("price", 30).Attr("cost", 1);
    fruit.Add(packwriter::XmlElement("material")).Attr("id", 7).Attr("num", 2);
    fruit.Add(packwriter::XmlElement("material")).Attr("id", 8).Attr("num", 1);
    data.Add(fruit);
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
    menu = {Dish(301, 102), Dish(302, 102)};
    EnterOwn(3, menu);
    Feed(RestaurantMsg(5, 0, 3, 0, packwriter::RestaurantStockBytes({{7, 20}, {8, 10}})));  // the garden's counts
    kitchen = Open();
    ASSERT_NE(kitchen, nullptr);
  }
  CRestaurantQuickBuyWnd* QuickBuy(int dish) {
    if (kitchen->QuickBuyWnd()) kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->QuickBuyButton()));
    if (!Select(kitchen, dish)) return nullptr;
    kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->QuickBuyButton()));
    return dynamic_cast<CRestaurantQuickBuyWnd*>(kitchen->QuickBuyWnd());
  }
  // The quantity typed and read as a frame reads it.
  static void Type(CRestaurantQuickBuyWnd* wnd, const char* text) {
    wnd->QuantityEdit()->SetText(text);
    wnd->UpdateEditInput();
  }
  static void Buy(CRestaurantQuickBuyWnd* wnd) {
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->BuyButton()));
  }

  CRestaurantKitchenWnd* kitchen = nullptr;
};

TEST_F(RestaurantQuickBuyTest, NineArticlesFillEightCellsAndAreAllCountedAndBought) {
  CRestaurantQuickBuyWnd* wnd = QuickBuy(301);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(root.GetFocusControl(), wnd->QuantityEdit()) << "the quantity is typed at once";
  EXPECT_EQ(wnd->GetQuantity(), 1);
  EXPECT_EQ(wnd->GetNeededCoupons(), 81u);
  for (int i = 0; i < CRestaurantQuickBuyWnd::kCells; i++) EXPECT_EQ(wnd->Cell(i)->m_wGoodId, 101 + i % 3) << i;
  Type(wnd, "700");
  EXPECT_EQ(wnd->GetQuantity(), 600);
  EXPECT_STREQ(wnd->QuantityEdit()->GetText(), "600");
  // 300 coupons held: 4 portions (324) are too many, 3 (243) are not.
  Type(wnd, "4");
  wnd->OnDraw();
  Buy(wnd);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您当前粮票不足，不能购买"});
  EXPECT_TRUE(TakeSent().empty());
  Type(wnd, "3");
  Buy(wnd);
  std::vector<std::pair<uint16_t, uint32_t>> entries;
  for (int i = 0; i < 9; i++) entries.push_back({static_cast<uint16_t>(101 + i % 3), 3});
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(3, 0, 2, 0, packwriter::RestaurantStockBytes(entries))});
  // The window asks to close on the next frame; the kitchen closes it.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(kitchen->QuickBuyWnd(), nullptr);
}

TEST_F(RestaurantQuickBuyTest, ProduceIsImportedAfterItsBoxWhenTheGardenHasEnough) {
  const struct {
    const char* portions;
    const char* alert;  // none: bought
  } cases[] = {{"10", nullptr}, {"11", "要导入的数量大于花园库存，无法导入！"}};
  for (const auto& c : cases) {
    CRestaurantQuickBuyWnd* wnd = QuickBuy(302);
    ASSERT_NE(wnd, nullptr);
    Type(wnd, c.portions);
    Buy(wnd);
    tagMsgBoxInfo box;
    ASSERT_TRUE(test::TakeMsgBox(box)) << c.portions;
    EXPECT_EQ(box.nOkCode, 3137);
    EXPECT_EQ(box.nOkType, 1);
    wnd->Msg(3137, 1, 0);
    if (c.alert) {
      EXPECT_EQ(TakeAlerts(), std::vector<std::string>{c.alert});
      EXPECT_TRUE(TakeSent().empty());
      EXPECT_EQ(kitchen->QuickBuyWnd(), wnd) << "a refused purchase leaves the window open";
      continue;
    }
    // Exactly the garden's 20 and 10: an empty article request, then the import.
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(3, 0, 2, 0, ""),
                                                    RestaurantMsg(3, 0, 4, 0, packwriter::RestaurantStockBytes({{7, 20}, {8, 10}}))}));
    CSelfHelper::ExecuteFrameMsg();
    EXPECT_EQ(kitchen->QuickBuyWnd(), nullptr);
  }
  // An empty garden for 8.
  Feed(RestaurantMsg(5, 0, 3, 0, packwriter::RestaurantStockBytes({{7, 20}})));
  CRestaurantQuickBuyWnd* wnd = QuickBuy(302);
  ASSERT_NE(wnd, nullptr);
  wnd->OnConfirmBuy();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"需要的果实在花园库存中的数量为0，无法自动导入！"});
  // No quantity: the buy closes the window and sends nothing.
  Type(wnd, "");
  EXPECT_EQ(wnd->GetQuantity(), 0);
  wnd->OnConfirmBuy();
  EXPECT_TRUE(TakeSent().empty());
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(kitchen->QuickBuyWnd(), nullptr);
}

}  // namespace
}  // namespace restaurant_test
