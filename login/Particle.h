// The glowing particles of the login and character screens: a fixed pool of
// particles that appear in four regions of the background, drift in a wind
// and fade out. CParticle is one particle and holds the pool's operations;
// CField is a force acting on particles, CWindField the wind. The login
// container creates the pool with its decoration, steps and draws it once a
// frame and releases it with the screen.
#pragma once

#include <memory>
#include <vector>

#include "platform/win32/Types.h"

class CParticle;

class CField {
 public:
  CField();
  virtual ~CField() = default;
  // One step of s frames.
  virtual void Update(int step) = 0;
  // Adds the field's force on the particle to its fx and fy.
  virtual void Apply(CParticle& particle) = 0;

  int m_nStrength = 1;
  int m_nGust = 0;
  int m_nLastStep = 0;
  DWORD m_dwElapsed = 0;  // starts at the tick count at construction
  float m_fTargetX = 0, m_fTargetY = 0;
};

// Pulls a particle's velocity toward the target velocity, small particles
// faster than large ones.
class CWindField : public CField {
 public:
  static constexpr float kTargetX = 50.0f, kTargetY = 120.0f;

  CWindField();
  void Update(int step) override;
  void Apply(CParticle& particle) override;
};

class CParticle {
 public:
  // A particle's velocity is in 1/160 pixel a step.
  static constexpr float kVelocityUnit = 160.0f;
  static constexpr int kFadeLife = 127;  // the last steps of a life fade out
  static constexpr int kFirstPicture = 3168;

  CParticle();
  virtual ~CParticle() = default;

  // The pool: InitParticles makes kCount particles and the wind; UpdataGlobal
  // runs one step of all of them; DrawGlobal draws them added onto the
  // frame; ReleaseParticles frees the pool and the fields.
  static void InitParticles();
  static void UpdataGlobal();
  static void DrawGlobal();
  static void ReleaseParticles();
  // Gives a particle a new life in one of the regions.
  static void EmitParticle(CParticle& particle);
  // The step a frame: 1 at the normal frame rate ("Smooth" 2), else 2.
  static int Step();

  void DrawSelf();
  bool IsAlive() const { return m_wLife != 0; }

  float m_fX = 0, m_fY = 0;  // screen pixels; y upward from the bottom edge
  float m_fVX = 0, m_fVY = 0;
  float m_fFX = 0, m_fFY = 0;  // the force summed by the fields this step
  WORD m_wUnused = 1;
  WORD m_wLife = 0;  // the age at which it dies; 0: not alive
  WORD m_wAge = 0;   // steps since emission; 0 with life 0: never emitted
  WORD m_wKind = 0;  // 0 or 1, the picture
  DWORD m_dwColor = 0xFFFFFFFF;
  WORD m_wSize = 0;  // 2-6

  // The pool's size (50 at a screen width of 800, 60 otherwise), set by the
  // login container before InitParticles.
  static int s_nCount;
  static CParticle* s_pParticles;
  static int s_nPoolSize;
  // The fields act on every particle; the pool owns them.
  static std::vector<std::unique_ptr<CField>> s_Fields;
  static DWORD s_dwLastUpdate;
  // True until the first step of the program's run has been made.
  static bool s_bFirstUpdate;
};
