// The market list and purchase windows over a page the server sent: the
// rows of pack 23, searches and pages asked for, and the purchase's count,
// money check and request.
#include <gtest/gtest.h>

#include "character/MarketWnd.h"
#include "controls/NpcTalkLines.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/HudFixture.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"

namespace hud_test {
namespace {

using gamescript::Le16;
using gamescript::Le32;

// Stands in the talk target before a page arrives. List requests then carry it as their recog,
// while a purchase, whose recog is the item's serial, carries it in the body.
constexpr int32_t kMarketNpc = 2002;

// One list row as the server sends it: the item image with its price bytes overwritten in place,
// then a text field of 16 bytes padded with zeros. The text may hold at most 16 characters, since
// 16 - text.size() is unsigned and would wrap to a huge length.
std::string Row(uint32_t serial, uint32_t price, uint16_t amount, const std::string& text, bool pet = false) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = "herb";
  item.amount = amount;
  packwriter::Bytes image = packwriter::ItemImageBytes(item);
  std::string row(image.begin(), image.end());
  row.replace(GOOD_OFS_PRICE, 4, Le32(price));
  if (pet) row[GOOD_OFS_KIND] = static_cast<char>(GOOD_KIND_PET);
  return row + text + std::string(16 - text.size(), '\0');
}

class MarketWndTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    mainwnd_test::SizeNpcWindowFrames();
    // Set before any page is fed in, because the market takes its NPC from the talk target when a
    // list arrives.
    GetExchangeState()->talkTargetId = kMarketNpc;
  }
  void TearDown() override {
    Send(WND_MARKET_POP, 0, 0);
    m_pRoot->CloseMember(m_pRoot->m_pMarketWnd);
    HudTest::TearDown();
  }
  // A page of the list: query kind 1, page 3, list kind 2.
  void Page(const std::string& rows, uint16_t listKind = 2) {
    // The message goes straight into the hub's handler, so no socket or server is needed. The
    // frame drawn afterwards lets the windows settle before a test reads them.
    const std::string msg = gamescript::Message(1090, 0, 1, 3, listKind, rows);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
    DrawFrame();
  }
  CMarketWnd* Market() { return dynamic_cast<CMarketWnd*>(m_pRoot->m_pMarketWnd); }
  CMarketPopWnd* Pop() { return dynamic_cast<CMarketPopWnd*>(m_pRoot->m_pMarketPop); }
  // Hands the click to the button's parent directly, so the button's place, size and hit test play
  // no part.
  void Press(CControl* button) { button->GetParent()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
  // Empties the record as it reads it, so each check sees just the requests made since the
  // previous call.
  std::vector<SRequest> Take() {
    std::vector<SRequest> sent = Sent();
    ForgetSent();
    return sent;
  }
};

TEST_F(MarketWndTest, RowsSearchesAndPages) {
  Page(Row(71, 1200, 5, "by ann") + Row(72, 99, 1, "by bob"));
  ASSERT_NE(Market(), nullptr);
  EXPECT_EQ(CMarketWnd::Title(m_Player.m_Market), "购买打造加工材料");
  EXPECT_EQ(Market()->m_pRows[1]->GetGood()->GetSerial(), 72u);
  EXPECT_STREQ(Market()->m_pPageEdit->GetText(), "3");

  // The second search: kind 3, page 1, the current list kind, its text; the other edit is emptied.
  Market()->m_pSearchEdits[0]->SetText("old");
  Market()->m_pSearchEdits[1]->SetText("herb");
  Press(Market()->m_pSearchButtons[1]);
  std::vector<SRequest> sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1204);
  EXPECT_EQ(sent[0].recog, kMarketNpc);
  EXPECT_EQ(std::vector<int>({sent[0].p1, sent[0].p2, sent[0].p3}), std::vector<int>({3, 1, 2}));
  EXPECT_EQ(sent[0].body, "herb");
  EXPECT_STREQ(Market()->m_pSearchEdits[0]->GetText(), "");
  Market()->m_pSearchEdits[0]->SetText("");
  Press(Market()->m_pSearchButtons[0]);
  EXPECT_TRUE(Take().empty()) << "an empty search edit asks nothing";

  // Previous from page 3, and the page edit's own page; page 0 goes to 1.
  const struct {
    CControl* button;
    const char* edit;
    int page;
  } pages[] = {{Market()->m_pPrev, "", 2}, {Market()->m_pNext, "", 4}, {Market()->m_pGo, "17", 17}};
  // No new page arrives between the presses, so the current page stays 3 throughout: Previous asks
  // for 3 - 1 = 2 and Next for 3 + 1 = 4, not for a page counted on from the last request.
  for (const auto& p : pages) {
    if (*p.edit) Market()->m_pPageEdit->SetText(p.edit);
    Press(p.button);
    sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p2, p.page);
    EXPECT_EQ(sent[0].p1, 1) << "the query kind of the page";
    EXPECT_EQ(sent[0].body, "herb") << "the search text goes along";
  }
  m_Player.m_Market.m_nKind = 1;
  Press(Market()->m_pPrev);
  EXPECT_EQ(Take()[0].p2, 1) << "never below page 1";
  Market()->m_pPageEdit->SetText("250");
  Market()->m_pPageEdit->SetText("2500");
  EXPECT_STREQ(Market()->m_pPageEdit->GetText(), "250") << "three digits at most";
}

TEST_F(MarketWndTest, TheCountIsClampedAndThePurchaseAsksThePageAgain) {
  Page(Row(71, 70000, 20, "by ann") + Row(72, 10, 0, "by bob") + Row(73, 5, 3, "pet", true));
  m_Player.SetCurrencyAmount(10000000, 0);
  // The count is held between 1 and the row's amount, 20 for row 0: "0" and an empty edit give 1,
  // "999" gives 20, "7" stays 7. Row 1 has amount 0, where the lower bound wins and "5" gives 1.
  // Row 2 is a pet and sells singly, so "3" gives 1 although its amount is 3. All six purchases
  // together cost 2,030,015, well within the balance, so the money check never interferes.
  const struct {
    int row;
    const char* typed;
    int count;
  } cases[] = {{0, "0", 1}, {0, "999", 20}, {0, "", 1}, {1, "5", 1}, {2, "3", 1}, {0, "7", 7}};
  for (const auto& c : cases) {
    Market()->Msg(519, 0, reinterpret_cast<intptr_t>(Market()->m_pRows[c.row]));
    Press(Market()->m_pBuy);
    ASSERT_NE(Pop(), nullptr);
    Pop()->m_pCount->SetText(c.typed);
    Press(Pop()->m_pOk);
    DrawFrame();
    EXPECT_EQ(Pop(), nullptr);
    std::vector<SRequest> sent = Take();
    ASSERT_EQ(sent.size(), 2u) << c.typed;
    const uint32_t serial = 71 + c.row;
    const uint32_t price = c.row == 0 ? 70000 : c.row == 1 ? 10 : 5;
    EXPECT_EQ(sent[0].type, 1088);
    EXPECT_EQ(static_cast<uint32_t>(sent[0].recog), serial);
    EXPECT_EQ(sent[0].p1, 2);
    // p2 holds the low 16 bits and p3 the high ones: 70000 is 4464 + (1 << 16). Row 0's price is
    // above 65535 so that the high half is exercised.
    EXPECT_EQ(sent[0].p2 | sent[0].p3 << 16, price) << "the price as 32 bits";
    EXPECT_EQ(sent[0].body, Le32(kMarketNpc) + Le16(static_cast<uint16_t>(c.count))) << c.typed;
    EXPECT_EQ(sent[1].type, 1204) << "the same page again";
    EXPECT_EQ(sent[1].p2, 3);
  }
  // Not enough money: the alert, no purchase.
  m_Player.SetCurrencyAmount(139999, 0);
  Market()->Msg(519, 0, reinterpret_cast<intptr_t>(Market()->m_pRows[0]));
  Press(Market()->m_pBuy);
  // Two at 70000 cost 140000, one more than the balance of 139999. A single one would be
  // affordable, so this shows that the check uses the total and not the unit price.
  Pop()->m_pCount->SetText("2");
  Press(Pop()->m_pOk);
  DrawFrame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Pop(), nullptr);
  std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("您的金钱不够哟"), std::string::npos);
}

TEST_F(MarketWndTest, APageOfMoreThanTwentyRowsKeepsTwenty) {
  std::string rows;
  // Two rows beyond the limit of twenty; the surplus is dropped and the page is still accepted.
  for (uint32_t i = 0; i < 22; ++i) rows += Row(100 + i, 1, 1, "r");
  Page(rows, 9);
  EXPECT_EQ(m_Player.m_Market.Count(), 20);
  EXPECT_EQ(CMarketWnd::Title(m_Player.m_Market), "出售清单");
  EXPECT_EQ(WithThousands(1234567), "1,234,567");
}

}  // namespace
}  // namespace hud_test
