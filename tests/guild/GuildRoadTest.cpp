// The guild on the road: the demo's game server against the client through
// the real socket layer, the platform queue and the frame loop. The guild
// board and an event arrive after the entry; the HUD menu's "旅团功能" asks for
// the guild's data, which fill the manager, and opens the guild function
// window; asking again replaces the groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlMultiEdit.h"
#include "data/Good.h"
#include "gui/CtrlEdit.h"
#include "guild/GuildCardCtrls.h"
#include "guild/GuildCoreWnds.h"
#include "guild/GuildCreateWnd.h"
#include "guild/GuildFunWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MonitorWnd.h"
#include "guild/GuildRequests.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/server/DemoGame.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kGuildRoadTimeoutMs = 60000;
constexpr int kGuildTickMs = 30;

class GuildRoadTest : public DemoMapRoadTest {
 protected:
  GuildRoadTest() : DemoMapRoadTest(true) {}
  void TearDown() override {
    DemoMapRoadTest::TearDown();
    CGuildCreateWndQ::ClassValues() = SWindowClassValues();
    CGuildCreateWndQ::s_bCentreOnOpen = true;
  }
  CGuildMgr& Mgr() { return g_pCharacter->m_GuildMgr; }
  // The demo server started, the player entered and the guild's board
  // arrived (it comes on the server's first tick after the entry).
  void EnterTheGuild(CScriptServer& server) {
    demogame::AddWandering(server, game, kGuildRoadTimeoutMs / 100);
    ASSERT_TRUE(server.Start());
    Enter(server, demogame::kEntryX);
    g_pCharacter->SetName("hero");
    ASSERT_TRUE(RunUntil([] { return g_pGameData->m_GuildData.guildName == "晨星旅团"; }));
  }
  // The HUD's guild menu, its first item ("旅团功能") clicked.
  void ChooseGuildFunctions() {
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
  }
  // Answers the message box that opens with its OK; its request.
  tagMsgBoxInfo AnswerBox() {
    tagMsgBoxInfo box;
    EXPECT_TRUE(RunUntil([] { return g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) != nullptr; }));
    EXPECT_TRUE(test::AnswerMsgBox(box));
    return box;
  }
  bool ServerRead(const std::string& request) {
    return RunUntil([&] {
      const std::vector<std::string> read = game->GuildRequests();
      return std::find(read.begin(), read.end(), request) != read.end();
    });
  }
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
  // Awaited among the lines: the server's other lines of the entry may follow it.
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(lines.begin(), lines.end(), [](const STalkLine& line) {
      return line.nChannel == 1 && line.strText == "欢迎回来，旅团今日活动已开启";
    });
  }));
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

TEST_F(GuildRoadTest, TheHeadAnnouncesUpgradesASkillAndContributesCores) {
  CScriptServer server(demogame::Script(game), kGuildRoadTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(EnterTheGuild(server));
  ChooseGuildFunctions();
  ASSERT_TRUE(RunUntil([&] { return Mgr().groups.size() == 2 && g_pMainWnd->FindAutoWnd(AUTO_GUILD_FUN); }));
  auto* wnd = dynamic_cast<CGuildFunWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GUILD_FUN));
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->m_pAnnounceButton->IsShow());
  EXPECT_EQ(wnd->m_strLastAnnouncement, Mgr().info.announcement);

  // The announcement edit, clicked and typed into through the platform queue.
  wnd->m_pAnnounce->SetText("");
  ClickOn(wnd->m_pAnnounce);
  Type("meet at nine");
  ASSERT_TRUE(RunUntil([&] { return std::string(wnd->m_pAnnounce->GetText()) == "meet at nine"; }));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pAnnounceButton));
  EXPECT_EQ(AnswerBox().nOkCode, CGuildFunWnd::kReplyAnnounce);
  EXPECT_TRUE(ServerRead(packwriter::GuildMessage(GUILD_REQ_ANNOUNCE, 0, 0, "meet at nine")));

  // The skills page; the first card's upgrade and its box's OK.
  wnd->Msg(CN_CLICK, CGuildFunWnd::PAGE_SKILLS, reinterpret_cast<intptr_t>(wnd->m_pTabs));
  CGuildSkillCard* card = wnd->m_pSkills[0];
  const auto level = Mgr().guildSkills.find(1);
  const int next = (level == Mgr().guildSkills.end() ? 0 : level->second.level) + 1;
  card->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(card->m_pUpgrade));
  EXPECT_EQ(AnswerBox().nOkCode, CGuildSkillCard::kReplyUpgrade);
  EXPECT_TRUE(ServerRead(packwriter::GuildMessage(GUILD_REQ_SKILL_UP, 1, static_cast<uint16_t>(next))));

  // The demo bag's 25 magic cores: contribute, "99" typed through the queue,
  // OK: 25 go.
  ASSERT_TRUE(RunUntil([] { return FindBagCoreStack().count == 25; }));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCoreButton));
  auto* coreWnd = dynamic_cast<CGuildMCrystalWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GUILD_MCRYSTAL));
  ASSERT_NE(coreWnd, nullptr);
  coreWnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(coreWnd->m_pContribute));
  auto* count = dynamic_cast<CGuildSetMCNum*>(g_pMainWnd->FindAutoWnd(AUTO_GUILD_SET_MC_NUM));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->m_nMax, 25);
  Type("99");  // the edit has the focus
  ASSERT_TRUE(RunUntil([&] { return std::string(count->m_pEdit->GetText()) == "99"; }));
  count->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(count->m_pOk));
  EXPECT_TRUE(ServerRead(packwriter::GuildMessage(GUILD_REQ_CONTRIBUTE, 25, 0)));
  EXPECT_EQ(g_pMainWnd->FindAutoWnd(AUTO_GUILD_SET_MC_NUM), nullptr);
}

// Talking to the demo's guild envoy opens the naming dialogue; the name
// typed is checked, the envoy's word on it reaches the chat box, and OK
// founds the guild, whose board names it.
TEST_F(GuildRoadTest, TheEnvoyFoundsAGuildOfTheTypedName) {
  CScriptServer server(demogame::Script(game), kGuildRoadTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(EnterTheGuild(server));
  g_pGameControl->SEND_Exchange_Goin(demogame::kGuildEnvoy);  // what a click on the envoy sends
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pGuildCreate != nullptr; }));
  auto* wnd = dynamic_cast<CGuildCreateWndQ*>(g_pMainWnd->m_pGuildCreate);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nMode, CGuildCreateWndQ::MODE_NEW_GUILD);
  ClickOn(wnd->m_pName);
  Type("Owls");
  ASSERT_TRUE(RunUntil([&] { return std::string(wnd->m_pName->GetText()) == "Owls"; }));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pDetect));
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(lines.begin(), lines.end(),
                       [](const STalkLine& line) { return line.strText.find("Owls") != std::string::npos; });
  }));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
  EXPECT_EQ(g_pMainWnd->m_pGuildCreate, nullptr);
  EXPECT_TRUE(RunUntil([] { return g_pGameData->m_GuildData.guildName == "Owls"; }));
}

}  // namespace
}  // namespace test
