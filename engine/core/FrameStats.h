// Drawing statistics of one frame for the profiler overlay. The renderer adds
// to the per-frame counters while the frame is open (between BeginFrame and
// EndFrame); EndFrame folds them into totals and maxima.
#pragma once

#include <cstdint>

// Pool texture size classes: 256x256, 128x128, 64x256, 64x64, 32x32, 256x16,
// 128x16 and one spare class.
constexpr int FRAMESTATS_CLASSES = 8;

class CFrameStats {
 public:
  void BeginFrame();
  void EndFrame();

  // One pooled sprite draw of a tile of the given size class: the drawn bytes
  // go to the first IO counter, the class's pool texture bytes to the second.
  // Nothing while the frame is closed or for a class outside 0..7.
  void CountTileDraw(int sizeClass, uint64_t drawnBytes, uint64_t poolBytes);

  // Average per closed frame of a class's counter; 0 before the first frame.
  uint64_t GetAverage(int sizeClass) const;

  int m_nPaused = 0;                 // the counters move only while this is 0
  int m_nAvail = 0;                  // texture memory figures written by the renderer
  int m_nAlloc = 0;
  uint64_t m_nFrameCount = 0;
  uint64_t m_nIO[2] = {};
  uint64_t m_nFrame[FRAMESTATS_CLASSES] = {};
  uint64_t m_nTotal[FRAMESTATS_CLASSES] = {};
  uint64_t m_nMax[FRAMESTATS_CLASSES] = {};
};

extern CFrameStats g_FrameStats;
