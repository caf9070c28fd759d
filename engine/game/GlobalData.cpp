/*
 * Holds the set-up, clearing and loading of the game-wide data object. The constructor zeroes the
 * raw blocks and resets the character slots and the shadow table, which the destructor frees
 * again. LoadCharInfo reads the whole file into a local buffer first, then copies three blocks out
 * of it at fixed offsets.
 */
#include "engine/game/GlobalData.h"

#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Stream.h"

CGlobalData* g_pGlobalData = nullptr;

namespace {

// Where the blocks stand in "charinfo.sbl"; the gaps are skipped.
const int kAnimOffset = 8;
// The animation block takes 6 * 22 * 5 values of 4 bytes, 2640 in all, so it ends at 2648 and four
// bytes are skipped.
const int kFlagOffset = 2652;
const int kObjectOffset = 4052;

}  // namespace

CGlobalData::CGlobalData() {
  ClearCharInfo();
  // ClearCharInfo zeroes just the first 700 of these 1400 bytes, so the full clear is needed here.
  memset(m_CharInfo2, 0, sizeof(m_CharInfo2));
  ClearShortTexts();
  memset(m_byBlock448, 0, sizeof(m_byBlock448));
  for (CharSlot& slot : m_CharSlots) slot.Clear();
  FreeLastShadowTable(m_LastShadow);
}

CGlobalData::~CGlobalData() { FreeLastShadowTable(m_LastShadow); }

void CGlobalData::ClearCharInfo() {
  memset(m_CharInfo1, 0, sizeof(m_CharInfo1));
  memset(m_CharInfo3, 0, sizeof(m_CharInfo3));
  memset(m_byCleared, 0, sizeof(m_byCleared));
  memset(m_CharInfo2, 0, sizeof(m_CharInfo2) / 2);
}

void CGlobalData::ClearItemRecords() {
  ClearGoods(m_StallGoods, 32);
  ClearGoods(m_FurtherGoods, 39);
}

void CGlobalData::ClearShortTexts() { memset(m_szShortText, 0, sizeof(m_szShortText)); }

ECharInfoLoad CGlobalData::LoadCharInfo(const char* path) {
  GUARD("CGlobalData::LoadCharInfo");
  if (!g_pStream) return CHARINFO_MISSING;
  SStreamHandle* file = g_pStream->Open(path);
  if (!file) return CHARINFO_MISSING;
  BYTE bytes[CHARINFO_FILE_SIZE];
  size_t got = g_pStream->Read(bytes, 1, sizeof(bytes), file);
  g_pStream->Close(file);
  // The members are written only after this check, so a short read changes none of them.
  if (got < sizeof(bytes)) {
    char line[320];
    snprintf(line, sizeof(line), "%s: %d of %d bytes, character information left empty", path,
             static_cast<int>(got), CHARINFO_FILE_SIZE);
    LogException(line, __LINE__);
    return CHARINFO_DAMAGED;
  }
  ByteReader r(bytes, sizeof(bytes));
  r.Seek(kAnimOffset);
  for (auto& record : m_CharInfo1)
    for (auto& entry : record)
      for (int32_t& value : entry) value = r.I32();
  r.Seek(kFlagOffset);
  r.Bytes(m_CharInfo2, sizeof(m_CharInfo2));
  r.Seek(kObjectOffset);
  for (auto& entry : m_CharInfo3)
    for (uint16_t& value : entry) value = r.U16();
  return CHARINFO_OK;
}
