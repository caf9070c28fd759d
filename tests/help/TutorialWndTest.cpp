// The newcomer tutorial: its pages one after another and what closing it
// queues.
#include <memory>
#include <string>

#include "controls/CtrlScriptBox.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "model/help/ImportHelpMgr.h"
#include "help/TutorialWnd.h"
#include "support/app/MainWndFixture.h"
#include "tools/packwriter/HelpFileWriter.h"

namespace {

using packwriter::HelpArticle;

// Runs the tutorial window on a global data object of its own, loaded from a help file with three
// newcomer pages. SetUp swaps g_pGlobalData before it loads the pages, the tests open the window
// by posting WND_TUTORIAL and read the text in its script box, and TearDown closes the windows
// before the old pointer comes back.
class TutorialWndTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    m_pGlobal = std::make_unique<CGlobalData>();
    m_pSavedGlobal = g_pGlobalData;
    g_pGlobalData = m_pGlobal.get();
    m_dir.Write("importhelp.txt", packwriter::ImportHelpText({{HelpArticle::NEWBIE, 1, 0, "", "page one"},
                                                              {HelpArticle::NEWBIE, 2, 0, "", "page two"},
                                                              {HelpArticle::NEWBIE, 3, 0, "", "page three"}}));
    g_pGlobalData->m_ImportHelp.Init((m_dir.Path() + "/importhelp.txt").c_str());
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pTutorialWnd);
    m_pRoot->CloseMember(m_pRoot->m_pImportHelp);
    g_pGlobalData = m_pSavedGlobal;
    MainWndTest::TearDown();
  }
  // Null when no tutorial window is open. Shown() uses the result unchecked, so a test asserts on
  // Window() first.
  CTutorialWndQ* Window() const { return dynamic_cast<CTutorialWndQ*>(m_pRoot->m_pTutorialWnd); }
  std::string Shown() const {
    const CScriptData* page = Window()->m_pScriptBox->GetScript();
    return page ? page->GetScript() : "(none)";
  }

  std::unique_ptr<CGlobalData> m_pGlobal;
  CGlobalData* m_pSavedGlobal = nullptr;
};

TEST_F(TutorialWndTest, NextLeadsThroughTheNewcomerPagesAndHidesOnTheLast) {
  PostWnd(WND_TUTORIAL, 1, 0);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Shown(), "page one");
  EXPECT_TRUE(Window()->m_pNext->IsShow());
  const struct {
    const char* page;
    bool next;
  } steps[] = {{"page two", true}, {"page three", false}};
  // Page one is already up, so two clicks cover three pages: the button goes on arriving at page
  // three, not on a further click.
  for (const auto& s : steps) {
    Window()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Window()->m_pNext));
    EXPECT_EQ(Shown(), s.page);
    EXPECT_EQ(Window()->m_pNext->IsShow(), s.next) << s.page;
  }
}

TEST_F(TutorialWndTest, ClosingQueuesTheEndNoticeAndOpensIt) {
  PostWnd(WND_TUTORIAL, 1, 0);
  ASSERT_NE(Window(), nullptr);
  // Closing empties m_pTutorialWnd at once, so Window() gives null from here on.
  Window()->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pTutorialWnd, nullptr);
  EXPECT_NE(m_pRoot->m_pImportHelp, nullptr);
  EXPECT_EQ(g_pGlobalData->m_ImportHelp.CurrentNotice(), (SImportHelpNotice{22, 1, 2}));
}

}  // namespace
