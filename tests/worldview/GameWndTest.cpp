// The world view's window codes, its frame over a small map (where the
// figures are handed to their painters, the occupancy grid, the stale index
// entries) and the cursor it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "world/MapArray.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

using GameWndCodesTest = WorldViewTest;

TEST_F(GameWndCodesTest, GeometryFollowsTheScreenWidth) {
  // The harness's screen is 800 x 600.
  EXPECT_EQ(view->GetViewWidth(), 13);
  EXPECT_EQ(view->GetViewHeight(), 19);
  EXPECT_EQ(view->GetHalfWidth(), 6);
  EXPECT_EQ(view->GetHalfHeight(), 10);
  EXPECT_EQ(view->m_nCentreScreenX, 416);
  EXPECT_EQ(view->m_nCentreScreenY, 336);
  EXPECT_EQ(view->m_nWidth, 800);
  EXPECT_EQ(view->m_nHeight, 600);
}

TEST_F(GameWndCodesTest, PickUpRunsAtMostOnceASecond) {
  view->m_dwFrameTime = 5000;
  view->Msg(GW_PICK_UP, 0, 0);
  view->m_dwFrameTime = 5900;
  view->Msg(GW_PICK_UP, 0, 0);
  EXPECT_EQ(view->Count("GetDropedObject"), 1);
  view->m_dwFrameTime = 6001;
  view->Msg(GW_PICK_UP, 0, 0);
  EXPECT_EQ(view->Count("GetDropedObject"), 2);
}

TEST_F(GameWndCodesTest, QuakeIsCappedAt16Pixels) {
  view->Msg(GW_QUAKE, (40 << 16) | 500, 0);
  EXPECT_EQ(view->m_nQuakeAmplitude, 16);
  EXPECT_EQ(view->m_nQuakeDuration, 500);
  EXPECT_EQ(view->m_dwQuakeEnd, clock.now + 500);
  view->Msg(GW_QUAKE, (5 << 16) | 200, 0);
  EXPECT_EQ(view->m_nQuakeAmplitude, 5);
}

TEST_F(GameWndCodesTest, ClickRequestIsSetByAQuestionAndClearedByAnAnswer) {
  CControl* asker = g_pMainWnd;
  view->Msg(GW_TREASURE, 7, 0);  // without a control: nothing
  EXPECT_EQ(view->m_ClickRequest.bOn, 0);
  view->Msg(GW_TREASURE, 7, reinterpret_cast<intptr_t>(asker));
  EXPECT_EQ(view->m_ClickRequest.bOn, 1);
  EXPECT_EQ(view->m_ClickRequest.nValue, 7);
  EXPECT_EQ(view->m_ClickRequest.pControl, asker);
  EXPECT_EQ(view->m_ClickRequest.dwTime, clock.now);
  view->Msg(GW_TREASURE, 1500, 0);  // neither a question nor an answer
  EXPECT_EQ(view->m_ClickRequest.bOn, 1);
  view->Msg(GW_TREASURE, 2000, 0);
  EXPECT_EQ(view->m_ClickRequest.bOn, 0);
  EXPECT_EQ(view->m_ClickRequest.nValue, 0);
}

TEST_F(GameWndCodesTest, TheOtherCodesReachTheirMembers) {
  CSimpleCharacter* other = Add(41, KIND_PLAYER, kPlayerX + 1, kPlayerY, "Ann");
  view->Msg(GW_AREA_MODE, 4, 0);
  EXPECT_EQ(view->m_nAreaMode, 4);
  view->Msg(GW_NEXT_STEP, 3, 0);
  EXPECT_EQ(view->m_nNextStep[0], 3);
  EXPECT_EQ(view->m_nNextStep[1], 0);
  view->Msg(GW_CHAR_NEXT_STEP, reinterpret_cast<intptr_t>(other), 0);
  view->Msg(GW_PLAYER_NEXT_STEP, 0, 0);
  view->Msg(GW_FOLLOW, 41, 0);
  view->Msg(GW_FOLLOW, 99, 0);  // nobody: the follow logic hears of no one
  EXPECT_EQ(view->calls, (std::vector<std::string>{"CharDoNextStep(41@0,0)", "PlayerDoNextStep",
                                                   "StartFollow(41@0,0)", "StartFollow(0@0,0)"}));
  view->Msg(GW_FLY_EFFECT, 9, 3);
  view->Msg(GW_FLY_EFFECT, 9, 4);  // the first of a key stays
  ASSERT_EQ(view->m_FlyEffects.size(), 1u);
  EXPECT_EQ(view->m_FlyEffects[9].nControl, 3);
  EXPECT_EQ(view->m_FlyEffects[9].dwTick, clock.now);
}

using GameWndFrameTest = WorldViewTest;

TEST_F(GameWndFrameTest, NothingIsDrawnWithoutALoadedMapOrWithTheCentreOutside) {
  struct Case {
    const char* name;
    int x, y;
    bool loaded;
  };
  const Case cases[] = {{"map not loaded", kPlayerX, kPlayerY, false},
                        {"negative tile", -1, kPlayerY, true},
                        {"beyond the width", kSide, kPlayerY, true},
                        {"beyond the height", kPlayerX, kSide, true}};
  for (const Case& c : cases) {
    view->calls.clear();
    DrawLog().clear();
    g_pGameMap->m_bLoaded = c.loaded;
    g_pCharacter->m_nX = c.x;
    g_pCharacter->m_nY = c.y;
    view->Draw();
    EXPECT_TRUE(view->calls.empty()) << c.name;
    EXPECT_TRUE(DrawLog().empty()) << c.name;
  }
}

TEST_F(GameWndFrameTest, FiguresAreHandedToTheirPaintersAtTheirScreenPoints) {
  // The view's corner tile is (24, 20): tile (x, y) lies at ((x - 24) x 64, (y - 20) x 32).
  CSimpleCharacter* monster = Add(21, KIND_MONSTER, kPlayerX + 1, kPlayerY + 1, "Rat");
  monster->m_nPixelX = 8;
  Add(22, KIND_NPC, kPlayerX - 2, kPlayerY, "Smith");
  Add(23, KIND_PLAYER, kPlayerX, kPlayerY - 3, "Bo");
  view->Draw();
  EXPECT_TRUE(view->Called("DrawMonster(21@456,352)"));
  EXPECT_TRUE(view->Called("DrawNpc(22@256,320)"));
  EXPECT_TRUE(view->Called("DrawOtherHuman(23@384,224)"));
  EXPECT_TRUE(view->Called("DrawHuman(0@384,320)"));
  EXPECT_TRUE(view->Called("DealPlayer"));
  // Rows are drawn top to bottom: the player above the own figure comes first.
  EXPECT_LT(std::find(view->calls.begin(), view->calls.end(), "DrawOtherHuman(23@384,224)"),
            std::find(view->calls.begin(), view->calls.end(), "DrawHuman(0@384,320)"));

  // With only NPCs shown, other players and their pets are left out; the
  // player's own pet (its serial is its id in the world) stays.
  Add(24, KIND_PET, kPlayerX + 2, kPlayerY, "Pup");
  Add(9, KIND_PET, kPlayerX - 1, kPlayerY + 1, "Own");
  PutOutGuidePet();
  view->calls.clear();
  view->m_bOnlyNpc = 1;
  view->Draw();
  EXPECT_EQ(view->Count("DrawOtherHuman"), 0);
  EXPECT_EQ(view->Count("DrawNpc"), 1);
  EXPECT_EQ(view->Count("DrawMonster"), 2);
  EXPECT_TRUE(view->Called("DrawMonster(9@320,352)"));
  TakeInGuidePet();
}

// Another driver seats its partner: a character of the map, or the own
// figure (null); a partner that is neither is not drawn, and the own figure
// is never seated on a stranger's mount.
TEST_F(GameWndFrameTest, ADriverSeatsItsOwnPartner) {
  g_pCharacter->SetId(kPlayerId);
  CSimpleCharacter* driver = Add(31, KIND_PLAYER, kPlayerX, kPlayerY - 3, "Bo");
  driver->SetStateBits(0x10000);
  CSimpleCharacter* rider = Add(32, KIND_PLAYER, kPlayerX, kPlayerY - 3, "Cy");
  rider->SetStateBits(0x20000);
  struct Case {
    DWORD partner;
    const char* seated;  // empty: none
  };
  for (const Case& c : {Case{32, "DrawDoubleFlyHuman(31+32@384,224)"}, Case{kPlayerId, "DrawDoubleFlyHuman(31+0@384,224)"},
                        Case{99, ""}, Case{0, ""}}) {
    driver->m_HeadShow.dwPartner = c.partner;
    view->calls.clear();
    view->Draw();
    std::string seated;
    for (const std::string& call : view->calls) {
      if (call.rfind("DrawDoubleFlyHuman(31", 0) == 0) seated += call;
    }
    EXPECT_EQ(seated, c.seated) << c.partner;
    EXPECT_EQ(view->Count("DrawOtherHuman(32"), 0);  // a passenger is drawn by its driver
  }
}

TEST_F(GameWndFrameTest, ThePlayersPixelOffsetMovesTheView) {
  // Half a tile to the right and a tile down, walking: the centre rounds away
  // from zero, and the view shifts by the offset.
  g_pCharacter->m_nPixelX = 32;
  g_pCharacter->m_nPixelY = -32;
  view->Draw();
  EXPECT_EQ(view->m_nRoundX, kPlayerX + 1);
  EXPECT_EQ(view->m_nRoundY, kPlayerY - 1);
  EXPECT_EQ(view->GetGridOriginX(), kPlayerX + 1 - 15);
  EXPECT_EQ(view->GetGridOriginY(), kPlayerY - 1 - 15);
  // The own figure is drawn in the rounded tile's sweep, at its true
  // position: the view's centre tile.
  EXPECT_TRUE(view->Called("DrawHuman(0@384,320)"));
}

TEST_F(GameWndFrameTest, OccupancyGridHoldsTheMapsBlocksAndTheLivingMonstersAndNpcs) {
  CSimpleCharacter* rat = Add(31, KIND_MONSTER, kPlayerX - 1, kPlayerY - 1, "Rat");
  rat->SetServerPos(kPlayerX - 1, kPlayerY - 2);  // the tile the server named counts
  CSimpleCharacter* dead = Add(32, KIND_MONSTER, kPlayerX + 3, kPlayerY, "Dead", 1);
  dead->SetServerPos(kPlayerX + 3, kPlayerY);
  CSimpleCharacter* npc = Add(33, KIND_NPC, kPlayerX, kPlayerY + 4, "Smith");
  npc->SetServerPos(kPlayerX, kPlayerY + 4);
  CSimpleCharacter* walker = Add(34, KIND_PLAYER, kPlayerX + 1, kPlayerY + 1, "Bo");
  walker->SetServerPos(kPlayerX + 1, kPlayerY + 1);
  view->Draw();
  const int ox = view->GetGridOriginX(), oy = view->GetGridOriginY();
  ASSERT_EQ(ox, kPlayerX - 15);
  struct Case {
    const char* what;
    int x, y, blocked;
  };
  const Case cases[] = {
      {"the player", kPlayerX, kPlayerY, 0},         {"the rock", kPlayerX + 2, kPlayerY, 1},
      {"the rat's server tile", kPlayerX - 1, kPlayerY - 2, 1}, {"the rat's drawn tile", kPlayerX - 1, kPlayerY - 1, 0},
      {"a dead monster", kPlayerX + 3, kPlayerY, 0}, {"an NPC", kPlayerX, kPlayerY + 4, 1},
      {"another player", kPlayerX + 1, kPlayerY + 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(view->IsGridBlocked(c.x - ox, c.y - oy), c.blocked) << c.what;
  EXPECT_EQ(view->IsGridBlocked(-1, 0), 2);
  EXPECT_EQ(view->IsGridBlocked(0, 30), 2);
}

TEST_F(GameWndFrameTest, StaleEntriesAreDeletedAfterThePass) {
  // Thirty tiles apart share a bucket: the far ones are met at the near tile.
  Add(51, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Near");
  Add(52, KIND_MONSTER, kPlayerX + 1 + 30, kPlayerY, "Far");
  CMapArray& index = g_pGlobalData->m_MapArray;
  tagMapGood* near = index.AddGood(kPlayerX, kPlayerY + 1, 61, false);
  near->SetPos(kPlayerX, kPlayerY + 1);
  tagMapGood* far = index.AddGood(kPlayerX + 30, kPlayerY + 1, 62, false);
  far->SetPos(kPlayerX + 30, kPlayerY + 1);
  view->Draw();
  EXPECT_NE(index.FindCharacter(51), nullptr);
  EXPECT_EQ(index.FindCharacter(52), nullptr);
  EXPECT_NE(index.FindGood(61), nullptr);
  EXPECT_EQ(index.FindGood(62), nullptr);
  EXPECT_EQ(view->Count("DrawMonster(52"), 0);
}

TEST_F(GameWndFrameTest, FinishedCorpsesAreDrawnFirstAndOnlyOnce) {
  SetActionRow(0, 4, 4);
  CSimpleCharacter* corpse = Add(71, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Gone");
  corpse->m_CurAction.nKind = ACTION_DEATH;
  corpse->m_CurAction.nFrameCount = 4;
  corpse->m_CurAction.nDuration = 4;
  corpse->m_CurAction.nElapsed = 3;  // the last frame
  Add(72, KIND_MONSTER, kPlayerX - 1, kPlayerY - 5, "Alive");
  view->Draw();
  ASSERT_EQ(view->Count("DrawMonster(71"), 1);
  EXPECT_EQ(view->calls.front(), "DrawMonster(71@448,320)");
}

// The two draw switches a full-screen window over the world sets: without
// the scene no map picture is drawn, without the characters no figure; the
// player and the others are stepped either way.
TEST_F(GameWndFrameTest, TheDrawSwitchesLeaveOutTheSceneAndTheFigures) {
  Add(81, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Rat");
  view->claimMonster = 81;
  const struct {
    BYTE scene, figures;
  } rows[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  for (const auto& row : rows) {
    view->m_bDrawScene = row.scene;
    view->m_bDrawCharacters = row.figures;
    view->Draw();
    while (g_pTexManage && g_pTexManage->RunLoaderOnce()) {
    }
    view->calls.clear();
    DrawLog().clear();
    view->Draw();
    const std::string at = "scene " + std::to_string(row.scene) + ", figures " + std::to_string(row.figures);
    EXPECT_EQ(view->Called("DrawMonster(81@448,320)"), row.figures != 0) << at;
    EXPECT_EQ(view->Called("DrawMonsterAlpha(81@448,320)"), row.figures != 0) << at;
    EXPECT_EQ(view->Called("DrawHuman(0@384,320)"), row.figures != 0) << at;
    const bool pictures = std::any_of(DrawLog().begin(), DrawLog().end(),
                                      [](const std::string& call) { return call.rfind("blend(", 0) != 0; });
    EXPECT_EQ(pictures, row.scene != 0) << at << ": " << JoinDrawLog();
    EXPECT_TRUE(view->Called("DealPlayer")) << at;
    EXPECT_TRUE(view->IsGridBlocked(kPlayerX + 2 - view->GetGridOriginX(), kPlayerY - view->GetGridOriginY())) << at;
  }
  view->m_bDrawScene = view->m_bDrawCharacters = 1;
}

TEST_F(GameWndFrameTest, HoveredMonsterIsDrawnAgainLighter) {
  Add(81, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Rat");
  view->claimMonster = 81;
  view->Draw();
  EXPECT_TRUE(view->Called("DrawMonsterAlpha(81@448,320)"));
  EXPECT_EQ(view->alphaColour, 0xA0FFFFFFu);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, 81u);
  // The claim is the frame's own: a frame without it forgets it.
  view->claimMonster = 0;
  view->calls.clear();
  view->Draw();
  EXPECT_EQ(view->Count("DrawMonsterAlpha"), 0);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, 0u);
}

TEST_F(GameWndFrameTest, HeldButtonCursorAfter200Ms) {
  struct Case {
    const char* what;
    int autoRun;
    DWORD heldFor;
    int cursor;
  };
  const Case cases[] = {{"auto-run, just pressed", 1, 199, 1},
                        {"auto-run, held", 1, 200, 2},
                        {"nothing held", 0, 500, 1}};
  for (const Case& c : cases) {
    view->m_bAutoRun = c.autoRun;
    view->m_dwButtonDownTime = clock.now - c.heldFor;
    view->m_bLeftReleased = 1;
    view->Draw();
    EXPECT_EQ(g_nCursorKind, c.cursor) << c.what;
    EXPECT_EQ(view->m_bLeftReleased, 0) << c.what;
  }
}

TEST_F(GameWndFrameTest, RootRecordsTheObjectUnderTheMouse) {
  // A positive kind is an id of the world and leaves the tip state alone.
  g_pMainWnd->SetCursorType(-3, g_pMainWnd);
  g_pMainWnd->SetCursorType(77, view);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, 77u);
  EXPECT_EQ(g_pMainWnd->m_pHoverObject, view);
  EXPECT_EQ(g_pMainWnd->m_nCursorType, -3);
  EXPECT_EQ(g_pMainWnd->m_pCursorOwner, g_pMainWnd);
}

TEST_F(GameWndFrameTest, TheBigCityIsReadAheadOnceOnEntryAndThenOncePerIntervalWhileWalking) {
  packwriter::MapGrid grid(kSide, kSide);
  WriteMapFile(m_dir, "1", packwriter::MapFileV3(grid));
  ASSERT_TRUE(g_pGameMap->LoadMap("1"));
  view->Draw();
  EXPECT_EQ(view->Count("PreReadMapTex"), 1);  // the new map is read ahead
  g_pCharacter->m_CurAction.nKind = ACTION_WALK;
  for (int frame = 0; frame < 250; frame++) {  // ten seconds of frames
    clock.Advance(40);
    view->Draw();
  }
  EXPECT_EQ(view->Count("PreReadMapTex"), 2);  // walking: once after 10 s, not every frame
  g_pCharacter->m_CurAction.nKind = ACTION_RUN;
  for (int frame = 0; frame < 125; frame++) {  // five seconds
    clock.Advance(40);
    view->Draw();
  }
  EXPECT_EQ(view->Count("PreReadMapTex"), 3);  // running: every 5 s
}

TEST_F(GameWndFrameTest, FollowTextShowsTheStateAndAnEmptyNameEndsIt) {
  Add(91, KIND_PLAYER, kPlayerX + 2, kPlayerY + 2, "Ann");
  view->m_Follow.bOn = 1;
  view->m_Follow.bStarted = 1;
  view->m_Follow.dwTarget = 91;
  std::snprintf(view->m_Follow.szName, sizeof(view->m_Follow.szName), "Ann");
  view->Draw();
  EXPECT_EQ(view->m_Follow.pTarget, g_pGlobalData->m_MapArray.FindCharacter(91));
  view->m_Follow.szName[0] = 0;
  view->Draw();
  EXPECT_EQ(view->m_Follow.bOn, 0);
}

}  // namespace
}  // namespace test
