/*
 * Keeps the looks bytes in a record and draws nothing until they are given; the hit result is
 * cleared before each drawing, so an old hit cannot linger.
 */
#include "social/DrawCharacter.h"

#include <cstring>

void CDrawCharacter::SetLooks(const BYTE* block) {
  if (!block) return;
  std::memcpy(m_Record.byAppearance, block, kLooksBytes);
  m_bLooks = true;
}

void CDrawCharacter::Draw(int x, int y) {
  m_bMouseOver = false;
  if (!m_bLooks) return;
  m_Record.nDir = m_nDirection;
  m_Record.nHitResult = 0;
  CGameWnd::DrawLooks(x, y, m_Record, 0);
  m_bMouseOver = m_Record.nHitResult == 2;
}
