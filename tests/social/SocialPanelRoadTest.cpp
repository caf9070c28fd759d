// The social panel on the road: the demo's game server against the client
// through the real socket layer, the platform queue and the frame loop. The
// guild entry opens and asks for the guild (883/100), whose answer builds the
// tree; a right click on a member, "开除" and OK expel her (883/103 with her
// name); the server's 302 closes the entry, which opens again without her; a
// double click on a member puts her name into the chat line; deleting a
// friend sends 67. With the demo run's entry lines, the player's record names
// the guild, the friends, the master and the party arrive, and the party
// window's menu whispers, trades and, for its leader, expels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SocialPanelHelpers.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "chat/PanelEdit.h"
#include "character/TradeWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "social/ClubFriendItems.h"
#include "social/ClubGuildItem.h"
#include "social/ClubWnds.h"
#include "model/social/NameGroup.h"
#include "social/TeamWnd.h"
#include "support/app/FrameRoad.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoSocial.h"
#include "tools/server/GameScript.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kPanelRoadTimeoutMs = 60000;

class SocialPanelRoadTest : public DemoMapRoadTest {
 protected:
  SocialPanelRoadTest() : DemoMapRoadTest(true) {}
  // What the road clicks takes its size from its pictures: the party
  // window's expel button, the pop-up menu's entries, the club entries'
  // titles and open body, and the pages' headers.
  void AddInterfacePictures(packwriter::PackWriter& interface) override {
    constexpr int kExpelSkin = 263, kCloseLook = 1;
    const int looks[][3] = {{kExpelSkin, 24, 24}, {CCtrlMenuWndQ::kButtonLook, 80, 18}, {CFolderFriendQ::kHeaderStyle, 160, 16}, {kCloseLook, 16, 16}};
    for (const auto& look : looks) {
      for (int piece = 0; piece < 3; piece++) {
        interface.Add(GetSkinTexId(look[0], piece), gui_test::Framed(look[1], look[2], 0xFFFF, 0xF446));
      }
    }
    social_test::AddClubPictures(interface);
  }
  // The friends key opens the main club window.
  void OpenTheClub() {
    Key('Y');
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CMMClubWndS*>(g_pMainWnd->m_pClubMaster) != nullptr; }));
  }
  // A click on a club entry's title; true once the entry is open.
  bool OpenEntry(CCtrlClubItem* item) {
    ClickWhenShown(item, POINT{-1, 10});
    return item && RunUntil([item] { return item->IsOpen(); });
  }
  // A click on a pop-up menu's entry of that text.
  void ChooseFromMenu(CCtrlMenuWndQ* menu, const char* text) {
    ASSERT_NE(menu, nullptr);
    size_t index = 0;
    while (index < menu->m_Items.size() && std::strcmp(menu->m_Items[index].szText, text) != 0) index++;
    ASSERT_LT(index, menu->m_Buttons.size()) << text;
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(menu->m_Buttons[index]));
    ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() == nullptr; }));
  }
  // The player's record names the guild and the head's title.
  static void NameTheGuild() {
    std::vector<BYTE> info(g_pCharacter->GetInfo(), g_pCharacter->GetInfo() + PLAYER_RECORD_SIZE);
    const char guild[] = "晨星旅团", title[] = "<团长>";
    std::memcpy(info.data() + 86, guild, sizeof guild);
    std::memcpy(info.data() + 104, title, sizeof title);
    g_pCharacter->SetInfo(info.data(), static_cast<int>(info.size()));
  }
  // The guild entry of the main club window.
  static CClubGuildItem* GuildItem() {
    auto* club = dynamic_cast<CMMClubWndS*>(g_pMainWnd->m_pClubMaster);
    return club ? dynamic_cast<CClubGuildItem*>(club->m_pItems[CMMClubWndS::kGuildSlot]) : nullptr;
  }
  static CCtrlFolderR* TeamPage(const char* caption) {
    CClubGuildItem* item = GuildItem();
    if (!item || !item->m_pGuildPage) return nullptr;
    for (CCtrlFolderR* page : social_test::Pages(item->m_pGuildPage)) {
      if (dynamic_cast<CFolderTeamQ*>(page) && std::strcmp(page->GetText(), caption) == 0) return page;
    }
    return nullptr;
  }
  // The screen point inside the text of a page's line.
  static void LinePoint(CCtrlFolderR* page, int line, int& x, int& y) {
    x = page->m_nScreenX + 6;
    y = page->m_nScreenY + (page->Header() ? page->Header()->m_nHeight : 0) + 16 * (line + 1) - 14 + 2;
  }
  // The first line of a page pressed with a button, released once the
  // press has picked `name`; where it was pressed.
  POINT PressFirstLine(CCtrlFolderR* page, const std::string& name, UINT down, WPARAM held, UINT up) {
    int x = 0, y = 0;
    LinePoint(page, 0, x, y);
    FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    FrameRoad::Post(down, held, x, y);
    EXPECT_TRUE(RunUntil([&] { return page->GetCurPick().strName == name; })) << name;
    FrameRoad::Post(up, 0, x, y);
    return {x, y};
  }
  bool ServerRead(const std::string& request) {
    return RunUntil([&] {
      const std::vector<std::string> read = game->GuildRequests();
      return std::find(read.begin(), read.end(), request) != read.end();
    });
  }
  static std::string Request(WORD subType, const std::string& body) {
    std::string head(12, '\0');
    head[4] = static_cast<char>(883 & 0xFF), head[5] = static_cast<char>(883 >> 8);
    head[6] = static_cast<char>(subType & 0xFF), head[7] = static_cast<char>(subType >> 8);
    return head + body;
  }
};

TEST_F(SocialPanelRoadTest, TheGuildEntryExpelsAMemberAndAFriendIsDeleted) {
  CScriptServer server(demogame::Script(game), kPanelRoadTimeoutMs);
  demogame::AddWandering(server, game, 30);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  g_pCharacter->SetName("hero");
  NameTheGuild();

  // The guild entry opens and asks for the guild; the answer builds the tree.
  ASSERT_NO_FATAL_FAILURE(OpenTheClub());
  ASSERT_TRUE(OpenEntry(GuildItem()));
  ASSERT_TRUE(ServerRead(Request(100, "")));
  ASSERT_TRUE(RunUntil([this] { return TeamPage("新星组") != nullptr; }));
  CCtrlFolderR* page = TeamPage("新星组");
  ASSERT_TRUE(RunUntil([page] { return page->m_nHeight > page->Header()->m_nHeight; }));

  // A right click on 阿木, "开除", OK.
  PressFirstLine(page, "阿木", WM_RBUTTONDOWN, MK_RBUTTON, WM_RBUTTONUP);
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_EQ(menu->m_Items.size(), 3u);
  EXPECT_STREQ(menu->m_Items[2].szText, "开除");
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(menu, "开除"));
  EXPECT_EQ(AnswerBox().strText, "你真的要开除阿木吗？");
  ASSERT_TRUE(ServerRead(Request(103, "阿木")));

  // 302 closes the entry; opened again, the group lists 小雨 alone.
  ASSERT_TRUE(RunUntil([] { return GuildItem() && !GuildItem()->IsOpen(); }));
  ASSERT_TRUE(OpenEntry(GuildItem()));
  ASSERT_TRUE(RunUntil([this] { return TeamPage("新星组") != nullptr; }));
  page = TeamPage("新星组");
  ASSERT_NE(page, nullptr);
  const GuildGroup* group = g_pCharacter->m_GuildMgr.FindGroup("新星组");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->members.size(), 1u);
  EXPECT_EQ(group->members.begin()->second.name, "小雨");

  // A double click on 小雨 speaks to her privately.
  ASSERT_TRUE(RunUntil([page] { return page->m_nHeight > page->Header()->m_nHeight; }));
  const POINT line = PressFirstLine(page, "小雨", WM_LBUTTONDOWN, MK_LBUTTON, WM_LBUTTONUP);
  const int x = line.x, y = line.y;
  FrameRoad::Post(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  ASSERT_TRUE(RunUntil([] { return g_pGlobalData->m_TalkMgr.GetTalkTarget() == std::string("小雨"); }));
  auto* panel = dynamic_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return panel->m_pEdit && std::string(panel->m_pEdit->GetText()).rfind("/小雨 ", 0) == 0; }));

  // Deleting a friend: the friends' entry opened, her page opened, a right
  // click on her, "删除" and OK: 67 with her name.
  CNameBase& pals = *g_pGlobalData->m_NameGroup[0].AddTeam();
  pals.SetName("Pals");
  pals.m_bShowRoleName = true;
  pals.AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  auto* club = dynamic_cast<CMMClubWndS*>(g_pMainWnd->m_pClubMaster);
  ASSERT_NE(club, nullptr);
  CCtrlClubItem* friends = club->m_pItems[CCtrlClubItem::KIND_FRIEND];
  ASSERT_TRUE(OpenEntry(friends));
  CCtrlFolderR* palsPage = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (CCtrlFolderR* p : social_test::Pages(friends->m_pFolder)) {
      if (std::strcmp(p->Header() ? p->Header()->GetText() : "", "Pals") == 0) palsPage = p;
    }
    return palsPage != nullptr && palsPage->Header()->m_nWidth > 0;
  }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(palsPage->Header()));
  ASSERT_TRUE(RunUntil([palsPage] { return palsPage->m_nHeight > palsPage->Header()->m_nHeight; }));
  PressFirstLine(palsPage, "Ann", WM_RBUTTONDOWN, MK_RBUTTON, WM_RBUTTONUP);
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(CCtrlMenuWndQ::GetOpenMenu(), "删除"));
  AnswerBox();
  ASSERT_TRUE(RunUntil([this] {
    const std::vector<std::string> read = game->DeletedFriends();
    return std::find(read.begin(), read.end(), "Ann") != read.end();
  }));
}

// The demo's entry lines on the road: the player's record names the guild,
// the game friends and the master group arrive, and Ann's party opens the
// party window by itself. A right click on Ann's row through the queue and
// "悄悄话" put "/Ann " into the chat line; "交易" asks Ann to trade (1025 with
// her id, byte for byte). The server then makes the player the leader: the
// expel button, a click on Ann's row and OK send 1022 with her name.
TEST_F(SocialPanelRoadTest, TheDemoPartyWhispersTradesAndItsLeaderExpels) {
  game->chatEntry = true;
  struct SHeard {
    std::mutex lock;
    std::vector<std::string> requests;
  };
  auto heard = std::make_shared<SHeard>();
  constexpr uint16_t kPartyMsg = 667, kPartyUpdate = 1, kPartyId = 7, kTradeAsk = 1025;
  const std::string leadership =
      gamescript::Message(kPartyMsg, kPartyUpdate, kPartyId, 0, 0,
                          demogame::PartyMemberRecord("Ann", 0, 90) + demogame::PartyMemberRecord("hero", 1, 100));
  std::shared_ptr<demogame::SDemoGame> demo = game;
  CScriptServer server({SServerStep::Serve([demo, heard, leadership](const std::string& request,
                                                                      std::vector<std::string>& replies) {
                         {
                           std::lock_guard<std::mutex> hold(heard->lock);
                           heard->requests.push_back(request);
                         }
                         const bool done = demogame::Serve(*demo, request, replies);
                         if (gamescript::TypeOf(request) == kTradeAsk) replies.push_back(leadership);
                         return done;
                       })},
                       kPanelRoadTimeoutMs);
  demogame::AddWandering(server, game, 30);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  const auto heardRequest = [heard](const std::string& request) {
    std::lock_guard<std::mutex> hold(heard->lock);
    return std::find(heard->requests.begin(), heard->requests.end(), request) != heard->requests.end();
  };

  ASSERT_TRUE(RunUntil([] { return dynamic_cast<CTeamWndQ*>(g_pMainWnd->m_pTeamWnd) != nullptr; }));
  EXPECT_STREQ(g_pCharacter->GetInfoText(5), demogame::kDemoGuildName);
  EXPECT_STREQ(g_pCharacter->GetInfoText(6), demogame::kDemoGuildTitle);
  ASSERT_TRUE(RunUntil([] {
    const CNameBase* masters = g_pGlobalData->m_NameGroup[1].FindTeam(demogame::kDemoMasterGroup);
    return masters && masters->MemberCount() == 1;
  }));
  const CNameBase* friends = g_pGlobalData->m_NameGroup[0].FindTeam("游戏圈");
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->MemberCount(), 2);

  auto* party = static_cast<CTeamWndQ*>(g_pMainWnd->m_pTeamWnd);
  ASSERT_TRUE(RunUntil([party] { return party->m_nHeight >= 2 * CTeamWndQ::kRowHeight; }));
  EXPECT_FALSE(party->m_bLeader);
  const int annX = party->m_nScreenX + 20, annY = party->m_nScreenY + CTeamWndQ::kRowHeight / 2;
  const auto menuOnAnn = [&]() -> CCtrlMenuWndQ* {
    FrameRoad::Post(WM_MOUSEMOVE, 0, annX, annY);
    FrameRoad::Post(WM_RBUTTONDOWN, MK_RBUTTON, annX, annY);
    FrameRoad::Post(WM_RBUTTONUP, 0, annX, annY);
    if (!RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; })) return nullptr;
    return CCtrlMenuWndQ::GetOpenMenu();
  };
  CCtrlMenuWndQ* menu = menuOnAnn();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts;
  for (const tagMenuItem& item : menu->m_Items) texts.push_back(item.szText);
  ASSERT_EQ(texts, (std::vector<std::string>{"悄悄话", "寻找", "跟随", "交易"}));
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(menu, "悄悄话"));
  auto* panel = dynamic_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return panel->m_pEdit && std::string(panel->m_pEdit->GetText()).rfind("/Ann ", 0) == 0; }));

  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() == nullptr; }));
  menu = menuOnAnn();
  ASSERT_NE(menu, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(menu, "交易"));
  ASSERT_TRUE(RunUntil([&] { return heardRequest(gamescript::Message(kTradeAsk, demogame::kDemoAnnId)); }));

  // Made the leader, the player expels Ann.
  ASSERT_TRUE(RunUntil([party] { return party->m_bLeader && party->m_pExpel->m_bVisible; }));
  // The trade Ann opened brought the pack beside it, over the party window:
  // the trade's close button closes it and the party window moves clear of
  // the pack.
  if (auto* trade = dynamic_cast<CTradeWndQ*>(g_pMainWnd->m_pTradeWnd)) {
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(trade->m_pCloseButton));
  }
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pTradeWnd == nullptr; }));
  party->Move(420, 100);
  ASSERT_TRUE(RunUntil([party] { return party->m_nScreenX == 420; }));
  const int movedAnnX = party->m_nScreenX + 20, movedAnnY = party->m_nScreenY + CTeamWndQ::kRowHeight / 2;
  CControl* expel = party->m_pExpel;
  const int ex = expel->m_nScreenX + expel->m_nWidth / 2, ey = expel->m_nScreenY + expel->m_nHeight / 2;
  FrameRoad::Post(WM_MOUSEMOVE, 0, ex, ey);
  FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, ex, ey);
  FrameRoad::Post(WM_LBUTTONUP, 0, ex, ey);
  ASSERT_TRUE(RunUntil([party] { return party->IsDeleting(); }));
  FrameRoad::Post(WM_MOUSEMOVE, 0, movedAnnX, movedAnnY);
  FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, movedAnnX, movedAnnY);
  FrameRoad::Post(WM_LBUTTONUP, 0, movedAnnX, movedAnnY);
  EXPECT_EQ(AnswerBox().strText, "你真的想从编组中删除Ann这个成员吗？");
  ASSERT_TRUE(RunUntil([&] { return heardRequest(gamescript::Message(1022, 0, 0, 0, 0, "Ann")); }));
}

}  // namespace
}  // namespace test
