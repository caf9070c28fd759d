/*
 * Runs the weather over the view: rain, a generated cloud layer and several kinds of falling
 * pictures. Init stores the screen size from which SetWeather works out lives and counts; Draw
 * then shifts the particles when the view moves and calls the painter of the kind. A particle's
 * countdown t is also its state: below 0 it waits, at 0 it may start, and where there is a ground
 * phase low positive values lie on the ground and higher ones fall. Such kinds need both a
 * background and a foreground Draw, as each pass handles its own phase.
 */
#include "world/Weather.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Texture.h"
#include "platform/win32/Clock.h"
#include "world/Light.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kWeatherPack = 34;
constexpr int kRainSplashFrames = 12;
constexpr int kRainSplashPicture = 805;
constexpr int kRainClockWrap = 3000;
constexpr int kPetalGround = 150;  // states below lie on the ground, from it they fall
constexpr DWORD kRainNearColour = 0x33C8E7FF, kRainFarColour = 0x77C8E7FF;
constexpr DWORD kDefaultCloudColour = 0xFFEFEFEF;
constexpr int kCloudPictures[4] = {801, 802, 803, 804};

// rand() mod n; 0 for an empty range (a tiny screen gives lives of 0).
int WeatherRandom(int n) { return n > 0 ? platform::Random() % n : 0; }

// What each kind sets up: the life (H x lifeScale / 500 + lifeAdd), the
// spawn chance, the speed factor, the particles in use on a narrow (at most
// 900 px) and a wide screen, and whether every particle gets a random wait.
struct SWeatherKind {
  int kind;
  int lifeScale, lifeAdd;
  int spawnChance, speedFactor;
  int countNarrow, countWide;
  bool scatter;
};
// At a height of 600, kind 1 lives 600 * 12 / 500 + 12 = 26 frames and kind 11 lives 144. A kind
// without a row, such as 2, changes none of these settings.
constexpr SWeatherKind kWeatherKinds[] = {
    {1, 12, 12, 20, 45, 100, 150, false},   {11, 120, 0, 100, 3, 200, 280, true},
    {12, 120, 0, 100, 3, 200, 280, true},   {15, 120, 0, 100, 3, 200, 280, true},
    {13, 120, 0, 100, 3, 90, 110, true},    {14, 120, 0, 100, 3, 130, 180, true},
    {16, 12, 0, 100, 40, 30, 50, true},     {17, 120, 0, 100, 3, 150, 200, true},
    {18, 120, 0, 100, 3, 150, 200, true},
};

// The pictures of the falling kinds: the falling and the lying picture, each
// plus the particle's variant when `byVariant`.
struct SPetalPictures {
  int kind;
  int falling, ground;
  bool byVariant;
};
// Kinds 14 and 16 have no lying picture, as their painter never shows one. Kind 11 with variant 2
// takes 812 falling and 817 lying.
constexpr SPetalPictures kPetalPictures[] = {
    {11, 810, 815, true}, {12, 820, 825, true}, {15, 860, 865, true}, {17, 880, 885, false}, {18, 890, 895, false},
    {13, 830, 835, true}, {14, 840, 0, true},   {16, 870, 0, false},
};

// Every kind that Draw sends to a petal painter needs a row, because the painters use the result
// directly.
const SPetalPictures* PetalPictures(int kind) {
  for (const SPetalPictures& p : kPetalPictures) {
    if (p.kind == kind) return &p;
  }
  return nullptr;
}

CTexture* WeatherTex(int image) { return ViewTex(1, kWeatherPack, image); }

// The picture's frame (frame counter / divisor) of its frames.
void SetPetalFrame(CTexture* picture, int frame, int divisor) {
  const int frames = picture->GetFrameCount();
  if (frames > 0 && divisor > 0) picture->SetFrame(0, frame / divisor % frames);
}

// A drop's colour from the light under it: red and green toned to the rain's
// blue-white, with the given alpha.
DWORD RainColour(int x, int y, DWORD alpha, DWORD unlit) {
  if (!g_pLight || !g_pLight->m_bEnable) return unlit;
  const DWORD c = g_pLight->GetLight(x, y);
  const DWORD r = ((c >> 16) & 0xFF) * 200 / 255, g = ((c >> 8) & 0xFF) * 231 / 255;
  return alpha << 24 | r << 16 | g << 8 | (c & 0xFF);
}

int Clamp60To130(int size) { return std::clamp(size, 60, 130); }

}  // namespace

bool CWeather::Init(int width, int height) {
  GUARD("CWeather::Init");
  m_nWidth = width;
  m_nHeight = height;
  m_nKind = 0;
  m_nLife = 0;
  m_nSpawnChance = 20;
  m_bPaused = 0;
  m_nSpeedFactor = 45;
  m_nWind = -23;
  m_nDropLength = 120;
  m_nLastX = m_nLastY = 0;
  m_nCount = width <= 900 ? 120 : 160;
  std::fill(std::begin(m_Particles), std::end(m_Particles), SParticle{});
  return true;
}

void CWeather::SetWeather(int kind) {
  GUARD("CWeather::SetWeather");
  m_nKind = kind;
  if (kind == 0) m_nActive = 0;
  for (const SWeatherKind& k : kWeatherKinds) {
    if (k.kind != kind) continue;
    m_nLife = m_nHeight * k.lifeScale / 500 + k.lifeAdd;
    m_nSpawnChance = k.spawnChance;
    m_nSpeedFactor = k.speedFactor;
    if (kind == 1) {
      m_nWind = -23;
      m_nDropLength = 120;
    }
    m_nCount = m_nWidth <= 900 ? k.countNarrow : k.countWide;
    if (k.scatter) {
      // Waits of -200 to -1 spread the first starts over 200 frames instead of dropping everything
      // at once.
      for (int i = 0; i < m_nCount; i++) m_Particles[i].t = WeatherRandom(200) - 200;
    }
    return;
  }
}

// Strength 0 gives 155; below -45 and above 35 the alpha no longer changes.
int CWeather::CloudAlpha(int strength) { return std::clamp(strength + 155, 110, 190); }

void CWeather::Draw(int x, int y, int col0, int row0, int x0, int y0, int background) {
  GUARD("CWeather::Draw");
  if (m_nKind == 0 || !g_pGraphic) return;
  if (x != m_nLastX || y != m_nLastY) {
    // Moves the particles against the view: x growing by 10 takes them 10 to the left. The
    // position is stored at once, so a second pass at the same position does not shift them again.
    ShiftParticles(m_nLastX - x, m_nLastY - y);
    m_nLastX = x;
    m_nLastY = y;
  }
  m_bPaused = g_pGraphic->IsHalfRatePause() ? 1 : 0;
  switch (m_nKind) {
    case 1:
      DrawRain(background);
      break;
    case 2:
      if (!background) DrawClouds(col0, row0, x0, y0);
      break;
    case 11:
    case 12:
    case 15:
    case 17:
    case 18:
      DrawFlowerType1(m_nKind, background);
      break;
    case 13:
      DrawFlowerDrift(background);
      break;
    case 14:
    case 16:
      if (!background) DrawForegroundPetals(m_nKind);
      break;
    default:
      break;
  }
}

void CWeather::RenewDrifting(SParticle& p) {
  p.vx = -1;
  p.size = WeatherRandom(50) + 30;
  p.vy = p.size * m_nSpeedFactor / 100;
  p.frame = WeatherRandom(100);
  p.variant = WeatherRandom(4);
  p.divisor = WeatherRandom(5) + 1;
  // 4 and 5 become 2, so 2 comes up three times in five.
  if (p.divisor > 3) p.divisor = 2;
}

void CWeather::ShiftParticles(int dx, int dy) {
  GUARD("CWeather::ShiftParticles");
  const int w = m_nWidth, h = m_nHeight;
  for (int i = 0; i < m_nCount; i++) {
    SParticle& p = m_Particles[i];
    if (p.t <= 0) continue;
    p.x += dx;
    p.y += dy;
    if (m_nKind == 13) {
      if (p.x < 0 || p.x > w) {
        // % keeps the sign, so the width is added before the second one: at width 800, -30 becomes
        // 770 and 830 becomes 30.
        p.x = w > 0 ? (p.x % w + w) % w : 0;
      } else if (p.y < 0) {
        p.x = WeatherRandom(w);
        p.y = WeatherRandom(h);
      } else {
        continue;
      }
      RenewDrifting(p);
    } else if (p.x < -32) {
      // Other kinds wrap with a margin of 32: at width 800, -40 becomes 792 and 840 becomes 8.
      p.x += w + 32;
    } else if (p.x > w + 32) {
      p.x -= w + 32;
    }
  }
}

void CWeather::DrawRain(int background) {
  g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
  if (!background && ++m_nRainClock > kRainClockWrap) {
    m_nRainClock = 0;
    m_nSpawnChance = platform::Random() * 20 / 32767 + 15;
    m_nWind = platform::Random() * 20 / 32767 - 10;
    // Pushes the wind at least 8 away from 0 in either direction.
    m_nWind += m_nWind > 0 ? 8 : -8;
  }
  int lines = 0;
  for (int i = 0; i < m_nCount; i++) {
    SParticle& p = m_Particles[i];
    if (background) {
      if (p.t <= 0 || p.t > kRainSplashFrames) continue;
      if (!m_bPaused) p.t--;
      // Four counts to a picture: t 11 to 9 show 805, and 808 comes up once, as t reaches 0.
      if (CTexture* splash = WeatherTex((kRainSplashFrames - p.t) / 4 + kRainSplashPicture)) {
        g_pGraphic->DrawTextureFrame(p.x - 16, p.y - 16, splash, 0xFFFFFFFF);
      }
      continue;
    }
    if (p.t <= 0) {
      if (WeatherRandom(100) < m_nSpawnChance) {
        p.y = 0;
        p.x = WeatherRandom(m_nWidth);
        // One random share scales length, slant and speed together. With wind -23, length 120 and
        // factor 45, r = 50 gives a line of -12 by 61 that moves -5 by 27 a frame; in a life of 26
        // it falls for 14 frames, then splashes after 378 pixels.
        const int r = WeatherRandom(100);
        p.endDx = m_nWind * r / 100 - 1;
        p.endDy = m_nDropLength * r / 100 + 1;
        p.vx = m_nSpeedFactor * p.endDx / 100;
        p.vy = m_nSpeedFactor * p.endDy / 100;
        p.t = m_nLife;
      }
      continue;
    }
    if (p.t <= kRainSplashFrames) continue;
    if (!m_bPaused) {
      p.y += p.vy;
      p.t--;
      p.x += p.vx;
      // Past the bottom edge the splash is left out: t = 0 frees the particle for a new drop.
      if (p.y >= m_nHeight) p.t = 0;
    }
    // lines counts only the falling drops, so the arrays stay packed; the lower end gets the
    // stronger alpha.
    m_LineColours[lines] = {RainColour(p.x, p.y, 0x33, kRainNearColour),
                            RainColour(p.x + p.endDx, p.y + p.endDy, 0x77, kRainFarColour)};
    m_LineXs[lines] = {p.x, p.x + p.endDx};
    m_LineYs[lines] = {p.y, p.y + p.endDy};
    lines++;
  }
  if (lines) g_pGraphic->DrawLines(m_LineColours, m_LineXs, m_LineYs, lines);
}

void CWeather::DrawClouds(int col0, int row0, int x0, int y0) {
  if (g_pGraphic->IsSkipDraw()) return;
  CTexture* p[4];
  for (int i = 0; i < 4; i++) {
    p[i] = ViewTex(0, kWeatherPack, kCloudPictures[i]);
    if (!p[i]) return;
  }
  const DWORD colour = m_dwCloudColour == 0xFFFFFFFF ? kDefaultCloudColour : m_dwCloudColour;
  // Advances ten steps a second and wraps after 2048 steps, about 205 seconds.
  const float phase = static_cast<float>((GetTickCount() / 100) & 0x7FF);
  g_pGraphic->GenerateCloudTexture(p[0], p[1], p[2], p[3], colour, phase, col0, row0, x0, y0,
                                   CloudAlpha(m_nCloudStrength));
}

// True means the caller leaves this particle out for now. A particle started here is thus drawn
// from the next foreground pass on, and it starts even while paused.
bool CWeather::WaitOrStart(SParticle& p, int kind) {
  if (p.t < 0) {
    if (!m_bPaused) p.t++;
    return true;
  }
  if (p.t == 0) {
    StartFalling(p, kind);
    return true;
  }
  return false;
}

void CWeather::DrawPetal(int image, const SParticle& p, int divisor) {
  if (CTexture* picture = WeatherTex(image)) {
    // Particles share the picture, so its frame has to be set right before each draw.
    SetPetalFrame(picture, p.frame, divisor);
    g_pGraphic->DrawTextureWeather(p.x, p.y, picture, p.size, p.size, 0xFFFFFFFF);
  }
}

void CWeather::StepPetal(SParticle& p) {
  p.y += p.vy;
  p.x += p.vx;
  p.frame++;
  p.t--;
}

// With the spawn chance of 100 that the petal kinds set, the wait is 1 to 100 frames.
void CWeather::Rest(SParticle& p) { p.t = WeatherRandom(m_nSpawnChance) - 100; }

void CWeather::StartFalling(SParticle& p, int kind) {
  constexpr int kSparkFrames = 32;
  // This is two thirds of the life, not one: 96 for a life of 144.
  const int lifeThird = m_nLife * 2 / 3;
  p.y = 0;
  if (kind == 16) {
    // A short animation at a random place on the top edge.
    p.x = WeatherRandom(m_nWidth + 256) - 256;
    const int s = WeatherRandom(80) + 60;
    p.size = Clamp60To130(s + WeatherRandom(50) - 40);
    if (m_nWidth > 900) p.size = p.size * 120 / 100;
    p.frame = 0;
    p.divisor = 2;
    p.t = kSparkFrames;
    return;
  }
  p.x = WeatherRandom(m_nWidth);
  if (kind == 13) {
    p.vx = -1;
    p.size = WeatherRandom(50) + 30;
    p.vy = p.size * m_nSpeedFactor / 80;
    p.t = WeatherRandom(lifeThird) + lifeThird + 200;
  } else {
    const int s = kind == 14 ? WeatherRandom(80) + 60 : WeatherRandom(60) + 80;
    p.vy = s * m_nSpeedFactor / 100;
    p.size = Clamp60To130(s + WeatherRandom(50) - 40);
    // With 96 from above, kind 14 counts down from 96 to 191. The others start at 246 to 341, as
    // the last 150 counts belong to the ground phase.
    p.t = kind == 14 ? lifeThird + WeatherRandom(lifeThird) : WeatherRandom(lifeThird) + lifeThird + kPetalGround;
  }
  p.frame = WeatherRandom(100);
  p.variant = WeatherRandom(4);
  if (kind == 14) {
    p.divisor = WeatherRandom(6) + 1;
    if (p.divisor > 4) p.divisor = 3;
  } else {
    p.divisor = WeatherRandom(5) + 1;
    if (p.divisor > 3) p.divisor = 2;
  }
}

void CWeather::DrawFlowerType1(int kind, int background) {
  const SPetalPictures* pictures = PetalPictures(kind);
  const int variantStep = pictures->byVariant ? 1 : 0;
  g_pGraphic->SetBlendMode(20);
  for (int i = 0; i < m_nCount; i++) {
    SParticle& p = m_Particles[i];
    if (background) {
      if (p.t < 1 || p.t > kPetalGround) continue;
      if (!m_bPaused) p.t--;
      if (CTexture* ground = WeatherTex(pictures->ground + p.variant * variantStep)) {
        // Over the last counts the lying picture runs through frames 0 to 4: t 8 gives 0, t 0
        // gives 4.
        if (8 - p.t >= 0) ground->SetFrame(0, (8 - p.t) / 2);
        g_pGraphic->DrawTextureWeather(p.x, p.y, ground, p.size, p.size, 0xFFFFFFFF);
      }
      continue;
    }
    if (WaitOrStart(p, kind)) continue;
    if (p.t < kPetalGround) continue;
    if (!m_bPaused) {
      StepPetal(p);
      // Past the bottom edge there is no ground phase: the particle goes straight back to waiting.
      if (p.y >= m_nHeight || p.t <= 0) Rest(p);
    }
    DrawPetal(pictures->falling + p.variant * variantStep, p, p.divisor);
  }
  g_pGraphic->SetBlendMode(21);
}

void CWeather::DrawFlowerDrift(int background) {
  const SPetalPictures* pictures = PetalPictures(13);
  g_pGraphic->SetBlendMode(20);
  for (int i = 0; i < m_nCount; i++) {
    SParticle& p = m_Particles[i];
    if (background) {
      if (p.t < 1 || p.t > kPetalGround) continue;
      // Cuts the ground phase to 8 counts, whatever is left of the 150.
      p.t = std::min(p.t, 8);
      if (!m_bPaused) p.t--;
      if (CTexture* ground = WeatherTex(pictures->ground + p.variant)) {
        g_pGraphic->SetBlendMode(CGraphic::BLEND_ADD);
        g_pGraphic->DrawTextureWeather(p.x, p.y, ground, p.size, p.size, 0xFFFFFFFF);
        g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
      }
      continue;
    }
    if (WaitOrStart(p, 13)) continue;
    if (p.t < kPetalGround) continue;
    if (!m_bPaused) {
      StepPetal(p);
      if (p.x < 0 || p.x > m_nWidth) {
        p.x = m_nWidth > 0 ? (p.x % m_nWidth + m_nWidth) % m_nWidth : 0;
        RenewDrifting(p);
        const int lifeThird = m_nLife * 2 / 3;
        // Leaving at a side counts as a new petal: it comes in at the other edge at the same
        // height with a full fall ahead.
        p.t = WeatherRandom(lifeThird) + lifeThird + kPetalGround;
      }
      if (p.y >= m_nHeight || p.t <= 0) Rest(p);
    }
    g_pGraphic->SetBlendMode(CGraphic::BLEND_ADD);
    // Variant 0 doubles the divisor and so plays at half speed.
    DrawPetal(pictures->falling + p.variant, p, p.variant == 0 ? 2 * p.divisor : p.divisor);
    g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
  }
  g_pGraphic->SetBlendMode(21);
}

// Kind 14 falls straight down with no ground phase; kind 16 is a 32-frame
// animation that stays where it started.
void CWeather::DrawForegroundPetals(int kind) {
  const SPetalPictures* pictures = PetalPictures(kind);
  const int variantStep = pictures->byVariant ? 1 : 0;
  g_pGraphic->SetBlendMode(20);
  for (int i = 0; i < m_nCount; i++) {
    SParticle& p = m_Particles[i];
    if (WaitOrStart(p, kind)) continue;
    if (!m_bPaused) {
      // StartFalling sets only a downward speed for kind 14 and no speed at all for kind 16, so
      // StepPetal is not used here.
      if (kind == 14) p.y += p.vy;
      p.frame++;
      p.t--;
      if (p.y >= m_nHeight || p.t <= 0) Rest(p);
    }
    DrawPetal(pictures->falling + p.variant * variantStep, p, p.divisor);
  }
  g_pGraphic->SetBlendMode(21);
}
