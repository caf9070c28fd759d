// The lower-right window's buttons and its important help by level and
// profession, and the system hints' three lines and their fade, on the
// harness's root (800 x 600) with a driven clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/LowerRightWnd.h"
#include "support/app/MainWndFixture.h"
#include "mainwnd/SysHint.h"
#include "platform/win32/Clock.h"
#include "TempDir.h"

namespace {

// Takes the hints of code 3076 type 0 as the monitor does, while the chat
// store's transient ring holds them.
class HintTaker : public CControlContainer {
 public:
  explicit HintTaker(CSysHint& hints) : m_Hints(hints) {}
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code == BC_MONITOR && type == 0) m_Hints.GetNewMsg();
    return CControlContainer::Msg(code, type, data);
  }
  CSysHint& m_Hints;
};

class LowerRightHintTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    clock.now = 100000;
    g_pGlobalData = &global;
    CLowerRightWndQ::ClassValues() = {-1, 530, 0, true};
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pLowerRight);
    g_pGlobalData = nullptr;
    MainWndTest::TearDown();
  }
  CLowerRightWndQ* Open() {
    m_pRoot->OpenMember(m_pRoot->m_pLowerRight, "CLowerRightWndQ", 0, 0, false);
    return dynamic_cast<CLowerRightWndQ*>(m_pRoot->m_pLowerRight);
  }
  void Hint(const char* text) { global.m_TalkMgr.PushLineMsg(16, text, 0); }
  CSysHint& Taker() {
    auto* taker = new HintTaker(hints);
    m_pRoot->AddControl(taker, -1);
    taker->Create(m_pRoot, 0, 0, 1, 1, CS_NOBACK, 0, nullptr);
    return hints;
  }
  CSysHint hints;

  platform::ScopedManualClock clock;
  CGlobalData global;
};

TEST_F(LowerRightHintTest, HelpKeysByLevelAndProfession) {
  const struct {
    int level, profession, group, index;
  } cases[] = {
      {1, 0, 22, 1},  {1, 1, 22, 1},  {5, 2, 9, 4},   {9, 0, 28, 1}, {9, 1, 28, 2},
      {9, 2, 9, 8},   {12, 0, 24, 4}, {12, 1, 25, 4}, {30, 3, 9, 29},
  };
  for (const auto& c : cases) {
    const CLowerRightWndQ::SHelpKey key = CLowerRightWndQ::HelpKeyOf(c.level, c.profession);
    EXPECT_EQ(key.nGroup, c.group) << c.level << "/" << c.profession;
    EXPECT_EQ(key.nIndex, c.index) << c.level << "/" << c.profession;
  }
}

// The buttons' rows: without status bit 5 the second row starts with the
// help-level button at x 0; the shortcut button stands at the right edge.
TEST_F(LowerRightHintTest, ButtonRowsWithAndWithoutTheNamesRanking) {
  m_Player.m_SelfHelper.ClearStatus(CLowerRightWndQ::kNamesRankingStatusBit);
  CLowerRightWndQ* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_pNamesRanking, nullptr);
  EXPECT_EQ(wnd->m_pHelpLevel->m_nX, 0);
  EXPECT_EQ(wnd->m_pHelpLevel->m_nY, wnd->m_pShortcut->m_nHeight);
  EXPECT_EQ(wnd->m_pRanking->m_nX, wnd->m_pHelpLevel->m_nWidth);
  EXPECT_EQ(wnd->m_nWidth, wnd->m_pHelp->m_nX + wnd->m_pHelp->m_nWidth);
  EXPECT_EQ(wnd->m_pShortcut->m_nX, wnd->m_nWidth - wnd->m_pShortcut->m_nWidth);
  EXPECT_STREQ(wnd->m_pShortcut->GetTips(), "切换/关闭快捷栏(F)");
  m_pRoot->CloseMember(m_pRoot->m_pLowerRight);
  m_Player.m_SelfHelper.SetStatus(CLowerRightWndQ::kNamesRankingStatusBit);
  wnd = Open();
  ASSERT_NE(wnd->m_pNamesRanking, nullptr);
  EXPECT_EQ(wnd->m_pNamesRanking->m_nX, 0);
  EXPECT_EQ(wnd->m_pHelpLevel->m_nX, wnd->m_pNamesRanking->m_nWidth);
}

// The help-level button offers the help of the player's key when a script
// exists, and flashes (kind 0) while the first pending entry asks.
TEST_F(LowerRightHintTest, HelpLevelButtonOffersTheKeysHelp) {
  CLowerRightWndQ* wnd = Open();
  m_Player.SetLevel(9);
  m_Player.SetInfoByte(PLAYER_PROFESSION, 1);
  wnd->Draw();
  EXPECT_FALSE(wnd->m_pHelpLevel->IsShow()) << "no script for the key";
  TempDir dir;
  dir.Write("importhelp.txt", "<importhelp 28 2 ninth>help of the ninth level</importhelp>");
  global.m_ImportHelp.Init(dir.File("importhelp.txt").c_str());
  wnd->Draw();
  EXPECT_TRUE(wnd->m_pHelpLevel->IsShow());
  EXPECT_EQ(wnd->m_nHelpKind, 2);
  wnd->m_pHelpLevel->OnClick(0);
  EXPECT_FALSE(global.m_ImportHelp.AddImportHelp(28, 2, 2)) << "recorded by the click";
  global.m_ImportHelp.PopImportHelp();  // the window took it
  ASSERT_TRUE(global.m_ImportHelp.AddImportHelp(5, 1, 1));
  wnd->Draw();
  EXPECT_EQ(wnd->m_pHelpLevel->m_bBlink, 1);
  EXPECT_EQ(wnd->m_nHelpKind, 0);
  EXPECT_TRUE(wnd->m_pHelpLevel->IsShow());
}

// Three lines at most, the oldest dropped even while it is shown; each shown
// 20 s, faded over 2 s and then neither drawn nor given a row.
TEST_F(LowerRightHintTest, HintsKeepThreeLinesAndFade) {
  Taker();
  const std::vector<std::string> texts = {"one", "two", "three", "four"};
  for (const std::string& t : texts) {
    Hint(t.c_str());
    clock.now += 1000;
  }
  ASSERT_EQ(hints.m_Lines.size(), 3u);
  EXPECT_EQ(hints.m_Lines.front().strText, "two");
  const struct {
    DWORD age, mask;
  } fades[] = {{0, 0xFFFFFFFF},        {19999, 0xFFFFFFFF}, {20000, 0xFFFFFFFF},
               {21000, 0x7FFFFFFF},    {21999, 0x00FFFFFF}, {22000, 0}};
  for (const auto& f : fades) EXPECT_EQ(CSysHint::FadeMask(f.age), f.mask) << f.age;
}

}  // namespace
