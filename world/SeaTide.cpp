/*
 * Moves and draws shore waves held in a fixed pool of slots, where a negative life marks a free
 * slot. NewTide fills a slot through Start, and UpdateDraw then steps and draws each running wave
 * once per call. Position is recomputed from the base point and the life counter, so no rounding
 * error builds up. However a wave ends, LifeOver clears its tile's mark and frees the slot.
 */
#include "world/SeaTide.h"

#include <cmath>
#include <new>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "world/GameMap.h"
#include "world/ViewTextures.h"

namespace {

// The wave's direction vectors, in the order of the step directions.
struct STideVector {
  float x, y;
};
// Diagonals use 0.7071 so that each vector has length 1 and a wave travels equally far in any
// direction.
constexpr STideVector kTideVectors[8] = {
    {0.0f, -1.0f}, {0.7071f, -0.7071f}, {1.0f, 0.0f},  {0.7071f, 0.7071f},
    {0.0f, 1.0f},  {-0.7071f, 0.7071f}, {-1.0f, 0.0f}, {-0.7071f, -0.7071f},
};
constexpr int kTideReachX = 2000, kTideReachY = 1500;  // waves further from the view end
constexpr int kTideDrawMargin = 256;
constexpr int kTidePicture = 850;
constexpr DWORD kTideMark = 0x200000;  // the tile waits for its wave to end

}  // namespace

void CSeaTide::Start(int motion, int phase, int x, int y, int dir, int cellX, int cellY) {
  GUARD("CSeaTide::Start");
  // A reused slot must release its old tile before the cell coordinates below are overwritten, or
  // that tile would keep its mark.
  if (m_nLife >= 0) LifeOver();
  m_nMotion = motion;
  m_nPhase = phase;
  m_nBaseX = m_nX = x;
  m_nBaseY = m_nY = y;
  m_byDir = static_cast<BYTE>(dir & 7);
  m_nCellX = cellX;
  m_nCellY = cellY;
  m_nLife = 0;
}

void CSeaTide::LifeOver() {
  GUARD("CSeaTide::LifeOver");
  if (m_nLife < 0) return;
  if (g_pGameMap) {
    if (tagMapCell* cell = g_pGameMap->GetCell(m_nCellX, m_nCellY)) cell->dwObject &= ~kTideMark;
  }
  m_nLife = kFreeLife;
}

void CSeaTide::Update(int tx, int ty) {
  GUARD("CSeaTide::Update");
  // During a half-rate pause the wave holds its life and place, and UpdateDraw still draws it.
  if (IsFree() || (g_pGraphic && g_pGraphic->IsHalfRatePause())) return;
  if (std::abs(m_nX - tx * 64) > kTideReachX || std::abs(m_nY - ty * 32) > kTideReachY) {
    LifeOver();
    return;
  }
  const STideVector& d = kTideVectors[m_byDir & 7];
  const int life = m_nLife;
  if (m_nMotion == 0) {
    // Up the beach while young, back down after; 0.35 is kept as a float.
    float v;
    if (life <= 125) {
      m_nPhase += 2;
      m_nLife = life + 3;
      v = static_cast<float>(life);
    } else {
      m_nLife = life + 4;
      // Mirrors the life so the wave retraces its path: life 126 gives 124, and life 250 gives 0,
      // back at the base point.
      v = static_cast<float>(250 - life);
    }
    const float reach = -0.35f * 80.0f * std::sin(v / 100.0f);
    m_nX = m_nBaseX - static_cast<int>(reach * d.x);
    m_nY = m_nBaseY - static_cast<int>(reach * d.y);
  } else {
    m_nPhase += 1;
    m_nLife = life + 2;
    // Starts at 0 with no speed and nears 160 pixels at life 250, where the cosine is almost -1.
    const float reach = 80.0f - 80.0f * std::cos(static_cast<float>(life) / 80.0f);
    m_nX = m_nBaseX + static_cast<int>(reach * d.x);
    m_nY = m_nBaseY + static_cast<int>(reach * d.y);
  }
  if (m_nLife > kLastLife) LifeOver();
}

int CSeaTide::Alpha(int life) {
  if (life <= 75) return life * 255 / 75;
  if (life < 175) return 255;
  // Fades out, for example life 200 gives 50 * 255 / 75 = 170. Update frees a wave past 250, so
  // the result does not go negative in drawing.
  return (kLastLife - life) * 255 / 75;
}

void CSeaTide::Draw(int x0, int y0, int x1, int y1, DWORD light) const {
  GUARD("CSeaTide::Draw");
  if (IsFree() || !g_pGraphic) return;
  if (m_nX + kTideDrawMargin <= x0 || m_nX - kTideDrawMargin >= x1 || m_nY + kTideDrawMargin <= y0 ||
      m_nY - kTideDrawMargin >= y1) {
    return;
  }
  CTexture* picture = ViewTex(0, VIEW_PACK_EFFECT, kTidePicture);
  if (!picture) return;
  g_pGraphic->DrawSeaTideTexture(static_cast<float>(m_nX - x0), static_cast<float>(m_nY - y0), picture,
                                 Alpha(m_nLife), static_cast<float>(m_nPhase), m_byDir, light);
}

bool CSeaTideList::InitTideBuffer(int count) {
  GUARD("CSeaTideList::InitTideBuffer");
  if (count < 0) return false;
  m_pTides.reset(new (std::nothrow) CSeaTide[static_cast<size_t>(count)]);
  m_nCount = m_pTides ? count : 0;
  return m_pTides != nullptr;
}

void CSeaTideList::NewTide(int motion, int phase, int x, int y, int dir, int cellX, int cellY) {
  GUARD("CSeaTideList::NewTide");
  if (!m_pTides || m_nCount <= 0) return;
  CSeaTide* slot = nullptr;
  CSeaTide* oldest = &m_pTides[0];
  for (int i = 0; i < m_nCount && !slot; i++) {
    if (m_pTides[i].IsFree()) slot = &m_pTides[i];
    // Matters only when no slot is free, since finding one ends the loop.
    if (m_pTides[i].m_nLife > oldest->m_nLife) oldest = &m_pTides[i];
  }
  (slot ? slot : oldest)->Start(motion, phase, x, y, dir, cellX, cellY);
}

void CSeaTideList::UpdateDraw(int tx, int ty, int x0, int y0, int x1, int y1, DWORD light) {
  GUARD("CSeaTideList::UpdateDraw");
  if (!m_pTides) return;
  for (int i = 0; i < m_nCount; i++) {
    CSeaTide& tide = m_pTides[i];
    if (tide.IsFree()) continue;
    tide.Update(tx, ty);
    // Update may have just freed the wave; Draw then returns at once.
    tide.Draw(x0, y0, x1, y1, light);
  }
}
