// The hand-managed codes with rules of their own: which window each code
// opens or closes, with what argument, what it does to its neighbours and
// which requests it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shop/ShoppingMallWnd.h"
#include "character/ItemServiceWnds.h"
#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "character/PetMiscWnd.h"
#include "character/PetStallWnds.h"
#include "character/SplitWnd.h"
#include "chat/FaceWnd.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "events/ActivityBulletinWnd.h"
#include "events/ActivityForms.h"
#include "events/RegisterSuccess.h"
#include "help/MissionWnd.h"
#include "mainwnd/HandRules.h"
#include "social/LoverWnd.h"
#include "social/MarkWnd.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/MiniZoomMap.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "pk/PKSkillStudyWnd.h"
#include "platform/win32/Clock.h"
#include "social/NameListWnds.h"
#include "social/MasterSearchWnd.h"
#include "social/TeamRooms.h"
#include "support/app/GuiHarness.h"
#include "support/app/MsgBoxes.h"
#include "world/SelfHelper.h"

namespace hand_rules_test {

// Fixture for tests that drive the main window through Send(code, type, data) and then read the
// member pointers of m_pRoot, the windows' own fields and the requests that went out. A null
// member pointer means that the window is closed. Most tests walk a table of rows. Some rows start
// from a clean state made at the top of the loop, others continue from the state the previous row
// left, so check which kind a table is before reordering it.
class HandRulesTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The arena's score (its data and its shown-once alert) lives for the
    // program: every test starts without one, as a new run does.
    CPKMgr::Clear();
  }
  // Undoes state that outlives a test: the score, the team rooms that a test pushes into the
  // singleton, and the narrow-screen flag that the chat bar rows switch. It runs after a failed
  // ASSERT as well, which leaves the test body early. The team members in g_pGameData are not
  // reset here, so the tests that add some clear them themselves.
  void TearDown() override {
    CPKMgr::Clear();
    CTeamMemberMgr::Instance().Clear();
    g_App.bNarrowScreen = 0;
    HudTest::TearDown();
  }
  // Gives a closed window the name "none", so a table can state "closed" and "open as this class"
  // in one column. Returning std::string makes the comparison with a const char* compare text, not
  // addresses.
  static std::string ClassOf(CControl* wnd) { return wnd ? wnd->GetTagClass()->m_szClassName : "none"; }
};

// Each row starts from a known state, sends one code and checks the class that stands in the
// member afterwards, then the argument the window was opened with.
TEST_F(HandRulesTest, NpcTradeCodesCloseOrOpenByCodeTypeAndData) {
  const struct {
    UINT code;
    intptr_t type, data;
    bool openBefore;
    const char* cls;  // the window afterwards
    // Read against m_nMode for a CNpcTradeWndQ and against m_nListKind for a CNpcTradeWndS; rows
    // that end with no window ignore it. With code 781 and type 1 the high word of the data takes
    // part in the choice of class: 0x10002 gives the Q window in mode 10, 0x70004 the S window.
    intptr_t arg;
  } cases[] = {
      {WND_NPC_TRADE_S, 0, 0, true, "none", 0},           // a close request closes
      {WND_NPC_TRADE_Q, 5, 0, true, "none", 0},           // 782 with data 0 closes
      {WND_NPC_TRADE_S, 0, 0, false, "none", 0},          // nothing to close, data 0: nothing
      {WND_NPC_TRADE_Q, 5, 0, false, "none", 0},          // 782 never opens on a close request
      {WND_NPC_TRADE_S, 0, 3, false, "CNpcTradeWndS", 3},  // 781 type 0 with data goes on as an open
      {WND_NPC_TRADE_S, 1, 0x10002, false, "CNpcTradeWndQ", 10},
      {WND_NPC_TRADE_S, 1, 0x70004, false, "CNpcTradeWndS", 4},
      {WND_NPC_TRADE_Q, 4, 1, false, "CNpcTradeWndQ", 4},
      {WND_NPC_TRADE_S, 1, 5, true, "CNpcTradeWndS", 1},   // one open already: it stays
  };
  for (const auto& c : cases) {
    // The rows leave different windows behind, so the member is emptied before the row's own
    // starting state is made.
    m_pRoot->CloseMember(m_pRoot->m_pNpcTrade);
    // Opened directly, not through Send, so that the rule under test does not run during set-up.
    // The argument 1 is the list kind that the last row expects to find unchanged.
    if (c.openBefore) m_pRoot->OpenMember(m_pRoot->m_pNpcTrade, "CNpcTradeWndS", 1, 0, false);
    Send(c.code, c.type, c.data);
    EXPECT_EQ(ClassOf(m_pRoot->m_pNpcTrade), c.cls) << c.code << " " << c.type << " " << c.data;
    // The cast gives null for a closed window or another class, so the check is skipped where it
    // does not apply.
    if (auto* q = dynamic_cast<CNpcTradeWndQ*>(m_pRoot->m_pNpcTrade)) {
      EXPECT_EQ(q->m_nMode, c.arg) << c.code;
    }
    if (auto* s = dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade)) {
      // The condition groups as (arg is 1 or 3) ? arg : 0. Data 3 must therefore show list kind 3,
      // while 0x70004, whose arg is 4, must show 0. In the last row the sent data is 5, yet kind 1
      // is expected, which proves that the open window was not replaced.
      EXPECT_EQ(s->m_nListKind, c.arg == 1 || c.arg == 3 ? c.arg : 0) << c.code << " " << c.type << ": other kinds shop";
    }
  }
}

// Both neighbours are opened first, then one shop code has to close them. The order of the
// expected requests matters too, since the vectors are compared element by element.
TEST_F(HandRulesTest, OpeningANpcTradeEndsTheTradeAndClosesTheOtherPetSale) {
  Send(WND_TRADE, 1, 0);
  // Type 2 leaves the trade open, unlike type 1 of the same code, which ends it. The next line
  // relies on this.
  Send(WND_OTHER_PET_SALE, 2, 0);
  ASSERT_NE(m_pRoot->m_pTradeWnd, nullptr);
  // Opening the trade and the pet sale may have sent requests of their own; dropping them leaves
  // what the shop code sends.
  ForgetSent();
  Send(WND_NPC_TRADE_S, 1, 1);
  EXPECT_EQ(m_pRoot->m_pTradeWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pOtherPetSale, nullptr);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1028, 1015, 1538, 1799}));  // the trade ends; the clothes shop asks its first list; the pack reports itself
  EXPECT_NE(Auto(AUTO_NEW_PACK), nullptr);  // the pack opens beside it
}

// The steps run on one pair of windows without a reset, so every expectation depends on the steps
// before it.
TEST_F(HandRulesTest, TheEnlargedMapHidesTheMiniMapWhileItIsOpen) {
  Send(WND_MINI_MAP, 1, 0);
  EXPECT_EQ(m_pRoot->m_pMiniMap, nullptr);  // only type 0 opens it
  Send(WND_MINI_MAP, 0, 0);
  ASSERT_NE(m_pRoot->m_pMiniMap, nullptr);
  // The mini map opens without taking the focus.
  EXPECT_FALSE(m_pRoot->m_pMiniMap->m_bFocused);
  // Type 1 toggles, type 2 opens or keeps, type 0 closes. Traced: 1 opens, 2 keeps it open, 1
  // closes, 2 opens again, 0 closes, and a second 0 finds nothing to close. The mini map is shown
  // exactly when the enlarged map is closed.
  const struct {
    intptr_t type;
    bool zoomOpen, miniShown;
  } steps[] = {{1, true, false}, {2, true, false}, {1, false, true}, {2, true, false}, {0, false, true}, {0, false, true}};
  for (const auto& s : steps) {
    Send(WND_ZOOM_MAP, s.type, 0);
    EXPECT_EQ(m_pRoot->m_pZoomMap != nullptr, s.zoomOpen) << s.type;
    EXPECT_EQ(m_pRoot->m_pMiniMap->IsShow(), s.miniShown) << s.type;
  }
  // The mini map's code shows it again whatever the type.
  Send(WND_ZOOM_MAP, 2, 0);
  // The enlarged map is open at this point and has hidden the mini map, so being shown again is
  // the work of this code alone.
  Send(WND_MINI_MAP, 5, 0);
  EXPECT_TRUE(m_pRoot->m_pMiniMap->IsShow());
  EXPECT_TRUE(m_pRoot->m_pMiniMap->IsEnable());
  // Type 4 marks the team member of the index; another index removes the mark.
  STeamMember member;
  std::strcpy(member.szName, "Ann");
  // Becomes index 0 of the team list, the index that the next code passes as its data.
  g_pGameData->m_TeamMembers.push_back(member);
  Send(WND_ZOOM_MAP, 4, 0);
  // Guards the static_cast below, which would not notice a different class.
  ASSERT_TRUE(m_pRoot->m_pZoomMap->IsKindOf(&CMiniZoomMapQ::s_TagClass));
  const auto* zoom = static_cast<CMiniZoomMapQ*>(m_pRoot->m_pZoomMap);
  EXPECT_STREQ(zoom->m_szMarkedName, "Ann");
  // Index 77 lies beyond the single member in the list. The name is emptied and the map stays
  // open.
  Send(WND_ZOOM_MAP, 4, 77);
  EXPECT_STREQ(zoom->m_szMarkedName, "");
  // The fixture does not clear the team list, and other tests depend on starting without a team.
  g_pGameData->m_TeamMembers.clear();
  Send(WND_ZOOM_MAP, 0, 0);
  Send(WND_ZOOM_MAP, 3, 0);  // closed: nothing opens
  EXPECT_EQ(m_pRoot->m_pZoomMap, nullptr);
}

// The pet pack and the sub-window are two separate members behind one code. Both attach themselves
// to the pet window's m_TabTargets, and the counts below follow them on and off that list.
TEST_F(HandRulesTest, PetSubWindowsOpenBesideThePetWindow) {
  Send(WND_PET, 1, 0);
  ASSERT_NE(m_pRoot->m_pPetWnd, nullptr);
  // The attachment list and the class coordinates belong to CCtrlWindowS, while the root's members
  // are plain CControl pointers.
  auto* petWnd = static_cast<CCtrlWindowS*>(m_pRoot->m_pPetWnd);
  // Later counts are written relative to this one, so they do not depend on what the pet window
  // attaches by itself.
  const size_t appendix = petWnd->m_TabTargets.size();  // the pet window's own appendix
  // Kind 1: the pet pack under the pet window, attached to it.
  Send(WND_PET_SUB, 1, 0);
  ASSERT_EQ(ClassOf(m_pRoot->m_pPetPack), "CPetPackWndQ");
  EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pPetPack)->GetClassY(), 390);
  EXPECT_EQ(petWnd->m_TabTargets.size(), appendix + 1);
  // Bit 5: kind 6, right of the pet window; the NPC trade closes.
  Send(WND_NPC_TRADE_S, 1, 1);
  // The type is a bit mask here: 0x20 is 1 << 5, and bit 5 gives kind 6. The data is handed on and
  // turns up as the window's value, 9.
  Send(WND_PET_SUB, 0x20, 9);
  ASSERT_EQ(ClassOf(m_pRoot->m_pPetSub), "CPetAdWndQ");
  EXPECT_EQ(static_cast<CPetMiscWndQ*>(m_pRoot->m_pPetSub)->m_nKind, 6);
  EXPECT_EQ(static_cast<CPetMiscWndQ*>(m_pRoot->m_pPetSub)->m_nValue, 9);
  EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pPetSub)->GetClassX(), 330);
  // The shop was opened just before the sub-window so that there was one to close.
  EXPECT_EQ(m_pRoot->m_pNpcTrade, nullptr);
  EXPECT_EQ(petWnd->m_TabTargets.size(), appendix + 2);
  // Kind 0 with data closes the pack, with 0 the sub-window; each detached.
  Send(WND_PET_SUB, 0, 1);
  EXPECT_EQ(m_pRoot->m_pPetPack, nullptr);
  EXPECT_NE(m_pRoot->m_pPetSub, nullptr);
  Send(WND_PET_SUB, 0, 0);
  EXPECT_EQ(m_pRoot->m_pPetSub, nullptr);
  // Back to the starting count: closing must take the window off the list as well, or the pet
  // window would keep a pointer to a window that is gone.
  EXPECT_EQ(petWnd->m_TabTargets.size(), appendix);
}

// Type 1 docks the bar, type 2 sets it apart. The choice is stored in the "ExtraStandAlone"
// setting, as "no" for docked and "yes" for apart, unless the data is non-zero.
TEST_F(HandRulesTest, TheChatBarDocksOrGoesApartAndRemembersTheChoice) {
  // The status the code depends on. The end of the test takes it away and repeats the type 1 that
  // opened the bar in the first row.
  m_Player.m_SelfHelper.SetStatus(6);
  // The bar is closed before every row, so the rows for types 0 and 3 show that these open
  // nothing. In the narrow row the wish for "apart" is stored as "yes" although the bar is docked:
  // what is remembered is the choice, not the outcome.
  const struct {
    const char* name;
    bool narrow;
    intptr_t type, data;
    bool barOpen;
    const char* stored;  // "" unchanged
  } cases[] = {
      {"docked", false, 1, 0, true, "no"},
      {"docked, not remembered", false, 1, 7, true, ""},
      {"apart on a narrow desktop docks", true, 2, 0, true, "yes"},
      {"apart in a window", false, 2, 0, false, "yes"},
      {"closed", false, 0, 0, false, ""},
      {"other types", false, 3, 0, false, ""},
  };
  ASSERT_NE(g_pGameData, nullptr);
  g_pGameData->m_Config.m_bWindowed = 1;
  for (const auto& c : cases) {
    m_pRoot->CloseMember(m_pRoot->m_pExtraMsg);
    // A marker that the code itself does not write. Finding it afterwards means that the setting
    // was left alone, which a leftover "yes" or "no" from the row before could not show.
    SetConfigString("ExtraStandAlone", "unset");
    g_App.bNarrowScreen = c.narrow ? 1 : 0;
    Send(WND_EXTRA_MSG, c.type, c.data);
    EXPECT_EQ(m_pRoot->m_pExtraMsg != nullptr, c.barOpen) << c.name;
    char value[16] = {};
    GetConfigString("ExtraStandAlone", value, sizeof value);
    // Tests the first character of the expected text: a row that gives no value expects the marker
    // to be still there.
    EXPECT_EQ(std::string(value), *c.stored ? c.stored : "unset") << c.name;
  }
  // Without the status bit the code does nothing.
  m_Player.m_SelfHelper.SetStatusWord(0);
  Send(WND_EXTRA_MSG, 1, 0);
  EXPECT_EQ(m_pRoot->m_pExtraMsg, nullptr);
}

// The extension needs the shortcut bar. Types 1 and 5 open it on an arena map with the bar on page
// 2; off the arena, or on page 0, type 1 closes it.
TEST_F(HandRulesTest, TheExtensionBarOpensBesideTheShortcutBar) {
  const struct {
    const char* name;
    bool barOpen, arena;
    int page;
    intptr_t type;
    bool extBefore, extOpen;
  } cases[] = {
      {"type 0 opens", true, false, 0, 0, false, true},
      {"type 0 without the bar opens nothing", false, false, 0, 0, false, false},
      {"type 1 off the arena closes", true, false, 2, 1, true, false},
      {"type 1 in the arena on page 2 opens", true, true, 2, 1, false, true},
      {"type 5 in the arena on page 2 opens", true, true, 2, 5, false, true},
      {"type 1 in the arena on page 0 closes", true, true, 0, 1, true, false},
      {"type 2 in the arena closes", true, true, 2, 2, true, false},
  };
  for (const auto& c : cases) {
    // The extension is closed before the bar it is attached to, then the bar, so each row builds
    // its own pair.
    m_pRoot->CloseMember(m_pRoot->m_pAccelExt);
    m_pRoot->CloseMember(m_pRoot->m_pAccelWnd);
    if (c.barOpen) {
      m_pRoot->OpenMember(m_pRoot->m_pAccelWnd, "CAccelWndQ", 0, 0, false);
      // The page has to be set before the code is sent, because the rule for the arena depends on
      // it.
      static_cast<CCtrlWindowS*>(m_pRoot->m_pAccelWnd)->m_nCurPage = c.page;
    }
    // Map type 21 stands for an arena map in these rows, 0 for an ordinary one.
    m_Player.SetMapPKType(c.arena ? 21 : 0);
    if (c.extBefore) m_pRoot->OpenMember(m_pRoot->m_pAccelExt, "CAccelExtWnd", 0, 0, false);
    Send(WND_ACCEL_EXT, c.type, 0);
    EXPECT_EQ(m_pRoot->m_pAccelExt != nullptr, c.extOpen) << c.name;
    if (c.extOpen) {
      // Opening must attach the extension once. The bar is newly made for each row, so a count
      // above 1 would mean a double attachment.
      EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pAccelWnd)->m_TabTargets.size(), 1u) << c.name;
    }
  }
  // Closing it leaves the bar's other attached windows attached.
  auto* bar = static_cast<CCtrlWindowS*>(m_pRoot->m_pAccelWnd);
  // From here on the test uses the shortcut bar that the last row left open with its extension
  // closed. Appending a row that ends differently would break this part.
  m_pRoot->OpenMember(m_pRoot->m_pSkillWnd, "CSkillWndS", 0, 0, false);
  bar->AddTabTarget(static_cast<CCtrlWindowS*>(m_pRoot->m_pSkillWnd));
  m_Player.SetMapPKType(0);
  Send(WND_ACCEL_EXT, 0, 0);
  // The skill window and the extension are both attached now, so the next code has a choice of
  // entries to remove.
  ASSERT_EQ(bar->m_TabTargets.size(), 2u);
  Send(WND_ACCEL_EXT, 2, 0);
  ASSERT_EQ(bar->m_TabTargets.size(), 1u);
  // Checking the size alone would also pass if the wrong entry had been taken off; this names the
  // one that has to remain.
  EXPECT_EQ(bar->m_TabTargets[0], m_pRoot->m_pSkillWnd);
}

// Without score data the code shows an alert in place of the window, once. With data the types
// steer the window: 1 makes it anew, 2 toggles, 3 keeps an open one, 0 closes.
TEST_F(HandRulesTest, ThePkScoreAlertShowsOnceWithoutScoreData) {
  Send(WND_PK_SCORE, 1, 0);
  tagMsgBoxInfo box;
  // Taking the box also removes it, so the check after the second code can only find a new one.
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "当前没有积分信息");
  EXPECT_EQ(box.nOkCode, 1609);
  Send(WND_PK_SCORE, 2, 0);
  EXPECT_FALSE(test::TakeMsgBox(box));
  EXPECT_EQ(m_pRoot->m_pPKScore, nullptr);

  // Any element of a score sets its has-data flag.
  const BYTE team[] = {2, 2, 0, 'A', 'B', 0, 0, 0};
  CPKMgr::ReadPKScore(team, sizeof team, 0, 0, 0, 0);
  // The rest of the test needs the data flag; without it the code would stay on the alert path and
  // open nothing.
  ASSERT_TRUE(CPKMgr::m_Score.m_bHasData);
  // Traced from closed: 1 opens, 1 opens anew, 2 closes the open window, 2 opens it, 3 keeps it, 0
  // closes it, and 3 then opens nothing.
  const struct {
    intptr_t type;
    bool open;
  } steps[] = {{1, true}, {1, true}, {2, false}, {2, true}, {3, true}, {0, false}, {3, false}};
  for (const auto& s : steps) {
    // A mark on the window open before: type 1 reopens it.
    if (auto* before = dynamic_cast<CPKScoreWnd*>(m_pRoot->m_pPKScore)) before->m_nSelected = 99;
    Send(WND_PK_SCORE, s.type, 0);
    EXPECT_EQ(m_pRoot->m_pPKScore != nullptr, s.open) << s.type;
    auto* score = dynamic_cast<CPKScoreWnd*>(m_pRoot->m_pPKScore);
    if (s.type == 1) {
      ASSERT_NE(score, nullptr);
      // The second step is the telling one: the window from the first step was marked 99, so 0
      // here means that a new window took its place.
      EXPECT_EQ(score->m_nSelected, 0);
    }
  }
}

// The item service windows sit in one array of members, and opening one kind closes the others.
// The test goes through the kinds without a reset, so every block begins with the window that the
// block before left open.
TEST_F(HandRulesTest, ItemServicesCloseEachOtherAndReturnTheirItems) {
  // Points into the root's own array, so service[n] always gives the present state of a slot and
  // need not be read again after a code. The numbers give the window code for each slot, in index
  // order.
  CControl* const* service = m_pRoot->m_pItemService;  // 838 886 901 902 903 917 943 944
  auto Service = [](CControl* wnd) { return dynamic_cast<CQueryResourceSendWnd*>(wnd); };
  // 901 type 2 toggles its own window whether or not 886's is open; opening
  // one kind closes the others, each returning its item.
  Send(WND_ITEM_SERVICE_1, 1, 55);
  ASSERT_NE(service[1], nullptr);
  // The data of the opening code becomes the tool value and its type the mode.
  EXPECT_EQ(Service(service[1])->m_dwToolValue, 55u);
  EXPECT_EQ(Service(service[1])->m_nMode, 1);
  Send(WND_ITEM_SERVICE_2, 2, 7);
  EXPECT_EQ(service[1], nullptr);
  ASSERT_NE(service[2], nullptr);
  EXPECT_EQ(Service(service[2])->m_nMode, 2);
  // The very same code again: with type 2 an open window is closed.
  Send(WND_ITEM_SERVICE_2, 2, 7);
  EXPECT_EQ(service[2], nullptr);

  // 917: kinds 5, 6, 7 by type 1, 3, 2; type 1 while open returns the item and opens anew.
  const struct {
    intptr_t type;
    int kind;
  } kinds[] = {{1, 5}, {3, 6}, {2, 7}};
  for (const auto& k : kinds) {
    // Closes the window of the previous kind first, so each kind is opened from a closed slot.
    Send(WND_ITEM_SERVICE_5, 0, 0);
    Send(WND_ITEM_SERVICE_5, k.type, 0);
    ASSERT_NE(service[5], nullptr) << k.type;
    // The kinds do not follow the order of the types: type 3 gives kind 6 and type 2 gives kind 7.
    EXPECT_EQ(Service(service[5])->m_nMode, k.kind) << k.type;
  }
  Send(WND_ITEM_SERVICE_4, 1, 0);  // 903 closes 917's window
  EXPECT_EQ(service[5], nullptr);
  ASSERT_NE(service[4], nullptr);
  Send(WND_ITEM_SERVICE_5, 1, 0);  // and 917 closes 903's
  EXPECT_EQ(service[4], nullptr);
  // A mark on the present window. Only a newly made one comes without this title, which is what
  // the check after the next code looks for.
  Service(service[5])->m_strTitle = "the first";
  Send(WND_ITEM_SERVICE_5, 1, 0);
  ASSERT_NE(service[5], nullptr);
  EXPECT_EQ(Service(service[5])->m_strTitle, "");
  Send(WND_ITEM_SERVICE_5, 4, 0);  // types above 3: nothing
  EXPECT_NE(service[5], nullptr);

  // 838: type 0 opens with data 1 only; type 1 is the receiving window.
  Send(WND_ITEM_SERVICE, 0, 2);
  // Data 2 opens nothing, and the refused code does not close the neighbour either, as the next
  // line shows.
  EXPECT_EQ(service[0], nullptr);
  EXPECT_NE(service[5], nullptr);
  Send(WND_ITEM_SERVICE, 0, 1);
  ASSERT_NE(service[0], nullptr);
  EXPECT_EQ(service[5], nullptr);  // the other kinds closed
  Send(WND_ITEM_SERVICE, 1, 1);
  // The receiving window has a member of its own outside the array, so it can be open together
  // with the sending window.
  EXPECT_EQ(ClassOf(m_pRoot->m_pResourceRecv), "CQueryResourceRecvWnd");
  // Data 0 closes, and the type selects which of the two windows: 0 the sending one, 1 the
  // receiving one.
  Send(WND_ITEM_SERVICE, 0, 0);
  Send(WND_ITEM_SERVICE, 1, 0);
  EXPECT_EQ(service[0], nullptr);
  EXPECT_EQ(m_pRoot->m_pResourceRecv, nullptr);
}

// Types 7 to 9 send a fixed operation. From 10 on the type picks a member of the room, type - 10
// being the index, and sends operation 5 with that member's name. Low types open, close or feed
// the window.
TEST_F(HandRulesTest, TeamRoomTypesPassOrSendTheirOperation) {
  CTeamMemberMgr::SRoom room;
  room.members = {{"ann", "", ""}, {"bo", "", ""}};
  // The singleton keeps this room beyond the test; the fixture's TearDown clears it.
  CTeamMemberMgr::Instance().m_Rooms.push_back(room);
  const struct {
    intptr_t type;
    std::vector<WORD> types;
    WORD operation;
    std::string body;
  } cases[] = {
      {7, {1044}, 4, ""}, {8, {1044}, 2, ""}, {9, {1044}, 2, ""}, {10, {1044}, 5, "ann"},
      {11, {1044}, 5, "bo"}, {12, {}, 0, ""}, {-1, {}, 0, ""},
  };
  for (const auto& c : cases) {
    ForgetSent();
    Send(WND_TEAM_MEMBER, c.type, 0);
    EXPECT_EQ(SentTypes(), c.types) << c.type;
    if (!c.types.empty()) {
      // The operation travels in the third parameter of the request, the member's name in its
      // body.
      EXPECT_EQ(Sent()[0].p3, c.operation) << c.type;
      EXPECT_EQ(Sent()[0].body, c.body) << c.type;
    }
  }
  // A third member makes index 2 valid, so type 12, which was silent in the table, now sends "cy".
  CTeamMemberMgr::Instance().m_Rooms[0].members.push_back({"cy", "", ""});
  ForgetSent();
  Send(WND_TEAM_MEMBER, 12, 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].body, "cy");

  Send(WND_TEAM_MEMBER, 2, 0);
  ASSERT_NE(m_pRoot->m_pTeamMember, nullptr);
  Send(WND_TEAM_MEMBER, 4, 9);  // passed to the window, which keeps it open
  ASSERT_NE(m_pRoot->m_pTeamMember, nullptr);
  // The tip serves as a mark: a window made anew has none, so a null tip after type 1 proves the
  // replacement.
  m_pRoot->m_pTeamMember->SetTips("seen");
  Send(WND_TEAM_MEMBER, 1, 0);
  ASSERT_NE(m_pRoot->m_pTeamMember, nullptr);
  EXPECT_EQ(m_pRoot->m_pTeamMember->m_szTips, nullptr);  // made anew
  // Type 2 opened the window when it was closed; on an open one it closes.
  Send(WND_TEAM_MEMBER, 2, 0);
  EXPECT_EQ(m_pRoot->m_pTeamMember, nullptr);
}

// The split code packs the source into its type and takes the item's address as its data. The test
// unpacks both halves and then checks that a second split leaves a single window.
TEST_F(HandRulesTest, ASecondSplitClosesTheFirst) {
  // Passed by address, so it has to stay alive while the split codes run.
  tagGood stack;
  const intptr_t item = reinterpret_cast<intptr_t>(&stack);
  // The low word is the pack and the high word the slot: 0x00200012 gives pack 0x12 = 18 and slot
  // 0x20 = 32.
  Send(WND_SPLIT, 0x00200012, item);
  auto* first = dynamic_cast<CCtrlSplitWndQ*>(m_pRoot->m_pSplitWnd);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_nSourcePack, 18);
  EXPECT_EQ(first->m_nSourceSlot, 32);
  EXPECT_EQ(first->m_nReceivePack, 13);  // a shelf's part goes into the basket
  Send(MW_SPLIT_AMOUNT, 7, 0);
  // The amount code reaches the open split window, and 7 now marks it as the first one.
  EXPECT_EQ(first->m_nPriceLimit, 7);
  Send(WND_SPLIT, 0x00200010, item);
  // Fetched again from the member, because the second split closes the first window and the old
  // pointer must not be used any more.
  auto* second = dynamic_cast<CCtrlSplitWndQ*>(m_pRoot->m_pSplitWnd);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_nPriceLimit, 0);  // a new window
  // Here the low word is 0x10, pack 16. Unlike pack 18 it has no special receiving pack, so 0 is
  // expected.
  EXPECT_EQ(second->m_nReceivePack, 0);
  int splits = 0;
  // Walks the root's children, since the member could show one window while a forgotten one was
  // still in the list. Each comparison adds 1 or 0.
  for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) splits += ClassOf(c) == "CCtrlSplitWndQ";
  EXPECT_EQ(splits, 1);
  // Nothing opens while the player holds something.
  Send(WND_SPLIT, 0, 0);
  // The previous code closed the split window, so the one below would have room to open; the hold
  // mode is what stops it.
  m_Player.m_nHoldMode = 1;
  Send(WND_SPLIT, 1, item);
  EXPECT_EQ(m_pRoot->m_pSplitWnd, nullptr);
  m_Player.m_nHoldMode = 0;
}

// ---- the codes that open, close and feed their neighbours ----------------------------------------------------------

TEST_F(HandRulesTest, TheTeamWindowOpensOnlyWithATeamAndBehindTheChatBar) {
  // The chat bar has to exist before the team window opens, because its place in the child list is
  // compared below.
  m_pRoot->OpenMember(m_pRoot->m_pExtraMsg, "CExtraMsgWnd", 0, 0, false);
  Send(WND_TEAM, 1, 0);
  EXPECT_EQ(m_pRoot->m_pTeamWnd, nullptr);  // no team
  // One default member is enough to count as a team.
  g_pGameData->m_TeamMembers.emplace_back();
  // Traced from closed: 3 opens nothing, 2 opens, 2 keeps the same window, 1 closes, 1 opens a new
  // one, 0 closes, and a further 0 changes nothing.
  const struct {
    intptr_t type;
    bool open, fresh;  // open afterwards; a new window
  } steps[] = {{3, false, false}, {2, true, true}, {2, true, false}, {1, false, false},
               {1, true, true},   {0, false, false}, {0, false, false}};
  for (const auto& s : steps) {
    Send(WND_TEAM, s.type, 0);
    ASSERT_EQ(m_pRoot->m_pTeamWnd != nullptr, s.open) << s.type;
    if (!s.open) continue;
    // A window seen before carries the tip it was given then.
    EXPECT_EQ(m_pRoot->m_pTeamWnd->m_szTips == nullptr, s.fresh) << s.type;
    // Marks the window for the following step, where a tip still present means that the window was
    // kept.
    m_pRoot->m_pTeamWnd->SetTips("seen");
    // The team window must directly follow the chat bar in the root's child list, on the steps
    // that keep it as well as on those that open it.
    EXPECT_EQ(m_pRoot->m_pExtraMsg->m_pNext, m_pRoot->m_pTeamWnd) << s.type;
    EXPECT_FALSE(m_pRoot->m_pTeamWnd->m_bFocused) << s.type;
  }
  // The list is shared game data that the fixture does not reset.
  g_pGameData->m_TeamMembers.clear();
}

// Fills the screen with the windows that a trade displaces, then opens the trade once and looks at
// all of them together with the requests.
TEST_F(HandRulesTest, OpeningTheTradeClosesTheNpcShopsAndMall) {
  // The farewell is sent to the talk target, so one must be set before the NPC window is closed.
  SetTalkTargetId(31);
  Send(WND_NPC_TRADE_S, 1, 1);
  Send(WND_NPC, 1, 0);  // after the shop, which closes the talk as it opens
  Send(WND_SHOPPING_MALL, 1, 0);
  Send(WND_OTHER_PET_SALE, 2, 0);
  ASSERT_NE(m_pRoot->m_pNpcWnd, nullptr);
  ASSERT_NE(m_pRoot->m_pShoppingMall, nullptr);
  // The set-up codes sent requests as well; from here the list holds what opening the trade
  // causes.
  ForgetSent();
  Send(WND_TRADE, 1, 0);
  ASSERT_NE(m_pRoot->m_pTradeWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pNpcWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pNpcTrade, nullptr);
  EXPECT_EQ(m_pRoot->m_pShoppingMall, nullptr);
  EXPECT_EQ(m_pRoot->m_pOtherPetSale, nullptr);
  EXPECT_NE(Auto(AUTO_NEW_PACK), nullptr);
  // The NPC's farewell, no trade end; the pack reports itself.
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1011, 1538, 1799}));
  // A mark to tell the kept window from a new one: type 2 must leave this tip in place.
  m_pRoot->m_pTradeWnd->SetTips("first");
  Send(WND_TRADE, 2, 0);
  EXPECT_STREQ(m_pRoot->m_pTradeWnd->GetTips(), "first");  // open already: kept
  Send(WND_TRADE, 0, 0);
  EXPECT_EQ(m_pRoot->m_pTradeWnd, nullptr);
}

// Type 0 ends the talk: it closes the NPC shop and, if the NPC window was open, sends "@exit" and
// forgets the talk target. Type -1 closes the window silently and leaves the shop. Other types
// open the window or return an open one to its first page.
TEST_F(HandRulesTest, TheNpcWindowSaysFarewellOrResets) {
  const struct {
    const char* name;
    bool npcOpen;
    intptr_t type;
    bool npcAfter, tradeAfter;  // the NPC window, the NPC trade window afterwards
    std::vector<WORD> sent;
  } cases[] = {
      {"another type opens and resets", false, 1, true, true, {}},
      {"another type keeps an open one", true, 3, true, true, {}},
      {"type 0 closes and says farewell", true, 0, false, false, {1011}},
      {"type 0 when closed still closes the trade", false, 0, false, false, {}},
      {"type -1 closes without a word", true, -1, false, true, {}},
  };
  for (const auto& c : cases) {
    // The shop first: it closes the talk as it opens.
    if (!m_pRoot->m_pNpcTrade) Send(WND_NPC_TRADE_S, 1, 1);
    m_pRoot->CloseMember(m_pRoot->m_pNpcWnd);
    if (c.npcOpen) {
      m_pRoot->OpenMember(m_pRoot->m_pNpcWnd, "CNpcWndQ", 0, 0, false);
      // A non-zero first line makes the return to the first page visible on a window that is kept.
      static_cast<CNpcWndQ*>(m_pRoot->m_pNpcWnd)->m_nFirstLine = 12;  // a later page
    }
    // Type 0 toggles the egg window, so this opens it only if it is closed. That holds for every
    // row, since each one must close it.
    Send(WND_SEND_EGG, 0, 0);
    Send(WND_PK_SKILL_STUDY, 1, 0);
    // Opened directly and without regard to the first NPC window, so that the row where the first
    // is closed has a second window too.
    m_pRoot->OpenMember(m_pRoot->m_pNpcWnd2, "CNpcWndQ2", 0, 0, false);
    // Set for each row, because a farewell resets the target to 0.
    SetTalkTargetId(31);
    ForgetSent();
    Send(WND_NPC, c.type, 0);
    EXPECT_EQ(m_pRoot->m_pNpcWnd != nullptr, c.npcAfter) << c.name;
    EXPECT_EQ(m_pRoot->m_pNpcTrade != nullptr, c.tradeAfter) << c.name;
    EXPECT_EQ(m_pRoot->m_pSendEgg, nullptr) << c.name;
    EXPECT_EQ(m_pRoot->m_pPKSkillStudy, nullptr) << c.name;
    // The second window goes when an open first window is closed, as in the rows "type 0 closes
    // and says farewell" and "type -1 closes without a word". With type 0 and no first window open
    // it remains.
    EXPECT_EQ(m_pRoot->m_pNpcWnd2 != nullptr, c.npcAfter || !c.npcOpen) << c.name;
    EXPECT_EQ(SentTypes(), c.sent) << c.name;
    if (!c.sent.empty()) {
      EXPECT_EQ(Sent()[0].recog, 31) << c.name;
      EXPECT_EQ(Sent()[0].body, "@exit") << c.name;
      // After the farewell the talk is over, so the target must be 0 and no longer 31.
      EXPECT_EQ(GetTalkTargetId(), 0u) << c.name;
    }
    if (c.npcAfter) {
      EXPECT_EQ(static_cast<CNpcWndQ*>(m_pRoot->m_pNpcWnd)->m_nFirstLine, 0) << c.name << ": reset to the first page";
    }
    // Some rows leave the second window open; the next row has to begin without it.
    m_pRoot->CloseMember(m_pRoot->m_pNpcWnd2);
  }
}

// The second window is attached to the first through m_TabTargets, and closing it must remove that
// entry again.
TEST_F(HandRulesTest, TheSecondNpcWindowHangsOnTheFirst) {
  Send(WND_NPC2, 0, 0);
  EXPECT_EQ(m_pRoot->m_pNpcWnd2, nullptr);
  Send(WND_NPC, 1, 0);
  auto* npc = static_cast<CCtrlWindowS*>(m_pRoot->m_pNpcWnd);
  Send(WND_NPC2, 1, 0);
  ASSERT_NE(m_pRoot->m_pNpcWnd2, nullptr);
  EXPECT_TRUE(m_pRoot->m_pNpcWnd2->IsKindOf(&CNpcWndQ2::s_TagClass));
  ASSERT_EQ(npc->m_TabTargets.size(), 1u);
  EXPECT_EQ(npc->m_TabTargets[0], m_pRoot->m_pNpcWnd2);
  Send(WND_NPC2, 2, 0);
  EXPECT_EQ(m_pRoot->m_pNpcWnd2, nullptr);
  EXPECT_TRUE(npc->m_TabTargets.empty());
}

// Type 0 closes. Type 1 opens the window for another player's stall, with the data as its owner,
// and ends a running trade. Types 2 and 3 open the other class, which takes the type as its view
// and the data as the owner.
TEST_F(HandRulesTest, OtherPetSaleWindowsByType) {
  const struct {
    intptr_t type, data;
    const char* cls;
    intptr_t arg;
    std::vector<WORD> sent;
  } cases[] = {
      {0, 0, "none", 0, {}},
      {1, 66, "COPetSaleWndS", 66, {1028}},  // the trade ends first
      {3, 66, "COtherPetSaleWndQ", 3, {}},
  };
  for (const auto& c : cases) {
    Send(WND_TRADE, 1, 0);
    Send(WND_NPC_TRADE_S, 1, 1);  // the trade window closes again
    // A trade is open as the row begins. Type 1 must end it with request 1028; the other rows must
    // send nothing.
    Send(WND_TRADE, 1, 0);
    // View 9 appears in no row, so an old window that was wrongly kept would be noticed.
    m_pRoot->OpenMember(m_pRoot->m_pOtherPetSale, "COtherPetSaleWndQ", 9, 0, false);
    ForgetSent();
    Send(WND_OTHER_PET_SALE, c.type, c.data);
    EXPECT_EQ(ClassOf(m_pRoot->m_pOtherPetSale), c.cls) << c.type;
    // The two classes store their arguments differently: here the expected argument is the stall
    // owner, while in the class below it is the view.
    if (auto* buyer = dynamic_cast<COPetSaleWndS*>(m_pRoot->m_pOtherPetSale)) EXPECT_EQ(buyer->m_nStallOwner, c.arg);
    if (auto* own = dynamic_cast<COtherPetSaleWndQ*>(m_pRoot->m_pOtherPetSale)) {
      EXPECT_EQ(own->m_nView, c.arg);
      EXPECT_EQ(own->m_nStallOwner, c.data);
    }
    EXPECT_EQ(SentTypes(), c.sent) << c.type;
    // Types 0 and 3 leave the trade standing, so it is removed here before the next row.
    m_pRoot->CloseMember(m_pRoot->m_pTradeWnd);
  }
  Send(WND_NPC_TRADE_S, 1, 1);
  Send(WND_OTHER_PET_SALE, 2, 0);
  EXPECT_EQ(m_pRoot->m_pNpcTrade, nullptr);
}

// The sub-windows are opened before the pet window, the reverse order of the test for the
// sub-windows themselves. The pet window then has to collect them, attach them and put them in
// place.
TEST_F(HandRulesTest, ThePetWindowBringsItsAppendixAndGathersItsSubWindows) {
  Send(WND_PET_SUB, 1, 0);  // the pack, before the pet window
  Send(WND_PET_SUB, 0x40, 0);
  ASSERT_NE(m_pRoot->m_pPetPack, nullptr);
  ASSERT_NE(m_pRoot->m_pPetSub, nullptr);
  ForgetSent();
  test::EventLog().clear();
  Send(WND_PET, 1, 0);
  ASSERT_NE(m_pRoot->m_pPetWnd, nullptr);
  ASSERT_NE(m_pRoot->m_pPetApend, nullptr);
  auto* pet = static_cast<CCtrlWindowS*>(m_pRoot->m_pPetWnd);
  // The pack and the sub-window were open without a holder until now, so the pet window found them
  // through the root's members.
  EXPECT_EQ(pet->m_TabTargets.size(), 3u);  // appendix, pack, sub-window
  // The same places as when the pet window comes first: 330 to its right and 390 below, whatever
  // the order of opening.
  EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pPetApend)->GetClassX(), 330);
  EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pPetPack)->GetClassY(), 390);
  EXPECT_FALSE(m_pRoot->m_pPetApend->IsShow());  // hidden until the server's date shows it
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1538, 874}));  // the pet window's status, then the appendix's date
  // Type 2 on an open pet window does nothing; type 1 closes the family but the sub-window.
  Send(WND_PET, 2, 0);
  // Comparing with the earlier pointer shows that the window was kept and not closed and made
  // again.
  EXPECT_EQ(m_pRoot->m_pPetWnd, pet);
  CControl* sub = m_pRoot->m_pPetSub;
  Send(WND_PET, 1, 0);
  EXPECT_EQ(m_pRoot->m_pPetWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pPetApend, nullptr);
  EXPECT_EQ(m_pRoot->m_pPetPack, nullptr);
  ASSERT_EQ(m_pRoot->m_pPetSub, sub);
  // The surviving sub-window must drop its link to the holder, which has just been closed;
  // otherwise it would point to a window that no longer exists.
  EXPECT_EQ(static_cast<CCtrlWindowS*>(sub)->m_pTabHolder, nullptr);
}

// The type and the data are both pointers to text here, and the notice keeps the second one as the
// phone number.
TEST_F(HandRulesTest, TheRegistrationNoticeTogglesAtItsScreensPlace) {
  // The height stays at 600 in both rows, so the expected place follows from the width alone: 1024
  // gives (282, 292) and 800 gives (170, 208).
  const struct {
    int width;
    int x, y;
  } screens[] = {{1024, 282, 292}, {800, 170, 208}};
  for (const auto& s : screens) {
    m_pGraphic->SetSize(s.width, 600);
    Send(WND_REGISTER_SUCCESS, reinterpret_cast<intptr_t>("hero"), reinterpret_cast<intptr_t>("13800000000"));
    ASSERT_NE(m_pRoot->m_pRegisterSuccess, nullptr) << s.width;
    EXPECT_EQ(m_pRoot->m_pRegisterSuccess->m_nX, s.x) << s.width;
    EXPECT_EQ(m_pRoot->m_pRegisterSuccess->m_nY, s.y) << s.width;
    EXPECT_EQ(static_cast<CRegisterSuccess*>(m_pRoot->m_pRegisterSuccess)->m_strPhone, "13800000000");
    EXPECT_TRUE(m_pRoot->m_pRegisterSuccess->m_bFocused);
    Send(WND_REGISTER_SUCCESS, 2, 0);  // any type closes it
    EXPECT_EQ(m_pRoot->m_pRegisterSuccess, nullptr) << s.width;
  }
  // Restores the size for whatever uses the graphics object next.
  m_pGraphic->SetSize(800, 600);
}

// The code opens, turns or closes the picker and passes on word 2054. On closing, the panel
// receives it; on opening or turning, it goes through the root with the arguments shown.
TEST_F(HandRulesTest, TheEmotePickerOpensOnPage3OrTellsThePanelItClosed) {
  auto* panel = AddWindow("panel");
  // The panel is a recording window of the test, so the codes it receives appear in the event log
  // under its name.
  m_pRoot->m_pGamePanel = panel;
  // The last page is remembered outside the window, so it would carry over from an earlier test
  // and spoil the expected page 0.
  CFaceWndQ::ForgetRemembered();
  // The steps build on each other. Type 1 opens on page 0, type 2 turns the open picker to page 3,
  // and types 5 and 0 close it. The final type 3 lands on page 3 because that page was the last
  // one shown.
  const struct {
    intptr_t type;
    int page;         // of the picker afterwards, -1 closed
    const char* told;  // the face-typing word on its way to the panel
  } steps[] = {{0, -1, "panel:2054"}, {1, 0, "root:2054(1,0)"}, {2, 3, "root:2054(0,0)"},
               {5, -1, "panel:2054"}, {2, 3, "root:2054(0,0)"}, {0, -1, "panel:2054"},
               {3, 3, "root:2054(0,0)"}};  // the picker opens on its last page
  for (const auto& s : steps) {
    test::EventLog().clear();
    Send(WND_FACE, s.type, 0);
    ASSERT_EQ(m_pRoot->m_pFaceWnd != nullptr, s.page >= 0) << s.type;
    if (auto* picker = dynamic_cast<CFaceWndQ*>(m_pRoot->m_pFaceWnd)) {
      EXPECT_EQ(picker->m_nPage, s.page) << s.type;
      EXPECT_TRUE(picker->m_bFocused) << s.type;
    }
    // Looks for the word anywhere in the joined log, so other events in the same step do not
    // matter.
    EXPECT_NE(test::JoinEvents().find(s.told), std::string::npos) << s.type << " " << test::JoinEvents();
  }
  m_pRoot->CloseMember(m_pRoot->m_pFaceWnd);
  // Detaches the test's window, so the root does not go on sending codes to it.
  m_pRoot->m_pGamePanel = nullptr;
}

// One member holds either kind of sub-window. Type 1 opens the settings, type 2 the yes/no window,
// type 3 closes, and type 0 closes with an alert.
TEST_F(HandRulesTest, SystemSubWindowsHangOnTheSystemMenu) {
  Send(WND_SYSTEM, 1, 0);
  auto* menu = static_cast<CCtrlWindowS*>(m_pRoot->m_pSystemWnd);
  ASSERT_NE(menu, nullptr);
  const struct {
    intptr_t type;
    const char* cls;
    bool alert;
  } cases[] = {{1, "CSystemConfigWndQ", false}, {2, "CSystemYesNoWndQ", false}, {3, "none", false}, {0, "none", true}};
  for (const auto& c : cases) {
    // Every row starts with the settings window open, so the later rows show it being replaced or
    // closed. In the first row type 1 arrives twice and a single window must remain.
    Send(WND_SYSTEM_SUB, 1, 0);
    Send(WND_SYSTEM_SUB, c.type, 0);
    EXPECT_EQ(ClassOf(m_pRoot->m_pSystemConfig), c.cls) << c.type;
    // The menu's list has to follow the member: one entry while a sub-window is open, none after
    // it closes. An entry left by the replaced window would make the count 2.
    EXPECT_EQ(menu->m_TabTargets.size(), m_pRoot->m_pSystemConfig ? 1u : 0u) << c.type;
    tagMsgBoxInfo box;
    // This also takes the box away, so an alert cannot leak into the next row.
    EXPECT_EQ(test::TakeMsgBox(box), c.alert) << c.type;
    if (c.alert) {
      EXPECT_EQ(box.strText, "该功能目前无法使用");
    }
  }
  // Closing the menu closes its sub-window.
  Send(WND_SYSTEM_SUB, 2, 0);
  Send(WND_SYSTEM, 0, 0);
  EXPECT_EQ(m_pRoot->m_pSystemConfig, nullptr);
}

// The two lists take over the screen: opening one hides and disables other windows, closing it
// brings them back. The mini map and the important help are exempt, and the pet monitor is hidden
// by the leader list but not by the name list.
TEST_F(HandRulesTest, TheNameAndLeaderListsHideTheOtherWindowsAndShowThemAgain) {
  m_pRoot->OpenMember(m_pRoot->m_pMiniMap, "CMiniMapWndQ", 0, 0, false);
  m_pRoot->OpenMember(m_pRoot->m_pPetMonitor, "CPetMonitorWnd", 0, 0, false);
  Send(WND_IMPORT_HELP, 2, 0);
  Send(WND_SKILL, 1, 0);
  Send(WND_HELP, 1, 0);
  m_pRoot->m_pHelpWnd->SetShow(false);  // hidden before the list opens
  const struct {
    UINT code;
    // A pointer to member lets the same checks run for both lists, each with its own slot in the
    // root.
    CControl* CMainWnd::*list;
    intptr_t open[2];   // type, data that open the list
    intptr_t close[2];  // type, data that close it
    bool petMonitorKept;
  } lists[] = {
      {WND_NAME_LIST_Q, &CMainWnd::m_pNameListQ, {0, 3}, {0, 5}, true},
      {WND_LEADER_LIST, &CMainWnd::m_pLeaderList, {4, 0}, {0, 0}, false},
  };
  for (const auto& l : lists) {
    // The name list is steered by its data, 3 to open and 5 to close in this row; the leader list
    // by its type, 4 and 0.
    Send(l.code, l.open[0], l.open[1]);
    ASSERT_NE(m_pRoot->*l.list, nullptr) << l.code;
    EXPECT_TRUE((m_pRoot->*l.list)->IsShow());
    EXPECT_TRUE((m_pRoot->*l.list)->m_bFocused);
    EXPECT_FALSE(m_pRoot->m_pSkillWnd->IsShow()) << l.code;
    EXPECT_FALSE(m_pRoot->m_pSkillWnd->IsEnable()) << l.code;
    EXPECT_TRUE(m_pRoot->m_pMiniMap->IsShow()) << l.code;
    EXPECT_TRUE(m_pRoot->m_pImportHelp->IsShow()) << l.code;
    EXPECT_EQ(m_pRoot->m_pPetMonitor->IsShow(), l.petMonitorKept) << l.code;
    // Hidden while the list is open, to see whether closing the list would wrongly show it.
    m_pRoot->m_pImportHelp->SetShow(false);
    Send(l.code, l.close[0], l.close[1]);
    EXPECT_EQ(m_pRoot->*l.list, nullptr) << l.code;
    EXPECT_TRUE(m_pRoot->m_pSkillWnd->IsShow()) << l.code;
    EXPECT_TRUE(m_pRoot->m_pSkillWnd->IsEnable()) << l.code;
    EXPECT_TRUE(m_pRoot->m_pHelpWnd->IsShow()) << l.code;       // shown though hidden before
    EXPECT_FALSE(m_pRoot->m_pImportHelp->IsShow()) << l.code;  // the important help is left as it is
    EXPECT_TRUE(m_pRoot->m_pPetMonitor->IsShow()) << l.code;
    // Put back for the second list, which expects the important help to be visible.
    m_pRoot->m_pImportHelp->SetShow(true);
  }
  // The name list's kind is its data, its title the type; data 0 passes to it.
  const char title[] = "好友";
  // The type carries the address of the title text, not a number.
  Send(WND_NAME_LIST_Q, reinterpret_cast<intptr_t>(title), 4);
  auto* names = dynamic_cast<CNameListWndQ*>(m_pRoot->m_pNameListQ);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->m_nKind, 4);
  EXPECT_STREQ(m_pRoot->m_pNameListQ->GetText(), title);
  Send(WND_NAME_LIST_Q, 9, 0);  // no character 9: nothing listed
  // Data 0 must neither close nor replace the window; it hands type 9 to the list as a character
  // index.
  EXPECT_EQ(m_pRoot->m_pNameListQ, names);
  EXPECT_TRUE(names->m_Items.empty());
  EXPECT_EQ(m_pRoot->m_pLeaderList, nullptr);
}

TEST_F(HandRulesTest, TheQuestDetailHangsOnTheQuestList) {
  // The quest list waits for its first page and refuses to close until the wait runs out. A manual
  // clock lets the test pass that time without sleeping.
  platform::ScopedManualClock clock;
  Send(WND_MISSION, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMissionWnd, nullptr);
  Send(WND_MISSION, 100, 0);
  auto* list = dynamic_cast<CMissionWndQ*>(m_pRoot->m_pMissionWnd);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->m_bHint) << "type 100 points at the first line";
  EXPECT_TRUE(list->m_bFocused);
  Send(WND_MISSION_PLUS, 0, 0);  // type 0 on a closed detail: nothing
  EXPECT_EQ(m_pRoot->m_pMissionPlus, nullptr);
  // The first byte is the kind of demand, 2 here, and the quest's text follows. The hex escape
  // ends before the q, which is not a hex digit.
  const char text[] = "\x02quest";
  // The type holds the position: low word x = 0x40, high word y = 0x50.
  Send(WND_MISSION_PLUS, 0x00500040, reinterpret_cast<intptr_t>(text));
  auto* detail = dynamic_cast<CMissionWndQPlus*>(m_pRoot->m_pMissionPlus);
  ASSERT_NE(detail, nullptr);
  // Opening the detail attaches it to the list, which is why closing the list later takes the
  // detail along.
  EXPECT_EQ(list->m_TabTargets.size(), 1u);
  EXPECT_EQ(detail->m_nX, 0x40);
  EXPECT_EQ(detail->m_nY, 0x50);
  EXPECT_EQ(detail->m_byDemand, CMissionWndQPlus::DEMAND_MONSTERS);
  Send(WND_MISSION_PLUS, 0x00100020, 0);  // open: moves it; no text leaves it as it was
  EXPECT_EQ(detail->m_nX, 0x20);
  // The text was absent in the last code, so the link made from the first text must still be
  // there.
  EXPECT_EQ(detail->m_strLink, "<怪物信息>");
  Send(WND_MISSION, 1, 0);
  EXPECT_NE(m_pRoot->m_pMissionWnd, nullptr) << "the first page is awaited";
  // One millisecond beyond the wait, so the same type 1 that was refused above now closes the
  // list.
  clock.Advance(CMissionWndQ::kRequestWaitMs + 1);
  Send(WND_MISSION, 1, 0);  // the list closes, its detail first
  EXPECT_EQ(m_pRoot->m_pMissionWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pMissionPlus, nullptr);
}

TEST_F(HandRulesTest, TheImportantHelpStaysShutOnArenaMaps) {
  // A probe in the alarm's place counts the codes handed to the alarm.
  m_pRoot->AdoptMember(m_pRoot->m_pHelpAlarm, new mainwnd_test::CodeProbe("alarm"), 0, false);
  // Off the arena: 2 opens, 3 keeps, 0 closes or does nothing, and 1 with the help closed goes to
  // the alarm. On an arena map 2 opens nothing, 0 still closes, and 1 leaves an open window alone
  // without informing the alarm.
  const struct {
    bool arena, openBefore;
    intptr_t type;
    bool open;
    int alarmCodes;
  } cases[] = {
      {false, false, 2, true, 0},  {false, true, 3, true, 0},   {false, false, 0, false, 0},
      {false, true, 0, false, 0},  {false, false, 1, false, 1}, {true, false, 2, false, 0},
      {true, true, 0, false, 0},   {true, true, 1, true, 0},
  };
  for (const auto& c : cases) {
    m_pRoot->CloseMember(m_pRoot->m_pImportHelp);
    // The map must be an ordinary one while the starting window is opened, since an arena map
    // would refuse it.
    m_Player.SetMapPKType(0);
    if (c.openBefore) Send(WND_IMPORT_HELP, 2, 0);
    // Hidden on purpose, so that being visible afterwards can be credited to the code under test.
    if (m_pRoot->m_pImportHelp) m_pRoot->m_pImportHelp->SetShow(false);
    test::EventLog().clear();
    m_Player.SetMapPKType(c.arena ? 20 : 0);
    Send(WND_IMPORT_HELP, c.type, 5);
    ASSERT_EQ(m_pRoot->m_pImportHelp != nullptr, c.open) << c.arena << " " << c.type;
    // On an arena map an open window may survive, but it is not brought back to view, so
    // visibility and focus are checked off the arena only.
    if (c.open && !c.arena) {
      EXPECT_TRUE(m_pRoot->m_pImportHelp->IsShow());
      EXPECT_TRUE(m_pRoot->m_pImportHelp->m_bFocused);
    }
    // Counts exact matches, so a code passed on twice would fail as well as one that was lost.
    EXPECT_EQ(std::count(test::EventLog().begin(), test::EventLog().end(), "alarm:824"), c.alarmCodes)
        << c.arena << " " << c.type;
  }
  m_Player.SetMapPKType(0);
}

// Two codes that send a request by themselves. The rows run in sequence: the market opened by type
// 0 is still open when type 1 arrives, which then sends nothing.
TEST_F(HandRulesTest, TheNameCardAndTheMarketSendTheirOwnRequests) {
  m_Player.SetName("neo");
  // The id comes back as the recog of the market's request, 444, which shows where the request
  // takes it from.
  m_Player.m_Market.m_dwMarketId = 444;
  const struct {
    UINT code;
    intptr_t type;
    WORD sent;  // 0: none
    int32_t recog;
    std::string body;
  } cases[] = {
      {WND_NAME_CARD, 2, 74, 0, "neo"},
      {WND_NAME_CARD, 4, 0, 0, ""},
      {WND_MARKET, 0, 1010, 444, ""},
      {WND_MARKET, 1, 0, 0, ""},
  };
  for (const auto& c : cases) {
    ForgetSent();
    Send(c.code, c.type, 0);
    const std::vector<hud_test::SRequest> sent = Sent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.code << " " << c.type;
    if (!c.sent) continue;
    EXPECT_EQ(sent[0].type, c.sent);
    EXPECT_EQ(sent[0].recog, c.recog);
    // Compares the beginning of the body, so anything that follows the name in the name card's
    // request does not matter.
    EXPECT_EQ(sent[0].body.substr(0, c.body.size()), c.body);
  }
  EXPECT_EQ(m_pRoot->m_pNameCard, nullptr);  // type 2 opens nothing
  EXPECT_NE(m_pRoot->m_pMarketWnd, nullptr);
  // Type 0 on an open market closes it, whereas on a closed one it opened it.
  Send(WND_MARKET, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMarketWnd, nullptr);
}

// Three windows are steered by two codes that affect each other. Each row sets up a combination,
// sends one code and compares the whole combination, so an unexpected side effect on a neighbour
// fails too.
TEST_F(HandRulesTest, EggMailAndActivityFormsShareTheirPlace) {
  // One bit per window, so a set of open windows is a single number that the table can combine
  // with |.
  enum { EGG = 1, MAIL = 2, ACT = 4 };
  auto state = [this] {
    return (m_pRoot->m_pSendEgg ? EGG : 0) | (m_pRoot->m_pMailInfo ? MAIL : 0) | (m_pRoot->m_pActivityWnd ? ACT : 0);
  };
  const struct {
    const char* name;
    UINT code;
    intptr_t type, data;
    int before, after;
    // The activity window opened beforehand is of kind 3. A row that expects 3 therefore means
    // "left alone", while 4 or 5 means "replaced".
    intptr_t kind;  // of the activity window afterwards
  } cases[] = {
      {"data closes all three", WND_SEND_EGG, 0, 1, EGG | MAIL | ACT, 0, 0},
      {"type 0 toggles the egg on", WND_SEND_EGG, 0, 0, MAIL, EGG | MAIL, 0},
      {"type 0 toggles the egg off", WND_SEND_EGG, 0, 0, EGG, 0, 0},
      {"type 1 closes the mail", WND_SEND_EGG, 1, 0, MAIL | ACT, ACT, 3},
      {"type 1 opens the mail instead of the activity", WND_SEND_EGG, 1, 0, ACT, MAIL, 0},
      {"an activity kind replaces the mail", WND_SEND_EGG, 4, 0, MAIL, ACT, 4},
      {"the same kind closes it", WND_SEND_EGG, 3, 0, ACT, 0, 0},
      {"another kind replaces it", WND_SEND_EGG, 5, 0, ACT, ACT, 5},
      {"a kind without a window closes and opens nothing", WND_SEND_EGG, 9, 0, ACT, 0, 0},
      {"883 opens the mail form", WND_MAIL_INFO, 0, 0, 0, MAIL, 0},
      {"883 type -1 opens nothing", WND_MAIL_INFO, -1, 0, 0, 0, 0},
      {"883 type 1 keeps it", WND_MAIL_INFO, 1, 0, MAIL, MAIL, 0},
      {"883 type 2 closes it", WND_MAIL_INFO, 2, 0, MAIL, 0, 0},
  };
  for (const auto& c : cases) {
    m_pRoot->CloseMember(m_pRoot->m_pSendEgg);
    m_pRoot->CloseMember(m_pRoot->m_pMailInfo);
    m_pRoot->CloseMember(m_pRoot->m_pActivityWnd);
    if (c.before & EGG) m_pRoot->OpenMember(m_pRoot->m_pSendEgg, "CSendEggWndQ", 0, 0, false);
    if (c.before & MAIL) m_pRoot->OpenMember(m_pRoot->m_pMailInfo, "CMailInfoWndQ", 0, 0, false);
    // Adopted directly with kind 3, so no rule of the egg code runs during set-up.
    if (c.before & ACT) m_pRoot->AdoptMember(m_pRoot->m_pActivityWnd, CActivityWndQ::CreateActivityWnd(3), 0, false);
    Send(c.code, c.type, c.data);
    EXPECT_EQ(state(), c.after) << c.name;
    if (c.after & ACT) {
      EXPECT_EQ(static_cast<CActivityWndQ*>(m_pRoot->m_pActivityWnd)->m_nKind, c.kind) << c.name;
    }
  }
  // 883 opens the form without the focus.
  Send(WND_MAIL_INFO, 0, 0);
  EXPECT_FALSE(m_pRoot->m_pMailInfo->m_bFocused);
}

// Two codes follow similar rules on two members. They differ with data 1: code 853 then closes a
// page of another kind instead of replacing it.
TEST_F(HandRulesTest, DatingCentrePagesToggleOrReplaceInTheirPlace) {
  const struct {
    const char* name;
    UINT code;
    intptr_t kindBefore;  // -1: none open
    intptr_t type, data;
    intptr_t kindAfter;   // -1: none open
    bool fresh;           // a new page
  } cases[] = {
      {"852 opens", WND_DATING_CENTRE, -1, 3, 0, 3, true},
      {"852 without a page for the kind", WND_DATING_CENTRE, -1, 12, 0, -1, false},
      {"852 same kind toggles off", WND_DATING_CENTRE, 3, 3, 0, -1, false},
      {"852 same kind, mode 2 keeps", WND_DATING_CENTRE, 3, 3, 2, 3, false},
      {"852 another kind replaces", WND_DATING_CENTRE, 3, 5, 0, 5, true},
      {"852 another kind without a page keeps", WND_DATING_CENTRE, 3, 10, 0, 3, false},
      {"853 opens", WND_DATING_CENTRE_PAGE2, -1, 4, 1, 4, true},
      {"853 same kind closes", WND_DATING_CENTRE_PAGE2, 4, 4, 0, -1, false},
      {"853 mode 1 closes another kind", WND_DATING_CENTRE_PAGE2, 4, 6, 1, -1, false},
      {"853 mode 2 keeps", WND_DATING_CENTRE_PAGE2, 4, 4, 2, 4, false},
      {"853 another kind replaces", WND_DATING_CENTRE_PAGE2, 4, 6, 0, 6, true},
  };
  for (const auto& c : cases) {
    // A reference to the root's pointer, so it shows the new page after each code without being
    // fetched again.
    CControl*& member = c.code == WND_DATING_CENTRE ? m_pRoot->m_pDatingPage : m_pRoot->m_pDatingPage2;
    m_pRoot->CloseMember(member);
    const CControl* before = nullptr;
    if (c.kindBefore >= 0) {
      Send(c.code, c.kindBefore, 0);
      // An unusual place, so a replacement that takes over the old position can be told from one
      // that opens at its default place.
      member->Move(40, 50);
      before = member;
    }
    Send(c.code, c.type, c.data);
    // Turns "no page" into -1, the same value the table uses, so a single comparison covers both
    // open and closed.
    ASSERT_EQ(member ? static_cast<intptr_t>(dynamic_cast<CLoverWnd*>(member)->m_nPageCode) : -1, c.kindAfter) << c.name;
    if (!member) continue;
    EXPECT_EQ(member != before, c.fresh) << c.name;
    if (c.fresh && c.kindBefore >= 0) {
      EXPECT_EQ(member->m_nX, 40) << c.name;  // where the old page stood
      EXPECT_EQ(member->m_nY, 50) << c.name;
    }
    if (c.fresh) {
      EXPECT_TRUE(member->m_bFocused) << c.name;
    }
  }
  // The second page opens at the left edge, halfway down.
  m_pRoot->CloseMember(m_pRoot->m_pDatingPage2);
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  ASSERT_NE(m_pRoot->m_pDatingPage2, nullptr);
  EXPECT_EQ(m_pRoot->m_pDatingPage2->m_nX, 0);
  // The shift halves the space left over, which centres the page vertically on a screen 600 high.
  EXPECT_EQ(m_pRoot->m_pDatingPage2->m_nY, (600 - m_pRoot->m_pDatingPage2->m_nHeight) >> 1);
  // The first page opens at its class place: x -1 and y 0 with the class flag
  // set are placement codes, the right edge and halfway down.
  m_pRoot->CloseMember(m_pRoot->m_pDatingPage);
  Send(WND_DATING_CENTRE, 7, 0);
  const CControl* page = m_pRoot->m_pDatingPage;
  ASSERT_NE(page, nullptr);
  // With a width of 0 the right-edge check below would compare against the screen's width itself
  // and prove little.
  ASSERT_GT(page->m_nWidth, 0);
  EXPECT_EQ(page->m_nX, g_pGraphic->GetWidth() - page->m_nWidth);
  EXPECT_EQ(page->m_nY, (g_pGraphic->GetHeight() - page->m_nHeight) / 2);
}

// The data points to raw request bytes and the type describes them: the high word is the limit,
// the low word the length of the text. The test builds such a request by hand.
TEST_F(HandRulesTest, TheRatingWindowReadsTheRequestItWasSent) {
  // The request as it arrived: its id, the rest of the head, then the texts.
  std::string request("\x4d\x00\x00\x00", 4);
  // Twelve bytes of head come before the text: 4 for the id, where 0x4d in the first byte reads as
  // 77, and 8 more. The text needs its explicit length of 13, because a plain C string would end
  // at the first zero byte.
  request += std::string(8, '\0') + std::string("head\0ask\0yes\0", 13);
  const intptr_t type = (3 << 16) | 13;  // limit 3, 13 bytes of text
  Send(WND_MARK, type, reinterpret_cast<intptr_t>(request.data()));
  auto* mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_nQuota, 3);
  EXPECT_EQ(mark->m_nRequestId, 77);
  EXPECT_EQ(mark->m_strHeader, "head");
  ASSERT_EQ(mark->m_Choices.size(), 1u);
  // The text starts at offset 12. Within it "head" and its zero take 0 to 4, "ask" and its zero 5
  // to 8, so "yes" starts at 9 and offset 10 is its e. The answer becomes "yYs".
  request[12 + 10] = 'Y';  // a new request replaces it
  Send(WND_MARK, type, reinterpret_cast<intptr_t>(request.data()));
  // The second request may have replaced the window, so the pointer is read from the member again.
  mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_Choices[0].text, "yYs");
  Send(WND_MARK, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMarkWnd, nullptr);
}

// Bulletins are children of the root, but the manager's list keeps track of them, not the root's
// members. With data 0 the type is the kind to open; with a window's address as data the type is a
// code for that window.
TEST_F(HandRulesTest, ActivityBulletinsLiveOutsideTheMembers) {
  // The number of open member slots before any bulletin, compared again once three of them are
  // open.
  const int slots = m_pRoot->OpenSlotCount();
  Send(WND_ACTIVITY_BULLETIN, 4, 0);  // no such kind
  ASSERT_TRUE(global.m_ActivityBulletin.m_Windows.empty());
  const struct {
    intptr_t kind;
    const char* cls;
  } kinds[] = {{1, "CActivityBulletinWndQ"}, {2, "CActivityBulletinPicWndQ"}, {3, "CActivityBulletinCartoonWndQ"}};
  for (const auto& k : kinds) {
    Send(WND_ACTIVITY_BULLETIN, k.kind, 0);
    ASSERT_FALSE(global.m_ActivityBulletin.m_Windows.empty());
    // A new bulletin is added at the end of the list, so the last entry is the one just opened.
    CControl* wnd = global.m_ActivityBulletin.m_Windows.back();
    EXPECT_EQ(ClassOf(wnd), k.cls);
    EXPECT_TRUE(m_pRoot->HasChild(wnd));
    EXPECT_FALSE(wnd->m_bFocused);
  }
  EXPECT_EQ(m_pRoot->OpenSlotCount(), slots);  // none recorded
  CControl* first = global.m_ActivityBulletin.m_Windows[0];
  // Another type goes to the window: 4 glides it aside.
  Send(WND_ACTIVITY_BULLETIN, 4, reinterpret_cast<intptr_t>(first));
  // The same type 4 that opened nothing with data 0 is now passed to the window, where it sets the
  // target position.
  EXPECT_EQ(static_cast<CActivityBulletinWndQ*>(first)->m_nTargetX, 4);
  Send(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(first));
  EXPECT_FALSE(m_pRoot->HasChild(first));
  // Closing one must also take it off the manager's list: three were opened, two remain.
  EXPECT_EQ(global.m_ActivityBulletin.m_Windows.size(), 2u);
  // The manager's clearing has the root delete the others.
  std::vector<CControl*> rest = global.m_ActivityBulletin.m_Windows;
  // Clear empties the list, which is why the pointers were copied beforehand to look for them
  // among the root's children.
  global.m_ActivityBulletin.Clear();
  EXPECT_TRUE(global.m_ActivityBulletin.m_Windows.empty());
  for (CControl* wnd : rest) EXPECT_FALSE(m_pRoot->HasChild(wnd));
}

// Four codes share one table because they differ mainly in which types open, keep or close. A
// second part then covers the hands-free window, the mall's own codes and the trade that the mall
// ends.
TEST_F(HandRulesTest, WindowsWithAStepAfterOpening) {
  const struct {
    const char* name;
    UINT code;
    CControl* CMainWnd::*member;
    bool openBefore;
    intptr_t type, data;
    bool open;
    const char* calls;  // the state of the open window afterwards (its mode, its type)
  } cases[] = {
      {"867 opens on any type", WND_LOOK_FOR_MASTER, &CMainWnd::m_pLookForMaster, false, 0, 3, true, "type 0"},
      {"867 with data keeps", WND_LOOK_FOR_MASTER, &CMainWnd::m_pLookForMaster, true, 0, 3, true, "type 2"},
      {"867 data 0 closes", WND_LOOK_FOR_MASTER, &CMainWnd::m_pLookForMaster, true, 2, 0, false, ""},
      {"874 opens, filtered", WND_PK_SKILL_STUDY, &CMainWnd::m_pPKSkillStudy, false, 2, 9, true, "passive"},
      {"874 type 1 keeps it", WND_PK_SKILL_STUDY, &CMainWnd::m_pPKSkillStudy, true, 1, 0, true, "active"},
      {"874 type 2 closes an open one", WND_PK_SKILL_STUDY, &CMainWnd::m_pPKSkillStudy, true, 2, 0, false, ""},
      {"874 type -1 opens nothing", WND_PK_SKILL_STUDY, &CMainWnd::m_pPKSkillStudy, false, -1, 0, false, ""},
      {"875 type 2 opens", WND_HANDS_FREE, &CMainWnd::m_pHandsFree, false, 2, 0, true, ""},
      {"875 type 1 toggles off", WND_HANDS_FREE, &CMainWnd::m_pHandsFree, true, 1, 0, false, ""},
      {"875 type 4 opens nothing", WND_HANDS_FREE, &CMainWnd::m_pHandsFree, false, 4, 0, false, ""},
      {"876 type 2 opens", WND_SHOPPING_MALL, &CMainWnd::m_pShoppingMall, false, 2, 0, true, ""},
      {"876 type 2 closes an open one", WND_SHOPPING_MALL, &CMainWnd::m_pShoppingMall, true, 2, 0, false, ""},
      {"876 type 4 passes", WND_SHOPPING_MALL, &CMainWnd::m_pShoppingMall, true, 4, 0, true, ""},
      {"876 type 4 opens nothing", WND_SHOPPING_MALL, &CMainWnd::m_pShoppingMall, false, 4, 0, false, ""},
  };
  for (const auto& c : cases) {
    CControl*& member = m_pRoot->*c.member;
    m_pRoot->CloseMember(member);
    // The opening type shapes the expectations. The study and the mall are opened with type 1, the
    // others with type 2, so "867 with data keeps" must still report type 2 although the row
    // itself sends type 0.
    if (c.openBefore) Send(c.code, c.code == WND_PK_SKILL_STUDY || c.code == WND_SHOPPING_MALL ? 1 : 2, 1);
    Send(c.code, c.type, c.data);
    ASSERT_EQ(member != nullptr, c.open) << c.name;
    if (!member) continue;
    if (auto* study = dynamic_cast<CPKSkillStudyNPCWndS*>(member)) {
      // Type 2 opens the study filtered to passive skills, type 1 to active ones.
      EXPECT_EQ(study->m_bPassive ? "passive" : "active", std::string(c.calls)) << c.name;
    } else if (auto* master = dynamic_cast<CLookForMasterWnd*>(member)) {
      EXPECT_EQ("type " + std::to_string(master->m_nType), c.calls) << c.name;
    }
    // The window of code 867 is excused from the focus check; the other open windows in the table
    // must have the focus.
    EXPECT_TRUE(member->m_bFocused || c.code == WND_LOOK_FOR_MASTER) << c.name;
  }
  // The hands-free window is the real settings window (it refreshes on 3
  // after each code); the mall hears the code itself.
  m_pRoot->CloseMember(m_pRoot->m_pHandsFree);
  Send(WND_HANDS_FREE, 2, 0);
  ASSERT_NE(m_pRoot->m_pHandsFree, nullptr);
  EXPECT_STREQ(m_pRoot->m_pHandsFree->GetTagClass()->m_szClassName, "CHandsFreeWndS");
  Send(WND_SHOPPING_MALL, 1, 0);
  // A type that neither opens nor closes is passed to the open mall together with its data, and
  // the window must still be there afterwards.
  Send(WND_SHOPPING_MALL, 5, 6);
  ASSERT_NE(m_pRoot->m_pShoppingMall, nullptr);
  EXPECT_NE(dynamic_cast<CShoppingMallWnd*>(m_pRoot->m_pShoppingMall), nullptr) << "the real mall heard it";
  // Opening the mall ends a trade.
  Send(WND_SHOPPING_MALL, 0, 0);
  // The mall was closed by the code before, so the next type 1 really opens it, with this trade in
  // its way.
  Send(WND_TRADE, 1, 0);
  ForgetSent();
  Send(WND_SHOPPING_MALL, 1, 0);
  EXPECT_EQ(m_pRoot->m_pTradeWnd, nullptr);
  // The single request is the end of the trade; opening the mall adds none of its own.
  EXPECT_EQ(SentTypes(), std::vector<WORD>{1028});
}

}  // namespace hand_rules_test
