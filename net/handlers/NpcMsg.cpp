// The NPC family's messages. Of them only the character list of the selection
// screen (544) is here yet: the account's characters as the character server
// sends them.
#include <algorithm>
#include <cstring>

#include "engine/core/TextFields.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"

namespace {

const int kCharListBodyLimit = 4095;
const int kListedFieldSize = 128;  // a field of the list before it is cut to its record
const int kListedLookBytes = 12;
const int kLooksByteAt = 9;        // where the looks byte goes among the twelve
const char kLastPlayedMark = '*';

// One character of the list: "name/look/level/", twelve bytes of looks taken
// as they stand, then "sex/looks byte/". A name marked "*" was played last.
bool ReadListedCharacter(const char* text, int& pos, int end, CharSlot& slot, bool& lastPlayed) {
  char name[kListedFieldSize];
  unsigned look = 0, level = 0, sex = 0, looksByte = 0;
  if (!GetSlashFieldN(text, pos, name, end) || !GetSlashFieldUInt(text, pos, look, end) ||
      !GetSlashFieldUInt(text, pos, level, end) || end - pos < kListedLookBytes) {
    return false;
  }
  BYTE looks[kListedLookBytes];
  std::memcpy(looks, text + pos, kListedLookBytes);
  pos += kListedLookBytes;
  if (!GetSlashFieldUInt(text, pos, sex, end) || !GetSlashFieldUInt(text, pos, looksByte, end)) return false;
  lastPlayed = name[0] == kLastPlayedMark;
  slot.SetName(lastPlayed ? name + 1 : name);
  slot.nLook = static_cast<int32_t>(look);
  slot.nLevel = static_cast<int32_t>(level);
  std::memcpy(slot.byAppearance, looks, kLooksByteAt);
  slot.byAppearance[kLooksByteAt] = static_cast<BYTE>(looksByte);
  std::memcpy(slot.byAppearance + kLooksByteAt + 1, looks + kLooksByteAt, kListedLookBytes - kLooksByteAt);
  slot.nSex = static_cast<int32_t>(sex);
  return true;
}

}  // namespace

// The header's bytes 6, 7 and 8 carry the professions of the three slots.
void CGameControl::MSG_Char_List(const SMsg& msg) {
  g_nSelectedCharSlot = 0;
  if (!g_pGlobalData) return;
  CharSlot* live = g_pGlobalData->m_CharSlots;
  const int length = std::min(msg.BodyLength(), kCharListBodyLimit);
  if (length == 0) {
    for (int i = 0; i < CHAR_LIVE_SLOTS; i++) live[i].szName[0] = '\0';
    PostWnd(SELCHAR_EMPTY_LIST);
    return;
  }
  const BYTE professions[CHAR_LIVE_SLOTS] = {static_cast<BYTE>(msg.head.param1 & 0xFF),
                                             static_cast<BYTE>(msg.head.param1 >> 8),
                                             static_cast<BYTE>(msg.head.param2 & 0xFF)};
  ByteReader body = msg.Body();
  const char* text = reinterpret_cast<const char*>(body.Span(length));
  int pos = 0, filled = 0;
  for (; filled < CHAR_LIVE_SLOTS; filled++) {
    bool lastPlayed = false;
    CharSlot read;
    read.Clear();
    if (!ReadListedCharacter(text, pos, length, read, lastPlayed)) break;
    read.nProfession = professions[filled];
    live[filled] = read;
    if (lastPlayed) g_nSelectedCharSlot = filled;
  }
  for (int i = filled; i < CHAR_LIVE_SLOTS; i++) live[i].szName[0] = '\0';
  PostWnd(MW_PRELOAD_CHARACTERS);
  PostWnd(SELCHAR_LIST);
}

namespace {

const CGameControl::SMsgHandler kNpcRows[] = {
    MSG_HANDLER(544, MSG_Char_List, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kNpcMsgs = {kNpcRows, sizeof kNpcRows / sizeof kNpcRows[0]};
