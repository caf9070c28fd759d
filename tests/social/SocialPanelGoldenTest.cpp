// The social panel drawn by the real renderer on the headless device: the
// guild entry with a picked member, the friend entry with two groups, the
// party of its leader and of a member, the partner entry with two partners
// and the hands-free pick-up entry. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R social.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "model/chat/TeamMember.h"
#include "data/AutoPickMgr.h"
#include "engine/core/AppState.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "social/ClubFriendItems.h"
#include "social/ClubGuildItem.h"
#include "social/ClubPartnerItem.h"
#include "social/ClubWnds.h"
#include "social/HandsFreeItems.h"
#include "model/social/LoverData.h"
#include "social/LoverWnd.h"
#include "model/social/NameGroup.h"
#include "SocialPanelHelpers.h"
#include "tools/packwriter/AutoPickWriter.h"
#include "world/Character.h"

namespace {

using social_test::AddPartyMember;

using gui_test::Framed;
constexpr char kPanelGoldens[] = "tests/social/golden/";

class SocialPanelGoldenTest : public gui_test::GuiFrameTest {
 protected:
  // Pictures go into the pack before StartGui receives it, and the main window is touched only
  // after that call. The clock stands still at 50000, so drawing that depends on time comes out
  // the same in each run.
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    clock.now = 50000;
    packwriter::PackWriter interface;
    const struct {
      int look, width, height;
      uint16_t inside;
    } buttons[] = {{1, 16, 16, 0xF446},   {2, 16, 16, 0xF484},   {4, 40, 18, 0xF446},   {250, 18, 16, 0xF6A4}, {251, 18, 16, 0xF4A6},
                   {253, 18, 16, 0xF66A}, {255, 18, 16, 0xF8A4}, {257, 18, 16, 0xF8A4}, {259, 18, 16, 0xF8A4},
                   {372, 18, 16, 0xF8A4}, {252, 150, 16, 0xF468}, {504, 200, 16, 0xF468}, {778, 60, 16, 0xF6A8},
                   {794, 60, 16, 0xF86A}};
    // All three pieces of a look share one picture, so the goldens show where a button is and how
    // large, but not which piece it drew.
    for (const auto& b : buttons) {
      for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(b.look, piece), Framed(b.width, b.height, 0xFFFF, b.inside));
    }
    const uint16_t titles[] = {0xF468, 0xF6A8, 0xF8CA};
    // Six kinds of title with three pictures each fill the numbers 1229 (500 + 3 * 243) to 1246.
    // Here the three differ in colour, so a golden does tell them apart.
    for (int kind = 0; kind < 6; kind++) {
      for (int i = 0; i < 3; i++) interface.Add(500 + 3 * (243 + kind) + i, Framed(188, 35, 0xFFFF, titles[i]));
    }
    interface.Add(CCtrlClubItem::kOpenPicture, Framed(178, 260, 0xF888, 0xF223));
    interface.Add(2018, Framed(10, 10, 0xFFFF, 0xF000));
    interface.Add(2021, Framed(10, 10, 0xFFFF, 0xF0F0));
    // The five fatigue pictures get different colours, 0xF000 to 0xF0C0 in steps of 0x30, so that
    // a wrong choice changes the image.
    for (int f = 4900; f <= 4904; f++) interface.Add(f, Framed(30, 8, 0xFFFF, static_cast<uint16_t>(0xF000 + (f - 4900) * 0x30)));
    StartGui(interface, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    SetPlayer("", "");
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
  }
  // The windows close while the player and the global data they were opened on still exist. The
  // global pointer is cleared before its object is freed, so it never dangles.
  void TearDown() override {
    g_pGameData->m_TeamMembers.clear();
    // The list holds the addresses of the slots, so CloseMember is handed the main window's own
    // member and not a copy of the pointer.
    for (CControl** club : {&g_pMainWnd->m_pClubFriend, &g_pMainWnd->m_pClubLover, &g_pMainWnd->m_pClubGroup,
                            &g_pMainWnd->m_pClubGuild}) {
      g_pMainWnd->CloseMember(*club);
    }
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  // "Me" with a guild name and title, status bit 7 (the partner entry opens).
  void SetPlayer(const char* guild, const char* title) {
    social_test::SetPlayerGuild(player, guild, title);
    player.m_SelfHelper.SetStatusWord(1u << 7);
  }
  // The slot is taken by reference because the message fills it during this call; a pointer passed
  // by value would still hold what was there before. The fixed place keeps the pictures
  // comparable. The result is null if no club window opened.
  CClubWndBase* Open(UINT code, CControl* const& slot) {
    g_pMainWnd->Msg(code, 2, 0);
    auto* wnd = dynamic_cast<CClubWndBase*>(slot);
    if (wnd) wnd->Move(100, 40);
    return wnd;
  }
  // Counts only children that are folders, since a header button or other control may sit between
  // them; the index drops only when the cast succeeds. With index 1 the first folder lowers it to
  // 0 and the second is returned. Too few folders give null.
  static CCtrlFolderR* Page(CCtrlFolderR* parent, int index) {
    for (CControl* c = parent->m_pFirstChild; c; c = c->m_pNext) {
      auto* page = dynamic_cast<CCtrlFolderR*>(c);
      if (page && index-- == 0) return page;
    }
    return nullptr;
  }

  platform::ScopedManualClock clock;
  CCharacter player;
  std::unique_ptr<CGlobalData> global;
};

// The guild is filled in before the window opens. The head group stays empty, and the other holds
// one member marked online and one left at the default, so both looks can appear.
TEST_F(SocialPanelGoldenTest, TheGuildEntryWithAPickedMember) {
  SetPlayer("Wolves", "<团长>");
  CGuildMgr& guild = player.m_GuildMgr;
  guild.info.guildName = "Wolves";
  guild.info.headName = "Me";
  guild.memberCount = 3;
  guild.friendlyGuilds = {"Bears"};
  GuildGroup head{"<XXX>", {}}, pack{"Pack", {}};
  GuildMember ann, bo;
  ann.name = "Ann", ann.online = 1;
  bo.name = "Bo";
  pack.members.emplace(1, ann);
  pack.members.emplace(2, bo);
  guild.groups = {head, pack};
  CClubWndBase* wnd = Open(WND_CLUB_GUILD, g_pMainWnd->m_pClubGuild);
  ASSERT_NE(wnd, nullptr);
  auto* item = dynamic_cast<CClubGuildItem*>(wnd->m_pItem);
  ASSERT_NE(item->m_pGuildPage, nullptr);
  CCtrlFolderR* team = Page(item->m_pGuildPage, 3);
  ASSERT_NE(team, nullptr);
  // The pick is set directly, in place of a held mouse button over the line.
  team->SetCurPick(team, 0, FOLDER_PICK_GUILD_MEMBER, "Ann");
  DrawRootLoaded();
  ExpectWindowGolden("guild_entry_picked", wnd, kPanelGoldens);
}

// The first group mixes an online and an offline friend.
TEST_F(SocialPanelGoldenTest, FriendsInTwoGroups) {
  CNameBase& pals = *global->m_NameGroup[0].AddTeam();
  pals.SetName("Pals");
  pals.m_bShowRoleName = true;
  pals.AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  pals.AddMemberName("", "Bob", 0, 0, 0, NAME_ORDER_A);
  CNameBase& work = *global->m_NameGroup[0].AddTeam();
  work.SetName("Work");
  work.m_bShowRoleName = true;
  work.AddMemberName("", "Cy", 0, 0, NM_ONLINE, NAME_ORDER_A);
  CClubWndBase* wnd = Open(WND_CLUB_FRIEND, g_pMainWnd->m_pClubFriend);
  ASSERT_NE(wnd, nullptr);
  // A closed folder takes only its header, so without this the names would be missing from the
  // picture.
  for (int i = 0; i < 2; i++) Page(wnd->m_pItem->m_pFolder, i)->SetOpen(true);
  DrawRootLoaded();
  ExpectWindowGolden("friends_two_groups", wnd, kPanelGoldens);
}

// The window stays open while the member list is replaced, so the second picture also proves that
// drawing follows the current list without a reopening.
TEST_F(SocialPanelGoldenTest, ThePartyOfItsLeaderAndOfAMember) {
  SetPlayer("", "");
  AddPartyMember("Me", 1, 1);
  AddPartyMember("Ann", 2, 0);
  CClubWndBase* wnd = Open(WND_CLUB_GROUP, g_pMainWnd->m_pClubGroup);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("party_leader", wnd, kPanelGoldens);
  g_pGameData->m_TeamMembers.clear();
  AddPartyMember("Ann", 1, 1);
  AddPartyMember("Me", 0, 0);
  DrawRootLoaded();
  ExpectWindowGolden("party_member", wnd, kPanelGoldens);
}

// The partners fall on different sides of the edges: fatigue 10 against 90 of 100, and intimacy
// 4000 against 20 around the 3600 where the step changes.
TEST_F(SocialPanelGoldenTest, TwoPartners) {
  CLoverDataMgr& lovers = player.m_LoverData;
  const struct {
    const char* name;
    int fatigue, intimacy;
    BYTE bright;
  } partners[] = {{"Ann", 10, 4000, 1}, {"Bea", 90, 20, 0}};
  // Partners start at slot 1, hence i + 1.
  for (int i = 0; i < 2; i++) {
    lovers.m_Names[i + 1] = partners[i].name;
    CLoverData& record = lovers.m_Records[partners[i].name];
    record.SetField(CLoverData::TAG_NAME, partners[i].name, -1);
    record.m_Bytes[118] = partners[i].bright;
    std::memcpy(record.m_Bytes + 920, "Sweet", 5);
    // The field is two bytes wide, but values below 256 need only the low one; the same goes for
    // the maximum at 938.
    record.m_Bytes[936] = static_cast<BYTE>(partners[i].fatigue);
    record.m_Bytes[938] = 100;
    std::memcpy(record.m_Bytes + 940, &partners[i].intimacy, 4);
    const int maximum = 50400;
    std::memcpy(record.m_Bytes + 944, &maximum, 4);
  }
  CClubWndBase* wnd = Open(WND_CLUB_LOVER, g_pMainWnd->m_pClubLover);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->m_pItem->IsOpen());
  DrawRootLoaded();
  ExpectWindowGolden("two_partners", wnd, kPanelGoldens);
}

// With the entry at the size of its pictures, the player clicks a partner's
// name (its far corner still hits), then right-clicks it, through the input
// queue: the first talks to her, the second shows her card.
TEST_F(SocialPanelGoldenTest, APartnersNameTakesTheClicksOfThePlayer) {
  SetPlayer("", "");
  CLoverData& record = player.m_LoverData.m_Records["Ann"];
  player.m_LoverData.m_Names[1] = "Ann";
  record.SetField(CLoverData::TAG_NAME, "Ann", -1);
  record.m_Bytes[938] = 100;
  CClubWndBase* wnd = Open(WND_CLUB_LOVER, g_pMainWnd->m_pClubLover);
  ASSERT_NE(wnd, nullptr);
  auto* item = dynamic_cast<CClubPartnerItem*>(wnd->m_pItem);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->IsOpen());
  DrawRootLoaded();
  const tagTextLink& ann = item->m_Links[1];
  ASSERT_EQ(ann.text, "Ann");
  // The link's rectangle is relative to the entry, so its screen place is added; the right and
  // bottom bounds still belong to the link.
  const int x = item->m_nScreenX + ann.right, y = item->m_nScreenY + ann.bottom;
  // Each message is queued and the queue drained into the main window before the next one is fed,
  // so the press has been handled by the time the release arrives.
  const auto feed = [](UINT message, WPARAM buttons, int px, int py) {
    g_pInput->WndMessage(message, buttons, MAKELPARAM(px, py));
    int code = 0;
    intptr_t param = 0;
    while (g_pInput->PopMsg(code, param)) g_pMainWnd->Msg(code, param, 0);
  };
  feed(WM_MOUSEMOVE, 0, x, y);
  feed(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  feed(WM_LBUTTONUP, 0, x, y);
  EXPECT_STREQ(global->m_TalkMgr.GetTalkTarget(), "Ann");
  feed(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  feed(WM_RBUTTONUP, 0, x, y);
  ASSERT_NE(g_pMainWnd->m_pDatingPage, nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "Ann");
  // TearDown closes the four club windows only, so the card's page has to be closed here.
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDatingPage);
}

// Only the first group is opened, so one picture covers an open page, with a switched-off and a
// switched-on item, and a closed one.
TEST_F(SocialPanelGoldenTest, TheHandsFreePickUpEntry) {
  const std::string path = dir.Path() + "/autopick.xml";
  ASSERT_TRUE(packwriter::WriteXmlFile(path, packwriter::AutoPickDocument(
                                                 {{"misc", {{"stone", 0, 0, 0}, {"wood", 1, 0, 0}}}, {"gear", {{"sword", 1, 0, 0}}}})));
  ASSERT_TRUE(global->m_AutoPick.LoadFile(path.c_str()));
  global->m_AutoPick.ClearConfig();
  // The entry hangs directly on the main window and sits in no club slot, so TearDown does not
  // reach it and the test removes it at the end.
  auto* entry = new CHandsFreeType;
  g_pMainWnd->AddControl(entry, -1);
  entry->Create(g_pMainWnd);
  entry->Move(100, 100);
  entry->OpenItem(1);
  Page(entry->m_pFolder, 0)->SetOpen(true);
  DrawRootLoaded();
  ExpectWindowGolden("hands_free_pick_up", entry, kPanelGoldens);
  // RemoveControl takes the address of a base-class pointer, and the address of the derived
  // pointer would not convert to that.
  CControl* held = entry;
  g_pMainWnd->RemoveControl(&held);
}

}  // namespace
