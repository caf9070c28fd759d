// The shop windows drawn by the real renderer on the headless device, each
// against a golden image of the window alone: the registration form, the
// list (a row selected; the shops for sale), the bill, the goods with an item
// chosen, the shop purchase, the owner's desk (open, for sale, folded), the
// point-shop desk and goods, and the search results. Regenerate on purpose
// with ORVEK_UPDATE_GOLDEN=1 ctest -R shop.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "shop/ItemSearchWnd.h"
#include "model/shop/ShopData.h"
#include "shop/ShopListWnds.h"
#include "shop/ShopViewWnds.h"
#include "tools/packwriter/ShopWriter.h"
#include "world/Character.h"

namespace {

using MW = CMainWnd;
constexpr char kShopGoldenFolder[] = "tests/shop/golden/";

// The real font cache that also keeps each text it writes with its colour.
class TextColourSpy : public CFontCacheD3D {
 public:
  void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                 BYTE outline) override {
    colours[text ? text : ""] = colour;
    CFontCacheD3D::DrawTextA(x, y, text, colour, font, underline, background, outline);
  }
  std::map<std::string, DWORD> colours;
};

const BYTE* GoldBytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

class ShopGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    StartGui(pack, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    player.SetName("Ann");
    player.SetCurrencyAmount(123456, 0);
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    CShopMgr& shops = global.m_ShopMgr;
    shops.InitMerData(0, GoldBytes(packwriter::ShopTermsBytes({50000, 100000, 2000, 300, 1.5f, 1204329600})), 24);
    packwriter::ShopRecord shop;
    shop.shopId = 7;
    shop.owner = "Ann";
    shop.name = "Wares";
    shop.notice = "open all day";
    shop.date = "2008-03-01";
    shop.status = 1;
    shop.countA = 2;
    shop.countB = 5;
    shop.assets = 90000;
    shop.debt = 30000;
    shop.funds = 12000;
    shop.salePrice = 70000;
    shop.rate = 1.5f;
    shop.percentage = 0.125f;
    record = packwriter::ShopRecordBytes(shop);
  }
  void TearDown() override {
    for (UINT code : {843u, 844u, 845u, 846u, 930u}) g_pMainWnd->Msg(code, 0, 0);
    g_pMainWnd->Msg(4470, 0, 0);
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  // The goods pack: a stack of 7 and a stack of 2.
  void FillGoods() {
    int slots = 0;
    tagGood* goods = CCtrlGoodIcon::FindPack(8, slots);
    ASSERT_GE(slots, 2);
    const std::string a = packwriter::ShopGoodsEntry(71, 250, 7, 0, "ore").substr(1);
    const std::string b = packwriter::ShopGoodsEntry(72, 900, 2, 0, "cloth").substr(1);
    goods[0].SetData(GoldBytes(a));
    goods[1].SetData(GoldBytes(b));
  }
  void Expect(const std::string& name, CControl* wnd) {
    ASSERT_NE(wnd, nullptr);
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, kShopGoldenFolder);
  }

  CGlobalData global;
  CCharacter player;
  std::string record;
};

TEST_F(ShopGoldenTest, FormListAndBill) {
  g_pMainWnd->Msg(WND_SHOP_CREATE, 1, 0);
  Expect("shop_form", g_pMainWnd->m_pShopCreate);
  g_pMainWnd->Msg(WND_SHOP_CREATE, 0, 0);

  CShopMgr& shops = global.m_ShopMgr;
  std::string list;
  const uint16_t statuses[] = {1, 0, 2};
  for (int i = 0; i < 3; i++) {
    list += packwriter::ShopListEntryBytes({static_cast<uint32_t>(60 + i), "Bo", "shop" + std::to_string(i),
                                            "2008-03-0" + std::to_string(i + 1), "a notice", statuses[i], 5000});
  }
  shops.SetRate(1.5f);
  shops.InitShopList(3, 2, 0, 1, GoldBytes(list), static_cast<int>(list.size()));
  g_pMainWnd->Msg(WND_SHOP_LIST, 1, 0);
  auto* wnd = dynamic_cast<CShopListWndQ*>(g_pMainWnd->m_pShopList);
  ASSERT_NE(wnd, nullptr);
  wnd->selected = 2;
  Expect("shop_list_selected", wnd);
  shops.InitShopList(1, 1, 1, 2, GoldBytes(list), static_cast<int>(list.size()));
  g_pMainWnd->Msg(WND_SHOP_LIST, 1, 0);
  Expect("shop_list_for_sale", wnd);

  shops.InitMerData(2, GoldBytes(record), 214);
  const std::string bill = packwriter::SaleLogBytes("2008-03-01", {{"ore", 3, 750}, {"cloth", 1, 12900}});
  shops.InitMerData(3, GoldBytes(bill), static_cast<int>(bill.size()));
  g_pMainWnd->Msg(WND_SHOP_BILL, 1, 0);
  Expect("shop_bill", g_pMainWnd->m_pShopBill);
}

TEST_F(ShopGoldenTest, GoodsPurchaseAndTheOwnersDesk) {
  CShopMgr& shops = global.m_ShopMgr;
  shops.InitMerData(1, GoldBytes(packwriter::ShopHeadBytes({44, "Bo", "Ore", "2008-03-01", 1, 1.25f})), 88);
  g_pMainWnd->Msg(WND_SHOP_ITEM, 1, 0);
  FillGoods();
  auto* goods = dynamic_cast<CShopItemWndQ*>(g_pMainWnd->m_pShopItem);
  ASSERT_NE(goods, nullptr);
  goods->Msg(519, 0, reinterpret_cast<intptr_t>(goods->m_pSlots[0]));
  Expect("shop_goods", goods);

  shops.InitMerData(2, GoldBytes(record), 214);
  g_pMainWnd->Msg(WND_SHOP_ITEM, 3, 0);
  Expect("shop_purchase", g_pMainWnd->m_pShopItem);

  g_pMainWnd->Msg(WND_SHOP_ITEM, 2, 0);
  Expect("shop_desk_open", g_pMainWnd->m_pShopItem);
  shops.ParseOperation(7, GoldBytes(""), 0);
  g_pMainWnd->Msg(1322, 7, 0);
  Expect("shop_desk_for_sale", g_pMainWnd->m_pShopItem);
  auto* desk = dynamic_cast<CShopOperateWndQ*>(g_pMainWnd->m_pShopItem);
  desk->m_nState = 1;  // folded by its switch
  Expect("shop_desk_folded", desk);
  desk->m_nState = 0;  // the class keeps the state for the next desk: leave it unfolded
}

TEST_F(ShopGoldenTest, PointShopsAndSearchResults) {
  CShopMgr& shops = global.m_ShopMgr;
  shops.InitMerData(2, GoldBytes(record), 214);
  g_pMainWnd->Msg(WND_POINT_SHOP_ITEM, 2, 0);
  Expect("point_shop_desk", g_pMainWnd->m_pPointShopItem);
  shops.InitMerData(1, GoldBytes(packwriter::ShopHeadBytes({45, "Cy", "Points", "2008-03-02", 0, 1.0f})), 88);
  g_pMainWnd->Msg(WND_POINT_SHOP_ITEM, 1, 0);
  FillGoods();
  auto* goods = dynamic_cast<CShopItemWndQ*>(g_pMainWnd->m_pPointShopItem);
  ASSERT_NE(goods, nullptr);
  goods->Msg(519, 0, reinterpret_cast<intptr_t>(goods->m_pSlots[1]));
  Expect("point_shop_goods", goods);

  g_pMainWnd->Msg(AUTO_ITEM_SEARCH, 2, 0);
  auto* search = dynamic_cast<CItemSearchWnd*>(g_pMainWnd->FindAutoWnd(AUTO_ITEM_SEARCH));
  ASSERT_NE(search, nullptr);
  std::string message(12, '\0');
  for (int i = 0; i < 4; i++) message += packwriter::SearchResultBytes(60 + i, "shop" + std::to_string(i), "ore", 250 + i, 7);
  search->ParseShopItem(GoldBytes(message), static_cast<int>(message.size()));
  Expect("item_search_results", search);
}

// The owner's own name on the bill and on both desks is written in the
// player's name colour, a palette entry apart from the title style's.
TEST_F(ShopGoldenTest, TheOwnNameTakesThePlayersNameColour) {
  g_pGameData->InitColorTable();
  player.SetInfoByte(PLAYER_NAME_COLOUR, 253);
  const DWORD expected = g_pGameData->GetColor(253);
  auto* spy = new TextColourSpy;
  delete g_pFontCache;
  g_pFontCache = spy;  // over the pattern fonts already written
  CShopMgr& shops = global.m_ShopMgr;
  shops.InitMerData(2, GoldBytes(record), 214);
  struct Case {
    const char* what;
    UINT code;
    intptr_t type;
    CControl* MW::*member;
  } cases[] = {
      {"bill", WND_SHOP_BILL, 1, &MW::m_pShopBill},
      {"desk", WND_SHOP_ITEM, 2, &MW::m_pShopItem},
      {"point desk", WND_POINT_SHOP_ITEM, 2, &MW::m_pPointShopItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_pMainWnd->Msg(c.code, c.type, 0);
    auto* wnd = dynamic_cast<CCtrlWindowS*>(g_pMainWnd->*c.member);
    ASSERT_NE(wnd, nullptr);
    wnd->m_nState = 0;  // unfolded, whatever a desk closed before kept
    spy->colours.clear();
    DrawRootLoaded();
    ASSERT_EQ(spy->colours.count("Ann"), 1u);
    EXPECT_EQ(spy->colours["Ann"], expected);
    g_pMainWnd->Msg(c.code, 0, 0);
  }
}

}  // namespace
