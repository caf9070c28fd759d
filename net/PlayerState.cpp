// The player's state from the server: attributes, experience, level, map
// entry, magic abilities, skill keys and a few small state messages; and the
// requests that change the player's looks and rank badge.
#include <cstdio>
#include <cstring>
#include <string>

#include "chat/ZerbOrvek.h"
#include "engine/Audio.h"
#include "engine/ByteReader.h"
#include "engine/ExceptionLog.h"
#include "engine/GameData.h"
#include "engine/GlobalData.h"
#include "engine/SharedTables.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"

namespace {

// Applies server messages about the player to the global game objects, and builds a few requests
// for the other direction. A handler reads small numbers from fixed offsets in the header and
// treats what follows MsgHeader::kSize as a body. Most handlers store into g_pCharacter first and
// only then tell the windows, messenger or helpers, so that these find the new state. The globals
// may be null: a handler that needs the character drops the message without it, while a missing
// window or chat only loses its own step.
const int kSystemChannel = 11;
const int kSystemColor = 223;
const int kSkillKeyMessage = MsgHeader::kSize + SKILL_KEY_SIZE;
// The ten extra bytes are what CreateLevelUpShows reads from the body: two 32-bit values and one
// 16-bit value, 4 + 4 + 2.
const int kLevelUpWithBody = MsgHeader::kSize + 10;
const int kMinMusicMessage = 14;
const int kMinTextIdMessage = 13;

enum { SHOW_LEVEL_UP = 350, SHOW_LEVEL_GLOW = 353, SHOW_LEVEL_BURST = 517 };

// Without g_pGlobalData the line is lost, so callers need no check of their own.
void PushSystemLine(const char* text) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(text, kSystemChannel, kSystemColor);
}

void PostWnd(UINT code, intptr_t type = 0, intptr_t data = 0) {
  if (g_pMainWnd) g_pMainWnd->Msg(code, type, data);
}

// 2 when the smooth-motion setting is on (its value 2), else 1.
int SmoothFactor() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 2 : 1; }

// The glow picks its look from one attribute byte of the player.
int GlowVariant(BYTE kind) { return kind == 0 ? 7 : kind == 1 ? 25 : 31; }

// Starts three shows, each with the player's own id in both id arguments. The caller must already
// have checked that a payload longer than the header holds the whole ten-byte body, because only
// the presence of a body is tested here.
void CreateLevelUpShows(CCharacter& me, const BYTE* payload, int length, WORD speed1, WORD speed2) {
  CMagicShowControl& shows = me.m_MagicShow;
  shows.CreateMagic(SHOW_LEVEL_UP, 0, me.m_nId, me.m_nId);

  SMagicShow* glow = shows.CreateMagic(SHOW_LEVEL_GLOW, 0, me.m_nId, me.m_nId);
  if (length > MsgHeader::kSize) {
    ByteReader r(payload, length);
    r.Seek(MsgHeader::kSize);
    glow->dwValue[0] = r.U32();
    glow->dwValue[1] = r.U32();
    glow->dwValue[2] = r.U16();
  }
  // The divisor runs opposite to SmoothFactor. With smooth motion e is 1 and the timings stay 300,
  // 300, 300, 172, 32; otherwise e is 2 and all but the first halve, giving 300, 150, 150, 86, 16.
  int e = SmoothFactor() == 2 ? 1 : 2;
  const int timing[5] = {300, 300 / e, 300 / e, 172 / e, 32 / e};
  memcpy(glow->nTiming, timing, sizeof(timing));
  glow->nVariant = GlowVariant(me.m_byEffectKind);

  SMagicShow* burst = shows.CreateMagic(SHOW_LEVEL_BURST, 0, me.m_nId, me.m_nId);
  const SEffectDes* des = shows.GetEffectDes(SHOW_LEVEL_BURST);
  // A description without a frame rate counts as none (it would divide by zero).
  float f = des && des->fFrameRate > 0 ? 1.0f / (des->fFrameRate * SmoothFactor()) : 0.05f;
  // f is the inverse of the effective frame rate: a rate of 20 with factor 1 gives 0.05, so the
  // size is 5.7 and a speed1 of 100 becomes 5.
  burst->fSize[0] = burst->fSize[1] = 114 * f;
  burst->fSpeed[0] = f * speed1;
  burst->fSpeed[1] = f * speed2;
  burst->nAttr[0] = me.m_nEffectAttr[0];
  burst->nAttr[1] = me.m_nEffectAttr[1];
}

// Announces level 20, level 40 and every level from 60 up; the others return at once. Tens and
// units go out as separate fields, so 65 is sent as 6 and 5.
void ShareLevel(int level) {
  if (level != 20 && level != 40 && level < 60) return;
  char text[128];
  // The messenger reads "\0" (a backslash and a zero) as its field separator.
  snprintf(text, sizeof(text), "%s升到\\0%d\\0%d级了！", g_pGameData ? g_pGameData->GetCharName() : "", level / 10,
           level % 10);
  CZerbOrvek::ZERB_shareHappiness(1, 2, text);
}

}  // namespace

void CGameControl::MSG_Player_Attribute(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Player_Attribute");
  if (MsgTooShort("CGameControl::MSG_Player_Attribute", length, MsgHeader::kSize) || !g_pCharacter) return;
  g_pCharacter->SetInfo(payload + MsgHeader::kSize, length - MsgHeader::kSize);
  // The messenger is touched only while it runs; the mail target name below is set either way,
  // empty when there is no game data.
  if (CZerbOrvek::IsRunning()) {
    CZerbOrvek::m_dwLastStatusTime = GetTickCount();
    CZerbOrvek::SimpleStartService();
  }
  CAutoSendMail::SetTargetName(g_pGameData ? g_pGameData->GetCharName() : "");
}

void CGameControl::MSG_Player_Experience_Up(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Player_Experience_Up");
  if (MsgTooShort("CGameControl::MSG_Player_Experience_Up", length, MsgHeader::kSize) || !g_pCharacter) return;
  ByteReader r(payload, length);
  // The total sits in bytes 0 to 3 and the gain in bytes 6 to 9, so the two bytes between are
  // skipped. The total replaces the stored experience; the gain is used only for the chat line.
  DWORD total = r.U32();
  r.Seek(6);
  DWORD gained = r.U32();
  g_pCharacter->SetExp(total);
  char line[64];
  snprintf(line, sizeof(line), "%d经验值增加", static_cast<int>(gained));
  PushSystemLine(line);
}

void CGameControl::MSG_Player_Level_Up(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Player_Level_Up");
  const char* name = "CGameControl::MSG_Player_Level_Up";
  // The optional body is whole or absent.
  int need = length > MsgHeader::kSize ? kLevelUpWithBody : MsgHeader::kSize;
  if (MsgTooShort(name, length, need) || !g_pCharacter || !g_pGlobalData) return;
  ByteReader r(payload, length);
  int32_t id = r.I32();
  r.Seek(6);
  WORD level = r.U16();
  WORD speed1 = r.U16();
  WORD speed2 = r.U16();
  CCharacter& me = *g_pCharacter;
  // An id of 0 means the player, as does the player's own id. Any other character gets just the
  // first show, and only if it is found in the map array; the player's level stays untouched.
  if (id != 0 && id != me.m_nId) {
    if (g_pGlobalData->m_MapArray.FindCharacter(id)) me.m_MagicShow.CreateMagic(SHOW_LEVEL_UP, 0, id, id);
    return;
  }
  // This comparison needs the old level, so it must come before SetLevel. A message that repeats
  // the current level starts no shows but still runs the steps below.
  if (me.m_nLevel < level) {
    PushSystemLine("你升级了");
    CreateLevelUpShows(me, payload, length, speed1, speed2);
  }
  me.SetLevel(level);
  ShareLevel(level);
  CAutoFight::ResetStat();
}

// Moves the player to a map and a cell. State tied to the old map is cleared first, then the map
// is loaded and the player placed, and only then are the routing and fighting helpers given the
// new map number and position.
void CGameControl::MSG_Player_Position(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Player_Position");
  if (MsgTooShort("CGameControl::MSG_Player_Position", length, MsgHeader::kSize) || !g_pCharacter) return;
  ByteReader r(payload, length);
  int32_t id = r.I32();
  r.Seek(6);
  WORD x = r.U16();
  WORD y = r.U16();
  std::string map(reinterpret_cast<const char*>(payload + MsgHeader::kSize), length - MsgHeader::kSize);
  // The name ends at the first zero byte, or at the end of the body if there is none.
  map.resize(strnlen(map.c_str(), map.size()));

  CCharacter& me = *g_pCharacter;
  me.m_nId = id;
  if (g_pGlobalData) g_pGlobalData->m_MapArray.Clear();
  if (g_pGameData) {
    g_pGameData->m_OtherSimpleData.Clear();
    g_pGameData->m_NearObjects.clear();
  }
  if (!me.m_bActionHold) {
    ClearActionTargets(&me.m_CurAction);
    SetupAction(&me.m_CurAction, 0, nullptr, nullptr, 0, 1, 0);
  }
  if (g_pGameData) g_pGameData->SetMapName(map.c_str());
  if (g_pGameMap) g_pGameMap->LoadMap(map.c_str());
  me.MoveTo(x, y);
  me.m_nMoveCount[0] = me.m_nMoveCount[1] = 0;
  me.SetWaitingServer(0);
  int mapNo = MapNumberOfName(map.c_str());
  CAutoMapRouting::OnMapChange(mapNo, x, y, g_pGameMap);
  CAutoFight::OnMapChange(mapNo, x, y, g_pGameMap);
  if (g_pGameData) {
    g_pGameData->m_dwSwitchTick = 0;
    int slot = g_pGameData->m_nCharSlotIndex;
    // The index is range-checked before it selects a slot, and a slot with an empty name is passed
    // over.
    if (slot >= 0 && slot < CHAR_SLOT_COUNT && g_pGameData->m_CharSlots[slot].szName[0])
      me.SetSlotValue(static_cast<BYTE>(g_pGameData->m_CharSlots[slot].dwValue[2] & 0xFF));
  }
  CIGFMgr::GetSingleton()->CloseVeltrim();
}

void CGameControl::MSG_Magic_Ability(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Magic_Ability");
  if (MsgTooShort("CGameControl::MSG_Magic_Ability", length, MsgHeader::kSize) || !g_pCharacter) return;
  g_pCharacter->m_MagicData.SetMagicAbility(payload + MsgHeader::kSize, length - MsgHeader::kSize);
  // Posted after the abilities are stored, so whatever reacts to these codes reads the new ones.
  PostWnd(1301);
  PostWnd(1305);
}

void CGameControl::MSG_Skill_Key(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Skill_Key");
  // The record is 14 bytes: a message that can't hold it is dropped.
  if (MsgTooShort("CGameControl::MSG_Skill_Key", length, kSkillKeyMessage) || !g_pCharacter) return;
  // StoreSkillKey gets no length, so the check above must cover the full record. UpdateRelatives
  // follows because it has to see the stored key.
  g_pCharacter->StoreSkillKey(payload + MsgHeader::kSize);
  g_pCharacter->m_MagicData.UpdateRelatives();
}

void CGameControl::MSG_Player_Use_Sword(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Player_Use_Sword");
  if (MsgTooShort("CGameControl::MSG_Player_Use_Sword", length, MsgHeader::kSize) || !g_pCharacter) return;
  MsgHeader h;
  ReadMsgHeader(payload, length, h);
  g_pCharacter->SetSkillSwitch(g_pCharacter->m_MagicShow.GetDesSkillId(h.param1));
}

void CGameControl::MSG_Text_Id(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Text_Id");
  if (MsgTooShort("CGameControl::MSG_Text_Id", length, MsgHeader::kSize)) return;
  MsgHeader h;
  ReadMsgHeader(payload, length, h);
  // Stays null when the message is too short or there is no buffer; the result is reported in
  // either case. A longer text is cut to the buffer size and still ends in a terminator.
  const char* text = nullptr;
  if (length >= kMinTextIdMessage && g_pShareText) {
    // The server ends the text with its terminator: the last byte becomes one.
    int n = length - MsgHeader::kSize;
    if (n > g_nShareTextSize) n = g_nShareTextSize;
    memcpy(g_pShareText, payload + MsgHeader::kSize, n);
    g_pShareText[n - 1] = '\0';
    text = g_pShareText;
  }
  CZerbOrvek::OnTalkTargetResult(h.param1, text, 0);
}

// A short message is not dropped here: it leaves the file name empty, as a refused name does, and
// a null file is then passed on. A body of "town" gives "town.ogg".
void CGameControl::MSG_MapMusic(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_MapMusic");
  std::string file;
  if (length >= kMinMusicMessage) {
    std::string name(reinterpret_cast<const char*>(payload + MsgHeader::kSize), length - MsgHeader::kSize);
    name.resize(strnlen(name.c_str(), name.size()));
    // The name becomes a file of the music folder: only a plain name may.
    if (platform::IsPlainFileName(name.c_str())) {
      file = name + ".ogg";
    } else {
      LogDroppedFrame("CGameControl::MSG_MapMusic: music name refused");
    }
  }
  if (!g_pAudio) return;
  AudioPlayMusicFile(file.empty() ? nullptr : file.c_str());
  AudioMusicForMap(g_pGameMap ? g_pGameMap->GetMapName() : "");
}

void CGameControl::MSG_Player_Value_Table(const BYTE* payload, int length) {
  GUARD("CGameControl::MSG_Player_Value_Table");
  if (MsgTooShort("CGameControl::MSG_Player_Value_Table", length, MsgHeader::kSize) || !g_pCharacter) return;
  g_pCharacter->SetValueTable(payload + MsgHeader::kSize, length - MsgHeader::kSize);
}

int CGameControl::SEND_ShortCut_Key_Change(int32_t key, WORD key1, WORD key2) {
  GUARD("CGameControl::SEND_ShortCut_Key_Change");
  return SendRequest(BeginRequest(1008, key, key1, key2));
}

// Packs both choices into one word, kind from bit 4 up and style in bits 2 and 3: kind 3 with
// style 2 gives 48 + 8 = 56. The range check keeps style from spilling into kind; bad values
// return 0 and send nothing.
int CGameControl::SEND_Player_RankAppear(int kind, int style) {
  GUARD("CGameControl::SEND_Player_RankAppear");
  if (kind < 1 || kind > 15 || style < 1 || style > 3) {
    DebugPrint("ERROR: SEND_Player_RankAppear Param\n");
    return 0;
  }
  return SendRequest(BeginRequest(1043, 0, static_cast<WORD>(kind * 16 + style * 4)));
}

int CGameControl::SEND_Change_Looks(WORD first, WORD second) {
  GUARD("CGameControl::SEND_Change_Looks");
  return SendRequest(BeginRequest(26, 0, first, second));
}

int CGameControl::SEND_Select_Kind(WORD kind) {
  GUARD("CGameControl::SEND_Select_Kind");
  return SendRequest(BeginRequest(289, 0, 0, 0, kind));
}
