// The shortcut bar: its pages stepped by 804 and forced by an arena map with
// the page it returns to, the extension bar that follows it, and the binding
// of skills by dropping them on its slots or off the bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "controls/SkillButton.h"
#include "mainwnd/AccelWnd.h"
#include "mainwnd/HudFixture.h"
#include "model/pk/PKMgr.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "world/MagicDataMgr.h"

namespace accel_wnd_test {

class AccelWndTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    CMagicDataMgr::ClearCastSkill();
    HudTest::TearDown();
  }
  CAccelWndQ* Bar() {
    return m_pRoot->m_pAccelWnd && m_pRoot->m_pAccelWnd->IsKindOf(&CAccelWndQ::s_TagClass)
               ? static_cast<CAccelWndQ*>(m_pRoot->m_pAccelWnd)
               : nullptr;
  }
  int Page() { return Bar() ? Bar()->m_nCurPage : -1; }
  // A known skill of the player.
  void Know(int id) {
    tagKnownSkill entry;
    std::memset(entry.m_byBody, 0, sizeof entry.m_byBody);
    entry.m_byBody[0] = static_cast<BYTE>(id);
    entry.m_byBody[2] = 1;
    entry.m_byBody[30] = OWNER_PLAYER;
    m_Player.m_MagicData.Add(entry);
  }
  void PointAt(int x, int y) {
    m_pRoot->m_nPointerX = x;
    m_pRoot->m_nPointerY = y;
  }
  void PointAt(const CControl* c) { PointAt(c->m_nScreenX + c->m_nWidth / 2, c->m_nScreenY + c->m_nHeight / 2); }
};

TEST_F(AccelWndTest, PagesStepAndCloseAfterTheLast) {
  Send(WND_ACCEL, 1, 0);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(GetAccelWnd(), Bar());
  EXPECT_EQ(Page(), 0);
  for (int i = 0; i < CAccelWndQ::kSlots; i++) {
    ASSERT_NE(Bar()->m_pItems[i], nullptr);
    EXPECT_EQ(Bar()->m_pSkills[i], nullptr);  // page 0 has no skill buttons
  }
  Send(WND_ACCEL, 1, 0);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Bar()->m_pItems[0], nullptr);
  ASSERT_NE(Bar()->m_pSkills[6], nullptr);
  const int step = Bar()->m_nStep;  // 46, 37 on a screen 800 pixels wide
  EXPECT_EQ(step, m_pRoot->m_nWidth == 800 ? 37 : 46);
  EXPECT_EQ(Bar()->m_pSkills[6]->m_nY, step * 6 + 7 - 1);
  EXPECT_EQ(Bar()->m_pPetSkills[6]->m_nY, step * 6 + 7);
  Send(WND_ACCEL, 1, 0);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(m_pRoot->m_pAccelExt, nullptr);  // off the arena the extension bar stays closed
  Send(WND_ACCEL, 1, 0);
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(GetAccelWnd(), nullptr);
}

TEST_F(AccelWndTest, AnArenaMapForcesPageTwoAndTheReturnPageComesBackOnce) {
  m_Player.SetMapPKType(21);
  Send(WND_ACCEL, 1, 0);
  Send(WND_ACCEL, 1, 0);
  EXPECT_EQ(Page(), 2);  // page 1 is skipped
  EXPECT_NE(m_pRoot->m_pAccelExt, nullptr);  // and the extension bar follows
  Send(WND_ACCEL, 1, 0);
  EXPECT_EQ(Bar(), nullptr);
  Send(WND_ACCEL_EXT, 2, 0);

  // Off the arena on page 1; entering it forces page 2 and keeps page 1.
  m_Player.SetMapPKType(0);
  Send(WND_ACCEL, 1, 0);
  Send(WND_ACCEL, 1, 0);
  ASSERT_EQ(Page(), 1);
  m_Player.SetMapPKType(21);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(CPKMgr::SavedAccelPage, 1);
  m_Player.SetMapPKType(0);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(CPKMgr::SavedAccelPage, -1);
  Send(WND_ACCEL, 2, 2);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  EXPECT_EQ(Page(), 1);  // once: the second finds no return page
  // 804 type 2 to the page shown changes nothing.
  Send(WND_ACCEL, 2, 1);
  EXPECT_EQ(CPKMgr::SavedAccelPage, -1);
}

// A bound switchable skill shows whether it is switched on; the aura also by
// the player's state bit; other skills never.
TEST_F(AccelWndTest, SwitchableSkillsShowTheirSwitch) {
  packwriter::MagicFile shows;
  shows.magics.push_back({50, 0, "", 6, 0, 0, 0, 0, {}});
  shows.magics.push_back({60, 0, "", 5, 0, 0, 0, 0, {}});
  shows.magics.push_back({2, 0, "", 7, 0, 0, 0, 0, {}});
  const packwriter::Bytes bytes = packwriter::MagicFileBytes(shows);
  ASSERT_GT(m_Player.m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size())), 0);
  CMagicDataMgr& magic = m_Player.m_MagicData;
  const int skills[] = {50, 60, 2, 51};  // 51 has no description
  for (int i = 0; i < 4; i++) {
    Know(skills[i]);
    ASSERT_TRUE(magic.BindSkillKey(OWNER_PLAYER, skills[i], i + 1, 0, 0));
  }
  Send(WND_ACCEL, 1, 0);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);  // the new bar's return page (0) is used up
  Send(WND_ACCEL, 1, 0);
  ASSERT_EQ(Page(), 1);
  auto states = [&] {
    std::string text;
    for (int i = 0; i < 4; i++) text += std::to_string(Bar()->m_pSkills[i]->m_byState);
    return text;
  };
  EXPECT_EQ(states(), "5555");
  for (int n : {5, 6, 7}) m_Player.SetSkillSwitch(n);
  m_Player.SetSkillSwitch(51);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  EXPECT_EQ(states(), "5655");  // the aura listens to its own switch word
  m_Player.SetSkillSwitchEx(6);
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  EXPECT_EQ(states(), "6655");
  for (int n : {5, 6, 7, 51}) m_Player.ClearSkillSwitch(n);
  m_Player.ToggleSkillSwitchEx(6);
  m_Player.SetInfoU32(PLAYER_STATE, m_Player.GetStateBits() | (1u << 27));
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  EXPECT_EQ(states(), "6555");
}

TEST_F(AccelWndTest, DroppedSkillsBindOnTheSlotsAndUnbindOffTheBar) {
  Know(2);
  Know(3);
  CMagicDataMgr& magic = m_Player.m_MagicData;
  ASSERT_TRUE(magic.BindSkillKey(OWNER_PLAYER, 2, 1, 0, 0));
  Send(WND_ACCEL, 1, 0);
  // Page 0 takes no drop.
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 3, 2, 0, 0, 0);
  PointAt(Bar()->m_pItems[2]);
  Send(MW_ACCEL_WND, 0, 0);
  EXPECT_EQ(magic.FindKeyOfSkill(OWNER_PLAYER, 3), 0);
  Send(WND_ACCEL, 1, 0);
  ASSERT_EQ(Page(), 1);
  // A new bar returns to page 0 on its first skill update (its return page
  // starts at 0); the binding below sends one.
  Send(MW_UPDATE_SKILL_LIST, 0, 0);
  ASSERT_EQ(Page(), 0);
  Send(WND_ACCEL, 1, 0);
  ASSERT_EQ(Page(), 1);
  ASSERT_EQ(Bar()->m_pSkills[0]->m_wSkillId, 2);
  EXPECT_EQ(Bar()->m_pSkills[0]->m_byState, 5);

  const struct {
    const char* name;
    int skill, from;
    int slot;  // -1: outside the bar
    bool fromOwnSlot;
    int key2, key3;  // the keys afterwards
  } cases[] = {
      {"back onto its own slot", 2, 1, 0, true, 1, 0},
      {"from the skill window outside the bar", 3, 2, -1, false, 1, 0},
      {"from the skill window onto slot 4", 3, 2, 3, false, 1, 4},
      {"from the bar outside it unbinds", 2, 1, -1, true, 0, 4},
  };
  for (const auto& c : cases) {
    CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, c.skill, c.from, 0, 0, 0);
    CCtrlSkillButton* sender = c.fromOwnSlot ? Bar()->m_pSkills[0] : nullptr;
    if (c.slot >= 0) PointAt(Bar()->m_pSkills[c.slot]);
    else PointAt(Bar()->m_nScreenX - 50, Bar()->m_nScreenY + 10);
    Bar()->Msg(CN_SKILL_RELEASE, SKILL_NOTICE, reinterpret_cast<intptr_t>(sender));
    EXPECT_EQ(magic.FindKeyOfSkill(OWNER_PLAYER, 2), c.key2) << c.name;
    EXPECT_EQ(magic.FindKeyOfSkill(OWNER_PLAYER, 3), c.key3) << c.name;
    EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0) << c.name;  // the drag always ends
  }
}

TEST_F(AccelWndTest, PressingASlotStartsADragOnlyWithASkill) {
  Know(2);
  ASSERT_TRUE(m_Player.m_MagicData.BindSkillKey(OWNER_PLAYER, 2, 2, 0, 0));
  Send(WND_ACCEL, 1, 0);
  Send(WND_ACCEL, 1, 0);
  Bar()->Msg(CN_SKILL_PRESS, SKILL_NOTICE, reinterpret_cast<intptr_t>(Bar()->m_pSkills[0]));
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0);
  Bar()->Msg(CN_SKILL_PRESS, SKILL_NOTICE, reinterpret_cast<intptr_t>(Bar()->m_pSkills[1]));
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 2);
  SCastInfo cast;
  ASSERT_TRUE(CMagicDataMgr::GetCastInfo(cast));
  EXPECT_EQ(cast.nFrom, 1);
}

}  // namespace accel_wnd_test
