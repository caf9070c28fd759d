// The hand-managed codes with rules of their own: which window each code
// opens or closes, with what argument, what it does to its neighbours and
// which requests it sends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "mainwnd/HandRules.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/MiniZoomMap.h"
#include "social/TeamRooms.h"
#include "support/app/MsgBoxes.h"

namespace hand_rules_test {

class HandRulesTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    CTeamMemberMgr::Instance().Clear();
    g_App.bNarrowScreen = 0;
    HudTest::TearDown();
  }
  static CStubHandWnd* Stub(CControl* wnd) {
    return wnd && wnd->IsKindOf(&CStubHandWnd::s_TagClass) ? static_cast<CStubHandWnd*>(wnd) : nullptr;
  }
  static std::string ClassOf(CControl* wnd) { return wnd ? wnd->GetTagClass()->m_szClassName : "none"; }
  static std::string Calls(CControl* wnd) {
    std::string out;
    if (CStubHandWnd* s = Stub(wnd)) {
      for (const std::string& c : s->m_Calls) out += (out.empty() ? "" : " ") + c;
    }
    return out;
  }
};

TEST_F(HandRulesTest, NpcTradeCodesCloseOrOpenByCodeTypeAndData) {
  const struct {
    UINT code;
    intptr_t type, data;
    bool openBefore;
    const char* cls;  // the window afterwards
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
    m_pRoot->CloseMember(m_pRoot->m_pNpcTrade);
    if (c.openBefore) m_pRoot->OpenMember(m_pRoot->m_pNpcTrade, "CNpcTradeWndS", 1, 0, false);
    Send(c.code, c.type, c.data);
    EXPECT_EQ(ClassOf(m_pRoot->m_pNpcTrade), c.cls) << c.code << " " << c.type << " " << c.data;
    if (CStubHandWnd* s = Stub(m_pRoot->m_pNpcTrade)) EXPECT_EQ(s->m_nConstructArg, c.arg) << c.code << " " << c.type;
  }
}

TEST_F(HandRulesTest, OpeningANpcTradeEndsTheTradeAndClosesTheOtherPetSale) {
  Send(WND_TRADE, 1, 0);
  Send(WND_OTHER_PET_SALE, 2, 0);
  ASSERT_NE(m_pRoot->m_pTradeWnd, nullptr);
  ForgetSent();
  Send(WND_NPC_TRADE_S, 1, 1);
  EXPECT_EQ(m_pRoot->m_pTradeWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pOtherPetSale, nullptr);
  EXPECT_EQ(SentTypes(), std::vector<WORD>{1028});
  EXPECT_NE(Auto(AUTO_NEW_PACK), nullptr);  // the pack opens beside it
}

TEST_F(HandRulesTest, TheEnlargedMapHidesTheMiniMapWhileItIsOpen) {
  Send(WND_MINI_MAP, 1, 0);
  EXPECT_EQ(m_pRoot->m_pMiniMap, nullptr);  // only type 0 opens it
  Send(WND_MINI_MAP, 0, 0);
  ASSERT_NE(m_pRoot->m_pMiniMap, nullptr);
  EXPECT_FALSE(m_pRoot->m_pMiniMap->m_bFocused);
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
  Send(WND_MINI_MAP, 5, 0);
  EXPECT_TRUE(m_pRoot->m_pMiniMap->IsShow());
  EXPECT_TRUE(m_pRoot->m_pMiniMap->IsEnable());
  // Type 4 marks the team member of the index; another index removes the mark.
  STeamMember member;
  std::strcpy(member.szName, "Ann");
  g_pGameData->m_TeamMembers.push_back(member);
  Send(WND_ZOOM_MAP, 4, 0);
  ASSERT_TRUE(m_pRoot->m_pZoomMap->IsKindOf(&CMiniZoomMapQ::s_TagClass));
  const auto* zoom = static_cast<CMiniZoomMapQ*>(m_pRoot->m_pZoomMap);
  EXPECT_STREQ(zoom->m_szMarkedName, "Ann");
  Send(WND_ZOOM_MAP, 4, 77);
  EXPECT_STREQ(zoom->m_szMarkedName, "");
  g_pGameData->m_TeamMembers.clear();
}

TEST_F(HandRulesTest, PetSubKindsComeFromTheLowestBitFrom5To29) {
  const struct {
    intptr_t type;
    int kind;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {0x20, 6}, {0x21, 6}, {0x60, 6}, {0x40, 7},
               {intptr_t{1} << 29, 30}, {intptr_t{1} << 30, intptr_t{1} << 30}, {0x1F, 0x1F}};
  for (const auto& c : cases) EXPECT_EQ(PetSubKind(c.type), c.kind) << c.type;
}

TEST_F(HandRulesTest, PetSubWindowsOpenBesideThePetWindow) {
  Send(WND_PET, 1, 0);
  ASSERT_NE(m_pRoot->m_pPetWnd, nullptr);
  auto* petWnd = static_cast<CCtrlWindowS*>(m_pRoot->m_pPetWnd);
  // Kind 1: the pet pack under the pet window, attached to it.
  Send(WND_PET_SUB, 1, 0);
  ASSERT_EQ(ClassOf(m_pRoot->m_pPetPack), "CPetPackWndQ");
  EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pPetPack)->GetClassY(), 390);
  EXPECT_EQ(petWnd->m_TabTargets.size(), 1u);
  // Bit 5: kind 6, right of the pet window; the NPC trade closes.
  Send(WND_NPC_TRADE_S, 1, 1);
  Send(WND_PET_SUB, 0x20, 9);
  ASSERT_EQ(ClassOf(m_pRoot->m_pPetSub), "CPetMiscWnd");
  EXPECT_EQ(Stub(m_pRoot->m_pPetSub)->m_nConstructArg, 6);
  EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pPetSub)->GetClassX(), 330);
  EXPECT_EQ(m_pRoot->m_pNpcTrade, nullptr);
  EXPECT_EQ(petWnd->m_TabTargets.size(), 2u);
  // Kind 0 with data closes the pack, with 0 the sub-window; each detached.
  Send(WND_PET_SUB, 0, 1);
  EXPECT_EQ(m_pRoot->m_pPetPack, nullptr);
  EXPECT_NE(m_pRoot->m_pPetSub, nullptr);
  Send(WND_PET_SUB, 0, 0);
  EXPECT_EQ(m_pRoot->m_pPetSub, nullptr);
  EXPECT_TRUE(petWnd->m_TabTargets.empty());
}

TEST_F(HandRulesTest, TheChatBarDocksOrGoesApartAndRemembersTheChoice) {
  m_Player.m_SelfHelper.SetStatus(6);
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
    SetConfigString("ExtraStandAlone", "unset");
    g_App.bNarrowScreen = c.narrow ? 1 : 0;
    Send(WND_EXTRA_MSG, c.type, c.data);
    EXPECT_EQ(m_pRoot->m_pExtraMsg != nullptr, c.barOpen) << c.name;
    char value[16] = {};
    GetConfigString("ExtraStandAlone", value, sizeof value);
    EXPECT_EQ(std::string(value), *c.stored ? c.stored : "unset") << c.name;
  }
  // Without the status bit the code does nothing.
  m_Player.m_SelfHelper.SetStatusWord(0);
  Send(WND_EXTRA_MSG, 1, 0);
  EXPECT_EQ(m_pRoot->m_pExtraMsg, nullptr);
}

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
    m_pRoot->CloseMember(m_pRoot->m_pAccelExt);
    m_pRoot->CloseMember(m_pRoot->m_pAccelWnd);
    if (c.barOpen) {
      m_pRoot->OpenMember(m_pRoot->m_pAccelWnd, "CAccelWndQ", 0, 0, false);
      static_cast<CCtrlWindowS*>(m_pRoot->m_pAccelWnd)->m_nCurPage = c.page;
    }
    m_Player.SetMapPKType(c.arena ? 21 : 0);
    if (c.extBefore) m_pRoot->OpenMember(m_pRoot->m_pAccelExt, "CAccelExtWnd", 0, 0, false);
    Send(WND_ACCEL_EXT, c.type, 0);
    EXPECT_EQ(m_pRoot->m_pAccelExt != nullptr, c.extOpen) << c.name;
    if (c.extOpen) {
      EXPECT_EQ(static_cast<CCtrlWindowS*>(m_pRoot->m_pAccelWnd)->m_TabTargets.size(), 1u) << c.name;
    }
  }
  // Closing it leaves the bar's other attached windows attached.
  auto* bar = static_cast<CCtrlWindowS*>(m_pRoot->m_pAccelWnd);
  m_pRoot->OpenMember(m_pRoot->m_pSkillWnd, "CSkillWndS", 0, 0, false);
  bar->AddTabTarget(static_cast<CCtrlWindowS*>(m_pRoot->m_pSkillWnd));
  m_Player.SetMapPKType(0);
  Send(WND_ACCEL_EXT, 0, 0);
  ASSERT_EQ(bar->m_TabTargets.size(), 2u);
  Send(WND_ACCEL_EXT, 2, 0);
  ASSERT_EQ(bar->m_TabTargets.size(), 1u);
  EXPECT_EQ(bar->m_TabTargets[0], m_pRoot->m_pSkillWnd);
}

TEST_F(HandRulesTest, ThePkScoreAlertShowsOnceWithoutScoreData) {
  Send(WND_PK_SCORE, 1, 0);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "当前没有积分信息");
  EXPECT_EQ(box.nOkCode, 1609);
  Send(WND_PK_SCORE, 2, 0);
  EXPECT_FALSE(test::TakeMsgBox(box));
  EXPECT_EQ(m_pRoot->m_pPKScore, nullptr);

  m_Player.m_bPKScoreData = 1;
  const struct {
    intptr_t type;
    bool open;
  } steps[] = {{1, true}, {1, true}, {2, false}, {2, true}, {3, true}, {0, false}, {3, false}};
  int last = 0;
  for (const auto& s : steps) {
    Send(WND_PK_SCORE, s.type, 0);
    EXPECT_EQ(m_pRoot->m_pPKScore != nullptr, s.open) << s.type;
    const int serial = m_pRoot->m_pPKScore ? Stub(m_pRoot->m_pPKScore)->m_nSerial : 0;
    if (s.type == 1) EXPECT_NE(serial, last);  // type 1 reopens
    last = serial;
  }
}

TEST_F(HandRulesTest, ItemServicesCloseEachOtherAndReturnTheirItems) {
  CControl* const* service = m_pRoot->m_pItemService;  // 838 886 901 902 903 917 943 944
  // 901 type 2 toggles its own window whether or not 886's is open; opening
  // one kind closes the others, each returning its item.
  Send(WND_ITEM_SERVICE_1, 1, 55);
  ASSERT_NE(service[1], nullptr);
  EXPECT_EQ(Calls(service[1]), "SetTarget(55,0)");
  EXPECT_EQ(Stub(service[1])->m_nConstructArg, 1);
  Send(WND_ITEM_SERVICE_2, 2, 7);
  EXPECT_EQ(service[1], nullptr);
  ASSERT_NE(service[2], nullptr);
  EXPECT_EQ(Stub(service[2])->m_nConstructArg, 2);
  Send(WND_ITEM_SERVICE_2, 2, 7);
  EXPECT_EQ(service[2], nullptr);

  // 917: kinds 5, 6, 7 by type 1, 3, 2; type 1 while open returns the item and opens anew.
  const struct {
    intptr_t type;
    int kind;
  } kinds[] = {{1, 5}, {3, 6}, {2, 7}};
  for (const auto& k : kinds) {
    Send(WND_ITEM_SERVICE_5, 0, 0);
    Send(WND_ITEM_SERVICE_5, k.type, 0);
    ASSERT_NE(service[5], nullptr) << k.type;
    EXPECT_EQ(Stub(service[5])->m_nConstructArg, k.kind) << k.type;
  }
  Send(WND_ITEM_SERVICE_4, 1, 0);  // 903 closes 917's window
  EXPECT_EQ(service[5], nullptr);
  ASSERT_NE(service[4], nullptr);
  Send(WND_ITEM_SERVICE_5, 1, 0);  // and 917 closes 903's
  EXPECT_EQ(service[4], nullptr);
  const int serial = Stub(service[5])->m_nSerial;
  Send(WND_ITEM_SERVICE_5, 1, 0);
  ASSERT_NE(service[5], nullptr);
  EXPECT_NE(Stub(service[5])->m_nSerial, serial);
  Send(WND_ITEM_SERVICE_5, 4, 0);  // types above 3: nothing
  EXPECT_NE(service[5], nullptr);

  // 838: type 0 opens with data 1 only; type 1 is the receiving window.
  Send(WND_ITEM_SERVICE, 0, 2);
  EXPECT_EQ(service[0], nullptr);
  EXPECT_NE(service[5], nullptr);
  Send(WND_ITEM_SERVICE, 0, 1);
  ASSERT_NE(service[0], nullptr);
  EXPECT_EQ(service[5], nullptr);  // the other kinds closed
  Send(WND_ITEM_SERVICE, 1, 1);
  EXPECT_EQ(ClassOf(m_pRoot->m_pResourceRecv), "CQueryResourceRecvWnd");
  Send(WND_ITEM_SERVICE, 0, 0);
  Send(WND_ITEM_SERVICE, 1, 0);
  EXPECT_EQ(service[0], nullptr);
  EXPECT_EQ(m_pRoot->m_pResourceRecv, nullptr);
}

TEST_F(HandRulesTest, TeamRoomTypesPassOrSendTheirOperation) {
  CTeamMemberMgr::SRoom room;
  room.members = {{"ann", "", ""}, {"bo", "", ""}};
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
      EXPECT_EQ(Sent()[0].p3, c.operation) << c.type;
      EXPECT_EQ(Sent()[0].body, c.body) << c.type;
    }
  }
  CTeamMemberMgr::Instance().m_Rooms[0].members.push_back({"cy", "", ""});
  ForgetSent();
  Send(WND_TEAM_MEMBER, 12, 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].body, "cy");

  Send(WND_TEAM_MEMBER, 2, 0);
  ASSERT_NE(m_pRoot->m_pTeamMember, nullptr);
  Send(WND_TEAM_MEMBER, 4, 9);
  EXPECT_EQ(Stub(m_pRoot->m_pTeamMember)->m_nLastType, 4);
  const int serial = Stub(m_pRoot->m_pTeamMember)->m_nSerial;
  Send(WND_TEAM_MEMBER, 1, 0);
  EXPECT_NE(Stub(m_pRoot->m_pTeamMember)->m_nSerial, serial);
  Send(WND_TEAM_MEMBER, 2, 0);
  EXPECT_EQ(m_pRoot->m_pTeamMember, nullptr);
}

TEST_F(HandRulesTest, ASecondSplitClosesTheFirst) {
  Send(WND_SPLIT, 0x00200010, 42);
  CControl* first = m_pRoot->m_pSplitWnd;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Calls(first), "SplitAt(16,32)");
  EXPECT_EQ(Stub(first)->m_nConstructArg, 42);
  const int serial = Stub(first)->m_nSerial;
  Send(WND_SPLIT, 0x00200010, 43);
  ASSERT_NE(m_pRoot->m_pSplitWnd, nullptr);
  EXPECT_NE(Stub(m_pRoot->m_pSplitWnd)->m_nSerial, serial);
  int splits = 0;
  for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) splits += ClassOf(c) == "CCtrlSplitWndQ";
  EXPECT_EQ(splits, 1);
  // Nothing opens while the player holds something.
  Send(WND_SPLIT, 0, 0);
  m_Player.m_nHoldMode = 1;
  Send(WND_SPLIT, 1, 44);
  EXPECT_EQ(m_pRoot->m_pSplitWnd, nullptr);
  m_Player.m_nHoldMode = 0;
}

}  // namespace hand_rules_test
