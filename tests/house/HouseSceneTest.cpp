#include "model/house/HouseScene.h"

#include <gtest/gtest.h>

#include "engine/core/ConfigData.h"
#include "engine/game/GameData.h"
#include "model/help/NewBieGuide.h"
#include "house/HouseFixture.h"
#include "platform/win32/Clock.h"
#include "world/Light.h"

namespace house_test {
namespace {

TEST_F(HouseTest, EnteringTheOwnHouseSizesTheGridAndOpensTheEditWindow) {
  Enter("Owner");
  EXPECT_EQ(CHouseScene::IsInHouse(), 1);
  EXPECT_TRUE(CHouseScene::IsOwnHouse());
  EXPECT_NE(CHouseScene::GetCell(kMapWidth - 1, kMapHeight - 1), nullptr);
  EXPECT_EQ(CHouseScene::GetCell(kMapWidth, 0), nullptr);
  EXPECT_EQ(CHouseScene::GetCell(-1, 0), nullptr);
  const std::vector<family_test::SPost> posts = TakePosts();
  EXPECT_NE(std::find(posts.begin(), posts.end(), family_test::SPost{AUTO_HOME_EDIT, AUTO_TYPE_OPEN, 0}), posts.end());
  // The own house is told by the name with its case ignored.
  CHouseScene::SetOwner("OWNER");
  EXPECT_TRUE(CHouseScene::IsOwnHouse());
  CHouseScene::SetOwner("Owners");
  EXPECT_FALSE(CHouseScene::IsOwnHouse());
  // A map change while editing leaves the house, ends the editing and empties it.
  Place(7, E_CHAIR, 40, 70);
  CHouseScene::SetEditState(EDIT_MOVE);
  ASSERT_TRUE(CHouseScene::IsEditing());
  Feed(family_test::Message(54, 0, 0, 0, 0, "map"));
  EXPECT_FALSE(CHouseScene::IsEditing());
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_IDLE);
  EXPECT_EQ(CHouseScene::IsInHouse(), 0);
  EXPECT_EQ(CHouseScene::GetDoodadCount(), 0);
  EXPECT_EQ(CHouseScene::GetCell(0, 0), nullptr);
}

TEST_F(HouseTest, TwoPiecesOfOneLayerOnACell) {
  Enter("Owner");
  TakeSent();
  Place(7, E_CHAIR, 40, 70);
  Place(8, E_LAMP, 41, 71);  // the same cell (10, 35), layer 2
  EXPECT_EQ(CHouseScene::GetCell(10, 35)->dwSlot[2], 7u);
  EXPECT_EQ(TakeHouseOps(), (std::vector<std::pair<int, std::string>>{{HOUSE_OP_TAKE_BACK, std::string("\x08\0\0\0", 4)}}));
  EXPECT_EQ(ChatLines().back(), "家具piece8无法放下，自动放回包裹.");
  // The next rebuild asks again: the line waits for its 3 seconds, the request does not.
  const size_t lines = ChatLines().size();
  CHouseScene::RebuildGrid();
  EXPECT_EQ(TakeHouseOps().size(), 1u);
  EXPECT_EQ(ChatLines().size(), lines);
  // In another player's house nothing is asked.
  CHouseScene::SetOwner("Other");
  CHouseScene::RebuildGrid();
  EXPECT_TRUE(TakeHouseOps().empty());
}

TEST_F(HouseTest, ObstaclesBlockEveryMapCellTheirSolidSubCellsTouch) {
  Enter("Other");
  Place(7, E_CHAIR, 43, 71);  // sub-cells 43-44 x 71-72: cells (10, 35), (11, 35), (10, 36), (11, 36)
  Place(8, E_RUG, 20, 80);    // no obstacle
  for (int x = 9; x <= 12; x++) {
    for (int y = 34; y <= 37; y++) EXPECT_EQ(CHouseScene::IsCellBlocked(x, y), x >= 10 && x <= 11 && y >= 35 && y <= 36) << x << "," << y;
  }
  EXPECT_FALSE(CHouseScene::IsCellBlocked(5, 40));
  Feed(family_test::Message(1427, 7));
  EXPECT_FALSE(CHouseScene::IsCellBlocked(10, 35));
  EXPECT_EQ(CHouseScene::GetCell(10, 35)->dwSlot[2], 0u);
  EXPECT_EQ(CHouseScene::GetCell(5, 40)->dwSlot[0], 8u);
}

TEST_F(HouseTest, WalkingStaysOnTheFloor) {
  Enter("Other");
  // No floor placed: the default floor's mask, read at (cx x 4 + 2, cy x 2 + 1).
  EXPECT_TRUE(CHouseScene::IsOnFloor(2, 30));
  EXPECT_TRUE(CHouseScene::IsOnFloor(37, 57));
  EXPECT_FALSE(CHouseScene::IsOnFloor(1, 30));
  EXPECT_FALSE(CHouseScene::IsOnFloor(2, 29));
  EXPECT_FALSE(CHouseScene::IsOnFloor(38, 40));
  // A placed floor takes over.
  Place(9, E_PLACED_FLOOR, 84, 92);
  EXPECT_TRUE(CHouseScene::IsOnFloor(38, 40));
  EXPECT_FALSE(CHouseScene::IsOnFloor(2, 40));
}

// A broken piece tells the owner it broke when it comes on its own; the
// rebuilds of the grid (1426 again, 1427, 1457, a new owner) say nothing more.
TEST_F(HouseTest, ABrokenPieceIsAnnouncedWhenItArrivesNotAtEachRebuild) {
  Enter("Owner");
  clock.Advance(10000);
  Place(7, E_CHAIR, 40, 70, 0, 0);
  Place(8, E_CHAIR, 60, 70, 0, 0);
  const std::vector<std::string> arrived = {"家具piece7已损坏", "家具piece8已损坏"};
  EXPECT_EQ(ChatLines(), arrived);
  Place(7, E_CHAIR, 40, 70, 0, 0);
  Place(9, E_LAMP, 20, 80);
  Place(10, E_RUG, 24, 80);
  Feed(family_test::Message(1427, 9));
  const std::string breaks = std::string("\x02\x00\x2A\x00\x00\x00", 6);  // field 42, durability 0
  Feed(family_test::Message(1457, 10, 0, 0, 0, breaks));
  EXPECT_EQ(CHouseScene::FindDoodadById(10)->GetDurability(), 0);
  CHouseScene::SetOwner("Owner");
  CHouseScene::RebuildGrid();
  EXPECT_EQ(ChatLines(), arrived);
}

// The arrival of a broken piece is told each time it arrives: that line has
// no rate rule (the clicks on a broken piece have one).
TEST_F(HouseTest, ABrokenPieceArrivingAgainWithinThreeSecondsIsToldAgain) {
  Enter("Owner");
  clock.Advance(10000);
  for (int arrival = 0; arrival < 3; arrival++) {
    Place(7, E_CHAIR, 40, 70, 0, 0);
    Feed(family_test::Message(1427, 7));
    clock.Advance(500);
  }
  EXPECT_EQ(ChatLines(), (std::vector<std::string>(3, "家具piece7已损坏")));
}

TEST_F(HouseTest, BrokenDoodadLinesFollowTheRateRule) {
  Enter("Other");
  Place(7, E_CHAIR, 40, 70, 0, 0);
  Place(8, E_CHAIR, 60, 70, 0, 0);
  CDoodad& first = *CHouseScene::FindDoodadById(7);
  CDoodad& second = *CHouseScene::FindDoodadById(8);
  const size_t before = ChatLines().size();
  clock.Advance(10000);
  CHouseScene::OnDoodadEvent(second, DOODAD_EVENT_CLICK);  // another piece: shown, only its id recorded
  CHouseScene::OnDoodadEvent(first, DOODAD_EVENT_CLICK);   // another again: shown
  clock.Advance(1000);
  CHouseScene::OnDoodadEvent(first, DOODAD_EVENT_CLICK);   // the same, no time recorded in 3 s: shown
  clock.Advance(1000);
  CHouseScene::OnDoodadEvent(first, DOODAD_EVENT_CLICK);   // within 3 s of the last: dropped
  clock.Advance(3000);
  CHouseScene::OnDoodadEvent(first, DOODAD_EVENT_CLICK);
  const std::vector<std::string> lines = ChatLines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
            (std::vector<std::string>{"家具[piece8]已损坏\n", "家具[piece7]已损坏\n", "家具[piece7]已损坏\n",
                                      "家具[piece7]已损坏\n"}));
}

TEST_F(HouseTest, ClickingASwitchableLampInTheOwnHouseAsksToSwitchIt) {
  Enter("Owner");
  Place(7, E_LAMP, 40, 70);
  TakeSent();
  CDoodad& lamp = *CHouseScene::FindDoodadById(7);
  CHouseScene::OnDoodadEvent(lamp, DOODAD_EVENT_CLICK);
  EXPECT_EQ(TakeHouseOps(), (std::vector<std::pair<int, std::string>>{{HOUSE_OP_SWITCH, std::string("\x07\0\0\0\x01", 5)}}));
  CHouseScene::SetOwner("Other");
  CHouseScene::OnDoodadEvent(lamp, DOODAD_EVENT_CLICK);
  EXPECT_TRUE(TakeHouseOps().empty());
}

TEST_F(HouseTest, ThePlayerNextToADoodadAndFacingIt) {
  Enter("Other");
  // The chair kind (4) reacts to the player next to it facing it.
  Place(7, E_CHAIR, 40, 70);  // cell (10, 35)
  Place(8, E_CHAIR, 48, 70);  // cell (12, 35)
  struct Case {
    int x, y, dir;
    DWORD expected;
  };
  const Case cases[] = {
      {10, 37, 0, 7},  // two below, facing up
      {10, 38, 0, 0},  // three below: too far
      {9, 35, 2, 7},   // left of it, facing right
      {9, 35, 3, 7},   // facing one step off
      {9, 35, 4, 0},   // facing two steps off
      {11, 34, 5, 7},  // up-right of it facing down-left (a diagonal)
      {11, 35, 6, 7},  // between both, facing left: the first
      {11, 35, 2, 8},  // facing right: the second
      {10, 36, 7, 0},  // 7 is not next to 0: no wrap
  };
  for (const Case& c : cases) {
    CHouseScene::RebuildGrid();
    g_pCharacter->m_nX = c.x;
    g_pCharacter->m_nY = c.y;
    g_pCharacter->SetInfoByte(PLAYER_DIR, static_cast<BYTE>(c.dir));
    const DWORD before = CHouseScene::GetProximityId();
    CHouseScene::Update(0);
    // Without a candidate the last one stays.
    EXPECT_EQ(CHouseScene::GetProximityId(), c.expected ? c.expected : before) << c.x << "," << c.y << " facing " << c.dir;
  }
}

// The house guide's first step lights a dark house, and while the guide runs
// the house stays lit.
TEST_F(HouseTest, TheHouseGuidesFirstStepLightsTheHouse) {
  CLight light;
  CLight* const saved = g_pLight;
  g_pLight = &light;
  g_pGameData->m_Config.m_nLight = 60;
  Enter("Other");
  CHouseScene::SetHouseLight(false);
  ASSERT_FALSE(SHouseLightFade::Get().bActive);
  g_HouseGuide.GotoStep(1);
  EXPECT_TRUE(SHouseLightFade::Get().bActive) << "the light did not come on";
  CHouseScene::SetHouseLight(false);
  EXPECT_TRUE(SHouseLightFade::Get().bActive) << "switched off while the guide runs";
  g_HouseGuide.Clear();
  SHouseLightFade::Get() = {};
  g_pLight = saved;
}

TEST_F(HouseTest, DarkRoomsAndTheFadeBackToFullLight) {
  CLight light;
  CLight* const saved = g_pLight;
  g_pLight = &light;
  CConfigData& config = g_pGameData->m_Config;
  config.m_nLight = 60;
  Enter("Other");
  CHouseScene::SetHouseLight(false);
  EXPECT_EQ(config.m_nLight, 25);
  EXPECT_EQ(config.m_bShowHP, 1);
  EXPECT_EQ(g_pLight->m_dwAmbient, 0x66323232u);
  EXPECT_TRUE(g_pLight->m_bEnable);
  CHouseScene::SetHouseLight(true);
  SHouseLightFade& fade = SHouseLightFade::Get();
  ASSERT_TRUE(fade.bActive);
  const int frames = fade.nFrames;
  EXPECT_GE(frames, 100);
  for (int i = 0; i < frames / 2; i++) CHouseScene::Update(0);
  EXPECT_GT(config.m_nLight, 25);
  EXPECT_LT(config.m_nLight, 100);
  EXPECT_EQ(g_pLight->m_dwAmbient & 0xFF, static_cast<DWORD>(0x32 + (0xFF - 0x32) * (frames / 2) / frames));
  for (int i = frames / 2; i < frames; i++) CHouseScene::Update(0);
  EXPECT_FALSE(fade.bActive);
  EXPECT_EQ(config.m_nLight, 100);
  EXPECT_FALSE(g_pLight->m_bEnable);
  EXPECT_EQ(config.m_bShowHP, 0);
  // Leaving puts back what the house changed.
  Feed(family_test::Message(54, 0, 0, 0, 0, "map"));
  EXPECT_EQ(config.m_nLight, 60);
  g_pLight = saved;
}

}  // namespace
}  // namespace house_test
