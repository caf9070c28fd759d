// The magic-core windows: finding the bag's first core stack, the count
// window's plus, minus, slider and OK, and the purchase and ranking buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "data/Good.h"
#include "events/VolcanoWnds.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "guild/GuildCoreWnds.h"
#include "model/guild/GuildRequests.h"
#include "mainwnd/MonitorWnd.h"
#include "GuildWndFixture.h"

namespace guild_test {
namespace {

// Drives the magic-core windows against a fake bag, checking how a core stack becomes a
// contribution request. Stacks written straight into the player's items are what the bag search
// and the contribute button find, and the found count becomes the count window's maximum. Windows
// are opened and closed by messages to the root and clicked by messages sent to them directly.
// Their effects are then read back as message boxes, sent requests, window fields or the drawn
// log. Because the player's items and the root's windows carry over from one table row to the
// next, the loops reset or close them.
class GuildCoreWndTest : public GuildWndTest {
 protected:
  // A stack of magic cores (or of something else) in a slot of the items.
  void Put(int slot, int count, WORD stdMode = 268, int shape = 4 << 8 | 93, DWORD kind = GOOD_KIND_ITEM) {
    // The kind goes into byte 0 of the zeroed image before SetWire; the remaining fields are set
    // on the good afterwards.
    BYTE image[GOOD_IMAGE_SIZE] = {};
    image[0] = static_cast<BYTE>(kind);
    tagGood& good = m_Player.m_Items[slot];
    good.SetWire(image, 1);
    good.SetSerial(100 + slot);
    good.SetStdMode(stdMode);
    good.SetShape(shape);
    good.SetAmount(count);
  }
  CGuildMCrystalWnd* OpenCores() {
    m_pRoot->Msg(AUTO_GUILD_MCRYSTAL, AUTO_TYPE_OPEN, 0);
    return dynamic_cast<CGuildMCrystalWnd*>(m_pRoot->FindAutoWnd(AUTO_GUILD_MCRYSTAL));
  }
  // Looked up afresh on each call, so it gives null once OK, Cancel or a close message has removed
  // the window.
  CGuildSetMCNum* CountWindow() {
    return dynamic_cast<CGuildSetMCNum*>(m_pRoot->FindAutoWnd(AUTO_GUILD_SET_MC_NUM));
  }
  CGuildSetMCNum* OpenCount(int max) {
    m_pRoot->Msg(AUTO_GUILD_SET_MC_NUM, AUTO_TYPE_OPEN, max);
    return CountWindow();
  }
  static void Click(CControl* wnd, CControl* ctrl) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(ctrl)); }
};

TEST_F(GuildCoreWndTest, TheFirstCoreStackOfTheBagOpensTheCountWindow) {
  // The look-alike differs only in the low part of the shape, 94 instead of 93. In the third row
  // it lies at bag slot 1, ahead of the cores at 5 and 10, and the answer must be 7: not its 50,
  // nor the sum 27. A pet record still counts as found, so the count window opens with a maximum
  // of 0.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> stacks;  // item slot, count
    int otherSlot;                            // a look-alike of another kind, or -1
    bool petKind;
    bool found;
    int count;
  } cases[] = {
      {"none", {}, PACKS_BAG + 2, false, false, 0},
      {"only past the 43rd slot", {{PACKS_BAG + BAG_SLOTS, 9}}, -1, false, false, 0},
      {"first stack only", {{PACKS_BAG + 5, 7}, {PACKS_BAG + 10, 20}}, PACKS_BAG + 1, false, true, 7},
      {"last slot", {{PACKS_BAG + BAG_SLOTS - 1, 3}}, -1, false, true, 3},
      {"a pet record counts 0", {{PACKS_BAG, 6}}, -1, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the stack of 7 from the third row would be found before the last slot's 3
    // in the fourth.
    for (tagGood& good : m_Player.m_Items) good.SetWire(nullptr, 1);
    for (const auto& [slot, count] : c.stacks) Put(slot, count, 268, 4 << 8 | 93, c.petKind ? GOOD_KIND_PET : GOOD_KIND_ITEM);
    if (c.otherSlot >= 0) Put(c.otherSlot, 50, 268, 4 << 8 | 94);
    const SCoreStack stack = FindBagCoreStack();
    EXPECT_EQ(stack.found, c.found);
    EXPECT_EQ(stack.count, c.count);

    CGuildMCrystalWnd* wnd = OpenCores();
    ASSERT_NE(wnd, nullptr);
    Click(wnd, wnd->m_pContribute);
    const auto boxes = TakeBoxes();
    if (c.found) {
      EXPECT_TRUE(boxes.empty());
      ASSERT_NE(CountWindow(), nullptr);
      EXPECT_EQ(CountWindow()->m_nMax, c.count);
      m_pRoot->Msg(AUTO_GUILD_SET_MC_NUM, AUTO_TYPE_CLOSE, 0);
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].strText, "对不起，您的包裹中没有魔核，完成每日旅团任务即可获得魔核。");
      EXPECT_EQ(CountWindow(), nullptr);
    }
    m_pRoot->Msg(AUTO_GUILD_MCRYSTAL, AUTO_TYPE_CLOSE, 0);
  }
}

TEST_F(GuildCoreWndTest, TheSliderStepsByATenthAndOkCapsTheTypedNumber) {
  // The step is a tenth of the maximum, rounded down but at least 1: 25 gives 2, 5 gives 1, 130
  // gives 13. The range is the maximum, also at least 1, so 0 gives 1. OK sends the smaller of the
  // typed number and the maximum, with empty text as 0.
  const struct {
    int max, range, step;
    const char* typed;
    int sent;
  } cases[] = {{25, 25, 2, "99", 25}, {5, 5, 1, "3", 3}, {0, 1, 1, "7", 0}, {130, 130, 13, "", 0}, {9, 9, 1, "0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    CGuildSetMCNum* wnd = OpenCount(c.max);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nCount, 0);
    EXPECT_STREQ(wnd->m_pEdit->GetText(), "");
    EXPECT_EQ(wnd->m_pSlider->m_nRange, c.range);
    EXPECT_EQ(wnd->m_pSlider->m_nPageStep, c.step);
    EXPECT_EQ(wnd->m_pSlider->GetPos(), 1);
    // Three characters allow numbers up to 999, so the edit's length alone can't hold the count to
    // a maximum such as 25.
    EXPECT_EQ(wnd->m_pEdit->m_nMaxLength, 3);
    EXPECT_EQ(m_pRoot->GetFocusControl(), wnd->m_pEdit);
    wnd->m_pEdit->SetText(c.typed);
    Click(wnd, wnd->m_pOk);
    // A request goes out even when the number is 0.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_CONTRIBUTE, c.sent, 0)});
    EXPECT_EQ(CountWindow(), nullptr);
  }
}

TEST_F(GuildCoreWndTest, PlusMinusAndTheSliderKeepTheCountWithinOneToTheMaximum) {
  CGuildSetMCNum* wnd = OpenCount(5);
  ASSERT_NE(wnd, nullptr);
  std::vector<std::string> shown;
  // The sixth click goes one past the maximum of 5 and must leave the count there.
  for (int i = 0; i < 6; i++) {
    Click(wnd, wnd->m_pPlus);
    shown.push_back(wnd->m_pEdit->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "5"}));
  EXPECT_EQ(wnd->m_pSlider->GetPos(), 5);
  // Four clicks lead from 5 to 1 and the other two change nothing: minus doesn't return to the 0
  // the window opened with.
  for (int i = 0; i < 6; i++) Click(wnd, wnd->m_pMinus);
  EXPECT_STREQ(wnd->m_pEdit->GetText(), "1");
  EXPECT_EQ(wnd->m_nCount, 1);
  // The slider at 0 counts 1 and goes back to 1; at 4 it counts 4.
  wnd->m_pSlider->SetPos(0);
  wnd->Msg(CN_SCROLL, 0, reinterpret_cast<intptr_t>(wnd->m_pSlider));
  EXPECT_EQ(wnd->m_nCount, 1);
  EXPECT_EQ(wnd->m_pSlider->GetPos(), 1);
  wnd->m_pSlider->SetPos(4);
  wnd->Msg(CN_SCROLL, 4, reinterpret_cast<intptr_t>(wnd->m_pSlider));
  EXPECT_EQ(wnd->m_nCount, 4);
  EXPECT_STREQ(wnd->m_pEdit->GetText(), "4");
  // Cancel closes the window with the count at 4, and nothing may be sent.
  Click(wnd, wnd->m_pCancel);
  EXPECT_EQ(CountWindow(), nullptr);
  EXPECT_TRUE(TakeSent().empty());

  // Without cores the slider changes nothing.
  wnd = OpenCount(0);
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(CN_SCROLL, 1, reinterpret_cast<intptr_t>(wnd->m_pSlider));
  EXPECT_EQ(wnd->m_nCount, 0);
  EXPECT_STREQ(wnd->m_pEdit->GetText(), "");
}

TEST_F(GuildCoreWndTest, BuyOpensTheQuickPurchaseBesideTheWindowAndRankingTheRanking) {
  CGuildMCrystalWnd* wnd = OpenCores();
  ASSERT_NE(wnd, nullptr);
  // Moved first, so that the offer's place is checked against where the window is now.
  wnd->Move(40, 30);
  Click(wnd, wnd->m_pBuy);
  CCtrlWindowSAuto* sale = m_pRoot->FindAutoWnd(AUTO_AUTO_SALE);
  ASSERT_NE(sale, nullptr);
  // The offer's own text, centred piece by piece, at the place it asks for.
  auto* offer = dynamic_cast<CAutoSaleWnd*>(sale);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->m_wItem, 7260);
  EXPECT_EQ(offer->m_nPosX, wnd->m_nScreenX + 180);
  EXPECT_EQ(offer->m_nPosY, wnd->m_nScreenY);
  // The 17 bytes are three spaces, six two-byte characters, the digit and a space; centred in 31
  // they start at 7.
  EXPECT_EQ(offer->m_strText.find("   购买魔核数量2 "), 7u);  // (31 - 17) / 2 spaces before
  Click(wnd, wnd->m_pRanking);
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_CORE_RANK), nullptr);
}

TEST_F(GuildCoreWndTest, TheWindowsDrawTheStockAndTheMaximum) {
  // Two different numbers, so that a stock and a daily use drawn in each other's place would fail.
  Mgr().stateBlock.coreStock = 4321;
  Mgr().info.dailyCoreUse = 17;
  CGuildMCrystalWnd* wnd = OpenCores();
  ASSERT_NE(wnd, nullptr);
  const int x = wnd->m_nScreenX, y = wnd->m_nScreenY;
  std::string log = Drawn(*wnd);
  EXPECT_TRUE(Has(log, "text(4321)@" + std::to_string(x + 248) + "," + std::to_string(y + 52))) << log;
  EXPECT_TRUE(Has(log, "text(17)@" + std::to_string(x + 248) + "," + std::to_string(y + 80))) << log;
  EXPECT_TRUE(Has(log, "text(3、魔核可以通过游戏内各种途径获得)@" + std::to_string(x + 30) + "," + std::to_string(y + 245)));
  CGuildSetMCNum* count = OpenCount(0);
  ASSERT_NE(count, nullptr);
  log = Drawn(*count);
  EXPECT_FALSE(Has(log, "text(0)")) << log;
  EXPECT_TRUE(Has(log, "text(请选择您要贡献的魔核数量)")) << log;
}

}  // namespace
}  // namespace guild_test
