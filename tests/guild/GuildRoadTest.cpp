// The guild on the road: the demo's game server against the client through
// the real socket layer, the platform queue and the frame loop. The guild
// board and an event arrive after the entry; the HUD menu's "旅团功能" asks for
// the guild's data, which fill the manager, and opens the guild function
// window. (The data asked for once an entry, by the player's choices:
// DemoRoadFeaturesTest.TheGuildsDataAreAskedForOnceAnEntry; a second group
// list replacing the first: GuildMgrTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlMultiEdit.h"
#include "data/Good.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "controls/GuildCardCtrls.h"
#include "guild/GuildCoreWnds.h"
#include "guild/GuildCreateWnd.h"
#include "guild/GuildFunWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MonitorWnd.h"
#include "model/guild/GuildRequests.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/server/DemoGame.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kGuildRoadTimeoutMs = 60000;
constexpr int kGuildTickMs = 30;
// The looks of the buttons the road clicks.
constexpr int kHudGuildLook = 793, kAnnounceLook = 780, kCoreLook = 779, kTabLook = 781, kUpgradeLook = 789,
              kContributeLook = 784, kDetectLook = 277;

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
    // The demo's guild cards, read as the client reads them at start-up:
    // a card shows its upgrade only for a level the cards describe.
    ASSERT_TRUE(packwriter::WritePktFile(dir.File("data/help/guildcard.pkt"),
                                         packwriter::GuildCardDocument(packwriter::DemoGuildCards())));
    g_pCharacter->m_GuildCardData.AutoLoadFile(dir.File("data/help/guildcard").c_str());
    ASSERT_FALSE(g_pCharacter->m_GuildCardData.skills.empty());
    ASSERT_TRUE(RunUntil([] { return g_pGameData->m_GuildData.guildName == "晨星旅团"; }));
  }
  // The pictures of the buttons the road clicks, so that each has its size:
  // the HUD's guild button, the pop-up menu's entries, the guild window's
  // announcement, core and tab buttons, a card's upgrade, the core window's
  // contribution, and the naming dialogue's check.
  void AddInterfacePictures(packwriter::PackWriter& pack) override {
    const int looks[][3] = {{kHudGuildLook, 40, 40}, {CCtrlMenuWndQ::kButtonLook, 80, 18}, {kAnnounceLook, 50, 20},
                            {kCoreLook, 50, 30}, {kTabLook, 100, 22}, {kTabLook + 1, 100, 22}, {kTabLook + 2, 100, 22},
                            {kUpgradeLook, 40, 18}, {kContributeLook, 60, 20}, {kDetectLook, 40, 20}};
    for (const auto& look : looks) {
      for (int piece = 0; piece < 3; piece++) {
        pack.Add(GetSkinTexId(look[0], piece), gui_test::Framed(look[1], look[2], 0xFFFF, 0xF468));
      }
    }
  }
  // The HUD's guild button, clicked: its menu's first entry ("旅团功能") clicked.
  void ChooseGuildFunctions() {
    auto* monitor = static_cast<CMonitorWndQ*>(g_pMainWnd->m_pMonitorWnd);
    ASSERT_NE(monitor, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(monitor->m_pButtons[CMonitorWndQ::SLOT_GUILD]));
    ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() && !CCtrlMenuWndQ::GetOpenMenu()->m_Buttons.empty(); }));
    CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
    ASSERT_EQ(menu->m_Items[0].dwCode, static_cast<DWORD>(BC_GUILD_FUNCTIONS));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(menu->m_Buttons[0]));
    ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() == nullptr; }));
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
  ASSERT_NO_FATAL_FAILURE(ChooseGuildFunctions());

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
}

TEST_F(GuildRoadTest, TheHeadAnnouncesUpgradesASkillAndContributesCores) {
  CScriptServer server(demogame::Script(game), kGuildRoadTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(EnterTheGuild(server));
  ASSERT_NO_FATAL_FAILURE(ChooseGuildFunctions());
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
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(wnd->m_pAnnounceButton));
  EXPECT_EQ(AnswerBox().nOkCode, CGuildFunWnd::kReplyAnnounce);
  EXPECT_TRUE(ServerRead(packwriter::GuildMessage(GUILD_REQ_ANNOUNCE, 0, 0, "meet at nine")));

  // The skills page; the upgrade of the first card that offers one (a skill
  // below the cards' last level), and its box's OK.
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(wnd->m_pTabs->m_Buttons[CGuildFunWnd::PAGE_SKILLS]));
  CGuildSkillCard* card = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (CGuildSkillCard* c : wnd->m_pSkills) {
      if (!card && c && c->IsShow() && c->m_pUpgrade->IsShow()) card = c;
    }
    return card != nullptr;
  })) << "no skill card offers an upgrade";
  const WORD skill = card->m_wSkill;
  const auto level = Mgr().guildSkills.find(skill);
  const int next = (level == Mgr().guildSkills.end() ? 0 : level->second.level) + 1;
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(card->m_pUpgrade));
  EXPECT_EQ(AnswerBox().nOkCode, CGuildSkillCard::kReplyUpgrade);
  EXPECT_TRUE(ServerRead(packwriter::GuildMessage(GUILD_REQ_SKILL_UP, skill, static_cast<uint16_t>(next))));

  // The demo bag's 25 magic cores: contribute, "99" typed through the queue,
  // OK: 25 go.
  ASSERT_TRUE(RunUntil([] { return FindBagCoreStack().count == 25; }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(wnd->m_pCoreButton));
  CGuildMCrystalWnd* coreWnd = nullptr;
  ASSERT_TRUE(RunUntil([&coreWnd] {
    return (coreWnd = dynamic_cast<CGuildMCrystalWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GUILD_MCRYSTAL))) != nullptr;
  }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(coreWnd->m_pContribute));
  CGuildSetMCNum* count = nullptr;
  ASSERT_TRUE(RunUntil([&count] {
    return (count = dynamic_cast<CGuildSetMCNum*>(g_pMainWnd->FindAutoWnd(AUTO_GUILD_SET_MC_NUM))) != nullptr;
  }));
  EXPECT_EQ(count->m_nMax, 25);
  Type("99");  // the edit has the focus
  ASSERT_TRUE(RunUntil([&] { return std::string(count->m_pEdit->GetText()) == "99"; }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(count->m_pOk));
  EXPECT_TRUE(ServerRead(packwriter::GuildMessage(GUILD_REQ_CONTRIBUTE, 25, 0)));
  EXPECT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_GUILD_SET_MC_NUM) == nullptr; }));
}

// Talking to the demo's guild envoy opens the naming dialogue; the name
// typed is checked, the envoy's word on it reaches the chat box, and OK
// founds the guild, whose board names it.
TEST_F(GuildRoadTest, TheEnvoyFoundsAGuildOfTheTypedName) {
  CScriptServer server(demogame::Script(game), kGuildRoadTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(EnterTheGuild(server));
  const POINT envoy = PointAt(demogame::kGuildEnvoy);
  Click(envoy.x, envoy.y);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pGuildCreate != nullptr; }));
  auto* wnd = dynamic_cast<CGuildCreateWndQ*>(g_pMainWnd->m_pGuildCreate);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nMode, CGuildCreateWndQ::MODE_NEW_GUILD);
  RunUntilFrame();
  ClickOn(wnd->m_pName);
  Type("Owls");
  ASSERT_TRUE(RunUntil([&] { return std::string(wnd->m_pName->GetText()) == "Owls"; }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(wnd->m_pDetect));
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(lines.begin(), lines.end(),
                       [](const STalkLine& line) { return line.strText.find("Owls") != std::string::npos; });
  }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(wnd->m_pOk));
  EXPECT_TRUE(RunUntil([] { return g_pMainWnd->m_pGuildCreate == nullptr; }));
  EXPECT_TRUE(RunUntil([] { return g_pGameData->m_GuildData.guildName == "Owls"; }));
}

}  // namespace
}  // namespace test
