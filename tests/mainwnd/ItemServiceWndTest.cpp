// The item services: the service window's modes on their codes and the
// requests each sends, the mall price line, the compose-method reader and
// viewer, and the send-item window's pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/ItemServiceWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/game/GameData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/ComposeMethodWriter.h"
#include "tools/packwriter/DataFileWriter.h"

namespace item_service_test {

using Service = CQueryResourceSendWnd;

// Builds the item's wire image with the pack writer and loads it through SetData, so the slot is
// filled from bytes and not field by field. The pack must exist and the slot must lie inside it,
// because the head pointer is indexed directly. Writing to a filled slot replaces its item.
void PutItem(int pack, int slot, uint32_t serial, const char* name, int price = 0, int moneyType = 0,
             uint16_t stdMode = 0, uint16_t shape = 0, uint16_t index = 0) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = name;
  image.price = price;
  image.moneyType = static_cast<uint8_t>(moneyType);
  image.stdMode = stdMode;
  image.shape = shape;
  image.index = index;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  CCtrlGoodIcon::FindPackHead(pack)[slot].SetData(bytes.data());
}

class ItemServiceWndTest : public hud_test::HudTest {
 protected:
  // The base fixture comes first, since the packs and windows used here hang on it. Message box
  // texts left over from before are taken and dropped, so a later exact comparison sees the test's
  // own texts. The talk target 555 is the number the tests expect back as the receiver in the NPC
  // requests.
  void SetUp() override {
    HudTest::SetUp();
    m_Player.ClearPacks();
    clock.now = 70000;
    test::TakeMsgBoxTexts();
    if (SExchangeState* state = GetExchangeState()) state->talkTargetId = 555;
  }
  // Windows are closed before the base fixture goes. The loop takes each pointer by reference, so
  // CloseMember gets the member itself and not a copy. The talk target and the reserve of pack 13
  // are put back to 0 because they are kept outside the fixture and would reach the next test.
  void TearDown() override {
    for (CControl*& wnd : m_pRoot->m_pItemService) m_pRoot->CloseMember(wnd);
    m_pRoot->CloseMember(m_pRoot->m_pResourceRecv);
    m_pRoot->CloseMember(m_pRoot->m_pSendItem);
    if (SExchangeState* state = GetExchangeState()) state->talkTargetId = 0;
    m_Player.ClearPacks();
    CCtrlGoodIcon::SetReserve(13, 0);
    HudTest::TearDown();
  }
  // Sends the opening code and returns the first service window among the members, or null if
  // there is none. With several open, the result is the first in member order, which need not be
  // the one just asked for.
  Service* Open(UINT code, intptr_t type, intptr_t data) {
    Send(code, type, data);
    for (CControl* wnd : m_pRoot->m_pItemService) {
      if (auto* service = dynamic_cast<Service*>(wnd)) return service;
    }
    return nullptr;
  }
  // Hands the window the click notification directly, with the control's address as its data, so
  // no mouse position takes part.
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  // Copies the requests of one type out of the log, so the result stays valid after ForgetSent.
  // The log grows until then, which is why tests call ForgetSent right before the click they
  // count.
  std::vector<hud_test::SRequest> Requests(WORD type) {
    std::vector<hud_test::SRequest> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == type) out.push_back(r);
    }
    return out;
  }
  // Counts a window of whatever class in these members, unlike Open, which looks for the service
  // class.
  bool AnyServiceOpen() {
    for (CControl* wnd : m_pRoot->m_pItemService) {
      if (wnd) return true;
    }
    return false;
  }

  // Being a member, the clock is in place before SetUp runs and stays until after TearDown.
  platform::ScopedManualClock clock;
};

// ---- the service modes ----------------------------------------------------------

TEST_F(ItemServiceWndTest, EachModeSendsItsRequestForTheSlotsItemAndCloses) {
  // The repair's data carries two numbers: 0x20001 has the low word 1 and the high word 2, which
  // come back as p1 = 1 and p3 = 2. The curse row gives 7 as p1, with p3 = 1. The query is the one
  // row whose window stays open after its request.
  const struct {
    UINT code;
    intptr_t type, data;
    int mode;
    WORD request;
    int32_t recog;
    WORD p1, p3;
    bool closes;
  } cases[] = {
      {WND_ITEM_SERVICE_1, 1, 0x20001, Service::MODE_REPAIR, 1091, 81, 1, 2, true},
      {WND_ITEM_SERVICE_2, 1, 7, Service::MODE_CURSE, 4113, 81, 7, 1, true},
      {WND_ITEM_SERVICE, 0, 1, Service::MODE_QUERY, 1091, 81, 0, 0, false},
  };
  for (const auto& c : cases) {
    Service* wnd = Open(c.code, c.type, c.data);
    ASSERT_NE(wnd, nullptr) << c.code;
    EXPECT_EQ(wnd->m_nMode, c.mode);
    PutItem(Service::kPack, 0, 81, "sword");
    // Drops whatever the opening itself sent, so that exactly one request can be demanded of the
    // click.
    ForgetSent();
    Click(wnd, wnd->m_pOk);
    const std::vector<hud_test::SRequest> sent = Requests(c.request);
    ASSERT_EQ(sent.size(), 1u) << c.code;
    EXPECT_EQ(sent[0].recog, c.recog) << c.code;
    EXPECT_EQ(sent[0].p1, c.p1) << c.code;
    EXPECT_EQ(sent[0].p3, c.p3) << c.code;
    EXPECT_EQ(AnyServiceOpen(), !c.closes) << c.code;
    // Empties the service slot so the next mode does not start with this row's item.
    CCtrlGoodIcon::FindPackHead(Service::kPack)->Clear();
  }
  // Binding and unbinding name their operation in the low byte of p3.
  PutItem(1, 4, 82, "ring");
  // For these codes the data is the address of an icon that names pack 1, slot 4. The icon lives
  // until the end of the pass, so it outlasts the click. The ring there is 82 and the cap in the
  // service slot is 83; the expected recog 83 shows that the request names the service slot's
  // item.
  for (const auto& [code, op] : {std::pair<UINT, int>{WND_ITEM_SERVICE_8, 11}, {WND_ITEM_SERVICE_9, 12}}) {
    CCtrlGoodIcon icon;
    icon.m_nPack = 1;
    icon.m_nSlot = 4;
    Service* wnd = Open(code, 1, reinterpret_cast<intptr_t>(&icon));
    ASSERT_NE(wnd, nullptr);
    PutItem(Service::kPack, 0, 83, "cap");
    ForgetSent();
    Click(wnd, wnd->m_pOk);
    ASSERT_EQ(Requests(4113).size(), 1u);
    EXPECT_EQ(Requests(4113)[0].p3 & 0xFF, op);
    EXPECT_EQ(Requests(4113)[0].recog, 83);
  }
  // A query by name sends the name, without an item.
  Service* query = Open(WND_ITEM_SERVICE, 0, 1);
  ASSERT_NE(query, nullptr);
  query->m_pName->SetText("ore");
  ForgetSent();
  Click(query, query->m_pOk);
  ASSERT_EQ(Requests(1091).size(), 1u);
  EXPECT_EQ(Requests(1091)[0].body, "ore");
  // Without an item, the repair sends nothing and stays open.
  CCtrlGoodIcon::FindPackHead(Service::kPack)->Clear();
  Service* repair = Open(WND_ITEM_SERVICE_1, 1, 3);
  ForgetSent();
  Click(repair, repair->m_pOk);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(AnyServiceOpen());
}

// The question and the request are two steps: the click only raises the box, and the request
// leaves when the reply message arrives.
TEST_F(ItemServiceWndTest, RenamingAsksFirstAndAnEmptyNameClosesWithoutARequest) {
  Service* wnd = Open(WND_ITEM_SERVICE_3, 1, 9);
  ASSERT_NE(wnd, nullptr);
  PutItem(Service::kPack, 0, 90, "blade");
  ForgetSent();
  Click(wnd, wnd->m_pOk);  // empty name
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(AnyServiceOpen());

  // The click with the empty name closed the first window, so a new one is needed.
  wnd = Open(WND_ITEM_SERVICE_3, 1, 9);
  PutItem(Service::kPack, 0, 90, "blade");
  wnd->m_pName->SetText("Edge");
  Click(wnd, wnd->m_pOk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"是否确定将blade命名为Edge?"});
  EXPECT_TRUE(Sent().empty());
  // The test sends the box's answer itself. The request then carries the item 90, the 9 given at
  // opening as p1, and the new name as the body.
  Send(Service::kRenameReply, 0, 0);
  const std::vector<hud_test::SRequest> sent = Requests(4113);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 90);
  EXPECT_EQ(sent[0].p1, 9);
  EXPECT_EQ(sent[0].p3 & 0xFF, 2);
  EXPECT_EQ(sent[0].body, "Edge");
  EXPECT_FALSE(AnyServiceOpen());
}

// Here recog is the talk target and not the item, whose serial travels as decimal text in the
// body.
TEST_F(ItemServiceWndTest, TheCongratulationGiftSendsTheIdAndTheWordsToTheNpc) {
  Service* wnd = Open(WND_ITEM_SERVICE_4, 1, 0);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_pWords, nullptr);
  PutItem(Service::kPack, 0, 123, "cake");
  wnd->m_pWords->SetText("hi");
  ForgetSent();
  Click(wnd, wnd->m_pOk);
  const std::vector<hud_test::SRequest> sent = Requests(26769);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 555);
  // The length is given because a plain literal would end at the NUL: 3 digits, the NUL and 2
  // letters make 6 bytes.
  EXPECT_EQ(sent[0].body, std::string("123\0hi", 6));
}

TEST_F(ItemServiceWndTest, TheMallPriceHalvesForItsTemplateTakesCouponsAndNeverGoesBelowZero) {
  const struct {
    int price, kind;
    uint16_t index;
    std::vector<int> coupons;  // coupon values in the main pack, of the item's kind
    int shown;
  } cases[] = {
      {100, 2, 0, {}, 100},
      {100, 2, 6124, {}, 50},
      {100, 6, 0, {30, 60, 120}, 40},  // the largest below the price
      {100, 2, 0, {30, 60}, 70},       // the first
      {100, 2, 0, {250}, 0},           // more than the price: nothing to pay, not less
  };
  // Coupons go into pack 47 before the window opens, since the price is read right after opening.
  // With kind 6, the 120 coupon exceeds the price of 100, so 60 is taken off and 40 remains; with
  // kind 2, the 30 in the first slot leaves 70.
  for (const auto& c : cases) {
    m_Player.ClearPacks();
    PutItem(13, 0, 300, "hat", c.price, c.kind, 28, 0, c.index);
    for (size_t i = 0; i < c.coupons.size(); i++) {
      // A coupon has class 280, and its shape holds the money kind it belongs to, here the same
      // kind as the item's.
      PutItem(47, static_cast<int>(i), 400 + static_cast<uint32_t>(i), "coupon", 0, 0, 280,
              static_cast<uint16_t>(c.kind));
      // PutItem has no parameter for the coupon's value, so it is set on the filled slot
      // afterwards.
      CCtrlGoodIcon::FindPackHead(47)[i].SetAC1(c.coupons[i]);
    }
    Service* wnd = Open(WND_ITEM_SERVICE_5, 1, 0);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nPrice, c.shown) << c.price << "/" << c.index;
    EXPECT_FALSE(wnd->m_pSlot->IsEnable());
    Send(WND_ITEM_SERVICE_5, 0, 0);
  }
}

TEST_F(ItemServiceWndTest, AGiftWithoutRecipientStaysOpenAndOneWithItBuysTheBasket) {
  // 500 coupons cover the price of 50; the second half lowers them to 10 to fall short.
  m_Player.m_nPointCoupons = 500;
  PutItem(13, 0, 301, "cap", 50, 2, 28);
  CCtrlGoodIcon::SetReserve(13, 1);  // one basket entry in use
  Service* wnd = Open(WND_ITEM_SERVICE_5, 3, 0);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nMode, Service::MODE_MALL_GIFT);
  ASSERT_NE(wnd->m_pEx, nullptr);
  ForgetSent();
  Click(wnd, wnd->m_pOk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"您还没有填写收礼人"});
  EXPECT_TRUE(AnyServiceOpen());
  EXPECT_TRUE(Sent().empty());
  wnd->m_pName->SetText("Ann");
  wnd->m_pMessage->SetText("hb");
  Click(wnd, wnd->m_pEx);
  const std::vector<hud_test::SRequest> sent = Requests(1014);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 555);
  EXPECT_EQ(sent[0].p3 >> 8, 2);  // the gift mode the extra button sets
  // The first 12 bytes of the body are skipped; after them come the recipient, a NUL and the
  // message, 3 + 1 + 2 = 6 bytes. A body shorter than 12 bytes would make substr throw.
  EXPECT_EQ(sent[0].body.substr(12), std::string("Ann\0hb", 6));
  EXPECT_FALSE(AnyServiceOpen());

  // Too few coupons: the alert, nothing bought.
  m_Player.m_nPointCoupons = 10;
  // The basket is filled again under a new serial, so this half does not depend on what the
  // purchase left behind.
  PutItem(13, 0, 302, "cap", 50, 2, 28);
  CCtrlGoodIcon::SetReserve(13, 1);
  wnd = Open(WND_ITEM_SERVICE_5, 2, 0);
  ForgetSent();
  Click(wnd, wnd->m_pOk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"很抱歉，您的点券数量不够。"});
  EXPECT_TRUE(Sent().empty());
}

// ---- the compose methods ----------------------------------------------------------

TEST_F(ItemServiceWndTest, MethodsKeepTheirPairsAndAMethodWithoutItsEndStopsTheReading) {
  const std::string bytes = packwriter::ComposeMethodBytes(packwriter::SampleComposeMethods());
  const std::vector<tagComposeMethod> methods =
      AnalyseComposeMethod(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
  ASSERT_EQ(methods.size(), 2u);
  EXPECT_EQ(methods[0].strField[0], "forge");
  // Pair i starts at field 2 + 2 * i, so the seventh (i = 6) takes 14 and 15, directly before the
  // extra's name at 16. An eighth pair written further on would destroy "mana".
  EXPECT_EQ(methods[0].strField[2 + 2 * 6], "m8");  // the eighth pair overwrote the seventh
  EXPECT_EQ(methods[0].strField[2 + 2 * 6 + 1], "8");
  EXPECT_EQ(methods[0].strField[2 + 2 * 5], "m6");
  EXPECT_EQ(methods[0].strField[16], "mana");
  EXPECT_EQ(methods[0].strField[20], "shield");
  EXPECT_EQ(CQueryResourceRecvWnd::MethodsText({methods[1]}),
            "#G1. 使用1级cook技能#r #G生产  #Ycake1个#r #G需消耗  #Wegg2个");
  EXPECT_NE(CQueryResourceRecvWnd::MethodsText({methods[0]}).find(" + mana5点"), std::string::npos);
  // A method cut before its end byte is dropped, the whole ones kept.
  const std::string cut = bytes.substr(0, bytes.size() - 1);
  // The missing byte belongs to the second method, so one of the two remains.
  EXPECT_EQ(AnalyseComposeMethod(reinterpret_cast<const BYTE*>(cut.data()), static_cast<int>(cut.size())).size(), 1u);
}

TEST_F(ItemServiceWndTest, TheViewerTakesAnAnswerWithAPictureAndIgnoresPictureZero) {
  packwriter::ComposeMethod m;
  m.skill = {"cook", "2"};
  m.materials = {{"egg", "1"}};
  m.products = {{"pie", "1"}};
  const std::string answer = packwriter::QueryResourceMsg(17, packwriter::ComposeMethodBytes({m}));
  hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
  auto* viewer = dynamic_cast<CQueryResourceRecvWnd*>(m_pRoot->m_pResourceRecv);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->m_nPicture, 17);
  ASSERT_EQ(viewer->m_Methods.size(), 1u);
  // This answer carries two methods where the first had one, so a count still at 1 proves it was
  // not taken.
  const std::string zero = packwriter::QueryResourceMsg(0, packwriter::ComposeMethodBytes({m, m}));
  hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(zero.data()), static_cast<int>(zero.size()));
  EXPECT_EQ(viewer->m_Methods.size(), 1u);
  // Its button opens the query window.
  Click(viewer, viewer->m_pQuery);
  EXPECT_NE(m_pRoot->m_pItemService[0], nullptr);
}

// ---- sending items ----------------------------------------------------------

TEST_F(ItemServiceWndTest, SendingItemsJoinsThePairsOfFilledNamedSlotsOnly) {
  // The three slots cover the partial cases: slot 0 has a name without an item, slot 2 an item
  // without a name, and only slot 1 has both.
  Send(WND_SEND_ITEM, 1, 0);
  auto* wnd = dynamic_cast<CSendItemWnd*>(m_pRoot->m_pSendItem);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_dwNpc, 555u);
  PutItem(CSendItemWnd::kPack, 1, 77, "rose");
  PutItem(CSendItemWnd::kPack, 2, 78, "lily");
  wnd->m_pNames[0]->SetText("Nobody");  // no item
  wnd->m_pNames[1]->SetText("Ann");
  ForgetSent();
  Click(wnd, wnd->m_pOk);
  std::vector<hud_test::SRequest> sent = Requests(26769);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, std::string("77\0Ann", 6));
  EXPECT_EQ(m_pRoot->m_pSendItem, nullptr);
  // Two pairs are joined by one NUL; no pair sends nothing.
  Send(WND_SEND_ITEM, 1, 0);
  wnd = dynamic_cast<CSendItemWnd*>(m_pRoot->m_pSendItem);
  PutItem(CSendItemWnd::kPack, 0, 76, "tulip");
  PutItem(CSendItemWnd::kPack, 2, 78, "lily");
  wnd->m_pNames[0]->SetText("Bo");
  wnd->m_pNames[2]->SetText("Cy");
  // The literal is split after the NUL because "\078" would be read as the octal escape \07
  // followed by an 8. The length is 2 + 1 + 2 + 1 + 2 + 1 + 2 = 11, with no NUL at the end.
  EXPECT_EQ(wnd->BuildPairs(), std::string("76\0Bo\0" "78\0Cy", 11));
  wnd->m_pNames[0]->SetText("");
  wnd->m_pNames[2]->SetText("");
  ForgetSent();
  Click(wnd, wnd->m_pOk);
  EXPECT_TRUE(Requests(26769).empty());
}

}  // namespace item_service_test
