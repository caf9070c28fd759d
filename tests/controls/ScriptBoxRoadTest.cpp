// The script box on the whole input road (messages posted to the main window,
// its procedure, CInput, the frame loop's passes): clicked links load their
// page file, open web pages only through the safe opener, and fetch pages
// from a loopback HTTP server, as the "Help" setting's address does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/CtrlScriptBox.h"
#include "engine/game/GlobalData.h"
#include "model/help/ScriptData.h"
#include "controls/ScriptPageFixture.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/FrameRoad.h"
#include "support/app/GuiHarness.h"
#include "tools/server/HttpListener.h"

namespace script_box_road_test {

using script_page_test::PageItem;

constexpr int kRoadBoxX = 40, kRoadBoxY = 30;

void NoteRoadOpened(const char* address, void* context) {
  static_cast<std::vector<std::string>*>(context)->push_back(address);
}

class ScriptBoxRoadTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    road.Open(m_pGraphic);
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    platform::SetWebPageHook(&NoteRoadOpened, &opened);
  }
  void TearDown() override {
    platform::SetWebPageHook(nullptr, nullptr);
    road.Close();
    GuiTest::TearDown();
    g_pGlobalData = nullptr;
    platform::ResetWindowSystem();
  }

  // A box of the linked help page holding one line of links, 6 pixels a byte.
  CCtrlScriptBox* LinkBox(std::vector<SScriptItem> links) {
    CScriptData& page = global->m_ImportHelp.LinkedHelpPage();
    script_page_test::AddPageLine(page, std::move(links));
    auto* box = new CCtrlScriptBox;
    m_pRoot->AddControl(box, 0);
    EXPECT_TRUE(box->Create(m_pRoot, kRoadBoxX, kRoadBoxY, 300, 160, &page, SCRIPT_BOX_LINKED_HELP));
    return box;
  }
  // Press, a frame, release: a click on the box as the window system sends it.
  void ClickBox(int x, int y) {
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, kRoadBoxX + x, kRoadBoxY + y);
    road.RunUntilFrame();
    test::FrameRoad::Post(WM_LBUTTONUP, 0, kRoadBoxX + x, kRoadBoxY + y);
    road.RunUntilFrame();
  }
  const std::string& LinkedText() { return global->m_ImportHelp.GetLinkedHelp(); }

  test::FrameRoad road;
  std::unique_ptr<CGlobalData> global;
  std::vector<std::string> opened;
};

TEST_F(ScriptBoxRoadTest, AClickedLocalLinkLoadsItsPageFile) {
  // The guide's page holds the next link, to a file outside the help folder.
  const std::string guide = "<secret/local:../secret.txt>";
  m_dir.Write("data/help/guide.txt", guide);
  m_dir.Write("data/secret.txt", "not a help page");
  LinkBox({PageItem(SCRIPT_LINK_LOCAL, "guide", "guide.txt")});
  ClickBox(10, 5);
  EXPECT_EQ(LinkedText(), guide);
  ClickBox(10, 5);
  EXPECT_EQ(LinkedText(), "文件打开错误");
}

TEST_F(ScriptBoxRoadTest, AWebLinkReachesTheSafeOpenerAndAPathDoesNot) {
  LinkBox({PageItem(SCRIPT_LINK_BROWSER, "site", "https://www.example/help"),
           PageItem(SCRIPT_LINK_BROWSER, "path", "/usr/bin/xterm")});
  ClickBox(10, 5);
  ClickBox(30, 5);  // "path" starts at 24
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.example/help"});
}

// The "Help" setting's web address fills the first help page; a web link of
// a linked help box fetches into the linked help page.
TEST_F(ScriptBoxRoadTest, HelpAndWebLinksFetchTheirPagesFromTheServer) {
  CHttpListener server({{"/help.txt", 200, "help from the server"}, {"/more.txt", 200, "more help"}});
  m_dir.Write("data/game.ini", "[Config]\r\nHelp=" + server.Url("/help.txt") + "\r\n");
  auto* help = new CCtrlScriptBox;
  m_pRoot->AddControl(help, 0);
  ASSERT_TRUE(help->Create(m_pRoot, 400, 300, 200, 100, nullptr, SCRIPT_BOX_HELP));
  EXPECT_EQ(help->GetScript()->GetScript(), "数据读取中...");
  // The link is followed as soon as the text is shown, while the worker may
  // still be ending: the second fetch waits its turn.
  ASSERT_TRUE(road.FramesUntil([&] { return help->GetScript()->GetScript() == "help from the server"; }))
      << help->GetScript()->GetScript();
  EXPECT_EQ(server.Requested(), std::vector<std::string>{"/help.txt"});

  LinkBox({PageItem(SCRIPT_LINK_HTTP, "more", server.Url("/more.txt"))});
  ClickBox(10, 5);
  ASSERT_TRUE(road.FramesUntil([&] { return LinkedText() == "more help"; })) << LinkedText();
}

}  // namespace script_box_road_test
