// Maps, teleports and weather from the server's messages, the player's action
// requests with their lock on a driven clock, and the server's boxes, notices
// and treasure.
#include "model/chat/ZerbOrvek.h"
#include "support/app/GameState.h"
#include "controls/AutoTip.h"
#include "engine/core/SharedTables.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "net/handlers/WorldMsgFixture.h"

#include <algorithm>
#include "model/restaurant/RestaurantEquipMgr.h"
#include "support/app/MsgBoxes.h"

namespace map_msg_test {

using namespace world_msg_test;

// Message payloads are built by hand, fed to the handlers, and checked by what they leave behind:
// the globals for map, light, weather and characters, the codes told to the root window, the log
// and the requests sent back. The request tests run the other way and call the control's send
// methods, then compare the locks on the player and the exact bytes sent. Time is a plain
// variable, clock.now, so deadlines are tested by adding to it. Codes, log and requests pile up
// within a test, so a test clears root.codes or notes the log's length before the step it checks.
class MapMsgTest : public WorldMsgTest {};

// Weather 46: light factors in the id word, time of day, kind, value, factor.
std::string Weather(int32_t factors, WORD time, int kind, int value = 0, int factor = 0) {
  // The kind takes the low byte of its word and the value the high byte: kind 3 with value 7
  // travels as 0x0703. Both must stay below 256, or the value would be cut and the kind would
  // spill into it.
  return Message(46, factors, time, static_cast<WORD>(kind | value << 8), static_cast<WORD>(factor));
}

// The level climbs to time 60 and falls after it, and each colour channel is capped at 255.
// Factors of -1 are 0xFF in each byte, so they scale by 255 / 255 and leave the light as it is.
TEST_F(MapMsgTest, LightFollowsTheTimeOfDayTheRainAndTheFactors) {
  struct Case {
    WORD time;
    int kind;
    int32_t factors;
    DWORD ambient;
  };
  // The dusk row has level (95 - 72) x 31 / 4 + 69 = 247, which is 0xF7. Taking 35 from green and
  // 60 from blue cannot borrow from the next channel, so plain subtraction on the whole colour is
  // exact.
  const Case cases[] = {
      {0, 0, -1, 0xFF454545},                          // L = 69, the darkest
      {60, 0, -1, 0xFFFFFFFF},                         // L = 534, capped at 255
      {72, 0, -1, 0xFFF7F7F7 - (35 << 8) - 60},        // dusk: 247, 247 - 35, 247 - 60
      {60, 1, -1, 0xFFDDDDDD},                         // rain: at most 221
      {0xFFFF, 0, -1, 0xFFFFFFFF},                     // no time of day: white
      {60, 0, 0x00FF8000, 0xFFFF8000},                 // red x 255, green x 128, blue x 0, / 255
      {30, 0, -1, 0xFFFFFFFF},                         // 30 x 31 / 4 + 69 = 301: capped
      {91, 0, -1, 0xFF646464},                         // past 60 the level falls again: (95 - 91) x 31 / 4 + 69
  };
  for (const Case& c : cases) {
    Feed(Weather(c.factors, c.time, c.kind));
    EXPECT_EQ(light.m_dwAmbient, c.ambient) << c.time << " kind " << c.kind;
  }
  // The night flag is first set and then cleared by a later message, so the second check also
  // shows that the flag does not stick.
  Feed(Weather(-1, 30, 0));
  EXPECT_EQ(g_pGameData->m_bNight, 1);
  Feed(Weather(-1, 70, 0));
  EXPECT_EQ(g_pGameData->m_bNight, 0);
}

TEST_F(MapMsgTest, WeatherKindsCloudsAndTheParameter) {
  // The cloud colour is four more bytes behind the 12 of the header. The factor 50 does not reach
  // the weather as it is but as 15.
  Feed(Weather(-1, 0xFFFF, 3, 7, 50) + U32(0xFF102030));
  EXPECT_EQ(weather.m_nKind, 3);
  EXPECT_EQ(weather.m_nFactor, 15);  // (50 + 100) x 10 / 100
  EXPECT_EQ(weather.m_nCloudStrength, 7);
  EXPECT_EQ(weather.m_dwCloudColour, 0xFF102030u);
  Feed(Weather(-1, 0xFFFF, 2, 4));  // 12 bytes: the parameter is -1
  EXPECT_EQ(weather.m_dwCloudColour, 0xFFFFFFFFu);
  // Kinds from the server are not always stored unchanged: 9 becomes 16, and 12 ends as 0, no
  // weather.
  Feed(Weather(-1, 0xFFFF, 9));
  EXPECT_EQ(weather.m_nKind, 16);
  Feed(Weather(-1, 0xFFFF, 12));
  EXPECT_EQ(weather.m_nKind, 0);
  // A house locks the ambient: the weather waits until it is left.
  light.LockAmbient(0xFF202020, 1);
  // Time 60 would give white at once. While the lock holds, the old colour stays, yet the new one
  // is remembered, because the unlock alone brings it out without another message.
  Feed(Weather(-1, 60, 0));
  EXPECT_EQ(light.m_dwAmbient, 0xFF202020u);
  light.UnlockAmbient(1);
  EXPECT_EQ(light.m_dwAmbient, 0xFFFFFFFFu);
}

// The same message has three outcomes by id: the player's own id is ignored, an unknown id adds a
// character at the place given, and a known id gets an action queued behind what it is doing.
TEST_F(MapMsgTest, TeleportsOfOthersAddOrQueueAndTheOwnIdChangesNothing) {
  Feed(Message(807, kPlayer, 5, 5, 0, CharRecord(kPlayer, KIND_PLAYER)));
  EXPECT_EQ(g_pGlobalData->m_MapArray.CharacterCount(), 0);
  EXPECT_EQ(g_pCharacter->m_nX, 10);
  Feed(Message(807, 501, 5, 6, 0, CharRecord(501, KIND_MONSTER)));
  CSimpleCharacter* monster = Find(501);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->m_nY, 6);
  EXPECT_EQ(monster->m_CurAction.nSubKind, 6);
  // The monster is on the map by now, so the new place 8, 9 arrives as a queued action of kind 20.
  // The pointer found earlier is used again, which relies on the character being kept and not
  // created anew.
  Feed(Message(807, 501, 8, 9, 0, CharRecord(501, KIND_MONSTER)));
  ASSERT_NE(monster->m_Queue.pTail, nullptr);
  EXPECT_EQ(monster->m_Queue.pTail->nKind, 20);
  EXPECT_EQ(monster->m_Queue.pTail->nSubKind, 2);
  EXPECT_EQ(monster->m_Queue.pTail->nX, 8);
}

// Entering a map drops what belonged to the old one: the other characters and the player's pending
// action. It also answers the server with 1033.
TEST_F(MapMsgTest, OwnTeleportEntersTheMapByNumberOnly) {
  Place(501, KIND_MONSTER, 3, 3);
  g_pCharacter->m_PendingAction.nKind = 3;
  Feed(Message(634, 0, 4, 5, 0, "4"));
  EXPECT_STREQ(map.GetMapName(), "4");
  EXPECT_STREQ(g_pGameData->GetMapName(), "4");
  EXPECT_EQ(g_pCharacter->m_nX, 4);
  EXPECT_EQ(g_pGlobalData->m_MapArray.CharacterCount(), 0);
  EXPECT_EQ(g_pCharacter->m_PendingAction.nKind, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Message(1033)});
  // The name must be a number before anything is touched. A refused name therefore leaves both map
  // names and the player's position as the last good message set them.
  Feed(Message(634, 0, 9, 9, 0, "../x"));
  EXPECT_STREQ(map.GetMapName(), "4");
  EXPECT_EQ(g_pCharacter->m_nX, 4);
  EXPECT_NE(Log().find("MSG_Magic_Quick_Move_Position: message dropped, the map name is no map number"),
            std::string::npos);
  // This name is all digits, so only its length can stop it: 12 + 200 = 212 bytes against a limit
  // of 200 for the whole message.
  Feed(Message(634, 0, 9, 9, 0, std::string(200, '1')));
  EXPECT_NE(Log().find("at most 200 taken"), std::string::npos);
}

TEST_F(MapMsgTest, MapChangeRevivesFlushesAndStopsTheWeather) {
  CCharacter& me = *g_pCharacter;
  Place(501, KIND_MONSTER, 3, 3);
  // Two state bits are set so that the test can tell them apart: the map change must clear
  // 0x200000 and keep 0x10.
  me.SetStateBits(0x200000 | 0x10);
  // The player is caught in the middle of a walk, one step of three, so that the reset of the
  // current action to 0 is a real change.
  me.m_CurAction.nKind = ACTION_WALK;
  me.m_nMoveCount[0] = 1;
  me.m_nMoveCount[1] = 3;
  weather.SetWeather(1);
  Feed(Message(633));
  EXPECT_EQ(me.GetStateBits(), 0x10u);
  EXPECT_EQ(me.m_CurAction.nKind, 0);
  EXPECT_EQ(weather.m_nKind, 0);
  EXPECT_EQ(g_pGlobalData->m_MapArray.CharacterCount(), 0);
  // The missing steps, then the NPC dialogue and service windows close.
  EXPECT_EQ(root.Joined(),
            "2315/5/0 780/0/0 835/0/0 844/0/0 848/0/0 845/0/0 846/0/0 843/0/0 927/0/0 930/0/0 929/0/0 928/0/0 876/0/0 "
            "836/0/0 838/0/0 838/1/0");
  // The size is asserted, not just expected, because the next line reads element 0 and would run
  // past the end of an empty list.
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nCode, static_cast<UINT>(AUTO_ALTAR_GET_REWARD));
}

TEST_F(MapMsgTest, MapNameTellsTheRoutersAndTheMeditationRoomSpeaks) {
  // The guide's step, the house flag and the clock are given values that the message must change
  // or copy; with their defaults the checks below would prove nothing.
  g_HouseGuide.AddStep(new CNewBieGuideSeq);
  g_HouseGuide.GotoStep(1);
  CHouseScene::SetInHouse(true);
  clock.now = 4321;
  // The library has to be bound before the message is fed, or the place report checked below would
  // never reach it.
  CZerbOrvek::Init("t");
  Feed(Message(54, 0, 0, 0, 0, "精神冥想屋"));
  EXPECT_STREQ(g_pGameData->GetMapName(), "精神冥想屋");
  EXPECT_EQ(g_pGameData->m_dwMapEntryTick, 4321u);
  EXPECT_EQ(CAutoFight::LastMapChange(), 3);  // the number of the map loaded
  EXPECT_EQ(test::MessengerCall("moveto"), "moveto 精神冥想屋/3 10,10");
  EXPECT_EQ(Sent(), std::vector<std::string>{Message(3030, 0, 100, 0, 0, "\xF9\xA8")});
  EXPECT_EQ(g_HouseGuide.m_nCurStep, 0);
  EXPECT_FALSE(CHouseScene::IsInHouse());
  Feed(Message(54, 0, 0, 0, 0, std::string(1100, 'x')));
  EXPECT_NE(Log().find("MSG_Map_Name: message of 1112 bytes dropped"), std::string::npos);
}

TEST_F(MapMsgTest, JumpsSmallMapsAndThePopUpTeleportList) {
  // An employee id is submitted first so that the empty FindEquip(1) afterwards shows what is left
  // once the jump has been handled.
  g_RestaurantEquipMgr.SubmitCurEmployeeId(1);
  Feed(Message(708, 3));
  EXPECT_EQ(root.Joined(), "2312/3/0 4444/0/0 4445/0/0 4471/0/0");
  EXPECT_EQ(g_RestaurantEquipMgr.FindEquip(1), nullptr);
  EXPECT_EQ(g_bMapEntered, 1);

  weather.SetWeather(11);
  // Slot 20 is the second of the range that starts at 19, so the position list sent on the map
  // change carries place 20 - 19 = 1 and a count of 1.
  g_pCharacter->m_Items[20].SetSerial(0x44);
  Feed(Message(802, 0, 0, 0, 0, "a/b"));
  EXPECT_EQ(weather.m_nKind, 0);
  EXPECT_EQ(Sent().front(), Message(69, 0, 0, 0, 1, U32(0x44) + U16(1)));

  root.codes.clear();
  // Dead with 5 hit points: the small map's message must bring the player back to life, as well as
  // setting the map number.
  g_pCharacter->SetDead(1);
  g_pCharacter->SetInfoU16(PLAYER_HP, 5);
  Feed(Message(710, 0, 6));
  EXPECT_EQ(g_pGameData->m_nSmallMapNo, 6);
  EXPECT_FALSE(g_pCharacter->m_bDead);
  EXPECT_TRUE(CAutoFight::IsActive());
  Feed(Message(711, 0, 6));
  EXPECT_EQ(g_pGameData->m_nSmallMapNo, 0);
  EXPECT_EQ(root.Joined(), "814/0/0 1285/0/0 1285/0/0");  // the small map's change closes the zoom map

  root.codes.clear();
  // The text goes into the shared buffer, and the window is told the list's id, 9, and the length:
  // "town/15/20" has 10 characters. With an empty body, as in the next message, only the opening
  // code is sent.
  Feed(Message(1154, 9, 0, 0, 0, "town/15/20"));
  EXPECT_STREQ(g_pShareText, "town/15/20");
  EXPECT_EQ(root.Joined(), "905/1/0 905/4/9 905/3/10");
  root.codes.clear();
  Feed(Message(1154, 9));
  EXPECT_EQ(root.Joined(), "905/1/0");
  // A list longer than the shared buffer is cut to it.
  root.codes.clear();
  // One byte of the buffer is kept for the closing zero, so SHARE_TEXT_SIZE - 1 characters remain,
  // and the length told to the window is that of the cut text.
  Feed(Message(1154, 9, 0, 0, 0, std::string(SHARE_TEXT_SIZE + 10, 'y')));
  EXPECT_EQ(root.Joined(), "905/1/0 905/4/9 905/3/" + std::to_string(SHARE_TEXT_SIZE - 1));
  EXPECT_EQ(std::string(g_pShareText).size(), static_cast<size_t>(SHARE_TEXT_SIZE - 1));
  control.SEND_UsePopMove(9, 2);
  EXPECT_EQ(Sent().back(), Message(1155, 9, 2));
}

// Messages too short for what they carry, or longer than their handler takes,
// are dropped with one line naming the handler and change nothing.
TEST_F(MapMsgTest, ShortAndOversizedMessagesAreDroppedWithALogLine) {
  // The monster at 5, 5 and the serial in slot 19 are targets of some of the messages below. They
  // are compared at the end to show that a dropped message changed nothing.
  Place(501, KIND_MONSTER, 5, 5);
  g_pCharacter->m_Items[19].SetSerial(44);
  struct Case {
    std::string payload;
    const char* line;
  };
  // Sizes in the log count the 12 header bytes: a body of 155 makes 167. The size needed can
  // depend on the header: 610 needs 22 bytes when its last word is 1 and 18 when it is 0. Most
  // short rows are one byte below what is needed, so an off-by-one in a length check fails here.
  const Case cases[] = {
      {Message(200, 0, 1, 0, 0, std::string(155, 'i')), "MSG_Package_Add_Object: message of 167 bytes dropped, 168 needed"},
      {Message(203, kPlayer, 0, 0, 0, std::string(100, 'i')), "MSG_Weapon_Level_Up: message of 112 bytes dropped"},
      {Message(751, 0, 0, 0, 0, std::string(166, 'p')), "MSG_Other_Player_Info: message of 178 bytes dropped, 179 needed"},
      {Message(916, 0, 501, 0, 0, std::string(7, 'b')), "MSG_BabyHurt_Show: message of 19 bytes dropped, 20 needed"},
      {Message(689, 501), "MSG_Monster_SetOption: message of 12 bytes dropped, 13 needed"},
      {Message(945, 44, 1), "MSG_Pet_Hunger: message of 12 bytes dropped, 13 needed"},
      {Message(11, 501, 9 << 8, 1, 1), "MSG_Monster_Move: message of 12 bytes dropped, 13 needed"},
      {Message(201, 0, 2, 0, 0, std::string(23, '\0')), "MSG_Package_All_Info: message of 35 bytes dropped, 36 needed"},
      {Message(610, 33, 1, 1, 1, std::string(9, 'g')), "MSG_Object_Appearance: message of 21 bytes dropped, 22 needed"},
      {Message(610, 33, 1, 1, 0, std::string(5, 'g')), "MSG_Object_Appearance: message of 17 bytes dropped, 18 needed"},
      {Message(54, 0, 0, 0, 0, std::string(1013, 'm')), "MSG_Map_Name: message of 1025 bytes dropped, at most 1024 taken"},
      {Message(634, 0, 1, 1, 0, std::string(189, '1')), "MSG_Magic_Quick_Move_Position: message of 201 bytes dropped"},
      {Message(201, 0, 0, 0, 0, std::string(40949, '\0')), "MSG_Package_All_Info: message of 40961 bytes dropped"},
  };
  for (const Case& c : cases) {
    // The log grows through the whole loop. Cutting it at the earlier length leaves the lines of
    // this one message, so a second line or a line from another handler is noticed.
    const size_t before = Log().size();
    Feed(c.payload);
    const std::string added = Log().substr(before);
    EXPECT_NE(added.find(c.line), std::string::npos) << c.line << "\n" << added;
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
  }
  EXPECT_EQ(g_pCharacter->m_Items[19].GetSerial(), 44u);
  EXPECT_EQ(g_pCharacter->m_nX, 10);
  EXPECT_TRUE(g_pGlobalData->m_MapArray.Goods().empty());
  EXPECT_EQ(Find(501)->m_nX, 5);
}

// ---- the player's action requests ----------------------------------------

class ActionRequestTest : public WorldMsgTest {};

TEST_F(ActionRequestTest, MovesAndAttacksLockThePlayerUntilTheirDeadlines) {
  // The last number is the count of 40 ms units that the move's lock is built from, less 10 ms:
  // walking locks for 12 x 40 - 10 = 470 ms, running for 8 x 40 - 10 = 310 ms.
  SetActionRow(ACTION_WALK, 6, 12);
  SetActionRow(ACTION_RUN, 6, 8);
  CCharacter& me = *g_pCharacter;
  struct Case {
    void (*send)(CGameControl&);
    int kind;
    DWORD ms;
  };
  // Attacks do not use the rows set above. Without an attack speed of their own they lock for 22 x
  // 40 = 880 ms.
  const Case cases[] = {
      {[](CGameControl& c) { c.SEND_Player_Walk(65535, 1); }, 1, 12 * 40 - 10},
      {[](CGameControl& c) { c.SEND_Player_Run(4, 5); }, 2, 8 * 40 - 10},
      {[](CGameControl& c) { c.SEND_Player_Attack(1, 2, 501, 33); }, 3, 22 * 40},
      {[](CGameControl& c) { c.SEND_Player_Attack_Magic(501, 3, 4, 36); }, 4, 880},
      {[](CGameControl& c) { c.SEND_Player_Attack_Item(0x99, 501, 3, 4, 5); }, 4, 880},
  };
  for (const Case& c : cases) {
    // A second is longer than the longest lock here, 880 ms, so the lock of the previous case has
    // run out before the next request. The waiting flag is cleared and the sent action set to 9 so
    // that both must be changed by the send itself.
    clock.now += 1000;
    me.SetWaitingServer(0);
    me.SetSentAction(9);
    c.send(control);
    EXPECT_TRUE(me.IsWaitingServer());
    EXPECT_EQ(me.GetSentAction(), 0);
    EXPECT_EQ(me.m_nActionKind, c.kind);
    EXPECT_EQ(me.m_dwActionDeadline, clock.now + c.ms) << c.kind;
    EXPECT_EQ(me.m_MagicShow.GetActionTime(static_cast<DWORD>(c.kind)), static_cast<int>(clock.now));
    EXPECT_TRUE(me.IsActionLocked()) << c.kind;
  }
  // The magic request is the fourth case and the item request the fifth, one second later. The
  // time kept is still that of the fourth, so using an item does not touch it.
  EXPECT_EQ(me.m_dwMagicTime, clock.now - 1000);  // the magic request's time (code 36)
  me.m_byAttackSpeed = 15;
  control.SEND_Player_Attack(0, 0, 1, 2);
  EXPECT_EQ(me.m_dwActionDeadline, clock.now + 15 * 40);

  // Turning, face actions and quest magic leave the lock alone.
  me.m_dwActionDeadline = 1;
  control.SEND_Player_Turn(3);
  control.SEND_Player_Face_Action(7, 2, 501);
  control.SEND_Player_Quest_Magic(14, 1, 0x00010002);
  EXPECT_EQ(me.m_dwActionDeadline, 1u);

  const std::vector<std::string> sent = Sent();
  // For turns and moves the first word is a check: the sum of the other two plus 1, kept to 16
  // bits. Running to 4, 5 gives 10, and walking to 65535, 1 gives 65537, which wraps to 1. The
  // attack packs its place into one word, x in the low byte and y in the high byte, and quest
  // magic splits its last argument into low and high word.
  const std::vector<std::string> expected = {
      Message(3011, 0, 1, 65535, 1),  // the check word wraps
      Message(3013, 0, 10, 4, 5),
      Message(3014, 501, 33, 0, 1 | 2 << 8),
      Message(3017, 501, 36, 3, 4),
      Message(1006, 501, 5, 3, 4, U32(0x99)),
      Message(3014, 1, 2, 0, 0),
      Message(3010, 0, 4, 0, 3),
      Message(3021, 501, 7, 3, 2),
      Message(3018, 0, 14 | 1 << 8, 2, 1),
  };
  EXPECT_EQ(sent, expected);
}

// A walk requested by input waits until the last request is 500 ms old.
TEST_F(ActionRequestTest, TheNextOwnActionWaitsHalfASecondAfterARequest) {
  CCharacter& me = *g_pCharacter;
  clock.now = 50000;
  control.SEND_Player_Walk(11, 10);
  SNextAction walk;
  // The action is initialised before its kind is set, so its other fields hold defined values when
  // it is handed over.
  InitNextAction(&walk);
  walk.nKind = ACTION_WALK;
  me.SetPendingAction(walk);
  SNextAction out;
  clock.now += 499;
  // At 499 ms the action is held back but not lost: the same pending walk comes out one
  // millisecond later.
  EXPECT_FALSE(me.PopSNextAction(&out));
  clock.now += 1;
  EXPECT_TRUE(me.PopSNextAction(&out));
  EXPECT_EQ(out.nKind, ACTION_WALK);
}

TEST_F(ActionRequestTest, PositionsOfTheFourPackRangesAndTheBoxReply) {
  control.SEND_Objects_Position();
  // The slots sit on the edges of the ranges and just outside them. 0, 82 and 159 belong to none,
  // so 6 of the 9 are sent. Places count from each range's start: 61 - 19 = 42, 81 - 80 = 1, 158 -
  // 84 = 74.
  for (int slot : {0, 19, 61, 62, 81, 82, 84, 158, 159}) g_pCharacter->m_Items[slot].SetSerial(1000 + slot);
  control.SEND_Objects_Position();
  control.SEND_Messagebox_Reply(20100, "yes");
  // A text of 500 characters is left out entirely, not cut, while the reply code still goes out.
  // 499 is the longest that is sent.
  control.SEND_Messagebox_Reply(20101, std::string(500, 'n').c_str());
  control.SEND_Messagebox_Reply(20102, std::string(499, 'n').c_str());
  const std::vector<std::string> expected = {
      Message(69),  // nothing held: 12 bytes, a count of 0
      Message(69, 0, 0, 0, 6,
              U32(1019) + U16(0) + U32(1061) + U16(42) + U32(1062) + U16(0) + U32(1081) + U16(1) + U32(1084) + U16(0) +
                  U32(1158) + U16(74)),
      Message(2014, 20100, 0, 0, 0, "yes"),
      Message(2014, 20101),
      Message(2014, 20102, 0, 0, 0, std::string(499, 'n')),
  };
  EXPECT_EQ(Sent(), expected);
}

// ---- server boxes, notices and the treasure ---------------------------------

class ServerBoxTest : public WorldMsgTest {
 protected:
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one. If no box is waiting, the test is marked as failed and goes on with a default
  // box.
  tagMsgBoxInfo Box() {
    tagMsgBoxInfo box;
    EXPECT_TRUE(test::TakeMsgBox(box));
    return box;
  }
};

TEST_F(ServerBoxTest, ServerBoxesTakeTheirFlagsAndTexts) {
  struct Case {
    int32_t recog;
    WORD second, first;
    BYTE boxFlags, seconds;
    std::string body;
    uint32_t flags;
    DWORD timeOut;
    const char* text;
    const char* extra;
  };
  // Every box has 0x40. A cancel code that differs from the OK code adds 0x20, and the message's
  // own flags add more: 0x01 gives 0x03, 0x04 gives 0x80, 0x08 gives 0x100 and 0x10 gives 0x200.
  // Flag 0x02 splits the body at the form feed, and without one the extra text stays empty.
  const Case cases[] = {
      {20100, 20100, 0, 0x00, 0, "ok?", 0x40, 0, "ok?", ""},
      {20100, 20101, 0, 0x00, 0, "sure?", 0x60, 0, "sure?", ""},
      {0x00030000 | 20100, 20100, 9, 0x01, 3, "name?", 0x43, 3000, "name?", ""},
      {20100, 20100, 0, 0x02, 0, "ask\x0cplus", 0x40, 0, "ask", "plus"},
      {20100, 20100, 0, 0x02, 0, "no feed", 0x40, 0, "no feed", ""},
      {20100, 20100, 0, 0x04, 0, "guide", 0xC0, 0, "guide", ""},
      {20100, 20100, 0, 0x0C, 0, "portrait", 0x1C0, 0, "portrait", ""},
      {20100, 20100, 0, 0x10, 0, "x", 0x240, 0, "x", ""},
  };
  for (const Case& c : cases) {
    // The first id holds two values: its low word is the OK code and its high word comes back as
    // wValue2, 3 in the third case. The seconds ride in the high byte above the flags and become
    // milliseconds, 3 to 3000.
    Feed(Message(2810, c.recog, c.second, c.first, static_cast<WORD>(c.boxFlags | c.seconds << 8), c.body));
    tagMsgBoxInfo box = Box();
    EXPECT_EQ(box.dwFlags, c.flags) << c.body;
    EXPECT_EQ(box.nOkCode, 20100);
    EXPECT_EQ(box.nCancelCode, c.second);
    EXPECT_EQ(box.dwTimeOut, c.timeOut);
    EXPECT_EQ(box.strText, c.text);
    EXPECT_EQ(box.strExtra, c.extra);
    EXPECT_EQ(box.wValue1, c.first);
    EXPECT_EQ(box.wValue2, static_cast<uint16_t>(c.recog >> 16));
  }
}

TEST_F(ServerBoxTest, NoticesOfOneKindShowOnceIn15Seconds) {
  Feed(Message(849, 0, 9));  // whatever kind showed before, the last one now is 9
  root.codes.clear();
  Feed(Message(849, 0, 10, 0, 0, "first"));
  // "again" comes 10 seconds after "first" and is swallowed. "later" comes 16 seconds after it and
  // shows, so five of the six notices reach the window.
  clock.now += 10000;
  Feed(Message(849, 0, 10, 0, 0, "again"));
  Feed(Message(849, 0, 11, 0, 0, "other"));
  clock.now += 6000;
  Feed(Message(849, 0, 10, 0, 0, "later"));
  Feed(Message(849, 0, 6001, 0, 0, "x"));
  Feed(Message(849, 0, 12, 0, 0, std::string(300, 'n')));
  ASSERT_EQ(root.codes.size(), 5u);
  for (const std::string& code : root.codes) EXPECT_EQ(code.find("4414/1/"), 0u);
  // The code's last part is the notice's address printed as a number, starting after the 7
  // characters of "4414/1/". Reading through it needs the notice to outlive the call that
  // announced it.
  const PopNoticeData& notice = *reinterpret_cast<const PopNoticeData*>(std::stoll(root.codes[4].substr(7)));
  EXPECT_EQ(notice.strText.size(), 255u);
  EXPECT_EQ(notice.nY, 70);
  EXPECT_EQ(notice.nKind, 12);
}

TEST_F(ServerBoxTest, TreasureAnswersBlessStateAndTexts) {
  struct Case {
    WORD result, type;
    int32_t recog;
    const char* code;
  };
  // Result 1 passes on the message's own type and id. Results 2 and 3 become 1000 and 2000, and 7
  // stands for a result with no case of its own, which gives 0.
  const Case cases[] = {{1, 55, 66, "2321/55/66"}, {2, 0, 0, "2321/1000/0"}, {3, 0, 0, "2321/2000/0"},
                        {7, 0, 0, "2321/0/0"}};
  for (const Case& c : cases) {
    root.codes.clear();
    Feed(Message(657, c.recog, c.result, c.type));
    EXPECT_EQ(root.Joined(), c.code);
  }
  const int tips = g_AutoTip.TipCount();
  Feed(Message(657, 0, 0, 0, 0, "empty chest"));
  EXPECT_EQ(g_AutoTip.TipCount(), tips + 1);
  EXPECT_EQ(g_AutoTip.Tips().back().lines[0].strText, "empty chest");
  EXPECT_EQ(g_AutoTip.Tips().back().lines[0].dwColor, 0xFF00FF00u);
  // The tips live in a global object, so they are removed here rather than left for the next test.
  g_AutoTip.RemoveAllTips();

  CCharacter& me = *g_pCharacter;
  me.SetLevel(30);
  // Result 1 links the player with id 77 and stores the player's own level, 30, as the linked
  // value. Result 4 below undoes this and, as the bless had started, also stops the automatic
  // fight.
  Feed(Message(1107, 77, 1));
  EXPECT_EQ(me.m_nBlessState, 2);
  EXPECT_EQ(me.m_dwBlessLinkedId, 77u);
  EXPECT_EQ(me.m_dwBlessLinkedValue, 30u);
  EXPECT_TRUE(me.m_bBlessStarted);
  root.codes.clear();
  Feed(Message(1107, 0, 4));
  EXPECT_EQ(me.m_nBlessState, 0);
  EXPECT_EQ(me.m_dwBlessLinkedValue, 0u);
  EXPECT_EQ(test::AutoFightChecks().back(), "StopFight(5)");
  // Stopping switches the hunt off (the hands-free window is told) and
  // leaves for the character selection at the next frame.
  EXPECT_EQ(CSelfHelper::CountFrameMsg(1290, 0, 0), 1);
  EXPECT_EQ(root.Joined(), "875/3/0");
  root.codes.clear();
  // With the started flag taken away by hand, the same ending must not stop the fight again: the
  // window gets 3101 codes instead of 875.
  me.m_bBlessStarted = 0;
  Feed(Message(1107, 78, 2));
  Feed(Message(1107, 0, 4));
  EXPECT_EQ(root.Joined(), "3101/0/1 3101/0/1");
  Feed(Message(1107, 0, 0, 0, 0, "blessed"));
  EXPECT_EQ(Box().strText, "blessed");

  root.codes.clear();
  Feed(Message(865, 0, 0, 4, 0, "lava"));
  ASSERT_EQ(root.codes.size(), 3u);
  EXPECT_EQ(root.codes[0], "4423/1/4");
  EXPECT_EQ(root.codes[1], "4423/8/" + std::to_string(reinterpret_cast<intptr_t>(g_pShareText)));
  EXPECT_EQ(root.codes[2], "4423/9/4");
  EXPECT_STREQ(g_pShareText, "lava");

  root.codes.clear();
  Feed(Message(2813, 0, 0, 0, 0, std::string(SHARE_TEXT_SIZE + 5, 'z')));
  EXPECT_EQ(root.Joined(), "900/" + std::to_string(reinterpret_cast<intptr_t>(g_pShareText)) + "/0");
  EXPECT_EQ(std::string(g_pShareText).size(), static_cast<size_t>(SHARE_TEXT_SIZE - 1));

  // The type is set to 1 on purpose: the send writes 657 into the caller's header, so a header
  // passed in is changed. The list compared last holds this one request, which also shows that
  // none of the messages fed above was answered.
  MsgHeader header;
  header.recog = 5;
  header.type = 1;
  header.param3 = 9;
  control.SEND_OPEN_TREASURE(header, reinterpret_cast<const BYTE*>("ab"), 2);
  EXPECT_EQ(header.type, 657);
  EXPECT_EQ(Sent(), std::vector<std::string>{Message(657, 5, 0, 0, 9, "ab")});
}

}  // namespace map_msg_test
