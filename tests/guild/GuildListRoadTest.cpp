// The guild list on the whole road: the scripted game server's NPC box
// (operation 6) opens the list, which asks for its first page; the page
// arrives, a row is clicked, the join button opens the application window,
// a reason is typed and OK clicked through the main window's platform queue,
// and the server reads the application byte for byte.
#include <memory>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "guild/GuildListWnds.h"
#include "model/guild/GuildRequests.h"
#include "mainwnd/MainWndRoad.h"
#include "platform/win32/Window.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class GuildListRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    ASSERT_EQ(g_pGlobalData, nullptr);
    g_pGlobalData = &m_Global;  // the list page is kept there
    // The buttons' pictures, so that they have a size to click.
    for (int style : {299, 4}) {
      for (int piece = 0; piece < 3; piece++) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, piece))] = {40, 20};
      }
    }
  }
  void TearDown() override {
    MainWndRoadTest::TearDown();
    if (g_pGlobalData == &m_Global) g_pGlobalData = nullptr;
  }
  static void Type(const std::string& text) {
    for (char c : text) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
  }

  CGlobalData m_Global;
};

TEST_F(GuildListRoadTest, AnNpcOpensTheListAndThePlayerAppliesWithAReason) {
  std::vector<packwriter::GuildListEntry> page;
  for (int n = 1; n <= 10; n++) page.push_back({"g" + std::to_string(n), "h" + std::to_string(n), "5", "40", "2"});
  CScriptServer server({SServerStep::Send(Message(4627, 0, 6, 0, 0, "guilds")),
                        SServerStep::Expect(packwriter::GuildMessage(GUILD_REQ_LIST, 0, 0)),
                        SServerStep::Send(packwriter::GuildMessage(205, 0, 12, packwriter::GuildListPageBody(page))),
                        SServerStep::Expect(packwriter::GuildMessage(GUILD_REQ_APPLY, 0, 0, std::string("h2") + '\0' + "hi all"))});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pGuildEdit != nullptr; }));
  auto* list = dynamic_cast<CGuildEditWndS*>(m_pRoot->m_pGuildEdit);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return list->m_wArrivals == 1; }));
  EXPECT_EQ(list->m_nShownRows, 10);
  ASSERT_TRUE(list->m_pJoin->IsEnable());  // the player has no guild

  ClickAt(list->m_nScreenX + 60, list->m_nScreenY + 63 + 26 + 5);  // the second row
  ASSERT_TRUE(FramesUntil([&] { return list->m_nSelected == 1; }));
  ClickOn(list->m_pJoin);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GUILD_INPUT) != nullptr; }));
  auto* input = dynamic_cast<CGuildInputWnd*>(m_pRoot->FindAutoWnd(AUTO_GUILD_INPUT));
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->m_strHeadName, "h2");
  ClickOn(input->m_pReason);
  Type("hi all");
  ASSERT_TRUE(FramesUntil([&] { return std::string(input->m_pReason->GetText()) == "hi all"; }))
      << input->m_pReason->GetText();
  ClickOn(input->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GUILD_INPUT) == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
