// The restaurant settings: the reward band's drop-down, the save request's
// two property records, the leave words cut to whole characters, and the
// stamina page's refill, its result, and the chef meat counted, used and
// bought.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/game/GlobalData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "restaurant/RestaurantSetWnd.h"
#include "model/shop/ShopData.h"
#include "support/app/XmlFixture.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

using packwriter::PropList;

// Drives the settings window through the same window messages the controls send and checks what it
// sends, shows and leaves in the shared packs. Each test gets its own CGlobalData and a band of 10
// to 15 for restaurant level 4, then opens the window on a fed scene. The choice list, frame
// messages and packs outlive a test, so they are emptied at its end and the packs also at its
// start.
class RestaurantSetWndTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    loadedGlobal = g_pGlobalData;  // the game data's own, given back after the test
    // From here the code under test writes to this fixture's object, so the purchase flag can be
    // read from it without touching the loaded data.
    g_pGlobalData = &global;
    ClearSetPacks();
    packwriter::XmlElement data = packwriter::RestaurantDataXml();
    data.Add(packwriter::XmlElement("washreward")).Attr("level", 4).Attr("min", 10).Attr("max", 15);
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  }
  void TearDown() override {
    ClearSetPacks();
    CSelfHelper::ClearFrameMsgs();
    CEditPoper::ClearChoice();
    // The pointer has to go back before the fixture dies, because `global` is a member and would
    // leave it dangling.
    g_pGlobalData = loadedGlobal;
    RestaurantTest::TearDown();
  }
  static void ClearSetPacks() {
    for (int pack : {1, 6, 13}) {
      // A pack without a head is skipped; the others are reset slot by slot up to their own
      // maximum.
      tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
      for (int i = 0; head && i < CCtrlGoodIcon::FindPackMax(pack); i++) head[i] = tagGood();
    }
  }
  // Feeds Ann's own restaurant with five employees and a reward of 11, then opens sub window 6.
  // Returns null when there is no restaurant window or the sub window is of another type, so
  // callers assert on it first.
  CRestaurantSetWnd* OpenSettings(uint8_t level = 4, uint32_t chefFood = 100, const std::string& words = "Hi") {
    packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 5, 4);
    scene.record.level = level;
    scene.record.washReward = 11;
    scene.record.chefFood = chefFood;
    scene.record.leaveWords = words;
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, true)) Feed(msg);
    if (!g_pRestaurantWnd) return nullptr;
    g_pRestaurantWnd->CloseSubWnd();
    // Drops what was sent so far; a request sent by the opening itself would still be seen by the
    // test.
    TakeSent();
    g_pRestaurantWnd->SwitchSubWnd(6);
    return dynamic_cast<CRestaurantSetWnd*>(g_pRestaurantWnd->GetSubWnd());
  }
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  static void ToPage(CRestaurantSetWnd* wnd, int page) {
    // Click passes 0 as its second argument, so the page must already stand in the group when the
    // message arrives.
    wnd->PageGroup()->m_nSelected = page;
    Click(wnd, wnd->PageGroup());
  }
  // Sets three fields only and checks neither the pack nor the slot; the rest of the slot is as
  // ClearSetPacks left it.
  static void Carry(int pack, int slot, WORD index, WORD amount, DWORD serial) {
    tagGood& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetSerial(serial);
    good.SetIndex(index);
    good.SetAmount(amount);
  }
  CGlobalData global;
  CGlobalData* loadedGlobal = nullptr;
};

TEST_F(RestaurantSetWndTest, TheRewardBandListsItsValuesAndConfirmSendsBothRecords) {
  CRestaurantSetWnd* set = OpenSettings();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetReward(), 11);
  EXPECT_STREQ(set->WordsField()->GetText(), "Hi");
  set->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(set->RewardField()));
  std::vector<std::string> choices;
  for (const auto& c : CEditPoper::Choices()) choices.push_back(c.strText);
  EXPECT_EQ(choices, (std::vector<std::string>{"10", "11", "12", "13", "14", "15"}));
  // The choice is an index into the band, not a value: 10 + 2 = 12.
  set->Msg(CN_CHOICE, 2, reinterpret_cast<intptr_t>(set->RewardField()));
  EXPECT_EQ(set->GetReward(), 12);
  EXPECT_TRUE(TakeSent().empty()) << "only confirm sends";
  set->WordsField()->SetText("");
  Click(set, set->ConfirmButton());
  // The body is compared byte for byte, so the order counts: record 2 with the reward first, then
  // record 1 with the words, present even when they are empty.
  const std::string body = PropList({{2, packwriter::U32Bytes(12)}, {1, ""}});
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(30, 0, 0, 0, body)});
  EXPECT_EQ(CRestaurantSetWnd::SettingsBody(12, ""), body) << "an empty words record of length 0";
  // The closing is looked for after the queued frame messages have run; `set` must not be used
  // from here on.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), nullptr) << "confirm closes";
}

TEST_F(RestaurantSetWndTest, ALevelWithoutABandOpensNothingAndChangesNothing) {
  CRestaurantSetWnd* set = OpenSettings(2);
  ASSERT_NE(set, nullptr);
  // Emptied first, so that an empty list afterwards cannot be hidden by choices from before.
  CEditPoper::ClearChoice();
  set->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(set->RewardField()));
  EXPECT_TRUE(CEditPoper::Choices().empty());
  set->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>(set->RewardField()));
  EXPECT_EQ(set->GetReward(), 11);
}

TEST_F(RestaurantSetWndTest, LeaveWordsAreCutToWholeCharactersOf39Bytes) {
  const std::string twenty(40, '\xB0');  // twenty characters of "啊"
  // 20 two-byte characters are 40 bytes. A cut at 39 would leave half of the last one, so 38
  // remain; 45 single-byte letters are cut to exactly 39.
  EXPECT_EQ(CRestaurantSetWnd::ShownLeaveWords(twenty), std::string(38, '\xB0'));
  EXPECT_EQ(CRestaurantSetWnd::ShownLeaveWords(std::string(45, 'a')), std::string(39, 'a'));
  CRestaurantSetWnd* set = OpenSettings(4, 100, twenty);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(std::string(set->WordsField()->GetText()), std::string(38, '\xB0'));
  // Typing is allowed one byte more than the shown words: the field takes all 40 bytes, while the
  // record's text came in as 38.
  set->WordsField()->SetText(twenty.c_str());
  EXPECT_EQ(std::string(set->WordsField()->GetText()), twenty) << "twenty characters fill the field";
}

TEST_F(RestaurantSetWndTest, RefillAsksForTheSelectedChefAndItsResultReloads) {
  CRestaurantSetWnd* set = OpenSettings();
  ASSERT_NE(set, nullptr);
  ToPage(set, CRestaurantSetWnd::PAGE_VIGOR);
  ASSERT_EQ(set->GetPage(), CRestaurantSetWnd::PAGE_VIGOR);
  ASSERT_FALSE(set->Chefs().empty());
  EXPECT_EQ(set->GetChefSelection(), 0);
  const CRestaurantEmployee& chef = set->Chefs()[0];
  EXPECT_EQ(std::string(set->ChefField()->GetText()), CRestaurantSetWnd::ChefLine(chef));
  Click(set, set->RefillButton());
  // The request names the chef by id, not by row, and carries the owner's name as its body.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(62, static_cast<int32_t>(chef.GetId()), 0, 0, "Ann")});
  Feed(RestaurantMsg(62, 0, 0));
  EXPECT_EQ(LastTip(), "体力储备库存不足");
  // A choice outside the list clears the selection to -1, and the refill then only tips.
  set->Msg(CN_CHOICE, 99, reinterpret_cast<intptr_t>(set->ChefField()));
  EXPECT_EQ(set->GetChefSelection(), -1);
  Click(set, set->RefillButton());
  EXPECT_EQ(LastTip(), "请选择要补充体力的厨师");
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(RestaurantSetWndTest, AnEmptyReserveTipsAndPutsTheMeatIntoTheBasket) {
  CRestaurantSetWnd* set = OpenSettings(4, 0);
  ASSERT_NE(set, nullptr);
  ToPage(set, CRestaurantSetWnd::PAGE_VIGOR);
  Click(set, set->RefillButton());
  EXPECT_EQ(LastTip(), "没有体力储备,请使用\"厨师烤肉\"增加体力储备");
  EXPECT_TRUE(TakeSent().empty());
  // The meat goes to the first slot of pack 13, and the purchase flag is set in the fixture's own
  // global data.
  const tagGood& basket = CCtrlGoodIcon::FindPackHead(13)[0];
  EXPECT_EQ(basket.GetIndex(), CRestaurantSetWnd::kMeatIndex);
  EXPECT_EQ(basket.GetAmount(), 1);
  EXPECT_EQ(basket.GetTagValue(), 2);
  EXPECT_EQ(global.m_TradeHelper.m_bRestaurantPurchase, 1);
}

TEST_F(RestaurantSetWndTest, MeatIsCountedOverTheBagAndPackSixAndTheFirstIsUsed) {
  CRestaurantSetWnd* set = OpenSettings();
  ASSERT_NE(set, nullptr);
  ToPage(set, CRestaurantSetWnd::PAGE_VIGOR);
  Click(set, set->UseButton());
  EXPECT_EQ(LastTip(), "没有可使用的物品");
  Carry(1, 4, CRestaurantSetWnd::kMeatIndex, 3, 501);
  Carry(6, 2, CRestaurantSetWnd::kMeatIndexB, 4, 502);
  Carry(1, 5, 7000, 9, 503);  // not meat
  // The count is read after a draw: 3 from pack 1 and 4 of the second meat index from pack 6 give
  // 7; the 9 pieces of index 7000 stay out.
  set->OnDraw();
  EXPECT_EQ(set->GetItemCount(), 7);
  EXPECT_EQ(set->ReserveItem().GetAmount(), 7);
  Click(set, set->UseButton());
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // Only the serial is searched for in the message: 501 from pack 1 is used, although pack 6 holds
  // more.
  EXPECT_NE(sent[0].find(packwriter::U32Bytes(501)), std::string::npos) << "the bag's first";
}

TEST_F(RestaurantSetWndTest, NoChefReadsSoAndAPageSwitchReadsTheModelAgain) {
  // Built by hand, since OpenSettings puts five employees into its scene and this case needs none.
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 0, 4);
  for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, true)) Feed(msg);
  ASSERT_NE(g_pRestaurantWnd, nullptr);
  g_pRestaurantWnd->CloseSubWnd();
  g_pRestaurantWnd->SwitchSubWnd(6);
  auto* set = dynamic_cast<CRestaurantSetWnd*>(g_pRestaurantWnd->GetSubWnd());
  ASSERT_NE(set, nullptr);
  set->WordsField()->SetText("typed");
  ToPage(set, CRestaurantSetWnd::PAGE_VIGOR);
  EXPECT_STREQ(set->ChefField()->GetText(), "没有可选择的厨师");
  ToPage(set, CRestaurantSetWnd::PAGE_BASE);
  // Text typed but not confirmed is lost on a page switch, as the field is filled from the model
  // again.
  EXPECT_STRNE(set->WordsField()->GetText(), "typed");
}

}  // namespace
}  // namespace restaurant_test
