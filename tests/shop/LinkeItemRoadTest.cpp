// The linked-item purchase of a stack on the road: the offer's window shown
// by its window code, its OK clicked through the platform queue opens the
// split window for the offer's pack (39), the count typed and Enter pressed;
// the part taken off the offer leaves the pointer and the offer's window
// closes; the purchase list goes to the linked-item request, which sends
// nothing and logs one line.
#include <gtest/gtest.h>

#include "character/SplitWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/InputNumEdit.h"
#include "data/ClientGoodBuf.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "shop/LinkeItemWnds.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"

namespace {

constexpr int kOkLooks[] = {368, 4};  // the offer's OK, the split window's OK

class LinkeItemRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    for (int look : kOkLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {40, 20};
    }
  }
  void TearDown() override {
    if (m_pRoot) m_pRoot->Msg(AUTO_LINKE_ITEM_BUY, AUTO_TYPE_CLOSE, 0);
    for (int look : kOkLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(look, face)));
    }
    g_LinkeItemSaleMgr.Clear();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  static void Key(WPARAM key) {
    test::FrameRoad::Post(WM_KEYDOWN, key, 0, 0);
    test::FrameRoad::Post(WM_KEYUP, key, 0, 0);
  }

  CGlobalData global;
};

TEST_F(LinkeItemRoadTest, APartOfAnOfferedStackIsBoughtAndLeavesThePointer) {
  SLinkeItemSale* offer = g_LinkeItemSaleMgr.GetSaleItem();
  offer->dwSaleId = 9;
  offer->dwPrice = 10;
  offer->item.SetSerial(70);
  offer->item.SetStdMode(202);  // a stackable class
  offer->item.SetAmount(5);
  m_Player.SetCurrencyAmount(1000, 0);  // gold for the whole stack
  PostWnd(AUTO_LINKE_ITEM_BUY, AUTO_TYPE_OPEN, 0);
  ASSERT_TRUE(FramesUntil([this] { return m_pRoot->FindAutoWnd(AUTO_LINKE_ITEM_BUY) != nullptr; }));
  auto* buy = dynamic_cast<CLinkeItemBuyWnd*>(m_pRoot->FindAutoWnd(AUTO_LINKE_ITEM_BUY));
  ASSERT_NE(buy, nullptr);
  road.RunUntilFrame();
  ClickOn(buy->m_pOk);
  ASSERT_TRUE(FramesUntil([this] { return m_pRoot->m_pSplitWnd != nullptr; }));
  auto* split = dynamic_cast<CCtrlSplitWndQ*>(m_pRoot->m_pSplitWnd);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->m_nSourcePack, CLinkeItemBuyWnd::kOwnerPack);
  ASSERT_TRUE(FramesUntil([split] { return split->m_nReceivePack == CCtrlSplitWndQ::kLinkedSalePack; }))
      << "the offer's window names its pack for the part";
  ASSERT_TRUE(FramesUntil([split] { return split->m_pEdit->IsFocused() != 0; }));
  Key(VK_BACK);
  test::FrameRoad::Post(WM_CHAR, '3', 0, 0);
  ASSERT_TRUE(FramesUntil([split] { return std::string(split->m_pEdit->GetText()) == "3"; }))
      << split->m_pEdit->GetText();
  Key(VK_RETURN);
  ASSERT_TRUE(FramesUntil([this] {
    return m_pRoot->m_pSplitWnd == nullptr && m_pRoot->FindAutoWnd(AUTO_LINKE_ITEM_BUY) == nullptr;
  }));
  EXPECT_EQ(m_Player.m_nHoldMode, 0) << "the part does not stay on the pointer";
  EXPECT_EQ(m_Player.m_HandItem.GetSerial(), 0u);
  EXPECT_EQ(offer->item.GetAmount(), 2) << "three were taken off the offer";
  EXPECT_NE(m_dir.Read("exception.log").find("linked-sale request 2 of 14 bytes not sent"), std::string::npos)
      << m_dir.Read("exception.log");
}

// A click on the price row beside the price edit hands the edit the focus,
// wherever the window stands on the screen.
TEST_F(LinkeItemRoadTest, AClickOnThePriceRowFocusesThePrice) {
  PostWnd(AUTO_LINKE_ITEM_SALE, AUTO_TYPE_OPEN, 0);
  ASSERT_TRUE(FramesUntil([this] { return m_pRoot->FindAutoWnd(AUTO_LINKE_ITEM_SALE) != nullptr; }));
  auto* sale = dynamic_cast<CLinkeItemSaleWnd*>(m_pRoot->FindAutoWnd(AUTO_LINKE_ITEM_SALE));
  ASSERT_NE(sale, nullptr);
  sale->Move(200, 150);
  road.RunUntilFrame();
  ASSERT_FALSE(sale->m_pPrice->IsFocused());
  // Right of the edit (which ends at x 98), inside the row's 20..185 × 132..154.
  ClickAt(sale->m_nScreenX + 150, sale->m_nScreenY + 145);
  ASSERT_TRUE(FramesUntil([sale] { return sale->m_pPrice->IsFocused() != 0; }));
  ASSERT_NE(sale->m_pCloseButton, nullptr);
  ClickOn(sale->m_pCloseButton);
  EXPECT_TRUE(FramesUntil([this] { return m_pRoot->FindAutoWnd(AUTO_LINKE_ITEM_SALE) == nullptr; }));
}

}  // namespace
