// The player-state messages applied to the player record, from bodies of every
// length that matters, and the requests that change looks and rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/Audio.h"
#include "engine/game/GlobalData.h"
#include "engine/core/SharedTables.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "net/GameNet.h"
#include "net/WireCodec.h"
#include "platform/audio/RecordingAudio.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"
#include "support/app/ShowRecorder.h"
#include "support/app/WorldFiles.h"
#include "tools/server/GameScript.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "net/KeepingControl.h"

namespace {

using gamescript::Message;

// Builds the bytes low end first whatever the host's order: 0x00020001 gives 01 00 02 00. The
// brace list keeps zero bytes in the string.
std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// Fixture that feeds raw messages to the control and then looks at the player record, the talk
// lines, the calls on the main window and the shows that were asked for. g_pGameNet is not set
// here; the test that sends requests sets its own.
class PlayerStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Effect 517 lasts 10 frames; show 77 stands for skill switch 12.
    packwriter::MagicFile magic;
    // The magic file and the maps are written before LoadGameData runs, and the maps "12" and "5"
    // are the ones the tests enter later.
    magic.magics.push_back({77, 0, "", 12, 0, 0, 0, 0, {}});
    magic.effects.push_back({517, 0, 4, 10});
    test::WriteMagicFile(world.dir, magic);
    test::WriteMarkedMap(world.dir, "12", 20, 20, 1);
    test::WriteMarkedMap(world.dir, "5", 20, 20, 1);
    ASSERT_TRUE(LoadGameData());
    BuildShareText();
    test::ResetGameWideState();
    g_pGameMap = &map;
    g_pGameControl = &control;
    g_pMainWnd = &root;
    g_pGameData->SetCharName("hero");
    // Comes last so that calls logged while setting up don't show in a test's expected list.
    test::CallLog().clear();
  }
  void TearDown() override {
    // The map entry test selects slot 1; the slot is a global and would carry over into the next
    // test.
    g_nSelectedCharSlot = 0;
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameMap = nullptr;
    g_pGameNet = nullptr;
    test::ResetGameWideState();
    FreeShareText();
  }
  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // Asking an empty list for its last element is undefined, so no lines at all reads as an empty
  // text.
  std::string LastLine() {
    const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
    return lines.empty() ? "" : lines.back().strText;
  }

  // The world is built first and destroyed last, so it outlives the map, the control and the
  // recorders.
  test::GameWorld world;
  CGameMap map;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  test::RecordingMainWnd root;
  test::ShowRecorder shows;
};

TEST_F(PlayerStateTest, ShortMessagesAreDroppedWithALogLine) {
  struct Case {
    WORD type;
    int length;  // cut to this many bytes
  };
  // The header takes 12 bytes, so a length of 11 is one short of it. 25 and 21 are one short of
  // the bodies that types 210 and 45 need: 12 + 14 = 26 and 12 + 10 = 22.
  const Case cases[] = {{52, 11}, {44, 10}, {45, 8}, {45, 21}, {51, 11}, {211, 6}, {210, 25}, {1441, 11}, {2826, 11}};
  // A level other than 0 makes a wrongly accepted level-up visible, because the message carries 9.
  g_pCharacter->SetLevel(3);
  for (const Case& c : cases) {
    // The uncut message is 32 bytes, and its fields and filler are not zero, so a handler that
    // stored part of it would change one of the values checked below.
    std::string m = Message(c.type, 0, 9, 9, 9, std::string(20, '\x7F')).substr(0, c.length);
    Feed(m);
  }
  EXPECT_EQ(g_pCharacter->InfoByte(PLAYER_OPTION2), 0);
  EXPECT_EQ(g_pCharacter->GetExp(), 0);
  EXPECT_EQ(g_pCharacter->GetLevel(), 3);
  EXPECT_EQ(g_pCharacter->GetSkillKey()[0], 0);
  EXPECT_TRUE(g_pCharacter->m_ValueTable.empty());
  EXPECT_TRUE(g_pCharacter->m_MagicData.GetKnownSkills().empty());
  EXPECT_EQ(g_pGameData->m_nServerAreaId, 0);
  std::string log = world.Log();
  EXPECT_NE(log.find("MSG_Skill_Key: message of 25 bytes dropped, 26 needed"), std::string::npos) << log;
  EXPECT_NE(log.find("MSG_Player_Level_Up: message of 21 bytes dropped, 22 needed"), std::string::npos);
}

TEST_F(PlayerStateTest, EachMessageUpdatesThePlayerRecord) {
  // The body is far longer than the tests need elsewhere, so the copy has to be bounded by the
  // record and not by the message.
  Feed(Message(52, 0, 0, 0, 0, std::string(400, 'a')));
  EXPECT_EQ(g_pCharacter->InfoByte(PLAYER_OPTION2), 'a');  // the whole record, and no more
  EXPECT_STREQ(g_AutoSendMail.GetTargetName(), "hero");
  // The attributes and the marbles show it; off an arena map the extra shortcut
  // bar closes; the new name's auto-pick settings reach the hands-free window.
  EXPECT_EQ(test::JoinLog(), "root.Msg(1332),root.Msg(882),root.Msg(3095),root.Msg(875)");
  // JoinLog returns all calls since the last clear, so the log is emptied between steps.
  test::CallLog().clear();

  // The first field is the new total and the second the gain: the record takes 1000, the talk line
  // tells 25.
  Feed(Message(44, 1000, 25, 0));
  EXPECT_EQ(g_pCharacter->GetExp(), 1000);
  EXPECT_EQ(LastLine(), "25经验值增加");
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().nChannel, 11);
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().dwColor, 223u);

  Feed(Message(211, 0, 0, 0, 0, "abc"));
  EXPECT_EQ(g_pCharacter->m_MagicData.GetKnownSkills().size(), 1u);  // no whole entry: the house skill alone
  // The log was last cleared before the experience message, so this list also shows that the
  // experience message made no call on the main window.
  EXPECT_EQ(test::JoinLog(), "root.Msg(1301),root.Msg(1305)");

  test::CallLog().clear();
  Feed(Message(210, 0, 0, 0, 0, U32(1) + U32(2) + U32(3) + U16(4)));
  // The three 32-bit values fill bytes 0 to 11, so index 12 is the low byte of the 16-bit 4.
  EXPECT_EQ(g_pCharacter->GetSkillKey()[12], 4);
  EXPECT_EQ(test::JoinLog(), "root.Msg(1305),root.Msg(1301),root.Msg(1306)");  // the skill windows refresh

  // The message names show 77 while the check asks for switch 12, so the number has to be looked
  // up in the magic data written by SetUp.
  Feed(Message(34904, 0, 77));
  EXPECT_TRUE(g_pCharacter->IsSkillSwitchOn(12));

  // Whole records only: the trailing three bytes are not read. Keys come in
  // any order; a key sent twice keeps its last value; the next table replaces.
  Feed(Message(1441, 0, 0, 0, 0, std::string("\x03\x04\xFF\xFF\x01\x02\x10\x00\x09\x00\x01\x00\x03\x04\x05\x00\x05\x06\x07", 19)));
  // A record is two key bytes and a 16-bit value, low byte first. The 19 bytes hold four records:
  // (3,4)=0xFFFF, (1,2)=16, (9,0)=1 and (3,4)=5. The repeated key leaves three entries.
  EXPECT_EQ(g_pCharacter->m_ValueTable.size(), 3u);
  EXPECT_EQ(g_pCharacter->GetTableValue(1, 2), 16);
  EXPECT_EQ(g_pCharacter->GetTableValue(3, 4), 5);
  EXPECT_EQ(g_pCharacter->GetTableValue(9, 0), 1);
  // A key that is not in the table reads as -1. The leftover bytes 05 06 07 would have been key
  // (5,6) had they made a whole record.
  EXPECT_EQ(g_pCharacter->GetTableValue(5, 6), -1);
  Feed(Message(1441, 0, 0, 0, 0, std::string("\x05\x06\x07\x00", 4)));
  EXPECT_EQ(g_pCharacter->GetTableValue(1, 2), -1);
  EXPECT_EQ(g_pCharacter->GetTableValue(5, 6), 7);
  // Small and large tables alike: keys in falling order, the first key again last.
  for (int count : {20, 100}) {
    std::string records;
    // For count 20 the keys run from 19 down to 0, each with its own number as value, and then key
    // 19 comes again with 500. The table must hold 20 entries, not 21, and still find the lowest,
    // middle and highest key.
    for (int k = count - 1; k >= 0; k--) records += std::string{static_cast<char>(k), '\0'} + U16(static_cast<WORD>(k));
    records += std::string{static_cast<char>(count - 1), '\0'} + U16(500);
    Feed(Message(1441, 0, 0, 0, 0, records));
    EXPECT_EQ(g_pCharacter->m_ValueTable.size(), static_cast<size_t>(count)) << count;
    EXPECT_EQ(g_pCharacter->GetTableValue(0, 0), 0) << count;
    EXPECT_EQ(g_pCharacter->GetTableValue(static_cast<BYTE>(count / 2), 0), count / 2) << count;
    EXPECT_EQ(g_pCharacter->GetTableValue(static_cast<BYTE>(count - 1), 0), 500) << count;
  }

  g_pGameData->m_Config.m_nFrameFactor = 2;
  // The time is split into two 16-bit fields, low half first: 0x2345 and 0x0001 make 0x00012345.
  // The last field is the area id.
  Feed(Message(2826, 0, 0x2345, 0x0001, 4));
  EXPECT_EQ(g_pGameData->m_nServerAreaId, 4);
  EXPECT_EQ(g_pCharacter->m_SelfHelper.GetServerTime(), 0x00012345u);
}

// The id comes with the map entry: a record carrying another id replaces it,
// a record carrying none (0) keeps it, while the rest of the record is taken.
TEST_F(PlayerStateTest, AnAttributeRecordWithoutAnIdKeepsThePlayersId) {
  g_pCharacter->SetId(1000);
  // The id takes the first four bytes of the body, so InfoByte(4) is the first byte after it. It
  // becomes 'b' even though the id stays 1000.
  Feed(Message(52, 0, 0, 0, 0, U32(0) + std::string(60, 'b')));
  EXPECT_EQ(g_pCharacter->GetId(), 1000u);
  EXPECT_EQ(g_pCharacter->InfoByte(4), 'b');
  Feed(Message(52, 0, 0, 0, 0, U32(1001) + std::string(60, 'c')));
  EXPECT_EQ(g_pCharacter->GetId(), 1001u);
  EXPECT_EQ(g_pCharacter->InfoByte(4), 'c');
}

TEST_F(PlayerStateTest, TextIdTakesTheBodyWithoutItsLastByte) {
  // "hello!" loses its last byte and goes into the text as "hello". With no body there is no byte
  // to take off, and the length must not fall below zero; the line then starts with an empty name.
  Feed(Message(1280, 0, 3, 0, 0, "hello!"));
  EXPECT_EQ(LastLine(), "hello 和您都没有麦克");
  Feed(Message(1280, 0, 3));
  EXPECT_EQ(LastLine(), " 和您都没有麦克");
}

TEST_F(PlayerStateTest, LevelUpOfThePlayerShowsEffectsAndSharesRoundLevels) {
  CCharacter& me = *g_pCharacter;
  test::LogInMessenger("hero");
  // The message carries id 7, so it counts as the player's own level-up.
  me.SetId(7);
  me.SetLevel(19);
  me.m_byEffectKind = 1;
  // These two values must come back in the third show, as its nArrived and nParamD.
  me.m_nEffectAttr[0] = 5;
  me.m_nEffectAttr[1] = 6;
  g_pGameData->m_Config.m_nFrameFactor = 0;
  // The body is five 16-bit values packed together: 0x00020001 holds 1 and 2, 0x00040003 holds 3
  // and 4, and 13 follows. The second show's record must list them in that order.
  Feed(Message(45, 7, 20, 30, 40, U32(0x00020001) + U32(0x00040003) + U16(13)));
  EXPECT_EQ(me.GetLevel(), 20);
  EXPECT_EQ(LastLine(), "你升级了");
  EXPECT_EQ(shows.Joined(), "350/0 7>7,353/0 7>7,517/0 7>7");
  // The shows are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(shows.shows.size(), 3u);
  const magic_show_t& glow = *shows.shows[1];
  const WORD values[5] = {1, 2, 3, 4, 13};
  EXPECT_TRUE(std::equal(values, values + 5, glow.pRecord->wValues));
  EXPECT_EQ(glow.wImageCount, 300);
  EXPECT_EQ(glow.wDuration, 150);  // smooth motion off: halved
  EXPECT_EQ(glow.wParamC, 86);
  EXPECT_EQ(glow.nSpawn, 16);
  EXPECT_EQ(glow.wParamA, 25);
  const magic_show_t& burst = *shows.shows[2];
  EXPECT_FLOAT_EQ(burst.fOffsetX, 11.4f);  // 114 pixels over the effect's 10 frames
  EXPECT_FLOAT_EQ(burst.fSpeedY, 4.0f);
  EXPECT_EQ(burst.nArrived, 5);
  EXPECT_EQ(burst.nParamD, 6);
  // The level is written digit by digit, each as a backslash, a 0 and the digit: 20 becomes
  // \02\00.
  EXPECT_EQ(test::MessengerCall("shareHappiness"), "shareHappiness 1 2 hero升到\\02\\00级了！");

  // Again at the same level: only stored and shared.
  platform::MessengerStandIn().calls.clear();
  // This message has no body and the id 0 instead of 7, yet the level is shared again. The count
  // stays at the three shows of the first message.
  Feed(Message(45, 0, 20));
  EXPECT_EQ(shows.calls.size(), 3u);
  EXPECT_EQ(test::MessengerCall("shareHappiness"), "shareHappiness 1 2 hero升到\\02\\00级了！");
}

TEST_F(PlayerStateTest, LevelUpWithoutShowsStillStoresTheLevel) {
  // The recorder still counts each attempt but creates nothing, so the handler has to go on after
  // a failed show and must not touch one that isn't there.
  shows.create = false;  // no world view makes the shows
  g_pCharacter->SetId(7);
  Feed(Message(45, 7, 20, 30, 40, U32(1) + U32(2) + U16(3)));
  EXPECT_EQ(shows.calls.size(), 3u);
  EXPECT_EQ(g_pCharacter->GetLevel(), 20);
}

TEST_F(PlayerStateTest, LevelUpOfAnotherCharacterShowsOnlyWhenItIsInView) {
  g_pCharacter->SetId(7);
  // Character 99 is not in the map array yet, so the message has nobody to show the effect on.
  Feed(Message(45, 99, 50));
  EXPECT_TRUE(shows.calls.empty());
  g_pGlobalData->m_MapArray.AddCharacter(1, 1, 99, false);
  Feed(Message(45, 99, 50));
  // Once 99 is there, the same message gives show 350 alone, without the 353 and 517 of the
  // player's own level-up. The player's level stays 0 although the message says 50.
  EXPECT_EQ(shows.Joined(), "350/0 99>99");
  EXPECT_EQ(g_pCharacter->GetLevel(), 0);
}

TEST_F(PlayerStateTest, MapEntryPlacesThePlayerAndLoadsOnlyPlainMapNames) {
  // This and the next lines leave traces of an earlier map: a character, a near object, a switch
  // tick and a waiting state. The map entry has to clear each of them.
  g_pGlobalData->m_MapArray.AddCharacter(1, 1, 50, false);
  g_pGameData->m_NearObjects.push_back(3);
  g_pGameData->m_dwSwitchTick = 99;
  g_nSelectedCharSlot = 1;
  g_pGlobalData->m_CharSlots[1].SetName("hero");
  // The value is wider than a byte and the player keeps the low one: 0x1234 gives 0x34.
  g_pGlobalData->m_CharSlots[1].nSex = 0x1234;
  g_pCharacter->SetWaitingServer(1);
  // Half-way through a step when the server places the player: it stands on
  // the new tile, nothing of the step left.
  g_pCharacter->m_nPixelX = -18;
  g_pCharacter->m_nPixelY = 8;
  // The fields are the id, the two tile coordinates and, as the body, the map name. Map 12 can
  // load because SetUp wrote its file.
  Feed(Message(51, 1234, 100, 200, 0, "12"));
  EXPECT_EQ(g_pCharacter->GetId(), 1234u);
  EXPECT_EQ(g_pCharacter->m_nX, 100);
  EXPECT_EQ(g_pCharacter->m_nY, 200);
  EXPECT_EQ(g_pCharacter->m_nPixelX, 0);
  EXPECT_EQ(g_pCharacter->m_nPixelY, 0);
  EXPECT_FALSE(g_pCharacter->IsWaitingServer());
  EXPECT_EQ(g_pGlobalData->m_MapArray.CharacterCount(), 0);
  EXPECT_TRUE(g_pGameData->m_NearObjects.empty());
  EXPECT_STREQ(map.GetMapName(), "12");
  EXPECT_TRUE(map.m_bLoaded);
  EXPECT_EQ(g_pGameData->GetCurMapNo(), 12);
  EXPECT_EQ(CAutoFight::LastMapChange(), 12);
  EXPECT_EQ(g_pGameData->m_dwSwitchTick, 0u);
  EXPECT_EQ(g_pCharacter->m_bySlotValue, 0x34);

  // A name that is no map number is refused whole, with a log line.
  Feed(Message(51, 1234, 1, 1, 0, "../../etc/passwd"));
  EXPECT_STREQ(map.GetMapName(), "12");
  // The name begins with a digit, so reading only the leading number would accept it as map 3. The
  // position stays at 100 as well, because the name is checked before anything is stored.
  Feed(Message(51, 1234, 1, 1, 0, "3town"));
  EXPECT_STREQ(map.GetMapName(), "12");
  EXPECT_EQ(g_pCharacter->m_nX, 100);
  EXPECT_EQ(CAutoFight::LastMapChange(), 12);
  EXPECT_NE(world.Log().find("MSG_Player_Position: message dropped, the map name is no map number"), std::string::npos);
}

TEST_F(PlayerStateTest, MapMusicBecomesAFileOnlyForAPlainName) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  // The second audio call carries the current map's name, so a map has to be loaded first.
  map.LoadMap("5");
  struct Case {
    std::string body;
    std::string file;  // "" for a null name
  };
  // The name is used whole and ".ogg" is added: "rain" gives "rain.ogg". A single letter, an empty
  // body, path characters and a control byte give no file, but both calls are still made.
  const Case cases[] = {{"rain", "rain.ogg"}, {"a", ""}, {"", ""}, {"../x", ""}, {"a\\b", ""}, {"a\x01", ""}};
  for (const Case& c : cases) {
    audio.calls.clear();
    Feed(Message(1136, 0, 0, 0, 0, c.body));
    // Both calls are indexed below, and the log is cleared for each case, so index 0 and 1 belong
    // to this message.
    ASSERT_EQ(audio.calls.size(), 2u) << c.body;
    EXPECT_EQ(audio.calls[0].position, AUDIO_OP_PLAY_MUSIC_FILE);
    EXPECT_EQ(audio.calls[0].text, c.file) << c.body;
    EXPECT_EQ(audio.calls[1].position, AUDIO_OP_MUSIC_FOR_MAP);
    EXPECT_EQ(audio.calls[1].text, "5");
  }
  // The recorder is a local and TearDown does not reset g_pAudio, so the test does it.
  g_pAudio = nullptr;
}

TEST_F(PlayerStateTest, RequestsCarryTheirFieldsAndBadRankParametersSendNothing) {
  CGameNet idle(1, nullptr, 1124, 51);
  g_pGameNet = &idle;
  control.SEND_ShortCut_Key_Change(0x01020304, 5, 6);
  control.SEND_Player_RankAppear(2, 3);
  control.SEND_Player_RankAppear(0, 1);
  control.SEND_Player_RankAppear(15, 4);
  control.SEND_Change_Looks(8, 9);
  control.SEND_Select_Kind(3);
  // Six calls leave four messages: the rank pairs (0, 1) and (15, 4) are refused. The pair (2, 3)
  // is packed into one field as 2 * 16 + 3 * 4 = 44.
  EXPECT_EQ(PendingPayloads(idle), (std::vector<std::string>{Message(1008, 0x01020304, 5, 6), Message(1043, 0, 2 * 16 + 3 * 4),
                                             Message(26, 0, 8, 9), Message(289, 0, 0, 0, 3)}));
}

}  // namespace
