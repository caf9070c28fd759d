/*
 * Checks per-frame draw counters that accept counts between BeginFrame and EndFrame, and the
 * totals, maxima and averages that EndFrame builds from them. BeginFrame clears the per-frame
 * numbers, while the folded ones carry on across frames.
 */
#include "engine/core/FrameStats.h"

#include <gtest/gtest.h>

TEST(FrameStats, CountsOnlyWhileTheFrameIsOpen) {
  CFrameStats stats;
  stats.BeginFrame();
  stats.CountTileDraw(0, 512, 131072);
  stats.CountTileDraw(0, 100, 131072);
  stats.CountTileDraw(4, 8, 2048);
  stats.CountTileDraw(8, 1, 1);   // no such class
  stats.CountTileDraw(-1, 1, 1);
  // The sums run over all valid classes: 512 + 100 + 8 = 620, and 131072 + 131072 + 2048 = 264192.
  EXPECT_EQ(stats.m_nIO[0], 620u);
  EXPECT_EQ(stats.m_nIO[1], 264192u);
  EXPECT_EQ(stats.m_nFrame[0], 2u);
  EXPECT_EQ(stats.m_nFrame[4], 1u);
  stats.EndFrame();
  stats.CountTileDraw(0, 512, 131072);  // closed: ignored
  EXPECT_EQ(stats.m_nFrame[0], 2u);
  EXPECT_EQ(stats.m_nIO[0], 620u);
}

TEST(FrameStats, EndFrameFoldsTotalsMaximaAndAverages) {
  CFrameStats stats;
  const int drawsPerFrame[] = {3, 7, 2};
  for (int draws : drawsPerFrame) {
    stats.BeginFrame();
    EXPECT_EQ(stats.m_nFrame[1], 0u);
    EXPECT_EQ(stats.m_nIO[0], 0u);
    for (int i = 0; i < draws; ++i) stats.CountTileDraw(1, 10, 32768);
    stats.EndFrame();
  }
  EXPECT_EQ(stats.m_nFrameCount, 3u);
  EXPECT_EQ(stats.m_nTotal[1], 12u);
  EXPECT_EQ(stats.m_nMax[1], 7u);
  // 3 + 7 + 2 = 12 draws over 3 frames give 4.
  EXPECT_EQ(stats.GetAverage(1), 4u);
  EXPECT_EQ(stats.GetAverage(0), 0u);
  // With no finished frame the average is 0 instead of a division by zero.
  EXPECT_EQ(CFrameStats().GetAverage(1), 0u);
}
