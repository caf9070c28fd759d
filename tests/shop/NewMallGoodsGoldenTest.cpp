// The new mall's goods controls drawn by the real renderer on the headless
// device, against golden images of a panel holding them: the icon shelves
// (one with a class badge), a function shelf, the cloth shelves with their
// tag badges in a row and a featured goods; and an empty shelf of each kind.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "model/shop/ExchangeState.h"
#include "shop/NewMallFigureData.h"
#include "shop/NewMallGoods.h"
#include "model/shop/TradeHelperNew.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MallWriter.h"
#include "world/Character.h"

namespace {

constexpr char kNewMallGoldenFolder[] = "tests/shop/golden/";

tagGood NewMallGoldenGoods(const packwriter::MallGood& g) {
  tagGood goods;
  goods.SetData(reinterpret_cast<const BYTE*>(packwriter::MallGoodBytes(g).data()));
  return goods;
}

class NewMallGoodsGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    for (int look : {912, 913}) {
      for (int face = 0; face < 3; face++) {
        pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(36, 20, static_cast<uint16_t>(0x8420 + look * 7 + face)));
      }
    }
    pack.Add(CCtrlGoodIconShelf::kBackPicture, packwriter::SolidImageRecord(177, 72, 0x5294));
    pack.Add(CCtrlGoodFuncShelf::kBackPicture, packwriter::SolidImageRecord(357, 56, 0x6318));
    pack.Add(CCtrlGoodClothShelf::kBackPicture, packwriter::SolidImageRecord(91, 137, 0x739C));
    for (int id : {8004, 8005}) pack.Add(id, packwriter::SolidImageRecord(20, 12, static_cast<uint16_t>(0x7C00 + id)));
    for (int id : {8006, 8007, 8008, 4317}) pack.Add(id, packwriter::SolidImageRecord(10 + id % 7, 9, static_cast<uint16_t>(0x03E0 + id * 3)));
    // The cloth shelves' figures wear the demo players' bodies.
    ASSERT_NO_FATAL_FAILURE(WriteNewMallFigureData(dir.Path() + "/data"));
    StartGui(pack, 800, 600);
    ASSERT_NO_FATAL_FAILURE(LoadNewMallActionTable(dir.Path() + "/data", global));
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    player.SetName("Ann");
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    CTradeHelper::UseNewMall = true;  // the featured goods' slot shows this model's pack
    panel = new CControlContainer;
    g_pMainWnd->AddControl(panel, -1);
    panel->Create(g_pMainWnd, 20, 20, 560, 300, CS_NOBACK, 0, nullptr);
  }
  void TearDown() override {
    g_pMainWnd->RemoveControl(reinterpret_cast<CControl**>(&panel));
    GetExchangeState()->serviceList.clear();
    CTradeHelperNew::Self()->Clear();
    CTradeHelper::UseNewMall = false;
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  template <class Control>
  Control* Place(int x, int y) {
    auto* control = new Control;
    panel->AddControl(control, -1);
    control->Create(panel, x, y);
    return control;
  }
  // Two icon shelves, a function shelf, two cloth shelves and a featured
  // goods, on shelf slots 0-4 and featured slot 0.
  void PlaceAll() {
    Place<CCtrlGoodIconShelf>(0, 0)->SetIndex(0);
    Place<CCtrlGoodIconShelf>(185, 0)->SetIndex(1);
    Place<CCtrlGoodFuncShelf>(0, 80)->SetIndex(2);
    Place<CCtrlGoodClothShelf>(0, 145)->SetIndex(3);
    dressShelf = Place<CCtrlGoodClothShelf>(100, 145);
    dressShelf->SetIndex(4);
    Place<CCtrlHotItemNew>(370, 0)->SetSlot(0);
  }
  CGlobalData global;
  CCharacter player;
  CControlContainer* panel = nullptr;
  CCtrlGoodClothShelf* dressShelf = nullptr;  // the second cloth shelf
};

TEST_F(NewMallGoodsGoldenTest, EachShelfStyleWithBadgesAndAFeaturedGoods) {
  using packwriter::MallGood;
  MallGood hat{11, 1200, "Hat", 5, 3, 0};
  hat.stdMode = 28;
  MallGood gem{12, 45, "Gem", 6, 9, 4};
  MallGood lamp{13, 300, "Lamp", 7, 1, 16};
  MallGood coat{14, 880, "Coat", 8, 1, 2};
  coat.stdMode = 29;
  coat.mallTag = 0x0B;
  MallGood dress{15, 990, "Dress", 9, 1, 64};
  dress.stdMode = 28;
  dress.mallTag = 0x04;
  std::vector<tagGood>& shelf = GetExchangeState()->serviceList;
  for (const MallGood& g : {hat, gem, lamp, coat, dress}) shelf.push_back(NewMallGoldenGoods(g));
  CTradeHelperNew::Self()->m_Featured[0].CopyFrom(NewMallGoldenGoods({20, 66, "Star", 4, 1, 32}));
  PlaceAll();
  DrawRootLoaded();
  ExpectWindowGolden("new_mall_goods", panel, kNewMallGoldenFolder);
  // The dress's figure found its body's pictures; the coat, for the other
  // sex, stands in that sex's default looks, which the demo data does not draw.
  EXPECT_NE(static_cast<CCtrlClothIcon*>(dressShelf->m_pSlot)->m_Figure.m_LastFrame.dwBody, 0u);
}

TEST_F(NewMallGoodsGoldenTest, EmptyShelvesShowOnlyTheirBackground) {
  PlaceAll();
  DrawRootLoaded();
  ExpectWindowGolden("new_mall_goods_empty", panel, kNewMallGoldenFolder);
}

}  // namespace
