// COPInfo: the information record of the player being viewed; CBabyInfo:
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

// The married couple's baby: the server's 177-byte record, 11 more bytes and
// the mother-buff values.
class CBabyInfo {
 public:
  enum { kSize = 177, kGrade = 9 };  // the grade byte of the record
  static constexpr int kNameSize = 16;
  void Clear();
  // Copies at most 177 bytes.
  void SetData(const BYTE* data, int length);
  // Patches the record with {u16 length, u16 position, bytes} entries within
  // its 177 bytes.
  void SetOption(const BYTE* list, int length);
  void SetMotherBuff(int32_t value1, WORD value2, WORD value3, int32_t value4);
  // The baby's id and name (at most 16 bytes) from the baby-name message.
  void SetName(int32_t id, const char* name, int length);
  // The colours of grades 0-4; 0xffffff00 for any other.
  static DWORD GetColor(int grade);
  DWORD GetNameColor() const { return GetColor(m_byData[kGrade]); }

  BYTE m_byData[kSize] = {};
  BYTE m_byExtra[11] = {};
  int32_t m_nMotherBuff1 = 0;
  WORD m_wMotherBuff2 = 0, m_wMotherBuff3 = 0;
  int32_t m_nMotherBuff4 = 0;
  int32_t m_nBabyId = 0;
  char m_szName[kNameSize + 1] = {};
};
