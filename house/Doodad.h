// CDoodad: a piece of furniture placed in the house scene. Its item class is
// 209; the tooltip and repair code read its item shape and durability.
#pragma once

#include "platform/win32/Types.h"

class CDoodad {
 public:
  DWORD m_dwId = 0;
  WORD GetItemShape() const { return m_wItemShape; }
  WORD GetDura() const { return m_wDura; }
  WORD GetDuraMax() const { return m_wDuraMax; }

  WORD m_wItemShape = 0;
  WORD m_wDura = 0;
  WORD m_wDuraMax = 0;
};
