// CLight: the light map of the world view; CWeather: rain and the other
// weather kinds. The frame loop and start-up use what is declared here.
#pragma once

#include "platform/win32/Types.h"

class CLight {
 public:
  BYTE m_bEnable = 1;          // first member: the renderer draws no light map while 0
  DWORD m_dwAmbient = 0xFFFFFFFF;
  int m_nWidth = 0, m_nHeight = 0, m_nMargin = 0;

  void Init(int width, int height, int margin);
  void SetEnable(int on) { m_bEnable = on ? 1 : 0; }
  void SetAmbient(DWORD colour) { m_dwAmbient = colour; }
  void AddLitRect(const RECT* rect);
  void Render() {}
  // Frees the table the light maps share (freed with the game objects).
  static void FreeSharedTable();
};

class CWeather {
 public:
  int m_nWidth = 0, m_nHeight = 0;
  int m_nKind = 0;
  void Init(int width, int height);
  void SetWeather(int kind) { m_nKind = kind; }
};

extern CLight* g_pLight;
extern CWeather* g_pWeather;
