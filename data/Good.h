// tagGood: the item record, also used for pets: the 156-byte image the server
// sends, the 65-byte extension and where the item came from.
#pragma once

#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Types.h"

constexpr int GOOD_IMAGE_SIZE = 156;
constexpr int GOOD_EXT_SIZE = 65;

struct tagGood {
  BYTE m_byImage[GOOD_IMAGE_SIZE];
  BYTE m_byExt[GOOD_EXT_SIZE];
  BYTE m_bySrcPack;
  WORD m_wSrcSlot;
  BYTE m_byFlag;

  tagGood() { Clear(); }
  void Clear() { memset(this, 0, sizeof(*this)); }
  // The item id at image offset 4; 0 is an empty record.
  DWORD GetSerial() const { return ImageField(4, 4); }
  // The kind word (0 an item, 1 a pet), the item kind (std mode) and the level.
  DWORD GetKind() const { return ImageField(0, 4); }
  WORD GetStdMode() const { return static_cast<WORD>(ImageField(28, 2)); }
  BYTE GetLevel() const { return static_cast<BYTE>(ImageField(35, 1)); }

 private:
  DWORD ImageField(int offset, int size) const {
    ByteReader r(m_byImage, GOOD_IMAGE_SIZE);
    r.Seek(offset);
    return size == 4 ? r.U32() : size == 2 ? r.U16() : r.U8();
  }
};

inline int GetGoodDataSize() { return GOOD_IMAGE_SIZE; }

// Zeroes count records.
inline void ClearGoods(tagGood* goods, int count) {
  for (int i = 0; i < count; i++) goods[i].Clear();
}
