// CLight: the light map of the world view; with it the weather
// (worldview/Weather.h). The frame loop and start-up use what is declared here.
#pragma once

#include "engine/gfx/SceneLight.h"
#include "worldview/Weather.h"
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
  // Nothing while the ambient is locked (inside a house); otherwise the
  // colour is taken and the grid is refilled at the next Render.
  void SetAmbient(DWORD colour);
  // The value is always stored; a lock keeps the colour before it, which
  // UnlockAmbient puts back (unless the lock holds and `force` is 0).
  void LockAmbient(DWORD colour, int lock);
  void UnlockAmbient(int force);
  bool IsAmbientLocked() const { return m_AmbientLock.bLocked != 0; }
  BYTE m_bDirty = 0;
  void AddLitRect(const RECT* rect);
  void Render() {}
  // The light at a screen point; the ambient colour until the grid is lit.
  DWORD GetLight(int, int) const { return m_dwAmbient; }
  // Frees the table the light maps share (freed with the game objects).
  static void FreeSharedTable();

 private:
  struct SLockRecord {
    DWORD dwSaved = 0;
    BYTE bLocked = 0;
    BYTE bHasSaved = 0;
  };
  SLockRecord m_AmbientLock;
};

extern CLight* g_pLight;
extern CWeather* g_pWeather;
