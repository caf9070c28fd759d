// CWeather: the weather of the current map, drawn in screen space: rain with
// splashes, drifting clouds and falling petals or flakes. One global object
// made at start; it also owns the shore waves. The server picks the kind; the
// world view draws a background layer before the figures and a foreground
// layer after them.
#pragma once

#include "engine/gfx/Graphic.h"
#include "platform/win32/Types.h"
#include "world/SeaTide.h"

class CTexture;

class CWeather {
 public:
  static constexpr int kMaxParticles = 300;

  // One drop or petal. Rain uses the line's end offset; petals the frame
  // counter, picture variant, size and frame divisor.
  struct SParticle {
    int x, y;
    int t;  // rain: life; petals: state (below 0 waiting, 0 start, 1-149 on the ground, 150+ falling)
    int vx, vy;
    int endDx, endDy;
    int frame, variant, size, divisor;
  };

  int m_nWidth = 0, m_nHeight = 0;
  int m_nKind = 0;  // 0 none, 1 rain, 2 clouds, 3 (nothing drawn), 11-18 petals and flakes
  int m_nCount = 0;
  int m_nLife = 0;
  int m_nSpawnChance = 20;
  BYTE m_bPaused = 0;
  int m_nSpeedFactor = 45;
  int m_nWind = -23;
  int m_nDropLength = 120;
  int m_nCloudStrength = 0;
  DWORD m_dwCloudColour = 0xFFFFFFFF;
  int m_nLastX = 0, m_nLastY = 0;
  int m_nActive = 0;  // 1: drawn even with the "Weather" setting off
  int m_nFactor = 10;  // the animation factor of kind 3 (not drawn)
  int m_nRainClock = 0;  // foreground rain frames; every 3,000 the rain changes
  SParticle m_Particles[kMaxParticles] = {};
  CSeaTideList m_SeaTide;  // the shore waves, 32 of them

  bool Init(int width, int height);
  // Kind 0 also clears the active flag.
  void SetWeather(int kind);
  void SetClouds(int strength, DWORD colour) {
    m_nCloudStrength = strength;
    m_dwCloudColour = colour;
  }
  // The animation factor: (value + 100) x 10 / 100.
  void SetFactor(int value) { m_nFactor = (value + 100) * 10 / 100; }
  // One layer over the view centred on the world point (x, y): the background
  // (background 1) before the figures, the foreground (0) after them, which
  // takes the object passes' first column and row and their screen corner
  // (read by the clouds).
  void Draw(int x, int y, int col0, int row0, int x0, int y0, int background);
  // Moves every live particle by (dx, dy) when the view moves.
  void ShiftParticles(int dx, int dy);
  // The clouds' alpha for a strength: strength + 155 within 110-190.
  static int CloudAlpha(int strength);

 private:
  void DrawRain(int background);
  void DrawClouds(int col0, int row0, int x0, int y0);
  void DrawFlowerType1(int kind, int background);
  void DrawFlowerDrift(int background);
  void DrawForegroundPetals(int kind);
  void RenewDrifting(SParticle& p);
  void StartFalling(SParticle& p, int kind);
  // Counts a waiting particle down, or starts one whose wait is over: true
  // when the particle is done with for this frame.
  bool WaitOrStart(SParticle& p, int kind);
  // The falling picture at the particle's frame (counter / divisor).
  void DrawPetal(int image, const SParticle& p, int divisor);
  // A falling petal's frame: on by its speed, to its next picture frame, a
  // frame of its life gone.
  static void StepPetal(SParticle& p);
  // A wait of 1 to 100 frames before the particle starts again.
  void Rest(SParticle& p);

  LineColors m_LineColours[kMaxParticles];
  LineEnds m_LineXs[kMaxParticles], m_LineYs[kMaxParticles];
};
