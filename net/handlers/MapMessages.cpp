// The player from map to map: the map's name, changes and jumps, teleports of
// the player and of other characters, the small map, the pop-up teleport
// service, and the weather with the light of the time of day.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/events/PigData.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MapEntry.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/Light.h"

namespace {

// Applies the server's map messages to the client: the rows of kMapRows tie message numbers to
// CGameControl methods, which read the header and body and write to shared objects or post to
// windows. A map change clears the view, ends the player's action and stops sound and weather,
// while a teleport of the player also loads the named map and sets the tile. Other characters'
// teleports go through the map array instead. The shared object pointers may be null, so each is
// tested before use.
constexpr int kMaxMapNameMessage = 1024;
constexpr int kMaxTeleportMessage = 200;
constexpr int kWeatherWithParameter = 16;
constexpr WORD kNoTimeOfDay = 0xFFFF;
constexpr int32_t kNoLightFactors = -1;
constexpr DWORD kDeadBits = 0x200000 | 0x400000;  // state bits 21 and 22
constexpr int kTeleport = 20, kTeleportSubKind = 2;
constexpr int kStandingDead = 6;                   // sub-flag of a monster's standing action after a teleport
// Compared byte for byte with the message's name, so this literal must be compiled in the same
// encoding that BodyText returns.
const char kMeditationMap[] = "精神冥想屋";
const char kMeditationChat[] = "\xF9\xA8";

// The weather kinds of the message's kinds 1-11; any other kind is none.
int WeatherKind(int kind) {
  // Kinds 1 to 3 pass unchanged and 4 to 11 move up by 7, so 4 becomes 11 and 11 becomes 18. The
  // result is what MSG_Weather compares with the weather's current kind.
  if (kind >= 1 && kind <= 3) return kind;
  if (kind >= 4 && kind <= 11) return kind + 7;
  return 0;
}

void StopForNewMap() {
  AudioStopPlayback();
  if (g_pWeather) g_pWeather->SetWeather(0);
}

}  // namespace

void ClearMapView() {
  if (g_pGlobalData) g_pGlobalData->m_MapArray.Clear();
  if (!g_pGameData) return;
  g_pGameData->m_OtherSimpleData.Clear();
  g_pGameData->m_NearObjects.clear();
}

// The name is parsed before the first change, which is what keeps a refused call without effect.
// Missing game data or a missing map grid is merely skipped, and the call still returns true.
bool PlacePlayerOnMap(const char* name, int x, int y) {
  uint64_t number = 0;
  if (!g_pCharacter || !ParseMapName(name, number)) return false;
  if (g_pGameData) g_pGameData->SetMapName(name);
  if (g_pGameMap) g_pGameMap->LoadMap(name);
  g_pCharacter->MoveTo(x, y);
  g_pCharacter->m_nMoveCount[0] = g_pCharacter->m_nMoveCount[1] = 0;
  return true;
}

void ResetPlayerAction(bool next) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  // The old action's targets are released before SetupAction fills the same action anew with no
  // next action, which leaves it standing.
  ClearActionTargets(&me.m_CurAction);
  SetupAction(&me.m_CurAction, 0, 0, nullptr, KIND_PLAYER, 1, 0);
  // Standing on its tile: what was left of a step cut short by the server
  // goes too, or the player would be drawn off its tile until it next moves.
  me.m_nPixelX = me.m_nPixelY = 0;
  if (next) me.ClearPendingAction();
}

void CGameControl::MSG_Map_Name(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxMapNameMessage) || !g_pGameData) return;
  const std::string name = msg.BodyText();
  g_pGameData->SetMapName(name.c_str());
  const int x = g_pCharacter ? g_pCharacter->m_nX : 0, y = g_pCharacter ? g_pCharacter->m_nY : 0;
  CZerbOrvek::ZERB_moveto(name.c_str(), g_pGameMap ? g_pGameMap->GetMapName() : "", x, y);
  // The number comes from the name the map grid reports, not from the message; without a grid the
  // name is empty.
  const int mapNo = MapNumberOfName(g_pGameMap ? g_pGameMap->GetMapName() : "");
  g_AutoSendMail.OnMapChange(mapNo, x, y, g_pGameMap);
  CAutoFight::OnMapChange(mapNo, x, y, g_pGameMap);
  g_pGameData->m_dwMapEntryTick = GetTickCount();
  if (name == kMeditationMap) SEND_Message_Send(kMeditationChat);
  // The casts give both guides one pointer type, which a braced list in a range-for needs.
  for (CNewBieGuide* guide : {static_cast<CNewBieGuide*>(&g_HouseGuide), static_cast<CNewBieGuide*>(&g_GardenGuide)}) {
    if (guide->m_nCurStep != 0) guide->Clear();
  }
  CHouseScene::SetInHouse(false);
}

void CGameControl::MSG_Map_Change(const SMsg&) {
  ClearMapView();
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  // Pending state is applied before the dead bits are tested, so bits that were still waiting are
  // cleared as well.
  me.ApplyPendingState();
  if (me.HasState(kDeadBits)) {
    me.SetDead(0);
    me.SetStateBits(me.GetStateBits() & ~kDeadBits);
  }
  // A player dead by m_bDead alone, without those state bits, keeps its current action and queue.
  if (!me.m_bDead) {
    // A walk cut short: the world view is told how many steps it lacked.
    const int kind = me.m_CurAction.nKind;
    // Kind and step counts are read before FlushActions and ResetPlayerAction replace the action.
    // With 1 of 3 steps done, 2 are missing and 5 is posted.
    const int missing = me.m_nMoveCount[1] - me.m_nMoveCount[0];
    me.FlushActions(true);
    if ((kind == ACTION_WALK || kind == ACTION_RUN) && missing > 0) PostWnd(GW_NEXT_STEP, missing + 3);
    ResetPlayerAction(true);
  }
  StopForNewMap();
  CSelfHelper::PushFrameMsg(AUTO_ALTAR_GET_REWARD, 0, 0);
  if (CSelfHelper* helper = GetSelfHelper()) helper->CloseNpcWnd(nullptr);
}

void CGameControl::MSG_Magic_Quick_Move_Position(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxTeleportMessage) || !g_pCharacter) return;
  const std::string name = msg.BodyText();
  uint64_t number = 0;
  // Checked before ClearMapView, so a bad name leaves the present map and action untouched;
  // PlacePlayerOnMap's result therefore needs no test below.
  if (!ParseMapName(name.c_str(), number)) {
    MsgDropped("the map name is no map number");
    return;
  }
  ClearMapView();
  ResetPlayerAction(true);
  PlacePlayerOnMap(name.c_str(), msg.head.param1, msg.head.param2);
  SEND_Open_MapView();
  CIGFMgr::GetSingleton()->CloseVeltrim();
}

void CGameControl::MSG_Map_Jump_Success(const SMsg& msg) {
  PostWnd(GW_AREA_MODE, msg.head.recog & 0xFF);
  g_bMapEntered = g_bMapEnteredView = 1;
  PostWnd(AUTO_HUNDRED_GRID, AUTO_TYPE_CLOSE);
  PostWnd(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_CLOSE);
  g_PigData.ArmHints();
  g_RestaurantEquipMgr.Clear();
  PostWnd(AUTO_RESTAURANT, AUTO_TYPE_CLOSE);
}

void CGameControl::MSG_Map_Jump(const SMsg&) {
  SEND_Objects_Position();
  SEND_Chat_List();
  StopForNewMap();
  if (CSelfHelper* helper = GetSelfHelper()) helper->CloseNpcWnd(nullptr);
}

void CGameControl::MSG_Magic_Quick_Move(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int x = msg.head.param1, y = msg.head.param2;
  if ((g_pCharacter && g_pCharacter->GetId() == id) || !g_pGlobalData) return;
  CMapArray& index = g_pGlobalData->m_MapArray;
  ByteReader body = msg.Body();
  const BYTE* record = body.Span(body.Remaining());
  if (CSimpleCharacter* c = index.FindCharacter(id)) {
    c->SetInfo(record, msg.BodyLength());
    // The message's id is set after the record is read in, so that it wins over any id SetInfo
    // took from there.
    c->SetId(id);
    SNextAction teleport = NextActionAt(kTeleport, x, y);
    teleport.nSubKind = kTeleportSubKind;
    c->PushSNextAction(&teleport, false);
    return;
  }
  CSimpleCharacter* c = index.AddCharacter(x, y, id, false);
  if (!c) return;
  c->SetInfo(record, msg.BodyLength());
  c->SetId(id);
  c->MoveTo(x, y);
  c->m_nStep[0] = c->m_nStep[1] = 0;
  SetupAction(&c->m_CurAction, c->GetPattern(), c->GetLooks2(), nullptr, c->GetKind(), 1, 0);
  if (c->GetKind() == KIND_MONSTER) {
    c->m_CurAction.nSubKind = kStandingDead;
    // Starts the action on its last tick, so a duration of 8 gives 7; the max keeps a duration of
    // 0 from giving -1.
    c->m_CurAction.nElapsed = std::max(c->m_CurAction.nDuration - 1, 0);
  }
}

void CGameControl::MSG_Map_Small_Map(const SMsg& msg) {
  if (!g_pGameData) return;
  // Message 711 shares this handler and has no map number, so any type but 710 selects small map
  // 0.
  const WORD number = msg.head.type == 710 ? msg.head.param1 : 0;
  g_pGameData->m_nSmallMapNo = number;
  if (g_pGameMap) g_pGameMap->LoadSmallMap(number);
  PostWnd(MW_MINIMAP_RESET);
  CAutoFight::SetActive(1);
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  // A dead mark is lifted only while hit points remain; at 0 the player stays dead.
  if ((me.m_bDead || me.HasState(STATE_DEAD)) && me.GetHp() != 0) {
    me.SetDead(0);
    me.SetStateBits(me.GetStateBits() & ~STATE_DEAD);
  }
}

void CGameControl::MSG_Map_No_Small_Map(const SMsg& msg) { MSG_Map_Small_Map(msg); }

void CGameControl::MSG_Weather(const SMsg& msg) {
  if (!g_pLight || !g_pWeather) return;
  const int32_t factors = msg.head.recog;
  const int timeOfDay = msg.head.param1;
  // One word carries two values: 0x0502 is kind 2 with value 5.
  const int kind = WeatherKind(msg.head.param2 & 0xFF);
  const int value = msg.head.param2 >> 8;
  const int factor = msg.head.param3 & 0xFF;
  int32_t parameter = -1;
  if (msg.nLength >= kWeatherWithParameter) {
    ByteReader body = msg.Body();
    parameter = body.I32();
  }
  // Clouds and none are set again every time; the others only when they change.
  if (kind != g_pWeather->m_nKind || kind == 2 || kind == 0) {
    // The factor is set before the weather starts. A repeated kind 3 does not get here, so it
    // keeps its earlier factor and clouds.
    if (kind == 3) g_pWeather->SetFactor(factor);
    g_pWeather->SetWeather(kind);
    if (kind == 2 || kind == 3) g_pWeather->SetClouds(value, static_cast<DWORD>(parameter));
  }
  if (g_pGameData) g_pGameData->m_bNight = timeOfDay >= 28 && timeOfDay <= 64;
  DWORD colour = 0xFFFFFFFF;
  if (timeOfDay != kNoTimeOfDay) {
    const int f = timeOfDay % 96;
    const int g = f > 60 ? 95 - f : f;
    // Brightness climbs from 69 at 0 to the cap of 255 at 24, stays there through 71, then falls:
    // 72 gives g = 23 and level 247, and 95 gives 69 again.
    int level = std::min(g * 31 / 4 + 69, 255);
    if (g_pWeather->m_nKind == 1) level = std::min(level, 221);
    int red = level, green = level, blue = level;
    if (f >= 64 && f < 80) {
      // Dusk: less green and still less blue toward 72.
      const int k = 8 - abs(72 - f);
      green = level - k * 35 / 8;
      blue = level - k * 60 / 8;
    }
    if (factors != kNoLightFactors) {
      // Each byte scales one channel, 255 leaving it as it is: 0x00FF8040 turns a level of 255
      // into red 255, green 128 and blue 64.
      red = red * ((factors >> 16) & 0xFF) / 255;
      green = green * ((factors >> 8) & 0xFF) / 255;
      blue = blue * (factors & 0xFF) / 255;
    }
    colour = 0xFF000000u | static_cast<DWORD>(red) << 16 | static_cast<DWORD>(green) << 8 | static_cast<DWORD>(blue);
  }
  g_pLight->SetAmbient(colour);
}

void CGameControl::MSG_PopMove(const SMsg& msg) {
  PostWnd(WND_JUMP_ITEM, 1);
  if (msg.nLength <= MsgHeader::kSize || !g_pShareText) return;
  // The list text is cut to the shared buffer.
  const int length = std::min(msg.BodyLength(), g_nShareTextSize - 1);
  ByteReader body = msg.Body();
  // The buffer is filled and terminated before the posts that announce the list. A 300-byte body
  // and a 256-byte buffer give length 255, with the terminator in the last byte.
  body.Bytes(g_pShareText, length);
  g_pShareText[length] = '\0';
  PostWnd(WND_JUMP_ITEM, 4, msg.head.recog);
  PostWnd(WND_JUMP_ITEM, 3, length);
}

namespace {

// The rows name only the header size, so handlers with an optional body, such as MSG_Weather and
// MSG_PopMove, test nLength themselves.
const CGameControl::SMsgHandler kMapRows[] = {
    MSG_HANDLER(46, MSG_Weather, MsgHeader::kSize),
    MSG_HANDLER(54, MSG_Map_Name, MsgHeader::kSize),
    MSG_HANDLER(633, MSG_Map_Change, MsgHeader::kSize),
    MSG_HANDLER(634, MSG_Magic_Quick_Move_Position, MsgHeader::kSize),
    MSG_HANDLER(708, MSG_Map_Jump_Success, MsgHeader::kSize),
    MSG_HANDLER(710, MSG_Map_Small_Map, MsgHeader::kSize),
    MSG_HANDLER(711, MSG_Map_No_Small_Map, MsgHeader::kSize),
    MSG_HANDLER(802, MSG_Map_Jump, MsgHeader::kSize),
    MSG_HANDLER(807, MSG_Magic_Quick_Move, MsgHeader::kSize),
    MSG_HANDLER(1154, MSG_PopMove, MsgHeader::kSize),
};

}  // namespace

// The count is derived from the array, so a new row needs no change here.
const CGameControl::SMsgTable kMapMsgs = {kMapRows, sizeof kMapRows / sizeof kMapRows[0]};
