// CLight: the light map of the world view; CWeather: rain and the other
// weather kinds. The frame loop and start-up use what is declared here.
#pragma once

#include "engine/gfx/SceneLight.h"
#include "worldview/SeaTide.h"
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

class CWeather {
 public:
  int m_nWidth = 0, m_nHeight = 0;
  int m_nKind = 0;             // 0 none, 1 rain, 2 clouds, 3 (nothing drawn), 11-18 petals and flakes
  int m_nCloudStrength = 0;    // from the weather message
  DWORD m_dwCloudColour = 0xFFFFFFFF;
  int m_nFactor = 10;          // the animation factor of kind 3
  int m_nActive = 0;           // 1: drawn even with the "Weather" setting off
  CSeaTideList m_SeaTide;      // the shore waves, 32 of them
  void Init(int width, int height);
  // Kind 0 also clears the active flag; the particles come with the world view.
  void SetWeather(int kind);
  void SetClouds(int strength, DWORD colour) {
    m_nCloudStrength = strength;
    m_dwCloudColour = colour;
  }
  // The animation factor: (value + 100) x 10 / 100.
  void SetFactor(int value) { m_nFactor = (value + 100) * 10 / 100; }
  // One layer over the world around the world point (x, y): the background
  // (layer 1) before the objects, the foreground (0) after the figures, which
  // takes the object passes' first column and row and their screen corner.
  // Nothing is drawn until the weather's particles are built.
  void Draw(int, int, int, int, int, int, int) {}
};

extern CLight* g_pLight;
extern CWeather* g_pWeather;
