// Closing the program with windows open: the root deletes its children one
// by one, and a child's destructor that posts a code or reads a member of the
// root (the item mall emptying its featured goods posts the skill list's
// refresh to the shortcut bar; the garden closes the newcomer prompt) never
// reaches a window deleted before it, whatever the order of the children.
// The sanitizer tree sees a use of a deleted window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "garden/GardenMgr.h"
#include "mainwnd/MainWnd.h"
#include "net/handlers/FamilyFixture.h"
#include "platform/win32/Shell.h"
#include "tools/server/GameScript.h"

namespace root_teardown_test {

// Codes of the hand-managed range that change the screen or handle boxes
// and dialogs rather than open a window of their own.
bool OpensAWindow(UINT code) {
  for (UINT other : {769u, 770u, 771u, 825u, 861u, 878u, 920u}) {
    if (code == other) return false;
  }
  return HasHandHandler(code);
}

int Children(const CMainWnd& root) {
  int n = 0;
  for (CControl* c = root.FirstChild(); c; c = c->m_pNext) n++;
  return n;
}

class RootTeardownTest : public family_test::FamilyTest {
 protected:
  // The windows' pages (the mall's, the question bar's) are not opened in a browser.
  void SetUp() override {
    FamilyTest::SetUp();
    platform::SetWebPageHook([](const char*, void*) {}, nullptr);
  }
  void TearDown() override {
    platform::SetWebPageHook(nullptr, nullptr);
    FamilyTest::TearDown();
  }
  // Every hand-managed and automatically managed window, opened in the order
  // of the codes given: the first opened is the first the teardown deletes.
  static void OpenEveryWindow(CMainWnd& root, const std::vector<UINT>& codes) {
    for (UINT code : codes) {
      if (RANGE_AUTO.Has(code)) {
        root.Msg(code, AUTO_TYPE_OPEN, 0);
        continue;
      }
      // Rows open on different types: the first type that adds a window.
      for (intptr_t type : {0, 1, 2}) {
        const int before = Children(root);
        root.Msg(code, type, 0);
        if (Children(root) > before) break;
      }
    }
  }
  // The messages that leave windows holding state their destructors act on:
  // the mall's featured goods (653 after the mall's 724), the garden's data
  // (884 of sub-type 501) and a newcomer prompt (2814).
  void FeedWindowState() {
    using gamescript::Le32;
    using gamescript::Message;
    const std::string featuredItem = Le32(0) + Le32(94) + Le32(10) + "gem" + std::string(141, '\0');
    Feed(Message(724, 0, 255 | 5 << 8));
    Feed(Message(653, 0, 0, 0, 1, "types" + featuredItem + Le32(5)));
    Feed(Message(884, 1, 501, 0, 0, "plot"));
    Feed(Message(2814, 0, 3, 5, 6, "look here"));
  }
};

TEST_F(RootTeardownTest, ClosingWithEveryWindowOpenReachesNoDeletedWindowInEitherOrder) {
  std::vector<UINT> forward;
  for (UINT code = RANGE_HAND_MANAGED.nFirst; code <= RANGE_HAND_MANAGED.nLast; code++) {
    if (OpensAWindow(code)) forward.push_back(code);
  }
  for (UINT code = RANGE_AUTO.nFirst; code <= RANGE_AUTO.nLast; code++) forward.push_back(code);
  std::vector<UINT> backward(forward.rbegin(), forward.rend());
  for (const std::vector<UINT>* order : {&forward, &backward}) {
    SCOPED_TRACE(order == &forward ? "first code first" : "last code first");
    auto* closing = new CMainWnd;
    closing->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd = closing;
    OpenEveryWindow(*closing, *order);
    FeedWindowState();
    ASSERT_NE(closing->m_pAccelWnd, nullptr);
    ASSERT_NE(closing->m_pShoppingMall, nullptr);
    ASSERT_NE(closing->FindAutoWnd(AUTO_GARDEN), nullptr);
    ASSERT_NE(closing->FindAutoWnd(AUTO_NEWBIE_PROMPT_MSG), nullptr);
    const int opened = Children(*closing);
    EXPECT_GT(opened, 150) << "most windows of both ranges open";
    delete closing;
    g_pMainWnd = &root;
    EXPECT_TRUE(ExtraControlSet().empty()) << "no general dialog is left named after its root";
    CGardenMgr::OutGame();
  }
}

// A child whose destructor posts to the root: nothing is answered once the
// root's teardown has begun, and a member that names a deleted window reads
// as closed.
TEST_F(RootTeardownTest, TheRootAnswersNoCodeWhileItsChildrenGo) {
  static bool answered;
  static CControl* barSeen;
  struct CPoster : CControlContainer {
    ~CPoster() override {
      answered = PostWnd(MW_UPDATE_SKILL_LIST) != 0;
      barSeen = g_pMainWnd ? g_pMainWnd->m_pAccelWnd : nullptr;
    }
  };
  answered = true;
  barSeen = reinterpret_cast<CControl*>(1);
  auto* closing = new CMainWnd;
  closing->m_nGameState = GAMESTATE_GAME;
  g_pMainWnd = closing;
  closing->Msg(WND_ACCEL, 1, 0);
  ASSERT_NE(closing->m_pAccelWnd, nullptr);
  auto* poster = new CPoster;
  closing->AddControl(poster, -1);
  EXPECT_TRUE(closing->Msg(MW_UPDATE_SKILL_LIST, 0, 0)) << "answered while whole";
  delete closing;
  g_pMainWnd = &root;
  EXPECT_FALSE(answered);
  EXPECT_EQ(barSeen, nullptr) << "the bar deleted first leaves its member empty";
}

}  // namespace root_teardown_test
