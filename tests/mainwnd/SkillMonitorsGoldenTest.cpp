// The skill window (the tree of profession 1 with its known and bound
// skills, then the skills to learn) and the two status monitors (the
// player's bars and the pet's bars, portrait and status line with its
// countdown) drawn by the real renderer on the headless device, as golden
// images. Regenerate them on purpose with ORVEK_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/DrivenFrameFixture.h"
#include "mainwnd/KnownSkill.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/SkillWnd.h"
#include "mainwnd/StatusMonitors.h"
#include "model/character/PetPortraits.h"
#include "support/platform/Golden.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace skill_monitors_golden_test {

using gui_test::Block;
using gui_test::Framed;

// A 16-bit colour per picture number, so each picture shows as itself.
uint16_t SkillShade(int n) { return static_cast<uint16_t>(0x8000 | ((n * 7919) & 0x7FFF)); }

constexpr int kSkillFrame = 66;
constexpr int kPlayerMonFrame = 146, kPetMonFrame = 77;
constexpr int kPetLooks = 10;

class SkillMonitorsGoldenTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    g_pCharacter = &player;
    g_pGlobalData = &global;
    CSkillWndS::ClassValues() = SWindowClassValues{0, 0, kSkillFrame};
    packwriter::PackWriter pack;
    for (int page = 0; page < 2; page++) {
      pack.Add(GetWindowFrameTexId(kSkillFrame + page, 0), Framed(330, 530, 0xFFFF, 0x9CE7));
    }
    pack.Add(3221, Framed(320, 520, 0xFE00, 0x8C63));  // the tree of profession 1
    pack.Add(3256, Framed(60, 20, 0xFFFF, SkillShade(3256)));
    pack.Add(3300, Framed(40, 40, 0xFFFF, 0x8000));  // the skill buttons' frame
    pack.Add(3216, Framed(16, 14, 0xFFE0, 0x8000));  // the badges
    for (int d = 0; d < 10; d++) pack.Add(3101 + d, Framed(9, 12, 0xFFFF, SkillShade(3101 + d)));
    for (int skill : {1, 2, 3, 4}) {
      const SMagicRecord* record = player.m_MagicData.GetMagic(skill);
      ASSERT_NE(record, nullptr);
      for (int i = 0; i < 3; i++) {
        const int id = static_cast<int>(record->dwIcon) + i;
        pack.Add(id, Framed(36, 36, 0xFFFF, SkillShade(id)));
      }
    }
    for (int look : {1, 102, 203, 456}) {
      for (int piece = 0; piece < 3; piece++) {
        pack.Add(GetSkinTexId(look, piece), Framed(look == 456 ? 60 : 24, look == 456 ? 60 : 20, 0xFFFF, SkillShade(look * 3 + piece)));
      }
    }
    pack.Add(GetWindowFrameTexId(kPlayerMonFrame, 0), Framed(170, 75, 0xFFFF, 0x8842));
    pack.Add(GetWindowFrameTexId(kPetMonFrame, 0), Framed(145, 60, 0xFFFF, 0x8428));
    // The pet's portrait: appearance 10 out (state 1) is picture 3534 + 60 + 3.
    pack.Add(PetIconBase(kPetLooks) + 3, Framed(52, 52, 0xFFE0, SkillShade(kPetLooks)));
    pack.Add(CPetMonitorWnd::GetPetIconPicture(nullptr, false), Framed(52, 52, 0x801F, SkillShade(1356)));
    StartDriven(pack, 800, 600);
    // Texts show as marks of their own.
    gui_test::UsePatternFonts(dir.Path() + "/data");
  }
  void TearDown() override {
    gui_test::DrivenFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    CSkillWndS::ClassValues() = SWindowClassValues{0, 0, kSkillFrame};
  }
  void Know(int id, BYTE state, BYTE level, BYTE key) {
    player.m_MagicData.Add(mainwnd_test::KnownSkill(id, state, level, key));
    if (key) player.GetSkillKeyRecord()[key - 1] = static_cast<BYTE>(id);
  }
  void ExpectPart(const std::string& name, int left, int top, int width, int height) {
    const std::vector<uint32_t> all = BackBuffer();
    std::vector<uint32_t> part;
    for (int y = top; y < top + height; y++) {
      for (int x = left; x < left + width; x++) part.push_back(all[static_cast<size_t>(y) * m_nWidth + x] | 0xFF000000u);
    }
    ExpectGolden(name, part, width, height, "tests/mainwnd/golden/");
  }

  CCharacter player;
  CGlobalData global;
};

TEST_F(SkillMonitorsGoldenTest, SkillTreeKnownAndToLearn) {
  g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  player.SetInfoByte(PLAYER_PROFESSION, 1);
  player.SetLevel(20);
  player.m_nSkillPoints = 3;
  player.m_nSkillPoints2 = 12;
  Know(1, 1, 4, 0);
  Know(2, 1, 2, 2);  // bound to F2
  Know(3, 1, 1, 0);
  Know(4, 2, 1, 0);  // to be learnt
  g_pMainWnd->Msg(WND_SKILL, 1, 0);
  auto* wnd = static_cast<CSkillWndS*>(g_pMainWnd->m_pSkillWnd);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_nScreenX, 0);
  Settle();
  ExpectPart("skill_tree", 0, 0, 330, 530);
  wnd->m_pToggle->OnClick(0);  // the skills to learn
  Settle();
  ExpectPart("skill_tree_learn", 0, 0, 330, 530);
}

TEST_F(SkillMonitorsGoldenTest, PlayerAndPetMonitors) {
  g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  player.SetLevel(27);
  player.SetInfoU16(PLAYER_HP, 60);
  player.SetInfoU16(PLAYER_HP_MAX, 100);
  player.SetInfoU16(PLAYER_MP, 30);
  player.SetInfoU16(PLAYER_MP_MAX, 120);
  player.SetInfoByte(PLAYER_VIGOUR, 75);
  player.SetExp(250);
  player.SetInfoU32(PLAYER_EXP_NEXT, 1000);
  tagGood& pet = player.m_Items[PACKS_PET_EGGS];
  pet.Clear(0);
  pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  pet.SetSerial(900);
  pet.SetPetMood(1);
  pet.SetLooks(kPetLooks);
  pet.m_byWire[38] = 40;  // vigour of 80
  pet.m_byWire[56] = 80;
  pet.m_byWire[68] = 90;  // intimacy of 100
  pet.m_byWire[70] = 100;
  pet.m_byWire[72] = 12;  // level
  SetTime(50000);
  global.m_TalkMgr.PushLineMsg(10, "Egg:", 251, 0, 10);
  SetTime(53500);  // 6.5 s of 10 left: 7
  g_pMainWnd->OpenMember(g_pMainWnd->m_pPlayerMon, "CPlayerMonWnd", 0, 0, false);
  g_pMainWnd->OpenMember(g_pMainWnd->m_pPetMonitor, "CPetMonitorWnd", 0, 0, false);
  ASSERT_NE(g_pMainWnd->m_pPetMonitor, nullptr);
  Settle();
  ExpectPart("status_monitors", 0, 0, 320, 80);
  // Without a pet: no bars, the plain portrait.
  pet.Clear(0);
  Settle();
  ExpectPart("status_monitors_no_pet", 0, 0, 320, 80);
}

}  // namespace skill_monitors_golden_test
