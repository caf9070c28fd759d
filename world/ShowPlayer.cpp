/*
 * Keeps a figure's looks and animation state and paints it through CFigurePainter. SetLooks stores
 * the looks and rewinds the animation; Draw calls Advance before painting, so the speed follows
 * the number of draws and not a clock. Until SetLooks has run, Draw counts but paints nothing.
 */
#include "world/ShowPlayer.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "world/Action.h"
#include "world/FigurePainter.h"

void CShowPlayer::SetLooks(const BYTE* looks, int sex, int profession, int action, int direction, int options,
                           int flag) {
  if (looks) {
    std::memcpy(m_byLooks, looks, kLooksSize);
  } else {
    std::memset(m_byLooks, 0, kLooksSize);
  }
  m_nSex = sex;
  m_nProfession = profession;
  m_nAction = action;
  m_nDir = direction;
  m_nOptions = options;
  m_nFlag = flag;
  m_nFrame = m_nCount = 0;
  m_bLastFrame = 0;
  m_LastFrame = tagLooksFrame{};
  m_bHasLooks = 1;
}

void CShowPlayer::Advance() {
  int frames = 0, duration = 0;
  GetActionRow(m_nAction, frames, duration);
  if (frames <= 0) {
    m_nFrame = 0;
    m_bLastFrame = 1;
    return;
  }
  m_nCount++;
  // Draws per frame: a duration of 20 over 5 frames at speed factor 2 gives 20 * 2 / 5 = 8.
  // Multiplying first keeps the integer division from losing more.
  if (m_nCount >= duration * SpeedFactor() / frames) {
    m_nCount = 0;
    m_nFrame++;
    if (m_nFrame >= frames) m_nFrame = m_nAction == kDeathRow ? frames - 1 : 0;
  }
  m_bLastFrame = m_nFrame == frames - 1;
}

void CShowPlayer::Draw(int x, int y) {
  GUARD("CShowPlayer::Draw");
  Advance();
  if (!m_bHasLooks) return;
  const tagAppearance looks = tagAppearance::FromBytes(m_byLooks);
  tagDrawLooksInfo info;
  info.pAppearance = &looks;
  info.pLastFrame = &m_LastFrame;
  info.dwColour = m_dwColour;
  info.nDir = m_nDir;
  info.nSex = m_nSex;
  info.nProfession = m_nProfession;
  info.nAction = info.nGroundAction = m_nAction;
  info.nFrame = m_nFrame;
  info.fScale = m_fScale;
  info.nGlow = looks.byGlow & 15;
  CFigurePainter::DrawLooks(x, y, &info, 0);
}
