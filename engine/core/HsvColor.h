// A colour in both RGB bytes and HSV (hue in degrees 0-360, saturation and
// value 0-1), for recolouring interface pictures.
#pragma once

#include <cstdint>

class CHsvColor {
 public:
  CHsvColor();

  void SetA4R4G4B4(uint16_t color);
  uint16_t GetA4R4G4B4();
  void SetARGB(uint32_t color);
  uint32_t GetARGB() const;

  void RGBToHSV();
  void HSVToRGB();
  void AddHue(float degrees);
  void AddSaturation(float amount);
  // value := value^(1 / (1 + x)): positive x brightens, negative darkens.
  void AdjustValue(float x);

  // Greys come back unchanged; other colours are shifted in HSV.
  static uint16_t RecolorA4R4G4B4(uint16_t color, float hueShift, float saturationShift, float valueAdjust);

  float m_fHue;
  float m_fSaturation;
  float m_fValue;
  uint8_t m_byRed;
  uint8_t m_byGreen;
  uint8_t m_byBlue;
  uint8_t m_byAlpha;
  uint16_t m_wColor;
};
