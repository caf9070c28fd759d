// The pet trainer's window (835): tabs and arrows over the pet's learnable
// skills, the learn button's caption by the level and its fee (asked for
// while unknown), learning versus raising, the coupon skills, and a fee
// message that keeps the level list where it was.
#include <gtest/gtest.h>

#include <string>

#include "character/PetSkillWnd.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/HudFixture.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"

namespace hud_test {
namespace {

// Opens the trainer's window on a player with a pet and checks its captions, scroll position,
// requests and message boxes against skill data put straight into the player's skill manager. A
// test sets the fees and, where they matter, the learned levels before it opens the window, then
// drives the window by direct messages and handler calls. The requests made are read back with
// Sent(), and ForgetSent() empties that record just before the step whose requests are to be
// counted.
constexpr DWORD kTrainee = 808;

class PetSkillWndTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetId(kTrainee);
    m_Player.SetCurrencyAmount(1000, 0);
    // Seven learnable skills: 3, 4, 5, 6, 7, 22 and 8; skill 3 has eight levels.
    std::string xml = "<petskills>";
    // The order matters, because the tests choose skills by their index in this list: index 1 is
    // skill 4, index 5 is skill 22 and index 6 is skill 8.
    for (int id : {3, 4, 5, 6, 7, 22, 8}) {
      xml += "<petskill Id=\"" + std::to_string(id) + "\" Name=\"S" + std::to_string(id) + "\">";
      // Eight levels give skill 3 a list long enough to scroll; for the others level 2 is already
      // the top.
      const int levels = id == 3 ? 8 : 2;
      for (int l = 0; l < levels; ++l) xml += "<level Need=\"n\">t</level>";
      xml += "</petskill>";
    }
    xml += "</petskills>";
    ASSERT_TRUE(test::InitFromXml(m_Player.m_XmlPetSkillMgr, xml));
    // A pet out.
    tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS];
    pet.SetSerial(90);
    pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    pet.m_byWire[39] = 1;
  }
  void TearDown() override {
    Send(WND_PET_SKILL, 0, 0);
    HudTest::TearDown();
  }
  // The result of FindSkill is dereferenced unchecked, so id must be one of the seven in SetUp's
  // XML.
  CXmlPetSkill& Skill(int id) { return *m_Player.m_XmlPetSkillMgr.FindSkill(id); }
  // Entry i is the price of going from level i to level i + 1: with {15, 25}, a skill at level 1
  // costs 25 to raise.
  void Fees(int id, std::initializer_list<int> fees) {
    std::vector<int> list(fees);
    m_Player.m_XmlPetSkillMgr.SetSkillFee(id, list.data(), static_cast<int>(list.size()));
  }
  CPetSkillWndQ* Open() {
    Send(WND_PET_SKILL, 1, 0);
    return dynamic_cast<CPetSkillWndQ*>(m_pRoot->m_pPetSkillWnd);
  }
  // The window gets the click as a message that carries the button's pointer, so no mouse position
  // is involved.
  void Click(CPetSkillWndQ* wnd, CControl* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
};

TEST_F(PetSkillWndTest, SevenTabsScrollByTheArrows) {
  Fees(3, {10, 20, 30, 40, 50, 60, 70, 80});
  CPetSkillWndQ* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->m_pLeft->IsShow());
  EXPECT_TRUE(wnd->m_pRight->IsEnable());
  EXPECT_STREQ(wnd->m_pTabs[0]->GetText(), "S3");
  // Five tabs show at a time, so seven skills allow two steps to the right; after them tab 0
  // stands for index 2 and tab 4 for index 6, the last.
  Click(wnd, wnd->m_pRight);
  EXPECT_TRUE(wnd->m_pRight->IsEnable());
  EXPECT_TRUE(wnd->m_pLeft->IsEnable());
  Click(wnd, wnd->m_pRight);
  EXPECT_FALSE(wnd->m_pRight->IsEnable());
  EXPECT_STREQ(wnd->m_pTabs[4]->GetText(), "S8");
  // A tab chooses its skill.
  Click(wnd, wnd->m_pTabs[3]);
  // m_nSelected counts in the whole list, not in the visible tabs: two steps scrolled plus tab 3
  // is index 5.
  EXPECT_EQ(wnd->m_nSelected, 5);
  EXPECT_EQ(wnd->Selected()->m_nId, 22);
}

TEST_F(PetSkillWndTest, TheLearnButtonByLevelFeeAndCoupon) {
  const struct {
    const char* name;
    int skill;
    int level;          // learned
    bool feesKnown;
    const char* caption;
    int feeRequests;    // op 6 requests sent
  } cases[] = {
      {"unknown fee", 4, 0, false, "请稍候...", 1},
      {"learn", 4, 0, true, "学习 支付15金钱", 0},
      {"upgrade", 4, 1, true, "升级 支付25金钱", 0},
      {"top level", 4, 2, true, "已升至最高级", 0},
      {"coupon", 22, 0, true, "需要使用战斗技能学习券", 0},
  };
  for (const auto& c : cases) {
    m_Player.m_XmlPetSkillMgr.RestoreSkill();
    if (c.feesKnown) Fees(c.skill, {15, 25});
    // The learned level sits from bit 10 up, above the skill's id: skill 4 at level 1 is 4 | 1 <<
    // 10 = 1028.
    Skill(c.skill).m_wState = static_cast<WORD>(c.skill | c.level << 10);
    CPetSkillWndQ* wnd = Open();
    // Requests made while opening are dropped, so that only those of UpdatePage are counted.
    ForgetSent();
    wnd->m_nSelected = c.skill == 22 ? 5 : 1;
    wnd->UpdatePage(false);
    EXPECT_STREQ(wnd->m_pLearn->GetText(), c.caption) << c.name;
    int asks = 0;
    for (const SRequest& r : Sent()) asks += r.type == 1299 && r.p1 == 6 && r.p2 == c.skill;
    EXPECT_EQ(asks, c.feeRequests) << c.name;
    Send(WND_PET_SKILL, 0, 0);
    CSelfHelper::FrameMsgs().clear();
  }
}

TEST_F(PetSkillWndTest, LearningANewSkillIsOp7AndRaisingOp2) {
  Fees(4, {15, 25});
  for (int level : {0, 1}) {
    // Both passes set the same flags, so the learned level alone decides between op 7 and op 2.
    Skill(4).m_wState = static_cast<WORD>(4 | level << 10 | 0x80 | 0x20);  // raisable and usable
    CPetSkillWndQ* wnd = Open();
    Click(wnd, wnd->m_pTabs[1]);
    // Emptied before the draw, so the single request expected below also shows that drawing sends
    // none.
    ForgetSent();
    wnd->OnDraw();
    EXPECT_TRUE(wnd->m_pLearn->IsEnable()) << level;
    Click(wnd, wnd->m_pLearn);
    const std::vector<SRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recog, static_cast<int32_t>(kTrainee));
    EXPECT_EQ(sent[0].p1, level == 0 ? 7 : 2);
    EXPECT_EQ(sent[0].p2, 4);
    Send(WND_PET_SKILL, 0, 0);
  }
}

TEST_F(PetSkillWndTest, TheNextLevelsRowAsksWithTheFeeOrTheCoupon) {
  Fees(4, {15, 25});
  Fees(22, {0, 0});
  Skill(4).m_wState = 4 | 1 << 10 | 0x80;
  CPetSkillWndQ* wnd = Open();
  Click(wnd, wnd->m_pTabs[1]);
  wnd->OnDraw();
  // Level index 1 is the second row (the list starts at the learned level - 1).
  EXPECT_EQ(wnd->m_pScroll->GetPos(), 0);
  // Rows are 57 high and start at y 86: 148 - 86 = 62 falls in row 1, which is level 2 with its
  // fee of 25.
  wnd->OnLeftButtonUp(30, 86 + 57 + 5);
  std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("你真的要付25金钱学习2级S4吗？"), std::string::npos);
  wnd->OnLeftButtonUp(30, 80);  // above the list
  wnd->OnLeftButtonUp(280, 86 + 57 + 5);  // right of it
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty());
  wnd->m_nSelected = 5;
  wnd->UpdatePage(false);
  wnd->OnDraw();
  // Row 0 of skill 22; the question names the coupon although a fee entry of 0 is set.
  wnd->OnLeftButtonUp(30, 90);
  boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("你真的要使用战斗技能学习券,学习战斗技能吗？"), std::string::npos);
}

TEST_F(PetSkillWndTest, AFeeMessageKeepsTheLevelList) {
  Fees(3, {10, 20, 30, 40, 50, 60, 70, 80});
  Skill(3).m_wState = 3 | 2 << 10;
  CPetSkillWndQ* wnd = Open();
  EXPECT_EQ(wnd->m_pScroll->GetPos(), 1);
  // Opening put the list at learned level - 1 = 1; position 3 differs from that, so a refresh that
  // worked the position out again would be noticed.
  wnd->m_pScroll->SetPos(3);
  Send(MW_PET_SKILLS_CHANGED);
  EXPECT_EQ(wnd->m_pScroll->GetPos(), 3);
  // Two levels are learned, so the fee is entry 2, which is 30, wherever the list is scrolled.
  EXPECT_STREQ(wnd->m_pLearn->GetText(), "升级 支付30金钱");
}

}  // namespace
}  // namespace hud_test
