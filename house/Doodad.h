// CDoodad: a piece of furniture placed in the house scene. Its item class is
// 209; the tooltip and repair code read its item shape and durability.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CDoodad {
 public:
  WORD GetItemShape() const { return m_wItemShape; }
  WORD GetDura() const { return m_wDura; }
  WORD GetDuraMax() const { return m_wDuraMax; }
  // Takes the field records the server sends for the placed object; until
  // they are read the last ones are kept as sent.
  void UpdateFields(const BYTE* body, int length) {
    m_strFields.assign(reinterpret_cast<const char*>(body), body && length > 0 ? length : 0);
    m_nUpdates++;
  }

  DWORD m_dwId = 0;
  std::string m_strRecord;  // the object's data as the scene received it
  std::string m_strFields;
  int m_nUpdates = 0;
  WORD m_wItemShape = 0;
  WORD m_wDura = 0;
  WORD m_wDuraMax = 0;
};
