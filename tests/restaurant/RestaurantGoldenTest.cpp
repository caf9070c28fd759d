// The restaurant screen drawn by the real renderer on the headless device:
// the own sample restaurant laid out from the server's messages, with its
// scene, tables, bar and information panel. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R restaurant.
#include <gtest/gtest.h>

#include "controls/AutoTip.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "gui/HoverTipBox.h"
#include "gui/MsgTimer.h"
#include "restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantWnd.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

constexpr char kRestaurantGoldenFolder[] = "tests/restaurant/golden/";

class RestaurantGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    const struct {
      int picture, width, height;
      uint16_t shade;
    } scene[] = {{9001, 800, 70, 0xF6A4}, {9002, 800, 530, 0xF864}, {9004, 460, 40, 0xF754}, {9005, 460, 103, 0xF975},
                 {9006, 50, 111, 0xFCC8}, {9007, 20, 20, 0xF444},  {8804, 130, 56, 0xF742}, {8805, 130, 60, 0xF853},
                 {8806, 130, 164, 0xF000}, {8807, 175, 164, 0xF000}, {8800, 130, 56, 0xF567}, {8801, 130, 60, 0xF678},
                 {8802, 130, 164, 0xF111}, {8803, 175, 164, 0xF111}, {8061, 40, 30, 0xFFFF}};
    for (const auto& s : scene) pack.Add(s.picture, Framed(s.width, s.height, 0xFFFF, s.shade));
    for (int style : {906, 900, 901, 898, 908, 907, 905, 904, 903, 899, 971, 902, 982, 998, 996, 929, 994, 968, 4, 911, 912}) {
      for (int face = 0; face < 3; face++) {
        pack.Add(GetSkinTexId(style, face), Framed(40, 36, 0xFFFF, static_cast<uint16_t>(0xF448 + style % 64)));
      }
    }
    StartGui(pack, 800, 600);
    gui_test::WritePatternFonts(dir.Path() + "/data");
    delete g_pFontCache;
    g_pFontCache = new CFontCacheD3D;
    player.SetName("Ann");
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, packwriter::RestaurantDataXml()));
    CRestaurantWnd::ChampionShown() = true;  // the champions' window stays shut
    // Tips and timed notes other tests left behind would be drawn too.
    CMsgTimer::Clear();
    g_AutoTip.RemoveAllTips();
    g_HoverTipBox.Reset();
  }
  void TearDown() override {
    g_pMainWnd->Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
    CRestaurantWnd::ChampionShown() = false;
    CMsgTimer::Clear();
    g_AutoTip.RemoveAllTips();
    g_RestaurantMgr.Reset();
    g_RestaurantEquipMgr.Clear();
    g_XmlRestaurantMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
  }

  // The sample restaurant of `owner` laid out from the server's messages.
  CRestaurantWnd* Enter(const std::string& owner, int tables = 4) {
    const packwriter::RestaurantScene scene = packwriter::SampleRestaurant(owner, owner + "'s Diner", 5, tables);
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, owner == "Ann")) {
      g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
    }
    return g_pRestaurantWnd;
  }

  CCharacter player;
};

TEST_F(RestaurantGoldenTest, TheOwnRestaurantWithItsTablesBarAndPanel) {
  const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner");
  for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, true)) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  ASSERT_NE(g_pRestaurantWnd, nullptr);
  ASSERT_EQ(g_pRestaurantWnd->GetMode(), CRestaurantWnd::MODE_OWN);
  ASSERT_EQ(g_pRestaurantWnd->GetSubWnd(), nullptr);
  DrawRootLoaded();
  ExpectGuiGolden("restaurant_own", kRestaurantGoldenFolder);
}

// A visited restaurant: a click on a free table of one seat raises "吃饭".
TEST_F(RestaurantGoldenTest, AVisitedRestaurantWithTheEatButton) {
  CRestaurantWnd* wnd = Enter("Bo", 10);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->GetMode(), CRestaurantWnd::MODE_VISITED);
  CRestaurantTableCtrl* table = nullptr;
  for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
    CRestaurantTableCtrl* t = wnd->GetTable(i);
    if (t->IsTableOpen() && t->HasFreeSeat() && t->Record() && t->Record()->GetShape() == 0) table = t;
  }
  ASSERT_NE(table, nullptr) << "the sample has a free table of one seat";
  table->OnLeftButtonUp(60, 150);
  ASSERT_NE(table->m_pEatButton, nullptr);
  for (int frame = 0; frame < 16; frame++) DrawRoot();  // the button rises to the table's top
  DrawRootLoaded();
  ExpectGuiGolden("restaurant_visited_eat", kRestaurantGoldenFolder);
}

// The own restaurant with the tip of a closed table under the cursor.
TEST_F(RestaurantGoldenTest, TheTipOfATableThatMayOpen) {
  CRestaurantWnd* wnd = Enter("Ann", 1);
  ASSERT_NE(wnd, nullptr);
  CRestaurantTableCtrl* table = nullptr;
  for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
    if (!wnd->GetTable(i)->IsTableOpen() && wnd->GetTable(i)->CanOpenTable()) table = wnd->GetTable(i);
  }
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->OnMouseMove(60, 150));
  DrawRootLoaded();
  ExpectGuiGolden("restaurant_table_tip", kRestaurantGoldenFolder);
}

// The storage (its panel, without its picture) over the own restaurant.
TEST_F(RestaurantGoldenTest, TheStorage) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  g_pMainWnd->Msg(AUTO_RESTAURANT, 105, 0);
  auto* storage = dynamic_cast<CRestaurantStorageWnd*>(wnd->GetSubWnd());
  ASSERT_NE(storage, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_storage", storage, kRestaurantGoldenFolder);
}

// Customer time: the first page of the invitation cards.
TEST_F(RestaurantGoldenTest, CustomerTime) {
  packwriter::XmlElement data = packwriter::RestaurantDataXml();
  for (int id = 2; id <= 3; id++) {
    data.Add(packwriter::XmlElement("npctime")).Attr("id", id).Attr("name", "card" + std::to_string(id)).Attr("num", "2").Text("x");
  }
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(13)));
  auto* cards = dynamic_cast<CRestaurantNpcTimeWnd*>(wnd->GetSubWnd());
  ASSERT_NE(cards, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_customer_time", cards, kRestaurantGoldenFolder);
}

}  // namespace
