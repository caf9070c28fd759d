// The purchase window on the handler fixture's root: the stock requests of
// every page build, the quantities kept per page and row, buying and
// importing with their refusals, and the kitchenware offers with the refresh
// gate, the hint and the high-grade warning.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/game/GameData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlRadioGroup.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "RestaurantFixture.h"
#include "world/SelfHelper.h"

namespace restaurant_test {
namespace {

// Six bytes a stock entry: the goods id, then the count.
std::string Entries(const std::vector<std::pair<uint16_t, uint32_t>>& entries) {
  return packwriter::RestaurantStockBytes(entries);
}

std::string Name() { return "Ann"; }

class RestaurantResBuyTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    // Ten more materials after 101-103: 110 costs 5, 119 costs 3, the rest 1.
    packwriter::XmlElement data = packwriter::RestaurantDataXml();
    for (int id = 110; id <= 119; id++) {
      const int price = id == 110 ? 5 : id == 119 ? 3 : 1;
      data.Add(packwriter::XmlElement("good")).Attr("id", id).Attr("tex", 400).Attr("price", price).Attr("name", "料");
    }
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
    for (const std::string& msg :
         packwriter::RestaurantSceneMessages(packwriter::SampleRestaurant("Ann", "Diner", 5, 4), true)) {
      Feed(msg);
    }
    ASSERT_NE(g_pRestaurantWnd, nullptr);
  }
  void TearDown() override {
    g_EngineSettings.pfnPackReaderExists = nullptr;
    RestaurantTest::TearDown();
  }

  // The purchase window opened as the storage's return button asks for it,
  // on that page; the requests up to then are dropped.
  CRestaurantResBuyWnd* Open(int page = 0) {
    g_pRestaurantWnd->CloseSubWnd();
    root.Msg(AUTO_RESTAURANT, 109, 0);
    auto* wnd = dynamic_cast<CRestaurantResBuyWnd*>(g_pRestaurantWnd->GetSubWnd());
    if (wnd && page) root.Msg(AUTO_RESTAURANT, 139, page);
    TakeSent();
    TakeAlerts();
    return wnd;
  }
  static void Type(CRestaurantResBuyWnd* wnd, int row, const char* text) { wnd->QuantityField(row)->SetText(text); }
  static void Click(CRestaurantResBuyWnd* wnd, CControl* control, intptr_t type = 0) {
    wnd->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(control));
  }
  static void Scroll(CRestaurantResBuyWnd* wnd, int top) {
    wnd->Msg(CN_SCROLL, top, reinterpret_cast<intptr_t>(wnd->ListBar()));
  }
  // The offers list: (bought, grade, serial) each.
  void FeedOffers(const std::vector<std::tuple<int, int, uint32_t>>& offers, uint16_t band = 0) {
    packwriter::PropEntries entries;
    for (const auto& [bought, grade, serial] : offers) {
      packwriter::ItemImage item;
      item.name = "厨具";
      item.stdMode = 63;
      item.ac2 = static_cast<uint16_t>(grade);
      item.serial = serial;
      const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
      entries.push_back({0, std::string(1, static_cast<char>(bought)) + std::string(bytes.begin(), bytes.end())});
    }
    Feed(RestaurantMsg(60, 21600 * 3 + 600, 0, band, packwriter::PropList(entries)));
  }
};

TEST_F(RestaurantResBuyTest, EveryPageBuildAsksForTheStockAndTheGardenCounts) {
  g_pRestaurantWnd->CloseSubWnd();
  TakeSent();
  // The bar's purchase button opens the window and asks for its kitchenware
  // page: two page builds.
  g_pRestaurantWnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(g_pRestaurantWnd->GetButton(3)));
  auto* wnd = dynamic_cast<CRestaurantResBuyWnd*>(g_pRestaurantWnd->GetSubWnd());
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetPage(), 2);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(3, 0, 0), RestaurantMsg(3, 0, 3), RestaurantMsg(3, 0, 0),
                                                  RestaurantMsg(3, 0, 3), RestaurantMsg(60, 0, 0, 0, Name())}));
  ASSERT_NE(wnd->LevelField(), nullptr);
  EXPECT_STREQ(wnd->LevelField()->GetText(), "1 — 20");
  EXPECT_FALSE(wnd->RefreshButton()->IsEnable()) << "disabled until the first list";
  for (intptr_t page : {2, 3, -1}) {
    root.Msg(AUTO_RESTAURANT, 139, page);
    EXPECT_EQ(wnd->GetPage(), 2) << page;
  }
  EXPECT_TRUE(TakeSent().empty()) << "the same page or none is no switch";

  // The page selector, then the storage button: the storage replaces the
  // window on the next frame.
  Click(wnd, wnd->PageGroup(), 0);
  EXPECT_EQ(wnd->GetPage(), 0);
  EXPECT_TRUE(wnd->IsListPresent());
  EXPECT_EQ(wnd->GetSelRow(), 0);
  EXPECT_NE(wnd->BuyButton(), nullptr);
  EXPECT_EQ(wnd->ImportButton(), nullptr);
  CSelfHelper::FrameMsgs().clear();
  Click(wnd, wnd->StorageButton());
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 105);
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_STREQ(g_pRestaurantWnd->GetSubWnd()->GetDTIName(), "CRestaurantStorageWnd");
}

TEST_F(RestaurantResBuyTest, QuantitiesAreClampedKeptByRowAndBoughtInRowOrder) {
  CRestaurantResBuyWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(Own().MaterialGoods().size(), 13u);
  EXPECT_EQ(wnd->ListBar()->m_nRange, 4) << "13 materials, 9 shown";
  // The field takes four characters; a longer number read is cut to 9999.
  Type(wnd, 0, "12345");
  EXPECT_STREQ(wnd->QuantityField(0)->GetText(), "0");
  wnd->QuantityField(0)->m_nMaxLength = 5;
  Type(wnd, 0, "12345");
  wnd->UpdateEditInput();
  EXPECT_STREQ(wnd->QuantityField(0)->GetText(), "9999");
  Type(wnd, 0, "0");
  // Row 3 (price 5) gets 10; scrolled to the end, row 12 (price 3) gets 20.
  Type(wnd, 3, "10");
  wnd->UpdateEditInput();
  Scroll(wnd, 4);
  EXPECT_EQ(wnd->GetListTop(), 4);
  EXPECT_STREQ(wnd->QuantityField(0)->GetText(), "0") << "row 4 has no quantity";
  Type(wnd, 8, "20");
  wnd->UpdateEditInput();
  EXPECT_EQ(wnd->GetTotal(), 110) << "a row scrolled away still counts";
  EXPECT_EQ(wnd->GetTotalColour(), 0xFFFFFFFFu);
  Scroll(wnd, 0);
  EXPECT_STREQ(wnd->QuantityField(3)->GetText(), "10") << "scrolling back shows the kept quantity";

  // Coupons 100 below the total 110: refused, the total red.
  Feed(RestaurantMsg(5, 100, 2, 0, Entries({})));
  wnd->UpdateEditInput();
  EXPECT_EQ(wnd->GetTotalColour(), 0xFFFF0000u);
  Click(wnd, wnd->BuyButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您当前粮票不足，不能购买"});
  EXPECT_TRUE(TakeSent().empty());
  // Enough again: the colour follows, and the buy sends both rows in row order.
  Feed(RestaurantMsg(5, 500, 2, 0, Entries({})));
  wnd->UpdateEditInput();
  EXPECT_EQ(wnd->GetTotalColour(), 0xFFFFFFFFu);
  Click(wnd, wnd->BuyButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(3, 0, 2, 0, Entries({{110, 10}, {119, 20}}))});
  EXPECT_TRUE(wnd->Quantities(0).empty()) << "a buy forgets every quantity of its page";
  EXPECT_STREQ(wnd->QuantityField(3)->GetText(), "0");

  // A later buy of another row sends that row only; nothing shown, nothing sent.
  Type(wnd, 1, "2");
  Click(wnd, wnd->BuyButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(3, 0, 2, 0, Entries({{102, 2}}))});
  Click(wnd, wnd->BuyButton());
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(TakeAlerts().empty());

  // The coupons are unsigned: three thousand million read as such.
  Feed(RestaurantMsg(5, static_cast<int32_t>(3000000000u), 2, 0, Entries({})));
  wnd->UpdateEditInput();
  EXPECT_STREQ(wnd->CouponsField()->GetText(), "3,000,000,000");
}

TEST_F(RestaurantResBuyTest, ImportChecksTheGardenStockAndSendsOnlyItsOwnPage) {
  Feed(RestaurantMsg(5, 0, 3, 0, Entries({{7, 9}, {8, 3}})));  // the garden's counts
  CRestaurantResBuyWnd* wnd = Open(0);
  ASSERT_NE(wnd, nullptr);
  Type(wnd, 0, "4");  // a material quantity that the import must not carry
  wnd->UpdateEditInput();
  root.Msg(AUTO_RESTAURANT, 139, 1);
  TakeSent();
  ASSERT_EQ(wnd->GetPage(), 1);
  ASSERT_EQ(Own().ProduceGoods().size(), 2u);
  EXPECT_STREQ(wnd->QuantityField(0)->GetText(), "0") << "the fruits' own quantities";

  Type(wnd, 1, "4");  // above the garden's 3
  wnd->Msg(3137, 0, 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"要导入的数量大于花园库存，无法导入！"});
  EXPECT_TRUE(TakeSent().empty());
  wnd->Msg(3137, 1, 0);  // another reply type does nothing
  EXPECT_TRUE(TakeAlerts().empty());

  // The import button asks first; its OK (3137/0) imports what fill-all put in.
  Click(wnd, wnd->FillButton());
  EXPECT_STREQ(wnd->QuantityField(0)->GetText(), "9");
  EXPECT_STREQ(wnd->QuantityField(1)->GetText(), "3");
  EXPECT_STREQ(wnd->QuantityField(2)->GetText(), "0") << "a row past the list is skipped";
  Click(wnd, wnd->ImportButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkCode, 3137);
  EXPECT_EQ(box.nOkType, 0);
  wnd->Msg(3137, 0, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(3, 0, 4, 0, Entries({{7, 9}, {8, 3}}))});
  EXPECT_TRUE(wnd->Quantities(1).empty());
  EXPECT_EQ(wnd->Quantities(0).size(), 1u) << "the materials' page keeps its own";
}

TEST_F(RestaurantResBuyTest, OffersMarkTheirCellsAndBuyByTheItemSerial) {
  CRestaurantResBuyWnd* wnd = Open(2);
  ASSERT_NE(wnd, nullptr);
  FeedOffers({{1, 3, 7001}, {0, 2, 7002}}, 40);
  EXPECT_TRUE(wnd->RefreshButton()->IsEnable());
  EXPECT_TRUE(wnd->SeniorRefreshButton()->IsEnable());
  EXPECT_STREQ(wnd->LevelField()->GetText(), "21 — 40") << "the band of the list's maximum";
  const struct {
    int cell;
    bool onSale;
  } cells[] = {{0, false}, {1, true}, {2, false}, {4, false}};
  for (const auto& c : cells) {
    ASSERT_NE(wnd->Offer(c.cell)->m_pBuy, nullptr);
    EXPECT_EQ(wnd->Offer(c.cell)->m_pBuy->IsEnable(), c.onSale) << c.cell;
  }
  // The list's server time is 10 minutes past 18 o'clock: 5 h 50 min to midnight.
  EXPECT_EQ(wnd->GetCountdown(), 21000u);
  EXPECT_EQ(CRestaurantResBuyWnd::SecondsToNextRefresh(0), 21600u);
  EXPECT_EQ(CRestaurantResBuyWnd::SecondsToNextRefresh(21599), 1u);

  root.Msg(AUTO_RESTAURANT, 111, 1);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(60, 7002, 3, 0, Name())});
  root.Msg(AUTO_RESTAURANT, 111, 5);
  EXPECT_TRUE(TakeSent().empty()) << "past the list";

  // A band chosen from the drop-down asks for its list.
  wnd->Msg(CN_CHOICE, 2, reinterpret_cast<intptr_t>(wnd->LevelField()));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(60, 0, 0, 60, Name())});
  wnd->Msg(CN_CHOICE, 3, reinterpret_cast<intptr_t>(wnd->LevelField()));
  EXPECT_TRUE(TakeSent().empty());
  wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(wnd->LevelField()));
  ASSERT_EQ(CEditPoper::Choices().size(), 3u);
  EXPECT_EQ(CEditPoper::Choices()[2].strText, "41 — 60");
  CEditPoper::ClearChoice();
  CEditPoper::ChoiceAlign = 0;
}

TEST_F(RestaurantResBuyTest, RefreshIsGatedWarnedAboutHighGradesAndHintedWhileTheSettingSaysYes) {
  CRestaurantResBuyWnd* wnd = Open(2);
  ASSERT_NE(wnd, nullptr);
  // No settings file to read: no hint. A sold grade-3 offer is no reason to warn.
  FeedOffers({{1, 3, 7001}, {0, 2, 7002}});
  Click(wnd, wnd->RefreshButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(60, 0, 1, 0, Name())});
  clock.Advance(999);
  Click(wnd, wnd->SeniorRefreshButton());
  EXPECT_EQ(LastTip(), "刷新间隔太短，请稍候刷新");
  EXPECT_TRUE(TakeSent().empty());
  clock.Advance(1);
  Click(wnd, wnd->SeniorRefreshButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(60, 0, 2, 0, Name())});

  // An unsold grade-3 offer: the warning first, its OK refreshes.
  FeedOffers({{0, 3, 7003}});
  clock.Advance(1000);
  Click(wnd, wnd->RefreshButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "当前列表中有高级厨具，确定要继续刷新吗？");
  EXPECT_EQ(box.nOkType, 138);
  EXPECT_EQ(box.nOkData, 0);
  EXPECT_TRUE(TakeSent().empty());
  root.Msg(AUTO_RESTAURANT, 138, 1);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(60, 0, 2, 0, Name())});

  // With the settings file the hint asks first, whatever the offers.
  TempDir dir;
  char savedBase[sizeof g_szBasePath];
  std::memcpy(savedBase, g_szBasePath, sizeof savedBase);
  std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", dir.Path().c_str());
  std::filesystem::create_directory(dir.File("data"));
  g_EngineSettings.pfnPackReaderExists = [] { return true; };
  clock.Advance(1000);
  Click(wnd, wnd->SeniorRefreshButton());
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkCode, AUTO_RESTAURANT);
  EXPECT_EQ(box.nOkType, 137);
  EXPECT_EQ(box.nOkData, 1);
  EXPECT_EQ(box.strCheckText, "以后不再显示该提示");
  EXPECT_NE(box.strText.find("高级刷新需要消耗3点券"), std::string::npos);
  EXPECT_TRUE(TakeSent().empty());
  // Its OK without the tick: the refresh, and the hint stays.
  root.Msg(AUTO_RESTAURANT, 137, 1);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(60, 0, 2, 0, Name())});
  EXPECT_TRUE(g_pGameData->m_Config.GetBuyKitchenwareHint());
  root.Msg(AUTO_RESTAURANT, 137, 2);
  EXPECT_TRUE(TakeSent().empty()) << "no such mode";
  std::memcpy(g_szBasePath, savedBase, sizeof savedBase);
}

}  // namespace
}  // namespace restaurant_test
