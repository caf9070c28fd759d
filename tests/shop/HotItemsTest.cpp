// Hot items: the lists of 654 and the prices they write into the templates,
// the panels' pages and the "more" button, the slot click that opens the
// confirmation, and the confirmation's price, voucher and purchase request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTemplateIcon.h"
#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "net/handlers/FamilyFixture.h"
#include "shop/HotItems.h"
#include "tools/packwriter/YuanBaoWriter.h"
#include "world/Character.h"

namespace hot_items_test {

using family_test::Message;
using packwriter::HotItemEntry;

// Drives the hot item lists from the server message to the purchase request. Each test starts with
// twenty templates built from XML; a fed 654 message fills a list and writes price, money type and
// voucher kind into those templates, which the panels and the confirmation then read. Windows are
// opened and closed through root messages, clicks are passed to the controls directly, and what
// would go to the server is read back with TakeSent(). The templates and lists are global, so a
// test that changes them sees the change until it feeds or sets them again.
class HotItemsTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    std::string xml = "<m>";
    // Indexes 1 to 20 exist, so an entry such as 99 is one without a template.
    for (int i = 1; i <= 20; i++) {
      xml += "<item Index=\"" + std::to_string(i) + "\" Name=\"Hot" + std::to_string(i) + "\" StdMode=\"1\" Looks=\"1\"/>";
    }
    xml += "</m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
  }
  void TearDown() override {
    // The windows are closed while the templates still exist; the manager is emptied afterwards.
    for (int code : {AUTO_HOT_SALE_ITEM, AUTO_HOT_SALE_ITEM_OTHER, AUTO_HOT_SALE_CONFIRM}) root.Msg(code, AUTO_TYPE_CLOSE, 0);
    g_XmlSimItemMgr.Clear();
    FamilyTest::TearDown();
  }
  // Lists the items 1 to count in order, all with the same price, money type and voucher kind. A
  // count of 0 sends a list without entries, which empties it.
  void FeedList(int list, int count, uint32_t price = 20, uint8_t money = 2, uint32_t voucher = 0) {
    std::vector<HotItemEntry> entries;
    for (int i = 0; i < count; i++) entries.push_back({static_cast<uint16_t>(1 + i), money, price, voucher});
    Feed(Message(654, 0, static_cast<uint16_t>(list), 0, 0, packwriter::HotItemEntries(entries)));
  }
  template <class W>
  W* Open(int code, intptr_t data = 0) {
    // The result is null when no window of that code is open or it is of another class, so callers
    // check it before use.
    root.Msg(code, AUTO_TYPE_OPEN, data);
    return dynamic_cast<W*>(root.FindAutoWnd(code));
  }
  static std::vector<int> Shown(const CHotSaleItemWnd& panel) {
    std::vector<int> shown;
    // A hidden icon is reported as 0, so a part-filled page reads as its items followed by zeros.
    for (CCtrlTemplateIcon* icon : panel.m_pIcons) shown.push_back(icon->IsShow() ? icon->GetTemplate() : 0);
    return shown;
  }
  // The index must be one of the templates from SetUp, since the lookup result is dereferenced
  // unchecked.
  tagGood& Template(int index) { return *g_XmlSimItemMgr.FindItem(index)->GetGood(); }
  tagGood& Bag(int slot) { return CCtrlGoodIcon::FindPackHead(47)[slot]; }
  void PutVoucher(int slot, int kind, int value) {
    tagGood& v = Bag(slot);
    v.SetSerial(500 + slot);
    v.SetStdMode(CHotSaleConfirmWnd::kVoucherClass);
    v.SetShape(kind);
    v.SetAC1(value);
    v.SetName("Coupon");
  }
};

TEST_F(HotItemsTest, ListsWriteTheirAttributesIntoTheTemplates) {
  // The voucher kind 0x107 is wider than a byte, and the three bytes "xyz" after the two entries
  // are too short to make a third.
  Feed(Message(654, 0, 0, 0, 0, packwriter::HotItemEntries({{3, 4, 1200, 0x107}, {99, 2, 5, 1}}) + "xyz"));
  EXPECT_EQ(CHotItemMgr::GetCount(0), 2);
  EXPECT_EQ(CHotItemMgr::GetIndex(0, 1), 99);  // listed, though no template has it
  EXPECT_EQ(CHotItemMgr::GetIndex(0, 2), 0);
  EXPECT_EQ(CHotItemMgr::GetIndex(0, -1), 0);
  EXPECT_EQ(Template(3).GetMoneyType(), 4);
  EXPECT_EQ(Template(3).GetTagValue(), 1200);
  EXPECT_EQ(Template(3).GetMallTag(), 7);  // the low byte of the voucher kind
  FeedList(1, 1);
  EXPECT_EQ(CHotItemMgr::GetCount(0), 2);  // each list on its own
  FeedList(0, 0);
  EXPECT_EQ(CHotItemMgr::GetCount(0), 0);
}

TEST_F(HotItemsTest, PagesOfSevenAndTheMoreButtonWraps) {
  // Fifteen items at seven a page make three pages of 7, 7 and 1.
  FeedList(0, 15);
  auto* panel = Open<CHotSaleItemWnd>(AUTO_HOT_SALE_ITEM);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_nPages, 3);
  EXPECT_EQ(panel->m_strTitles[0], "商城");
  EXPECT_EQ(panel->m_strTitles[1], "热门道具");
  EXPECT_EQ(Shown(*panel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The panel is captured by reference, so after it is reopened below the same lambda presses the
  // new window's button.
  const auto more = [&] { panel->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(panel->m_pMore)); };
  more();
  more();
  EXPECT_EQ(Shown(*panel), (std::vector<int>{15, 0, 0, 0, 0, 0, 0}));
  more();
  EXPECT_EQ(panel->m_nPage, 0);
  EXPECT_EQ(Shown(*panel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

  FeedList(0, 0);
  // The panel is reopened so that it is built from the emptied list.
  root.Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);
  panel = Open<CHotSaleItemWnd>(AUTO_HOT_SALE_ITEM);
  more();  // no pages: nothing
  EXPECT_EQ(panel->m_nPage, 0);
  EXPECT_EQ(Shown(*panel), std::vector<int>(7, 0));
}

TEST_F(HotItemsTest, TheOtherPlayersPanelShowsListOneUnderTheirSex) {
  FeedList(1, 2);
  g_pGlobalData->m_OPInfo.m_byInfo[14] = 1;
  auto* panel = Open<CHotSaleItemWnd>(AUTO_HOT_SALE_ITEM_OTHER);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_strTitles[0], "她的");
  EXPECT_EQ(panel->m_nList, 1);
  // Closed before the flag changes, so the second title comes from a newly opened window: 1 gives
  // the female form, 0 the male.
  root.Msg(AUTO_HOT_SALE_ITEM_OTHER, AUTO_TYPE_CLOSE, 0);
  g_pGlobalData->m_OPInfo.m_byInfo[14] = 0;
  EXPECT_EQ(Open<CHotSaleItemWnd>(AUTO_HOT_SALE_ITEM_OTHER)->m_strTitles[0], "他的");
}

TEST_F(HotItemsTest, PriceIsTheStackLessTheFirstMatchingVoucher) {
  FeedList(0, 4, 20, 2, 0);
  Template(1).SetAmount(5);
  struct Case {
    const char* what;
    int item;
    // The kind the item accepts, written into its template; it has to equal bagKind for the
    // voucher to count.
    uint32_t voucherKind;
    int bagKind, bagValue;  // the voucher in the bag (kind 0: none)
    int64_t price;
    bool voucher;
  };
  // Prices are worked as amount times 20 less the voucher: 5 x 20 = 100, 20 - 5 = 15, and 20 - 500
  // stops at 0 instead of going negative.
  const Case cases[] = {
      {"5 x 20", 1, 0, 0, 0, 100, false},
      {"no voucher kind: the bag is not searched", 2, 0, 3, 5, 20, false},
      {"a voucher of another kind", 3, 4, 3, 5, 20, false},
      {"a matching voucher", 3, 3, 3, 5, 15, true},
      {"a voucher worth more than the price", 4, 3, 3, 500, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the slot so that a voucher from the previous row cannot affect this one.
    Bag(2).Clear();
    if (c.bagKind) PutVoucher(2, c.bagKind, c.bagValue);
    Template(c.item).SetMallTag(static_cast<int>(c.voucherKind));
    // Reset for each row, so a non-null pointer after the call means PayPrice found a voucher this
    // time.
    const tagGood* voucher = nullptr;
    EXPECT_EQ(CHotSaleConfirmWnd::PayPrice(Template(c.item), voucher), c.price);
    EXPECT_EQ(voucher != nullptr, c.voucher);
  }
}

TEST_F(HotItemsTest, ASlotClickOpensTheConfirmationWhoseOkBuys) {
  FeedList(0, 3, 20, 2, 3);
  PutVoucher(4, 3, 5);
  auto* panel = Open<CHotSaleItemWnd>(AUTO_HOT_SALE_ITEM);
  ASSERT_NE(panel, nullptr);
  CCtrlTemplateIcon* second = panel->m_pIcons[1];
  // Press and release at the same point make up the click that selects the slot and opens the
  // confirmation.
  second->OnLeftButtonDown(10, 10);
  second->OnLeftButtonUp(10, 10);
  EXPECT_TRUE(second->m_bSelected);
  EXPECT_FALSE(panel->m_pIcons[0]->m_bSelected);
  EXPECT_EQ(panel->m_wSelected, 2);
  auto* confirm = dynamic_cast<CHotSaleConfirmWnd*>(root.FindAutoWnd(AUTO_HOT_SALE_CONFIRM));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_wItem, 2);
  // Has to come before the check of m_bVoucher, which is set while drawing. The voucher in slot 4
  // is of kind 3, the kind the list was fed with.
  confirm->OnDraw();  // the drawing finds the voucher
  EXPECT_EQ(confirm->m_bVoucher, 1);
  confirm->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(confirm->m_pOk));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(848, 0, 2, 1, 1)});
  EXPECT_EQ(root.FindAutoWnd(AUTO_HOT_SALE_CONFIRM), nullptr);

  // Data 0 names no template. The window still opens, but its OK must send no request.
  confirm = Open<CHotSaleConfirmWnd>(AUTO_HOT_SALE_CONFIRM, 0);  // no template: nothing
  ASSERT_NE(confirm, nullptr);
  confirm->OnOk();
  EXPECT_TRUE(TakeSent().empty());
}

}  // namespace hot_items_test
