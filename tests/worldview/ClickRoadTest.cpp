// The left button in the world against the scripted game server, through the
// platform queue and the frame loop: a click on the ground walks to the tile
// with the click marker, holding the button keeps walking toward the pointer,
// and a click on a monster attacks it.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/win32/WindowSystem.h"
#include "world/AutoFight.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr uint16_t kClickWalkRequest = 3011, kClickAttackRequest = 3014, kClickEndMark = 3010;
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
      if (type == kClickWalkRequest || type == kClickAttackRequest) replies.push_back(gamescript::Message(416));
      return type == kClickEndMark;
    }));
    return script;
  }
  // The middle of the tile dx columns right of the player, in the view.
  static POINT TileMiddle(int dx) {
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    return {view->m_nCentreScreenX + dx * 64, view->m_nCentreScreenY};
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
  void End(CScriptServer& server) {
    g_pGameControl->SEND_Player_Turn(2);
    EXPECT_TRUE(server.Wait()) << server.Error();
  }

  std::atomic<int> walks{0}, attacks{0};
};

TEST_F(ClickRoadTest, AClickOnTheGroundWalksThereWithTheMarker) {
  CScriptServer server(Script(), 10000);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  const packwriter::Bytes catalogue = packwriter::MagicFileBytes(DemoCatalogueWith(kClickMarkerShow, 0));
  ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(catalogue.data(), static_cast<int>(catalogue.size())), 0);
  g_pCharacter->m_dwSelTarget = 77;
  const POINT target = TileMiddle(3);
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
  const POINT target = TileMiddle(2);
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
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_KIND] = KIND_MONSTER;
  record[CHAR_FIGURE] = static_cast<BYTE>(kClickMonsterLook);
  CSimpleCharacter* monster = g_pGlobalData->m_MapArray.AddCharacter(kEntryX + 1, kEntryY, kClickMonster, false);
  monster->SetInfo(record, sizeof(record));
  monster->SetId(kClickMonster);
  monster->MoveTo(kEntryX + 1, kEntryY);
  // The pointer over the monster's figure claims the hover while a frame is drawn.
  const POINT over = {TileMiddle(1).x, TileMiddle(1).y - 20};
  PointerTo(over);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_dwHoverId == kClickMonster; }));
  Press(over.x, over.y);
  Release(over.x, over.y);
  ASSERT_TRUE(RunUntil([this] { return attacks >= 1; }));
  EXPECT_EQ(g_pCharacter->m_dwSelTarget, kClickMonster);
  EXPECT_EQ(walks, 0) << "the monster stands beside the player";
  // Stop the repeats, then mark the end.
  InitNextAction(&g_pCharacter->m_LastOwnAction);
  g_pCharacter->ClearPendingAction();
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_CurAction.nKind == 0; }));
  End(server);
}

}  // namespace
}  // namespace test
