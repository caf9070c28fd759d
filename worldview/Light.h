// CLight: the light map of the world view; CWeather: rain and the other
// weather kinds. The frame loop and start-up use what is declared here.
#pragma once

#include "engine/gfx/SceneLight.h"
#include "platform/win32/Types.h"

// The enabled flag and the ambient colour come first: the renderer reads them
// (as the scene light) to draw the light map and the tint.
class CLight : public SSceneLight {
 public:
  CLight();
  ~CLight();
  CLight(const CLight&) = delete;
  CLight& operator=(const CLight&) = delete;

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
