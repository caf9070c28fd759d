// The mouse in the world against the scripted game server, through the
// platform queue and the frame loop: a click on the ground walks to the tile
// with the click marker, holding the button keeps walking toward the pointer,
// a click on a monster attacks it, Shift aims an attack by direction, a right
// press near the player turns it and a right drag turns it again, Alt with
// the right button puts a player's name into the chat line, and double
// clicks on empty ground switch the auto-run on and off; a click on an NPC
// asks for its talk, whose link goes back to the server.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "character/CharPackWnd.h"
#include "character/EnhanceWnds.h"
#include "character/OtherPlayerWnds.h"
#include "character/ItemOperWnds.h"
#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "gui/CtrlMenuWndQ.h"
#include "engine/game/MsgBoxMgr.h"
#include "chat/PanelEdit.h"
#include "mainwnd/GamePanelWnd.h"
#include "social/NameListWnds.h"
#include "platform/win32/WindowSystem.h"
#include "world/AutoFight.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/RoadFixture.h"
#include "worldview/WorldSetup.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoItems.h"
#include "tools/server/NpcScript.h"

namespace test {
namespace {

constexpr uint16_t kClickWalkRequest = 3011, kClickAttackRequest = 3014, kClickTurnRequest = 3010,
                   kClickEndMark = 1408;
constexpr WORD kClickMarkerShow = 561;
constexpr DWORD kClickMonster = 910, kClickPlayer = 920;
constexpr uint16_t kTeamInviteRequest = 1021;
constexpr WORD kClickMonsterLook = 160;  // the demo world's monster pictures

class ClickRoadTest : public WorldViewRoadTest {
 protected:
  // The NPC dialogue's page-down button gets its pictures, hence a size to click.
  void AddInterfacePictures(packwriter::PackWriter& interface) override {
    constexpr int kPageDownSkin = 375;
    for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(kPageDownSkin, piece), gui_test::Framed(16, 16, 0xFFFF, 0xF628));
  }
  // The server accepts every walk and attack and counts them; the turn
  // request marks the end.
  // `first`: what the server sends once the player is in the world.
  std::vector<SServerStep> Script(const std::vector<std::string>& first = {}) {
    std::vector<SServerStep> script = gamescript::Entry(EntryOf());
    for (const std::string& message : first) script.push_back(SServerStep::Send(message));
    script.push_back(SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t type = gamescript::TypeOf(request);
      Note(request);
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
  void PointAtMonsterBeside(POINT& over) { PointAtFigureBeside(kClickMonster, KIND_MONSTER, "wolf", over); }
  // Stops the repeated attacks and lets the last one end.
  void StopAttacking() {
    InitNextAction(&g_pCharacter->m_LastOwnAction);
    g_pCharacter->ClearPendingAction();
    ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_CurAction.nKind == 0; }));
  }
  // Not a step of the road: the request the script's last step waits for,
  // so that the server ends once the checks are done.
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

  // Every request the server saw: its type and first parameter.
  struct SSeenRequest {
    uint16_t type, p1;
  };
  void Note(const std::string& request) {
    if (request.size() < 8) return;
    auto word = [&](size_t at) {
      return static_cast<uint16_t>(static_cast<uint8_t>(request[at]) | static_cast<uint8_t>(request[at + 1]) << 8);
    };
    std::lock_guard<std::mutex> lock(seenLock);
    seen.push_back({word(4), word(6)});
  }
  // The first parameters of the requests of the type the server saw so far.
  std::vector<uint16_t> SeenOf(uint16_t type) {
    std::lock_guard<std::mutex> lock(seenLock);
    std::vector<uint16_t> out;
    for (const SSeenRequest& r : seen) {
      if (r.type == type) out.push_back(r.p1);
    }
    return out;
  }
  // A pet or player of the monster pictures beside the player, and the
  // pointer over it until a frame makes it the hover owner.
  CSimpleCharacter* PointAtFigureBeside(DWORD id, int kind, const char* name, POINT& over) {
    CSimpleCharacter* c = PlaceCharacter(id, kind, kClickMonsterLook, name, kEntryX + 1, kEntryY);
    over = {TileAt(1, 0).x, TileAt(1, 0).y - 20};
    PointerTo(over);
    EXPECT_TRUE(RunUntil([id] { return g_pMainWnd->m_dwHoverId == id; }));
    return c;
  }

  std::atomic<int> walks{0}, attacks{0}, turns{0}, turnDir{-1};
  std::mutex seenLock;
  std::vector<SSeenRequest> seen;
};

TEST_F(ClickRoadTest, AClickOnTheGroundWalksThereWithTheMarker) {
  CScriptServer server(Script());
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
  CScriptServer server(Script());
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
  CScriptServer server(Script());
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

// The shop NPC beside the player: a click sends the talk request, the server
// answers with a talk of eight lines, and a link pressed and released sends
// its command; the options open only when the last page is on screen.
TEST_F(ClickRoadTest, AClickOnAnNpcAsksItsTalkWhoseLinkGoesBack) {
  gamescript::NpcShopScript shop;
  shop.npcId = 2001;
  shop.menu = "商人/Fine goods for a fair price.\\<Buy goods/@buy>\\three\\four\\five\\six\\seven\\eight"
              "$$<Farewell/@exit>";
  shop.command = "@buy";
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  for (const SServerStep& step : gamescript::NpcShopTalk(shop)) script.push_back(step);
  std::atomic<bool> linkRead{false}, optionsSeen{false};
  script.push_back(SServerStep::WaitUntil([&] { return linkRead = true; }));
  script.push_back(SServerStep::WaitUntil([&] { return optionsSeen.load(); }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  // The town NPCs' figure of the demo world, on the tile right of the player.
  constexpr WORD kTownNpcLook = 1;
  PlaceCharacter(static_cast<DWORD>(shop.npcId), KIND_NPC, kTownNpcLook, "商人", kEntryX + 1, kEntryY);
  const POINT over{TileAt(1, 0).x, TileAt(1, 0).y - 20};
  PointerTo(over);
  ASSERT_TRUE(RunUntil([&] { return g_pMainWnd->m_dwHoverId == static_cast<DWORD>(shop.npcId); }));
  Press(over.x, over.y);
  Release(over.x, over.y);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pNpcWnd != nullptr; })) << server.Error();
  RunUntilFrame();
  RunUntilFrame();
  EXPECT_EQ(g_pMainWnd->m_pNpcWnd2, nullptr) << "the options wait for the last page";
  const auto* talk = static_cast<const CNpcWndQ*>(g_pMainWnd->m_pNpcWnd);
  const POINT link{talk->m_nScreenX + CNpcWndQ::kTextX + 6, talk->m_nScreenY + CNpcWndQ::kTextY + CNpcWndQ::kLineHeight + 8};
  PointerTo(link);
  Press(link.x, link.y);
  RunUntilFrame();
  Release(link.x, link.y);
  EXPECT_TRUE(RunUntil([&] { return linkRead.load(); })) << server.Error();
  // The page-down button shows the last page, and the options open.
  ASSERT_TRUE(talk->m_pPageDown->IsShow());
  const POINT down{talk->m_pPageDown->m_nScreenX + talk->m_pPageDown->m_nWidth / 2,
                   talk->m_pPageDown->m_nScreenY + talk->m_pPageDown->m_nHeight / 2};
  PointerTo(down);
  Press(down.x, down.y);
  RunUntilFrame();
  Release(down.x, down.y);
  EXPECT_TRUE(RunUntil([&] { return g_pMainWnd->m_pNpcWnd2 != nullptr; }));
  EXPECT_EQ(talk->m_nFirstLine, 6);
  optionsSeen = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(ClickRoadTest, ARightPressNearThePlayerTurnsItAndADragTurnsItAgainOnlyLater) {
  CScriptServer server(Script());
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
  CScriptServer server(Script());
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
  CScriptServer server(Script());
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
  CScriptServer server(Script());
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

// F1 casts the skill bound to key 1; on a PK map F1 reads key 8, where a
// held skill 37 starts on the press and ends with F8's release.
TEST_F(ClickRoadTest, FunctionKeysCastAndTheReleaseOfF8EndsTheHeldSkill37) {
  constexpr uint16_t kAttackMagic = 3017, kQuestMagic = 3018;
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  ResetCastLimits();
  LearnOwnSkills({100, 37});
  BYTE* keys = g_pCharacter->GetSkillKeyRecord();
  keys[0] = 100;
  keys[7] = 37;
  KeyDown(VK_F1);
  KeyUp(VK_F1);
  ASSERT_TRUE(RunUntil([this] { return !SeenOf(kAttackMagic).empty(); }));
  EXPECT_EQ(SeenOf(kAttackMagic), std::vector<uint16_t>{100});
  g_pCharacter->SetMapPKType(5);
  KeyDown(VK_F1);
  KeyDown(VK_F1 + 7);
  ASSERT_TRUE(RunUntil([this] { return SeenOf(kQuestMagic).size() == 1; }));
  EXPECT_EQ(SeenOf(kQuestMagic)[0], 37) << "held";
  KeyUp(VK_F1 + 7);
  KeyUp(VK_F1);
  ASSERT_TRUE(RunUntil([this] { return SeenOf(kQuestMagic).size() == 2; }));
  EXPECT_EQ(SeenOf(kQuestMagic)[1], 37 | 1 << 8) << "ended";
  EXPECT_EQ(SeenOf(kAttackMagic).size(), 1u);
  End(server);
}

// Ctrl+click on a figure makes it the private chat's target and opens the
// chat input instead of attacking; Ctrl+right and Alt+right presses on it
// neither turn nor run the player (the look request and the name into the
// chat line are only for players and pets); Ctrl+click on the ground walks
// there with the marker.
TEST_F(ClickRoadTest, CtrlAndAltClicksOnAFigureNeitherAttackNorWalk) {
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  POINT over{};
  ASSERT_NO_FATAL_FAILURE(PointAtMonsterBeside(over));
  KeyDown(VK_CONTROL);
  Press(over.x, over.y);
  Release(over.x, over.y);
  RunUntilFrame();
  EXPECT_STREQ(g_pGlobalData->m_TalkMgr.GetTalkTarget(), "wolf");
  RightPress(over);
  RightRelease(over);
  RunUntilFrame();
  KeyUp(VK_CONTROL);
  KeyDown(VK_MENU);
  RightPress(over);
  RightRelease(over);
  RunUntilFrame();
  KeyUp(VK_MENU);
  int frames = 0;
  RunUntil([&] { return ++frames > 10; });
  EXPECT_EQ(attacks, 0);
  EXPECT_EQ(walks, 0);
  EXPECT_EQ(turns, 0);
  EXPECT_TRUE(StandsAt(kEntryX));
  // On the ground, Ctrl+click walks.
  const POINT ground = TileAt(2, 0);
  PointerTo(ground);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_dwHoverId == 0; }));
  KeyDown(VK_CONTROL);
  Press(ground.x, ground.y);
  Release(ground.x, ground.y);
  RunUntilFrame();
  KeyUp(VK_CONTROL);
  ASSERT_TRUE(RunUntil([] { return StandsAt(kEntryX + 2); }));
  End(server);
}

// Alt+right click on a player drawn beside the player puts "/name " into the
// chat line and neither turns nor runs the player; a masked player's does not.
TEST_F(ClickRoadTest, AltRightClickOnAPlayerPutsItsNameIntoTheChatLine) {
  constexpr DWORD kClickPlayer = 911;
  constexpr BYTE kClickMaskedMark = 8;
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  auto* panel = static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsKindOf(&CGamePanelWndQ::s_TagClass));
  ASSERT_NE(panel->GetEdit(), nullptr);
  PlaceCharacter(kClickPlayer, KIND_PLAYER, 0, "ann", kEntryX + 1, kEntryY);
  const POINT over{TileAt(1, 0).x, TileAt(1, 0).y - 20};
  PointerTo(over);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_dwHoverId == kClickPlayer; }));
  KeyDown(VK_MENU);
  RightPress(over);
  RightRelease(over);
  RunUntilFrame();
  KeyUp(VK_MENU);
  EXPECT_STREQ(panel->GetEdit()->GetText(), "/ann ");
  // A masked player's name is not given away.
  panel->GetEdit()->SetText("");
  g_pGlobalData->m_MapArray.FindCharacter(kClickPlayer)->m_byInfo[CHAR_MARKS] |= kClickMaskedMark;
  RunUntilFrame();
  ASSERT_EQ(g_pMainWnd->m_dwHoverId, kClickPlayer);
  KeyDown(VK_MENU);
  RightPress(over);
  RightRelease(over);
  RunUntilFrame();
  KeyUp(VK_MENU);
  EXPECT_STREQ(panel->GetEdit()->GetText(), "");
  int frames = 0;
  RunUntil([&] { return ++frames > 10; });
  EXPECT_EQ(walks, 0);
  EXPECT_EQ(turns, 0);
  EXPECT_TRUE(StandsAt(kEntryX));
  End(server);
}

// Ctrl+W switches the world view to only the NPCs and monsters and back,
// once the world has the keyboard (a click on it takes the focus from the
// chat line).
TEST_F(ClickRoadTest, CtrlWShowsOnlyTheNPCsAndMonstersAndBack) {
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  CGameWnd* view = g_pMainWnd->m_pGameWnd;
  const POINT me = TileAt(0, 0);
  PointerTo(me);
  Press(me.x, me.y);
  Release(me.x, me.y);
  // The keys are judged by the modifiers held when they are read: Ctrl is
  // let go only after a frame has taken the W.
  KeyDown(VK_CONTROL);
  Key('W');
  RunUntilFrame();
  KeyUp(VK_CONTROL);
  ASSERT_TRUE(RunUntil([view] { return view->m_bOnlyNpc == 1; }));
  Key('W');
  RunUntilFrame();
  EXPECT_EQ(view->m_bOnlyNpc, 1) << "W alone";
  KeyDown(VK_CONTROL);
  Key('W');
  RunUntilFrame();
  KeyUp(VK_CONTROL);
  ASSERT_TRUE(RunUntil([view] { return view->m_bOnlyNpc == 0; }));
  End(server);
}

// On a PK map a click on a monster sets the chase, which the stepping turns
// into attacks the server sees; Shift pauses the chase.
TEST_F(ClickRoadTest, AClickOnAPKMapChasesAndShiftPausesTheChase) {
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  g_pCharacter->SetMapPKType(5);
  POINT over{};
  ASSERT_NO_FATAL_FAILURE(PointAtMonsterBeside(over));
  Press(over.x, over.y);
  Release(over.x, over.y);
  CGameWnd* view = g_pMainWnd->m_pGameWnd;
  ASSERT_TRUE(RunUntil([this] { return attacks >= 1; }));
  EXPECT_EQ(view->m_Chase.bOn, 1);
  EXPECT_EQ(view->m_Chase.dwTarget, kClickMonster);
  Key(VK_SHIFT);
  ASSERT_TRUE(RunUntil([view] { return view->m_Chase.bStarted == 0; }));
  StopAttacking();
  const int before = attacks;
  int frames = 0;
  RunUntil([&] { return ++frames > 20; });
  EXPECT_EQ(attacks, before) << "the paused chase attacks no more";
  End(server);
}

// A ground item appears beside the player; the backquote key, typed while
// the world has the keyboard, asks to pick up what lies around the player.
TEST_F(ClickRoadTest, TheBackquoteKeyPicksUpTheGroundItemsAroundThePlayer) {
  constexpr uint16_t kGroundItem = 610, kPickUp = 1001;
  constexpr int32_t kItemId = 920;
  // Where it lies, its picture, no name, no colour and its quality.
  const std::string body = gamescript::Le16(1) + std::string(1, '\0') + std::string(1, '\1') + std::string(2, '\0');
  CScriptServer server(Script({gamescript::Message(kGroundItem, kItemId, kEntryX + 1, kEntryY, 0, body)}));
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  ASSERT_TRUE(RunUntil([] { return g_pGlobalData->m_MapArray.FindGood(kItemId) != nullptr; }));
  const POINT me = TileAt(0, 0);
  PointerTo(me);
  Press(me.x, me.y);
  Release(me.x, me.y);
  Type("`");
  ASSERT_TRUE(RunUntil([this] { return !SeenOf(kPickUp).empty(); }));
  EXPECT_EQ(SeenOf(kPickUp), std::vector<uint16_t>{kEntryX + 1});
  End(server);
}

}  // namespace

// The pop-up menus keep their entries in the shared text buffer, which the
// game objects make at start-up; a road that opens an item menu makes it for
// its run and frees it after, unless it was there before.
class CClickRoadShareText {
 public:
  CClickRoadShareText() : m_bMade(g_pShareText == nullptr) { BuildShareText(); }
  ~CClickRoadShareText() {
    if (m_bMade) FreeShareText();
  }
  CClickRoadShareText(const CClickRoadShareText&) = delete;
  CClickRoadShareText& operator=(const CClickRoadShareText&) = delete;

 private:
  bool m_bMade;
};

// Ctrl+right click on Ann asks for her look; the server's 751 opens
// it and her wardrobe button asks for her wardrobe by her id. F10 opens the
// demo bag; a right click on its boring tool and the menu's "打孔" open the
// deco window with the tool, a click on the piece and one on the window's
// first slot put the piece in, and the bore button sends 4113 op 6 after
// three seconds of the driven clock; a dye cell, OK and the box's OK send
// the colour.
TEST_F(ClickRoadTest, AnnsLookHerWardrobeABoringAndADye) {
  const CClickRoadShareText shareText;
  constexpr DWORD kAnn = 911;
  std::mutex lock;
  std::vector<std::string> asked;
  auto askedOf = [&](uint16_t type) {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<std::string> out;
    for (const std::string& r : asked) {
      if (gamescript::TypeOf(r) == type) out.push_back(r);
    }
    return out;
  };
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Send(demogame::PackContents()));  // the demo bag: a piece and a boring tool among others
  script.push_back(SServerStep::Serve([&](const std::string& request, std::vector<std::string>& replies) {
    const uint16_t type = gamescript::TypeOf(request);
    if (type == 82) {
      replies.push_back(demogame::DemoAnnLook());
    } else {
      demogame::ServeDemoItems(request, replies);  // her wardrobe
    }
    {
      std::lock_guard<std::mutex> hold(lock);
      asked.push_back(request);
    }
    return type == kClickEndMark;
  }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  PlaceCharacter(kAnn, KIND_PLAYER, 0, "Ann", kEntryX + 1, kEntryY);
  const POINT over{TileAt(1, 0).x, TileAt(1, 0).y - 20};
  PointerTo(over);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_dwHoverId == kAnn; }));
  KeyDown(VK_CONTROL);
  RightPress(over);
  RightRelease(over);
  RunUntilFrame();
  KeyUp(VK_CONTROL);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) != nullptr; })) << server.Error();
  ASSERT_FALSE(askedOf(82).empty());
  EXPECT_EQ(askedOf(82)[0].substr(0, 4), std::string("\x8f\x03\0\0", 4));
  auto* look = dynamic_cast<COtherPlayerWndQ*>(g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER));
  ASSERT_NE(look, nullptr);
  EXPECT_STREQ(g_pGlobalData->m_OPInfo.GetInfoText(0), "Ann");
  // The demo packs have no pictures for these buttons: they take a size to be hit.
  auto sized = [](CControl* button) {
    button->ReSize(40, 20);
    return button;
  };
  auto centreOf = [](const CControl* c) { return POINT{c->m_nScreenX + c->m_nWidth / 2, c->m_nScreenY + c->m_nHeight / 2}; };
  // Without the frame pictures the hot-sale panel beside the window lies over its buttons.
  g_pMainWnd->Msg(AUTO_HOT_SALE_ITEM_OTHER, AUTO_TYPE_CLOSE, 0);
  ClickOn(sized(look->m_pWardrobe));
  ASSERT_TRUE(RunUntil([&] { return !askedOf(291).empty(); })) << server.Error();
  EXPECT_EQ(askedOf(291)[0].substr(0, 4), std::string("\xe9\x03\0\0", 4));  // her id, 1001
  // The press and the release with Ctrl each asked for her look; the
  // wardrobe's answer comes after both: once it shows, no look is on its way
  // to open her window again over the bag.
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pClothes != nullptr; })) << server.Error();
  // Esc closes the wardrobe.
  RunUntilFrame();
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pClothes == nullptr; }));
  g_pMainWnd->Msg(AUTO_OTHER_PLAYER, AUTO_TYPE_CLOSE, 0);

  // The boring, as the boring tool's tip tells: F10 opens the bag, a right
  // click on the tool offers "打孔", which opens the deco window with the
  // tool in its second slot; the piece goes from the bag into the first slot
  // by click and click; the bore button runs three seconds, then 4113 op 6.
  ASSERT_TRUE(RunUntil([] {
    const tagGood* bag = CCtrlGoodIcon::FindPackHead(CCharPackWndS::kBodyPack);
    return bag && bag[demogame::kDemoBoringToolSlot].GetSerial() == demogame::kDemoBoringTool &&
           bag[demogame::kDemoDecoPieceSlot].GetSerial() == demogame::kDemoDecoPiece;
  })) << server.Error();
  Key(VK_F1 + 9);  // F10
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_NEW_PACK) != nullptr; }));
  auto* pack = dynamic_cast<CNewPackWnd*>(g_pMainWnd->FindAutoWnd(AUTO_NEW_PACK));
  ASSERT_NE(pack, nullptr);
  RunUntilFrame();
  const POINT tool = centreOf(pack->m_pBody[demogame::kDemoBoringToolSlot]);
  PointerTo(tool);
  RightPress(tool);
  RightRelease(tool);
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_FALSE(menu->m_Items.empty());
  EXPECT_STREQ(menu->m_Items[0].szText, "打孔");
  // Without the pictures of its buttons the menu, like its first entry, takes a size.
  menu->ReSize(40, 20);
  ClickOn(sized(menu->m_Buttons[0]));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_DECO) != nullptr; }));
  auto* bore = dynamic_cast<CDecoWnd*>(g_pMainWnd->FindAutoWnd(AUTO_DECO));
  ASSERT_NE(bore, nullptr);
  EXPECT_EQ(CDecoWnd::Mode(), CDecoWnd::MODE_BORE);
  const tagGood* deco = CCtrlGoodIcon::FindPackHead(CDecoWnd::kPack);
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(deco[1].GetSerial(), demogame::kDemoBoringTool);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CCharPackWndS::kBodyPack)[demogame::kDemoBoringToolSlot].GetSerial(), 0u);
  RunUntilFrame();  // the pack and the window beside it in their new places
  ClickOn(pack->m_pBody[demogame::kDemoDecoPieceSlot]);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nHoldMode == 1; }));
  ClickOn(bore->m_pSlots[0]);
  ASSERT_TRUE(RunUntil([&] { return deco[0].GetSerial() == demogame::kDemoDecoPiece; }));
  EXPECT_EQ(g_pCharacter->m_nHoldMode, 0);
  ClickOn(sized(bore->m_pBore));
  ASSERT_TRUE(RunUntil([&] { return bore->m_bInProgress != 0; }));
  const DWORD started = clock.now;
  ASSERT_TRUE(RunUntil([&] { return !askedOf(4113).empty(); })) << server.Error();
  EXPECT_GE(clock.now - started, CDecoWnd::kProgressMs);
  EXPECT_EQ(askedOf(4113)[0], gamescript::Message(4113, demogame::kDemoDecoPiece, demogame::kDemoBoringTool & 0xFFFF,
                                                  demogame::kDemoBoringTool >> 16, 6));
  // Esc closes the boring window.
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_DECO) == nullptr; }));

  // The dye: the cell of colour 7, OK, and the question's OK.
  g_pMainWnd->Msg(AUTO_CLOTH_COLOR, AUTO_TYPE_OPEN, 0);
  auto* dye = dynamic_cast<CClothColorWnd*>(g_pMainWnd->FindAutoWnd(AUTO_CLOTH_COLOR));
  ASSERT_NE(dye, nullptr);
  RunUntilFrame();
  Click(dye->m_nScreenX + 39, dye->m_nScreenY + 253);
  RunUntilFrame();
  EXPECT_EQ(dye->m_nColumn, 1);
  ClickOn(sized(dye->m_pOk));
  ASSERT_TRUE(RunUntil([] { return CMsgBoxMgr::TrackedCount() > 0; }));
  Key(VK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return !askedOf(868).empty(); })) << server.Error();
  EXPECT_EQ(static_cast<uint8_t>(askedOf(868)[0][10]), 7);
  End(server);
}

// The team picker opened by its key takes a click on the player standing
// beside the player; OK sends the team invitation with her name, byte for byte.
TEST_F(ClickRoadTest, TheTeamPickerTakesAClickedPlayerAndOkInvitesHer) {
  std::mutex inviteLock;
  std::string invite;
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Serve([&](const std::string& request, std::vector<std::string>&) {
    if (gamescript::TypeOf(request) != kTeamInviteRequest) return false;
    std::lock_guard<std::mutex> lock(inviteLock);
    invite = request;
    return true;
  }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  EnterAndDraw(server);
  const POINT me = TileAt(0, 0);
  PointerTo(me);
  Press(me.x, me.y);
  Release(me.x, me.y);
  Key('Z');
  ASSERT_TRUE(RunUntil([] { return dynamic_cast<CNameListWndQ*>(g_pMainWnd->m_pNameListQ) != nullptr; }));
  auto* picker = static_cast<CNameListWndQ*>(g_pMainWnd->m_pNameListQ);
  EXPECT_EQ(picker->m_nKind, CNameListWndQ::KIND_TEAM);
  picker->Move(0, 0);  // clear of the figure beside the player
  PlaceCharacter(kClickPlayer, KIND_PLAYER, 0, "Ann", kEntryX + 1, kEntryY);
  const POINT over{TileAt(1, 0).x, TileAt(1, 0).y - 20};
  PointerTo(over);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_dwHoverId == kClickPlayer; }));
  Press(over.x, over.y);
  Release(over.x, over.y);
  ASSERT_TRUE(RunUntil([picker] { return picker->m_Items.size() == 1; }));
  EXPECT_EQ(g_pCharacter->m_dwSelTarget, 0u) << "the click only picks";
  picker->m_pOK->ReSize(40, 20);  // the demo packs have no picture for it: a size to be hit
  ClickOn(picker->m_pOK);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pNameListQ == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  std::lock_guard<std::mutex> lock(inviteLock);
  EXPECT_EQ(invite, gamescript::Message(kTeamInviteRequest, 0, 0, 0, 0, "Ann"));
}

}  // namespace test
