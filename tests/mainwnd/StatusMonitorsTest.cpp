// The player and pet monitors: the pet portrait table, the status line's
// countdown, the pet call over empty and busy slots, the casting test and its
// use by 796, the pet change that asks the root for 796, and the clicks on
// the portraits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/character/PetPortraits.h"
#include "model/chat/TalkMgr.h"
#include "data/Good.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/Stream.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/StatusMonitors.h"
#include "support/app/GuiHarness.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Character.h"

namespace status_monitors_test {

constexpr WORD kGoodOperate = 1000;
constexpr WORD kPetSkillRequest = 1299;
constexpr UINT kMonitorCtrlKey = 17;

class StatusMonitorsTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    g_bPetPackRequest = 0;
    HudTest::TearDown();
  }
  CPetMonitorWnd* PetMonitor() {
    m_pRoot->OpenMember(m_pRoot->m_pPetMonitor, "CPetMonitorWnd", 0, 0, false);
    return static_cast<CPetMonitorWnd*>(m_pRoot->m_pPetMonitor);
  }
  // A pet in slot i of the two carried pets; state byte 1 marks it out.
  tagGood& Pet(int slot, DWORD serial, BYTE state, int looks = 0) {
    tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS + slot];
    pet.Clear(0);
    pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    pet.SetSerial(serial);
    pet.SetPetMood(state);
    pet.SetLooks(looks);
    return pet;
  }
  // The serials of the pets the pack operations sent used, then forgets
  // them and ends the waiting for the server's answer.
  std::vector<int32_t> TakeCalls() {
    std::vector<int32_t> calls;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type != kGoodOperate) continue;
      EXPECT_EQ(r.p1, 3 | 253 << 8);  // from the pets to use
      calls.push_back(r.recog);
    }
    ForgetSent();
    m_Player.m_SelfHelper.EndSubmit();
    return calls;
  }
};

TEST_F(StatusMonitorsTest, ThePetPortraitFollowsItsAppearanceAndState) {
  const struct {
    int looks;
    BYTE state;
    bool pressed;
    int picture;
  } cases[] = {
      {0, 0, false, 1356},                // 3 d + 1355, offset 1
      {0, 0, true, 1355},                 // pressed: offset 0
      {5, 1, false, 1370 + 3 + 96},       // appearances 0-9 take 96 more with a state
      {9, 2, false, 1382 + 5 + 96},
      {9, 4, false, 1382 + 4 + 96},
      {9, 3, true, 1382},
      {10, 1, false, 3594 + 3},           // 6 d + 3534
      {26, 7, false, 3690 + 1},           // another state: offset 1
      {27, 0, false, 6900 + 1},           // 6 d + 6738
      {41, 2, false, 6984 + 5},
      {42, 0, false, 6984 + 1},           // 42 and 43 share one picture
      {43, 4, false, 6984 + 4},
      {44, 0, false, 7002 + 1},
      {59, 0, false, 7092 + 1},
      {60, 0, false, 8200 + 1},           // 6 d + 7840
      {89, 0, false, 8374 + 1},
      {90, 0, false, 7278 + 1},           // 6 d + 6738
      {92, 0, false, 7290 + 1},
      {93, 0, false, 7600 + 1},           // 6 d + 7042
      {107, 0, false, 7684 + 1},
      {108, 0, false, 11100 + 1},         // 6 d + 10452
      {6001, 0, false, 101 * 6 + 7042 + 1},  // 6001 and above count from 5900
      {6008, 1, false, 108 * 6 + 10452 + 3},
      {6005, 1, false, 105 * 6 + 7042 + 3},
  };
  for (const auto& c : cases) {
    tagGood& pet = Pet(0, 77, c.state, c.looks);
    EXPECT_EQ(CPetMonitorWnd::GetPetIconPicture(&pet, c.pressed), c.picture) << c.looks << "/" << int(c.state);
  }
  EXPECT_EQ(CPetMonitorWnd::GetPetIconPicture(nullptr, false), 1356);
  EXPECT_EQ(CPetMonitorWnd::GetPetIconPicture(nullptr, true), 1355);
}

TEST_F(StatusMonitorsTest, TheStatusLineCountsItsSecondsDown) {
  tagTalkLine line;
  line.pszText = "孵化";
  line.dwTick = 0xFFFFF000;  // across the tick's wrap
  line.nFlags = 10;
  const struct {
    DWORD elapsed;
    const char* text;
  } cases[] = {
      {0, "孵化10"},    {999, "孵化10"},  {1000, "孵化9"},  {1001, "孵化9"},
      {9001, "孵化1"},  {9999, "孵化1"},  {10000, "孵化0"}, {10001, "孵化"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CPetMonitorWnd::PetStateText(line, line.dwTick + c.elapsed), c.text) << c.elapsed;
  }
  line.nFlags = 0;
  EXPECT_EQ(CPetMonitorWnd::PetStateText(line, line.dwTick), "孵化");
  // The notice ring keeps the newest pet line, with its colour from the palette.
  CTalkMgr& talk = global.m_TalkMgr;
  EXPECT_EQ(talk.GetTalk(10)->GetCount(), 0);
  talk.PushLineMsg(10, "first", 251, 0, 5);
  talk.PushLineMsg(11, "info", 251);
  talk.PushLineMsg(10, "second", 251, 0, 7);
  ASSERT_EQ(talk.GetTalk(10)->GetCount(), 1);
  EXPECT_STREQ(talk.GetTalk(10)->GetLine(0)->pszText, "second");
  EXPECT_EQ(talk.GetTalk(10)->GetLine(0)->nFlags, 7);
  EXPECT_EQ(talk.GetTalk(10)->GetLine(0)->dwColor, g_EngineSettings.Color(251));
  EXPECT_EQ(talk.GetTalk(10)->GetLine(1), nullptr);
  EXPECT_EQ(talk.GetTalk(11)->GetCount(), 0);
}

TEST_F(StatusMonitorsTest, CallingThePetSkipsOneEmptySlotAndMovesOnFromABusyPet) {
  CPetMonitorWnd* monitor = PetMonitor();
  ASSERT_NE(monitor, nullptr);
  using Calls = std::vector<int32_t>;
  // Every slot empty: nothing is sent and the index stays.
  monitor->CallPet();
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(monitor->m_nCallIndex, 0);

  // The first pet is out: it is the one called, and the next call moves on.
  Pet(0, 501, 1);
  Pet(1, 502, 0);
  monitor->CallPet();
  EXPECT_EQ(TakeCalls(), Calls{501});
  EXPECT_EQ(monitor->m_nCallIndex, 1);
  // (Each operation takes its pet out of the slot until the answer.)
  Pet(0, 501, 1);
  monitor->CallPet();
  EXPECT_EQ(TakeCalls(), Calls{502});
  Pet(1, 502, 0);
  monitor->CallPet();
  EXPECT_EQ(TakeCalls(), Calls{502});
  EXPECT_EQ(monitor->m_nCallIndex, 1);

  // A busy pet in the last slot wraps the index to the first.
  Pet(1, 502, 2);
  monitor->CallPet();
  EXPECT_EQ(TakeCalls(), Calls{502});
  EXPECT_EQ(monitor->m_nCallIndex, 0);

  // An empty slot passes the call to the next slot only, and keeps the index.
  m_Player.m_Items[PACKS_PET_EGGS].Clear(0);
  Pet(1, 502, 0);
  monitor->CallPet();
  EXPECT_EQ(TakeCalls(), Calls{502});
  EXPECT_EQ(monitor->m_nCallIndex, 0);

  // While an item operation awaits its answer nothing is sent; Ctrl+A calls.
  Pet(1, 502, 0);
  monitor->CallPet();
  Pet(1, 502, 0);
  ForgetSent();
  monitor->CallPet();
  EXPECT_TRUE(Sent().empty());
  m_Player.m_SelfHelper.EndSubmit();
  Chord(kMonitorCtrlKey, 'A');
  EXPECT_EQ(TakeCalls(), Calls{502});
}

TEST_F(StatusMonitorsTest, TheCastingBitOfTheFirstMatchingSkillDecides) {
  EXPECT_FALSE(PetIsCastingSkill(1));  // no pet
  tagGood& pet = Pet(0, 600, 1);
  auto setSkill = [&pet](int slot, WORD word) {
    pet.m_byWire[GOOD_OFS_PET_SKILLS + 2 * slot] = static_cast<BYTE>(word);
    pet.m_byWire[GOOD_OFS_PET_SKILLS + 2 * slot + 1] = static_cast<BYTE>(word >> 8);
  };
  setSkill(3, 0x0041);  // skill 1, casting
  setSkill(5, 0x0002);
  setSkill(7, 0x0042);  // a later slot of skill 2 is not read
  EXPECT_TRUE(PetIsCastingSkill(1));
  EXPECT_FALSE(PetIsCastingSkill(2));
  EXPECT_FALSE(PetIsCastingSkill(9));
  // 796 kind 0 with data ends the running cast.
  ForgetSent();
  Send(WND_PET_SUB, 0, 1);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, kPetSkillRequest);
  EXPECT_EQ(sent[0].recog, 600);
  EXPECT_EQ(sent[0].p1, 1);
  EXPECT_EQ(sent[0].p2, 1);
  setSkill(3, 0x0001);
  ForgetSent();
  Send(WND_PET_SUB, 0, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StatusMonitorsTest, ANewCurrentPetAsksTheRootForThePetPack) {
  CPetMonitorWnd* monitor = PetMonitor();
  monitor->Draw();
  EXPECT_EQ(g_bPetPackRequest, 0);  // no pet, as before
  EXPECT_EQ(monitor->m_pPet, nullptr);
  Pet(1, 700, 1);
  monitor->Draw();
  EXPECT_EQ(g_bPetPackRequest, 1);
  EXPECT_EQ(monitor->m_pPet, &m_Player.m_Items[PACKS_PET_EGGS + 1]);
  g_bPetPackRequest = 0;
  monitor->Draw();
  EXPECT_EQ(g_bPetPackRequest, 0);
  m_Player.m_Items[PACKS_PET_EGGS + 1].Clear(0);
  monitor->Draw();
  EXPECT_EQ(g_bPetPackRequest, 1);
  EXPECT_EQ(monitor->m_dwLastPet, 0u);
}

TEST_F(StatusMonitorsTest, PortraitClicksOpenTheEquipmentAndThePetWindow) {
  // The pet monitor's portrait mask: the left half of its 40 x 20 frame.
  packwriter::Bytes bits;
  for (int y = 0; y < 20; y++) {
    for (int byte = 0; byte < 5; byte++) bits.push_back(byte < 2 ? 0xFF : byte == 2 ? 0xF0 : 0x00);
  }
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir.Path(), "mask", 3143, "tex", bits));
  CStream* stream = g_pStream ? nullptr : (g_pStream = new CStream);
  CPetMonitorWnd* monitor = PetMonitor();
  ASSERT_EQ(monitor->m_nWidth, 40);
  EXPECT_EQ(monitor->m_nScreenX, 167);  // the class position is 1-based
  EXPECT_TRUE(monitor->InPortrait(19, 10));
  EXPECT_FALSE(monitor->InPortrait(20, 10));
  // Outside the portrait the click goes to the window as usual.
  Click(monitor->m_nScreenX + 30, monitor->m_nScreenY + 10);
  EXPECT_EQ(m_pRoot->m_pPetWnd, nullptr);
  Click(monitor->m_nScreenX + 5, monitor->m_nScreenY + 10);
  EXPECT_NE(m_pRoot->m_pPetWnd, nullptr);

  m_pRoot->OpenMember(m_pRoot->m_pPlayerMon, "CPlayerMonWnd", 0, 0, false);
  auto* player = static_cast<CPlayerMonWnd*>(m_pRoot->m_pPlayerMon);
  ASSERT_NE(player->m_pPortrait, nullptr);
  EXPECT_EQ(player->m_nScreenX, 0);
  player->m_pPortrait->OnClick(0);
  EXPECT_NE(Auto(AUTO_CHAR_EQUIP), nullptr);
  if (stream) {
    m_pRoot->CloseMember(m_pRoot->m_pPetMonitor);
    delete stream;
    g_pStream = nullptr;
  }
}

}  // namespace status_monitors_test
