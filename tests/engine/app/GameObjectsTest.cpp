// The create, load, free and reset sequences of the game objects, and the
// character-information file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/game/GlobalData.h"
#include "engine/core/RecolorTables.h"
#include "engine/core/SharedTables.h"
#include "model/events/EventData.h"
#include "model/events/VolcanoIsland.h"
#include "garden/XmlGardenMgr.h"
#include "model/help/HelpState.h"
#include "model/house/HomeHelp.h"
#include "model/house/HouseData.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/WireSettings.h"
#include "platform/audio/RecordingAudio.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "support/app/GameState.h"
#include "support/app/DemoDataChecks.h"
#include "support/app/GameWorld.h"
#include "data/AreaConfig.h"
#include "data/ItemTemplates.h"
#include "data/NpcListMgr.h"
#include "data/TipsMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace {

// The list is a function-local static because the observer is a plain function with no object to
// write to. It lives as long as the program, so steps stay in it until someone clears it: SetUp
// does so for each test, and a test that loads first and then checks a later stage clears it again
// in between.
std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

void RecordStep(const char* step) { Steps().push_back(step); }

// The steps from the first one named `from` up to and excluding `to`.
std::vector<std::string> Between(const std::string& from, const std::string& to) {
  std::vector<std::string> out;
  // The flag latches at the first `from`, so a `to` that comes earlier in the list is passed over.
  // With steps A, B, C, D, Between("B", "D") gives B and C. If `from` is missing the result is
  // empty; if `to` is missing the range runs to the end of the list.
  bool in = false;
  for (const std::string& s : Steps()) {
    if (s == from) in = true;
    if (in && s == to) break;
    if (in) out.push_back(s);
  }
  return out;
}

// Each test runs the real sequences against the files in `world` and reads back the reported
// steps. The world is a member, so it is built before SetUp and destroyed after TearDown, and the
// managers are cleared while it still exists.
class GameObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting from an empty list lets tests address steps by position, such as Steps()[10].
    // Clearing the managers below must report no step itself, or the test that expects an empty
    // list after ResetGameData would fail.
    Steps().clear();
    SetGameObjectsObserver(RecordStep);
    test::ClearStartupManagers();  // whatever ran before may have loaded them
  }
  void TearDown() override { test::ClearStartupManagers(); }
  test::GameWorld world;
};

TEST_F(GameObjectsTest, LoadGameDataReadsTheDataFilesInTheirFixedOrder) {
  ASSERT_TRUE(LoadGameData());
  // Steps are reported under the name the loader asks for. Entries without an extension, such as
  // guildcard and furniture, are base names: the loader itself picks a ".pkt" or ".xml" file for
  // them.
  const std::vector<std::string> files = {
      "../data/charinfo.sbl",           "../data/help/NpcTalk.txt",      "../data/help/importhelp.txt",
      "../data/help/localtips.txt",     "../data/lastshadow.txt",        "../data/help/magic.xml",
      "../data/help/petskill.xml",      "../data/help/autocomposite.xml", "../data/help/ItemTips.xml",
      "../data/help/pkmagic.xml",       "../data/help/autopick.xml",     "../data/help/item.xml",
      "../data/help/item.pkt",          "../data/help/guildskill.xml",   "../data/help/guildcard",
      "../data/help/emotion.xml",       "../data/help/nonsuchball.xml",  "../data/help/npclist.xml",
      "../data/help/itemtemplate.pkt",  "../data/help/furniture",        "../data/help/furniturecontent",
      "../data/help/magicwish",         "../data/help/wndhelp",          "../data/help/volcano",
      "../data/HERes.sbl"};
  std::vector<std::string> seen;
  // A search from the back limited to position 0 can match only at the start, so this is a prefix
  // test. It picks the file steps out of the same list that holds the clear steps.
  for (const std::string& s : Steps())
    if (s.rfind("../", 0) == 0) seen.push_back(s);
  EXPECT_EQ(seen, files);
  // The lists are emptied before any help file, the per-login clears sit between files 15 and 16
  // and after file 18, the hot items before the house elements.
  EXPECT_EQ(Between("CCharacter::ClearPacks", "../data/help/NpcTalk.txt").size(), 9u);
  EXPECT_EQ(Between("CMissionMgr::ClearAll", "../data/help/emotion.xml"),
            (std::vector<std::string>{"CMissionMgr::ClearAll", "CLoverDataMgr::Clear", "CTalkMgr::Clear",
                                      "CYuanBaoMgr::Init"}));
  EXPECT_EQ(Between("CActivityBulletinMgr::Clear", "../data/help/itemtemplate.pkt"),
            (std::vector<std::string>{"CActivityBulletinMgr::Clear", "CPKMgr::Clear", "CTradeHelper::Clear"}));
  // No step has an empty name, so the range runs to the end: the clearing of the hot items and one
  // step after it finish the load.
  EXPECT_EQ(Between("CHotItemMgr::ClearAll", "").size(), 2u);
}

// Files for some managers are written and the rest left out, so one load shows both outcomes. A
// missing help file neither fails the load nor writes to the log.
TEST_F(GameObjectsTest, PresentFilesAreLoadedAndMissingOnesLeaveTheirManagersEmpty) {
  world.dir.Write("data/help/importhelp.txt", "<importhelp 1 0 first>first help</importhelp>");
  world.dir.Write("data/help/localtips.txt", "<localtips 0 0>tip one</localtips>\r\n<localtips 0 0>tip two</localtips>\r\n");
  // The name's bracket is left open on purpose of the format: "[Smith" is found as "Smith", and
  // the bar splits the text into the two lines counted below.
  world.dir.Write("data/help/NpcTalk.txt", "[Smith\r\nstr=Hello|Bye;\r\n");
  world.dir.Write("data/help/magic.xml", "<magics><magic Id='3'/></magics>");
  world.dir.Write("data/help/guildcard.xml", "<cards><Power ID='2'/></cards>");
  world.dir.Write("data/help/furniture.pkt", "packed");  // damaged: the ".xml" is not tried
  world.dir.Write("data/help/furniture.xml", "<plain/>");
  // This one has no ".pkt" beside it, so its ".xml" is read. Together with the furniture pair
  // above it shows that the ".xml" stands in for an absent pack but not for a damaged one.
  world.dir.Write("data/help/furniturecontent.xml", "<plain/>");
  ASSERT_TRUE(LoadGameData());

  ASSERT_NE(g_pGlobalData->m_ImportHelp.FindScript(1, 0), nullptr);
  EXPECT_EQ(g_pGlobalData->m_ImportHelp.FindScript(1, 0)->m_strTitle, "first");
  // The count is asserted, not just expected, because the next line indexes element 1 and must not
  // run on a shorter list.
  ASSERT_EQ(g_pGlobalData->m_AssTip.Tips().size(), 2u);
  EXPECT_EQ(g_pGlobalData->m_AssTip.Tips()[1]->m_strText, "tip two");
  ASSERT_EQ(g_pGlobalData->m_NpcTalk["Smith"].size(), 1u);
  EXPECT_EQ(g_pGlobalData->m_NpcTalk["Smith"][0].lines.size(), 2u);
  EXPECT_NE(g_pCharacter->m_XmlMagicMgr.FindMagic(3), nullptr);
  EXPECT_EQ(g_pCharacter->m_XmlPetSkillMgr.GetSkillCount(), 0);
  EXPECT_EQ(g_pCharacter->m_GuildCardData.powers.count(2), 1u);
  EXPECT_FALSE(g_HomeHelpMgr.IsLoaded());
  EXPECT_TRUE(g_SeriesContentMgr.IsLoaded());
  EXPECT_EQ(g_WishMgr.GetWishCount(), 0);
  EXPECT_TRUE(g_pGlobalData->m_AutoPick.GetStateFlag(0));  // set even without the file
  EXPECT_TRUE(g_pGlobalData->m_LastShadow.records.empty());
  EXPECT_EQ(world.Log(), "");
}

TEST_F(GameObjectsTest, TheDemoDataFillsTheSkillCraftingAndPeripheryManagers) {
  // The files have to be on disk before LoadGameData, which reads them once. The counts below are
  // those of the demo data, so a change to the demo writer has to be matched here.
  ASSERT_TRUE(packwriter::WriteDemoDataFiles(world.dir.File("data")));
  ASSERT_TRUE(LoadGameData());
  CCharacter& player = *g_pCharacter;
  EXPECT_EQ(player.m_XmlMagicMgr.GetCount(), 200);
  EXPECT_EQ(player.m_XmlMagicMgr.FindMagic(200)->GetLevelCount(), 5);
  EXPECT_EQ(player.m_XmlPetSkillMgr.GetSkillCount(), 31);
  EXPECT_EQ(player.m_XmlPetSkillMgr.FindPassiveItem(20)->m_nHiddenId, 100);
  EXPECT_EQ(player.m_PKMgr.m_XmlPKMagicMgr.GetCount(), 80);
  // The price is looked up by the player's level at the time of the call, so setting the level
  // after the load is enough.
  player.SetLevel(31);  // row 2 of the cost table
  EXPECT_EQ(player.m_PKMgr.m_XmlPKMagicMgr.GetPassiveMoney(), 2000);
  EXPECT_EQ(player.m_XmlGuildSkillMgr.FindSkill(40)->GetLevel(4)->m_nContribution, 1000);
  for (int craft = 0; craft < CACMethodMgr::kCraftCount; craft++) EXPECT_EQ(player.m_ACMethodMgr.GetCraft(craft).size(), 4u);
  EXPECT_EQ(player.m_ACTipsMgr.GetCount(), 12);
  EXPECT_EQ(g_pGlobalData->m_NonsuchBall.GetSlotName(17).size(), 3u);
  EXPECT_EQ(g_pGlobalData->m_LastShadow.records.size(), 20u);
  EXPECT_EQ(g_NpcListMgr.GetMaps().size(), 60u);
  EXPECT_EQ(g_WishMgr.GetWishCount(), 40);
  ASSERT_NE(g_WindowHelpMgr.FindHelp("CNpcListWnd"), nullptr);
  EXPECT_EQ(g_WindowHelpMgr.FindHelp("CNpcListWnd")->m_nWidth, 260);
  EXPECT_EQ(world.Log(), "");
}

// Every file of the data file table is in the demo data and read whole: the
// start-up files by LoadGameData, the others by their windows' first use.
TEST_F(GameObjectsTest, EveryDataFileOfTheDemoIsRead) {
  ASSERT_TRUE(packwriter::WriteDemoDataFiles(world.dir.File("data")));
  ASSERT_TRUE(LoadGameData());
  test::ExpectDemoStartupFilesRead();
  // Restaurants, garden and areas are not part of LoadGameData, so the test loads them by hand.
  // From here on the checks are EXPECTs, which do not leave the test, so the global managers are
  // put back at the end even after a failure.
  g_XmlRestaurantMgr.LoadFile();
  EXPECT_TRUE(g_XmlRestaurantMgr.IsLoaded());
  EXPECT_GT(g_XmlRestaurantMgr.GetNpcCount(), 0);
  EXPECT_TRUE(g_XmlGardenMgr.LoadFile());
  EXPECT_TRUE(g_XmlGardenMgr.IsLoaded());
  EXPECT_NE(g_XmlGardenMgr.FindPlant(101), nullptr);
  // A local manager leaves no global state to undo, unlike the restaurant and garden managers.
  CAreaConfigMgrMgr area;
  area.LoadFile(kAreaConfigPath);
  EXPECT_TRUE(area.IsLoaded());
  EXPECT_EQ(world.Log(), "");
  test::RenewRestaurants();  // unread again, as a later test's run reads it
  g_XmlGardenMgr.Clear();
}

TEST_F(GameObjectsTest, CharInfoBlocksAreReadAtTheirOffsets) {
  packwriter::CharInfo info;
  // Each value spells out its own indices: the element takes less than 1000 and the last digit is
  // v, so [5][21][4] becomes -5214 and any shifted read shows. Being negative, the values also
  // prove a signed read.
  for (int r = 0; r < 6; r++)
    for (int e = 0; e < 22; e++)
      for (int v = 0; v < 5; v++) info.anim[r][e][v] = -(r * 1000 + e * 10 + v);
  // The product wraps at 256: entry 1399 is 9793, stored as 65. As 7 is odd, the pattern repeats
  // only after 256 entries, so a small shift cannot go unnoticed.
  for (int i = 0; i < 1400; i++) info.flags[i] = static_cast<uint8_t>(i * 7);
  // The values have the top bit of 16 set, so a signed read would turn them negative. Steps of 16
  // leave room for the ten values of a row, so no two entries are equal.
  for (int e = 0; e < 8; e++)
    for (int v = 0; v < 10; v++) info.objects[e][v] = static_cast<uint16_t>(0x8000 + e * 16 + v);
  packwriter::Bytes bytes = packwriter::CharInfoFile(info);
  // The size adds up as 8 skipped bytes, 6 * 22 * 5 words of 4 bytes (2640), 4 skipped bytes, 1400
  // flags and 8 * 10 values of 2 bytes (160), which makes 4212. The second gap therefore starts at
  // 8 + 2640 = 2648.
  ASSERT_EQ(bytes.size(), 4212u);
  // The skipped words hold noise that must not reach any block.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 2648, 2649, 2650, 2651}) bytes[i] = 0xEE;
  packwriter::WriteFileBytes(world.dir.File("data/charinfo.sbl"), bytes);

  ASSERT_TRUE(LoadGameData());
  const CGlobalData& g = *g_pGlobalData;
  // The first entries are 0 by the formulas above, so a block read a few bytes early would pick up
  // the noise instead.
  EXPECT_EQ(g.m_CharInfo1[0][0][0], 0);
  EXPECT_EQ(g.m_CharInfo1[0][1][4], -14);  // walking duration, word 9 of the block
  EXPECT_EQ(g.m_CharInfo1[0][2][4], -24);  // running duration, word 14
  // This is the last word of the block: 5 * 110 + 21 * 5 + 4 = 659 of 0 to 659.
  EXPECT_EQ(g.m_CharInfo1[5][21][4], -5214);
  EXPECT_EQ(g.m_CharInfo2[0], 0);
  EXPECT_EQ(g.m_CharInfo2[1399], static_cast<BYTE>(1399 * 7));
  EXPECT_EQ(g.m_CharInfo3[0][0], 0x8000);
  EXPECT_EQ(g.m_CharInfo3[7][9], 0x8000 + 7 * 16 + 9);
}

TEST_F(GameObjectsTest, ShortCharInfoIsLoggedAndLeavesTheBlocksEmpty) {
  packwriter::Bytes bytes = packwriter::CharInfoFile(packwriter::DemoCharInfo());
  // One byte short is enough. The word checked below lies at bytes 44 to 47, which are present, so
  // the file is refused by its size and not read as far as it goes. The load still succeeds,
  // unlike with a missing file.
  bytes.resize(4211);
  packwriter::WriteFileBytes(world.dir.File("data/charinfo.sbl"), bytes);
  ASSERT_TRUE(LoadGameData());
  EXPECT_EQ(g_pGlobalData->m_CharInfo1[0][1][4], 0);
  EXPECT_NE(world.Log().find("charinfo.sbl: 4211 of 4212 bytes"), std::string::npos) << world.Log();
}

TEST_F(GameObjectsTest, MissingCharInfoEndsTheProgramWithTheMissingFileCode) {
  // The world comes with this file, since the other tests load without writing it, so it has to be
  // taken away first.
  std::filesystem::remove(world.dir.File("data/charinfo.sbl"));
  try {
    LoadGameData();
    // Program exit arrives here as an exception, so reaching this line means LoadGameData
    // returned. FAIL leaves the test at once and the log is not checked then.
    FAIL() << "the program went on without charinfo.sbl";
  } catch (const test::ExitCalled& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_NE(world.Log().find("fatal_error: 错误：../data/charinfo.sbl "), std::string::npos) << world.Log();
}

TEST_F(GameObjectsTest, CreateGameObjectsCreatesInOrderBuildsTheTablesAndFreesInOrder) {
  platform::RecordingAudio audio;
  // The recorder must be in place before CreateGameObjects, which sends the sound settings. It is
  // a local, so the global pointer is reset below before the objects are freed and the recorder
  // goes out of scope.
  g_pAudio = &audio;
  g_pGameData->m_Config.m_bSoundOn = 1;
  g_pGameData->m_Config.m_nSoundVol = 40;
  // Music is off but its volume is still expected among the four calls, so the volume is passed on
  // whatever the switch says.
  g_pGameData->m_Config.m_bMusicOn = 0;
  g_pGameData->m_Config.m_nMusicVol = 70;
  int handle = 0;
  // The address of a local gives a handle that is merely not null; without a window
  // CreateGameObjects would stop before the game data.
  HWND wnd = reinterpret_cast<HWND>(&handle);
  ASSERT_TRUE(CreateGameObjects(reinterpret_cast<HINSTANCE>(&handle), wnd, 5));

  const std::vector<std::string> created = {"CGameNet", "CGameMap",     "CGameControl", "CTexManage",
                                            "CInput",   "CInput(chat)", "CLight",       "CWeather",
                                            "CGraphicD3Dn", "CFontCacheD3D"};
  EXPECT_EQ(std::vector<std::string>(Steps().begin(), Steps().begin() + 10), created);
  EXPECT_EQ(Steps()[10], "../data/charinfo.sbl");  // then the game data
  EXPECT_EQ(GetGameValue(), 5);
  ASSERT_NE(g_pCosTable, nullptr);
  // The tables are indexed by whole degrees and built with the short constant 3.14159. The test
  // must use the same one: full pi would move the cosine of 60 degrees by about 8e-7, more than
  // the four float steps the comparison allows.
  EXPECT_FLOAT_EQ(g_pCosTable[60], std::cos(60 * (3.14159f / 180.0f)));
  EXPECT_FLOAT_EQ(g_pSinTable[90], std::sin(90 * (3.14159f / 180.0f)));
  EXPECT_EQ(g_nShareTextSize, 159776);
  EXPECT_NE(GetRecolorTable(7), nullptr);
  ASSERT_EQ(audio.calls.size(), 4u);
  EXPECT_EQ(audio.calls[1].args, (std::vector<intptr_t>{AUDIO_PARAM_SOUND_VOLUME, 40}));
  EXPECT_EQ(audio.calls[3].args, (std::vector<intptr_t>{AUDIO_PARAM_MUSIC_VOLUME, 70}));
  g_pAudio = nullptr;

  // Dropping the creation steps lets the whole list be compared with the freeing order.
  Steps().clear();
  FreeGameObjects();
  // The order is not the reverse of creation. The texture manager and font cache go before the
  // graphics object, and the character and global data come last, after the tables and the house
  // scene.
  const std::vector<std::string> freed = {
      "CLight",       "CWeather",   "CInput",        "CInput(chat)", "CMainWnd",   "CChatMainWnd",
      "CGameNet",     "CGameMap",   "CGameControl",  "CTexManage",   "CFontCacheD3D", "CGraphicD3Dn",
      "sine table",   "cosine table", "light table", "shared text",  "recolour tables", "ClearHouseScene",
      "CAutoFight::ReleaseMembers", "CCharacter", "CGlobalData"};
  EXPECT_EQ(Steps(), freed);
  EXPECT_EQ(g_pGameNet, nullptr);
  EXPECT_EQ(g_pCharacter, nullptr);
  EXPECT_EQ(g_pGlobalData, nullptr);
  EXPECT_EQ(g_pSinTable, nullptr);
  EXPECT_EQ(g_pShareText, nullptr);
}

// The mask bytes both ends of the wire agree on are the installation's, read
// when the connection is created.
TEST_F(GameObjectsTest, ConnectionTakesTheWireSettingsOfGameIni) {
  // 65535 is the largest 16-bit value, so a narrower or signed read of the setting would show.
  world.dir.Write("data/game.ini", "[Config]\r\nWireMask=33\r\nProxyMask1=4660\r\nProxyMask2=65535\r\n");
  int handle = 0;
  HWND wnd = reinterpret_cast<HWND>(&handle);
  // The result is kept and asserted only after the clean-up, because a failing ASSERT leaves the
  // test and would skip freeing the objects and restoring the global settings for later tests.
  const bool created = CreateGameObjects(reinterpret_cast<HINSTANCE>(&handle), wnd, 5);
  const SWireSettings read = g_WireSettings;
  FreeGameObjects();
  g_WireSettings = kDefaultWireSettings;
  ASSERT_TRUE(created);
  EXPECT_EQ(read.byMask, 33);
  EXPECT_EQ(read.wProxyMask1, 4660);
  EXPECT_EQ(read.wProxyMask2, 65535);
}

TEST_F(GameObjectsTest, CreateGameObjectsWithoutAWindowLoadsNoGameData) {
  EXPECT_FALSE(CreateGameObjects(nullptr, nullptr, 0));
  EXPECT_EQ(g_pCharacter, nullptr);
  // The ten steps are the ten objects, created before the window is found missing. They stay
  // allocated after the false return, so the caller still has to free them.
  EXPECT_EQ(Steps().size(), 10u);
  FreeGameObjects();
  EXPECT_EQ(g_pGameControl, nullptr);
}

TEST_F(GameObjectsTest, ResetGameDataEmptiesPerLoginStateInOrderAndReloadsHelp) {
  world.dir.Write("data/help/importhelp.txt", "<importhelp 1 0 old>old help</importhelp>");
  ASSERT_TRUE(LoadGameData());
  // The file is replaced between load and reset. Finding script 2 and no longer script 1
  // afterwards shows that the reload replaces the old help rather than adding to it.
  world.dir.Write("data/help/importhelp.txt", "<importhelp 2 0 new>new help</importhelp>");
  world.dir.Write("data/help/localtips.txt", "<localtips 0 0>new tip</localtips>");
  // From here each store is given a value that differs from its state after a reset; otherwise a
  // store the reset forgot would pass as empty. For the auto-pick flag and the load permit that
  // means switching them off, since a reset turns them on.
  snprintf(g_pGlobalData->m_szShortText[2], SHORT_TEXT_SIZE, "%s", "left over");
  g_pCharacter->SetLevel(30);
  g_pCharacter->m_Items[5].SetSerial(9);
  g_pGlobalData->m_StallGoods[3].SetSerial(9);
  g_pGlobalData->m_OPEquip[18].SetSerial(9);
  g_pGlobalData->m_TalkMgr.PushLineMsg(1, "line", 2);
  g_pGlobalData->m_LinkResources.push_back(4);
  g_pGlobalData->m_Board.PushMsg(12, "board", 255, 0, nullptr, -1, 1, 0);
  g_pGlobalData->m_AutoPick.SetStateFlag(0, false);
  g_pCharacter->m_ACMethodMgr.m_bLoadPermit = 0;
  CConfigData& config = g_pGameData->m_Config;
  // The player's own values are set before the overrides, as they are what must come back: 300
  // under two stacked screen saver overrides, 80 under the light override.
  config.SetScrSaver(300);
  config.PushScrSaver(0, true);
  config.PushScrSaver(5, false);
  config.SetLight(80);
  config.OverrideLight(10, true);
  CMsgBoxMgr::PopSimpleAlert("box", 0, 0, 0, 0);
  g_HouseGuide.m_nCurStep = 3;
  g_VolcanoIslandMgr.m_Rows.push_back({"ann", 7, 0});

  // Loading reports some of the same names, CTradeHelper::Clear among them. Between starts at the
  // first match, so with the old steps left in, it would look at the load instead of the reset.
  Steps().clear();
  ResetGameData();

  // Asserted because the lines below read the first and last step, which an empty list does not
  // have.
  ASSERT_GE(Steps().size(), 8u);
  EXPECT_EQ(Steps()[0], "CCharacter::Clear");
  // Just two help files are read again, straight after the trade helper is cleared; the other data
  // files do not belong to a login and stay as loaded.
  EXPECT_EQ(Between("CTradeHelper::Clear", "CZerbOrvek::StopService"),
            (std::vector<std::string>{"CTradeHelper::Clear", "../data/help/importhelp.txt",
                                      "../data/help/localtips.txt"}));
  EXPECT_EQ(Between("CMsgBoxMgr::Clear", "CConfigData::PopScrSaver"),
            (std::vector<std::string>{"CMsgBoxMgr::Clear", "CGlobalData::LinkResources", "CTextContext::Clear",
                                      "CNewBieGuide::Clear"}));
  EXPECT_EQ(Steps().back(), "CPackMonitor::Reset");

  EXPECT_EQ(g_pGlobalData->m_ImportHelp.FindScript(1, 0), nullptr);
  EXPECT_NE(g_pGlobalData->m_ImportHelp.FindScript(2, 0), nullptr);
  ASSERT_EQ(g_pGlobalData->m_AssTip.Tips().size(), 1u);
  EXPECT_EQ(g_pGlobalData->m_AssTip.Tips()[0]->m_strText, "new tip");
  EXPECT_STREQ(g_pGlobalData->m_szShortText[2], "");
  EXPECT_EQ(g_pCharacter->GetLevel(), 0);
  EXPECT_EQ(g_pCharacter->m_Items[5].GetSerial(), 0u);
  EXPECT_EQ(g_pGlobalData->m_StallGoods[3].GetSerial(), 0u);
  EXPECT_EQ(g_pGlobalData->m_OPEquip[18].GetSerial(), 0u);
  EXPECT_TRUE(g_pGlobalData->m_TalkMgr.Lines().empty());
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.GetTalk(0)->GetCount(), 0);
  EXPECT_TRUE(g_pGlobalData->m_LinkResources.empty());
  EXPECT_TRUE(g_pGlobalData->m_Board.Paragraphs().empty());
  EXPECT_TRUE(g_pGlobalData->m_AutoPick.GetStateFlag(0));
  EXPECT_EQ(g_pCharacter->m_ACMethodMgr.m_bLoadPermit, 1);  // the settings file may be read again
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  EXPECT_EQ(config.m_nScrSaver, 300);  // both overrides ended, the locked one too
  EXPECT_EQ(config.m_nLight, 80);
  EXPECT_EQ(g_HouseGuide.m_nCurStep, 0);
  EXPECT_TRUE(g_VolcanoIslandMgr.m_Rows.empty());
}

TEST_F(GameObjectsTest, ResetGameDataBeforeTheGameDataExistsDoesNothing) {
  // Nothing was loaded here, so the character and global data do not exist yet. The reset has to
  // return before its first step, which would be the clearing of the character.
  ResetGameData();
  EXPECT_TRUE(Steps().empty());
}

}  // namespace
