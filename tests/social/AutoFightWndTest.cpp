// The auto-fight windows on the whole input road (window messages through
// the platform queue into the frame loop) and the real renderer: the
// contract's "6小时" link sends one request and closes the window; digits
// typed into a threshold edit are stored capped; golden frames of the
// contract window and the three settings pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/DrivenFrameFixture.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "support/platform/Golden.h"
#include "social/HandsFreeFixture.h"
#include "world/AutoFight.h"
#include "social/AutoFightWnds.h"
#include "world/Character.h"

namespace {

// The windows run under a real main window while the globals they use point at this fixture's own
// net and player and at a CGlobalData made anew for each test. Input is queued, so a test clicks
// or types, runs frames until the effect shows, and only then checks the stored settings or the
// payloads waiting in the net.
class AutoFightWndTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    // Both states of frame 43 get a picture, and the pack is filled completely before StartDriven
    // receives it.
    for (int state = 0; state < 2; state++) pack.Add(GetWindowFrameTexId(43, state), gui_test::Framed(480, 180, 0xFFFF, 0xF236));
    gui_test::AddHandsFreePictures(pack);
    StartDriven(pack, 800, 600);
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pGameNet = &net;
    g_pGlobalData = new CGlobalData;
    g_pCharacter = &player;
    // The two maxima differ, so a threshold capped by the wrong one would show; 1200 is the cap
    // expected for threshold 0.
    player.SetInfoU16(PLAYER_HP_MAX, 1200);
    player.SetInfoU16(PLAYER_MP_MAX, 300);
  }
  void TearDown() override {
    if (hands) {
      // The settings window goes first, while the player, the net and the main window are still in
      // place.
      g_pMainWnd->RemoveControl(reinterpret_cast<CControl**>(&hands));
    }
    g_pGameNet = nullptr;
    g_pCharacter = nullptr;
    gui_test::DrivenFrameTest::TearDown();
    // Freed only after the base teardown, so the settings stay valid while that runs.
    test::Free(g_pGlobalData);
  }
  // Makes the window directly rather than by WND_HANDS_FREE, so a test can choose the first page.
  // Call it once per test: hands keeps a single window for TearDown to remove.
  CHandsFreeWndS* OpenSettings(int page) {
    hands = new CHandsFreeWndS;
    g_pMainWnd->AddControl(hands, -1);
    hands->Create(g_pMainWnd, page);
    return hands;
  }

  CGameNet net{1, nullptr, 1124, 51};
  CCharacter player;
  CHandsFreeWndS* hands = nullptr;
};

TEST_F(AutoFightWndTest, SixHoursSendsOneContractRequestAndCloses) {
  g_pMainWnd->Msg(WND_DARK_CONTRACT, 1, 0);
  auto* wnd = static_cast<CDarkContractWnd*>(g_pMainWnd->m_pDarkContract);
  ASSERT_NE(wnd, nullptr);
  Settle();
  ExpectGuiGolden("dark_contract", "tests/social/golden/");
  // The link's rectangle is relative to the window, so the click adds the window's screen position
  // and lands 4 pixels inside the corner. Neither this reference nor wnd may be used once the
  // window has closed.
  const tagTextLink& six = wnd->m_Links.Links()[1];
  Click(wnd->m_nScreenX + six.left + 4, wnd->m_nScreenY + six.top + 4);
  ASSERT_TRUE(FramesUntil([] { return g_pMainWnd->m_pDarkContract == nullptr; }));
  const std::vector<std::string> sent = PendingPayloads(net);
  ASSERT_EQ(sent.size(), 1u);
  // Numbers are little-endian: 1104 is 0x0450 and so appears as 50 04, followed by 06 00 for the
  // hours. Bytes after the tenth are not compared.
  EXPECT_EQ(sent[0].substr(0, 10), std::string("\x01\0\0\0\x50\x04\x06\0\0\0", 10));  // 1104: contract 1, 6 hours

  // "离开" only closes.
  g_pMainWnd->Msg(WND_DARK_CONTRACT, 1, 0);
  // Fetched again, because the first window is gone.
  wnd = static_cast<CDarkContractWnd*>(g_pMainWnd->m_pDarkContract);
  ASSERT_NE(wnd, nullptr);
  RunUntilFrame();
  const tagTextLink& leave = wnd->m_Links.Links()[3];
  Click(wnd->m_nScreenX + leave.left + 4, wnd->m_nScreenY + leave.top + 4);
  ASSERT_TRUE(FramesUntil([] { return g_pMainWnd->m_pDarkContract == nullptr; }));
  // Reading the payloads does not remove them, so a count still at 1 means that leaving sent
  // nothing.
  EXPECT_EQ(PendingPayloads(net).size(), 1u);
}

TEST_F(AutoFightWndTest, DigitsTypedIntoTheThresholdsAreStoredCapped) {
  CHandsFreeWndS* wnd = OpenSettings(1);
  Settle();
  ExpectGuiGolden("hands_free_page1", "tests/social/golden/");
  ASSERT_NE(wnd->m_pEdits[0], nullptr);
  ClickOn(wnd->m_pEdits[0]);
  Type("99999");
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pEdits[0]->GetText()).size() >= 5; }))
      << wnd->m_pEdits[0]->GetText() << " at " << wnd->m_pEdits[0]->m_nScreenX << "," << wnd->m_pEdits[0]->m_nScreenY
      << " focus " << (g_pMainWnd->GetFocusControl() == wnd->m_pEdits[0]);
  // 99999 is lowered to the player's maximum of 1200 in the stored value, while the edit was seen
  // holding at least five characters.
  EXPECT_EQ(g_pGlobalData->m_AutoPick.GetAutoDrinkValue(0), 1200);
  // The pet's vigour is not capped; a tenth digit is not taken.
  ClickOn(wnd->m_pEdits[2]);
  // A character already in the edit would use up one of its nine places, so one is deleted first.
  Key(VK_BACK);
  Type("12345678901");
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pEdits[2]->GetText()).size() >= 9; }));
  // The wait above ends at nine digits; one more frame gives a tenth the chance to show up wrongly
  // in the value.
  RunUntilFrame();
  EXPECT_EQ(g_pGlobalData->m_AutoPick.GetAutoDrinkValue(2), 123456789);
}

TEST_F(AutoFightWndTest, TheSettingsPagesShowTheFlags) {
  // Shifts bind tighter than the bar, so this sets bits 7 and 12. It comes before the window is
  // opened, whose boxes are to show them.
  g_pGlobalData->m_AutoPick.m_dwFlags = 1u << 7 | 1u << 12;
  CHandsFreeWndS* wnd = OpenSettings(0);
  Settle();
  ExpectGuiGolden("hands_free_page0", "tests/social/golden/");
  ASSERT_NE(wnd->m_pBoxes[7], nullptr);
  EXPECT_EQ(wnd->m_pBoxes[7]->GetState(), 1);
  EXPECT_EQ(wnd->m_pBoxes[11]->GetState(), 0);
  // Ticking "全部捡取" clears "选择捡取".
  ClickOn(wnd->m_pBoxes[11]);
  // Flag 11 is set by the queued click, so frames must run before flag 12 can be checked.
  ASSERT_TRUE(FramesUntil([] { return g_pGlobalData->m_AutoPick.IsAutoFlagOn(11) != 0; }));
  EXPECT_EQ(g_pGlobalData->m_AutoPick.IsAutoFlagOn(12), 0);
  wnd->Msg(1333, 0, 0);
  EXPECT_EQ(wnd->m_pBoxes[12]->GetState(), 0);
  wnd->SwitchToPage(2);
  Settle();
  ExpectGuiGolden("hands_free_page2", "tests/social/golden/");
  wnd->SwitchToPage(0);
  // The box is looked up and checked again after the page changes; its tick must come back from
  // the stored flag.
  ASSERT_NE(wnd->m_pBoxes[11], nullptr);
  EXPECT_EQ(wnd->m_pBoxes[11]->GetState(), 1);
}

TEST_F(AutoFightWndTest, TheSkillOptionsStandAtTheirPlacesAndTick) {
  g_pGlobalData->m_AutoPick.m_dwFlags = 0;
  // Opened this way the window belongs to m_pHandsFree and hands stays null, so the test closes it
  // itself at the end.
  g_pMainWnd->Msg(WND_HANDS_FREE, 1, 0);  // as the HUD's button opens it
  auto* wnd = static_cast<CHandsFreeWndS*>(g_pMainWnd->m_pHandsFree);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->IsKindOf(&CHandsFreeWndS::s_TagClass));
  Settle();
  gui_test::ExpectHandsFreeSkillPlaces(*wnd);
  // A fatal failure inside the helper returns only from the helper; this check stops the test as
  // well.
  ASSERT_FALSE(HasFatalFailure());
  // A click on "智能叉叉波" ticks it.
  ClickOn(wnd->m_pBoxes[1]);
  ASSERT_TRUE(FramesUntil([] { return g_pGlobalData->m_AutoPick.IsAutoFlagOn(1) != 0; }));
  EXPECT_EQ(wnd->m_pBoxes[1]->GetState(), 1);
  EXPECT_EQ(g_pGlobalData->m_AutoPick.IsAutoFlagOn(2), 0);
  g_pMainWnd->Msg(WND_HANDS_FREE, 0, 0);
  EXPECT_EQ(g_pMainWnd->m_pHandsFree, nullptr);
}

}  // namespace
