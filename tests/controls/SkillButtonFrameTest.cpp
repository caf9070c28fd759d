// Skill and pet-skill buttons in a frame driven through the program's input
// road on the headless renderer: the faces, a cool-down half run, the count
// badge, a drag off a button and the riding skill's alert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/SkillButton.h"
#include "gui/CtrlButton.h"
#include "gui/DrivenFrameFixture.h"
#include "engine/game/MsgBoxMgr.h"
#include "support/app/MsgBoxes.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"

namespace skill_button_frame_test {

// Four frames, each darkening one more quarter of the button from the top.
packwriter::Bytes Sweep() {
  std::vector<packwriter::ImageFrame> frames;
  for (int f = 0; f < 4; f++) {
    packwriter::ImageFrame frame;
    frame.width = frame.height = 20;
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 20; x++) frame.pixels.push_back(y < (f + 1) * 5 ? 0xF000 : 0x0000);
    frames.push_back(frame);
  }
  return packwriter::ImageRecord(frames, packwriter::ImageOptions{});
}

class SkillButtonFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    pack.Add(3300, gui_test::Framed(20, 20, 0xFFFF, 0x0000));  // the frame: a white border
    pack.Add(3306, gui_test::Framed(20, 20, 0xF888, 0xF2A4));  // skill 2's three faces
    pack.Add(3307, gui_test::Framed(20, 20, 0xF888, 0xFA84));
    pack.Add(3308, gui_test::Framed(20, 20, 0xF888, 0xF48A));
    pack.Add(3193, Sweep());
    pack.Add(3216, gui_test::Block(8, 8, 0xFC40));
    pack.Add(GetSkinTexId(354, 0) + 1, gui_test::Framed(20, 20, 0xFFF0, 0xF464));
    pack.Add(GetSkinTexId(750, 0), gui_test::Framed(20, 20, 0xFFF0, 0xF646));
    StartDriven(pack, 128, 48);
    g_pCharacter = &player;
    g_pGameNet = &net;
    CMsgBoxMgr::Clear();
    tagKnownSkill known;  // skill 2, known by the player, cooling down from 1000 to 1400
    known.m_byBody[0] = 2;
    known.m_byBody[30] = OWNER_PLAYER;
    known.m_dwCoolStart = 1000;
    known.m_dwCoolEnd = 1400;
    player.m_MagicData.Add(known);
    player.m_dwCurTime = 1200;  // half the cool-down has run
    test::EventLog().clear();
    window = new test::Probe("w");
    g_pMainWnd->AddControl(window, 0);
    window->Create(g_pMainWnd, 0, 0, 128, 48, CS_FILLBACK, 0xFF303850, nullptr);
  }
  void TearDown() override {
    CMsgBoxMgr::Clear();
    gui_test::DrivenFrameTest::TearDown();
    g_pGameNet = nullptr;
    g_pCharacter = nullptr;
  }
  CCtrlSkillButton* AddSkill(int x, BYTE state, BYTE enabled, BYTE count) {
    auto* b = new CCtrlSkillButton;
    window->AddControl(b, 0);
    b->Create(window, x, 4, 2);
    b->SetEnable(enabled);
    b->m_byState = state;
    b->m_byCount = count;
    return b;
  }
  CCtrlPetSkillBt* AddPetSkill(int x, WORD value) {
    auto* b = new CCtrlPetSkillBt;
    window->AddControl(b, 0);
    b->Create(window, x, 4, 20, 20, CS_BUTTON, 0xFFFFFFFF, nullptr);
    b->SetSkillValue(value);
    b->m_nDisplayKind = 2;  // no level number
    return b;
  }
  // Runs frames while the texture manager loads what they ask for.
  std::string Notices() {
    std::string out;
    for (const std::string& e : test::EventLog())
      if (e.find(":5") != std::string::npos) out += (out.empty() ? "" : " ") + e;
    return out;
  }

  CCharacter player;
  CGameNet net{1, nullptr, 1124, 51};
  test::Probe* window = nullptr;
};

TEST_F(SkillButtonFrameTest, FacesCoolDownBadgeDragAndTheRidingAlert) {
  AddSkill(4, 1, 1, 0);                       // cooling down, half way
  CCtrlSkillButton* counted = AddSkill(28, 5, 1, 4);  // the third face with its badge
  counted->m_bNumber = 1;
  AddSkill(52, 2, 0, 3);  // disabled with a count: the third face
  AddPetSkill(76, 8 | 1 << 5);
  CCtrlPetSkillBt* ride = AddPetSkill(100, 20);
  Settle();

  Press(32, 10);  // a drag off the counted button
  RunUntilFrame();
  MouseTo(90, 40);
  RunUntilFrame();
  Release(90, 40);
  RunUntilFrame();
  EXPECT_EQ(Notices(), "w:521(65536) w:513(65536) w:522(65536)");

  ride->m_nDisplayKind = 0;  // clickable; no riding pet released: the click only alerts
  ride->m_nOwnerId = 1;
  Click(105, 10);
  RunUntilFrame();
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装");
  EXPECT_TRUE(PendingPayloads(net).empty());

  MouseTo(120, 44);
  SetTime(2000);
  Settle();
  ExpectGuiGolden("skill_buttons", "tests/controls/golden/");
}

}  // namespace skill_button_frame_test
