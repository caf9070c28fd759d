// Casting from the world view: the toggle skills' one-second limit and their
// chat lines, the quick skill's half-second limit, a targeted cast queued or
// locked out of reach, the skill without a record, and a mage's attack that
// tries its bolts first; the player's seams cast through the open world view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/PlayerSeams.h"
#include "worldview/WorldSetup.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

constexpr int kShieldSkill = 51, kShieldSwitch = 5;
constexpr int kBolt = 2;  // locks its target
constexpr int kPlainSkill = 3;  // locks nothing

class CastTest : public SendingWorldViewTest {
 protected:
  void SetUp() override {
    SendingWorldViewTest::SetUp();
    ResetCastLimits();
    packwriter::MagicFile file = packwriter::DemoMagicFile();
    packwriter::MagicDes shield;
    shield.key = kShieldSkill;
    shield.name = "Shield";
    shield.switchNumber = kShieldSwitch;
    file.magics.push_back(shield);
    const packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
    g_pCharacter->m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()));
    LearnOwnSkills({kShieldSkill, 100, kBolt, 20, kPlainSkill});
    g_pGlobalData->m_TalkMgr.Clear(12);
  }
  const tagKnownSkill* Skill(int id) { return g_pCharacter->m_MagicData.FindMagic(id, 1); }
  std::vector<std::string> Lines(int channel) {
    std::vector<std::string> out;
    for (const STalkLine& line : g_pGlobalData->m_TalkMgr.Lines())
      if (line.nChannel == channel) out.push_back(line.strText);
    return out;
  }
};

TEST_F(CastTest, AToggleSkillFlipsAtMostOnceASecond) {
  ASSERT_NE(Skill(kShieldSkill), nullptr);
  EXPECT_TRUE(view->FireMagic(Skill(kShieldSkill)));
  EXPECT_TRUE(g_pCharacter->IsSkillSwitchOn(kShieldSwitch));
  clock.Advance(999);
  EXPECT_TRUE(view->FireMagic(Skill(kShieldSkill)));
  EXPECT_TRUE(g_pCharacter->IsSkillSwitchOn(kShieldSwitch));
  clock.Advance(1);
  EXPECT_TRUE(view->FireMagic(Skill(kShieldSkill)));
  EXPECT_FALSE(g_pCharacter->IsSkillSwitchOn(kShieldSwitch));
  EXPECT_EQ(Lines(12), (std::vector<std::string>{"开启Shield。", "关闭Shield。"}));
  EXPECT_TRUE(Sent().empty());  // only the aura skill tells the server
}

TEST_F(CastTest, TheQuickSkillSendsAtMostEveryHalfSecond) {
  ASSERT_NE(Skill(100), nullptr);
  g_pCharacter->SetDir(2);
  EXPECT_TRUE(view->FireMagic(Skill(100)));
  clock.Advance(500);
  EXPECT_TRUE(view->FireMagic(Skill(100)));
  clock.Advance(1);
  EXPECT_TRUE(view->FireMagic(Skill(100)));
  const std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
}

TEST_F(CastTest, ATargetInReachIsQueuedAndOneOutOfReachOnlyLocked) {
  ASSERT_NE(Skill(kBolt), nullptr);
  const SMagicRecord* record = g_pCharacter->m_MagicData.GetMagic(kBolt);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->wMaxReach, 12);  // the bolt reaches 12 tiles
  // A cast aims at the tile each target is going to: the far one is still
  // in reach where it stands, the near one a step short of its tile.
  Add(901, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Near")->SetServerPos(kPlayerX + 2, kPlayerY + 1);
  Add(902, KIND_MONSTER, kPlayerX, kPlayerY - 1, "Far")->SetServerPos(kPlayerX, kPlayerY - 13);
  g_pMainWnd->m_dwCurTarget = 902;
  EXPECT_TRUE(view->FireMagic(Skill(kBolt)));
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  EXPECT_EQ(g_pCharacter->m_TargetMgr.m_dwLocked, 902u);
  g_pCharacter->m_TargetMgr.m_dwLocked = 0;
  g_pMainWnd->m_dwCurTarget = 901;
  clock.Advance(10000);
  EXPECT_TRUE(view->FireMagic(Skill(kBolt)));
  const SNextAction& cast = g_pCharacter->GetPendingAction();
  EXPECT_EQ(cast.nKind, ACTION_WORK);
  EXPECT_EQ(cast.nVariant, kBolt);
  EXPECT_EQ(cast.dwSourceId, 901u);
  EXPECT_EQ(cast.nX, kPlayerX + 2);
  EXPECT_EQ(cast.nY, kPlayerY + 1);
  EXPECT_EQ(g_pCharacter->m_TargetMgr.m_dwLocked, 901u);
  EXPECT_EQ(g_pCharacter->m_TargetMgr.m_dwActionTarget, 901u);
}

// While a chase runs, a target-locking skill is aimed at the chased
// character rather than at the root's current target; a paused chase, or a
// skill that locks nothing, keeps the current target.
TEST_F(CastTest, ALockingSkillAimsAtTheChasedCharacter) {
  Add(903, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Chased")->SetServerPos(kPlayerX + 1, kPlayerY);
  Add(904, KIND_MONSTER, kPlayerX - 1, kPlayerY, "Current")->SetServerPos(kPlayerX - 1, kPlayerY);
  struct Case {
    bool started;
    int skill;
    DWORD target;
  };
  for (const Case& c : {Case{true, kBolt, 903}, Case{false, kBolt, 904}, Case{true, kPlainSkill, 904}}) {
    ASSERT_NE(Skill(c.skill), nullptr) << c.skill;
    ASSERT_EQ(IsLockTargetMagic(c.skill), c.skill == kBolt);
    view->m_Chase = CGameWnd::SFollowRecord{};
    view->m_Chase.bOn = 1;
    view->m_Chase.bStarted = c.started ? 1 : 0;
    view->m_Chase.dwTarget = 903;
    g_pMainWnd->m_dwCurTarget = 904;
    g_pCharacter->m_TargetMgr.m_dwLocked = 0;
    g_pCharacter->ClearPendingAction();
    clock.Advance(10000);
    EXPECT_TRUE(view->FireMagic(Skill(c.skill)));
    EXPECT_EQ(g_pCharacter->GetPendingAction().dwSourceId, c.target) << c.started << "/" << c.skill;
  }
  view->m_Chase = CGameWnd::SFollowRecord{};
}

TEST_F(CastTest, ASkillWithoutARecordIsRefused) {
  tagKnownSkill unknown;
  const BYTE body[tagKnownSkill::kBodySize] = {199};
  unknown.CopyBody(body);
  EXPECT_FALSE(view->FireMagic(&unknown));
  EXPECT_FALSE(view->FireMagic(nullptr));
}

TEST_F(CastTest, AnAttackQueuesAPlainAttackWithoutBolts) {
  Add(910, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Rat")->SetServerPos(kPlayerX + 1, kPlayerY);
  view->SelfAttackTileXY(910, 0, 0);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_ATTACK);
  EXPECT_EQ(g_pCharacter->GetPendingAction().dwSourceId, 910u);
  EXPECT_EQ(g_pCharacter->m_TargetMgr.m_dwLocked, 910u);
  // A mage casts its first bolt at the target instead.
  g_pCharacter->SetInfoByte(PLAYER_PROFESSION, 1);
  clock.Advance(10000);
  view->SelfAttackTileXY(910, 0, 0);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_WORK);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nVariant, kBolt);
}

// The player's own seams cast and read the pointer's tile through the main
// window's world view, and answer "no" while it has none.
TEST_F(CastTest, ThePlayersSeamsCastAndFindThePointersTileInTheOpenWorldView) {
  SetPlayerSeams(nullptr);  // the program's own answers
  IPlayerSeams& seams = PlayerSeams();
  view->SetMouse((view->GetHalfWidth() + 1) * 64 + 40, view->GetHalfHeight() * 32 + 4);
  int x = -1, y = -1;
  ASSERT_EQ(g_pMainWnd->m_pGameWnd, nullptr);
  EXPECT_FALSE(seams.GetMouseTile(x, y));
  EXPECT_FALSE(seams.FireMagic(Skill(kShieldSkill)));
  EXPECT_FALSE(g_pCharacter->IsSkillSwitchOn(kShieldSwitch));

  g_pMainWnd->m_pGameWnd = view;
  EXPECT_TRUE(seams.GetMouseTile(x, y));
  EXPECT_EQ(x, kPlayerX + 1);
  EXPECT_EQ(y, kPlayerY);
  EXPECT_TRUE(seams.FireMagic(Skill(kShieldSkill)));
  EXPECT_TRUE(g_pCharacter->IsSkillSwitchOn(kShieldSwitch));
  g_pMainWnd->m_pGameWnd = nullptr;
}

}  // namespace
}  // namespace test
