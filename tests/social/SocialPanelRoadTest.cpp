// The social panel on the road: the demo's game server against the client
// through the real socket layer, the platform queue and the frame loop. The
// guild entry opens and asks for the guild (883/100), whose answer builds the
// tree; a right click on a member, "开除" and OK expel her (883/103 with her
// name); the server's 302 closes the entry, which opens again without her; a
// double click on a member puts her name into the chat line; deleting a
// friend sends 67.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SocialPanelHelpers.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "chat/PanelEdit.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "social/ClubFriendItems.h"
#include "social/ClubGuildItem.h"
#include "social/ClubWnds.h"
#include "social/NameGroup.h"
#include "support/app/FrameRoad.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/DemoGame.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kPanelRoadTimeoutMs = 60000;

class SocialPanelRoadTest : public WorldViewRoadTest {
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
  std::shared_ptr<demogame::SDemoGame> game = std::make_shared<demogame::SDemoGame>();
};

TEST_F(SocialPanelRoadTest, TheGuildEntryExpelsAMemberAndAFriendIsDeleted) {
  CScriptServer server(demogame::Script(game), kPanelRoadTimeoutMs);
  demogame::AddWandering(server, game, 30);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  g_pCharacter->SetName("hero");
  NameTheGuild();

  // The guild entry opens and asks for the guild; the answer builds the tree.
  g_pMainWnd->Msg(WND_CLUB, 2, 0);
  ASSERT_NE(GuildItem(), nullptr);
  g_pMainWnd->Msg(CLUB_FRIEND_PAGE, CMMClubWndS::kGuildSlot, 0);  // 3629: the guild's slot opens
  ASSERT_TRUE(GuildItem()->IsOpen());
  ASSERT_TRUE(ServerRead(Request(100, "")));
  ASSERT_TRUE(RunUntil([this] { return TeamPage("新星组") != nullptr; }));
  CCtrlFolderR* page = TeamPage("新星组");
  ASSERT_TRUE(RunUntil([page] { return page->m_nHeight > page->Header()->m_nHeight; }));

  // A right click on 阿木, "开除", OK.
  int x = 0, y = 0;
  LinePoint(page, 0, x, y);
  FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
  FrameRoad::Post(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  ASSERT_TRUE(RunUntil([page] { return page->GetCurPick().strName == "阿木"; }));
  FrameRoad::Post(WM_RBUTTONUP, 0, x, y);
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_EQ(menu->m_Items.size(), 3u);
  EXPECT_STREQ(menu->m_Items[2].szText, "开除");
  // The test packs give the menu's buttons no picture (no size): the click
  // reaches the menu as the button's notice.
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->m_Buttons[2]));
  tagMsgBoxInfo box;
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) != nullptr; }));
  ASSERT_TRUE(AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "你真的要开除阿木吗？");
  ASSERT_TRUE(ServerRead(Request(103, "阿木")));

  // 302 closes the entry; opened again, the group lists 小雨 alone.
  ASSERT_TRUE(RunUntil([] { return GuildItem() && !GuildItem()->IsOpen(); }));
  g_pMainWnd->Msg(CLUB_FRIEND_PAGE, CMMClubWndS::kGuildSlot, 0);
  ASSERT_TRUE(GuildItem()->IsOpen());
  page = TeamPage("新星组");
  ASSERT_NE(page, nullptr);
  const GuildGroup* group = g_pCharacter->m_GuildMgr.FindGroup("新星组");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->members.size(), 1u);
  EXPECT_EQ(group->members.begin()->second.name, "小雨");

  // A double click on 小雨 speaks to her privately.
  ASSERT_TRUE(RunUntil([page] { return page->m_nHeight > page->Header()->m_nHeight; }));
  LinePoint(page, 0, x, y);
  FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
  FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  ASSERT_TRUE(RunUntil([page] { return page->GetCurPick().strName == "小雨"; }));
  FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  FrameRoad::Post(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  ASSERT_TRUE(RunUntil([] { return g_pGlobalData->m_TalkMgr.GetTalkTarget() == std::string("小雨"); }));
  auto* panel = dynamic_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return panel->m_pEdit && std::string(panel->m_pEdit->GetText()).rfind("/小雨 ", 0) == 0; }));

  // Deleting a friend: picked, the delete button, OK: 67 with her name.
  CNameBase& pals = *g_pGlobalData->m_NameGroup[0].AddTeam();
  pals.SetName("Pals");
  pals.m_bShowRoleName = true;
  pals.AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  g_pMainWnd->Msg(WND_CLUB_FRIEND, 2, 0);
  auto* friends = dynamic_cast<CClubWndBase*>(g_pMainWnd->m_pClubFriend);
  ASSERT_NE(friends, nullptr);
  CCtrlFolderR* palsPage = social_test::Pages(friends->m_pItem->m_pFolder)[0];
  palsPage->SetCurPick(palsPage, 0, FOLDER_PICK_FRIEND, "Ann");
  friends->m_pItem->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(friends->m_pItem->m_pTitleButtons[1]));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) != nullptr; }));
  ASSERT_TRUE(AnswerMsgBox(box));
  ASSERT_TRUE(RunUntil([this] {
    const std::vector<std::string> read = game->DeletedFriends();
    return std::find(read.begin(), read.end(), "Ann") != read.end();
  }));
}

}  // namespace
}  // namespace test
