// COPInfo: the information record of the player being inspected; CBabyInfo:
// the married couple's baby. Both are held by the game-wide object.
#pragma once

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
  static const int kSize = 177;
  void Clear();
  BYTE m_byData[kSize] = {};
};
