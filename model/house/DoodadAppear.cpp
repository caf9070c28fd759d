/*
 * Moves short-lived effects from a start to a target point in world pixels and draws them on the
 * way. Add builds an effect and Init fixes its kind, speed and direction; Update then walks the
 * list once a frame, and Step runs the phases of that kind. Kinds 0 and 1 draw magic stages and a
 * picture, kinds 2 to 4 draw texture animations. Step stores the frame's view before it draws,
 * because ScreenX and ScreenY read it.
 */
#include "model/house/DoodadAppear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Audio.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"
#include "world/Character.h"
#include "world/MagicShow.h"

namespace {

constexpr int kStagePack = 34;
constexpr int kPicturePack = 5;
constexpr int kArrivalSound = 39;
constexpr int kRebirthArrivals = 3;

// Kinds 0 and 1 fill the stages, kinds 2 to 4 the animations; a 0 leaves the slot unused. Step
// picks slots by index, so the order within a row matters: kind 0 flies with stages 0 to 2 and
// arrives with 3 and 4, while kind 1 starts with 1 and 2 and flies with 0, 3 and 4.
struct SKindSetup {
  int nStages[CDoodadAppear::STAGES];
  int nAnimations[3];
  float fSpeed, fAccel;
};

const SKindSetup kKinds[5] = {
    {{3800, 3792, 3793, 3794, 3795}, {0, 0, 0}, 30.0f, 1.0f},
    {{3800, 3796, 3797, 3798, 3799}, {0, 0, 0}, 30.0f, 1.0f},
    {{0, 0, 0, 0, 0}, {3948, 3939, 3955}, 1.0f, 1.0f},
    {{0, 0, 0, 0, 0}, {3947, 3940, 3954}, 1.0f, 1.0f},
    {{0, 0, 0, 0, 0}, {3955, 3939, 3956}, 0.1f, 0.2f},
};

const effect_des_t* StageDes(int id) { return g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(id) : nullptr; }

bool AppearHalfSpeed() { return g_pGraphic && g_pGraphic->GetFrameFactor() == 2; }

// An axis has arrived when the position reached or passed the target in the direction of travel.
bool AxisArrived(float position, float target, float velocity) {
  if (velocity > 0) return position <= target;  // the velocity is subtracted
  if (velocity < 0) return position >= target;
  return true;
}

}  // namespace

bool SAppearStage::Play(float x, float y, int viewX, int viewY, bool loop) {
  const effect_des_t* des = StageDes(nStage);
  // A stage without data counts as ended, so a phase that waits for it moves on instead of
  // hanging.
  if (!des) {
    bEnded = true;
    return false;
  }
  const int duration = std::max(1, des->wDuration * (AppearHalfSpeed() ? 2 : 1));
  const int frames = std::max(1, static_cast<int>(des->wImageCount));
  // The stage ends as soon as its last frame is reached, not after that frame's share of the time:
  // with 5 frames over a duration of 20, counter 16 gives 5 * 16 / 20 = 4, the last frame.
  int frame = frames * nCounter / duration;
  if (frame >= frames - 1) {
    frame = frames - 1;
    if (loop) {
      // Goes back to 1, not 0, so that a new round does not play the sound again.
      nCounter = 1;
    } else {
      bEnded = true;
    }
  }
  if (nCounter == 0) AudioPlayUiSound(des->wId);
  if (g_pGraphic && g_pTexManage) {
    const DWORD key = static_cast<DWORD>(kStagePack) << 16 | ((des->wBase + frame + 1) & 0xFFFF);
    if (CTexture* t = g_pTexManage->GetTex2(0, key, 0x40000000, 2)) {
      g_pGraphic->SetBlendMode(des->byBlend);
      g_pGraphic->DrawTex(static_cast<int>(x) - viewX + des->nOffsetX, static_cast<int>(y) - viewY + des->nOffsetY, t,
                          0xFFFFFFFF);
      g_pGraphic->SetBlendMode(0);
    }
  }
  // Once ended, the counter stands still and further calls keep drawing the last frame.
  if (!bEnded) nCounter++;
  return !bEnded;
}

void CDoodadAppear::Init(float targetX, float targetY, float startX, float startY, int kind, int picture) {
  m_nKind = std::clamp(kind, 0, 4);
  const SKindSetup& setup = kKinds[m_nKind];
  for (int i = 0; i < STAGES; i++) m_Stages[i].nStage = setup.nStages[i];
  for (int i = 0; i < ANIMATIONS; i++) {
    if (setup.nAnimations[i]) m_Animations[i].LoadTex(setup.nAnimations[i], kInterfacePack);
  }
  // The start plays once; the flight loops from the first frame on.
  m_Animations[0].Start(1, kAnimationTicks);
  m_Animations[1].Start(1, kAnimationTicks);
  m_nPicture = static_cast<int16_t>(picture);
  m_fSpeed = setup.fSpeed;
  m_fAccel = setup.fAccel;
  m_fStartX = m_fX = startX;
  m_fStartY = m_fY = startY;
  m_fTargetX = targetX;
  m_fTargetY = targetY;
  m_fScreenTargetX = targetX;
  m_fScreenTargetY = targetY;
  const float dx = startX - targetX, dy = startY - targetY;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > 0) {
    // The velocity points from the target to the start, and Move subtracts it. From (300, 400) to
    // (0, 0) the distance is 500, so speed 30 gives (18, 24) a frame. At distance 0 it stays 0,
    // and the first Move reports arrival.
    m_fVelocityX = m_fSpeed * dx / distance;
    m_fVelocityY = m_fSpeed * dy / distance;
    m_fAccelX = m_fAccel * dx / distance;
    m_fAccelY = m_fAccel * dy / distance;
  }
}

float CDoodadAppear::ScreenX(float x) const { return x - static_cast<float>(m_nView[0] * 64 - m_nView[2]); }
float CDoodadAppear::ScreenY(float y) const { return y - static_cast<float>(m_nView[1] * 32 - m_nView[3]); }

bool CDoodadAppear::Move() {
  m_fX -= m_fVelocityX;
  m_fY -= m_fVelocityY;
  // Starting on the target there is no direction: the effect has arrived.
  const bool arrived = AxisArrived(m_fX, m_fTargetX, m_fVelocityX) && AxisArrived(m_fY, m_fTargetY, m_fVelocityY);
  if (arrived) {
    m_fX = m_fTargetX;
    m_fY = m_fTargetY;
  }
  return arrived;
}

// Turns the flight to a new target at the base speed, so kind 1 can call it each frame for a
// target that moves in the world. On the target the velocity becomes 0, which Move takes as
// arrived.
void CDoodadAppear::Aim(float targetX, float targetY) {
  const float dx = m_fX - targetX, dy = m_fY - targetY;
  const float distance = std::sqrt(dx * dx + dy * dy);
  m_fTargetX = targetX;
  m_fTargetY = targetY;
  if (distance > 0) {
    m_fVelocityX = m_fSpeed * dx / distance;
    m_fVelocityY = m_fSpeed * dy / distance;
  } else {
    m_fVelocityX = m_fVelocityY = 0;
  }
}

void CDoodadAppear::DrawPicture() const {
  if (!m_nPicture || !g_pGraphic || !g_pTexManage) return;
  if (CTexture* t = g_pTexManage->GetTex(0, kPicturePack, m_nPicture, 0x40000000, 2)) {
    g_pGraphic->DrawTex(static_cast<int>(ScreenX(m_fX)), static_cast<int>(ScreenY(m_fY)), t, 0xFFFFFFFF);
  }
}

void CDoodadAppear::StepFlight(bool accelerate) {
  if (accelerate) {
    // The velocity grows each frame; a step beyond the maximum is undone.
    const float vx = m_fVelocityX + m_fAccelX, vy = m_fVelocityY + m_fAccelY;
    if (std::sqrt(vx * vx + vy * vy) <= m_fMaxSpeed) {
      m_fVelocityX = vx;
      m_fVelocityY = vy;
    }
  } else {
    // Steers towards the target, keeping at most the maximum speed.
    const float dx = m_fX - m_fTargetX, dy = m_fY - m_fTargetY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0) {
      // On a straight line from speed 1 with acceleration 1, the steps grow 2, 3, 4 and so on up
      // to 30; a speed of 31 would be scaled by 30 / 31.
      m_fVelocityX += m_fAccel * dx / distance;
      m_fVelocityY += m_fAccel * dy / distance;
    }
    const float speed = std::sqrt(m_fVelocityX * m_fVelocityX + m_fVelocityY * m_fVelocityY);
    if (speed > m_fMaxSpeed) {
      m_fVelocityX *= m_fMaxSpeed / speed;
      m_fVelocityY *= m_fMaxSpeed / speed;
    }
  }
}

bool CDoodadAppear::PlayAnimation(int i, float x, float y) {
  const int result = m_Animations[i].Play(static_cast<int>(ScreenX(x)), static_cast<int>(ScreenY(y)));
  return result != CTexAnimation::PLAY_DRAWN;
}

void CDoodadAppear::Step(int viewCellX, int viewCellY, int viewOffsetX, int viewOffsetY) {
  m_nView[0] = viewCellX, m_nView[1] = viewCellY, m_nView[2] = viewOffsetX, m_nView[3] = viewOffsetY;
  const int vx = viewCellX * 64 - viewOffsetX, vy = viewCellY * 32 - viewOffsetY;
  switch (m_nKind) {
    case 0:
      if (m_nPhase == PHASE_START) {
        DrawPicture();
        for (int i = 0; i < 3; i++) m_Stages[i].Play(m_fX, m_fY, vx, vy, true);
        if (Move()) m_nPhase = PHASE_ARRIVAL;
      } else {
        // Both stages are played before the test so that both are drawn this frame; the first one
        // to end finishes the effect.
        const bool a = m_Stages[3].Play(m_fX, m_fY, vx, vy, false);
        const bool b = m_Stages[4].Play(m_fX, m_fY, vx, vy, false);
        if (!a || !b) m_bDone = true;
      }
      return;
    case 1: {
      if (m_nPhase == PHASE_START) {
        const bool a = m_Stages[1].Play(m_fX, m_fY, vx, vy, false);
        const bool b = m_Stages[2].Play(m_fX, m_fY, vx, vy, false);
        if (!a || !b) m_nPhase = PHASE_ARRIVAL;
        return;
      }
      // The target is a screen point: it stays put on the screen while the view scrolls.
      Aim(m_fScreenTargetX + static_cast<float>(vx), m_fScreenTargetY + static_cast<float>(vy));
      DrawPicture();
      for (int i : {0, 3, 4}) m_Stages[i].Play(m_fX, m_fY, vx, vy, true);
      if (Move()) m_bDone = true;
      return;
    }
    default:
      if (m_nPhase == PHASE_START) {
        if (PlayAnimation(0, m_fX, m_fY)) m_nPhase = PHASE_FLIGHT;
      } else if (m_nPhase == PHASE_FLIGHT) {
        // The flight loops: an ended round starts again at once.
        if (PlayAnimation(1, m_fX, m_fY) && m_Animations[1].GetTexture()) {
          m_Animations[1].Start(1, kAnimationTicks);
          PlayAnimation(1, m_fX, m_fY);
        }
        StepFlight(m_nKind == 4);
        if (Move()) {
          m_nPhase = PHASE_ARRIVAL;
          m_Animations[2].Start(1, kAnimationTicks);
          AudioPlayUiSound(kArrivalSound);
        }
      } else if (PlayAnimation(2, m_fTargetX, m_fTargetY)) {
        // The rebirth drug's arrival plays three times.
        if (m_nKind == 4 && ++m_nLoops < kRebirthArrivals && m_Animations[2].GetTexture()) {
          m_Animations[2].Start(1, kAnimationTicks);
          PlayAnimation(2, m_fTargetX, m_fTargetY);
        } else {
          m_bDone = true;
        }
      }
      return;
  }
}

std::vector<std::unique_ptr<CDoodadAppear>>& CDoodadAppearMgr::Appears() {
  static std::vector<std::unique_ptr<CDoodadAppear>> appears;
  return appears;
}

void CDoodadAppearMgr::Add(float targetX, float targetY, float startX, float startY, int kind, int picture) {
  auto appear = std::make_unique<CDoodadAppear>();
  appear->Init(targetX, targetY, startX, startY, kind, picture);
  Appears().push_back(std::move(appear));
}

void CDoodadAppearMgr::Update(int viewCellX, int viewCellY, int viewOffsetX, int viewOffsetY) {
  auto& list = Appears();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->m_bDone) {
      // The erase invalidates the iterator, so the walk has to stop here.
      list.erase(it);
      return;
    }
    (*it)->Step(viewCellX, viewCellY, viewOffsetX, viewOffsetY);
  }
}
