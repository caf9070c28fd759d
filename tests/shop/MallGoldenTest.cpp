// The item mall's windows drawn by the real renderer on the headless device,
// each against a golden image of the window alone: the mall with its shelf,
// featured goods and rankings; the mall on type 7; the gift window; the forum
// window of a visitor with its check box and closing hint; the charge window.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/GuiFrameFixture.h"
#include "model/house/HomeDetail.h"
#include "model/house/HouseScene.h"
#include "controls/EmbedIE.h"
#include "shop/EmbeddedWnd.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "shop/ShoppingMallWnd.h"
#include "tools/packwriter/MallWriter.h"
#include "tools/server/DemoMall.h"
#include "platform/win32/Shell.h"
#include "tools/packwriter/ImageWriter.h"
#include "world/Character.h"

namespace {

constexpr char kMallGoldenFolder[] = "tests/shop/golden/";
// What the forum's closing hint takes right of the window and above it.
constexpr int kForumHintWidth = 260, kForumHintAbove = 8;

const BYTE* MallGoldBytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

class MallGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    for (int look : {4, 97, 98, 146, 284, 404, 519, 524, 525, 526, 527, 528, 546, 563, 565, 577, 582, 586, 719, 1011}) {
      for (int face = 0; face < 3; face++) {
        pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(40, 18, static_cast<uint16_t>(0x8420 + look * 7 + face)));
      }
    }
    for (int id : {382, 4301, 4302, 4310, 5480, 5481, 7387}) pack.Add(id, packwriter::SolidImageRecord(60, 30, static_cast<uint16_t>(0x4210 + id)));
    // The talk balloon of the forum's closing hint: its nine tiles, white
    // inside a grey rim, and its tail to the left.
    for (int tile = 0; tile < 9; tile++) pack.Add(4460 + tile, gui_test::Framed(36, 20, 0xF888, 0xFFFF));
    pack.Add(7388, gui_test::Block(8, 10, 0xFA00));
    // The goods' pictures (their looks 0 to 9): the shelf draws them whole,
    // the featured goods at 0.8.
    packwriter::PackWriter items;
    for (int looks = 0; looks < 10; looks++) {
      items.Add(looks, gui_test::Framed(40, 40, 0xFFFF, static_cast<uint16_t>(0xF800 + looks * 0x0111)));
    }
    std::filesystem::create_directories(dir.Path() + "/data");
    ASSERT_TRUE(items.Write(dir.Path() + "/data/items.sgl"));
    StartGui(pack, 800, 600);
    // The forum's closing hint and the closed type's notice draw marks.
    gui_test::UsePatternFonts(dir.Path() + "/data", "点击此处关闭留言，可进行其它操作该功能目前无法使用");
    g_pGlobalData = &global;
    player.SetName("Ann");
    player.SetCurrencyAmount(123456, 0);
    player.SetCurrencyAmount(789, 2);
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    platform::SetWebPageHook([](const char*, void*) {}, nullptr);  // the pages never open a browser
  }
  void TearDown() override {
    for (UINT code : {876u, 919u, 909u, 896u}) g_pMainWnd->Msg(code, 0, 0);
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    platform::SetWebPageHook(nullptr, nullptr);
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  void Expect(const std::string& name, CControl* wnd) {
    ASSERT_NE(wnd, nullptr);
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, kMallGoldenFolder);
  }
  CGlobalData global;
  CCharacter player;
};

TEST_F(MallGoldenTest, TheMallWithItsShelfFeaturedGoodsAndRankingsAndOnType7) {
  CTradeHelper& mall = global.m_TradeHelper;
  const std::string catalogue = demogame::DemoMallCatalogue();
  const int featured = 5 * CTradeHelper::kFeaturedWire;
  mall.PrepareShelf(MallGoldBytes(catalogue), static_cast<int>(catalogue.size()) - featured, featured);
  const std::string ranks = std::string(12, '\0') + packwriter::MallRankingBody({{"Ann", 30}, {"Bo", 24}, {"Cy", 12}});
  mall.SetBuyMenuData(MallGoldBytes(ranks), static_cast<int>(ranks.size()));
  std::vector<tagGood>& shelf = GetExchangeState()->serviceList;
  const std::string body = demogame::DemoMallShelf(1, 11).substr(12);
  shelf.resize(10);
  for (int i = 0; i < 10; i++) shelf[i].SetData(MallGoldBytes(body.substr(static_cast<size_t>(i) * GOOD_IMAGE_SIZE)));
  mall.m_nRequestType = 1;
  mall.InitShelf();
  g_pMainWnd->Msg(WND_SHOPPING_MALL, 1, 0);
  Expect("mall_shelf", g_pMainWnd->m_pShoppingMall);

  mall.m_nShownType = 7;
  g_pMainWnd->Msg(WND_SHOPPING_MALL, 3, 0);
  Expect("mall_type7", g_pMainWnd->m_pShoppingMall);
}

TEST_F(MallGoldenTest, TheGiftForumAndChargeWindows) {
  g_pMainWnd->Msg(WND_SHOPPING_GIFT, 1, 0);
  auto* gift = dynamic_cast<CShoppingGiftWnd*>(g_pMainWnd->m_pShoppingGift);
  ASSERT_NE(gift, nullptr);
  gift->m_pReceiver->SetText("Bo");
  gift->m_pMessage->SetText("for you, with many happy returns of the day");  // wraps over the three lines
  Expect("mall_gift", gift);
  g_pMainWnd->Msg(WND_SHOPPING_GIFT, 0, 0);

  CHouseScene::SetInHouse(1);
  CHomeDetailMgr::Property().m_dwHouseId = 60;
  CEmbedIE::GetInstance()->m_BBS.dwBoardId = 60;
  CEmbedIE::GetInstance()->m_BBS.bOwner = 0;
  CIEBBSWnd::s_nCreated = 0;
  g_pMainWnd->Msg(WND_IE_BBS, 1, 0);
  // The first forum window of the run: its closing hint stands to the right
  // of the close button, beyond the window's own edge.
  CControl* forum = g_pMainWnd->m_pIEBBS;
  ASSERT_NE(forum, nullptr);
  DrawRootLoaded();
  ExpectRegionGolden("forum_visitor", forum->m_nScreenX, forum->m_nScreenY - kForumHintAbove,
                     forum->m_nWidth + kForumHintWidth, forum->m_nHeight + kForumHintAbove, kMallGoldenFolder);
  g_pMainWnd->Msg(WND_IE_BBS, 0, 0);
  CHouseScene::SetInHouse(0);
  CHomeDetailMgr::Property().m_dwHouseId = 0;
  CEmbedIE::GetInstance()->ClearBBSInfo();

  g_pMainWnd->Msg(WND_EMBEDDED_IE, 1, 0);
  Expect("charge_window", g_pMainWnd->m_pEmbeddedIE);
}

}  // namespace
