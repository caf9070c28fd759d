#include "world/MapArray.h"

#include <cstring>

CSimpleCharacter* CMapArray::FindCharacter(int id) {
  auto it = m_Characters.find(id);
  return it == m_Characters.end() ? nullptr : it->second.get();
}

CSimpleCharacter* CMapArray::AddCharacter(int x, int y, int id, int flag) {
  CSimpleCharacter* ch = FindCharacter(id);
  if (ch && flag != 1) return nullptr;
  if (!ch) {
    m_Characters[id] = std::make_unique<CSimpleCharacter>();
    ch = m_Characters[id].get();
    ch->m_nId = id;
  }
  ch->m_nX = x;
  ch->m_nY = y;
  return ch;
}

void COPInfo::Clear() { memset(m_byInfo, 0, sizeof(m_byInfo)); }

void CBabyInfo::Clear() { memset(m_byData, 0, sizeof(m_byData)); }
