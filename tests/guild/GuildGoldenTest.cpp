// The guild function window drawn by the real renderer on the headless
// device: its three pages. The test fonts carry ASCII glyphs only, so the
// Chinese labels are checked in the draw logs of GuildFunWndTest, not here.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R guild.
#include <gtest/gtest.h>

#include <cstdio>

#include "TempDir.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/GuiFrameFixture.h"
#include "controls/GuildCardCtrls.h"
#include "guild/GuildCoreWnds.h"
#include "guild/GuildCreateWnd.h"
#include "guild/GuildFunWnd.h"
#include "guild/GuildListWnds.h"
#include "engine/game/GlobalData.h"
#include "guild/GuildRankWnds.h"
#include "gui/CtrlScroll.h"
#include "engine/game/GameData.h"
#include "tools/packwriter/GuildWriter.h"
#include "world/Character.h"

namespace guild_test {
namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kGuildGoldenFolder[] = "tests/guild/golden/";

// Runs the real renderer over made-up pictures and fixed guild data, then compares the result with
// stored images. Any change to sizes, colours, levels or texts in the setup changes the pictures,
// so the stored images have to be regenerated with it.
class GuildGoldenTest : public gui_test::GuiFrameTest {
 protected:
  // The pack must be complete before StartGui receives it, and the player and card data must be
  // ready before a test opens a window. A failed assertion in here keeps the test body from
  // running.
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    pack.Add(GetSkinTexId(1, 0), Framed(12, 12, 0xFFFF, 0xFC00));  // close
    const struct {
      int skin, width, height;
      uint16_t inside;
    } skins[] = {{779, 90, 24, 0xF0A0}, {795, 90, 24, 0xF0AA}, {781, 100, 24, 0xF46A}, {782, 100, 24, 0xF4A6},
                 {783, 100, 24, 0xF6A4}, {791, 90, 24, 0xFA60}, {787, 16, 24, 0xF888}, {788, 16, 24, 0xF888},
                 {780, 60, 20, 0xF0F0}, {789, 36, 16, 0xF0C0}, {790, 36, 16, 0xFC0C}, {784, 110, 26, 0xF0A4},
                 {785, 110, 26, 0xF4A0}, {786, 110, 26, 0xFA40}, {4, 60, 22, 0xF0A0}, {5, 60, 22, 0xFA00},
                 {240, 18, 18, 0xF8F8}, {241, 18, 18, 0xF8F8}, {297, 50, 20, 0xF88F}, {298, 50, 20, 0xF88F},
                 {299, 80, 22, 0xF0A0}, {300, 80, 22, 0xF0AA}, {301, 80, 22, 0xFA00}};
    for (const auto& s : skins) pack.Add(GetSkinTexId(s.skin, 0), Framed(s.width, s.height, 0xFFFF, s.inside));
    pack.Add(4140, Framed(137, 196, 0xFCCC, 0xF334));
    pack.Add(4141, Framed(137, 196, 0xFCCC, 0xF343));
    pack.Add(4142, Framed(285, 187, 0xFCCC, 0xF433));
    // Pictures 4144 to 4148 get a different colour each, 0xF911 for the first and 0xFD55 for the
    // last, so a card showing the wrong picture is visible in the golden image.
    for (int i = 1; i <= 5; i++) pack.Add(4143 + i, Block(80, 60, static_cast<uint16_t>(0xF800 + 0x111 * i)));
    // These pictures lie three apart: s = 1 gives 4101 and s = 11 gives 4131. Their colours differ
    // too.
    for (int s = 1; s <= 11; s++) pack.Add(4098 + 3 * s, Block(40, 40, static_cast<uint16_t>(0xF080 + 0x101 * s)));
    pack.Add(4134, Block(40, 40, 0xFF80));
    // The guild dialogue: its three frames, detect, the three-way choice and
    // the function switch.
    pack.Add(GetWindowFrameTexId(57, 0), Framed(330, 160, 0xFCCC, 0xF223));
    pack.Add(GetWindowFrameTexId(45, 0), Framed(290, 140, 0xFCCC, 0xF232));
    pack.Add(GetWindowFrameTexId(44, 0), Framed(360, 170, 0xFCCC, 0xF322));
    pack.Add(GetSkinTexId(277, 0), Framed(40, 14, 0xFFFF, 0xF0C8));
    // Skins 168 to 170 have three pieces each. The first piece has a white border and the others a
    // yellow one, while the inner colour steps by 0x200 per skin, so both choice and state can be
    // told apart.
    for (int i = 0; i < 3; i++) {
      for (int piece = 0; piece < 3; piece++) {
        pack.Add(GetSkinTexId(168 + i, piece), Framed(22, 22, piece == 0 ? 0xFFFF : 0xFFF0, static_cast<uint16_t>(0xF484 + 0x200 * i)));
      }
    }
    pack.Add(GetSkinTexId(144, 0), Framed(16, 16, 0xFFFF, 0xF444));  // off
    pack.Add(GetSkinTexId(145, 0), Framed(16, 16, 0xFFFF, 0xF4F4));  // on
    StartGui(pack, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;

    // The global points into the fixture object, so TearDown has to clear it before that object
    // goes away.
    g_pCharacter = &m_Player;
    m_Player.SetName("hero");
    m_Player.SetLevel(25);
    CGuildMgr& mgr = m_Player.m_GuildMgr;
    // Equal to the player's name, which gives the window the head's rights and so the announcement
    // button.
    mgr.info.headName = "hero";
    mgr.info.guildName = "Morning Star";
    mgr.info.announcement = "Meet at the castle at 8 pm.";
    mgr.memberCount = 5;
    mgr.stateBlock.memberLimit = 40;
    mgr.stateBlock.coreStock = 120;
    mgr.info.dailyCoreUse = 6;
    // Fifteen events fill the list exactly, so it opens unscrolled.
    for (int i = 0; i < 15; i++) mgr.events.push_back("event " + std::to_string(i));
    mgr.buildings[1] = SkillLevel{1, 2};
    mgr.buildings[3] = SkillLevel{3, 1};
    // Skill 1 is known to the guild but not to the player, while skill 2 is at level 1 for both.
    // The learning picture thus holds one skill still to be learned and one that is up to date.
    mgr.guildSkills[1] = SkillLevel{1, 1};
    mgr.guildSkills[2] = SkillLevel{2, 1};
    mgr.selfSkills[2] = SkillLevel{2, 1};
    using packwriter::GuildCard;
    GuildCard castle{"Building", "Castle", 1, 0, 0, "The main building sets the guild level.", {}};
    // Gives the castle three levels, with 100, 200 and 300 as first figures and 0, 1 and 2 as
    // second.
    for (int l = 0; l < 3; l++) castle.levels.push_back({100 * (l + 1), l, 0, 0, 0, 0, ""});
    const std::vector<GuildCard> cards = {
        castle,
        {"Building", "Store", 2, 0, 0, "Keeps the guild's goods.", {{50, 2, 0, 0, 0, 0, ""}}},
        {"Building", "School", 3, 0, 0, "Teaches the guild skills.", {{80, 3, 0, 0, 0, 0, ""}}},
        {"Skill", "Guard", 1, 0, 0, "", {{50, 0, 1, 5, 10, 20, "DEF+5"}, {80, 0, 2, 8, 20, 30, "DEF+10"}}},
        {"Skill", "Swift", 2, 0, 0, "", {{40, 0, 1, 4, 0, 20, "SPD+2"}, {60, 0, 2, 6, 0, 30, "SPD+4"}}},
        {"Skill", "Mind", 3, 0, 0, "", {{40, 0, 1, 4, 0, 40, "MP+20"}}},
        {"Power", "Rally", 2, 0, 3, "Calls every member of the guild to the head.", {}}};
    ASSERT_TRUE(packwriter::WriteXmlFile(m_Dir.File("guildcard.xml"), packwriter::GuildCardDocument(cards)));
    // The loader takes the name without its extension, although the file written just above is
    // guildcard.xml.
    m_Player.m_GuildCardData.AutoLoadFile(m_Dir.File("guildcard").c_str());

  }
  // Opens a window of the code at (8, 8).
  CCtrlWindowSAuto* Open(int code, intptr_t data = 0) {
    // Opening and placing are two messages. The fixed place keeps the image independent of where a
    // window would open by itself. The result is null when no window of that code exists, which
    // callers check.
    g_pMainWnd->Msg(code, AUTO_TYPE_OPEN, data);
    g_pMainWnd->Msg(code, AUTO_TYPE_MOVE, PackXY(8, 8));
    return g_pMainWnd->FindAutoWnd(code);
  }
  // Sets m_pWnd, which Click relies on, so it has to come before any Click in a test.
  void OpenFunctions() {
    m_pWnd = static_cast<CGuildFunWnd*>(Open(AUTO_GUILD_FUN));
    ASSERT_NE(m_pWnd, nullptr);
  }
  // The learn flag is static and would carry over into the next test. The GUI is taken down while
  // the player and the global data still exist, and these are released afterwards.
  void TearDown() override {
    CGuildSkillCard::s_bLearnMode = 0;
    gui_test::GuiFrameTest::TearDown();
    if (m_bOwnGlobal) test::Free(g_pGlobalData);
    g_pCharacter = nullptr;
  }
  // Pictures are loaded on demand: the first drawing asks for them, the loop runs the loader until
  // it has no more work, and the second drawing shows them. A single drawing could lack pictures.
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }
  void Click(CControl* ctrl, intptr_t type = 0) { m_pWnd->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(ctrl)); }

  // The size of the drawing surface; windows placed by the tests have to fit into it.
  static constexpr int kWidth = 680, kHeight = 396;
  CCharacter m_Player;
  TempDir m_Dir;
  CGuildFunWnd* m_pWnd = nullptr;
  bool m_bOwnGlobal = false;
};

TEST_F(GuildGoldenTest, TheBuildingsOfTheHead) {
  OpenFunctions();
  DrawFrames();
  ExpectGuiGolden("guild_fun_buildings", kGuildGoldenFolder);
}

TEST_F(GuildGoldenTest, TheSkillsWhileLearning) {
  OpenFunctions();
  Click(m_pWnd->m_pLearnButton);
  DrawFrames();
  ExpectGuiGolden("guild_fun_skills_learning", kGuildGoldenFolder);
}

TEST_F(GuildGoldenTest, ThePowers) {
  OpenFunctions();
  Click(m_pWnd->m_pTabs, CGuildFunWnd::PAGE_POWERS);
  DrawFrames();
  ExpectGuiGolden("guild_fun_powers", kGuildGoldenFolder);
}

// The magic-core window over the count window chosen to 12 of 25.
TEST_F(GuildGoldenTest, TheMagicCoreAndCountWindows) {
  ASSERT_NE(Open(AUTO_GUILD_MCRYSTAL), nullptr);
  // The data value 25 is the upper limit of the count.
  auto* count = static_cast<CGuildSetMCNum*>(Open(AUTO_GUILD_SET_MC_NUM, 25));
  ASSERT_NE(count, nullptr);
  // Moves the count window off the common place at (8, 8), where it would cover the top of the
  // core window.
  g_pMainWnd->Msg(AUTO_GUILD_SET_MC_NUM, AUTO_TYPE_MOVE, PackXY(40, 150));
  // Each click on plus adds one, starting from zero.
  for (int i = 0; i < 12; i++) count->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(count->m_pPlus));
  DrawFrames();
  ExpectGuiGolden("guild_cores_and_count", kGuildGoldenFolder);
}

// Sixty ranked guilds scrolled to the end; beside them the member ranking
// with its second row selected.
TEST_F(GuildGoldenTest, TheRankings) {
  auto& ranks = g_pGameData->m_OtherSimpleData.m_AssnRanks;
  // Integer division makes the figures fall in steps: the first goes from 10 down to 5 over the
  // sixty guilds, the second from 40 down to 21. Rows that differ show in the image whether the
  // right part of the list is drawn.
  for (int i = 0; i < 60; i++) {
    COtherSimpleData::SAssnRank rank;
    std::snprintf(rank.szName, sizeof rank.szName, "Guild %d", i + 1);
    std::snprintf(rank.szSecond, sizeof rank.szSecond, "head%d", i + 1);
    rank.nValue[0] = 10 - i / 10;
    rank.nValue[1] = 40 - i / 3;
    rank.nValue[2] = 40;
    ranks.push_back(rank);
  }
  auto* guilds = static_cast<CAssnRankWnd*>(Open(AUTO_ASSN_RANK));
  ASSERT_NE(guilds, nullptr);
  // With sixty guilds, position 50 is the end and leaves the last ten in view. ScrollMove then
  // makes the window take over the position that was set on the bar.
  guilds->m_pScroll->SetPos(50);
  guilds->ScrollMove();
  DrawFrames();
  ExpectGuiGolden("guild_ranking", kGuildGoldenFolder);
  // Closed so that the guild ranking does not appear in the second image.
  g_pMainWnd->Msg(AUTO_ASSN_RANK, AUTO_TYPE_CLOSE, 0);

  // The figures fall to 13 and 350 for the twelfth member, so they stay positive when narrowed to
  // WORD.
  for (int i = 0; i < 12; i++) {
    m_Player.m_GuildMgr.coreContributions.push_back(
        {"member" + std::to_string(i + 1), static_cast<WORD>(90 - 7 * i), static_cast<WORD>(900 - 50 * i)});
  }
  auto* members = static_cast<CCoreRankWnd*>(Open(AUTO_CORE_RANK));
  ASSERT_NE(members, nullptr);
  // The height is the top of the rows, 56, plus one row of 27 and 5 pixels more, which is 88 and
  // falls into the second row.
  members->OnLeftButtonDown(30, 56 + 27 + 5);
  DrawFrames();
  ExpectGuiGolden("guild_member_ranking", kGuildGoldenFolder);
}

// Twelve guilds, the second row selected; the application window beside.
TEST_F(GuildGoldenTest, TheGuildListAndTheApplication) {
  // The test creates the global object itself, so there must be none to overwrite. The flag set
  // below tells TearDown to free it.
  ASSERT_EQ(g_pGlobalData, nullptr);
  g_pGlobalData = new CGlobalData;
  m_bOwnGlobal = true;
  CGuildListMgr& list = g_pGlobalData->m_GuildList;
  // The total exceeds the ten entries of one page, so the window shows the first page of two.
  list.total = 12;
  list.page = 0;
  list.count = 10;
  for (int i = 0; i < 10; i++) {
    list.entries[i].ReadGuildName(("Guild " + std::to_string(i + 1)).c_str());
    list.entries[i].ReadHeaderName(("head" + std::to_string(i + 1)).c_str());
    list.entries[i].memberCount = static_cast<WORD>(30 - i);
    list.entries[i].memberLimit = 40;
    list.entries[i].level = static_cast<BYTE>(9 - i / 2);
  }
  // This window is held in its own member of the root and not found by an automatic window code,
  // so Open cannot be used for it.
  g_pMainWnd->Msg(WND_GUILD_EDIT, 2, 0);
  auto* wnd = dynamic_cast<CGuildEditWndS*>(g_pMainWnd->m_pGuildEdit);
  ASSERT_NE(wnd, nullptr);
  wnd->Move(8, 8);
  // Tells the open window that a page of entries is there; the row is chosen after that, when it
  // has content.
  g_pMainWnd->Msg(GUILD_LIST_PAGE, 0, 0);
  // The rows begin at 63 and are 26 high, so 63 + 26 + 5 = 94 lies in the second one.
  wnd->OnLeftButtonUp(60, 63 + 26 + 5);
  auto* input = static_cast<CGuildInputWnd*>(Open(AUTO_GUILD_INPUT));
  ASSERT_NE(input, nullptr);
  // Open has put the application window on top of the list at (8, 8); this moves it to the right
  // of the list.
  g_pMainWnd->Msg(AUTO_GUILD_INPUT, AUTO_TYPE_MOVE, PackXY(470, 8));
  DrawFrames();
  ExpectGuiGolden("guild_list_and_application", kGuildGoldenFolder);
}

// The guild dialogue in its naming, hostile-relation and function modes,
// each cut to the window; the name edit holds a typed name.
TEST_F(GuildGoldenTest, TheGuildDialogueModes) {
  const struct {
    int mode;
    const char* name;
    const char* golden;
  } cases[] = {{CGuildCreateWndQ::MODE_NEW_GUILD, "Wolves", "guild_create_new_guild"},
               {CGuildCreateWndQ::MODE_HOSTILE, "Owls", "guild_create_hostile"},
               {CGuildCreateWndQ::MODE_FUNCTION, nullptr, "guild_create_function"}};
  // The function mode takes its switch from this flag, so the image shows it switched on.
  g_pGameData->m_bGuildFunctionOpen = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    g_pMainWnd->Msg(WND_GUILD_CREATE, c.mode, 0);
    auto* wnd = dynamic_cast<CGuildCreateWndQ*>(g_pMainWnd->m_pGuildCreate);
    ASSERT_NE(wnd, nullptr);
    wnd->Move(8, 8);
    // The function mode has no name edit, so its row carries a null name and must skip this.
    if (c.name) wnd->m_pName->SetText(c.name);
    DrawFrames();
    ExpectWindowGolden(c.golden, wnd, kGuildGoldenFolder);
    // Closing is required before the next mode, as a code sent to an open dialogue would only
    // close it.
    g_pMainWnd->Msg(WND_GUILD_CREATE, 0, 0);
  }
  CGuildCreateWndQ::ClassValues() = SWindowClassValues();  // the position the windows left
  CGuildCreateWndQ::s_bCentreOnOpen = true;
}

}  // namespace
}  // namespace guild_test
