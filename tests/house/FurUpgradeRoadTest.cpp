// The neighbour mouse on the road: the client against the demo game server
// through the real socket layer and the platform queue. A furniture piece
// used from the bag brings the mouse's menu, which opens the upgrade window
// on it; a link of the menu sends its command (1011), the energy window that
// the server's box opens asks the growth of what is typed (50) and pays it on
// OK (51); the game link starts the game (54), each picked figure is sent
// (55 {figure, serial}) and fought out, and the mouse's defeat (57) shows the
// doubled result.
#include <gtest/gtest.h>

#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "house/FurUpgrade.h"
#include "house/FurUpgradeWnds.h"
#include "house/HouseRoadFixture.h"
#include "house/MouseGame.h"
#include "tools/server/DemoMouse.h"

namespace test {
namespace {

constexpr uint32_t kDemoLampSerial = packwriter::DEMO_FURNITURE_SERIAL + 2;
constexpr int kDemoLampSlot = packwriter::DEMO_FURNITURE_SLOT + 2;

class FurUpgradeRoadTest : public HouseRoadTest {
 protected:
  void TearDown() override {
    CFurUpgradeMgr::Reset();
    MouseGameData::Clear();
    HouseRoadTest::TearDown();
  }
  std::vector<std::string> Sent(WORD operation) {
    std::vector<std::string> bodies;
    for (const std::string& r : HouseRequests()) {
      if (r.substr(10, 2) == std::string{char(operation), 0}) bodies.push_back(r.substr(12));
    }
    return bodies;
  }
  // Presses a link of the mouse's menu by its command, a frame apart from the
  // release (the menu records the pressed link as it draws).
  bool PressLink(CFurUpgradeMainWnd* wnd, const char* command) {
    for (int g = 0; g < CNpcWndQ::kPageSize; g++) {
      int left = 0, e = 0;
      for (; e < CNpcWndQ::GetMenuEntryCount(g) && std::string(CNpcWndQ::GetMenuText(g, e)) != command; e++) {
        left += NpcTextWidth(CNpcWndQ::GetMenuLabel(g, e));
      }
      if (e == CNpcWndQ::GetMenuEntryCount(g)) continue;
      const int x = wnd->m_nScreenX + CFurUpgradeMainWnd::kTextX + left + 2;
      const int y = wnd->m_nScreenY + CFurUpgradeMainWnd::kTextY + 16 * g + 8;
      MouseTo(x, y);
      Press(x, y);
      RunUntilFrame();
      Release(x, y);
      RunUntilFrame();
      return true;
    }
    return false;
  }
};

TEST_F(FurUpgradeRoadTest, TheMouseUpgradesAPieceAndLosesItsGame) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  // The bag's contents come once the player has entered.
  auto bagSent = std::make_shared<bool>(false);
  server.SetTick(20, [game = game, bagSent](std::vector<std::string>& sends) {
    if (!game->entered || *bagSent) return;
    *bagSent = true;
    sends.push_back(demogame::PackContents());
  });
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  ASSERT_TRUE(RunUntil([] { return CCtrlGoodIcon::FindPackHead(1)[kDemoLampSlot].GetSerial() == kDemoLampSerial; }));
  CCtrlGoodIcon lamp;
  lamp.m_nPack = 1;
  lamp.m_nSlot = kDemoLampSlot;
  lamp.UseItem();  // as a double click in the bag uses it
  CFurUpgradeMainWnd* menu = nullptr;
  ASSERT_TRUE(RunUntil([&menu] {
    menu = dynamic_cast<CFurUpgradeMainWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FUR_UPGRADE_MAIN));
    return menu != nullptr;
  }));
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), kDemoLampSerial);
  // The energy link: the server's box opens the energy window.
  ASSERT_TRUE(PressLink(menu, "@fur_energy"));
  CPowerUpgradeWnd* energy = nullptr;
  ASSERT_TRUE(RunUntil([&energy] {
    energy = dynamic_cast<CPowerUpgradeWnd*>(g_pMainWnd->FindAutoWnd(AUTO_POWER_UPGRADE));
    return energy != nullptr;
  }));
  ClickOn(energy->m_pEnergy);
  RunUntilFrame();
  Type("80");
  ASSERT_TRUE(RunUntil([energy] { return energy->m_nPredicted == 40; }));  // half of 80, in hundredths
  EXPECT_EQ(Sent(CFurUpgradeMgr::OP_ENERGY_QUERY).back(), U32(kDemoLampSerial) + U32(80));
  ClickOn(energy->m_pOk);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_POWER_UPGRADE) == nullptr; }));
  ASSERT_TRUE(RunUntil([this] { return !Sent(CFurUpgradeMgr::OP_ENERGY_UPGRADE).empty(); }));
  EXPECT_EQ(Sent(CFurUpgradeMgr::OP_ENERGY_UPGRADE), std::vector<std::string>{U32(kDemoLampSerial) + U32(80)});
  // The game: each bout's figure beats the mouse's next one (it plays 0, 1, 2 in turn).
  ASSERT_TRUE(PressLink(menu, "@fur_game"));
  CMouseGameWnd* game = nullptr;
  ASSERT_TRUE(RunUntil([&game] {
    game = dynamic_cast<CMouseGameWnd*>(g_pMainWnd->FindAutoWnd(AUTO_MOUSE_GAME));
    return game != nullptr;
  }));
  constexpr int kBeats[3] = {1, 2, 0};  // the figure that beats the mouse's 0, 1, 2
  for (int bout = 0; bout < 4; bout++) {
    ASSERT_TRUE(RunUntil([game] { return game->m_nState == CMouseGameWnd::STATE_CHOOSING; })) << bout;
    // The road's pack holds no figure pictures to point at: the pointer's
    // place over the figure is given, the release is the window's own.
    const int figure = kBeats[bout % 3];
    game->m_Figures[figure].m_bMouseOver = true;
    game->OnLeftButtonUp(0, 0);
    ASSERT_TRUE(RunUntil([this, bout] { return Sent(CFurUpgradeMgr::OP_MOUSE_CHOICE).size() == static_cast<size_t>(bout + 1); }));
    EXPECT_EQ(Sent(CFurUpgradeMgr::OP_MOUSE_CHOICE).back(), U32(static_cast<uint32_t>(figure)) + U32(kDemoLampSerial));
    if (bout < 3) ASSERT_TRUE(RunUntil([game] { return game->m_nState == CMouseGameWnd::STATE_PAUSE; })) << bout;
  }
  CFurUpgradeResultWnd* result = nullptr;
  ASSERT_TRUE(RunUntil([&result] {
    result = dynamic_cast<CFurUpgradeResultWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FUR_UPGRADE_RESULT));
    return result != nullptr;
  }));
  EXPECT_EQ(result->m_nKind, CFurUpgradeMgr::RESULT_DOUBLE);
  EXPECT_EQ(CFurUpgradeMgr::s_wGrowthGain, 300);
  EXPECT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_MOUSE_GAME) == nullptr; }));
}

}  // namespace
}  // namespace test
