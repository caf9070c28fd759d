/*
 * Counts draws per size class and sums their bytes while a frame is open; the sums in m_nIO cover
 * one frame and are not folded into totals.
 */
#include "engine/core/FrameStats.h"

CFrameStats g_FrameStats;

void CFrameStats::BeginFrame() {
  m_nPaused = 0;
  m_nIO[0] = 0;
  m_nIO[1] = 0;
  for (int i = 0; i < FRAMESTATS_CLASSES; ++i) m_nFrame[i] = 0;
}

void CFrameStats::EndFrame() {
  ++m_nFrameCount;
  m_nPaused = 1;
  for (int i = 0; i < FRAMESTATS_CLASSES; ++i) {
    m_nTotal[i] += m_nFrame[i];
    if (m_nFrame[i] > m_nMax[i]) m_nMax[i] = m_nFrame[i];
  }
}

void CFrameStats::CountTileDraw(int sizeClass, uint64_t drawnBytes, uint64_t poolBytes) {
  if (m_nPaused != 0 || sizeClass < 0 || sizeClass >= FRAMESTATS_CLASSES) return;
  m_nIO[0] += drawnBytes;
  m_nIO[1] += poolBytes;
  ++m_nFrame[sizeClass];
}

uint64_t CFrameStats::GetAverage(int sizeClass) const {
  if (m_nFrameCount == 0 || sizeClass < 0 || sizeClass >= FRAMESTATS_CLASSES) return 0;
  // Whole-number division drops the rest: 7 draws over 2 closed frames give 3.
  return m_nTotal[sizeClass] / m_nFrameCount;
}
