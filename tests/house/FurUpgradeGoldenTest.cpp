// The furniture upgrade windows and the mouse game drawn by the real
// renderer with the demo interface on an 800 x 600 headless device, each
// cropped to itself: the mouse's menu beside the furniture, the energy and
// element windows with their balloons and figures, the result mid-fade, and
// the game with the demo world's figures mid-bout with the mouse's remark and
// after its end.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include "model/house/FurUpgrade.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlEdit.h"
#include "house/FurUpgradeWnds.h"
#include "house/HouseGoldenFixture.h"
#include "house/MouseGame.h"
#include "model/shop/ExchangeState.h"
#include "tools/packwriter/DemoWorld.h"

namespace fur_upgrade_golden {

class FurUpgradeGoldenTest : public house_golden::HouseGoldenBase {
 protected:
  void SetUp() override {
    HouseGoldenBase::SetUp();
    CFurUpgradeMgr::Reset();
    MouseGameData::Clear();
    *GetExchangeState() = SExchangeState();
    tagGood target;
    target.SetSerial(77);
    target.SetStdMode(CFurUpgradeMgr::kFurnitureMode);
    target.SetName("chair");
    target.SetElementLevels(2 | 1 << 6);
    target.SetElementRate(1234);
    CFurUpgradeMgr::SetTarget(&target);
  }
  void TearDown() override {
    for (UINT code : {AUTO_FUR_UPGRADE_MAIN, AUTO_POWER_UPGRADE, AUTO_FUR_ELE_CHANGE, AUTO_FUR_UPGRADE_RESULT,
                      AUTO_MOUSE_GAME}) {
      g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CFurUpgradeMgr::Reset();
    MouseGameData::Clear();
    *GetExchangeState() = SExchangeState();
    HouseGoldenBase::TearDown();
  }
  // The demo world's figures: the mouse game's six and the player's own.
  void WriteDataFiles(const std::string& data) override { ASSERT_TRUE(packwriter::WriteDemoWorld(data)); }
  template <class T>
  T* OpenAt(UINT code, intptr_t data = 0) {
    T* wnd = Open<T>(code, 0, data);
    if (wnd) wnd->Move(0, 0);
    return wnd;
  }
};

TEST_F(FurUpgradeGoldenTest, TheMousesMenuBesideTheFurniture) {
  SExchangeState& state = *GetExchangeState();
  state.listB = {{{"Hello, neighbour!", ""}},
                 {{"I can ", ""}, {"upgrade with energy", "@energy"}},
                 {{"or ", ""}, {"change an element", "@element"}},
                 {{"or ", ""}, {"play a game", "@game"}}};
  auto* wnd = OpenAt<CFurUpgradeMainWnd>(AUTO_FUR_UPGRADE_MAIN);
  ASSERT_NE(wnd, nullptr);
  Expect("fur_upgrade_main", wnd);
}

TEST_F(FurUpgradeGoldenTest, TheEnergyAndElementWindows) {
  CHomeDetailMgr::Property().m_dwEnergy = 300;
  auto* energy = OpenAt<CPowerUpgradeWnd>(AUTO_POWER_UPGRADE);
  ASSERT_NE(energy, nullptr);
  energy->m_pEnergy->SetText("500");
  energy->OnNumChange();
  energy->m_nPredicted = 250;
  Expect("fur_upgrade_energy", energy);
  g_pMainWnd->Msg(AUTO_POWER_UPGRADE, AUTO_TYPE_CLOSE, 0);
  auto* element = OpenAt<CFurEleChangeWnd>(AUTO_FUR_ELE_CHANGE);
  ASSERT_NE(element, nullptr);
  element->m_pChoice[0]->SetText("金");
  element->Choose(0);
  element->m_nCost = 70000;
  Expect("fur_upgrade_element", element);
}

TEST_F(FurUpgradeGoldenTest, TheResultMidFade) {
  CFurUpgradeMgr::s_wGrowthGain = 200;
  CFurUpgradeMgr::s_nResultKind = CFurUpgradeMgr::RESULT_PLAIN;
  auto* wnd = OpenAt<CFurUpgradeResultWnd>(AUTO_FUR_UPGRADE_RESULT, CFurUpgradeMgr::RESULT_PLAIN);
  ASSERT_NE(wnd, nullptr);
  clock.Advance(4500);
  Expect("fur_upgrade_result_fading", wnd);
}

TEST_F(FurUpgradeGoldenTest, TheMouseGameMidBoutAndEnded) {
  MouseGameData::maxA = MouseGameData::maxB = 40;
  MouseGameData::valueA = 30, MouseGameData::valueB = 20;
  auto* wnd = OpenAt<CMouseGameWnd>(AUTO_MOUSE_GAME);
  ASSERT_NE(wnd, nullptr);
  wnd->Move(100, 100);
  MouseGameData::choiceA = 0, MouseGameData::choiceB = 1;
  MouseGameData::taunt = "哼哼，果然赢不了我吧？";
  MouseGameData::tauntTime = clock.now - 100;
  wnd->m_dwShownA = 30, wnd->m_dwShownB = 20;
  wnd->m_nState = CMouseGameWnd::STATE_CLASH;
  Expect("mouse_game_mid_bout", wnd);
  MouseGameData::taunt = nullptr;
  MouseGameData::valueB = 5;
  wnd->m_dwShownB = 5;
  wnd->m_nState = CMouseGameWnd::STATE_PAUSE;
  wnd->m_dwEndTick = clock.now;
  Expect("mouse_game_ended", wnd);
}

}  // namespace fur_upgrade_golden
