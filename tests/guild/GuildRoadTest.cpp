// The guild on the road: the demo's game server against the client through
// the real socket layer, the platform queue and the frame loop. The guild
// board and an event arrive after the entry; the HUD menu's "旅团功能" asks for
// the guild's data, which fill the manager, and opens the guild function
// window; asking again replaces the groups.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "mainwnd/MonitorWnd.h"
#include "guild/GuildRequests.h"
#include "tools/server/DemoGame.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kGuildRoadTimeoutMs = 20000;
constexpr int kGuildTickMs = 30;

class GuildRoadTest : public WorldViewRoadTest {
 protected:
  void SetUp() override {
    WorldViewRoadTest::SetUp();
    game->character = "hero";
    game->map = std::to_string(packwriter::DEMO_MAP_NUMBER);
    BuildShareText();  // the menus are built in the shared text buffer
  }
  void TearDown() override {
    WorldViewRoadTest::TearDown();
    FreeShareText();
  }
  CGuildMgr& Mgr() { return g_pCharacter->m_GuildMgr; }
  std::shared_ptr<demogame::SDemoGame> game = std::make_shared<demogame::SDemoGame>();
};

TEST_F(GuildRoadTest, TheGuildMenuFillsTheGuildAndItsEventsReachTheChatBox) {
  CScriptServer server(demogame::Script(game), kGuildRoadTimeoutMs);
  demogame::AddWandering(server, game, kGuildTickMs);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  g_pCharacter->SetName("hero");

  // The board names the guild; the event goes to the guild channel.
  ASSERT_TRUE(RunUntil([] { return g_pGameData->m_GuildData.guildName == "晨星旅团"; }));
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  ASSERT_TRUE(RunUntil([&] { return !lines.empty() && lines.back().nChannel == 1; }));
  EXPECT_EQ(lines.back().strText, "欢迎回来，旅团今日活动已开启");
  ASSERT_EQ(Mgr().events.size(), 1u);

  // "旅团功能" in the HUD's guild menu, clicked.
  ASSERT_TRUE(Mgr().groups.empty());
  auto* monitor = static_cast<CMonitorWndQ*>(g_pMainWnd->m_pMonitorWnd);
  ASSERT_NE(monitor, nullptr);
  monitor->CallGuildMenu();
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_FALSE(menu->m_Buttons.empty());
  ASSERT_EQ(menu->m_Items[0].dwCode, static_cast<DWORD>(BC_GUILD_FUNCTIONS));
  // The test packs give the menu's buttons no picture (no size): the click
  // reaches the menu as the button's notice.
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->m_Buttons[0]));
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), nullptr);

  // 883/100 answered by 200, 201 and 211.
  ASSERT_TRUE(RunUntil([&] { return Mgr().groups.size() == 2 && !Mgr().friendlyGuilds.empty(); }));
  EXPECT_TRUE(Mgr().IsHeader());
  EXPECT_EQ(Mgr().info.guildName, "晨星旅团");
  EXPECT_EQ(Mgr().groups[0].name, "<XXX>");
  EXPECT_EQ(Mgr().groups[0].members.begin()->second.name, "hero");
  EXPECT_EQ(Mgr().memberCount, 5);
  EXPECT_EQ(Mgr().chatList.size(), 5u);
  EXPECT_EQ(Mgr().ownMember.title, "团长");
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_GUILD_FUN), nullptr);

  // Asked again: still one copy of each group.
  Mgr().friendlyGuilds.clear();
  SendGuildRequest(GUILD_REQ_ASK);
  ASSERT_TRUE(RunUntil([&] { return !Mgr().friendlyGuilds.empty(); }));
  EXPECT_EQ(Mgr().groups.size(), 2u);
  EXPECT_EQ(Mgr().memberCount, 5);
  EXPECT_EQ(Mgr().chatList.size(), 5u);
}

}  // namespace
}  // namespace test
