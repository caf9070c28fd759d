// The shortcut bar drawn by the real renderer on the headless device, the
// right edge of a screen 800 pixels wide: page 0 with its quick-use slots and
// page 2 with a bound skill, as golden images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/DrivenFrameFixture.h"
#include "mainwnd/AccelWnd.h"
#include "mainwnd/MainWnd.h"
#include "support/platform/Golden.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace accel_golden_test {

constexpr int kNarrowBarFrame = 175;
constexpr int kBoundSkill = 2;

class AccelGoldenTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    g_pCharacter = &player;
    packwriter::PackWriter pack;
    // The second state's picture is drawn again over the slots: a rim only.
    pack.Add(GetWindowFrameTexId(kNarrowBarFrame, 0), gui_test::Framed(44, 270, 0xFFFF, 0xF236));
    pack.Add(GetWindowFrameTexId(kNarrowBarFrame, 1), gui_test::Framed(44, 270, 0xFF0F, 0x0000));
    const SMagicRecord* record = player.m_MagicData.GetMagic(kBoundSkill);
    ASSERT_NE(record, nullptr);
    for (int i = 0; i < 3; i++) {
      pack.Add(static_cast<int>(record->dwIcon) + i, gui_test::Framed(32, 32, 0xFFF0, static_cast<uint16_t>(0xF4A4 + i * 0x111)));
    }
    StartDriven(pack, 800, 600);
    tagKnownSkill entry;
    std::memset(entry.m_byBody, 0, sizeof entry.m_byBody);
    entry.m_byBody[0] = kBoundSkill;
    entry.m_byBody[2] = 3;
    entry.m_byBody[3] = 9;
    entry.m_byBody[30] = OWNER_PLAYER;
    player.m_MagicData.Add(entry);
    player.GetSkillKeyRecord()[8] = kBoundSkill;  // key 9: the second slot of page 2
  }
  void TearDown() override {
    gui_test::DrivenFrameTest::TearDown();
    g_pCharacter = nullptr;
  }
  // The screen's right 60 columns from row 190 down.
  void ExpectBar(const std::string& name) {
    const std::vector<uint32_t> all = BackBuffer();
    constexpr int kLeft = 740, kTop = 190;
    std::vector<uint32_t> part;
    for (int y = kTop; y < m_nHeight; y++) {
      for (int x = kLeft; x < m_nWidth; x++) part.push_back(all[static_cast<size_t>(y) * m_nWidth + x] | 0xFF000000u);
    }
    ExpectGolden(name, part, m_nWidth - kLeft, m_nHeight - kTop, "tests/mainwnd/golden/");
  }

  CCharacter player;
};

TEST_F(AccelGoldenTest, PagesZeroAndTwo) {
  g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  g_pMainWnd->Msg(WND_ACCEL, 1, 0);
  CAccelWndQ* bar = GetAccelWnd();
  ASSERT_NE(bar, nullptr);
  Settle();
  ExpectBar("accel_page0");
  g_pMainWnd->Msg(WND_ACCEL, 2, 2);
  ASSERT_EQ(bar->m_nCurPage, 2);
  Settle();
  ExpectBar("accel_page2");
}

}  // namespace accel_golden_test
