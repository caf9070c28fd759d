// The player's state from the server: attributes, experience, level, map
// entry, magic abilities, skill keys and a few small state messages. The
// requests are in net/requests/PlayerStateRequests.cpp.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/Audio.h"
#include "platform/bytes/ByteReader.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/core/SharedTables.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MapEntry.h"
#include "net/handlers/MsgTable.h"
#include "net/NetLog.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"

namespace {

const int kStateSystemChannel = 11;
const int kSystemColor = 223;
const int kSkillKeyMessage = MsgHeader::kSize + SKILL_KEY_SIZE;
const int kLevelUpWithBody = MsgHeader::kSize + 10;
const int kMinMusicMessage = 14;
const int kMinTextIdMessage = 13;

enum { SHOW_LEVEL_UP = 350, SHOW_LEVEL_GLOW = 353, SHOW_LEVEL_BURST = 517 };

void PushSystemLine(const char* text) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kStateSystemChannel, text, kSystemColor);
}

// The glow picks its look from one attribute byte of the player.
int GlowVariant(BYTE kind) { return kind == 0 ? 7 : kind == 1 ? 25 : 31; }

// The shows may not come: the world view creates them, or nothing does.
void CreateLevelUpShows(CCharacter& me, const SMsg& msg, WORD speed1, WORD speed2) {
  CMagicShowControl& shows = me.m_MagicShow;
  const DWORD id = me.GetId();
  shows.CreateMagic(SHOW_LEVEL_UP, 0, id, id);

  // A value list: the body's values (u32, u32, u16 as five 16-bit values),
  // those of the variant's mask shown one after the other.
  if (magic_show_t* glow = shows.CreateMagic(SHOW_LEVEL_GLOW, 0, id, id)) {
    ByteReader body = msg.Body();
    SetShowValues(glow, body.Span(body.Remaining()), msg.BodyLength());
    SetShowTiming(glow, 300, 300, GlowVariant(me.m_byEffectKind));
  }

  // Two bars filling over one cycle of the effect while their numbers count up.
  if (magic_show_t* burst = shows.CreateMagic(SHOW_LEVEL_BURST, 0, id, id)) {
    const effect_des_t* des = shows.GetEffectDes(SHOW_LEVEL_BURST);
    // A description without a duration counts as none (it would divide by zero).
    const float f = des && des->wDuration > 0 ? 1.0f / static_cast<float>(des->wDuration * SpeedFactor()) : 0.05f;
    burst->fOffsetX = burst->fOffsetY = 114 * f;
    burst->fSpeedX = f * speed1;
    burst->fSpeedY = f * speed2;
    burst->nArrived = me.m_nEffectAttr[0];
    burst->nParamD = me.m_nEffectAttr[1];
  }
}

void ShareLevel(int level) {
  if (level != 20 && level != 40 && level < 60) return;
  char text[128];
  // The messenger reads "\0" (a backslash and a zero) as its field separator.
  snprintf(text, sizeof(text), "%s升到\\0%d\\0%d级了！", g_pGameData ? g_pGameData->GetCharName() : "", level / 10,
           level % 10);
  CZerbOrvek::ZERB_shareHappiness(1, 2, text);
}

}  // namespace

void CGameControl::MSG_Player_Attribute(const SMsg& msg) {
  if (!g_pCharacter) return;
  ByteReader body = msg.Body();
  g_pCharacter->SetInfo(body.Span(body.Remaining()), msg.BodyLength());
  if (g_bIMEnable) {
    CZerbOrvek::s.dwServiceTick = GetTickCount();
    CZerbOrvek::SimpleStartService();
  }
  g_AutoSendMail.SetTargetName(g_pGameData ? g_pGameData->GetCharName() : "");
}

void CGameControl::MSG_Player_Experience_Up(const SMsg& msg) {
  if (!g_pCharacter) return;
  // The total rides in the id word, the gain in the first two parameters.
  DWORD total = static_cast<DWORD>(msg.head.recog);
  DWORD gained = msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16;
  g_pCharacter->SetExp(total);
  char line[64];
  snprintf(line, sizeof(line), "%d经验值增加", static_cast<int>(gained));
  PushSystemLine(line);
}

void CGameControl::MSG_Player_Level_Up(const SMsg& msg) {
  // The optional body is whole or absent.
  if (msg.nLength > MsgHeader::kSize && MsgTooShort(msg, kLevelUpWithBody)) return;
  if (!g_pCharacter || !g_pGlobalData) return;
  int32_t id = msg.head.recog;
  WORD level = msg.head.param1;
  WORD speed1 = msg.head.param2;
  WORD speed2 = msg.head.param3;
  CCharacter& me = *g_pCharacter;
  if (id != 0 && static_cast<DWORD>(id) != me.GetId()) {
    if (g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(id))) {
      me.m_MagicShow.CreateMagic(SHOW_LEVEL_UP, 0, static_cast<DWORD>(id), static_cast<DWORD>(id));
    }
    return;
  }
  if (me.GetLevel() < level) {
    PushSystemLine("你升级了");
    CreateLevelUpShows(me, msg, speed1, speed2);
  }
  me.SetLevel(level);
  ShareLevel(level);
  CAutoFight::ResetStat();
}

void CGameControl::MSG_Player_Position(const SMsg& msg) {
  if (!g_pCharacter) return;
  int32_t id = msg.head.recog;
  WORD x = msg.head.param1;
  WORD y = msg.head.param2;
  std::string map = msg.BodyText();
  uint64_t number = 0;
  if (!ParseMapName(map.c_str(), number)) {
    MsgDropped("the map name is no map number");
    return;
  }

  CCharacter& me = *g_pCharacter;
  me.SetId(static_cast<DWORD>(id));
  ClearMapView();
  if (!me.m_bActionHold) ResetPlayerAction(false);
  PlacePlayerOnMap(map.c_str(), x, y);
  me.SetWaitingServer(0);
  int mapNo = MapNumberOfName(map.c_str());
  g_AutoSendMail.OnMapChange(mapNo, x, y, g_pGameMap);
  CAutoFight::OnMapChange(mapNo, x, y, g_pGameMap);
  if (g_pGameData) {
    g_pGameData->m_dwSwitchTick = 0;
    const int slot = g_nSelectedCharSlot;  // the chosen character gives its sex, its slot's third value
    if (g_pGlobalData && slot >= 0 && slot < CHAR_LIVE_SLOTS && !g_pGlobalData->m_CharSlots[slot].IsFree())
      me.SetSlotValue(static_cast<BYTE>(g_pGlobalData->m_CharSlots[slot].nSex & 0xFF));
  }
  CIGFMgr::GetSingleton()->CloseVeltrim();
}

void CGameControl::MSG_Magic_Ability(const SMsg& msg) {
  if (!g_pCharacter) return;
  ByteReader body = msg.Body();
  g_pCharacter->m_MagicData.SetMagicAbility(body.Span(body.Remaining()), msg.BodyLength());
  PostWnd(MW_UPDATE_SKILL_BUTTONS);
  PostWnd(MW_UPDATE_SKILL_LIST);
}

void CGameControl::MSG_Skill_Key(const SMsg& msg) {
  if (!g_pCharacter) return;
  ByteReader body = msg.Body();
  g_pCharacter->StoreSkillKey(body.Span(SKILL_KEY_SIZE));
  g_pCharacter->m_MagicData.UpdateRelatives();
}

void CGameControl::MSG_Player_Use_Sword(const SMsg& msg) {
  if (!g_pCharacter) return;
  g_pCharacter->SetSkillSwitch(g_pCharacter->m_MagicShow.GetDesSkillId(msg.head.param1));
}

void CGameControl::MSG_Text_Id(const SMsg& msg) {
  const char* text = nullptr;
  if (msg.nLength >= kMinTextIdMessage && g_pShareText) {
    // The server ends the text with its terminator: the last byte becomes one.
    int n = std::min(msg.BodyLength(), g_nShareTextSize);
    ByteReader body = msg.Body();
    body.Bytes(g_pShareText, n);
    g_pShareText[n - 1] = '\0';
    text = g_pShareText;
  }
  CZerbOrvek::OnTalkTargetResult(msg.head.param1, text, 0);
}

void CGameControl::MSG_MapMusic(const SMsg& msg) {
  std::string file;
  if (msg.nLength >= kMinMusicMessage) {
    std::string name = msg.BodyText();
    // The name becomes a file of the music folder: only a plain name may.
    if (platform::IsPlainFileName(name.c_str())) {
      file = name + ".ogg";
    } else {
      MsgDropped("music name refused");
    }
  }
  if (!g_pAudio) return;
  AudioPlayMusicFile(file.empty() ? nullptr : file.c_str());
  AudioMusicForMap(g_pGameMap ? g_pGameMap->GetMapName() : "");
}

void CGameControl::MSG_Player_Value_Table(const SMsg& msg) {
  if (!g_pCharacter) return;
  ByteReader body = msg.Body();
  g_pCharacter->SetValueTable(body.Span(body.Remaining()), msg.BodyLength());
}

namespace {

const CGameControl::SMsgHandler kPlayerStateRows[] = {
    MSG_HANDLER(44, MSG_Player_Experience_Up, MsgHeader::kSize),
    MSG_HANDLER(45, MSG_Player_Level_Up, MsgHeader::kSize),
    MSG_HANDLER(51, MSG_Player_Position, MsgHeader::kSize),
    MSG_HANDLER(52, MSG_Player_Attribute, MsgHeader::kSize),
    MSG_HANDLER(210, MSG_Skill_Key, kSkillKeyMessage),
    MSG_HANDLER(211, MSG_Magic_Ability, MsgHeader::kSize),
    MSG_HANDLER(1136, MSG_MapMusic, MsgHeader::kSize),
    MSG_HANDLER(1280, MSG_Text_Id, MsgHeader::kSize),
    MSG_HANDLER(1441, MSG_Player_Value_Table, MsgHeader::kSize),
    MSG_HANDLER(34904, MSG_Player_Use_Sword, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kPlayerStateMsgs = {kPlayerStateRows,
                                                  sizeof kPlayerStateRows / sizeof kPlayerStateRows[0]};
