// The skill window: the tree of each profession, the list of usable skills,
// learning a skill through its confirmation, binding F1-F7 to the skill under
// the pointer, the status request it sends on opening, and its drags onto the
// shortcut bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/SkillButton.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/FrameMsg.h"
#include "mainwnd/AccelWnd.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/KnownSkill.h"
#include "engine/game/MsgBoxMgr.h"
#include "mainwnd/SkillWnd.h"
#include "support/app/GuiHarness.h"
#include "world/MagicDataMgr.h"

namespace skill_wnd_test {

constexpr WORD kStatusRequest = 1538;
constexpr WORD kSkillStarRequest = 928;

class SkillWndTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    CSkillWndS::ClassValues() = SWindowClassValues{0, 0, 66};
    FrameMsgQueue().clear();
  }
  void TearDown() override {
    CMagicDataMgr::ClearCastSkill();
    FrameMsgQueue().clear();
    HudTest::TearDown();
    CSkillWndS::ClassValues() = SWindowClassValues{0, 0, 66};
  }
  CSkillWndS* Wnd() {
    return m_pRoot->m_pSkillWnd && m_pRoot->m_pSkillWnd->IsKindOf(&CSkillWndS::s_TagClass)
               ? static_cast<CSkillWndS*>(m_pRoot->m_pSkillWnd)
               : nullptr;
  }
  CSkillWndS* Open(int profession) {
    m_Player.SetInfoByte(PLAYER_PROFESSION, static_cast<BYTE>(profession));
    Send(WND_SKILL, 1, 0);
    return Wnd();
  }
  // A known skill: owner kind 1 state 1 (known), owner kind 2 state 2 (to be learnt).
  void Know(int id, BYTE state, BYTE level = 1, BYTE needLevel = 0) {
    m_Player.m_MagicData.Add(mainwnd_test::KnownSkill(id, state, level, 0, needLevel));
  }
  CCtrlSkillButton* ButtonOf(int skill) {
    for (const CSkillWndS::SSlot& slot : Wnd()->m_Slots) {
      if (slot.pButton && slot.pButton->m_wSkillId == skill) return slot.pButton;
    }
    return nullptr;
  }
  void PointAt(const CControl* c) {
    m_pRoot->m_nPointerX = c->m_nScreenX + c->m_nWidth / 2;
    m_pRoot->m_nPointerY = c->m_nScreenY + c->m_nHeight / 2;
  }
  void PressKey(int vk) { Send(INPUT_KEYDOWN, vk, 0); }
  std::vector<hud_test::SRequest> Requests(WORD type) {
    std::vector<hud_test::SRequest> out;
    for (const hud_test::SRequest& r : Sent())
      if (r.type == type) out.push_back(r);
    return out;
  }
};

TEST_F(SkillWndTest, EachProfessionHasItsTreeCentredOnItsPoints) {
  const struct {
    int profession;
    int buttons;
    int firstSkill, firstX, firstY;
  } cases[] = {
      {1, 16, 1, 127, 284},
      {0, 15, 32, 58, 357},
      {9, 2, 100, 217, 338},
      {4, 2, 100, 217, 338},
  };
  for (const auto& c : cases) {
    CSkillWndS* wnd = Open(c.profession);
    ASSERT_NE(wnd, nullptr) << c.profession;
    EXPECT_EQ(wnd->ButtonCount(), c.buttons) << c.profession;
    EXPECT_EQ(wnd->m_nSlotCount, 4 + c.buttons) << c.profession;
    for (int slot = 0; slot < CSkillWndS::kFirstSlot; slot++) EXPECT_EQ(wnd->m_Slots[slot].pButton, nullptr);
    const CCtrlSkillButton* first = wnd->m_Slots[CSkillWndS::kFirstSlot].pButton;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_wSkillId, c.firstSkill) << c.profession;
    EXPECT_EQ(first->m_nX + first->m_nWidth / 2, c.firstX + 48) << c.profession;
    EXPECT_EQ(first->m_nY + first->m_nHeight / 2, c.firstY + 70) << c.profession;
    ASSERT_NE(wnd->m_pToggle, nullptr);
    Send(WND_SKILL, 0, 0);
    EXPECT_EQ(Wnd(), nullptr);
  }
}

TEST_F(SkillWndTest, OpeningAsksForTheTreeStatusUnlessThePlayerHasIt) {
  const struct {
    int profession;
    bool hasStatus;
    int sentNumber;  // -1 none
  } cases[] = {{1, false, 8}, {9, false, 18}, {1, true, -1}, {9, true, -1}};
  for (const auto& c : cases) {
    m_Player.m_dwExtStatus[0] = c.hasStatus ? (1u << 7 | 1u << 17) : 0;
    ForgetSent();
    Open(c.profession);
    const std::vector<hud_test::SRequest> sent = Requests(kStatusRequest);
    if (c.sentNumber < 0) {
      EXPECT_TRUE(sent.empty()) << c.profession;
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.profession;
      EXPECT_EQ(sent[0].p2, c.sentNumber) << c.profession;
    }
    Send(WND_SKILL, 0, 0);
  }
}

TEST_F(SkillWndTest, TheListShowsAtMostSixteenUsableSkills) {
  // Skills 63-74 and 84-99 are the arena's usable ones; the tree's skill 2 is not listed.
  Know(2, 1);
  for (int id = 63; id <= 74; id++) Know(id, 1);
  for (int id = 84; id <= 99; id++) Know(id, 1);
  Know(83, 2);  // not the player's own
  CSkillWndS::ClassValues().nPage = CSkillWndS::MODE_LIST;
  CSkillWndS* wnd = Open(1);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nCurPage, CSkillWndS::MODE_LIST);
  EXPECT_EQ(wnd->m_pToggle, nullptr);
  EXPECT_EQ(wnd->ButtonCount(), CSkillWndS::kListedSkills);
  EXPECT_EQ(wnd->m_Slots[4].pButton->m_wSkillId, 63);
  EXPECT_EQ(wnd->m_Slots[19].pButton->m_wSkillId, 87);
  EXPECT_EQ(wnd->m_Slots[4].pButton->m_byState, 5);  // known, the player's own
  EXPECT_EQ(wnd->m_Slots[4].pButton->m_bActiveList, 1);
  // The mode is kept for the next window; a click on the radio group's
  // first tab (through the input, the tab going with the rebuilt body)
  // switches back.
  Send(WND_SKILL, 0, 0);
  test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(66, 0))] = {330, 530};
  test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(67, 0))] = {330, 530};
  wnd = Open(1);
  ASSERT_EQ(wnd->m_nCurPage, CSkillWndS::MODE_LIST);
  ASSERT_EQ(wnd->m_nWidth, 330);
  const CControl* tab = wnd->m_pRadio->m_Buttons.at(0);
  Click(tab->m_nScreenX + tab->m_nWidth / 2, tab->m_nScreenY + tab->m_nHeight / 2);
  EXPECT_EQ(wnd->m_nCurPage, CSkillWndS::MODE_TREE);
  EXPECT_EQ(wnd->ButtonCount(), 16);
  EXPECT_NE(wnd->m_pToggle, nullptr);
}

TEST_F(SkillWndTest, ALearnableSkillIsAskedForAndConfirmedWithItsStar) {
  Know(2, 1, 3);                   // known at level 3
  Know(3, 2, 1, 10);               // learnable
  Know(6, 0, 0, 0);                // nothing (an owner kind of its own)
  m_Player.SetLevel(1);
  CSkillWndS* wnd = Open(1);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ButtonOf(2)->m_byState, 5);
  EXPECT_EQ(ButtonOf(2)->m_byCount, 3);
  EXPECT_TRUE(ButtonOf(2)->IsEnable());
  EXPECT_EQ(ButtonOf(3)->m_byState, 0);  // the view of known skills
  EXPECT_FALSE(ButtonOf(3)->IsEnable());

  // The toggle shows the skills to learn, asks for status 9 and highlights
  // the unknown skills the player may reach within 25 levels.
  ForgetSent();
  wnd->m_pToggle->OnClick(0);
  ASSERT_EQ(wnd->m_pToggle->GetState(), 1);
  EXPECT_STREQ(wnd->m_pToggle->GetTips(), "察看和设置技能");
  ASSERT_EQ(Requests(kStatusRequest).size(), 1u);
  EXPECT_EQ(Requests(kStatusRequest)[0].p2, 9);
  EXPECT_EQ(ButtonOf(3)->m_byState, 2);
  EXPECT_EQ(ButtonOf(3)->m_bHighlight, 1);
  EXPECT_EQ(ButtonOf(3)->m_byNeedLevel, 10);
  EXPECT_EQ(ButtonOf(2)->m_byState, 0);  // no entry of owner kind 2 or 3
  EXPECT_EQ(ButtonOf(4)->m_bHighlight, 1);

  // Without skill points nothing is asked.
  m_Player.m_nSkillPoints = 0;
  Send(CN_CLICK, SKILL_NOTICE, reinterpret_cast<intptr_t>(ButtonOf(3)));
  EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), 0);
  Send(MW_SKILL_WND, 0, 0);
  EXPECT_TRUE(Requests(kSkillStarRequest).empty());
  // A known skill is not learnt again.
  m_Player.m_nSkillPoints = 1;
  Send(CN_CLICK, SKILL_NOTICE, reinterpret_cast<intptr_t>(ButtonOf(2)));
  EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), 0);
  Send(CN_CLICK, SKILL_NOTICE, reinterpret_cast<intptr_t>(ButtonOf(3)));
  EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), 1);
  EXPECT_EQ(wnd->m_wPendingSkill, 3);
  Send(MW_SKILL_WND, 0, 0);
  const std::vector<hud_test::SRequest> star = Requests(kSkillStarRequest);
  ASSERT_EQ(star.size(), 1u);
  EXPECT_EQ(star[0].recog, 0);
  EXPECT_EQ(star[0].p1, 3);
  EXPECT_EQ(star[0].body, std::string(2, '\0'));
}

TEST_F(SkillWndTest, FunctionKeysBindTheSkillUnderThePointer) {
  Know(2, 1);
  Know(3, 1);
  CSkillWndS* wnd = Open(1);
  ASSERT_NE(wnd, nullptr);
  CMagicDataMgr& magic = m_Player.m_MagicData;
  // No skill button under the pointer: the key is not taken.
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 5000;
  EXPECT_FALSE(wnd->Msg(INPUT_KEYDOWN, 112, 0));
  // Another key is taken and ignored.
  PointAt(ButtonOf(2));
  EXPECT_TRUE(wnd->Msg(INPUT_KEYDOWN, 'A', 0));
  EXPECT_EQ(magic.FindKeyOfSkill(OWNER_PLAYER, 2), 0);
  // F3 on skill 2: key 3. On a PK map F7 is key 14 of the second page, and
  // a skill that is not an arena skill goes back to the first page's 7.
  PressKey(114);
  EXPECT_EQ(magic.FindKeyOfSkill(OWNER_PLAYER, 2), 3);
  EXPECT_EQ(ButtonOf(2)->m_byKey, 3);  // the bind refreshes the buttons (1301)
  m_Player.SetMapPKType(5);
  PointAt(ButtonOf(3));
  PressKey(118);
  EXPECT_EQ(magic.FindKeyOfSkill(OWNER_PLAYER, 3), 7);
  m_Player.SetMapPKType(0);
  // While the toggle shows the skills to learn, F-keys are taken but bind nothing.
  wnd->m_pToggle->OnClick(0);
  PointAt(ButtonOf(3));
  EXPECT_TRUE(wnd->Msg(INPUT_KEYDOWN, 112, 0));
  EXPECT_NE(magic.FindKeyOfSkill(OWNER_PLAYER, 3), 1);
}

TEST_F(SkillWndTest, TheTipFollowsTheMarksUnderThePointer) {
  Know(2, 1, 3);
  Know(3, 2, 1);
  m_Player.m_MagicData.BindSkillKey(OWNER_PLAYER, 2, 2, 0, 0);
  CSkillWndS* wnd = Open(1);
  const CCtrlSkillButton* known = ButtonOf(2);
  auto tipAt = [&](const CCtrlSkillButton* b, int dx, int dy) -> std::string {
    m_pRoot->m_nPointerX = b->m_nScreenX + dx;
    m_pRoot->m_nPointerY = b->m_nScreenY + dy;
    wnd->Draw();
    return wnd->GetTips() ? wnd->GetTips() : "";
  };
  wnd->Draw();
  ASSERT_TRUE(known->m_bCountDrawn);
  ASSERT_TRUE(known->m_bKeyDrawn);
  EXPECT_EQ(tipAt(known, 45, 60), "当前技能掌握的级别");
  EXPECT_EQ(tipAt(known, 14, 66), "按大键盘F1-F7设置技能使用快捷键");
  EXPECT_EQ(tipAt(known, 2, 2), "");
  wnd->m_pToggle->OnClick(0);
  wnd->Draw();
  EXPECT_EQ(tipAt(ButtonOf(3), 45, 60), "将学习的技能级别");
}

TEST_F(SkillWndTest, AKnownSkillDraggedOntoTheBarIsBoundThere) {
  Know(2, 1);
  CSkillWndS* wnd = Open(1);
  Send(WND_ACCEL, 1, 0);
  Send(WND_ACCEL, 1, 0);
  CAccelWndQ* bar = GetAccelWnd();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->m_nCurPage, 1);
  CCtrlSkillButton* button = ButtonOf(2);
  // Only a button that shows its key mark starts a cast selection.
  Send(CN_SKILL_PRESS, SKILL_NOTICE, reinterpret_cast<intptr_t>(button));
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0);
  button->m_bKeyDrawn = 1;
  PointAt(button);
  Send(CN_SKILL_PRESS, SKILL_NOTICE, reinterpret_cast<intptr_t>(button));
  SCastInfo cast;
  ASSERT_TRUE(CMagicDataMgr::GetCastInfo(cast));
  EXPECT_EQ(cast.nSkill, 2);
  EXPECT_EQ(cast.nFrom, 2);
  // Released over the bar's fourth slot: 522 goes on to the bar as 1304.
  PointAt(bar->m_pSkills[3]);
  Send(CN_SKILL_RELEASE, SKILL_NOTICE, reinterpret_cast<intptr_t>(button));
  EXPECT_EQ(m_Player.m_MagicData.FindKeyOfSkill(OWNER_PLAYER, 2), 4);
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0);
  (void)wnd;
}

TEST_F(SkillWndTest, AChangedProfessionReopensTheWindowWithItsTree) {
  CSkillWndS* wnd = Open(1);
  ASSERT_EQ(wnd->ButtonCount(), 16);
  m_Player.SetInfoByte(PLAYER_PROFESSION, 0);
  wnd->Draw();
  wnd->Draw();  // asked once
  ASSERT_EQ(FrameMsgQueue().size(), 2u);
  EXPECT_EQ(FrameMsgQueue()[0].nType, 0);
  EXPECT_EQ(FrameMsgQueue()[1].nType, 1);
  CSelfHelper::ExecuteFrameMsg();
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_EQ(Wnd()->ButtonCount(), 15);
  EXPECT_EQ(Wnd()->m_byProfession, 0);
  EXPECT_TRUE(FrameMsgQueue().empty());
}

}  // namespace skill_wnd_test
