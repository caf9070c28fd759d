// The neighbour mouse on the road: the client against the demo game server
// through the real socket layer and the platform queue. A furniture piece
// used from the bag brings the mouse's menu, which opens the upgrade window
// on it; a link of the menu sends its command (1011), the energy window that
// the server's box opens asks the growth of what is typed (50) and pays it on
// OK (51), and the piece's new growth comes back as an item patch; the game
// link starts the game (54), each figure clicked is sent (55 {figure,
// serial}) and fought out, and the mouse's defeat (57) shows the doubled
// result over the piece's grown growth.
#include <gtest/gtest.h>

#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "model/house/FurUpgrade.h"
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
  // A point on the body of a game figure where the window stands it now
  // (the demo's game figures stand with their feet at (128, 90) of their canvas).
  static POINT FigurePoint(const CMouseGameWnd* game, int figure) {
    return {game->m_nScreenX + static_cast<int>(game->m_fX[figure]) + 128,
            game->m_nScreenY + static_cast<int>(game->m_fY[figure]) + 90 - 12};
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
  const WORD growth = demogame::SDemoFurniture().growth;  // the piece's growth on the server
  ClickOn(energy->m_pOk);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_POWER_UPGRADE) == nullptr; }));
  ASSERT_TRUE(RunUntil([this] { return !Sent(CFurUpgradeMgr::OP_ENERGY_UPGRADE).empty(); }));
  EXPECT_EQ(Sent(CFurUpgradeMgr::OP_ENERGY_UPGRADE), std::vector<std::string>{U32(kDemoLampSerial) + U32(80)});
  // The paid energy's growth reaches the piece in the bag, and the windows' target with it.
  ASSERT_TRUE(RunUntil([growth] { return CFurUpgradeMgr::GetTarget()->GetWord(GOOD_OFS_ELEMENT_RATE) == growth + 40; }));
  // The element change: 火 given up for 木 (the edits take the names their
  // lists would give), the cost asked, OK sends 52 and the piece comes back
  // with a level of 火 turned into 木.
  ASSERT_TRUE(PressLink(menu, "@fur_element"));
  CFurEleChangeWnd* change = nullptr;
  ASSERT_TRUE(RunUntil([&change] {
    change = dynamic_cast<CFurEleChangeWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FUR_ELE_CHANGE));
    return change != nullptr;
  }));
  change->m_pChoice[0]->SetText("火");
  change->Choose(0);
  change->m_pChoice[1]->SetText("木");
  change->Choose(1);
  ASSERT_TRUE(RunUntil([change] { return change->m_nCost == 500; }));
  ClickOn(change->m_pOk);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_FUR_ELE_CHANGE) == nullptr; }));
  ASSERT_TRUE(RunUntil([this] { return !Sent(CFurUpgradeMgr::OP_ELEMENT_CHANGE).empty(); }));
  EXPECT_EQ(Sent(CFurUpgradeMgr::OP_ELEMENT_CHANGE), std::vector<std::string>{U32(kDemoLampSerial) + U32(4) + U32(2)});
  ASSERT_TRUE(RunUntil([] { return CFurUpgradeMgr::GetTarget()->GetElementLevel(1) == 1; }));
  EXPECT_EQ(CFurUpgradeMgr::GetTarget()->GetElementLevel(3), 1);
  EXPECT_EQ(CFurUpgradeMgr::GetTarget()->GetElementLevel(0), 1);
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
    // The pointer over the figure's body: a drawn frame finds it under the
    // pointer (the figure takes its strike pose), then the click.
    const int figure = kBeats[bout % 3];
    const POINT over = FigurePoint(game, figure);
    PointerTo(over);
    ASSERT_TRUE(RunUntil([game, figure] { return game->m_Figures[figure].IsMouseOver(); })) << bout;
    EXPECT_EQ(game->m_Figures[figure].m_nAction, CDrawMonster::ACTION_STRIKE);
    Press(over.x, over.y);
    Release(over.x, over.y);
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
  // The result rolls up to the growth the won game gave the piece.
  EXPECT_EQ(CFurUpgradeMgr::GetTarget()->GetWord(GOOD_OFS_ELEMENT_RATE), growth + 40 + 300);
  EXPECT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_MOUSE_GAME) == nullptr; }));
}

}  // namespace
}  // namespace test
