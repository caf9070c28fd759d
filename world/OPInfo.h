// COPInfo: the information record of the player being inspected; CBabyInfo:
// the married couple's baby. Both are held by the game-wide object.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class COPInfo {
 public:
  enum { SIZE = 167, KEPT_FROM = 16, KEPT_SIZE = 9, TEXT_TYPES = 10 };

  COPInfo() { Clear(); }
  // Zeroes the record but for its nine bytes after the first sixteen.
  void Clear();
  // Copies the 167-byte record; a shorter one leaves the rest zero.
  void SetInfo(const BYTE* record, int length);
  // The text field of type 0-9 (0 name, 2 title, 7 title prefix), terminated;
  // null for other types.
  const char* GetInfoText(int type) const;

  BYTE m_byInfo[SIZE] = {};

 private:
  void CopyTexts();
  char m_szTexts[TEXT_TYPES][24] = {};
};

class CBabyInfo {
 public:
  static constexpr int kSize = 177;
  static constexpr int kNameSize = 16;
  void Clear();
  // Copies at most the record's 177 bytes.
  void SetData(const BYTE* bytes, int length);
  // Applies an option list {u16 length, u16 position, bytes} within the record.
  void SetOption(const BYTE* list, int length);
  void SetMotherBuff(int32_t first, BYTE second, WORD third, WORD fourth);
  // The baby's name (at most 16 bytes) and id from the baby-name message.
  void SetName(int32_t id, const char* name, int length);

  BYTE m_byData[kSize] = {};
  int32_t m_nMotherBuff0 = 0;
  BYTE m_byMotherBuff1 = 0;
  WORD m_wMotherBuff[2] = {};
  int32_t m_nBabyId = 0;
  char m_szName[kNameSize + 1] = {};
};
