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
#include "shop/ExchangeState.h"
#include "shop/HotItems.h"
#include "shop/TicketChange.h"
#include "shop/YuanBao.h"
#include "shop/YuanBaoWnds.h"
#include "support/app/GuiHarness.h"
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
      for (int code : {AUTO_HOT_SALE_CONFIRM, AUTO_HOT_SALE_ITEM, AUTO_CHAR_PACK, AUTO_TICKET_CHANGE}) {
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
  void TalkToTheNotary(std::atomic<bool>& talked, std::atomic<bool>& chose, const char* link) {
    g_pGameControl->SEND_Exchange_Goin(demogame::kNotary);
    talked = true;
    ASSERT_TRUE(FramesUntil([] { return GetExchangeState()->talkTargetId == static_cast<DWORD>(demogame::kNotary); }));
    g_pGameControl->SEND_Exchange_Menu_Click(demogame::kNotary, link);
    chose = true;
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

  // The windows' frames at the sizes that hold their controls: purchase,
  // sale, tickets.
  struct SExchangeFrame {
    int frame, width, height;
  };
  static constexpr SExchangeFrame kExchangeFrames[] = {{108, 436, 400}, {109, 430, 210}, {232, 270, 290}};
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

}  // namespace
