/*
 * Keeps a fixed array of particles alive by recycling its entries instead of allocating new ones.
 * InitParticles must run first; after that each frame steps the pool with UpdataGlobal and draws
 * it with DrawGlobal, and both do nothing once ReleaseParticles has cleared the pointer. A step
 * lets the fields sum a force on each living particle, then moves and ages it, while entries that
 * are not alive wait for a random draw to be emitted. Drawing also changes state, because DrawSelf
 * dims the stored colour near the end of a life.
 */
#include "login/Particle.h"

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/Control.h"
#include "platform/win32/Clock.h"

int CParticle::s_nCount = 60;
CParticle* CParticle::s_pParticles = nullptr;
int CParticle::s_nPoolSize = 0;
std::vector<std::unique_ptr<CField>> CParticle::s_Fields;
DWORD CParticle::s_dwLastUpdate = 0;
bool CParticle::s_bFirstUpdate = true;

namespace {

// An emission region in particle coordinates (y upward from the bottom).
struct SEmitRegion {
  int nLeft, nBottom, nRight, nTop;
};
const SEmitRegion kEmitRegions1024[4] = {{10, 30, 280, 330}, {20, 10, 650, 180}, {600, 30, 700, 230}, {820, 20, 980, 220}};
const SEmitRegion kEmitRegions800[4] = {{8, 24, 216, 264}, {176, 8, 470, 130}, {440, 24, 680, 200}, {576, 16, 750, 160}};

constexpr int kWindSizeFactor = 80;      // a particle of size n feels 1/(n x 80) of the wind's pull
constexpr int kGustPeriodMin = 100, kGustPeriodRange = 50;
constexpr int kRespawnSpread = 10;       // a dead particle comes back when a draw modulo 10 hits its slot
constexpr int kLateEmitFactor = 16;      // a never-emitted particle i > 0 starts with chance 1/(16 i)
constexpr int kFirstEmitEvery = 3;       // the first step starts every third particle
constexpr int kFadeStepPerByte = 2;
constexpr float kScale1024 = 0.1f, kScale800 = 0.08f;

int ParticleScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 800; }
int ParticleScreenHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 600; }

const SEmitRegion* EmitRegions() { return ParticleScreenWidth() == 800 ? kEmitRegions800 : kEmitRegions1024; }

// A draw modulo n; 0 for an empty range.
int RandomBelow(int n) { return n > 0 ? platform::Random() % n : 0; }

}  // namespace

// ---- fields ---------------------------------------------------------------

CField::CField() : m_dwElapsed(GetTickCount()) {}

CWindField::CWindField() {
  m_fTargetX = kTargetX;
  m_fTargetY = kTargetY;
}

// The gust follows the time with a period that changes every step; nothing
// reads it.
void CWindField::Update(int step) {
  m_dwElapsed += static_cast<DWORD>(step);
  m_nLastStep = step;
  m_nGust = static_cast<int>(m_dwElapsed % static_cast<DWORD>(kGustPeriodMin + RandomBelow(kGustPeriodRange)));
}

// The pull shrinks as the velocity nears the target, so particles settle into the wind instead of
// accelerating forever. At rest, size 2 divides by 160 and gains 0.3125 across and 0.75 upward;
// size 6 divides by 480 and gains a third of that.
void CWindField::Apply(CParticle& p) {
  const float divisor = static_cast<float>(p.m_wSize * kWindSizeFactor);
  // Size 0 belongs to a particle that was never emitted; the test prevents a division by zero.
  if (divisor <= 0) return;
  p.m_fFX += (m_fTargetX - p.m_fVX) / divisor;
  p.m_fFY += (m_fTargetY - p.m_fVY) / divisor;
}

// ---- the pool -------------------------------------------------------------

CParticle::CParticle() = default;

int CParticle::Step() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 1 : 2; }

void CParticle::InitParticles() {
  GUARD("CParticle::InitParticles");
  // Releasing first keeps a repeated call from leaking the old array or adding a second wind,
  // which would double the force.
  ReleaseParticles();
  // The size is copied so that a later change of s_nCount cannot make the loops run past the
  // array.
  s_nPoolSize = s_nCount > 0 ? s_nCount : 0;
  s_pParticles = new CParticle[static_cast<size_t>(s_nPoolSize)];
  s_dwLastUpdate = GetTickCount();
  s_Fields.push_back(std::make_unique<CWindField>());
}

void CParticle::ReleaseParticles() {
  delete[] s_pParticles;
  s_pParticles = nullptr;
  s_nPoolSize = 0;
  s_Fields.clear();
}

void CParticle::EmitParticle(CParticle& p) {
  const SEmitRegion& r = EmitRegions()[RandomBelow(4)];
  // Life is 128 to 383, just above the fade limit of 127, so even the shortest life starts at full
  // colour.
  p.m_wLife = static_cast<WORD>(RandomBelow(256) + 128);
  p.m_wAge = 0;
  p.m_fX = static_cast<float>(r.nLeft + RandomBelow(r.nRight - r.nLeft));
  p.m_fY = static_cast<float>(r.nBottom + RandomBelow(r.nTop - r.nBottom));
  p.m_fVX = static_cast<float>(RandomBelow(200) - 100);
  p.m_fVY = static_cast<float>(RandomBelow(100) - 50);
  p.m_wKind = static_cast<WORD>(RandomBelow(2));
  p.m_wSize = static_cast<WORD>(RandomBelow(5) + 2);
  // Each channel starts between 63 and 222, so no particle begins black.
  const DWORD red = static_cast<DWORD>(RandomBelow(160) + 63);
  const DWORD green = static_cast<DWORD>(RandomBelow(160) + 63);
  const DWORD blue = static_cast<DWORD>(RandomBelow(160) + 63);
  p.m_dwColor = 0xFF000000u | red << 16 | green << 8 | blue;
}

void CParticle::UpdataGlobal() {
  GUARD("CParticle::UpdataGlobal");
  if (!s_pParticles) return;
  const int s = Step();
  const float fs = static_cast<float>(s);
  s_dwLastUpdate = GetTickCount();
  for (const auto& field : s_Fields) field->Update(s);
  for (int i = 0; i < s_nPoolSize; i++) {
    CParticle& p = s_pParticles[i];
    if (p.m_wLife != 0) {
      // Fields add to the force, so the previous step's sum must be cleared before they run.
      p.m_fFX = p.m_fFY = 0;
      for (const auto& field : s_Fields) field->Apply(p);
      p.m_wAge = static_cast<WORD>(p.m_wAge + s);
      p.m_fVX += p.m_fFX * fs;
      p.m_fVY += p.m_fFY * fs;
      p.m_fX += fs * p.m_fVX / kVelocityUnit;
      p.m_fY += fs * p.m_fVY / kVelocityUnit;
      // Only life is zeroed. The age left behind marks the particle as dead rather than never
      // emitted, which selects the quicker respawn below. With life 128 and a step of 2 it
      // survives age 128 and dies at 130.
      if (p.m_wLife < p.m_wAge) p.m_wLife = 0;
    } else if (p.m_wAge != 0) {
      // Gives each dead particle a one in ten chance a step: number 23 returns when the draw is 3.
      if (RandomBelow(kRespawnSpread) == i % kRespawnSpread) EmitParticle(p);
    } else if (s_bFirstUpdate) {
      // With a pool of 60 this starts 20 particles at once: 0, 3, 6 and so on up to 57.
      if (i % kFirstEmitEvery == 0) EmitParticle(p);
    } else if (i == 0 || RandomBelow(kLateEmitFactor * i) == 0) {
      EmitParticle(p);
    }
  }
  // Cleared after the loop so the whole pool sees the same value. InitParticles does not set it
  // again, so a pool made later in the same run fills slowly from the start.
  s_bFirstUpdate = false;
}

void CParticle::DrawGlobal() {
  GUARD("CParticle::DrawGlobal");
  if (!s_pParticles || !g_pGraphic) return;
  g_pGraphic->SetBlendMode(CGraphic::BLEND_ADD);
  for (int i = 0; i < s_nPoolSize; i++) s_pParticles[i].DrawSelf();
  g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
}

void CParticle::DrawSelf() {
  if (m_wLife == 0 || !g_pGraphic) return;
  CTexture* tex = GetInterfaceTex(kFirstPicture + m_wKind);
  if (!tex) return;
  // The last 127 steps: every byte of the colour above 2 loses 2 a frame.
  if (static_cast<WORD>(m_wLife - m_wAge) < kFadeLife) {
    DWORD faded = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      DWORD byte = m_dwColor >> shift & 0xFF;
      // The test stops a byte at 1 or 2; subtracting from less than 2 would wrap around and spill
      // into the higher channels.
      if (byte > kFadeStepPerByte) byte -= kFadeStepPerByte;
      faded |= byte << shift;
    }
    m_dwColor = faded;
  }
  const float scale = m_wSize * (ParticleScreenWidth() == 1024 ? kScale1024 : kScale800);
  const int x = static_cast<int>(m_fX + 0.5f);
  // Particle y grows upward and screen y downward: at a height of 768, y 100 is drawn at 668.
  const int y = ParticleScreenHeight() - static_cast<int>(m_fY + 0.5f);
  g_pGraphic->DrawTextureZoom(x, y, tex, scale, scale, m_dwColor, nullptr);
}
