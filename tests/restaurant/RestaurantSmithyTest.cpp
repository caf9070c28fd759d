// The smithy: its pages of cookware, the success chance, the check of funds
// and stones, the single and automatic strengthening with their countdowns
// and the request they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/ExclusiveInput.h"
#include "gui/HoverTipBox.h"
#include "restaurant/RestaurantBag.h"
#include "restaurant/RestaurantEnhanceSetWnd.h"
#include "restaurant/RestaurantTieJiangPuWnd.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

using packwriter::PropList;

struct SSmithyPiece {
  uint32_t serial;
  uint8_t level = 0, needLevel = 1;
  uint16_t cost = 0;
};

class RestaurantSmithyTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    ClearBag();
  }
  void TearDown() override {
    ClearBag();
    g_ExclusiveInput.Reset(0);
    g_HoverTipBox.Reset();
    CSelfHelper::ClearFrameMsgs();
    g_RestaurantEquipMgr.Clear();
    RestaurantTest::TearDown();
  }
  static void ClearBag() {
    for (int pack : {1, 6}) {
      tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
      for (int i = 0; head && i < CCtrlGoodIcon::FindPackMax(pack); i++) head[i] = tagGood();
    }
  }
  // The own restaurant with these funds, the pieces on cookware page 5 + kind
  // and the smithy open with its lists filled.
  CRestaurantTieJiangPuWnd* OpenSmithy(const std::vector<SSmithyPiece>& pieces, uint32_t money = 1000, int kind = 1) {
    packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 3, 4);
    scene.record.money = money;
    scene.pack.clear();
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, true)) Feed(msg);
    packwriter::PropEntries entries;
    for (size_t i = 0; i < pieces.size(); i++) {
      packwriter::ItemImage item;
      item.serial = pieces[i].serial;
      item.name = "锅";
      item.stdMode = 63;
      item.price = pieces[i].cost;
      item.needLevel = pieces[i].needLevel;
      auto entry = packwriter::RestaurantPackEntry(static_cast<uint16_t>((5 + kind) * 48 + i), &item);
      entry.second[2 + 141] = static_cast<char>(pieces[i].level);  // after the slot number
      entries.push_back(entry);
    }
    Feed(RestaurantMsg(57, 0, 0, 0, PropList(entries)));
    if (!g_pRestaurantWnd) return nullptr;
    g_pRestaurantWnd->CloseSubWnd();
    TakeSent();
    g_pRestaurantWnd->SwitchSubWnd(14);
    auto* smithy = dynamic_cast<CRestaurantTieJiangPuWnd*>(g_pRestaurantWnd->GetSubWnd());
    if (!smithy) return nullptr;
    EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(57)});
    smithy->Msg(AUTO_RESTAURANT, 133, 0);
    if (!smithy->KindGroup()) return nullptr;
    smithy->KindGroup()->m_nSelected = kind;
    smithy->Msg(CN_CLICK, kind, reinterpret_cast<intptr_t>(smithy->KindGroup()));
    return smithy;
  }
  static void CarryStone(uint32_t serial) {
    tagGood& stone = CCtrlGoodIcon::FindPackHead(6)[3];
    stone.SetSerial(serial);
    stone.SetStdMode(RESTAURANT_ITEM_CLASS);
    stone.SetShape(CARD_STONE);
  }
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  static void Frames(CControl* wnd, int n) {
    for (int i = 0; i < n; i++) wnd->OnDraw();
  }
  static std::string Strengthen(uint32_t serial, uint32_t stone) {
    return RestaurantMsg(59, 0, 0, 0, packwriter::U32Bytes(serial) + packwriter::U32Bytes(stone));
  }
  static bool TipHas(const char* text) {
    for (int i = 0; i < g_HoverTipBox.GetLineCount(); i++) {
      if (g_HoverTipBox.LineText(i) == text) return true;
    }
    return false;
  }
};

TEST_F(RestaurantSmithyTest, PagesOfTwentyCellsSelectionAndTheNextLevelsChance) {
  std::vector<SSmithyPiece> pieces;
  for (uint32_t i = 0; i < 41; i++) pieces.push_back({700 + i});
  pieces[0] = {700, 1, 25, 0};   // record 2: 60 − 24 / 10
  pieces[1] = {701, 4, 1, 0};    // no record 5
  pieces[2] = {702, 15, 1, 0};   // the top level
  CRestaurantTieJiangPuWnd* smithy = OpenSmithy(pieces);
  ASSERT_NE(smithy, nullptr);
  EXPECT_EQ(smithy->Pages(), 3);
  EXPECT_FALSE(smithy->PrevButton()->IsEnable());
  EXPECT_TRUE(smithy->NextButton()->IsEnable());
  EXPECT_EQ(CRestaurantTieJiangPuWnd::SuccessChance(*smithy->CellItem(0)), 58);
  EXPECT_EQ(CRestaurantTieJiangPuWnd::SuccessChance(*smithy->CellItem(1)), -1);
  // The pointer over a cell hovers it; the button up selects it.
  smithy->OnMouseMove(349 + 60 * 2 + 10, 70 + 10);
  EXPECT_EQ(smithy->Hover(), 2);
  smithy->OnLeftButtonUp(349 + 60 * 2 + 10, 70 + 10);
  EXPECT_EQ(smithy->Selected(), 2);
  // The target slot tips the piece's level, and the next one below 15.
  smithy->OnMouseMove(80, 120);
  EXPECT_EQ(smithy->Hover(), -1);
  EXPECT_FALSE(TipHas("下一级")) << "level 15";
  smithy->SelectCell(0);
  smithy->OnMouseMove(80, 120);
  EXPECT_TRUE(TipHas("下一级"));
  // Page 3 holds one piece; the selection falls back to its first cell.
  smithy->SelectCell(7);
  for (int i = 0; i < 2; i++) Click(smithy, smithy->NextButton());
  EXPECT_EQ(smithy->ListPage(), 3);
  EXPECT_NE(smithy->CellItem(0), nullptr);
  EXPECT_EQ(smithy->CellItem(1), nullptr);
  EXPECT_EQ(smithy->SelectedItem()->GetSerial(), 740u);
  EXPECT_FALSE(smithy->NextButton()->IsEnable());
  EXPECT_TRUE(smithy->PrevButton()->IsEnable());
  // Another kind starts again on page 1 without a selection; it is empty.
  smithy->KindGroup()->m_nSelected = 2;
  smithy->Msg(CN_CLICK, 2, reinterpret_cast<intptr_t>(smithy->KindGroup()));
  EXPECT_EQ(smithy->ListPage(), 1);
  EXPECT_EQ(smithy->Pages(), 1);
  EXPECT_EQ(smithy->SelectedItem(), nullptr);
  smithy->OnDraw();
  EXPECT_FALSE(smithy->StrengthenButton()->IsEnable()) << "nothing to strengthen";
}

TEST_F(RestaurantSmithyTest, TheCheckWeighsTheCostAgainstTheFundsOrNeedsAStoneAndTheCountdownSends) {
  const struct {
    int stoneState;
    uint16_t cost;
    uint32_t stone;  // 0: none carried
    const char* tip;  // null: passes
  } cases[] = {
      {0, 1000, 0, nullptr},          // funds equal to the cost
      {0, 1001, 0, "资金不够了!"},
      {1, 0, 0, "神秘石不够了!"},      // even with funds enough
      {1, 5000, 88, nullptr},         // a stone pays whatever the cost
  };
  for (const auto& c : cases) {
    ClearBag();
    g_AutoTip.RemoveAllTips();
    if (c.stone) CarryStone(c.stone);
    CRestaurantTieJiangPuWnd* smithy = OpenSmithy({{4242, 2, 1, c.cost}}, 1000);
    ASSERT_NE(smithy, nullptr);
    smithy->OnDraw();
    ASSERT_EQ(smithy->Selected(), 0) << "the first piece is taken";
    smithy->StoneOption()->SetState(c.stoneState);
    Click(smithy, smithy->StrengthenButton());
    if (c.tip) {
      EXPECT_EQ(LastTip(), c.tip);
      EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
      Frames(smithy, 160);
      EXPECT_TRUE(TakeSent().empty()) << c.tip;
      continue;
    }
    EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_SINGLE) << c.cost;
    EXPECT_EQ(smithy->StrengthenButton(), nullptr);
    ASSERT_NE(smithy->StopButton(), nullptr);
    EXPECT_EQ(g_ExclusiveInput.GetId(), 1);
    EXPECT_EQ(g_ExclusiveInput.m_List, std::vector<CControl*>{smithy->StopButton()});
    Frames(smithy, 149);
    EXPECT_TRUE(TakeSent().empty());
    Frames(smithy, 1);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{Strengthen(4242, c.stone)});
    EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
    EXPECT_NE(smithy->StrengthenButton(), nullptr);
    EXPECT_EQ(g_ExclusiveInput.GetId(), 0);
  }
}

TEST_F(RestaurantSmithyTest, AutomaticStrengtheningRepeatsUntilTheTargetLevelAndStopEndsASingleRun) {
  CarryStone(91);
  CRestaurantTieJiangPuWnd* smithy = OpenSmithy({{4243, 3, 1, 0}});
  ASSERT_NE(smithy, nullptr);
  smithy->OnDraw();
  // Stop ends a single run before it sends anything.
  Click(smithy, smithy->StrengthenButton());
  Click(smithy, smithy->StopButton());
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
  EXPECT_EQ(smithy->SingleCountdown(), 0);
  Frames(smithy, 160);
  EXPECT_TRUE(TakeSent().empty());
  // The auto button opens the target-level window; a level reached already.
  Click(smithy, smithy->AutoButton());
  ASSERT_NE(smithy->TargetWnd(), nullptr);
  smithy->Msg(AUTO_RESTAURANT, CRestaurantEnhanceSetWnd::kTargetNote, 3);
  EXPECT_EQ(LastTip(), "已经达到要求,不需要强化");
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
  smithy->Msg(AUTO_RESTAURANT, 101, reinterpret_cast<intptr_t>(smithy->TargetWnd()));
  EXPECT_EQ(smithy->TargetWnd(), nullptr);
  // Level 5 wanted: a request after each countdown until an answer reaches it.
  smithy->Msg(AUTO_RESTAURANT, CRestaurantEnhanceSetWnd::kTargetNote, 5);
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_AUTO);
  EXPECT_EQ(smithy->AutoCountdown(), 150);
  ASSERT_NE(smithy->StopAutoButton(), nullptr);
  EXPECT_EQ(g_ExclusiveInput.m_List, std::vector<CControl*>{smithy->StopAutoButton()});
  Frames(smithy, 150);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Strengthen(4243, 91)});
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_AUTO) << "waits for the answer";
  smithy->Msg(AUTO_RESTAURANT, 136, 3);
  EXPECT_EQ(smithy->AutoCountdown(), 150);
  Frames(smithy, 150);
  EXPECT_EQ(TakeSent().size(), 1u);
  smithy->Msg(AUTO_RESTAURANT, 135, 5);
  EXPECT_EQ(LastTip(), "恭喜，该厨具已强化至您期望的等级!");
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
  EXPECT_NE(smithy->AutoButton(), nullptr);
  EXPECT_EQ(g_ExclusiveInput.GetId(), 0);
  // Without the stone the next answer ends the run.
  smithy->Msg(AUTO_RESTAURANT, CRestaurantEnhanceSetWnd::kTargetNote, 9);
  ClearBag();
  smithy->Msg(AUTO_RESTAURANT, 136, 5);
  EXPECT_EQ(LastTip(), "神秘石不够了!");
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
  // The help button toggles its page; buying stones asks, on the next frame,
  // for the purchase window and then its stones' page.
  Click(smithy, smithy->HelpButton());
  EXPECT_NE(smithy->HelpWnd(), nullptr);
  Click(smithy, smithy->HelpButton());
  EXPECT_EQ(smithy->HelpWnd(), nullptr);
  CSelfHelper::ClearFrameMsgs();
  Click(smithy, smithy->BuyButton());
  const std::vector<SFrameMsg>& later = CSelfHelper::FrameMsgs();
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].nType, 109);
  EXPECT_EQ(later[1].nType, 139);
  EXPECT_EQ(later[1].nData, 2);
}

}  // namespace
}  // namespace restaurant_test
