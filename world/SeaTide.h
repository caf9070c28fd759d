// CSeaTide and CSeaTideList: the waves that run along the shores of the map.
// The world view's ground pass starts a wave on a shore tile (and marks the
// tile so that it waits for its wave to end); once a frame the list moves and
// draws every running wave. The list belongs to the weather and lives for the
// whole run.
#pragma once

#include <memory>

#include "platform/win32/Types.h"

class CSeaTide {
 public:
  static constexpr int kFreeLife = -1;
  static constexpr int kLastLife = 250;

  int m_nMotion = 0;  // 0 runs up the beach and back, 1 rolls outwards
  int m_nPhase = 0;   // animation phase handed to the renderer
  int m_nBaseX = 0, m_nBaseY = 0;
  int m_nX = 0, m_nY = 0;
  int m_nCellX = 0, m_nCellY = 0;
  int m_nLife = kFreeLife;  // -1 free, else 0-250 counting up
  BYTE m_byDir = 0;         // 0 up, clockwise to 7 up-left

  bool IsFree() const { return m_nLife < 0; }
  void Start(int motion, int phase, int x, int y, int dir, int cellX, int cellY);
  // One step, around the view's centre tile (tx, ty).
  void Update(int tx, int ty);
  // (x0, y0): the world point at the screen's top-left; (x1, y1): the right
  // and bottom world limits of the drawn map.
  void Draw(int x0, int y0, int x1, int y1, DWORD light) const;
  // Frees the slot and the spawning tile's mark.
  void LifeOver();
  // 0 at life 0 and 250, fully opaque from 75 to 175.
  static int Alpha(int life);
};

class CSeaTideList {
 public:
  static constexpr int kDefaultTides = 32;

  CSeaTideList() { InitTideBuffer(kDefaultTides); }
  bool InitTideBuffer(int count);
  // Starts a wave in the first free slot, else in the oldest one.
  void NewTide(int motion, int phase, int x, int y, int dir, int cellX, int cellY);
  void UpdateDraw(int tx, int ty, int x0, int y0, int x1, int y1, DWORD light);

  int Count() const { return m_nCount; }
  CSeaTide* Tides() { return m_pTides.get(); }

 private:
  int m_nCount = 0;
  std::unique_ptr<CSeaTide[]> m_pTides;
};
