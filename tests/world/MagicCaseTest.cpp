// The magic cases at both smoothing settings: the named case by skill (none
// for 69), the action, effect and show of each single strike, a running stage that changes tile at half a tile, the effect's
// sound on a stage's first frame, a first stage of
// no frames that ends the case at once, the back stab's running time by its
// distance, the big snowball by the caster's mode, a restart of a running
// case, hits applied after two thirds of a strike without a show, and the
// caster left on the destination facing its target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Audio.h"
#include "engine/game/GameData.h"
#include "platform/audio/RecordingAudio.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "world/Looks.h"
#include "world/MagicCases.h"
#include "world/WorldFixture.h"

namespace test {
namespace {

class MagicCaseTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_pCharacter->SetId(kPlayerId);
    g_pCharacter->m_nX = 10;
    g_pCharacter->m_nY = 10;
    SetActionRow(1, 6, 8);    // D(1)
    SetActionRow(2, 6, 10);   // D(2)
    SetActionRow(3, 8, 12);   // D(3)
    SetActionRow(7, 6, 9);    // D(7)
  }
  void TearDown() override {
    g_pCharacter->ClrMagicCase();
    g_pGameData->m_Config.m_nFrameFactor = 0;
    WorldTest::TearDown();
  }
  static void Smoothing(int factor) { g_pGameData->m_Config.m_nFrameFactor = factor; }
  // The player's cast aimed at (tx, ty), then the case of the skill on it.
  static CMagicStageAttack* Cast(int skill, int tx, int ty, int destX = 0, int destY = 0) {
    SCurAction& a = g_pCharacter->m_CurAction;
    a.nKind = ACTION_WORK;
    a.nPixelX = tx;
    a.nPixelY = ty;
    IMagicCase* c = CreateNamedMagicCase(kPlayerId, nullptr, skill);
    if (!c) return nullptr;
    c->Start(nullptr, skill, tx, ty, static_cast<DWORD>(destY) << 16 | static_cast<DWORD>(destX));
    return static_cast<CMagicStageAttack*>(c);
  }
};

template <class T>
bool Is(IMagicCase* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

TEST_F(MagicCaseTest, TheFactoryKnowsItsSkills) {
  struct Case {
    int skill;
    const char* name;  // null: no case
    int stages;
    bool (*isClass)(IMagicCase*);
  };
  const Case cases[] = {{52, "背刺", 5, Is<CMagicBackThrust>},       {63, "冲撞", 3, Is<CMagicChongZhuang>},
                        {64, "斩杀", 1, Is<CMagicZhansha>},          {65, "震击", 1, Is<CMagicZhenji>},
                        {66, "致命射击", 1, Is<CMagicZhimingsheji>}, {67, "穿刺射击", 1, Is<CMagicChuancisheji>},
                        {68, "傀儡炸弹", 1, Is<CMagicKuileizhadan>}, {101, "大雪球", 1, Is<CMagicDaxueqiu>},
                        {580, "背刺", 1, Is<CMagicFlyCurve>},        {69, nullptr, 0, nullptr}};
  for (const Case& c : cases) {
    std::unique_ptr<IMagicCase> made(NewMagicCase(c.skill));
    ASSERT_EQ(made != nullptr, c.name != nullptr) << c.skill;
    if (!made) continue;
    EXPECT_STREQ(made->GetName(), c.name);
    EXPECT_TRUE(c.isClass(made.get())) << c.skill;
    EXPECT_EQ(static_cast<CMagicStageAttack*>(made.get())->StageCount(), c.stages) << c.skill;
  }
}

TEST_F(MagicCaseTest, SingleStrikesPlayTheirOwnActionEffectAndShow) {
  struct Strike {
    int skill;
    WORD action, sub, effect, showKey;
  };
  const Strike strikes[] = {{64, 3, 0, 0, 372},   {65, 3, 2, 0, 65},  {66, 3, 2, 115, 371},
                            {67, 3, 2, 114, 366}, {68, 7, 0, 0, 0},   {101, 3, 2, 0, 101}};
  for (const Strike& k : strikes) {
    CMagicStageAttack* c = Cast(k.skill, 12, 10);
    ASSERT_NE(c, nullptr) << k.skill;
    const CStageNull* stage = c->Stage(0);
    EXPECT_EQ(stage->wAction, k.action) << k.skill;
    EXPECT_EQ(stage->wSubAction, k.sub) << k.skill;
    EXPECT_EQ(stage->wEffect, k.effect) << k.skill;
    EXPECT_EQ(stage->wShowKey, k.showKey) << k.skill;
    EXPECT_EQ(stage->nFrames, k.action == 7 ? 9 : 12) << k.skill;  // D(7), D(3)
    g_pCharacter->ClrMagicCase();
  }
}

TEST_F(MagicCaseTest, ARunningStageChangesTileAtHalfATile) {
  CCaster player(nullptr);
  CStageRunning run;
  run.nFrames = 12;
  run.nStartX = 10;
  run.nStartY = 10;
  run.nEndX = 13;
  run.nEndY = 10;
  SCurAction a = {};
  magic_ref_count_t cast = {};
  cast.dwDestX = 13;
  cast.dwDestY = 10;
  run.Init(player, a);
  EXPECT_EQ(g_pCharacter->GetDir(), 2);  // turned right
  const int wantX[] = {10, 11, 11, 11, 11, 12};
  const int wantOffset[] = {16, -32, -16, 0, 16, -32};
  for (int n = 0; n < 6; n++) {
    a.nElapsed = n;
    EXPECT_TRUE(run.Deal(player, a, cast, 1));
    EXPECT_EQ(g_pCharacter->m_nX, wantX[n]) << n;
    EXPECT_EQ(g_pCharacter->m_nPixelX, wantOffset[n]) << n;
  }
  a.nElapsed = 12;
  EXPECT_FALSE(run.Deal(player, a, cast, 1));  // over: on the destination
  EXPECT_EQ(g_pCharacter->m_nX, 13);
  EXPECT_EQ(g_pCharacter->m_nPixelX, 0);
}

// A stage's effect sounds once, on the stage's first frame, heard at the
// player's tile from the caster's.
TEST_F(MagicCaseTest, RunningAndAttackStagesSoundTheirEffectAtTheFirstFrame) {
  packwriter::MagicFile file;
  packwriter::EffectDes dash;
  dash.id = 1181;
  dash.imageCount = 2;
  dash.duration = 8;
  dash.perDirection = 2;
  file.effects.push_back(dash);
  const packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
  ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size())), 0);
  // The attack stage draws its effect as the running one does, and sounds it alike.
  CStageRunning run;
  CStageAttack attack;
  for (CStageNull* stage : {static_cast<CStageNull*>(&run), static_cast<CStageNull*>(&attack)}) {
    platform::RecordingAudio audio;
    g_pAudio = &audio;
    CCaster player(nullptr);
    stage->nFrames = 12;
    stage->wEffect = 1181;
    SCurAction a = {};
    a.nDuration = 12;
    a.nFrameCount = 6;
    tagDrawLooksInfo info = {};
    for (int n = 0; n < 4; n++) {
      a.nElapsed = n;
      stage->PostDraw(player, a, 100, 100, info);
    }
    g_pAudio = nullptr;
    ASSERT_EQ(audio.calls.size(), 1u);
    EXPECT_EQ(audio.calls[0].position, AUDIO_OP_PLAY_WORLD_SOUND);
    EXPECT_EQ(audio.calls[0].args, (std::vector<intptr_t>{6, 1181, 10, 10, 10, 10, 1, 1, 1}));
  }
}

TEST_F(MagicCaseTest, AFirstStageOfNoFramesEndsTheCaseAtOnce) {
  SetActionRow(3, 8, 0);  // D(3) = 0
  CMagicStageAttack* c = Cast(64, 11, 10);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetAction().nDuration, 0);
  EXPECT_FALSE(c->Deal());
}

TEST_F(MagicCaseTest, TheBackStabRunsLongerTheFartherItGoes) {
  for (int factor : {1, 2}) {
    Smoothing(factor);
    struct Case {
      int destX;
      float g;
    };
    const Case cases[] = {{12, 1.0f}, {13, std::sqrt(std::sqrt(9.0f) * 0.5f)}, {18, 2.0f}};
    for (const Case& c : cases) {
      g_pCharacter->m_nX = 10;
      CMagicStageAttack* stab = Cast(52, c.destX + 1, 10, c.destX, 10);
      ASSERT_NE(stab, nullptr);
      const int want = static_cast<int>(10.0f * c.g * static_cast<float>(factor));
      EXPECT_EQ(stab->Stage(2)->nFrames, want) << c.destX << " x" << factor;
      EXPECT_EQ(stab->Stage(2)->wAction, 2);  // a player runs
      EXPECT_EQ(stab->GetTotal(), 2 * factor + 8 * factor + want + 8 * factor + 12 * factor);
      g_pCharacter->ClrMagicCase();
    }
  }
}

TEST_F(MagicCaseTest, TheBigSnowballFollowsTheCastersMode) {
  struct Case {
    BYTE mode;
    int action, sub;
  };
  const Case cases[] = {{0, 3, 2}, {1, 4, 0}, {2, 3, 0}};
  for (int factor : {1, 2}) {
    Smoothing(factor);
    for (const Case& c : cases) {
      g_pCharacter->m_byMode = c.mode;
      CMagicStageAttack* ball = Cast(101, 11, 10);
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->Stage(0)->wAction, c.action) << int(c.mode);
      EXPECT_EQ(ball->Stage(0)->wSubAction, c.sub) << int(c.mode);
      EXPECT_EQ(ball->Stage(0)->nFrames, 12 * factor);
      g_pCharacter->ClrMagicCase();
    }
  }
  g_pCharacter->m_byMode = 0;
}

TEST_F(MagicCaseTest, AStrikeWithoutAShowAppliesItsHitsAfterTwoThirds) {
  STargetData* hit = AllocTargetData();
  std::memset(hit, 0, sizeof *hit);
  hit->dwTargetId = 999;  // nobody on the map
  g_pCharacter->m_CurAction.pTargets = hit;
  CMagicStageAttack* strike = Cast(68, 11, 10);
  ASSERT_NE(strike, nullptr);
  ASSERT_NE(strike->GetInfo().pHits, nullptr);
  const int total = strike->GetAction().nDuration;
  int applied = -1;
  for (int n = 0; n < total && strike->Deal(); n++) {
    if (applied < 0 && !strike->GetInfo().pHits) applied = n;
  }
  EXPECT_EQ(applied, 2 * total / 3 + 1);
  // A restart of the running case only takes the new hits over.
  const int stage = strike->CurrentStage();
  STargetData* more = AllocTargetData();
  std::memset(more, 0, sizeof *more);
  g_pCharacter->m_CurAction.pTargets = more;
  EXPECT_TRUE(strike->Start(nullptr, 68, 20, 20, 0));
  EXPECT_EQ(strike->GetInfo().pHits, more);
  EXPECT_EQ(strike->GetInfo().wTargetX, 11);
  EXPECT_EQ(strike->CurrentStage(), stage);
}

TEST_F(MagicCaseTest, TheChargeLeavesItsCasterOnTheDestinationFacingTheTarget) {
  CMagicStageAttack* charge = Cast(63, 15, 10, 14, 10);
  ASSERT_NE(charge, nullptr);
  int frames = 0;
  while (charge->Deal() && frames < 1000) frames++;
  EXPECT_EQ(frames, charge->GetTotal());
  g_pCharacter->m_nX = 3;  // wherever it stands, the case puts it on its destination
  g_pCharacter->ClrMagicCase();
  EXPECT_EQ(g_pCharacter->m_nX, 14);
  EXPECT_EQ(g_pCharacter->m_nY, 10);
  EXPECT_EQ(g_pCharacter->GetDir(), 2);
  EXPECT_EQ(g_pCharacter->m_bHidden, 0);
}

}  // namespace
}  // namespace test
