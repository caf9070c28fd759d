/*
 * Shifts the colour of 4-bit-per-channel pixels in hue, saturation and value. RecolorA4R4G4B4 runs
 * the whole path: unpack to bytes, RGBToHSV, the three adjustments, HSVToRGB, pack. The byte
 * fields and the HSV fields are separate copies of the colour, so a change to one side reaches the
 * other only through the matching conversion. Alpha takes no part in the conversions and passes
 * through.
 */
#include "engine/core/HsvColor.h"

#include <cmath>

CHsvColor::CHsvColor()
    : m_fHue(0), m_fSaturation(0), m_fValue(0), m_byRed(0), m_byGreen(0), m_byBlue(0), m_byAlpha(0), m_wColor(0xF666) {}

// Each 4-bit channel lands in the high half of its byte, so 0xF becomes 240, not 255, and white
// gets a value of about 0.94.
void CHsvColor::SetA4R4G4B4(uint16_t color) {
  m_wColor = color;
  m_byAlpha = static_cast<uint8_t>(((color >> 12) & 0xF) << 4);
  m_byRed = static_cast<uint8_t>(((color >> 8) & 0xF) << 4);
  m_byGreen = static_cast<uint8_t>(((color >> 4) & 0xF) << 4);
  m_byBlue = static_cast<uint8_t>((color & 0xF) << 4);
}

uint16_t CHsvColor::GetA4R4G4B4() {
  m_wColor = static_cast<uint16_t>((m_byAlpha >> 4) << 12 | (m_byRed >> 4) << 8 | (m_byGreen >> 4) << 4 | m_byBlue >> 4);
  return m_wColor;
}

void CHsvColor::SetARGB(uint32_t color) {
  m_byAlpha = static_cast<uint8_t>(color >> 24);
  m_byRed = static_cast<uint8_t>(color >> 16);
  m_byGreen = static_cast<uint8_t>(color >> 8);
  m_byBlue = static_cast<uint8_t>(color);
}

uint32_t CHsvColor::GetARGB() const {
  return static_cast<uint32_t>(m_byAlpha) << 24 | static_cast<uint32_t>(m_byRed) << 16 |
         static_cast<uint32_t>(m_byGreen) << 8 | m_byBlue;
}

void CHsvColor::RGBToHSV() {
  int r = m_byRed, g = m_byGreen, b = m_byBlue;
  int max = r, min = r;
  if (g > max) max = g;
  if (b > max) max = b;
  if (g < min) min = g;
  if (b < min) min = b;
  // Black has no hue or saturation, and leaving here avoids the division by max below.
  if (max == 0) {
    m_fHue = m_fSaturation = m_fValue = 0;
    return;
  }
  float range = static_cast<float>(max - min);
  m_fValue = max / 255.0f;
  m_fSaturation = range / max;
  if (max == min) {
    m_fHue = 0;
  } else if (max == r) {
    m_fHue = (g - b) * 60.0f / range;
  } else if (max == g) {
    m_fHue = (b - r) * 60.0f / range + 120.0f;
  } else {
    m_fHue = (r - g) * 60.0f / range + 240.0f;
  }
  // Negative only when red is largest and blue exceeds green: (240, 0, 120) gives -30, stored as
  // 330.
  if (m_fHue < 0) m_fHue += 360.0f;
}

void CHsvColor::HSVToRGB() {
  float hue = std::fmod(m_fHue, 360.0f);
  if (hue < 0) hue += 360.0f;
  // Adding 360 to a tiny negative hue can round to exactly 360, which would be a seventh sector.
  if (hue >= 360.0f) hue = 0;
  float h = hue / 60.0f;
  int sector = static_cast<int>(h);
  float f = h - sector;
  float v = m_fValue, s = m_fSaturation;
  float p = v * (1 - s);
  float q = v * (1 - s * f);
  float t = v * (1 - s * (1 - f));
  // One row per 60 degrees: p is the lowest channel, q falls and t rises across the sector. Hue 90
  // at full saturation and value is sector 1 with f 0.5, giving (127, 255, 0).
  float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  if (sector > 5) sector = 5;
  m_byRed = static_cast<uint8_t>(rgb[sector][0] * 255);
  m_byGreen = static_cast<uint8_t>(rgb[sector][1] * 255);
  m_byBlue = static_cast<uint8_t>(rgb[sector][2] * 255);
}

void CHsvColor::AddHue(float degrees) {
  m_fHue = std::fmod(m_fHue + degrees, 360.0f);
  if (m_fHue < 0) m_fHue += 360.0f;
  if (m_fHue >= 360.0f) m_fHue = 0;
}

void CHsvColor::AddSaturation(float amount) {
  m_fSaturation += amount;
  if (m_fSaturation < 0) m_fSaturation = 0;
  if (m_fSaturation > 1) m_fSaturation = 1;
}

void CHsvColor::AdjustValue(float x) {
  if (std::fabs(x) < 0.000001f) return;
  m_fValue = std::pow(m_fValue, 1.0f / (1.0f + x));
  if (m_fValue < 0) m_fValue = 0;
  if (m_fValue > 1) m_fValue = 1;
}

uint16_t CHsvColor::RecolorA4R4G4B4(uint16_t color, float hueShift, float saturationShift, float valueAdjust) {
  int r = (color >> 8) & 0xF, g = (color >> 4) & 0xF, b = color & 0xF;
  // A grey has hue 0, so a positive saturation shift would tint it red.
  if (r == g && g == b) return color;
  CHsvColor hsv;
  hsv.SetA4R4G4B4(color);
  hsv.RGBToHSV();
  hsv.AddHue(hueShift);
  hsv.AddSaturation(saturationShift);
  hsv.AdjustValue(valueAdjust);
  hsv.HSVToRGB();
  return hsv.GetA4R4G4B4();
}
