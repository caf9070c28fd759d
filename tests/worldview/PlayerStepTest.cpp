// The local player's next step and per-frame stepping, at both smoothing
// settings: an own walk held one frame before its end until the answer, then
// completed, put back or given up after 20 s; moves dropped after a charge;
// approach then attack; treasure boxes from afar; a charge off line turning
// into a chase; a knock-back facing away; the attack hint; slow and long
// casts; and who moves the player: follow over chase, a route's near step, the
// auto-mail's status.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "engine/game/GlobalData.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoSendMail.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/PlayerStepFixture.h"

namespace test {
namespace {

constexpr int kWalk = 3011, kRun = 3013, kAttack = 3014, kMagic = 3017, kOpenTreasure = 657;

void Item(tagGood& good, DWORD serial, int stdMode, int shape) {
  packwriter::ItemImage i;
  i.serial = serial;
  i.stdMode = static_cast<uint16_t>(stdMode);
  i.shape = static_cast<uint16_t>(shape);
  good.SetWire(packwriter::ItemImageBytes(i).data(), 1);
}

// The drawn move: the tile changes once half a tile is drawn (32 pixels
// across, 16 down), truncating toward zero, the offset keeping the sign.
TEST(InterpolateStepTest, TheTileChangesAtHalfATile) {
  struct Case {
    int dx, dy, elapsed, total;
    SStepPoint want;
  };
  const Case cases[] = {
      {128, 0, 3, 16, {11, 5, -32, 0}},  // 32 pixels drawn: the next tile, 32 before its centre
      {128, 0, 2, 16, {10, 5, 24, 0}},   // 24 pixels: still the start tile
      {128, 0, 15, 16, {12, 5, 0, 0}},          // the end
      {-128, 0, 3, 16, {9, 5, 32, 0}},          // leftwards: the sign follows the move
      {0, 64, 3, 16, {10, 6, 0, -16}},          // 16 pixels down: the next row
      {0, 64, 2, 16, {10, 5, 0, 12}},
      {64, 32, 6, 10, {11, 6, -20, -10}},       // 44 and 22 drawn: diagonal past half
      {64, 32, 0, 0, {11, 6, 0, 0}},            // no frames: the end at once, never a division by 0
  };
  for (const Case& c : cases) {
    const SStepPoint p = InterpolateStep(10, 5, c.dx, c.dy, c.elapsed, c.total);
    const std::string at = std::to_string(c.dx) + "," + std::to_string(c.dy) + " e" + std::to_string(c.elapsed);
    EXPECT_EQ(p.nTileX, c.want.nTileX) << at;
    EXPECT_EQ(p.nTileY, c.want.nTileY) << at;
    EXPECT_EQ(p.nOffsetX, c.want.nOffsetX) << at;
    EXPECT_EQ(p.nOffsetY, c.want.nOffsetY) << at;
  }
}

// ---- an own walk and the server's answer ---------------------------------------------------

enum class EAnswer { None, Accept, Refuse, Silence };

TEST_F(PlayerStepTest, AnOwnWalkWaitsOneFrameBeforeItsEndThenCompletesOrGoesBack) {
  struct Case {
    EAnswer answer;
    int endX;
  };
  const Case cases[] = {{EAnswer::Accept, kPlayerX + 1}, {EAnswer::Refuse, kPlayerX}, {EAnswer::Silence, kPlayerX}};
  for (int factor : {1, 2}) {
    for (const Case& c : cases) {
      const std::string what = "factor " + std::to_string(factor) + " answer " + std::to_string(int(c.answer));
      Smoothing(factor);
      Stand();
      ForgetSent();
      CCharacter& me = *g_pCharacter;
      me.SetPendingAction(NextActionAt(ACTION_WALK, kPlayerX + 1, kPlayerY));
      Frame();
      ASSERT_EQ(SentTypes(), std::vector<int>{kWalk}) << what;
      ASSERT_EQ(me.m_CurAction.nKind, ACTION_WALK) << what;
      const int total = me.m_CurAction.nDuration;
      for (int i = 0; i < total + 10; i++) Frame();
      // Held: one frame before the end, the tile already the next one.
      EXPECT_EQ(me.m_CurAction.nKind, ACTION_WALK) << what;
      EXPECT_EQ(me.m_CurAction.nElapsed, total - 1) << what;
      EXPECT_EQ(me.m_nX, kPlayerX + 1) << what;
      EXPECT_LT(me.m_nPixelX, 0) << what;
      switch (c.answer) {
        case EAnswer::Accept:
          me.SetWaitingServer(0);
          me.SetSentAction(1);
          break;
        case EAnswer::Refuse:
          me.SetWaitingServer(0);
          me.SetSentAction(0);
          break;
        default:
          clock.now += CCharacter::WAIT_SERVER_MS;
          break;
      }
      for (int i = 0; i < 3; i++) Frame();
      EXPECT_EQ(me.m_CurAction.nKind, 0) << what;
      EXPECT_EQ(me.m_nX, c.endX) << what;
      EXPECT_EQ(me.m_nY, kPlayerY) << what;
      EXPECT_EQ(me.m_nPixelX, 0) << what;
      EXPECT_EQ(SentTypes().size(), 1u) << what;  // nothing sent again
    }
  }
}

TEST_F(PlayerStepTest, OwnMovesWithin600MsOfAChargeAreDropped) {
  struct Case {
    DWORD since;
    bool taken;
  };
  const Case cases[] = {{1, false}, {599, false}, {600, true}};
  for (const Case& c : cases) {
    Stand();
    ForgetSent();
    CCharacter& me = *g_pCharacter;
    me.m_dwMagicTime = clock.now - c.since;
    me.SetPendingAction(NextActionAt(ACTION_WALK, kPlayerX, kPlayerY - 1));
    step->PlayerDoNextStep();
    EXPECT_EQ(me.GetPendingAction().nKind, 0) << c.since;  // taken either way
    EXPECT_EQ(SentTypes(), c.taken ? std::vector<int>{kWalk} : std::vector<int>{}) << c.since;
  }
  // The tick wraps: a cast just before the wrap still counts.
  Stand();
  ForgetSent();
  clock.now = 100;
  g_pCharacter->m_dwMagicTime = 0xFFFFFF00u;
  g_pCharacter->SetPendingAction(NextActionAt(ACTION_WALK, kPlayerX, kPlayerY - 1));
  step->PlayerDoNextStep();
  EXPECT_TRUE(Sent().empty());
}

// ---- attacks, treasure boxes, the hint --------------------------------------------------------

TEST_F(PlayerStepTest, AnAttackFromAfarApproachesThenSendsOneAttack) {
  CCharacter& me = *g_pCharacter;
  Add(500, KIND_MONSTER, kPlayerX, kPlayerY + 3, "M");
  SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
  attack.dwSourceId = 500;
  me.SetPendingAction(attack);
  step->PlayerDoNextStep();
  std::vector<int> sent = SentTypes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0] == kWalk || sent[0] == kRun);
  EXPECT_EQ(Sent()[0].p3, kPlayerY + (sent[0] == kWalk ? 1 : 2));
  // Beside it: one attack, facing down, the monster's id as the target.
  Stand(kPlayerX, kPlayerY + 2);
  ForgetSent();
  me.SetPendingAction(attack);
  step->PlayerDoNextStep();
  ASSERT_EQ(SentTypes(), std::vector<int>{kAttack});
  EXPECT_EQ(Sent()[0].p3 & 0xFF, 4);
  EXPECT_EQ(me.m_CurAction.nKind, ACTION_ATTACK);
  EXPECT_EQ(me.m_CurAction.nInfo[0], 500);
  EXPECT_EQ(step->m_nStepLength, me.m_CurAction.nDuration);
}

class TreasureTest : public PlayerStepTest {
 protected:
  void TearDown() override {
    g_AutoTip.RemoveAllTips();
    PlayerStepTest::TearDown();
  }
};

TEST_F(TreasureTest, ANamedBoxOpensFromAfarWithItsKeyAndRoom) {
  struct Case {
    const char* name;
    int keyShape;  // 0: no key
    bool full;
    bool opens;
    const char* tip;
  };
  const Case cases[] = {
      {"赤金宝箱", 1815, false, true, nullptr},
      {"赤金宝箱", 1774, false, false, "很抱歉，您包裹内没有开启宝箱所需要的“赤金钥匙”，无法开启。"},
      {"赤铜宝箱", 0, false, false, "很抱歉，您包裹内没有开启宝箱所需要的“赤铜钥匙”，无法开启。"},
      {"赤铜宝箱", 1774, true, false, "很抱歉，您包裹空间不足，请腾出一个空位后再来开启宝箱，谢谢。"},
      {"宝箱", 0, false, true, nullptr},  // any other box needs no key
  };
  CCharacter& me = *g_pCharacter;
  CSimpleCharacter* box = Add(600, KIND_MONSTER, kPlayerX - 6, kPlayerY - 6, "");
  box->m_byInfo[CHAR_FIGURE] = 259 & 0xFF;
  box->m_byInfo[CHAR_FIGURE + 1] = 259 >> 8;
  for (const Case& c : cases) {
    std::snprintf(reinterpret_cast<char*>(box->m_byInfo + CHAR_TEXTS), 16, "%s", c.name);
    box->SetInfo(box->m_byInfo, CHAR_RECORD_SIZE);
    for (int i = 0; i < BAG_SLOTS; i++) {
      if (c.full) {
        Item(me.m_Items[PACKS_BAG + i], 100 + i, 1, 0);
      } else {
        me.m_Items[PACKS_BAG + i].Clear();
      }
    }
    if (c.keyShape) Item(me.m_Items[PACKS_BAG + 2], 90, 268, c.keyShape);
    g_AutoTip.RemoveAllTips();
    Stand();
    ForgetSent();
    SNextAction open = NextActionAt(ACTION_ATTACK, 0, 0);
    open.dwSourceId = 600;
    me.SetPendingAction(open);
    step->PlayerDoNextStep();
    EXPECT_EQ(SentTypes(), c.opens ? std::vector<int>{kOpenTreasure} : std::vector<int>{}) << c.name;
    EXPECT_EQ(me.m_nX, kPlayerX) << c.name;  // no walking
    ASSERT_EQ(g_AutoTip.TipCount(), c.tip ? 1 : 0) << c.name;
    if (c.tip) {
      const STip& tip = g_AutoTip.Tips().front();
      EXPECT_EQ(tip.dwFrames, 150u);
      // The tip's text, cut into the panel's lines, all in green.
      std::string text;
      for (const auto& line : tip.lines) {
        text += line.strText;
        EXPECT_EQ(line.dwColor, 0xFF00FF00u);
      }
      EXPECT_EQ(text, c.tip);
    }
  }
}

TEST_F(PlayerStepTest, AYoungMagesAttacksOpenTheHintOnTheFirstAndCountSix) {
  CCharacter& me = *g_pCharacter;
  me.SetInfoByte(PLAYER_PROFESSION, 1);
  me.SetLevel(5);
  me.SetInfoU32(294, 0x100);
  Add(500, KIND_MONSTER, kPlayerX + 1, kPlayerY + 1, "M");
  std::vector<int> counts;
  for (int i = 0; i < 7; i++) {
    Stand();
    EventLog().clear();
    SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
    attack.dwSourceId = 500;
    me.SetPendingAction(attack);
    step->PlayerDoNextStep();
    if (i == 0) {
      EXPECT_NE(JoinEvents().find("root:824(2"), std::string::npos);
    }
    counts.push_back(step->m_nAttackHint);
  }
  EXPECT_EQ(counts, (std::vector<int>{5, 4, 3, 2, 1, 0, 5}));
  EXPECT_EQ(SentTypes(), std::vector<int>(7, kAttack));
}

// Two clicks on a monster beside the player: the second attack goes out only
// once the first request is half a second old.
TEST_F(PlayerStepTest, ASecondAttackWaitsHalfASecondAfterTheFirst) {
  CCharacter& me = *g_pCharacter;
  Add(500, KIND_MONSTER, kPlayerX + 1, kPlayerY + 1, "M");
  SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
  attack.dwSourceId = 500;
  Stand();
  me.SetPendingAction(attack);
  step->PlayerDoNextStep();
  ASSERT_EQ(SentTypes(), std::vector<int>{kAttack});
  step->m_nStepFrames = step->m_nStepLength = 0;
  me.SetPendingAction(attack);
  clock.now += 499;
  step->PlayerDoNextStep();
  EXPECT_EQ(SentTypes().size(), 1u);
  EXPECT_EQ(me.GetPendingAction().nKind, ACTION_ATTACK);  // held, not dropped
  clock.now += 1;
  step->PlayerDoNextStep();
  EXPECT_EQ(SentTypes(), std::vector<int>(2, kAttack));
}

TEST_F(PlayerStepTest, AGroundItemIsPickedUpOnlyWithinATileOfTheCentre) {
  struct Case {
    int dx;
    bool picked;  // else the player walks towards it
  };
  const Case cases[] = {{1, true}, {3, false}};
  for (const Case& c : cases) {
    Stand();
    ForgetSent();
    tagMapGood* good = g_pGlobalData->m_MapArray.AddGood(kPlayerX, kPlayerY + c.dx, 800, false);
    good->SetPos(kPlayerX, kPlayerY + c.dx);
    SNextAction pick = NextActionAt(ACTION_ATTACK, 0, 0);
    pick.dwSourceId = 800;
    g_pCharacter->SetPendingAction(pick);
    step->PlayerDoNextStep();
    const std::vector<int> sent = SentTypes();
    ASSERT_EQ(sent.size(), 1u) << c.dx;
    EXPECT_EQ(sent[0] == 1001, c.picked) << c.dx;
    g_pGlobalData->m_MapArray.DeleteGood(800);
  }
}

// ---- death and the actions the state holds ----------------------------------------------------

TEST_F(PlayerStepTest, ADeathFromInputOpensTheSystemWindowsAndADyingOneLiesDown) {
  CCharacter& me = *g_pCharacter;
  g_pGlobalData->m_AutoPick.SetAutoFlagOn(0, true);
  me.SetStateBits(0x0107);  // low state bits that hold no action
  EventLog().clear();
  me.SetPendingAction(NextActionAt(ACTION_DEATH, 0, 0));
  step->PlayerDoNextStep();
  EXPECT_EQ(g_pGlobalData->m_AutoPick.IsAutoFlagOn(0), 0);
  EXPECT_EQ(me.GetStateBits() & 0xFFFF, 0u);
  EXPECT_NE(JoinEvents().find("root:815(2"), std::string::npos);
  EXPECT_NE(JoinEvents().find("root:816(2"), std::string::npos);
  EXPECT_EQ(me.m_CurAction.nKind, ACTION_DEATH);
  EXPECT_EQ(me.m_CurAction.nInfo2[0], 0);
  // A death the server queues with magic 1: no windows, lying down at once.
  Stand();
  EventLog().clear();
  SNextAction death = NextActionAt(ACTION_DEATH, 0, 0);
  death.nVariant = 1;
  me.m_Queue.Append(death);
  step->PlayerDoNextStep();
  EXPECT_EQ(JoinEvents().find("root:815"), std::string::npos);
  EXPECT_EQ(me.m_CurAction.nKind, ACTION_DEATH);
  EXPECT_EQ(me.m_CurAction.nInfo2[0], 1);
  me.SetStateBits(0);
}

TEST_F(PlayerStepTest, StatesHoldAndEndTheirActions) {
  CCharacter& me = *g_pCharacter;
  // Kind 8 plays while its state lasts.
  Stand();
  me.SetStateBits(0x1000000);
  step->PlayerDoNextStep();
  ASSERT_EQ(me.m_CurAction.nKind, 8);
  Frame();
  EXPECT_EQ(me.m_CurAction.nKind, 8);
  me.SetStateBits(0);
  Frame();
  EXPECT_EQ(me.m_CurAction.nKind, 0);
  // Frozen (0x8): an attack's frames stop; a walk finishes its move first.
  Add(500, KIND_MONSTER, kPlayerX + 1, kPlayerY, "M");
  Stand();
  SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
  attack.dwSourceId = 500;
  me.SetPendingAction(attack);
  step->PlayerDoNextStep();
  ASSERT_EQ(me.m_CurAction.nKind, ACTION_ATTACK);
  me.SetStateBits(0x8);
  const int held = me.m_CurAction.nElapsed;
  for (int i = 0; i < 5; i++) Frame();
  EXPECT_EQ(me.m_CurAction.nElapsed, held);
  me.SetStateBits(0);
}

// ---- magic -----------------------------------------------------------------------------------

TEST_F(PlayerStepTest, AChargeOffLineTurnsOnTheChaseAndBecomesAnAttack) {
  CCharacter& me = *g_pCharacter;
  Add(700, KIND_MONSTER, kPlayerX + 2, kPlayerY + 5, "M");
  g_pMainWnd->m_dwHoverId = 700;
  SNextAction charge = NextActionAt(ACTION_WORK, kPlayerX + 2, kPlayerY + 5);
  charge.nVariant = 63;
  me.SetPendingAction(charge);
  step->PlayerDoNextStep();
  EXPECT_EQ(step->m_Chase.bOn, 1);
  const std::vector<int> sent = SentTypes();
  ASSERT_EQ(sent.size(), 1u);  // the attack's approach, no cast
  EXPECT_NE(sent[0], kMagic);
  EXPECT_EQ(me.m_LastOwnAction.nKind, ACTION_ATTACK);
  EXPECT_EQ(me.m_LastOwnAction.dwSourceId, 700u);
  g_pMainWnd->m_dwHoverId = 0;
}

TEST_F(PlayerStepTest, SlowAndLongCastsLastLonger) {
  int frames = 0, row = 0;
  for (int factor : {1, 2}) {
    Smoothing(factor);
    struct Case {
      int magic;
      int want;  // -1: the row's duration x 9 / 2
    };
    GetActionRow(ACTION_WORK, frames, row);
    const Case cases[] = {{12, -1}, {34, 36 * factor}};
    for (const Case& c : cases) {
      Stand();
      ForgetSent();
      SNextAction cast = NextActionAt(ACTION_WORK, kPlayerX + 1, kPlayerY);
      cast.nVariant = c.magic;
      g_pCharacter->SetPendingAction(cast);
      step->PlayerDoNextStep();
      EXPECT_EQ(SentTypes(), std::vector<int>{kMagic}) << c.magic;
      const SCurAction& a = g_pCharacter->m_CurAction;
      EXPECT_EQ(a.nDuration, c.want < 0 ? row * factor * 9 / 2 : c.want) << c.magic << " factor " << factor;
      EXPECT_EQ(a.nInfo2[0], c.magic);
      if (c.magic == 12) {
        EXPECT_EQ(a.nSubKind, 1);  // slow magics carry style 1
      }
    }
  }
}

// ---- the server's walks --------------------------------------------------------------------

TEST_F(PlayerStepTest, AKnockBackSlidesFacingAwayInItsStepTime) {
  struct Case {
    int sub;
    int dir;
    bool stepTime;
  };
  const Case cases[] = {{5, 0, true}, {3, 4, true}, {8, 0, false}};
  for (int factor : {1, 2}) {
    Smoothing(factor);
    for (const Case& c : cases) {
      Stand();
      SNextAction walk = ServerWalk(kPlayerX, kPlayerY + 2);
      walk.nValue = c.sub;
      g_pCharacter->m_Queue.Append(walk);
      step->PlayerDoNextStep();
      const SCurAction& a = g_pCharacter->m_CurAction;
      EXPECT_EQ(g_pCharacter->GetDir(), c.dir) << c.sub;
      EXPECT_EQ(a.nPixelY, 64) << c.sub;
      if (c.stepTime) {
        EXPECT_EQ(a.nDuration, CalcStepTime(kPlayerX, kPlayerY, kPlayerX, kPlayerY + 2) * factor);
      }
      EXPECT_EQ(step->m_nStepLength, a.nDuration);
      // The server's walk moves without waiting for an answer.
      for (int i = 0; i < a.nDuration; i++) Frame();
      EXPECT_EQ(g_pCharacter->m_nY, kPlayerY + 2) << c.sub;
    }
  }
  EXPECT_TRUE(Sent().empty());
}

// ---- who moves the player ---------------------------------------------------------------------

// The pet guide's route is laid out only in a frame free to decide: not
// while a step has frames left, nor while the player is action-locked.
TEST_F(PlayerStepTest, ThePetGuideRouteWaitsForAFreeFrame) {
  CAutoMapRouting* route = CAutoFight::GetRouting();
  ASSERT_NE(route, nullptr);
  route->SetActive(0);
  PutOutGuidePet();
  CCharacter& me = *g_pCharacter;
  Stand();
  me.m_CurAction.nKind = ACTION_ATTACK;
  me.m_CurAction.nDuration = 10;
  me.m_CurAction.nElapsed = 2;
  Frame();
  EXPECT_FALSE(route->IsActive()) << "a step with frames left";
  Stand();
  me.StampAction(clock.now);
  Frame();
  EXPECT_FALSE(route->IsActive()) << "action-locked";
  Stand();
  Frame();
  EXPECT_TRUE(route->IsActive()) << "free";
  route->SetActive(0);
  TakeInGuidePet();
}

TEST_F(PlayerStepTest, FollowIsDrivenBeforeChase) {
  CSimpleCharacter* followed = Add(801, KIND_PLAYER, kPlayerX, kPlayerY - 5, "F");
  followed->SetServerPos(kPlayerX, kPlayerY - 5);
  CSimpleCharacter* chased = Add(802, KIND_PLAYER, kPlayerX, kPlayerY + 5, "C");
  chased->SetServerPos(kPlayerX, kPlayerY + 5);
  step->m_Follow = {1, 1, 1, "F", 801, followed};
  step->m_Chase = {1, 1, 1, "C", 802, chased};
  Frame();
  const std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_LT(sent[0].p3, kPlayerY);  // towards the followed one
  step->m_Follow = {};
  step->m_Chase = {};
}

TEST_F(PlayerStepTest, ARouteStepBesideWithLegsMinusTwoIsTakenAtOnce) {
  CAutoMapRouting route;
  step->m_pNpcRoute = &route;
  autoPlay.legs = -2;
  autoPlay.stepX = kPlayerX + 1;
  autoPlay.stepY = kPlayerY;
  Frame();
  const std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, kWalk);
  EXPECT_EQ(sent[0].p2, kPlayerX + 1);
  EXPECT_EQ(g_pCharacter->m_CurAction.nKind, ACTION_WALK);
  // No step left: the route has arrived and is let go.
  Stand();
  autoPlay.stepX = -1;
  autoPlay.legs = 1;
  Frame();
  EXPECT_EQ(step->m_pNpcRoute, nullptr);
  EXPECT_EQ(autoPlay.calls.back(), "OnArrived");
}

TEST_F(PlayerStepTest, AutoMailKeepsItsCertificateAndPackStatus) {
  CAutoMapRouting route;
  CAutoSendMail& status = g_AutoSendMail;
  status.m_bHasCertificate = status.m_bPackFull = status.m_bDayUsedUp = 0;
  autoPlay.mailRunning = true;
  autoPlay.mailRoute = &route;
  // No postage and no mail: the target is cleared, the player stands.
  autoPlay.mailTarget = true;
  Frame();
  EXPECT_FALSE(status.m_bHasCertificate);
  EXPECT_EQ(autoPlay.calls, std::vector<std::string>{"ClearRoute"});
  // Postage, no mail and a full package: package full.
  autoPlay.calls.clear();
  autoPlay.postage = true;
  for (int i = 0; i < BAG_SLOTS; i++) Item(g_pCharacter->m_Items[PACKS_BAG + i], 100 + i, 1, 0);
  Stand();
  Frame();
  EXPECT_TRUE(status.m_bHasCertificate);
  EXPECT_TRUE(status.m_bPackFull);
  EXPECT_TRUE(autoPlay.calls.empty());
  // Room again: home to the post office.
  g_pCharacter->m_Items[PACKS_BAG + 4].Clear();
  Stand();
  Frame();
  EXPECT_FALSE(status.m_bPackFull);
  EXPECT_EQ(autoPlay.calls, std::vector<std::string>{"MailRouteToTarget 路飞飞"});
  EXPECT_TRUE(Sent().empty());
  status.m_bHasCertificate = status.m_bPackFull = status.m_bDayUsedUp = 0;
}

}  // namespace
}  // namespace test
