// The root window's routing of window codes by range: each range to its owner,
// codes for closed windows swallowed, the pet-pack codes on to every window,
// the refused range and the rest to the control tree.
#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "support/app/MainWndFixture.h"
#include "support/platform/ScopedEnv.h"

namespace {

using mainwnd_test::CodeProbe;
using mainwnd_test::CodeProbeOf;
using test::EventLog;
using test::JoinEvents;

using ViewProbe = CodeProbeOf<CGameWnd>;

class RoutingTest : public mainwnd_test::MainWndTest {
 protected:
  // Every member window the routing reaches, and one plain window "w" first.
  void OpenMembers() {
    AddWindow("w");
    m_pRoot->m_pGamePanel = AddWindow("panel", true);
    m_pRoot->m_pGameWnd = AddWindow<ViewProbe>("view", true);
    m_pRoot->m_pLoginWnd = AddWindow("login", true);
    m_pRoot->m_pSelectCharWnd = AddWindow("select", true);
    m_pRoot->m_pClubFriend = AddWindow("friend");
    m_pRoot->m_pClubLover = AddWindow("lover");
    m_pRoot->m_pClubGroup = AddWindow("group", true);
    m_pRoot->m_pClubGuild = AddWindow("guild");
    m_pRoot->m_pClubMaster = AddWindow("master");
    m_pRoot->m_pPetSub = AddWindow("packOther");
    m_pRoot->m_pPetPack = AddWindow("pack", true);
  }
  // What a code reached, in order, and the root's answer.
  std::string Route(UINT code) {
    EventLog().clear();
    const bool taken = Send(code);
    std::string out = JoinEvents();
    // The logging root notes the code itself first.
    const std::string own = "root:" + std::to_string(code) + "(0,0)";
    if (out.rfind(own, 0) == 0) out = out.substr(own.size() + (out.size() > own.size() ? 1 : 0));
    return out + (taken ? " =1" : " =0");
  }
};

TEST_F(RoutingTest, EveryRangeReachesItsOwner) {
  OpenMembers();
  const struct {
    UINT code;
    const char* reached;
  } cases[] = {
      {2049, "panel:2049 =1"},
      {2061, "panel:2061 =1"},
      {2305, "view:2305 =1"},
      {2322, "view:2322 =1"},
      {2561, "login:2561 =1"},
      {2586, "login:2586 =1"},
      {2817, "select:2817 =1"},
      {2827, "select:2827 =1"},
      // Clubs in turn until one takes it.
      {3585, "friend:3585 lover:3585 group:3585 =1"},
      // Offered to every open window from the first until one takes it.
      {3073, "w:3073 panel:3073 =1"},
      {3140, "w:3140 panel:3140 =1"},
      // The pet packs, then every open window in any case.
      {3841, "packOther:3841 pack:3841 w:3841 panel:3841 =1"},
      // Refused, and the codes between the ranges go to the control tree.
      {4100, " =1"},
      {4200, "w:4200 panel:4200 =1"},
      {3000, "w:3000 panel:3000 =1"},
      // The services and the box replies own their codes.
      {1281, " =1"},
      {1537, " =1"},
      {1732, " =1"},
      // A hand-managed code whose window is not built is swallowed.
      {772, " =1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Route(c.code), c.reached) << c.code;
}

TEST_F(RoutingTest, CodesForClosedMemberWindowsAreSwallowed) {
  AddWindow("w");
  for (UINT code : {2049u, 2305u, 2561u, 2817u, 3585u, 3630u}) EXPECT_EQ(Route(code), " =1") << code;
  // Without the pet packs the code still reaches every window.
  EXPECT_EQ(Route(3844), "w:3844 =0");
}

TEST_F(RoutingTest, PetPackCodeReachesEveryWindowAlsoWhenAPackTookIt) {
  AddWindow("w");
  m_pRoot->m_pPetSub = AddWindow("packOther", true);
  m_pRoot->m_pPetPack = AddWindow("pack", true);
  // The other pack kind took it, so the pack of kind 1 is not asked; the
  // windows are offered it again from the first.
  EXPECT_EQ(Route(3842), "packOther:3842 w:3842 packOther:3842 =1");
}

TEST_F(RoutingTest, RefusedCodesWriteTheDebugText) {
  test::ScopedEnv debug("ORVEK_DEBUG", "1");
  for (UINT code : {4097u, 4100u, 4108u}) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Send(code));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CMainWnd::Msg() Invalid message!\n") << code;
  }
}

TEST_F(RoutingTest, BroadcastServicesReachEveryWindowEvenThoseThatClose) {
  // A window that closes itself on the broadcast leaves the list under the walk.
  struct Closing : CodeProbe {
    using CodeProbe::CodeProbe;
    bool Msg(UINT code, intptr_t type, intptr_t data) override {
      CodeProbe::Msg(code, type, data);
      CControl* self = this;
      static_cast<CControlContainer*>(m_pParent)->RemoveControl(&self);
      return true;
    }
  };
  AddWindow<Closing>("closing");
  AddWindow("a", true);
  AddWindow<Closing>("closing2");
  AddWindow("b", true);
  EXPECT_EQ(Route(MW_BROADCAST), "closing:1311 a:1311 closing2:1311 b:1311 root:882(2,0) =1");
  EXPECT_EQ(Route(MW_BROADCAST_ARENA), "a:1332 b:1332 root:882(2,0) =1");
}

TEST_F(RoutingTest, AClickElsewhereClosesTheTalkNameOrMicrophoneWindow) {
  AddWindow("w", true);
  const struct {
    const char* name;
    CControl* CMainWnd::*member;
    bool takesClick, panel;
    const char* after;  // what the root heard after the click
  } cases[] = {
      {"talk-name", &CMainWnd::m_pTalkName, false, true, "root:833(0,0)"},
      {"talk-name keeps it", &CMainWnd::m_pTalkName, true, true, ""},
      {"talk-name without panel", &CMainWnd::m_pTalkName, false, false, ""},
      {"microphone", &CMainWnd::m_pMicVol, false, true, "root:840(0,0)"},
      {"microphone without panel", &CMainWnd::m_pMicVol, false, false, ""},
  };
  for (const auto& c : cases) {
    struct ClickTaker : CodeProbe {
      using CodeProbe::CodeProbe;
      bool Msg(UINT code, intptr_t, intptr_t) override { return code == INPUT_LBUTTONDOWN && m_bTakes; }
    };
    ClickTaker small("small", c.takesClick);
    CodeProbe panel("panel");
    m_pRoot->*c.member = &small;
    m_pRoot->m_pGamePanel = c.panel ? &panel : nullptr;
    EventLog().clear();
    // The click is taken by the root: the window under it does not get it.
    EXPECT_TRUE(Send(INPUT_LBUTTONDOWN, PackXY(10, 10)));
    EXPECT_EQ(JoinEvents(), c.after) << c.name;
    m_pRoot->*c.member = nullptr;
    m_pRoot->m_pGamePanel = nullptr;
  }
  EventLog().clear();
  EXPECT_FALSE(m_pRoot->AutoCloseWndProc(INPUT_LBUTTONDOWN, PackXY(10, 10), 0));
}

TEST_F(RoutingTest, FocusOnTheRootTellsTheLoginScreen) {
  m_pRoot->m_pLoginWnd = AddWindow("login");
  EventLog().clear();
  m_pRoot->OnSetFocus();
  EXPECT_EQ(JoinEvents(), "login:2567");
}

TEST_F(RoutingTest, HelpTargetsAreTheRectanglesOfTheirWindows) {
  m_pRoot->m_pSkillWnd = AddWindow("skill", false, 30, 40);
  m_pRoot->m_pClubFriend = AddWindow("friend", false, 5, 6);
  const struct {
    int kind;
    RECT rect;
  } cases[] = {{8, {30, 40, 50, 50}}, {9, {30, 40, 50, 50}},  {18, {30, 40, 50, 50}}, {33, {5, 6, 50, 50}},
               {12, {0, 0, 0, 0}},    {10, {0, 0, 0, 0}},     {7, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    const RECT r = m_pRoot->GetHelpTargetRect(c.kind);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
        << c.kind;
  }
}

}  // namespace
