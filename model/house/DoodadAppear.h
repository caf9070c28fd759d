// Appear effects: short flights between two points of the world. A furniture
// picture flies from the house edit window into the house when a piece is
// placed (kind 0) or back when it is taken back (kind 1); the soul absorption
// (kinds 2, 3) and the rebirth drug (kind 4) fly lights. The main window
// advances and draws them every frame, inside a house or not.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/TextureD3D.h"
#include "platform/win32/Types.h"

struct effect_des_t;

// Plays the frames of one magic stage at a point (texture pack 34).
struct SAppearStage {
  int nStage = 0;
  int nCounter = 0;
  int nSound = -1;
  bool bEnded = false;
  // One frame: false once a single-shot stage stands on its last frame.
  bool Play(float x, float y, int viewX, int viewY, bool loop);
};

class CDoodadAppear {
 public:
  enum { PHASE_START = 0, PHASE_FLIGHT = 1, PHASE_ARRIVAL = 2, STAGES = 5, ANIMATIONS = 3 };
  // The start, flight and arrival animations of kinds 2-4 are interface
  // pictures of several frames, each frame shown for this many ticks.
  static constexpr int kAnimationTicks = 4;

  virtual ~CDoodadAppear() = default;
  void Init(float targetX, float targetY, float startX, float startY, int kind, int picture);
  // One frame of the effect's kind with the view of this frame.
  void Step(int viewCellX, int viewCellY, int viewOffsetX, int viewOffsetY);

  bool m_bDone = false;
  float m_fStartX = 0, m_fStartY = 0;
  float m_fX = 0, m_fY = 0;
  float m_fTargetX = 0, m_fTargetY = 0;
  float m_fScreenTargetX = 0, m_fScreenTargetY = 0;  // kind 1: the target as a screen point
  float m_fVelocityX = 0, m_fVelocityY = 0;
  float m_fAccelX = 0, m_fAccelY = 0;
  float m_fSpeed = 0;
  float m_fAccel = 1.0f;
  float m_fMaxSpeed = 30.0f;
  int m_nPhase = PHASE_START;
  SAppearStage m_Stages[STAGES];
  int m_nKind = 0;
  int m_nView[4] = {};
  int16_t m_nPicture = 0;
  CTexAnimation m_Animations[ANIMATIONS];  // start, flight, arrival of kinds 2-4
  int m_nLoops = 0;                         // kind 4: arrival animations played

 private:
  // Moves by the velocity; true when both axes reached or passed the target.
  bool Move();
  void Aim(float targetX, float targetY);
  void DrawPicture() const;
  void StepFlight(bool accelerate);
  // One frame of animation i at a world point; true once it has ended (or
  // has no picture to play).
  bool PlayAnimation(int i, float x, float y);
  // The screen point of a world point with this frame's view.
  float ScreenX(float x) const;
  float ScreenY(float y) const;
};

class CDoodadAppearMgr {
 public:
  virtual ~CDoodadAppearMgr() = default;
  // The first point is the target, the second the start.
  static void Add(float targetX, float targetY, float startX, float startY, int kind, int picture);
  // Advances the effects in order; a done effect ends the visit and is
  // removed (one a frame).
  static void Update(int viewCellX, int viewCellY, int viewOffsetX, int viewOffsetY);
  static std::vector<std::unique_ptr<CDoodadAppear>>& Appears();
  static void Clear() { Appears().clear(); }
};
