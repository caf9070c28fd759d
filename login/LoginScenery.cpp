// The scenery of the login screens: a panorama of four half-screen tiles that
// scrolls from the login half to the character selection's half, the glow and
// light effects over it, the animated band with the guide fairy, and the
// floating picture of the selection half.
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/login/Fairy.h"
#include "login/LoginWnd.h"
#include "login/Particle.h"
#include "platform/win32/Clock.h"

namespace {

// Offsets from the scenery's base picture number.
enum : int {
  SCENE_PANORAMA = 310,   // four tiles, 310-313
  SCENE_FRAME = 335,      // the frame drawn over everything
  SCENE_BAND = 100,       // band frames 100-134
  SCENE_GLOW = 400,       // the effects 400-405 of the login half
  SCENE_GLOW_RIGHT = 410, // and 410-411 of the selection half
  SCENE_RAINBOW = 419,    // the rainbow of the character selection, 420-479
};
const int kCorner = 2604;                   // drawn at half size in the lower right corner
const int kChild800 = 5350, kChild1024 = 5351;
const int kBandFrames = 34;

// The pictures the scenery asks the texture cache for at the start: ranges of
// picture numbers, from the base or absolute.
struct SSceneryPreload {
  int nFirst, nLast;
  bool bFromBase;
};
const SSceneryPreload kSceneryPreloads[] = {
    {SCENE_PANORAMA, SCENE_PANORAMA + 3, true}, {SCENE_FRAME, SCENE_FRAME, true},   {SCENE_GLOW, SCENE_GLOW + 5, true},     {SCENE_GLOW_RIGHT, SCENE_GLOW_RIGHT + 1, true},
    {SCENE_RAINBOW + 1, SCENE_RAINBOW + 60, true}, {0, kBandFrames, true}, {SCENE_BAND, SCENE_BAND + kBandFrames, true},
    {200, 200 + kBandFrames, true}, {6336, 6399, false},
};

int SceneryWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 800; }
int SceneryHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 600; }

// A picture of the interface pack at a position relative to the window; a
// picture that is not loaded yet is skipped.
void SceneryPicture(CControl* wnd, int id, int x, int y) {
  if (CTexture* tex = GetInterfaceTex(id)) wnd->DrawTex(x, y, tex, 0xFFFFFFFF);
}

// The same at screen positions, for the effects.
bool EffectPicture(int id, int x, int y) {
  CTexture* tex = GetInterfaceTex(id);
  if (tex && g_pGraphic) g_pGraphic->DrawTex(x, y, tex, 0xFFFFFFFF);
  return tex != nullptr;
}

void SetEffectBlend(int mode) {
  if (g_pGraphic) g_pGraphic->SetBlendMode(mode);
}

// The particles number 50 on an 800-pixel-wide screen, else 60.
constexpr int kParticles800 = 50, kParticles = 60;

// The exit flight that leads the scroll to the selection half: a hover
// at her resting place, then away to the right, sparks trailing behind.
constexpr int kFairyExitPoints = 3;
struct SExitPoint {
  int nX, nY;
  float fVX;
  int nMode;
};
const SExitPoint kFairyExit1024[kFairyExitPoints] = {{680, 260, 0, CFairy::MODE_HOVER}, {690, 260, 0.4f, CFairy::MODE_FLY}, {700, 260, 0, CFairy::MODE_FLY}};
const SExitPoint kFairyExit800[kFairyExitPoints] = {{540, 180, 0, CFairy::MODE_HOVER}, {550, 180, 0.4f, CFairy::MODE_FLY}, {560, 180, 0, CFairy::MODE_FLY}};
constexpr int kFairyExitSpread = -50;

void UpdateAndDrawParticles() {
  CParticle::UpdataGlobal();
  CParticle::DrawGlobal();
}

// The fairy of the login screens, made on first use for the rest of the run.
CFairy& LoginFairy() {
  static CFairy fairy;
  if (!g_pFairy) g_pFairy = &fairy;
  return *g_pFairy;
}

}  // namespace

SLoginScenery& CLoginWnd::Scenery() {
  static SLoginScenery scenery;
  return scenery;
}

void CLoginWnd::InitExtra() {
  GUARD("CLoginWnd::InitExtra");
  SLoginScenery& s = Scenery();
  const bool smooth = g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2;
  s.nBase = SceneryWidth() == 800 ? 5000 : 6000;
  s.nRate = smooth ? 1 : 2;
  if (s.nBandRate == 0) s.nBandRate = smooth ? 1 : 2;
  platform::SeedRandom(GetTickCount());
  CParticle::s_nCount = SceneryWidth() == 800 ? kParticles800 : kParticles;
  CParticle::InitParticles();
  if (!g_pTexManage) return;
  for (const SSceneryPreload& p : kSceneryPreloads) {
    for (int id = p.nFirst; id <= p.nLast; id++) g_pTexManage->GetTex(0, kInterfacePack, (p.bFromBase ? s.nBase : 0) + id, 0, 0);
  }
  const bool narrow = SceneryWidth() == 800;
  g_pTexManage->GetTex(0, kInterfacePack, narrow ? kChild800 : kChild1024, 0, 0);
  g_pTexManage->GetTex(0, kInterfacePack, narrow ? 5352 : 5353, 0, 0);
}

void CLoginWnd::ReleaseExtra() { CParticle::ReleaseParticles(); }

bool CLoginWnd::DrawExtra(CControl* wnd, bool still, float, float speed) {
  GUARD("CLoginWnd::DrawExtra");
  SLoginScenery& s = Scenery();
  const int w = SceneryWidth(), h = SceneryHeight();
  if (s.bFirstFrame) {
    s.fPos = 0;
    s.fSpeed = 0;
    s.bFairyPath = false;
  }
  bool result = false;
  auto drawStill = [&] {
    SceneryPicture(wnd, s.nBase + SCENE_PANORAMA, 0, 0);
    SceneryPicture(wnd, s.nBase + SCENE_PANORAMA + 1, w / 2, 0);
    DrawBand(wnd, 0, false);
    DrawEffect(s.nBase, 0);
    UpdateAndDrawParticles();
  };
  if (still) {
    drawStill();
  } else if (s.fPos >= static_cast<float>(w)) {
    SceneryPicture(wnd, s.nBase + SCENE_PANORAMA + 2, 0, 0);
    SceneryPicture(wnd, s.nBase + SCENE_PANORAMA + 3, w / 2, 0);
    DrawBand(wnd, w, false);
    DrawChild(wnd);
    DrawEffect(s.nBase, w);
    UpdateAndDrawParticles();
    s.fSpeed = 0;
    result = true;
  } else {
    // The scroll waits for the fairy, who leads the way to the second half:
    // once she rests, her exit flight starts and the scroll with it.
    if (!g_pFairy) return false;
    CFairy& fairy = *g_pFairy;
    if (fairy.m_nMode != CFairy::MODE_FLY && fairy.m_Path.empty()) {
      const SExitPoint* exit = w == 1024 ? kFairyExit1024 : kFairyExit800;
      for (int i = 0; i < kFairyExitPoints; i++) fairy.AddPath(exit[i].nX, exit[i].nY, exit[i].fVX, 0, exit[i].nMode);
      fairy.m_nSpread = kFairyExitSpread;
      s.bFairyPath = true;
    }
    if (fairy.m_nMode != CFairy::MODE_FLY && !s.bFairyPath) {
      drawStill();
    } else {
      const float accel = speed * speed / (static_cast<float>(w) / 2);
      const float before = s.fSpeed;
      if (s.fPos < w / 4.0f) {
        s.fSpeed += s.nRate * accel;
      } else if (s.fPos >= 3 * w / 4.0f) {
        s.fSpeed -= s.nRate * accel;
      }
      s.fPos += s.nRate * (before + s.fSpeed) * 0.5f;
      const int pos = static_cast<int>(s.fPos);
      DrawPanorama(wnd, s.nBase + SCENE_PANORAMA, pos);
      DrawBand(wnd, pos, false);
      DrawEffect(s.nBase, pos);
    }
  }
  SceneryPicture(wnd, s.nBase + SCENE_FRAME, 0, 0);
  if (CTexture* corner = GetInterfaceTex(kCorner)) {
    const int x = w - static_cast<int>(corner->GetImageWidth() * 0.5f);
    const int y = h - static_cast<int>(corner->GetImageHeight() * 0.5f);
    wnd->DrawTexZoom(x, y, 0.5f, 0.5f, kCorner, kInterfacePack, 0xFFFFFFFF);
  }
  s.bFirstFrame = false;
  return result;
}

void CLoginWnd::DrawPanorama(CControl* wnd, int first, int pos) {
  const int w = SceneryWidth(), half = w / 2;
  if (pos < 0) return;
  if (pos == 0) {
    SceneryPicture(wnd, first, 0, 0);
    SceneryPicture(wnd, first + 1, half, 0);
  } else if (pos < half) {
    SceneryPicture(wnd, first, -pos, 0);
    SceneryPicture(wnd, first + 1, half - pos, 0);
    SceneryPicture(wnd, first + 2, w - pos, 0);
  } else if (pos == half) {
    SceneryPicture(wnd, first + 1, 0, 0);
    SceneryPicture(wnd, first + 2, half, 0);
  } else {
    SceneryPicture(wnd, first + 1, half - pos, 0);
    SceneryPicture(wnd, first + 2, w - pos, 0);
    SceneryPicture(wnd, first + 3, half + w - pos, 0);
  }
}

bool CLoginWnd::DrawEffect(int base, int pos) {
  const int w = SceneryWidth();
  const int dy = base == 6000 ? -50 : -40;
  if (pos < 0) {
    SetEffectBlend(CGraphic::BLEND_SCREEN);
    const bool drawn = EffectPicture(base - pos + SCENE_RAINBOW, 0, 0) && EffectPicture(base - pos + SCENE_RAINBOW + 30, 0, 0);
    SetEffectBlend(CGraphic::BLEND_ALPHA);
    return drawn;
  }
  if (pos == 0) {
    SetEffectBlend(CGraphic::BLEND_ALPHA);
    EffectPicture(base + SCENE_GLOW, 0, 0);
    SetEffectBlend(CGraphic::BLEND_ADD);
    EffectPicture(base + SCENE_GLOW + 1, 0, dy);
    SetEffectBlend(CGraphic::BLEND_SCREEN);
    for (int i = 2; i <= 5; i++) EffectPicture(base + SCENE_GLOW + i, 0, 0);
  } else if (pos != w) {
    SetEffectBlend(CGraphic::BLEND_ALPHA);
    EffectPicture(base + SCENE_GLOW, -pos, 0);
    SetEffectBlend(CGraphic::BLEND_ADD);
    EffectPicture(base + SCENE_GLOW + 1, -pos, dy);
    EffectPicture(base + SCENE_GLOW_RIGHT, w - pos, dy);
    SetEffectBlend(CGraphic::BLEND_SCREEN);
    for (int i = 2; i <= 5; i++) EffectPicture(base + SCENE_GLOW + i, -pos, 0);
    EffectPicture(base + SCENE_GLOW_RIGHT + 1, w - pos, 0);
  } else {
    SetEffectBlend(CGraphic::BLEND_ADD);
    EffectPicture(base + SCENE_GLOW_RIGHT, 0, dy);
    SetEffectBlend(CGraphic::BLEND_SCREEN);
    EffectPicture(base + SCENE_GLOW_RIGHT + 1, 0, 0);
  }
  SetEffectBlend(CGraphic::BLEND_ALPHA);
  return true;
}

// The band under the panorama, with the fairy above it (she starts her entry
// flight again on the scenery's first frame); the band's frame swings from 0
// to 34 and back, one step every third call.
void CLoginWnd::DrawBand(CControl* wnd, int pos, bool stillFrame) {
  SLoginScenery& s = Scenery();
  CFairy& fairy = LoginFairy();
  if (s.bFirstFrame) fairy.InitFairy();
  const int picture = s.nBase + SCENE_BAND + s.nBand;
  if (SceneryWidth() == 800) {
    if (pos < 658) SceneryPicture(wnd, picture, 428 - pos, 489);
    if (pos > 259) SceneryPicture(wnd, picture, 1059 - pos, 489);
  } else {
    if (pos < 824) SceneryPicture(wnd, picture, 570 - pos, 643);
    if (pos > 356) SceneryPicture(wnd, picture, 1380 - pos, 643);
  }
  fairy.DrawSelf();
  if (!stillFrame) fairy.UpdateSelf();
  if (stillFrame) return;
  s.nBandSub = (s.nBandSub + 1) % 3;
  if (s.nBandSub != 2) return;
  const int step = s.nBandRate > 0 ? s.nBandRate : 2;
  s.nBand += step * s.nBandDir;
  if (s.nBand > kBandFrames - step) s.nBandDir = -1;
  if (s.nBand <= 0) {
    s.nBand = 0;
    s.nBandDir = 1;
  }
}

// The picture floats up from its start, drifting a pixel now and then.
void CLoginWnd::DrawChild(CControl* wnd) {
  SLoginScenery& s = Scenery();
  const bool narrow = SceneryWidth() == 800;
  if (narrow && s.fChildY == 80.0f) {
    s.fChildX = 186;
    s.fChildY = 60;
  }
  if (s.fChildY > (narrow ? -40.0f : 3.0f)) {
    const int r = platform::Random() % 80;
    if (r == 0) s.fChildX += 1;
    if (r == 1) s.fChildX -= 1;
    s.fChildY -= 0.5f;
  }
  SceneryPicture(wnd, narrow ? kChild800 : kChild1024, static_cast<int>(s.fChildX), static_cast<int>(s.fChildY));
}
