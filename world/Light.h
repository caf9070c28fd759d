// CLight: the light map of the world view; with it the weather
// (world/Weather.h). The frame loop and start-up use what is declared here.
#pragma once

#include "engine/gfx/SceneLight.h"
#include "world/Weather.h"
#include "platform/win32/Types.h"

// The scene's light: a switch, the ambient colour and a grid of colours over
// the screen in cells of 8 x 4 pixels. The switch and the ambient come first:
// the renderer reads them (as the scene light) to draw the light map and the
// tint. The house scene locks both while the player is inside, so that the
// server's day light and the "Light" setting wait until the house is left.
class CLight : public SSceneLight {
 public:
  static constexpr int kGridColumns = 135, kGridRows = 177;
  static constexpr int kMaxColumns = 132, kMaxRows = 173;
  static constexpr int kCellWidth = 8, kCellHeight = 4;

  CLight();
  ~CLight();
  CLight(const CLight&) = delete;
  CLight& operator=(const CLight&) = delete;

  int m_nColumns = 0, m_nRows = 0;  // the used part of the grid

  // Columns (width + step) / 8 + 1 and rows (height + step) / 4 + 1, within
  // the grid.
  bool Init(int width, int height, int step);
  // Nothing while the switch is locked; switching off fills the grid with
  // the ambient colour.
  void SetEnable(int on);
  // Nothing while the ambient is locked; otherwise the colour is taken and
  // the grid is refilled at the next Render.
  void SetAmbient(DWORD colour);
  // The value is always stored; a lock keeps the value before it, which the
  // unlock puts back (unless the lock holds and `force` is 0). Locking the
  // switch off leaves the grid as it is.
  void LockEnable(int on, int lock);
  void UnlockEnable(int force);
  void LockAmbient(DWORD colour, int lock);
  void UnlockAmbient(int force);
  bool IsAmbientLocked() const { return m_AmbientLock.bLocked != 0; }
  BYTE m_bDirty = 0;
  // Start-up's lit areas; nothing is lit by area.
  void AddLitRect(const RECT* rect);
  // Fills the grid with the ambient when the switch is on and it changed.
  void Render();
  // The colour of the cell under a screen point, within the used grid.
  DWORD GetLight(int x, int y) const;
  // Frees the table the light maps share (freed with the game objects).
  static void FreeSharedTable();

 private:
  struct SLockRecord {
    DWORD dwSaved = 0;
    BYTE bLocked = 0;
    BYTE bHasSaved = 0;
  };
  // Updates the record for a change of `current`: unless it holds and
  // `lock` is 0, it takes the lock and saves the value before the first change.
  static void NoteLock(SLockRecord& record, int lock, DWORD current);
  // True (and the record cleared, the saved value in `out`) when it may be put back.
  static bool TakeSaved(SLockRecord& record, int force, DWORD& out);
  void Fill(DWORD colour);

  DWORD m_Grid[kGridColumns * kGridRows] = {};  // column-major: cell (c, r) at c x 177 + r
  SLockRecord m_AmbientLock, m_EnableLock;
};

extern CLight* g_pLight;
extern CWeather* g_pWeather;
