/*
 * Checks how numbers become grouped text, how seconds become a time span in words, and how the top
 * of a chart is chosen from its values. Each test walks a local table and makes one call per row,
 * so another edge case is another row. The rows do not build on each other.
 */
#include "engine/core/NumberFormat.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(NumberFormat, FormatThousandsGroupsDigitsFromTheRight) {
  struct Case {
    int64_t value;
    int group;
    int radix;
    const char* text;
  } cases[] = {
      {0, 3, 10, "0"},
      {999, 3, 10, "999"},
      {1000, 3, 10, "1,000"},
      {100000, 3, 10, "100,000"},
      {1234567, 3, 10, "1,234,567"},
      {-1234567, 3, 10, "-1,234,567"},
      {INT_MIN, 3, 10, "-2,147,483,648"},
      {INT_MAX, 3, 10, "2,147,483,647"},
      {255, 4, 2, "1111,1111"},
      {-1, 3, 16, "ff,fff,fff"},  // other radices are unsigned
      {12345, 0, 10, "12345"},
      {4000000000u, 3, 10, "4,000,000,000"},  // u32 funds stay positive
  };
  // The 64-bit value holds both INT_MIN and 4000000000 without a sign change. A group of 0 turns
  // the separators off.
  for (const Case& c : cases) EXPECT_STREQ(FormatThousands(c.value, c.group, c.radix), c.text) << c.value;
  EXPECT_STREQ(FormatThousands(5000), "5,000");
}

TEST(NumberFormat, FormatTimeSpanJoinsTheNonZeroParts) {
  struct Case {
    int seconds;
    bool withSeconds;
    const char* text;
  } cases[] = {
      {30, false, "1分"},
      {30, true, "30秒"},
      {0, false, "1分钟"},
      {0, true, "1分钟"},
      {90061, true, "1天1小时1分1秒"},
      {90061, false, "1天1小时1分"},
      {3600, false, "1小时"},
      {3630, false, "1小时1分"},   // leftover seconds of a span with no minutes
      {3690, false, "1小时1分"},
      {86400 * 3 + 59 * 60, true, "3天59分"},
  };
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Without seconds, a remainder becomes a
  // minute only if there are no minutes yet: 3630 gains one, 3690 just loses its 30.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeSpan(c.seconds, c.withSeconds), c.text) << c.seconds << " " << c.withSeconds;
  }
}

TEST(NumberFormat, ChartScaleRoundsUpToTheNextStep) {
  struct Case {
    std::vector<DWORD> values;
    DWORD max;
  } cases[] = {
      {{}, 100},         {{0}, 100},        {{99}, 100},      {{100}, 200},
      {{150}, 200},      {{3, 499, 7}, 500}, {{4999}, 5000},   {{9999}, 10000},
      {{10000}, 20000},  {{12345}, 20000},  {{25001}, 30000},
      {{3000000000u}, 3000010000u},  // above 2^31: no sign turns
      {{UINT32_MAX}, UINT32_MAX},    // the next step would pass the top
  };
  // A value already on a step moves to the next, so 100 gives 200 and 10000 gives 20000.
  for (const Case& c : cases) EXPECT_EQ(GetChartMax(c.values), c.max);
}
