/*
 * Keeps the scene's ambient colour and a lock over it: LockAmbient saves the earlier colour,
 * SetAmbient is ignored while the lock holds, and UnlockAmbient puts the saved colour back.
 */
#include "worldview/Light.h"

CLight* g_pLight = nullptr;
CWeather* g_pWeather = nullptr;

CLight::CLight() { g_pSceneLight = this; }

CLight::~CLight() {
  // Another light may have registered itself since, and its pointer must stay.
  if (g_pSceneLight == this) g_pSceneLight = nullptr;
}

void CLight::Init(int width, int height, int margin) {
  m_nWidth = width;
  m_nHeight = height;
  m_nMargin = margin;
}

void CLight::AddLitRect(const RECT*) {}

void CLight::SetAmbient(DWORD colour) {
  if (m_AmbientLock.bLocked) return;
  m_dwAmbient = colour;
  m_bDirty = 1;
}

void CLight::LockAmbient(DWORD colour, int lock) {
  SLockRecord& r = m_AmbientLock;
  if (!(r.bLocked && !lock)) {
    r.bLocked = lock ? 1 : 0;
    // Only the first call saves, so locking twice still restores the colour from before both.
    if (!r.bHasSaved) {
      r.dwSaved = m_dwAmbient;
      r.bHasSaved = 1;
    }
  }
  m_dwAmbient = colour;
}

void CLight::UnlockAmbient(int force) {
  SLockRecord& r = m_AmbientLock;
  if ((r.bLocked && !force) || !r.bHasSaved) return;
  m_dwAmbient = r.dwSaved;
  r = SLockRecord{};
}

void CLight::FreeSharedTable() {}

