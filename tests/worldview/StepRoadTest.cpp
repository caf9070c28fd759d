// The world's stepping against the scripted game server, through the real
// socket layer and the frame loop: a walk the server accepts (416) completes
// on the next tile, one it refuses (418) puts the player back, and one it
// never answers is held one frame before its end until 20 s have passed on
// the manual clock, then put back; each attack sends one request; a
// monster's backlog of walks plays faster; a monster's cast flies to the
// player, arrives and shows its damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "data/AutoPickMgr.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "support/platform/Poll.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapJumpWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/AutoMapRouting.h"
#include "world/MapJumpInfo.h"
#include "world/AutoFight.h"
#include "world/MagicShow.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr uint16_t kWalkRequest = 3011;

class StepRoadTest : public WorldViewRoadTest {
 protected:
  // The player starts its own walk one tile to the right: a click there.
  void WalkRight() { ClickTile(g_pCharacter->m_nX + 1, g_pCharacter->m_nY); }
  static bool StandsAt(int x) {
    const CCharacter& me = *g_pCharacter;
    return me.m_CurAction.nKind == 0 && me.m_nX == x && me.m_nY == kEntryY && me.m_nPixelX == 0;
  }
  // Frames with the clock running, also while the player's step waits for
  // the server (RunUntil would wait for the answer without frames).
  void RunFrames(int count) {
    for (int i = 0; i < count; i++) {
      RunUntilFrame();
      SetTime(clock.now + 40);
    }
  }
};

TEST_F(StepRoadTest, AWalkAcceptedCompletesRefusedGoesBackUnansweredEndsAfter20Seconds) {
  std::atomic<int> walks{0};
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Serve([&walks](const std::string& request, std::vector<std::string>& replies) {
    if (gamescript::TypeOf(request) != kWalkRequest) return false;
    const int n = ++walks;
    if (n == 1) replies.push_back(gamescript::Message(416));
    if (n == 2) replies.push_back(gamescript::Message(418));
    return n == 3;  // the third is never answered
  }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);

  WalkRight();
  ASSERT_TRUE(RunUntil([&] { return walks == 1 && StandsAt(kEntryX + 1); }));

  WalkRight();
  ASSERT_TRUE(RunUntil([&] { return walks == 2; }));
  ASSERT_TRUE(RunUntil([] { return StandsAt(kEntryX + 1); }));

  WalkRight();
  const SCurAction& a = g_pCharacter->m_CurAction;
  ASSERT_TRUE(RunUntil([&] { return walks == 3 && a.nKind == ACTION_WALK && a.nElapsed == a.nDuration - 1; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  // Held a while: still one frame before its end, drawn on the next tile.
  RunFrames(10);
  EXPECT_EQ(a.nKind, ACTION_WALK);
  EXPECT_EQ(a.nElapsed, a.nDuration - 1);
  EXPECT_EQ(g_pCharacter->m_nX, kEntryX + 2);
  SetTime(clock.now + CCharacter::WAIT_SERVER_MS);
  ASSERT_TRUE(RunUntil([] { return StandsAt(kEntryX + 1); }));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

constexpr uint16_t kAttackRequest = 3014, kTurnRequest = 3010;

TEST_F(StepRoadTest, EachAttackSendsOneRequest) {
  std::atomic<int> attacks{0};
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Serve([&attacks](const std::string& request, std::vector<std::string>& replies) {
    const uint16_t type = gamescript::TypeOf(request);
    if (type == kAttackRequest) {
      ++attacks;
      replies.push_back(gamescript::Message(416));
    }
    return type == kTurnRequest;  // the test's end mark
  }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);
  // A monster beside the player; the player attacks it and, with no button
  // held, repeats the attack while it lives.
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_KIND] = KIND_MONSTER;
  CSimpleCharacter* monster = g_pGlobalData->m_MapArray.AddCharacter(kEntryX + 1, kEntryY, 900, false);
  monster->SetInfo(record, sizeof(record));
  monster->SetId(900);
  monster->MoveTo(kEntryX + 1, kEntryY);
  CAutoFight::SetActive(0);  // the entry may leave auto-fight on: it would stop the repeats
  g_pMainWnd->m_pGameWnd->SelfAttackTileXY(900, 0, 0);
  // An attack starts when the kind becomes 3 or its frames start again.
  int started = 0, lastKind = 0, lastElapsed = 0;
  ASSERT_TRUE(RunUntil([&] {
    const SCurAction& a = g_pCharacter->m_CurAction;
    if (a.nKind == ACTION_ATTACK && (lastKind != ACTION_ATTACK || a.nElapsed < lastElapsed)) started++;
    lastKind = a.nKind;
    lastElapsed = a.nElapsed;
    return started >= 3;
  }));
  // Stop repeating, let the last attack end, then mark the end.
  InitNextAction(&g_pCharacter->m_LastOwnAction);
  g_pCharacter->ClearPendingAction();
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_CurAction.nKind == 0; }));
  g_pGameControl->SEND_Player_Turn(2);  // not a step: the end mark the script's last step waits for
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(attacks, started);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

constexpr uint16_t kAppear = 10, kMonsterAction = 417;
constexpr uint8_t kWalkStage = 3;
constexpr int kWalkFramesByte = 199;

// The end of a script that sent what the test watches: `sent` tells the test
// that every message is on its way, and the connection stays open until the
// test has seen what it waits for (a closed connection would bring its own
// box into the world while the frames still play the messages).
SServerStep HoldAfterSending(std::atomic<bool>& sent, std::atomic<bool>& seen) {
  return SServerStep::WaitUntil([&sent, &seen] {
    sent = true;
    return seen.load();
  });
}

TEST_F(StepRoadTest, ABacklogOfThreeWalksPlaysFaster) {
  std::atomic<bool> entered{false}, sent{false}, seen{false};
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::WaitUntil([&entered] { return entered.load(); }));
  std::string record(CHAR_RECORD_SIZE, '\0');
  record[CHAR_KIND] = KIND_MONSTER;
  record[kWalkFramesByte] = 15;
  const int32_t monster = 950;
  script.push_back(SServerStep::Send(gamescript::Message(kAppear, monster, kEntryX + 3, kEntryY + 3, 0, record)));
  for (int i = 1; i <= 3; i++) {
    script.push_back(SServerStep::Send(
        gamescript::Message(kMonsterAction, monster, kWalkStage, static_cast<uint16_t>(kEntryX + 3 + i), kEntryY + 3)));
  }
  script.push_back(HoldAfterSending(sent, seen));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);
  entered = true;
  // Every message is on its way before the next frame reads.
  ASSERT_TRUE(test::PollUntil([&] { return sent.load(); }, 60000)) << server.Error();
  std::vector<int> durations;
  int lastStart = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (durations.size() == 3) return true;
    const CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacter(monster);
    if (!c || c->m_CurAction.nKind != ACTION_WALK || c->m_CurAction.nStartX == lastStart) return false;
    lastStart = c->m_CurAction.nStartX;
    durations.push_back(c->m_CurAction.nDuration);
    return durations.size() == 3;
  }));
  // Two queued behind the first: 30 % of its time, then 50 %, then all of it.
  EXPECT_EQ(durations, (std::vector<int>{15 * 30 / 100, 15 * 50 / 100, 15}));
  seen = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
}  // namespace test

namespace test {
namespace {

constexpr uint8_t kCastStage = 2;
constexpr uint16_t kMissileKey = 150;
constexpr WORD kPlayerDigits = 565;

// The demo catalogue and a missile that arrives at its target and then
// applies the hits it carries.
packwriter::MagicFile MissileCatalogue() { return DemoCatalogueWith(kMissileKey, 0x80 | 0x200 | 0x2000); }

TEST_F(StepRoadTest, AServerCastFliesArrivesAndShowsItsDamage) {
  std::atomic<bool> entered{false}, sent{false}, seen{false};
  const int32_t caster = 960, player = 1234;
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::WaitUntil([&entered] { return entered.load(); }));
  script.push_back(SServerStep::Send(
      gamescript::Message(kAppear, caster, kEntryX + 5, kEntryY, 0, gamescript::CharacterRecord(caster, 1, 160))));
  std::string cast = gamescript::Le32(static_cast<uint32_t>(player)) + gamescript::Le32(0);
  cast += gamescript::TargetEntry(player, 0, 2, 2, 25);  // health, ordinary digits, 25
  script.push_back(SServerStep::Send(
      gamescript::Message(kMonsterAction, caster, kCastStage | kMissileKey << 8, kEntryX, kEntryY, cast)));
  script.push_back(HoldAfterSending(sent, seen));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);
  const packwriter::Bytes catalogue = packwriter::MagicFileBytes(MissileCatalogue());
  ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(catalogue.data(), static_cast<int>(catalogue.size())), 0);
  entered = true;
  ASSERT_TRUE(test::PollUntil([&] { return sent.load(); }, 60000)) << server.Error();
  auto find = [](WORD key) -> magic_show_t* {
    for (magic_show_t* s = g_pCharacter->m_MagicShow.GetShowList(); s; s = s->pNext) {
      if (s->pRecord && s->pRecord->wKey == key) return s;
    }
    return nullptr;
  };
  float flown = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (magic_show_t* m = find(kMissileKey)) flown = std::min(flown, m->fOffsetX);  // it flies left
    return find(kPlayerDigits) != nullptr;
  }));
  EXPECT_LT(flown, 0.0f);                       // it moved from the caster towards the player
  EXPECT_EQ(find(kMissileKey), nullptr);        // and ended on arrival
  EXPECT_EQ(find(kPlayerDigits)->nDirection, 25);  // the damage shown over the player
  seen = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
}  // namespace test

namespace test {
namespace {

constexpr uint16_t kRunRequest = 3013, kPlayerPosition = 51;
constexpr int32_t kRoadPlayer = 1234;
// Map 12's tile (20, 18) leads to (5, 5) on map 13; the target stands on 13.
constexpr int kJumpX = 20, kJumpY = 18, kLandX = 5, kLandY = 5;
const tagRouteTableEntry kCaveTarget[] = {{"cave", 2, 13, 15, 8, 0, "cave", "hermit"}};

// Automatic play against the scripted server, driven by the world view's
// stepping: the second map and the jump file between the two.
class AutoPlayRoadTest : public StepRoadTest {
 protected:
  void SetUp() override {
    StepRoadTest::SetUp();
    packwriter::MapGrid grid(kRoadMapSide, kRoadMapSide);
    for (int y = 0; y < kRoadMapSide; y++) {
      for (int x = 0; x < kRoadMapSide; x++) grid.At(x, y).tile = 1;
    }
    grid.BlockBorder(2);
    test::WriteMapFile(dir, "13", packwriter::MapFileV3(grid));
    const std::string jumps = dir.File("data/mail.mjp");
    packwriter::WriteFileBytes(jumps, packwriter::MapJumpFile({{1, "town", 12, 0}, {2, "cave", 13, 0}},
                                                              {{1, kJumpX, kJumpY, 2, kLandX, kLandY}}));
    ASSERT_TRUE(g_MapJumpInfo.Load(jumps.c_str()));
  }
  void TearDown() override {
    if (g_pMainWnd && g_pMainWnd->m_pGameWnd) g_pMainWnd->m_pGameWnd->m_pNpcRoute = nullptr;
    CAutoFight::SetActive(0);
    CAutoFight::GetStopReasonText();
    g_MapJumpInfo.Clear();
    StepRoadTest::TearDown();
  }
  static bool IsMove(uint16_t type) { return type == kWalkRequest || type == kRunRequest; }
  static int RequestX(const std::string& request) {
    return static_cast<uint8_t>(request[8]) | static_cast<uint8_t>(request[9]) << 8;
  }
};

TEST_F(AutoPlayRoadTest, AnNpcRouteWalksToTheJumpTileCrossesOnTheMapChangeAndArrives) {
  std::atomic<int> moves12{0}, moves13{0};
  std::atomic<bool> crossed{false};
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Serve([&](const std::string& request, std::vector<std::string>& replies) {
    const uint16_t type = gamescript::TypeOf(request);
    if (!IsMove(type)) return type == kTurnRequest;  // the test's end mark
    if (crossed) {
      ++moves13;
    } else if (RequestX(request) >= kJumpX) {
      // The step onto the jump tile is answered by moving the player across.
      crossed = true;
      replies.push_back(gamescript::Message(kPlayerPosition, kRoadPlayer, kLandX, kLandY, 0, "13"));
      return false;
    } else {
      ++moves12;
    }
    replies.push_back(gamescript::Message(416));
    return false;
  }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);
  g_pGlobalData->m_AutoPick.m_dwFlags = 0;  // no hunt: the NPC route moves the player

  CGameWnd& view = *g_pMainWnd->m_pGameWnd;
  CAutoMapRouting* router = CAutoFight::GetRouting();
  router->SetTargetTable(kCaveTarget, 1);
  router->SetActive(1);
  ASSERT_TRUE(router->RouteTo("cave"));
  ASSERT_EQ(router->GetLegs().size(), 3u);
  view.m_pNpcRoute = router;

  ASSERT_TRUE(RunUntil([] { return std::string(g_pGameMap->GetMapName()) == "13"; }));
  EXPECT_GE(moves12, 2);  // walked there with the server's acceptance
  // On the other map the route walks on to the target and arrives.
  ASSERT_TRUE(RunUntil([&] { return view.m_pNpcRoute == nullptr; }));
  EXPECT_TRUE(router->IsNearTarget(13, g_pCharacter->m_nX, g_pCharacter->m_nY));
  EXPECT_GE(moves13, 1);
  g_pGameControl->SEND_Player_Turn(2);  // not a step: the end mark the script's last step waits for
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
}  // namespace test

namespace test {
namespace {

constexpr uint16_t kGroundItem = 610, kPickupRequest = 1001, kLeaveRequest = 1009;
constexpr int32_t kPrey = 501, kRing = 901;

// A message box over the screen whose text holds the words.
bool ShowsBox(const std::string& words) {
  for (CControl* c = g_pMainWnd->FirstChild(); c; c = c->m_pNext) {
    if (!c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) continue;
    if (static_cast<CCtrlMsgBoxS*>(c)->Request().strText.find(words) != std::string::npos) return true;
  }
  return false;
}

// The hunt started as the player switches it on: fighting, picking up all,
// drinking below 300 body strength.
void StartHunt() {
  CXmlAutoPickMgr& settings = g_pGlobalData->m_AutoPick;
  settings.m_dwFlags = 1u << CAutoFight::FLAG_FIGHT | 1u << CAutoFight::FLAG_PICK_ALL | 1u << CAutoFight::FLAG_SUPPLY;
  settings.SetAutoDrinkValue(0, 300);
  g_pCharacter->SetInfoU16(PLAYER_HP, 500);
  g_pCharacter->SetInfoU16(PLAYER_HP_MAX, 500);
  CAutoFight::SetActive(1);
}

TEST_F(AutoPlayRoadTest, TheHuntAttacksPicksUpAndWithoutPotionsLeavesForTheSelectionShowingWhy) {
  std::atomic<bool> entered{false};
  std::atomic<int> attacks{0}, pickups{0};
  std::atomic<int32_t> attacked{0};
  std::atomic<uint16_t> pickedX{0};
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::WaitUntil([&entered] { return entered.load(); }));
  std::string prey = gamescript::CharacterRecord(kPrey, KIND_MONSTER, 12);
  prey[7] = '\xFF';  // a monster the hunt may take
  script.push_back(SServerStep::Send(gamescript::Message(kAppear, kPrey, kEntryX + 1, kEntryY, 0, prey)));
  script.push_back(SServerStep::Send(gamescript::Message(kGroundItem, kRing, kEntryX, kEntryY + 1, 0,
                                                         gamescript::Le16(98) + '\0' + "ring" + std::string("\0\0\x05", 3))));
  script.push_back(SServerStep::Serve([&](const std::string& request, std::vector<std::string>& replies) {
    const uint16_t type = gamescript::TypeOf(request);
    if (type == kAttackRequest) {
      ++attacks;
      attacked = static_cast<int32_t>(static_cast<uint8_t>(request[0]) | static_cast<uint8_t>(request[1]) << 8 |
                                      static_cast<uint8_t>(request[2]) << 16 | static_cast<uint8_t>(request[3]) << 24);
      replies.push_back(gamescript::Message(416));
    } else if (type == kPickupRequest) {
      ++pickups;
      pickedX = static_cast<uint16_t>(static_cast<uint8_t>(request[6]) | static_cast<uint8_t>(request[7]) << 8);
    }
    return type == kLeaveRequest;  // the hunt's end: the player leaves the game
  }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);
  entered = true;
  ASSERT_TRUE(RunUntil([] {
    return g_pGlobalData->m_MapArray.FindCharacter(kPrey) && g_pGlobalData->m_MapArray.FindGood(kRing);
  }));
  StartHunt();

  // The world view's stepping runs the hunt: it attacks the monster beside
  // the player and picks up the ring the server dropped beside it.
  ASSERT_TRUE(RunUntil([&] { return attacks >= 1 && pickups >= 1; }));
  EXPECT_EQ(attacked, kPrey);
  EXPECT_EQ(pickedX, kEntryX);  // the ring's tile
  EXPECT_TRUE(CAutoFight::IsRunning());

  // Body strength runs low with no potion in the bag: the hunt stops and the
  // player leaves for the character selection, which says why.
  g_pCharacter->SetInfoU16(PLAYER_HP, 10);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pSelectCharWnd != nullptr; }));
  EXPECT_FALSE(CAutoFight::IsRunning());
  EXPECT_TRUE(ShowsBox("您没有恢复体力的药了"));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
}  // namespace test
