#include "social/DrawCharacter.h"

#include <cstring>

void CDrawCharacter::SetLooks(const BYTE* block) {
  if (!block) return;
  std::memcpy(m_Record.byAppearance, block, kLooksBytes);
  m_bLooks = true;
}

void CDrawCharacter::Draw(int x, int y) {
  if (m_bLooks) CGameWnd::DrawLooks(x, y, m_Record, 0);
}
