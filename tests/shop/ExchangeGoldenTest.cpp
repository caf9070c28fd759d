// The exchange, hot-sale, ticket and linked-sale windows drawn by the real
// renderer on the headless device, each against a golden image of the window
// alone: the purchase window with a voucher selected (the sale window's
// total and texts are read back), the hot-sale panel and its confirmation
// with a voucher, the ticket window with a prize chosen, and both linked-sale
// windows. Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R shop.
#include <gtest/gtest.h>

#include <string>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTemplateIcon.h"
#include "controls/InputNumEdit.h"
#include "data/ClientGoodBuf.h"
#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/GuiFrameFixture.h"
#include "shop/HotItems.h"
#include "shop/LinkeItemWnds.h"
#include "shop/TicketChange.h"
#include "model/shop/YuanBao.h"
#include "shop/YuanBaoWnds.h"
#include "tools/packwriter/YuanBaoWriter.h"
#include "world/Character.h"

namespace {

// Fills the shops' managers with fixed data, opens each window by a message to the main window and
// compares its drawn picture with a stored one. SetUp builds the pictures, the player and three
// item templates in memory; the tests add listings, vouchers or prizes and hand the window to
// Expect, which draws the frame before comparing. The managers and the main window are reached
// through globals, so TearDown closes the windows, then empties the managers, and only then lets
// go of the player.
constexpr char kExchangeGoldenFolder[] = "tests/shop/golden/";

class ExchangeGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // The point-coupon faces (1, 5, 10, 30 and any other) and the purchase
    // window's selection frame.
    for (int look : {388, 385, 386, 387, 379}) {
      for (int face = 0; face < 3; face++) {
        // Each picture gets its own colour, so a wrong look or face changes the golden image. Look
        // 388 with face 0 gives 0x8420 + 2716 = 0x8EBC; neighbouring looks lie 7 apart and faces
        // only 0 to 2, so none coincide.
        pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(40, 30, static_cast<uint16_t>(0x8420 + look * 7 + face)));
      }
    }
    pack.Add(3258, packwriter::FramedImageRecord(40, 30, 0xFFF0, 0x0000));
    StartGui(pack, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    // This pointer and g_pCharacter refer to members of the fixture, so TearDown must clear them
    // before those members are destroyed.
    g_pGlobalData = &global;
    player.SetName("Ann");
    player.SetCurrencyAmount(5000, 0);
    player.SetCurrencyAmount(1000, 2);
    g_pCharacter = &player;
    g_pGameData->m_Config.m_dwCurColor[2] = 0xFF80FFFF;  // the selection colour
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    // The indexes 4, 6 and 8 are the ones the hot items and ticket prizes below refer to.
    const std::string xml =
        "<m><item Index=\"4\" Name=\"Lamp\" StdMode=\"1\" Looks=\"1\"/>"
        "<item Index=\"6\" Name=\"Rope\" StdMode=\"1\" Looks=\"2\"/>"
        "<item Index=\"8\" Name=\"Tea\" StdMode=\"1\" Looks=\"3\"/></m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
  }
  void TearDown() override {
    // The windows are closed while the managers, the player and the global data they may read
    // still exist. A test that failed halfway can leave any of them open, so all the codes are
    // sent.
    g_pMainWnd->Msg(841, 0, 0);
    g_pMainWnd->Msg(842, 0, 0);
    for (int code : {AUTO_HOT_SALE_ITEM, AUTO_HOT_SALE_CONFIRM, AUTO_TICKET_CHANGE, AUTO_LINKE_ITEM_SALE,
                     AUTO_LINKE_ITEM_BUY}) {
      g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CHotItemMgr::ClearAll();
    g_LinkeItemSaleMgr.Clear();
    g_XmlSimItemMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  // The ASSERT leaves only this helper, so the calling test goes on after a missing window. The
  // whole root is drawn, but only the rectangle of `wnd` is compared.
  void Expect(const std::string& name, CControl* wnd) {
    ASSERT_NE(wnd, nullptr);
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, kExchangeGoldenFolder);
  }
  // Opens an automatic window and looks it up again by its code. `data` travels with the open
  // message, such as template 4 for the hot-sale confirmation.
  CControl* Auto(int code, intptr_t data = 0) {
    g_pMainWnd->Msg(code, AUTO_TYPE_OPEN, data);
    return g_pMainWnd->FindAutoWnd(code);
  }

  CGlobalData global;
  CCharacter player;
};

TEST_F(ExchangeGoldenTest, PurchaseAndSaleWindows) {
  CYuanBaoMgr& mgr = player.m_YuanBao;
  // Each entry holds an id, a face value and a price. The face 50 has no picture of its own and so
  // exercises the one for any other value.
  mgr.InitData(packwriter::YuanBaoListText(4, {{71, 30, 3000}, {72, 10, 1200}, {73, 5, 700}, {74, 50, 9000}}));
  // Sets status bit 0 on entry 1, the mark that clicking a coupon leaves, so the selection frame
  // is drawn without a click.
  mgr.SetStatus(1, 0, true);
  g_pMainWnd->Msg(841, 1, 0);
  Expect("yuanbao_buy", g_pMainWnd->m_pYuanBaoBuy);
  g_pMainWnd->Msg(841, 0, 0);

  // One manager serves both windows, so the purchase listing is cleared and the sale rows are set
  // up before the sale window opens.
  mgr.Clear();
  mgr.InitProto(0);
  g_pMainWnd->Msg(842, 1, 0);
  mgr.SetProtoPrice(0, 1500);
  mgr.SetProtoNum(0, 2);
  mgr.SetProtoPrice(1, 900);
  mgr.SetProtoNum(1, 3);
  auto* sale = dynamic_cast<CYuanBaoSaleWnd*>(g_pMainWnd->m_pYuanBaoSale);
  ASSERT_NE(sale, nullptr);
  // 2 at 1500 plus 3 at 900 make 5,700. The total groups its thousands, while the price edit keeps
  // plain digits.
  EXPECT_STREQ(sale->m_pTotal->GetText(), "5,700");
  EXPECT_STREQ(sale->m_pIcons[0]->m_pPrice->GetText(), "1500");
  Expect("yuanbao_sale", sale);
  EXPECT_STREQ(sale->m_pTotal->GetText(), "5,700") << "the edits' late leaving notices kept what was set";
}

TEST_F(ExchangeGoldenTest, HotSaleWithAVoucherAndTicketsWithAChoice) {
  const std::string hot = packwriter::HotItemEntries({{4, 2, 20, 3}, {6, 1, 500, 0}, {8, 4, 30, 0}});
  CHotItemMgr::ParseIndex(0, reinterpret_cast<const BYTE*>(hot.data()), static_cast<int>(hot.size()));
  // The voucher must lie in the pack before the confirmation opens, so that the window can offer
  // it.
  tagGood& voucher = CCtrlGoodIcon::FindPackHead(47)[5];
  voucher.SetSerial(900);
  voucher.SetStdMode(CHotSaleConfirmWnd::kVoucherClass);
  voucher.SetShape(3);
  voucher.SetAC1(5);
  voucher.SetName("Coupon");
  Expect("hot_sale_panel", Auto(AUTO_HOT_SALE_ITEM));
  Expect("hot_sale_confirm_voucher", Auto(AUTO_HOT_SALE_CONFIRM, 4));
  g_pMainWnd->Msg(AUTO_HOT_SALE_CONFIRM, AUTO_TYPE_CLOSE, 0);
  g_pMainWnd->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);

  tagGood& ticket = CCtrlGoodIcon::FindPackHead(1)[0];
  ticket.SetSerial(77);
  ticket.SetStdMode(1);
  ticket.SetName("Ticket");
  const std::string prizes = packwriter::TicketPrizeList({4, 6, 8});
  auto* wnd = dynamic_cast<CTicketChangeWnd*>(Auto(AUTO_TICKET_CHANGE));
  ASSERT_NE(wnd, nullptr);
  // Hands the window the serial of the ticket placed in the pack above, in place of a drop into
  // its slot.
  wnd->Msg(AUTO_TICKET_CHANGE, CTicketChangeWnd::kTicketSerial, 77);
  CTicketChangeMgr::ParseData(reinterpret_cast<const BYTE*>(prizes.data()), static_cast<int>(prizes.size()));
  // The message carries the icon's pointer as its data, which names the second prize, template 6,
  // as the chosen one.
  wnd->Msg(519, 0, reinterpret_cast<intptr_t>(wnd->m_pPrizes[1]));
  Expect("ticket_change_chosen", wnd);
}

TEST_F(ExchangeGoldenTest, LinkedSaleWindows) {
  auto* sale = dynamic_cast<CLinkeItemSaleWnd*>(Auto(AUTO_LINKE_ITEM_SALE));
  ASSERT_NE(sale, nullptr);
  sale->m_pPrice->SetText("1200");
  sale->m_pMessage->SetText("a fine lamp");
  Expect("linke_item_sale", sale);
  // The offer is the manager's own record, filled in place before the purchase window opens and
  // shows it.
  SLinkeItemSale* offer = g_LinkeItemSaleMgr.GetSaleItem();
  offer->dwPrice = 800;
  offer->strDesc = "rope, cheap";
  Expect("linke_item_buy", Auto(AUTO_LINKE_ITEM_BUY));
}

}  // namespace
