// The mouse in the world against the scripted game server, through the
// platform queue and the frame loop: a click on the ground walks to the tile
// with the click marker, holding the button keeps walking toward the pointer,
// a click on a monster attacks it, Shift aims an attack by direction, a right
// press near the player turns it and a right drag turns it again, and double
// clicks on empty ground switch the auto-run on and off.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/win32/WindowSystem.h"
#include "world/AutoFight.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr uint16_t kClickWalkRequest = 3011, kClickAttackRequest = 3014, kClickTurnRequest = 3010,
                   kClickEndMark = 1408;
constexpr WORD kClickMarkerShow = 561;
constexpr DWORD kClickMonster = 910;
constexpr WORD kClickMonsterLook = 160;  // the demo world's monster pictures

class ClickRoadTest : public WorldViewRoadTest {
 protected:
  // The server accepts every walk and attack and counts them; the turn
  // request marks the end.
  std::vector<SServerStep> Script() {
    std::vector<SServerStep> script = gamescript::Entry(EntryOf());
    script.push_back(SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t type = gamescript::TypeOf(request);
      if (type == kClickWalkRequest) ++walks;
      if (type == kClickAttackRequest) ++attacks;
      if (type == kClickTurnRequest && request.size() >= 12) {
        turnDir = static_cast<uint8_t>(request[10]);
        ++turns;
      }
      if (type == kClickWalkRequest || type == kClickAttackRequest) replies.push_back(gamescript::Message(416));
      return type == kClickEndMark;
    }));
    return script;
  }
  // The pointer moves as the platform reports it: its position, then the message.
  void PointerTo(POINT p) {
    platform::NoteCursorPos(p);
    MouseTo(p.x, p.y);
  }
  static bool StandsAt(int x) {
    const CCharacter& me = *g_pCharacter;
    return me.m_CurAction.nKind == 0 && me.m_nX == x && me.m_nY == kEntryY && me.m_nPixelX == 0;
  }
  // Enters the world and lets the view draw around the player once.
  void EnterAndDraw(CScriptServer& server) {
    Enter(server);
    CAutoFight::SetActive(0);
    ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == kEntryX; }));
  }
  // A monster on the tile right of the player, and the pointer over its
  // figure, which claims the hover while a frame is drawn.
  void PointAtMonsterBeside(POINT& over) {
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = KIND_MONSTER;
    record[CHAR_FIGURE] = static_cast<BYTE>(kClickMonsterLook);
    CSimpleCharacter* monster = g_pGlobalData->m_MapArray.AddCharacter(kEntryX + 1, kEntryY, kClickMonster, false);
    monster->SetInfo(record, sizeof(record));
    monster->SetId(kClickMonster);
    monster->MoveTo(kEntryX + 1, kEntryY);
    over = {TileAt(1, 0).x, TileAt(1, 0).y - 20};
    PointerTo(over);
    ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_dwHoverId == kClickMonster; }));
  }
  // Stops the repeated attacks and lets the last one end.
  void StopAttacking() {
    InitNextAction(&g_pCharacter->m_LastOwnAction);
    g_pCharacter->ClearPendingAction();
    ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_CurAction.nKind == 0; }));
  }
  void End(CScriptServer& server) {
    g_pGameControl->SEND_Query_BBS(0, 0);
    EXPECT_TRUE(server.Wait()) << server.Error();
  }

  void RightPress(POINT p) { Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y)); }
  void RightRelease(POINT p) { Post(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  // The middle of the tile (dx, dy) from the player.
  static POINT TileAt(int dx, int dy) {
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    return {view->m_nCentreScreenX + dx * 64, view->m_nCentreScreenY + dy * 32};
  }

  std::atomic<int> walks{0}, attacks{0}, turns{0}, turnDir{-1};
};

TEST_F(ClickRoadTest, AClickOnTheGroundWalksThereWithTheMarker) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  const packwriter::Bytes catalogue = packwriter::MagicFileBytes(DemoCatalogueWith(kClickMarkerShow, 0));
  ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(catalogue.data(), static_cast<int>(catalogue.size())), 0);
  g_pCharacter->m_dwSelTarget = 77;
  const POINT target = TileAt(3, 0);
  PointerTo(target);
  Press(target.x, target.y);
  Release(target.x, target.y);
  RunUntilFrame();
  EXPECT_EQ(g_pCharacter->m_dwSelTarget, 0u);
  const DWORD me = g_pCharacter->GetId();
  magic_show_t* marker = g_pCharacter->m_MagicShow.FindShow(kClickMarkerShow, me, me, nullptr);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->pRecord, nullptr);
  EXPECT_EQ(marker->pRecord->wTargetX, kEntryX + 3);
  EXPECT_EQ(marker->pRecord->wTargetY, kEntryY);
  ASSERT_TRUE(RunUntil([] { return StandsAt(kEntryX + 3); }));
  EXPECT_EQ(walks, 3);
  End(server);
}

TEST_F(ClickRoadTest, HoldingTheButtonKeepsWalkingTowardThePointer) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  // The pointer stays two tiles right of the player, who follows it.
  const POINT target = TileAt(2, 0);
  PointerTo(target);
  Press(target.x, target.y);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nX >= kEntryX + 5; }));
  Release(target.x, target.y);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_CurAction.nKind == 0 && g_pCharacter->m_nPixelX == 0; }));
  const int x = g_pCharacter->m_nX;
  int frames = 0;
  RunUntil([&] { return ++frames > 20; });
  EXPECT_TRUE(StandsAt(x)) << "released, the player stops";
  End(server);
}

TEST_F(ClickRoadTest, AClickOnAMonsterAttacksIt) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  POINT over{};
  ASSERT_NO_FATAL_FAILURE(PointAtMonsterBeside(over));
  Press(over.x, over.y);
  Release(over.x, over.y);
  ASSERT_TRUE(RunUntil([this] { return attacks >= 1; }));
  EXPECT_EQ(g_pCharacter->m_dwSelTarget, kClickMonster);
  EXPECT_EQ(walks, 0) << "the monster stands beside the player";
  StopAttacking();
  End(server);
}

TEST_F(ClickRoadTest, ARightPressNearThePlayerTurnsItAndADragTurnsItAgainOnlyLater) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  g_pCharacter->SetDir(0);
  const POINT east = TileAt(1, 0), south = TileAt(0, 2), west = TileAt(-1, 0);
  // The clock stands still while the button is held: held 200 ms, the
  // button would run the player toward the pointer.
  PointerTo(east);
  RightPress(east);
  RunUntilFrame();
  EXPECT_EQ(g_pCharacter->GetDir(), 2);
  // The drag's first turn comes at once, the next not within 500 ms.
  PointerTo(south);
  RunUntilFrame();
  EXPECT_EQ(g_pCharacter->GetDir(), 4);
  ASSERT_NE(g_pMainWnd->m_pGameWnd->m_dwLastTurnTime, 0u);
  // At once again: not yet.
  PointerTo(west);
  RunUntilFrame();
  EXPECT_EQ(g_pCharacter->GetDir(), 4);
  RightRelease(west);
  RunUntilFrame();
  ASSERT_TRUE(RunUntil([this] { return turns == 2; }));
  EXPECT_EQ(turnDir, 4);
  EXPECT_TRUE(StandsAt(kEntryX)) << "turning never walks";
  EXPECT_EQ(walks, 0);
  End(server);
}

TEST_F(ClickRoadTest, AFarRightPressRunsTowardThePointer) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  const POINT far = TileAt(4, 0);
  PointerTo(far);
  RightPress(far);
  RightRelease(far);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nX > kEntryX; }));
  EXPECT_EQ(turns, 0);
  End(server);
}

TEST_F(ClickRoadTest, AShiftClickOnAMonsterAttacksTowardThePointer) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  POINT over{};
  ASSERT_NO_FATAL_FAILURE(PointAtMonsterBeside(over));
  KeyDown(VK_SHIFT);
  Press(over.x, over.y);
  Release(over.x, over.y);
  RunUntilFrame();
  KeyUp(VK_SHIFT);
  ASSERT_TRUE(RunUntil([this] { return attacks >= 1; }));
  EXPECT_EQ(g_pCharacter->m_dwSelTarget, kClickMonster);
  EXPECT_EQ(g_pMainWnd->m_pGameWnd->m_Follow.bOn, 0);
  StopAttacking();
  End(server);
}

TEST_F(ClickRoadTest, DoubleClicksOnEmptyGroundSwitchTheAutoRunOnAndOff) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  CGameWnd* view = g_pMainWnd->m_pGameWnd;
  const POINT ground = TileAt(3, 0);
  PointerTo(ground);
  DoubleClick(ground.x, ground.y);
  RunUntilFrame();
  EXPECT_EQ(view->m_bAutoRun, 1);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nX >= kEntryX + 4; })) << "the auto-run runs past the tile";
  DoubleClick(ground.x, ground.y);
  RunUntilFrame();
  EXPECT_EQ(view->m_bAutoRun, 0);
  EXPECT_EQ(view->m_bAutoRunSaved, 0);
  End(server);
}

}  // namespace
}  // namespace test
