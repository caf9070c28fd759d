// The love tree windows opened by the main window: the partner shown (from
// the slot after 1), the page by the tree's stage, the water line, the care
// operations picked by a press and sent on the release, the reply shown for
// three seconds, the supplies' caps and prices, and the care window's links.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "social/LoveTreeWnds.h"
#include "model/social/LoverData.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/LoverWriter.h"

namespace love_tree_wnds_test {

using namespace packwriter;

// Feeds packed lover and tree records into the player's data, opens the tree, supply and care
// windows by message, and checks what they show and which requests they send. Bonds() must run
// before a window is opened, since the partner, page and tree number come from those records.
// ForgetSent() then drops earlier requests, so that Sent() holds just those of the step under
// test. The player's data is shared by windows and tests, and is therefore cleared both before and
// after a test.
class LoveTreeWndsTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetName("Me");
    Lover().Clear(0);
  }
  void TearDown() override {
    // The windows are closed before the records are cleared, as they read from them while open.
    for (UINT code : {WND_LOVE_TREE, WND_LOVE_TREE_STOCK, WND_LOVE_TREE_CONSIGN}) {
      CControl* CMainWnd::*member = code == WND_LOVE_TREE ? &CMainWnd::m_pLoveTree
                                    : code == WND_LOVE_TREE_STOCK ? &CMainWnd::m_pLoveTreeStock
                                                                  : &CMainWnd::m_pLoveTreeConsign;
      m_pRoot->CloseMember(m_pRoot->*member);
    }
    Lover().Clear(0);
    HudTest::TearDown();
  }
  CLoverDataMgr& Lover() { return m_Player.m_LoverData; }
  // The length is passed separately because the packed numbers contain zero bytes, which would cut
  // a C string short.
  void Block(const std::string& body) { Lover().InitialData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size())); }
  void Trees(const std::string& body) { Lover().InitialTreeData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size())); }
  // Own record with supplies; partners in slots 1 and 3 (slot 2 without a record).
  void Bonds() {
    Block(LoverSection("Me", {{62, U16Bytes(40)}, {63, U16Bytes(5)}, {64, U16Bytes(0)}, {60, U32Bytes(0x3F800000)}}) +
          LoverSection("Ann", {{306, U32Bytes(21)}}) + LoverSection("Cy", {{306, U32Bytes(23)}}) + BondList({"Ann", "Bo", "Cy"}));
    // Bo keeps slot 2 in the bond list but loses the record, so the search for a partner has to
    // step over that slot.
    Lover().m_Records.erase("Bo");
    Trees(TreeSectionOf({21, "Ann", "Me", 3}) + TreeSectionOf({23, "Cy", "Me", 6}));
  }
  // Gives null when the window did not open or is of another type, so callers assert on it before
  // use.
  CLoveTreeWnd* OpenTree() {
    Send(WND_LOVE_TREE, 1, 0);
    return dynamic_cast<CLoveTreeWnd*>(m_pRoot->m_pLoveTree);
  }
  // Sends the click notice straight to the window, so neither the button's place nor its enabled
  // state is tested.
  void Click(CControl* wnd, CCtrlButtonS* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
};

TEST_F(LoveTreeWndsTest, PartnersFollowTheSlotsAndTheStageChoosesThePage) {
  Bonds();
  CLoveTreeWnd* wnd = OpenTree();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nSlot, 3);  // the search starts after slot 1
  EXPECT_EQ(wnd->m_nCurPage, 1);  // stage 6: the love tree
  EXPECT_EQ(Lover().GetOwnData()->GetValue(CLoverData::TAG_TREE_ID), 23u);
  // From slot 3 the search wraps round to slot 1: Ann's tree 21 at stage 3, which belongs on page
  // 0. The tree number in the own record follows the partner shown.
  Click(wnd, wnd->m_pNextLover);
  EXPECT_EQ(wnd->m_nSlot, 1);
  EXPECT_EQ(wnd->m_nCurPage, 0);
  EXPECT_EQ(Lover().GetOwnData()->GetValue(CLoverData::TAG_TREE_ID), 21u);
  DrawFrame();
  // The tree growing to a love tree turns the page while it is drawn.
  Trees(TreeSection(21, {{3, U32Bytes(6)}}));
  DrawFrame();
  EXPECT_EQ(wnd->m_nCurPage, 1);
}

// A shortage is need minus water: 10 of 100 lacks 90. At 15 of 100 the withering warning is still
// added, at 16 no longer. An excess of 20 is given in points, from 50 on it reads as flooded; no
// water at all means withered, and a need of 0 counts as normal.
TEST_F(LoveTreeWndsTest, WaterLines) {
  const struct {
    int water, need, over;
    const char* line;
  } cases[] = {
      {10, 100, 0, "缺水90点，将要枯萎"}, {15, 100, 0, "缺水85点，将要枯萎"}, {16, 100, 0, "缺水84点"},
      {50, 100, 0, "缺水50点"},           {100, 100, 0, "旱涝度正常"},        {100, 100, 20, "过度浇水20点"},
      {100, 100, 60, "水淹严重，成长缓慢"}, {100, 100, 50, "水淹严重，成长缓慢"}, {0, 100, 0, "树宝宝已经枯萎"},
      {5, 0, 0, "旱涝度正常"},
  };
  for (const auto& c : cases) EXPECT_EQ(CLoveTreeWnd::WaterLine(c.water, c.need, c.over), c.line) << c.water << "/" << c.need;
  // The gauge has 12 segments: 6 of 12 fills 6, a maximum of 0 gives 0 instead of dividing by it,
  // and 70000 of 65535 (about 12.8) gives 12.
  EXPECT_EQ(CLoveTreeWnd::GaugeSegments(6, 12), 6);
  EXPECT_EQ(CLoveTreeWnd::GaugeSegments(6, 0), 0);
  EXPECT_EQ(CLoveTreeWnd::GaugeSegments(70000, 65535), 12);
}

TEST_F(LoveTreeWndsTest, APressPicksAnOperationAndTheReleaseSendsIt) {
  Bonds();
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CLoveTreeWnd* wnd = OpenTree();
  ASSERT_NE(wnd, nullptr);
  ForgetSent();
  wnd->OnLeftButtonDown(230, 180);  // water on the love page
  EXPECT_EQ(wnd->m_nPending, TREE_WATER);
  // The release is far from the water area, yet the request goes out: the press alone chooses the
  // operation.
  wnd->OnLeftButtonUp(10, 10);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1098);
  EXPECT_EQ(sent[0].recog, 23);
  EXPECT_EQ(sent[0].p1, TREE_WATER);
  EXPECT_EQ(sent[0].body, "");
  // The reply shows for three seconds, then goes.
  Trees(TreeSection(23, {{21, "watered"}}));
  // The reply is still there at 1000 + 2999 = 3999 and gone at 4001. Drawing a frame empties the
  // text in the tree data itself, not just on screen.
  clock.now += 2999;
  DrawFrame();
  EXPECT_STREQ(Lover().m_Trees[23].GetText(CLoveTreeData::TAG_REPLY), "watered");
  clock.now += 2;
  DrawFrame();
  EXPECT_STREQ(Lover().m_Trees[23].GetText(CLoveTreeData::TAG_REPLY), "");
  // A press outside the areas, or the fruit on the friendship page, sends nothing.
  ForgetSent();
  wnd->OnLeftButtonDown(5, 5);
  wnd->OnLeftButtonUp(5, 5);
  Click(wnd, wnd->m_pNextLover);
  wnd->OnLeftButtonDown(290, 180);
  wnd->OnLeftButtonUp(290, 180);
  // The empty list also shows that changing the partner in between sends no request.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LoveTreeWndsTest, SuppliesAreCappedAndPricedInDouble) {
  Bonds();
  Send(WND_LOVE_TREE_STOCK, 1, 0);
  auto* stock = dynamic_cast<CLoveTreeStockWnd*>(m_pRoot->m_pLoveTreeStock);
  ASSERT_NE(stock, nullptr);
  ASSERT_NE(stock->m_pEdits[0], nullptr);
  ForgetSent();
  stock->m_pEdits[0]->SetText("120");  // 40 held: over 150
  // 40 + 120 = 160 breaks the limit, so OnOk() refuses, names all three limits in a box and sends
  // nothing. 110 below reaches exactly 150 and is accepted.
  EXPECT_FALSE(stock->OnOk());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "养分水最多购买150份\n肥料最多购买30份\n除虫剂最多900份");
  EXPECT_TRUE(Sent().empty());
  stock->m_pEdits[0]->SetText("110");
  DrawFrame();
  EXPECT_TRUE(stock->OnOk());
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 0);
  EXPECT_EQ(sent[0].p1, TREE_BUY);
  // The three amounts share tag 2, so only their order tells the supplies apart, and the untouched
  // fields must still be sent as 0.
  EXPECT_EQ(sent[0].body, PropList({{2, U32Bytes(110)}, {2, U32Bytes(0)}, {2, U32Bytes(0)}}));
  DrawFrame();
  // The window is gone after the frame that follows the accepted order, so stock must not be used
  // from here on.
  EXPECT_EQ(m_pRoot->m_pLoveTreeStock, nullptr);

  // 3 x 325 x 1.5 = 1462.5 loses its fraction, and a product too large for an int stops at
  // INT_MAX. The fee works out at 130000 a day: 3 days at rate 1 cost 390000.
  EXPECT_EQ(CLoveTreeStockWnd::Price(3, 325, 1.5f), 1462.0);
  EXPECT_EQ(CLoveTreeStockWnd::Price(999, 325, 1e12f), static_cast<double>(INT_MAX));
  EXPECT_EQ(CLoveTreeConsignWnd::ConsignFee(3, 1.0f), 390000.0);
  EXPECT_EQ(CLoveTreeConsignWnd::ConsignFee(0, 2.0f), 0.0);
}

TEST_F(LoveTreeWndsTest, CareLinksPruneConsignAndFell) {
  Bonds();
  CLoveTreeWnd* tree = OpenTree();  // selects tree 23
  ASSERT_NE(tree, nullptr);
  Click(tree, tree->m_pCare);
  auto* care = dynamic_cast<CLoveTreeConsignWnd*>(m_pRoot->m_pLoveTreeConsign);
  ASSERT_NE(care, nullptr);
  ForgetSent();
  care->OnLink(CLoveTreeConsignWnd::LINK_PRUNE);
  care->OnLink(CLoveTreeConsignWnd::LINK_GARDENER);
  // The days field is there once the gardener link has been followed, so that link has to come
  // before the consignment.
  ASSERT_NE(care->m_pDays, nullptr);
  care->OnLink(CLoveTreeConsignWnd::LINK_CONSIGN);  // no days: nothing
  care->m_pDays->SetText("7");
  care->OnLink(CLoveTreeConsignWnd::LINK_CONSIGN);
  care->OnLink(CLoveTreeConsignWnd::LINK_CANCEL);
  care->OnLink(CLoveTreeConsignWnd::LINK_FELL);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "真的要砍伐这颗树嘛？");
  // Felling asks first. The posted message answers the box, and the next frame handles it.
  PostWnd(3091, 0, 0);
  DrawFrame();
  std::vector<hud_test::SRequest> sent = Sent();
  // Six links were followed but four requests result: the gardener link and the consignment
  // without days send none.
  ASSERT_EQ(sent.size(), 4u);
  const int ops[] = {TREE_PRUNE, TREE_CONSIGN, TREE_CANCEL_CONSIGN, TREE_FELL};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(sent[i].recog, 23);
    EXPECT_EQ(sent[i].p1, ops[i]);
  }
  EXPECT_EQ(sent[1].body, PropList({{2, U32Bytes(7)}}));
}

}  // namespace love_tree_wnds_test
