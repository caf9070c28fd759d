// The volcano team's protection: the team window's button rule and click,
// and the four windows about a member with the requests they send.
#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "model/events/VolcanoIsland.h"
#include "events/VolcanoProtection.h"
#include "controls/CtrlTemplateIcon.h"
#include "gui/CtrlButton.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Checks which button a team row offers and where a click on it leads, then walks the windows
// about one member up to the request that each sends. The script slots used here hold the same
// tagged text, so a window's text proves that the member's name reached it. The second test opens
// a window with a packed position, hands it the name through message 7, presses a button by index
// and compares the pending payloads with Oper. Sent requests are dropped before each checked
// press, and a frame runs before looking for the window that a press closes or opens.
class VolcanoProtectionTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    for (int slot = 7; slot <= 10; slot++) g_XmlVolcanoMgr.m_strScripts[slot] = "about [TargetName]";
    g_VolcanoTeamAdcMgr.AddMember("ann");
  }
  // A window of another class gives null just as a missing one does, so the result needs a check
  // before use.
  template <class T>
  T* Wnd(UINT code) {
    return dynamic_cast<T*>(Auto(code));
  }
  void Press(CVolcanoProtectBaseWnd* wnd, int index) {
    // A failed ASSERT_NE leaves only this helper; the calling test carries on without the click.
    ASSERT_NE(wnd, nullptr);
    ASSERT_NE(wnd->m_pButtons[index], nullptr);
    Click(wnd->m_pButtons[index]->m_nScreenX + 2, wnd->m_pButtons[index]->m_nScreenY + 2);
  }
  // The operation is the third header argument, and the name follows as plain bytes without a
  // terminator.
  static std::string Oper(int op, const std::string& name) { return gamescript::Message(856, 0, static_cast<uint16_t>(op)) + name; }
};

TEST_F(VolcanoProtectionTest, TheTeamRowButtonFollowsTheStateCoinsAndAltar) {
  // The 30 seconds given to UpdateTeam run from this tick, so it has to be set before the first
  // update.
  m_Player.m_dwFrameTick = 10000;
  const struct {
    const char* name;
    int subType;
    DWORD coins;
    bool self;
    BYTE altar;
    int look;
    bool shown;
  } cases[] = {
      {"state 2 for another with coins", 4, 2, false, 1, 727, true},
      {"state 2 for oneself", 4, 2, true, 1, 727, false},
      {"state 2 without coins", 4, 0, false, 1, 727, false},
      {"state 2 outside the altar stage", 4, 2, false, 0, 727, false},
      {"state 3", 3, 0, false, 1, 736, true},
      {"state 3 outside the altar stage", 3, 0, false, 0, 736, false},
      {"state 0", 1, 2, false, 1, 726, false},
      {"state 1", 2, 2, false, 1, 0, false},
  };
  for (const auto& c : cases) {
    // The subtype is not the state number in the case names: 1, 2, 3 and 4 stand for states 0, 1,
    // 3 and 2.
    g_VolcanoTeamAdcMgr.UpdateTeam("ann", c.subType, 30);
    g_VolcanoIslandMgr.m_dwCoinTotal = c.coins;
    g_VolcanoIslandMgr.m_byAltar = c.altar;
    const SVolcanoTeamButton button = VolcanoTeamRowButton("ann", c.self);
    EXPECT_EQ(button.nLook, c.look) << c.name;
    EXPECT_EQ(button.bShown, c.shown) << c.name;
    // Only a shown 727 button carries seconds; state 3 is shown with 736 and has none.
    EXPECT_EQ(button.bSeconds, c.shown && c.look == 727) << c.name;
  }
  g_VolcanoTeamAdcMgr.UpdateTeam("ann", 4, 30);
  // The last update came at tick 10000, so one second later 30 - 1 = 29 seconds remain.
  m_Player.m_dwFrameTick = 11000;
  EXPECT_EQ(VolcanoTeamRowButton("ann", false).dwSeconds, 29u);
  EXPECT_EQ(VolcanoTeamRowButton("nobody", false).nLook, 0);

  // Clicks: state 2 protects at once; state 3 opens the unprotection window.
  ForgetSent();
  VolcanoTeamRowClick("ann", 300, 200);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{Oper(4, "ann")});
  g_VolcanoTeamAdcMgr.UpdateTeam("ann", 3, 0);
  VolcanoTeamRowClick("ann", 300, 200);
  auto* unprotect = Wnd<CUnprotectionWnd>(AUTO_UNPROTECTION);
  ASSERT_NE(unprotect, nullptr);
  EXPECT_EQ(unprotect->m_strText, "about ann");
  EXPECT_EQ(unprotect->m_nPosX, 300);
  EXPECT_EQ(unprotect->m_nPosY, 200);
}

TEST_F(VolcanoProtectionTest, TheWindowsSendTheirRequestsForTheirMember) {
  // The data packs y in the high word and x in the low word: 0x00C8 is 200 and 0x0190 is 400.
  Send(AUTO_PROTECTION, AUTO_TYPE_OPEN, 0x00C80190);
  Send(AUTO_PROTECTION, 7, reinterpret_cast<intptr_t>("ann"));
  auto* protect = Wnd<CProtectionWnd>(AUTO_PROTECTION);
  ASSERT_NE(protect, nullptr);
  EXPECT_EQ(protect->m_strText, "about ann");
  // Side picture 7703 (40 x 20) left of the window: 39 right, 100 up.
  EXPECT_EQ(protect->m_nX, 400 + 39);
  EXPECT_EQ(protect->m_nY, 200 - 100);
  ForgetSent();
  Press(protect, 0);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{Oper(1, "ann")});
  Frame();
  EXPECT_EQ(Auto(AUTO_PROTECTION), nullptr);

  // 728: the detail at the same place, already about the member.
  Send(AUTO_PROTECTION, AUTO_TYPE_OPEN, 0x00C80190);
  Send(AUTO_PROTECTION, 7, reinterpret_cast<intptr_t>("ann"));
  Press(Wnd<CProtectionWnd>(AUTO_PROTECTION), 1);
  Frame();
  auto* detail = Wnd<CProtectionDetailWnd>(AUTO_PROTECTION_DETAIL);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(Auto(AUTO_PROTECTION), nullptr);
  EXPECT_EQ(detail->m_strText, "about ann");
  EXPECT_EQ(detail->m_nPosX, 400);
  EXPECT_EQ(detail->m_nPosY, 200);
  ForgetSent();
  Press(detail, 0);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{Oper(2, "ann")});

  // Unprotection, its confirmation, buying a coin or confirming.
  for (int index : {0, 1}) {
    Send(AUTO_UNPROTECTION, AUTO_TYPE_OPEN, 0x00C80190);
    Send(AUTO_UNPROTECTION, 7, reinterpret_cast<intptr_t>("ann"));
    Press(Wnd<CUnprotectionWnd>(AUTO_UNPROTECTION), 0);
    Frame();
    auto* confirm = Wnd<CConfirmUnprotectionWnd>(AUTO_CONFIRM_UNPROTECTION);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->m_strText, "about ann");
    ASSERT_NE(confirm->m_pIcon, nullptr);
    EXPECT_EQ(confirm->m_pIcon->m_nTemplate, 3121);
    ForgetSent();
    Press(confirm, index);
    EXPECT_EQ(PendingPayloads(*net),
              std::vector<std::string>{index == 0 ? gamescript::Message(848, 0, 3121, 0, 1) : Oper(3, "ann")});
    Frame();
    EXPECT_EQ(Auto(AUTO_CONFIRM_UNPROTECTION), nullptr);
  }
}

}  // namespace
}  // namespace events_test
