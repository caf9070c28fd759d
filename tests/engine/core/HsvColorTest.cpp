/*
 * Checks a colour object that converts between packed 16-bit or 32-bit colours, separate channels
 * and hue, saturation and value, and the lookup tables that recolour 12-bit colours through it.
 * The packed setters fill the channels, RGBToHSV derives the HSV fields from them, the adjustments
 * change those fields, and HSVToRGB writes the channels back. Each conversion is an explicit call,
 * so the two sets of fields agree only after it.
 */
#include "engine/core/HsvColor.h"

#include <gtest/gtest.h>

#include "engine/core/RecolorTables.h"

namespace {

TEST(HsvColor, NibblesAndBytesRoundTrip) {
  CHsvColor c;
  EXPECT_EQ(c.m_wColor, 0xF666);
  c.SetA4R4G4B4(0x8F3C);
  // Each nibble becomes the high half of its byte with a zero low half: 8, F, 3, C give 80, F0,
  // 30, C0.
  EXPECT_EQ(c.GetARGB(), 0x80F030C0u);
  EXPECT_EQ(c.GetA4R4G4B4(), 0x8F3C);
  c.SetARGB(0x12345678);
  EXPECT_EQ(c.GetARGB(), 0x12345678u);
  // Packing keeps the high nibble of each byte, so 12 34 56 78 becomes 1357 and the low halves are
  // lost.
  EXPECT_EQ(c.GetA4R4G4B4(), 0x1357);
}

TEST(HsvColor, RgbToHsvFollowsTheMaximumChannel) {
  struct Case {
    uint32_t argb;
    float hue, saturation, value;
  } cases[] = {
      {0xFF000000, 0, 0, 0},                   // black: all zero
      {0xFF808080, 0, 0, 128 / 255.0f},        // grey: no hue, no saturation
      {0xFFF00000, 0, 1, 240 / 255.0f},        // red
      {0xFF00F000, 120, 1, 240 / 255.0f},      // green
      {0xFF0000F0, 240, 1, 240 / 255.0f},      // blue
      {0xFFF00040, 344, 1, 240 / 255.0f},      // red above blue: -16 wraps
      {0xFFF0F000, 60, 1, 240 / 255.0f},       // red wins a tie with green
      {0xFF4080C0, 210, 128 / 192.0f, 192 / 255.0f},
  };
  // The last case worked out: the channels are 64, 128, 192, so blue is the maximum and the spread
  // is 128. The hue is 240 + 60 * (64 - 128) / 128 = 210.
  for (const Case& c : cases) {
    CHsvColor hsv;
    hsv.SetARGB(c.argb);
    hsv.RGBToHSV();
    EXPECT_FLOAT_EQ(hsv.m_fHue, c.hue) << std::hex << c.argb;
    EXPECT_FLOAT_EQ(hsv.m_fSaturation, c.saturation) << std::hex << c.argb;
    EXPECT_FLOAT_EQ(hsv.m_fValue, c.value) << std::hex << c.argb;
  }
}

TEST(HsvColor, HsvToRgbCoversEverySectorAndWrapsTheHue) {
  struct Case {
    float hue, saturation, value;
    int r, g, b;
  } cases[] = {
      {0, 1, 1, 255, 0, 0},      {60, 1, 1, 255, 255, 0},    {120, 1, 1, 0, 255, 0},
      {180, 1, 1, 0, 255, 255},  {240, 0.5f, 1, 127, 127, 255}, {330, 1, 1, 255, 0, 127},
      {90, 1, 1, 127, 255, 0},   {360, 1, 1, 255, 0, 0},     {-30, 1, 1, 255, 0, 127},
      {45, 0, 0.5f, 127, 127, 127},
  };
  // Channels are truncated, not rounded: 255 * 0.5 = 127.5 gives 127. A hue of -30 is taken as
  // 330, and 360 as 0.
  for (const Case& c : cases) {
    CHsvColor hsv;
    hsv.m_fHue = c.hue;
    hsv.m_fSaturation = c.saturation;
    hsv.m_fValue = c.value;
    hsv.HSVToRGB();
    EXPECT_EQ(hsv.m_byRed, c.r) << c.hue;
    EXPECT_EQ(hsv.m_byGreen, c.g) << c.hue;
    EXPECT_EQ(hsv.m_byBlue, c.b) << c.hue;
  }
}

TEST(HsvColor, AdjustmentsWrapAndClamp) {
  CHsvColor hsv;
  hsv.m_fHue = 350;
  hsv.AddHue(35);
  EXPECT_FLOAT_EQ(hsv.m_fHue, 25);
  // 25 - 155 = -130, which wraps to 230; adding 130 then lands on 360, which must become 0.
  hsv.AddHue(-155);
  EXPECT_FLOAT_EQ(hsv.m_fHue, 230);
  hsv.AddHue(130);
  EXPECT_FLOAT_EQ(hsv.m_fHue, 0);

  hsv.m_fSaturation = 0.2f;
  hsv.AddSaturation(-0.3f);
  EXPECT_FLOAT_EQ(hsv.m_fSaturation, 0);
  hsv.AddSaturation(1.5f);
  EXPECT_FLOAT_EQ(hsv.m_fSaturation, 1);

  hsv.m_fValue = 0.25f;
  hsv.AdjustValue(0.0000001f);
  EXPECT_FLOAT_EQ(hsv.m_fValue, 0.25f);
  // The value is raised to 1 / (1 + amount): 0.25 to the power 1/2 is 0.5, and with -0.5 the power
  // is 2, which brings 0.25 back.
  hsv.AdjustValue(1);  // square root
  EXPECT_FLOAT_EQ(hsv.m_fValue, 0.5f);
  hsv.AdjustValue(-0.5f);  // square
  EXPECT_FLOAT_EQ(hsv.m_fValue, 0.25f);
}

class RecolorTables : public ::testing::Test {
 protected:
  // The tables are shared by the whole program, so they are freed after each test; the next call
  // to GetRecolorTable has to provide them again.
  void TearDown() override { FreeRecolorTables(); }
};

TEST_F(RecolorTables, GreysAreUnchangedInEveryTable) {
  for (int t = 0; t < RECOLOR_TABLE_COUNT; ++t) {
    const uint16_t* table = GetRecolorTable(t);
    ASSERT_NE(table, nullptr);
    for (int n = 0; n < 16; ++n) {
      // Repeats the nibble in all three channels, so n = 5 gives 0x555. The table index has no
      // alpha nibble.
      int grey = n << 8 | n << 4 | n;
      EXPECT_EQ(table[grey], grey) << t;
    }
  }
  EXPECT_EQ(GetRecolorTable(-1), nullptr);
  EXPECT_EQ(GetRecolorTable(8), nullptr);
}

// Worked from the HSV rule: e.g. table 0 on red 0xF00: hue 0 + 35, saturation
// 1 - 0.1, value (240/255)^(1/0.9) = 0.9349; sector 0 gives
// (238.4, 149.0, 23.8) -> nibbles E, 9, 1.
TEST_F(RecolorTables, ColoursFollowEachTablesShift) {
  struct Case {
    int table;
    uint16_t color, expected;
  } cases[] = {
      {0, 0xF00, 0xE91}, {0, 0xFA4, 0xDE5}, {0, 0x840, 0x670}, {1, 0xF00, 0x8E3}, {1, 0xFA4, 0x7E8},
      {1, 0x840, 0x172}, {2, 0xF00, 0x3E8}, {2, 0xFA4, 0x7EE}, {2, 0x840, 0x177}, {3, 0xF00, 0x4AF},
      {3, 0xFA4, 0x88F}, {3, 0x840, 0x228}, {4, 0xF00, 0x64F}, {4, 0xFA4, 0xD8F}, {4, 0x840, 0x628},
      {5, 0xF00, 0xF3A}, {5, 0xFA4, 0xF77}, {5, 0x840, 0x912}, {6, 0xF00, 0xF04}, {6, 0x00F, 0x04F},
      {6, 0xFA4, 0xF74}, {7, 0xF00, 0xEAC}, {7, 0xFA4, 0xEEE}, {7, 0x840, 0x644},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetRecolorTable(c.table)[c.color], c.expected) << c.table << " " << std::hex << c.color;
  }
}

TEST_F(RecolorTables, RecolourKeepsTheAlphaNibble) {
  // These are the shifts of table 0, so F00 again becomes E91 while the alpha 7 passes through.
  EXPECT_EQ(CHsvColor::RecolorA4R4G4B4(0x7F00, 35, -0.1f, -0.1f), 0x7E91);
  // A grey is left alone even by the value shift, which would otherwise darken 0x888 to 0x777.
  EXPECT_EQ(CHsvColor::RecolorA4R4G4B4(0x7888, 35, -0.1f, -0.1f), 0x7888);
}

}  // namespace
