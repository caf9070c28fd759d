// CDoodad: a piece of furniture placed in the house scene. Its item class is
// 209; the tooltip and repair code read its item shape, durability, name,
// flags, wear and elements. The house scene fills them when it places it.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CDoodad {
 public:
  enum { ELEMENTS = 5 };  // metal, wood, water, fire, earth

  WORD GetItemShape() const { return m_wItemShape; }
  WORD GetDura() const { return m_wDura; }
  WORD GetDuraMax() const { return m_wDuraMax; }
  int GetMagicPrefix() const { return m_nMagicPrefix; }
  const char* GetName() const { return m_strName.c_str(); }
  // Bit 0: used by others; bit 1: not identified; bit 2: traded.
  DWORD GetFurnitureFlags() const { return m_dwFurnitureFlags; }
  int GetWear() const { return m_nWear; }  // above 100: worn
  // Levels 0-4 of elements 0-4; 0 for another element.
  int GetElementLevel(int element) const {
    return element >= 0 && element < ELEMENTS ? m_byElements[element] : 0;
  }
  float GetElementRate() const { return m_fElementRate; }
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
  int m_nMagicPrefix = 0;
  std::string m_strName;
  DWORD m_dwFurnitureFlags = 0;
  int m_nWear = 0;
  BYTE m_byElements[ELEMENTS] = {};
  float m_fElementRate = 0;
};
