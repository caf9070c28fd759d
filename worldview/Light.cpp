#include "worldview/Light.h"

CLight* g_pLight = nullptr;
CWeather* g_pWeather = nullptr;

CLight::CLight() { g_pSceneLight = this; }

CLight::~CLight() {
  if (g_pSceneLight == this) g_pSceneLight = nullptr;
}

void CLight::Init(int width, int height, int margin) {
  m_nWidth = width;
  m_nHeight = height;
  m_nMargin = margin;
}

void CLight::AddLitRect(const RECT*) {}

void CLight::FreeSharedTable() {}

void CWeather::Init(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
}
