// The house services on the road: the client against the demo game server
// through the real socket layer, the platform queue and the frame loop. In
// the own house the repair tab repairs the picked piece and the server's
// answer picks it again through the effect queue; the server's wish opening
// shows the wish window, whose twelvefold use goes out byte for byte and
// whose answer closes it.
#include <gtest/gtest.h>

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "house/HomeEditWnd.h"
#include "house/HouseRepairWnd.h"
#include "house/HouseRoadFixture.h"
#include "house/MagicWishWnd.h"

namespace test {
namespace {

// The road's interface pack has no button pictures: a button gets the size
// its picture would give it.
void HsrSized(CControl* button) { button->ReSize(40, 24); }

std::string HsrSubOp(const std::string& request) { return request.size() >= 12 ? request.substr(10, 2) : ""; }

TEST_F(HouseRoadTest, TheRepairTabRepairsThePickedPieceAndTheAnswerPicksItAgain) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  CHomeEditWnd* edit = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    edit = dynamic_cast<CHomeEditWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HOME_EDIT));
    return edit != nullptr;
  }));
  ASSERT_NE(edit->m_pTabs, nullptr);
  for (CCtrlButtonS* tab : edit->m_pTabs->m_Buttons) tab->ReSize(28, 60);
  int frames = 0;
  RunUntil([&] { return ++frames > 2; });
  ClickOn(edit->m_pTabs->m_Buttons[CHouseWndBase::TAB_REPAIR]);
  CHouseRepairWnd* repair = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    repair = dynamic_cast<CHouseRepairWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HOUSE_REPAIR));
    return repair != nullptr;
  }));
  // The house's placed pieces, six to a page.
  ASSERT_TRUE(RunUntil([repair] { return repair->m_pIcons[0]->GetGood() != nullptr; }));
  const DWORD serial = repair->m_pIcons[0]->GetGood()->GetSerial();
  ClickOn(repair->m_pIcons[0]);
  ASSERT_TRUE(RunUntil([repair, serial] { return repair->GetPickSerial() == serial; }));
  HsrSized(repair->m_pRepair);
  ClickOn(repair->m_pRepair);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty() && HsrSubOp(HouseRequests().back()) == std::string("\x0A\0", 2); }));
  EXPECT_EQ(HouseRequests().back().substr(4, 2), std::string("\x94\x05", 2));  // 1428
  EXPECT_EQ(HouseRequests().back().substr(12), U32(serial));
  // The answer names the piece: the effect queue picks it over the slots.
  ASSERT_TRUE(RunUntil([repair] { return repair->m_nFxX == CHouseRepairWnd::kFxX; }));
  EXPECT_EQ(repair->m_nFxY, CHouseRepairWnd::kFxY);
  EXPECT_EQ(repair->GetPickSerial(), serial);
}

TEST_F(HouseRoadTest, TheServersWishOpeningShowsTheWindowAndATwelvefoldUseGoesOut) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  auto offered = std::make_shared<bool>(false);
  server.SetTick(20, [game = game, offered](std::vector<std::string>& sends) {
    if (!game->inHouse || *offered) return;
    *offered = true;
    for (const std::string& message : demogame::DemoWishOffer(0x51525354)) sends.push_back(message);
  });
  WalkIntoTheHouse(server);
  CMagicWishWnd* wish = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    wish = dynamic_cast<CMagicWishWnd*>(g_pMainWnd->FindAutoWnd(AUTO_MAGIC_WISH));
    return wish != nullptr;
  }));
  EXPECT_EQ(wish->m_dwKey, 0x51525354u);
  ASSERT_TRUE(RunUntil([wish] { return wish->m_pUse->IsShow(); }));
  // The twelvefold duration, then the owner's use through a click.
  wish->m_pDuration->Msg(CN_CHOICE, 6, reinterpret_cast<intptr_t>("12"));
  EXPECT_EQ(wish->EnergyCost(), 84u);
  HsrSized(wish->m_pUse);
  ClickOn(wish->m_pUse);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty() && HsrSubOp(HouseRequests().back()) == std::string("\x15\0", 2); }));
  EXPECT_EQ(HouseRequests().back().substr(12),
            std::string("\x07\x00", 2) + U32(0x51525354) + U32(12));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_MAGIC_WISH) == nullptr; }));
}

}  // namespace
}  // namespace test
