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
#include "restaurant/RestaurantWnd.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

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
    for (int style : {906, 900, 901, 898, 908, 907, 905, 904, 903, 899, 971, 902, 982, 998, 996, 929, 994, 968, 4}) {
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
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectGuiGolden("restaurant_own", "tests/restaurant/golden/");
}

}  // namespace
