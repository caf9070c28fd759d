// The help assistant: what each page shows, the hot-question request it
// starts on opening (whose result its first page never takes), closing with
// and without typed text, the "ElfOn" check, and its frames on pages 0 and 6
// drawn by the real renderer. Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R help.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/GuiFrameFixture.h"
#include "help/ElfWnd.h"
#include "model/help/HelpState.h"
#include "model/help/QZInterf.h"
#include "model/help/QzsAdapter.h"
#include "model/help/XmlAnswer.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "controls/XmlRichTextViewer.h"
#include "support/app/MsgBoxes.h"
#include "support/platform/Poll.h"
#include "world/Character.h"

namespace {

// Answers every request at once with one answer document.
class ElfQzClient : public platform::IQZClient {
 public:
  int Connect(const char*, int, int, int) override { return 1; }
  bool AskQuestion(int, unsigned, const char*, const char*, const char* question, const char*, DWORD* type,
                   char* reply, DWORD* capacity) override {
    Note(question);
    return Answer(type, reply, capacity);
  }
  bool AskHotQuestions(int, unsigned, const char*, const char*, DWORD* type, char* reply, DWORD* capacity) override {
    Note("hot");
    return Answer(type, reply, capacity);
  }
  bool Answer(DWORD* type, char* reply, DWORD* capacity) {
    *type = 0;
    std::memcpy(reply, "answer", 7);
    *capacity = 2048;
    return true;
  }
  // A request abandoned at its time-out may still be running on its worker
  // when the next one starts: the two write down their questions in turn.
  void Note(const std::string& question) {
    std::lock_guard<std::mutex> lock(mutex);
    asked.push_back(question);
  }
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> lock(mutex);
    return asked;
  }
  std::mutex mutex;
  std::vector<std::string> asked;
};

class ElfWndTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // Each button a framed block of its own colour; the portrait and the
    // answer page's picture plain blocks.
    const struct {
      int skin, width, height;
      uint16_t colour;
    } skins[] = {{404, 60, 20, 0xF800}, {605, 50, 20, 0xF0F0}, {606, 50, 20, 0xF00F}, {582, 60, 24, 0xF0F8},
                 {457, 24, 24, 0xF880}, {470, 60, 16, 0xF088}, {607, 60, 30, 0xF8F0}, {144, 14, 14, 0xFFFF}};
    for (const auto& s : skins) {
      for (int piece = 0; piece < 3; piece++) {
        pack.Add(GetSkinTexId(s.skin, piece), gui_test::Framed(s.width, s.height, 0xF000, s.colour));
      }
    }
    pack.Add(kPortraitPicture, gui_test::Block(80, 90, 0xF4A4));
    pack.Add(kAnswerPicture, gui_test::Framed(200, 40, 0xFFFF, 0xF448));
    StartGui(pack, 640, 480);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    clock.now = 1000;
    platform::SetModuleMissing(platform::MODULE_QZ, false);
    platform::SetQZClient(sharedClient);
    g_nHelpAssistantAvailable = 1;
    CMsgBoxMgr::Clear();
  }
  void TearDown() override {
    g_pMainWnd->CloseMember(g_pMainWnd->m_pElfWnd);
    CMsgBoxMgr::Clear();
    g_nHelpAssistantAvailable = 0;
    g_QzsAdapter.m_History.clear();
    // The question service lets go of this test's client.
    g_QzsAdapter.Shutdown();
    platform::SetQZClient(nullptr);
    platform::SetModuleMissing(platform::MODULE_QZ, true);
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  CElfWnd* Open() {
    PostWnd(WND_ELF, 1, 0);
    return dynamic_cast<CElfWnd*>(g_pMainWnd->m_pElfWnd);
  }
  static bool On(const CControl* control) { return control && control->m_bVisible && control->m_bEnabled; }

  static constexpr int kPortraitPicture = 3700, kAnswerPicture = 4458;
  platform::ScopedManualClock clock;  // a request started at tick 0 would count as never started
  // Shared with the program: a worker still running keeps it alive.
  std::shared_ptr<ElfQzClient> sharedClient = std::make_shared<ElfQzClient>();
  ElfQzClient& client = *sharedClient;
  CCharacter player;
};

TEST_F(ElfWndTest, EachPageShowsItsControls) {
  CElfWnd* elf = Open();
  ASSERT_NE(elf, nullptr);
  EXPECT_EQ(g_pElfWnd, elf);
  const struct {
    int page;
    bool entry, viewer, top, beside;
  } cases[] = {
      {0, true, true, true, true},    {4, false, true, true, false},  {5, false, true, true, false},
      {6, true, true, true, true},    {7, false, false, true, false}, {8, false, false, true, false},
      {9, false, false, true, false}, {10, false, true, false, false},
  };
  for (const auto& c : cases) {
    elf->m_nPage = c.page;
    elf->UpdatePage();
    EXPECT_EQ(On(elf->m_pQuestion), c.entry) << c.page;
    EXPECT_EQ(On(elf->m_pAsk), c.entry) << c.page;
    EXPECT_EQ(On(elf->m_pCloseButton), c.entry) << c.page;
    const bool result = c.page == 4 || c.page == 5;
    EXPECT_EQ(On(elf->m_pResultButtons[0]), result) << c.page;
    EXPECT_EQ(On(elf->m_pResultButtons[1]), result) << c.page;
    EXPECT_EQ(On(elf->m_pViewer), c.viewer) << c.page;
    EXPECT_EQ(On(elf->m_pTop), c.top) << c.page;
    EXPECT_EQ(elf->m_pBeside->m_bEnabled != 0, c.beside) << c.page;
    EXPECT_FALSE(On(elf->m_pPrevious)) << c.page;  // no history yet
  }
  EXPECT_EQ(elf->m_pResults, nullptr);
  elf->UpdateResultradio();  // no result choices: nothing to do
  EXPECT_EQ(elf->m_pBeside->m_nX, -70);
}

TEST_F(ElfWndTest, OpeningAsksTheHotQuestionsWhoseAnswerTheFirstPageNeverTakes) {
  CElfWnd* elf = Open();
  ASSERT_NE(elf, nullptr);
  ASSERT_TRUE(test::PollUntil([] { return CQZInterf::GetInstance().PollDone(); }, 60000, 1));
  EXPECT_EQ(client.Asked(), std::vector<std::string>{"hot"});
  // The adapter's page reports are taken and left alone: the page stays 0.
  EXPECT_TRUE(elf->Msg(WND_ELF, CQzsAdapter::POST_PAGE, CQzsAdapter::PAGE_HOT));
  for (int frame = 0; frame < 3; frame++) DrawRoot();
  EXPECT_EQ(elf->m_nPage, 0);
  EXPECT_TRUE(g_QzsAdapter.m_strAnswerText.empty());
  EXPECT_TRUE(elf->m_pQuestion->m_nInitText != 0);
  EXPECT_STREQ(elf->m_pQuestion->GetText(), "<请在这里输入要查询的内容>");
}

TEST_F(ElfWndTest, ClosingAsksFirstOnlyWhenAQuestionIsTyped) {
  CElfWnd* elf = Open();
  ASSERT_NE(elf, nullptr);
  EXPECT_TRUE(elf->IsNoQuestion());  // the hint is no question
  elf->m_pQuestion->OnSetFocus();
  EXPECT_TRUE(elf->IsNoQuestion());  // empty
  elf->m_pQuestion->SetText("where");
  EXPECT_FALSE(elf->IsNoQuestion());
  elf->m_pQuestion->SetEditable(0);
  EXPECT_TRUE(elf->IsNoQuestion());  // locked
  elf->m_pQuestion->SetEditable(1);

  // Typed text: a box asks first; closed unanswered, it keeps the window.
  elf->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(elf->m_pCloseButton));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "    关闭该对话框，您输入得文字都将消失，是否继续？");
  EXPECT_NE(box.dwFlags & MSGBOX_CANCEL, 0u);
  EXPECT_EQ(g_pMainWnd->m_pElfWnd, elf);
  // Its OK closes the window.
  elf->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(elf->m_pCloseButton));
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.nOkCode, WND_ELF);
  EXPECT_EQ(box.nOkType, 0);
  EXPECT_EQ(g_pMainWnd->m_pElfWnd, nullptr);
  EXPECT_EQ(g_pElfWnd, nullptr);

  // Empty: it closes at once.
  elf = Open();
  ASSERT_NE(elf, nullptr);
  elf->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(elf->m_pCloseButton));
  EXPECT_EQ(g_pMainWnd->m_pElfWnd, nullptr);
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty());
}

TEST_F(ElfWndTest, TheCheckFollowsElfOnAndTheHistoryOutlivesTheWindow) {
  for (BYTE on : {1, 0}) {
    g_pGameData->m_Config.m_bElfOn = on;
    CElfWnd* elf = Open();
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(elf->m_pElfShow->IsOn(), on != 0);
  }
  g_QzsAdapter.SendQuestionNew("one", "0");
  g_QzsAdapter.SendQuestionNew("two", "0");
  CElfWnd* elf = Open();
  ASSERT_NE(elf, nullptr);
  EXPECT_TRUE(On(elf->m_pPrevious));
}

TEST_F(ElfWndTest, TheFirstAndTheHotQuestionPagesDrawn) {
  CElfWnd* elf = Open();
  ASSERT_NE(elf, nullptr);
  elf->Move(100, 40);
  DrawRootLoaded();
  ExpectRegionGolden("elf_page_question", elf->m_nScreenX - 70, elf->m_nScreenY, elf->m_nWidth + 70,
                     elf->m_nHeight, "tests/help/golden/");

  elf->m_nPage = CQzsAdapter::PAGE_HOT;
  elf->UpdatePage();
  // Latin texts: the test fonts draw no Chinese.
  CQzsAdapter::s_bHotAnswer = true;
  elf->m_pViewer->SetText(
      "<R><HotQuestion><Content>How do I fish?</Content><QuesID>7</QuesID></HotQuestion>"
      "<HotQuestion><Content>Where is the bank?</Content><QuesID>8</QuesID></HotQuestion></R>");
  CQzsAdapter::s_bHotAnswer = false;
  DrawRootLoaded();
  ExpectRegionGolden("elf_page_hot", elf->m_nScreenX - 70, elf->m_nScreenY, elf->m_nWidth + 70, elf->m_nHeight,
                     "tests/help/golden/");
}

}  // namespace
