// The new mall's windows drawn by the real renderer on the headless device,
// each against a golden image of the window alone: the new mall in each shelf
// style with its featured goods, recommended outfits, page strip and both
// item grids; the trade window in purchase and in gift mode; the cut-price
// window; the bless-time window.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/GuiFrameFixture.h"
#include "model/shop/ExchangeState.h"
#include "shop/MallTradeWnds.h"
#include "shop/NewMallFigureData.h"
#include "shop/NewMallGoods.h"
#include "shop/ShoppingMallNewWnd.h"
#include "model/shop/TradeHelperNew.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MallWriter.h"
#include "tools/server/DemoMall.h"
#include "world/Character.h"

namespace {

constexpr char kNewMallWndGoldenFolder[] = "tests/shop/golden/";

// Goods i gets number first + i and price 100 + 25 * i, and the last field alternates between 0
// and 2. With first 700, the second goods is 701 at 125 with a 2.
std::vector<tagGood> NewMallGoldenList(uint32_t first, int count, const char* name) {
  std::vector<tagGood> list(count);
  for (int i = 0; i < count; i++) {
    const std::string image = packwriter::MallGoodBytes(
        {first + static_cast<uint32_t>(i), 100 + 25 * i, name, static_cast<uint16_t>(i), 1, static_cast<uint8_t>(i % 2 ? 2 : 0)});
    list[i].SetData(reinterpret_cast<const BYTE*>(image.data()));
  }
  return list;
}

// The fixture lends its own global data and player to the program's global pointers and fills
// singletons that outlive a test, so all it sets up has to be undone in TearDown.
class NewMallGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    for (int look = 900; look <= 940; look++) {
      for (int face = 0; face < 3; face++) {
        // Looks step by 7 and faces by 1, so no two pictures share a colour: look 900 takes 40124
        // to 40126 and look 901 starts at 40131. The highest value, 40406, still fits 16 bits.
        pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(28, 16, static_cast<uint16_t>(0x8420 + look * 7 + face)));
      }
    }
    pack.Add(GetWindowFrameTexId(450, 0), packwriter::SolidImageRecord(790, 590, 0x4A52));
    pack.Add(GetWindowFrameTexId(454, 0), packwriter::SolidImageRecord(224, 214, 0x6B5A));
    pack.Add(8000, packwriter::SolidImageRecord(360, 450, 0x5294));
    pack.Add(8001, packwriter::SolidImageRecord(177, 72, 0x6318));
    pack.Add(8002, packwriter::SolidImageRecord(357, 56, 0x6739));
    pack.Add(8003, packwriter::SolidImageRecord(91, 137, 0x739C));
    pack.Add(8100, packwriter::SolidImageRecord(90, 175, 0x2D6B));
    for (int i = 0; i < 5; i++) pack.Add(8150 + i, packwriter::SolidImageRecord(180, 230, static_cast<uint16_t>(0x1084 * (i + 1))));
    // The outfits and the cloth shelves' figures wear the demo players' bodies.
    ASSERT_NO_FATAL_FAILURE(WriteNewMallFigureData(dir.Path() + "/data"));
    StartGui(pack, 800, 600);
    ASSERT_NO_FATAL_FAILURE(LoadNewMallActionTable(dir.Path() + "/data", global));
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    player.SetName("Ann");
    player.SetCurrencyAmount(1234567, 0);
    player.SetCurrencyAmount(890, 2);
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    // A static switch shared by all tests in the process, so TearDown has to turn it off again.
    CTradeHelper::UseNewMall = true;
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
  }
  // The windows close first, while the model and the player they show still exist. The global
  // pointers are cleared last, after the base fixture has taken the GUI down, so nothing meets a
  // null pointer on the way.
  void TearDown() override {
    for (int code : {AUTO_SHOPPING_MALL_TRADE, AUTO_CUT_PRICE_TRADE, AUTO_BLESS_TIME, AUTO_SHOPPING_MALL_NEW}) {
      g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    GetExchangeState()->serviceList.clear();
    CTradeHelperNew::Self()->Clear();
    CTradeHelperNew::Self()->m_CutPrice.clear();
    CTradeHelper::UseNewMall = false;
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  // The catalogue, three outfits (bodies 0, 1 and 1 with hair 1, whose byte
  // is also the entry's sex), the grids' lists and a shelf of 30 goods.
  static void FillModel() {
    CTradeHelperNew& mall = *CTradeHelperNew::Self();
    const std::string catalogue = demogame::DemoMallCatalogue();
    // The featured goods are the last five records of the catalogue. PrepareShelf takes the length
    // of the part before them and the length of this tail separately, and the two must add up to
    // the whole.
    const int featured = 5 * CTradeHelper::kFeaturedWire;
    mall.PrepareShelf(reinterpret_cast<const BYTE*>(catalogue.data()), static_cast<int>(catalogue.size()) - featured,
                      featured);
    std::string outfits;
    for (const char* name : {"Spring", "Summer", "Autumn"}) {
      std::string entry(CTradeHelperNew::kCommendSize, '\0');
      // Overwrites the first bytes in place, so the entry keeps its full size and the rest of the
      // name stays zero.
      entry.replace(0, std::string(name).size(), name);
      entry[16] = static_cast<char>(outfits.size() / 4 + 7);
      const size_t looks = CTradeHelperNew::tagCommendEntry::kLooksAt;
      // The bytes written so far tell which outfit this is: none yet means Spring, which gets body
      // 0, and two whole entries mean Autumn, the only one given hair. The new entry must
      // therefore be appended after these tests.
      entry[looks + 2] = static_cast<char>(outfits.empty() ? 0 : packwriter::DEMO_PARTNER_BODY);
      if (outfits.size() == 2 * CTradeHelperNew::kCommendSize) entry[looks + 8] = packwriter::DEMO_PARTNER_HAIR;
      outfits += entry;
    }
    mall.SetCommend(reinterpret_cast<const BYTE*>(outfits.data()), static_cast<int>(outfits.size()));
    // The three lists use separate number ranges, 500 to 503, 600 to 606 and 700 to 729, so a
    // number such as 701 or 600 names one goods in one list.
    mall.m_Wardrobe = NewMallGoldenList(500, 4, "Own");
    mall.m_CutPrice = NewMallGoldenList(600, 7, "Cut");
    GetExchangeState()->serviceList = NewMallGoldenList(700, 30, "Goods");
  }
  // The request type picks the shelf style: 1 icon, 2 cloth, 3 function. It is set and the shelf
  // prepared before the window opens. The fixed position keeps the drawing the same from run to
  // run.
  CShoppingMallNewWnd* OpenMall(int type) {
    CTradeHelperNew& mall = *CTradeHelperNew::Self();
    mall.m_nRequestType = type;
    mall.m_nRequestIndex = 0;
    mall.InitShelf();
    g_pMainWnd->Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_OPEN, 0);
    g_pMainWnd->Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_MOVE, PackXY(5, 5));
    g_pMainWnd->Msg(AUTO_SHOPPING_MALL_NEW, 9, 0);
    return dynamic_cast<CShoppingMallNewWnd*>(g_pMainWnd->FindAutoWnd(AUTO_SHOPPING_MALL_NEW));
  }
  void Expect(const std::string& name, CControl* wnd) {
    ASSERT_NE(wnd, nullptr);
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, kNewMallWndGoldenFolder);
  }
  // Whether every outfit and every shown cloth shelf's figure found its
  // body's pictures.
  static bool FiguresFound(const CShoppingMallNewWnd& wnd) {
    // A figure whose last frame has body 0 has not found its pictures. Cloth shelves count only
    // when shown and holding goods with looks, since hidden or empty ones would never get a body
    // and the wait would run to its limit.
    bool found = true;
    for (const tagCommendShow& outfit : wnd.m_Commends) found = found && outfit.m_Figure.m_LastFrame.dwBody != 0;
    for (CCtrlGoodClothShelf* shelf : wnd.m_pClothShelves) {
      const auto* icon = static_cast<const CCtrlClothIcon*>(shelf->m_pSlot);
      if (shelf->IsShow() && icon->m_Figure.HasLooks()) found = found && icon->m_Figure.m_LastFrame.dwBody != 0;
    }
    return found;
  }
  CGlobalData global;
  CCharacter player;
};

TEST_F(NewMallGoldenTest, TheNewMallInEachShelfStyleWithOutfitsAndGrids) {
  FillModel();
  const struct {
    int type;
    const char* golden;
  } styles[] = {{1, "new_mall_icon_shelves"}, {3, "new_mall_function_shelves"}, {2, "new_mall_cloth_shelves"}};
  for (const auto& s : styles) {
    SCOPED_TRACE(s.golden);
    CShoppingMallNewWnd* wnd = OpenMall(s.type);
    ASSERT_NE(wnd, nullptr);
    if (s.type == 2) {
      // The second strip's page and the grids' second rows.
      wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNextPage));
      wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCutPriceDown));
      wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pBackdrop));
    }
    // A figure shows a frame once its body and hair pictures for it have come.
    for (int tries = 0; tries < 10 && !FiguresFound(*wnd); tries++) DrawRootLoaded();
    Expect(s.golden, wnd);
    // The wait above gives up after ten draws, so this check tells pictures that never came from a
    // real change in the drawing.
    EXPECT_TRUE(FiguresFound(*wnd));
    // The window is closed and the model refilled, so the next style opens a new window on full
    // lists, untouched by this round's clicks.
    g_pMainWnd->Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_CLOSE, 0);
    FillModel();
  }
}

TEST_F(NewMallGoldenTest, TheTradeWindowInBothModesTheCutPriceAndBlessTimeWindows) {
  FillModel();
  CTradeHelperNew& mall = *CTradeHelperNew::Self();
  mall.InitShelf();
  for (int mode : {0, 1}) {
    // The mode has to be set before the goods go to the pushcart, because that call opens the
    // trade window. Mode 0 is a purchase and mode 1 a gift, the only one where a receiver is typed
    // in.
    mall.m_nPurchaseMode = mode;
    CTradeHelperNew::ShelfToPushcart(701, 0);
    auto* trade = dynamic_cast<CShoppingMallTradeWnd*>(g_pMainWnd->FindAutoWnd(AUTO_SHOPPING_MALL_TRADE));
    ASSERT_NE(trade, nullptr);
    if (mode == 1) trade->m_pReceiver->SetText("Bo");
    Expect(mode ? "new_mall_trade_gift" : "new_mall_trade_purchase", trade);
    // Closed before the next round, so that the gift golden shows a newly opened window and not
    // the one left from the purchase.
    trade->OnClickCloseButton();
  }
  // With this switch on, the same ShelfToPushcart call opens the cut-price window instead of the
  // trade window. Its number 600 is the first goods of the cut-price list and is not on the shelf.
  CTradeHelperNew::SetCutPricePurchase(true);
  CTradeHelperNew::ShelfToPushcart(600, 0);
  Expect("new_mall_cut_price", g_pMainWnd->FindAutoWnd(AUTO_CUT_PRICE_TRADE));
  // This window needs no goods chosen, so it is opened directly by its message.
  g_pMainWnd->Msg(AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 0);
  Expect("new_mall_bless_time", g_pMainWnd->FindAutoWnd(AUTO_BLESS_TIME));
}

}  // namespace
