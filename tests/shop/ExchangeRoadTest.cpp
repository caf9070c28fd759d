// The notary's exchange, the hot items and the prize tickets on the whole
// road: the demo server's answers come through the socket, the platform
// queue and the hub, the windows are typed into and clicked through the
// queue, and every request they send is checked byte for byte: the coupon
// sale (26769 after NPC box 13), the coupon purchase (26769 after box 12 and
// the listing), a hot item bought from the panel beside the pack (848) and a
// prize ticket asked about and exchanged (1442).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTemplateIcon.h"
#include "character/CharPackWnd.h"
#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "net/GameControl.h"
#include "model/shop/ExchangeState.h"
#include "shop/HotItems.h"
#include "shop/TicketChange.h"
#include "model/shop/YuanBao.h"
#include "shop/YuanBaoWnds.h"
#include "support/app/GuiHarness.h"
#include "support/app/NpcLinks.h"
#include "tools/server/DemoExchange.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class ExchangeRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    BuildShareText();
    SizeMsgBoxFrames();
    mainwnd_test::SizeNpcWindowFrames();  // the talk window lays out its links
    for (int look : kExchangeLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {40, 30};
    }
    for (const SExchangeFrame& f : kExchangeFrames) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state))] = {f.width, f.height};
      }
    }
    std::string xml = "<m>";
    for (int i = 11; i <= 25; i++) {
      xml += "<item Index=\"" + std::to_string(i) + "\" Name=\"Prize" + std::to_string(i) + "\" StdMode=\"1\" Looks=\"1\"/>";
    }
    xml += "</m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
    m_Player.SetCurrencyAmount(100, 2);  // point coupons to sell
  }
  void TearDown() override {
    if (m_pRoot) {
      m_pRoot->Msg(WND_YUANBAO_BUY, 0, 0);
      m_pRoot->Msg(WND_YUANBAO_SALE, 0, 0);
      for (int code :
           {AUTO_HOT_SALE_CONFIRM, AUTO_HOT_SALE_ITEM, AUTO_CHAR_PACK, AUTO_NEW_PACK, AUTO_TICKET_CHANGE}) {
        m_pRoot->Msg(code, AUTO_TYPE_CLOSE, 0);
      }
    }
    for (int look : kExchangeLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(look, face)));
    }
    for (const SExchangeFrame& f : kExchangeFrames) {
      for (int state = 0; state < 2; ++state) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state)));
    }
    CHotItemMgr::ClearAll();
    g_XmlSimItemMgr.Clear();
    MainWndRoadTest::TearDown();
    FreeShareText();
    g_pGlobalData = nullptr;
  }
  // The demo's answers to a request, sent in order.
  static void AnswerAsTheDemo(std::vector<SServerStep>& steps, const std::string& request) {
    std::vector<std::string> replies;
    EXPECT_TRUE(demogame::ServeDemoNotary(request, replies));
    for (const std::string& reply : replies) steps.push_back(SServerStep::Send(reply));
  }
  // The talk to the notary and the choice of one of its links, each sent
  // when its flag is set, and the demo's answers.
  static std::vector<SServerStep> TalkAndChoose(std::atomic<bool>& talked, std::atomic<bool>& chose, const char* link) {
    const std::string talk = Message(1010, demogame::kNotary);
    const std::string choice = Message(1011, demogame::kNotary, 0, 0, 0, link);
    std::vector<SServerStep> steps = {SServerStep::WaitUntil([&talked] { return talked.load(); }), SServerStep::Expect(talk)};
    AnswerAsTheDemo(steps, talk);
    steps.push_back(SServerStep::WaitUntil([&chose] { return chose.load(); }));
    steps.push_back(SServerStep::Expect(choice));
    AnswerAsTheDemo(steps, choice);
    return steps;
  }
  // The talk with the notary, then a click on the link as his words show it.
  // The talk is set up by code: this fixture has no world view, so no figure
  // to click; it is what a click on the notary sends (DemoRoadTest's notary
  // road clicks him).
  void TalkToTheNotary(std::atomic<bool>& talked, std::atomic<bool>& chose, const char* link) {
    g_pGameControl->SEND_Exchange_Goin(demogame::kNotary);
    talked = true;
    POINT at{};
    ASSERT_TRUE(FramesUntil([&] { return test::NpcLinkCentre(link, at); })) << link;
    chose = true;
    ClickAt(at.x, at.y);
  }
  static void Type(const std::string& text) {
    for (char c : text) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
  }
  void TypeInto(CCtrlEdit* edit, const std::string& text, const std::string& shown) {
    ClickOn(edit);
    ASSERT_TRUE(FramesUntil([&] { return edit->IsFocused() != 0; }));
    Type(text);
    ASSERT_TRUE(FramesUntil([&] { return std::string(edit->GetText()) == shown; })) << edit->GetText();
  }
  static std::string Text(const char* bytes, size_t size) { return std::string(bytes, size); }
  // F10, as the player opens the bag; the hot-sale panel opens beside it.
  // Opening the bag tells the server the pack window's state (1538, 23, 6)
  // and asks for the treasure grid's state (1799, 3).
  static void ExpectThePackOpened(std::vector<SServerStep>& steps) {
    steps.push_back(SServerStep::Expect(Message(1538, 0, 23, 6, 0)));
    steps.push_back(SServerStep::Expect(Message(1799, 3)));
  }
  CNewPackWnd* OpenThePack() {
    test::FrameRoad::Post(WM_KEYDOWN, VK_F1 + 9, 0, 0);
    test::FrameRoad::Post(WM_KEYUP, VK_F1 + 9, 0, 0);
    if (!FramesUntil([&] { return Auto(AUTO_NEW_PACK) != nullptr && Auto(AUTO_HOT_SALE_ITEM) != nullptr; })) return nullptr;
    auto* pack = dynamic_cast<CNewPackWnd*>(Auto(AUTO_NEW_PACK));
    // The test packs keep no window places: the panel goes beside the bag,
    // where the game's layout puts it, rather than over its grid.
    if (pack) Auto(AUTO_HOT_SALE_ITEM)->Move(pack->m_nScreenX + pack->m_nWidth, pack->m_nScreenY);
    road.RunUntilFrame();
    return pack;
  }

  // The windows' frames at the sizes that hold their controls: purchase,
  // sale, tickets, the bag.
  struct SExchangeFrame {
    int frame, width, height;
  };
  static constexpr SExchangeFrame kExchangeFrames[] = {
      {108, 436, 400}, {109, 430, 210}, {232, 270, 290}, {211, CNewPackWnd::kPanelWidth, CNewPackWnd::kPanelHeight}};
  // The coupon faces, the OK buttons (sale, confirmations, tickets, message
  // boxes), the purchase's OK and the closing buttons.
  static constexpr int kExchangeLooks[] = {379, 385, 386, 387, 388, 4, 5, 384, 404};
  CGlobalData global;
};

TEST_F(ExchangeRoadTest, CouponsPricedCountedAndPutUpForSale) {
  std::atomic<bool> talked{false}, chose{false}, done{false};
  std::vector<SServerStep> steps = TalkAndChoose(talked, chose, demogame::kNotarySellLink);
  steps.push_back(SServerStep::Expect(Message(
      26769, demogame::kNotary, 0, 0, 0,
      Text("3\0" "1\0" "1500\0" "2\0" "5\0" "900\0" "3\0" "10\0" "0\0" "0\0" "30\0" "0\0" "0", 32))));
  steps.push_back(SServerStep::WaitUntil([&done] { return done.load(); }));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  TalkToTheNotary(talked, chose, demogame::kNotarySellLink);

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pYuanBaoSale != nullptr; })) << server.Error();
  auto* sale = dynamic_cast<CYuanBaoSaleWnd*>(m_pRoot->m_pYuanBaoSale);
  ASSERT_NE(sale, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return sale->m_pOk->m_nWidth > 0 && sale->m_pIcons[1]->m_pQuantity != nullptr; }));
  TypeInto(sale->m_pIcons[0]->m_pPrice, "1500", "1500");
  TypeInto(sale->m_pIcons[0]->m_pQuantity, "2", "2");
  TypeInto(sale->m_pIcons[1]->m_pPrice, "9a00", "900");  // digits only
  TypeInto(sale->m_pIcons[1]->m_pQuantity, "3", "3");
  ASSERT_TRUE(FramesUntil([&] { return std::string(sale->m_pTotal->GetText()) == "5,700"; }));
  ClickOn(sale->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pYuanBaoSale == nullptr; })) << server.Error();
  done = true;
  ASSERT_TRUE(server.Wait()) << server.Error();
}

TEST_F(ExchangeRoadTest, AListedVoucherIsChosenConfirmedAndBought) {
  std::atomic<bool> talked{false}, chose{false}, done{false};
  std::vector<SServerStep> steps = TalkAndChoose(talked, chose, demogame::kNotaryBuyLink);
  steps.push_back(SServerStep::Expect(Message(26769, demogame::kNotary, 0, 0, 0, "74")));
  steps.push_back(SServerStep::WaitUntil([&done] { return done.load(); }));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  TalkToTheNotary(talked, chose, demogame::kNotaryBuyLink);

  CYuanBaoMgr& mgr = m_Player.m_YuanBao;
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pYuanBaoBuy != nullptr && mgr.GetYuanBaoCount() == 4; }))
      << server.Error();
  auto* buy = dynamic_cast<CYuanBaoBuyWnd*>(m_pRoot->m_pYuanBaoBuy);
  ASSERT_NE(buy, nullptr);
  // Listed by face, then price: 5 at 700, 10 at 1100, 10 at 1200, 30.
  CYuanBaoIcon* second = buy->m_pIcons[1];
  ASSERT_TRUE(FramesUntil([&] { return second->IsShow() && second->m_pFace && second->m_pFace->m_nWidth > 0; }));
  EXPECT_STREQ(second->m_pPrice->GetText(), "1,100");
  ClickOn(second->m_pFace);
  ASSERT_TRUE(FramesUntil([&] { return mgr.GetYuanBao(1)->TestStatusBit(0); }));
  ClickOn(buy->m_pOk);
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
    return box && box->m_pOkButton && box->m_pOkButton->m_nWidth > 0;
  }));
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pYuanBaoBuy == nullptr; })) << server.Error();
  done = true;
  ASSERT_TRUE(server.Wait()) << server.Error();
}

// The hot items of the entry (654), the bag opened by its key with the
// hot-sale panel beside it, the first hot item clicked and confirmed: 848
// asks for that template, without a voucher, one piece.
TEST_F(ExchangeRoadTest, AHotItemBesideTheBagIsClickedConfirmedAndBought) {
  std::atomic<bool> done{false};
  std::vector<SServerStep> steps = {SServerStep::Send(demogame::DemoHotItems())};
  ExpectThePackOpened(steps);
  steps.push_back(SServerStep::Expect(Message(848, 0, 11, 0, 1)));
  steps.push_back(SServerStep::WaitUntil([&done] { return done.load(); }));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([] { return CHotItemMgr::GetCount(0) == 9; })) << server.Error();
  ASSERT_NE(OpenThePack(), nullptr);
  auto* panel = dynamic_cast<CHotSaleItemWnd*>(Auto(AUTO_HOT_SALE_ITEM));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_pIcons[0]->GetTemplate(), 11);
  ClickOn(panel->m_pIcons[0]);
  ASSERT_TRUE(FramesUntil([&] { return Auto(AUTO_HOT_SALE_CONFIRM) != nullptr; })) << server.Error();
  auto* confirm = dynamic_cast<CHotSaleConfirmWnd*>(Auto(AUTO_HOT_SALE_CONFIRM));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_wItem, 11);
  road.RunUntilFrame();  // drawn once: the price and the voucher are known
  ClickOn(confirm->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return Auto(AUTO_HOT_SALE_CONFIRM) == nullptr; })) << server.Error();
  done = true;
  ASSERT_TRUE(server.Wait()) << server.Error();
}

// The notary's ticket link hands over a ticket and opens the exchange; the
// ticket, taken from the bag and dropped into the window's slot by click and
// click, asks for its prizes (1442 with index 0); of the prizes shown, the
// second is clicked and OK asks for it (1442 with its template index).
TEST_F(ExchangeRoadTest, ADroppedTicketShowsItsPrizesAndTheChosenOneIsAskedFor) {
  std::atomic<bool> talked{false}, chose{false}, done{false};
  std::vector<SServerStep> steps = TalkAndChoose(talked, chose, demogame::kNotaryTicketLink);
  // The talk the notary ended closes with its leave.
  steps.push_back(SServerStep::Expect(Message(1011, demogame::kNotary, 0, 0, 0, "@exit")));
  ExpectThePackOpened(steps);
  const std::string ask = Message(1442, static_cast<int32_t>(demogame::kDemoTicketSerial), 0);
  steps.push_back(SServerStep::Expect(ask));
  AnswerAsTheDemo(steps, ask);
  const std::string exchange = Message(1442, static_cast<int32_t>(demogame::kDemoTicketSerial), 22);
  steps.push_back(SServerStep::Expect(exchange));
  AnswerAsTheDemo(steps, exchange);
  steps.push_back(SServerStep::WaitUntil([&done] { return done.load(); }));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  TalkToTheNotary(talked, chose, demogame::kNotaryTicketLink);

  int ticketSlot = -1;
  ASSERT_TRUE(FramesUntil([&] {
    const tagGood* bag = CCtrlGoodIcon::FindPackHead(CCharPackWndS::kBodyPack);
    for (int i = 0; bag && i < CNewPackWnd::kGridSlots; i++) {
      if (bag[i].GetSerial() == demogame::kDemoTicketSerial) ticketSlot = i;
    }
    return ticketSlot >= 0 && Auto(AUTO_TICKET_CHANGE) != nullptr;
  })) << server.Error();
  auto* window = dynamic_cast<CTicketChangeWnd*>(Auto(AUTO_TICKET_CHANGE));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CTicketChangeMgr::GetCount(), 0);
  CNewPackWnd* pack = OpenThePack();
  ASSERT_NE(pack, nullptr);
  // The exchange goes beside the hot-sale panel, out from under the bag.
  const CControl* panel = Auto(AUTO_HOT_SALE_ITEM);
  window->Move(panel->m_nScreenX + panel->m_nWidth, 0);
  road.RunUntilFrame();
  ClickOn(pack->m_pBody[ticketSlot]);
  ASSERT_TRUE(FramesUntil([] { return g_pCharacter->m_nHoldMode == 1; }));
  ClickOn(window->m_pTicket);
  ASSERT_TRUE(FramesUntil([&] { return CTicketChangeMgr::GetCount() == 5 && window->m_pPrizes[4]->IsShow(); }))
      << server.Error();
  EXPECT_EQ(g_pCharacter->m_nHoldMode, 0);
  EXPECT_EQ(window->m_dwTicket, demogame::kDemoTicketSerial);
  EXPECT_EQ(window->m_pPrizes[1]->GetTemplate(), 22);
  EXPECT_FALSE(window->m_pPrizes[5]->IsShow());
  ClickOn(window->m_pPrizes[1]);
  ASSERT_TRUE(FramesUntil([&] { return window->m_wPrize == 22; }));
  ClickOn(window->m_pOk);
  ASSERT_TRUE(FramesUntil([&] {
    const tagGood* bag = CCtrlGoodIcon::FindPackHead(CCharPackWndS::kBodyPack);
    bool prize = false;
    for (int i = 0; bag && i < CNewPackWnd::kGridSlots; i++) prize |= bag[i].GetSerial() == demogame::kDemoPrizeSerial;
    return prize && Auto(AUTO_TICKET_CHANGE) == nullptr;
  })) << server.Error();
  done = true;
  ASSERT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
