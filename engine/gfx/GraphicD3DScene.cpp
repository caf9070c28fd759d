// The scene effects of the renderer that the world view lays over the map:
// the light map (the scene darkened to the ambient colour, with the frame's
// lights added into a quarter-size map and multiplied over the scene), the
// sea tide, clouds and sand storm generated from four noise pictures into
// small render targets, and the full-screen tint. Capability tests and the
// noise targets belong to the texture level.
#include <algorithm>
#include <cmath>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/SceneLight.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dx8.h"
#include "platform/win32/Clock.h"

SSceneLight* g_pSceneLight = nullptr;
int g_nCloudCounter = 0;
int g_nStormCounter = 0;

namespace {

constexpr int kOwnLightPicture = 2676;
constexpr DWORD kLatePriority = 0x80000000;
constexpr int kAsyncKind = 2;
constexpr int kLightMapSide = 256;

// The noise octaves: the render target, its side and the weight of its grey.
constexpr int kOctaveSides[4] = {32, 64, 128, 256};
constexpr int kOctaveWeights[4] = {127, 63, 31, 15};
constexpr DWORD kCloudPeriods[4] = {32000, 32000, 64000, 64000};
constexpr DWORD kStormPeriods[4] = {1000, 1000, 1000, 1000};
enum { FIRST_256 = 3, SECOND_256 = 4, NOISE_TARGETS = 5 };
constexpr int kNoiseSides[NOISE_TARGETS] = {32, 64, 128, 256, 256};
constexpr int kCloudWrap = 6;  // the pattern is made again on every seventh call
constexpr int kStormWrap = 3;  // ... and on every fourth for the storm

// The quad of the weather covers 2,048 x 2,040 pixels (eight rows short of square).
constexpr float kWeatherWidth = 2048.0f, kWeatherHeight = 2040.0f;

DWORD Grey(int level) {
  const DWORD g = static_cast<DWORD>(level & 0xFF);
  return 0xFF000000u | g << 16 | g << 8 | g;
}

// The sea tide's corners, P0 to P3, for each direction: multiples of the half
// size H (even directions) or of D = 0.7071 H (odd ones) added to the centre.
// A coordinate with a multiple other than +-1 is truncated and moved a quarter
// pixel towards the centre.
struct STideCorner {
  float kx, ky;
};
const STideCorner kTideCorners[8][4] = {
    {{1, -0.5f}, {1, 0.5f}, {-1, -0.5f}, {-1, 0.5f}},
    {{1.5f, 0.5f}, {0.5f, 1.5f}, {-0.5f, -1.5f}, {-1.5f, -0.5f}},
    {{0.5f, 1}, {-0.5f, 1}, {0.5f, -1}, {-0.5f, -1}},
    {{-0.5f, 1.5f}, {-1.5f, 0.5f}, {1.5f, -0.5f}, {0.5f, -1.5f}},
    {{-1, 0.5f}, {-1, -0.5f}, {1, 0.5f}, {1, -0.5f}},
    {{-1.5f, -0.5f}, {-0.5f, -1.5f}, {0.5f, 1.5f}, {1.5f, 0.5f}},
    {{-0.5f, -1}, {0.5f, -1}, {-0.5f, 1}, {0.5f, 1}},
    {{0.5f, -1.5f}, {1.5f, -0.5f}, {-1.5f, 0.5f}, {-0.5f, 1.5f}},
};
// Texture coordinates of P0 to P3: the upper half of the picture's first tile.
const float kTideUv[4][2] = {{0, 0.5f}, {0, 0}, {1, 0.5f}, {1, 0}};

float TideCoordinate(float centre, float k, float unit) {
  if (k == 1.0f || k == -1.0f) return centre + k * unit;
  return std::trunc(centre + k * unit) - (k > 0 ? 0.25f : -0.25f);
}

bool Has(DWORD caps, DWORD wanted) { return (caps & wanted) == wanted; }

}  // namespace

// ---- capabilities and the noise targets ----------------------------------------------------------

bool CGraphicD3Df::SupportSeaTide() {
  if (!m_pDevice) return false;
  D3DCAPS8 caps;
  if (FAILED(m_pDevice->GetDeviceCaps(&caps))) return false;
  return caps.MaxTextureBlendStages >= 2 &&
         Has(caps.TextureFilterCaps, D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFLINEAR) &&
         Has(caps.SrcBlendCaps, D3DPBLENDCAPS_SRCALPHA) && Has(caps.DestBlendCaps, D3DPBLENDCAPS_ONE);
}

bool CGraphicD3Df::SupportCloud() {
  if (!m_pDevice || !m_pD3D) return false;
  D3DCAPS8 caps;
  if (FAILED(m_pDevice->GetDeviceCaps(&caps))) return false;
  const DWORD factors = D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_SRCCOLOR | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_INVSRCCOLOR;
  if (!Has(caps.TextureFilterCaps, D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFLINEAR) ||
      !Has(caps.SrcBlendCaps, factors) || !Has(caps.DestBlendCaps, factors))
    return false;
  D3DDISPLAYMODE mode;
  if (FAILED(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;
  return SUCCEEDED(m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, D3DUSAGE_RENDERTARGET,
                                             D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8));
}

// All five or none: the generation needs every one of them.
void CGraphicD3Df::CreateNoiseTargets() {
  ReleaseNoiseTargets();
  for (int i = 0; i < NOISE_TARGETS; i++) {
    if (FAILED(m_pDevice->CreateTexture(kNoiseSides[i], kNoiseSides[i], 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                        D3DPOOL_DEFAULT, &m_pNoiseTargets[i]))) {
      ReleaseNoiseTargets();
      return;
    }
  }
}

void CGraphicD3Df::ReleaseNoiseTargets() {
  for (IDirect3DTexture8*& target : m_pNoiseTargets) SafeRelease(target);
}

// ---- quads ----------------------------------------------------------

void CGraphicD3Dn::DrawQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                            DWORD colour, IDirect3DTexture8* texture) {
  const QuadVertex quad[4] = {
      MakeVertex(x0, y1, colour, u0, v1),
      MakeVertex(x0, y0, colour, u0, v0),
      MakeVertex(x1, y1, colour, u1, v1),
      MakeVertex(x1, y0, colour, u1, v0),
  };
  DrawQuadBuffer(D3DPT_TRIANGLESTRIP, 2, quad, 4, texture, false);
}

// ---- the light map ----------------------------------------------------------

// The light's tiles, placed in screen pixels at four times its scale and
// drawn into the quarter-size map at its own scale.
void CGraphicD3Dn::DrawLightTiles(const LightEntry& light, DWORD factor) {
  CTexture* picture = g_pTexManage ? g_pTexManage->GetTex2(0, light.nTexId, kLatePriority, kAsyncKind) : nullptr;
  if (!picture) return;
  const float sx = light.nScaleX / 250.0f, sy = light.nScaleY / 250.0f;
  picture->UpdateFrame();
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame || !frame->pTiles || !LoadTexToViedoMemory(picture)) return;
  const DWORD colour = ModulateColor(factor, light.colour);
  const int clip = m_nAlignedHeight;
  int top = light.y + static_cast<int>(frame->nOffsetY * sy), remainH = frame->nHeight;
  int index = 0;
  for (int row = 0; row < frame->nTilesDown; ++row) {
    int left = light.x + static_cast<int>(frame->nOffsetX * sx), remainW = frame->nWidth, poolH = 0;
    for (int col = 0; col < frame->nTilesAcross; ++col) {
      const TexTile& tile = frame->pTiles[index++];
      if (tile.nClass < 0 || tile.nClass >= TEXCLASS_COUNT) return;
      const TexClassPool& pool = m_Classes[tile.nClass];
      int w = remainW <= 256 ? remainW : pool.nWidth;
      int h = remainH <= 256 ? remainH : pool.nHeight;
      poolH = pool.nHeight;
      const int bottom = top + static_cast<int>(h * sy);
      if (top < clip && bottom >= 0 && left + static_cast<int>(w * sx) >= 0 && left < m_nWidth) {
        if (bottom > clip) h = std::min(h, (clip - bottom + h + 7) / 8 * 8);
        if (tile.pVideoTex && w > 0 && h > 0) {
          RECT source{0, 0, w, h};
          DrawPooledTile(tile, source, left * 0.25f, top * 0.25f, light.nScaleX / 1000.0f, light.nScaleY / 1000.0f,
                         colour);
        }
      }
      left += static_cast<int>(pool.nWidth * sx);
      remainW -= 256;
    }
    top += static_cast<int>(poolH * sy);
    remainH -= 256;
  }
}

void CGraphicD3Dn::DrawLightMap() {
  GUARD("CGraphicD3Dn::DrawLightMap");
  const SSceneLight* light = g_pSceneLight;
  if (!CanDraw() || !light || !light->m_bEnable || !m_pLightMapTex || !m_pLightMapSurface || !m_pBackBuffer) return;
  const DWORD ambient = light->m_dwAmbient;
  // A light adds its colour scaled by how dark the ambient is.
  const DWORD factor = (ambient & 0xFF000000u) | (~ambient & 0x00FFFFFFu);
  if (CTexture* own = g_pTexManage ? g_pTexManage->GetTex(0, 3, kOwnLightPicture, kLatePriority, kAsyncKind) : nullptr)
    DrawLight(m_nWidth <= 800 ? -64 : 48, m_nWidth <= 800 ? 0 : 84, own, 0xFFFFFFFF, 1000, 1000);

  m_pSprite->End();
  m_pDevice->SetRenderTarget(m_pLightMapSurface, nullptr);
  m_pSprite->Begin();
  Clear(nullptr, ambient);
  SetBlendMode(20);
  SetBlendMode(4);
  for (int i = 0; i < m_nLightCount; i++) DrawLightTiles(m_Lights[i], factor);
  m_nLightCount = 0;

  m_pSprite->End();
  m_pDevice->SetRenderTarget(m_pBackBuffer, nullptr);
  m_pSprite->Begin();
  SetBlendMode(20);
  SetBlendMode(5);
  const RECT source{0, 0, kLightMapSide, (m_nAlignedHeight / 4 + 7) / 8 * 8};
  const D3DXVECTOR2 scale(4.0f, 4.0f), at(0.0f, 0.0f);
  m_pSprite->Draw(m_pLightMapTex, &source, &scale, nullptr, 0.0f, &at, 0xFEFFFFFF);
  SetBlendMode(21);
  SetBlendMode(0);
}

// ---- sea tide and tint ----------------------------------------------------------

// A direction outside 0-7 has no corners: nothing is drawn.
void CGraphicD3Dn::DrawSeaTideTexture(float cx, float cy, CTexture* picture, int intensity, float size, int direction,
                                      DWORD colour) {
  GUARD("CGraphicD3Dn::DrawSeaTideTexture");
  if (!CanDraw() || !picture || direction < 0 || direction > 7) return;
  picture->UpdateFrame();
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame) return;
  const float x = cx + frame->nOffsetX, y = cy + frame->nOffsetY;
  const TexTile* tile = LoadFirstTile(picture);
  if (!tile) return;
  DWORD vertexColour = Grey(intensity);
  if (colour != 0xFFFFFFFF) vertexColour = ModulateColor(vertexColour, colour);
  const float half = size * 0.5f;
  const float unit = direction % 2 ? half * 0.7071f : half;
  QuadVertex quad[4];
  for (int i = 0; i < 4; i++) {
    const STideCorner& c = kTideCorners[direction][i];
    quad[i] = MakeVertex(TideCoordinate(x, c.kx, unit), TideCoordinate(y, c.ky, unit), vertexColour, kTideUv[i][0],
                         kTideUv[i][1]);
  }
  SetBlendMode(20);
  SetBlendMode(3);
  DrawQuadBuffer(D3DPT_TRIANGLESTRIP, 2, quad, 4, tile->pVideoTex, false);
  SetBlendMode(21);
  SetBlendMode(0);
}

void CGraphicD3Dn::DrawScreenTint(CTexture* darkening, CTexture* tint) {
  GUARD("CGraphicD3Dn::DrawScreenTint");
  if (!CanDraw() || !darkening || !tint) return;
  const TexTile* first = LoadFirstTile(darkening);
  const TexTile* second = LoadFirstTile(tint);
  if (!first || !second) return;
  SetBlendMode(20);
  m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
  DrawQuad(0, 0, 800, 600, 0, 0, 1, 1, 0xFF8F8F8F, first->pVideoTex);
  SetBlendMode(0);
  const DWORD ambient = g_pSceneLight ? g_pSceneLight->m_dwAmbient : 0xFFFFFFFF;
  DrawQuad(0, 0, 800, 600, 0, 0, 1, 1, ambient | 0x3F000000u, second->pVideoTex);
  SetBlendMode(21);
}

// ---- clouds and sand storm ----------------------------------------------------------

// Each octave cross-fades between two consecutive frames of its noise picture
// over its period; the weighted octaves add up in the second 256 target. The
// cover then keeps min(1, 4 x max(0, cover - noise)) per channel.
bool CGraphicD3Dn::GenerateNoise(CTexture* const pictures[4], const DWORD periods[4], int cover) {
  auto target = [&](int index) {
    IDirect3DSurface8* surface = nullptr;
    if (FAILED(m_pNoiseTargets[index]->GetSurfaceLevel(0, &surface))) return false;
    const HRESULT hr = m_pDevice->SetRenderTarget(surface, nullptr);
    surface->Release();
    D3DVIEWPORT8 view;
    view.Width = view.Height = static_cast<DWORD>(kNoiseSides[index]);
    return SUCCEEDED(hr) && SUCCEEDED(m_pDevice->SetViewport(&view));
  };
  auto factors = [&](D3DBLEND source, D3DBLEND dest) {
    m_pDevice->SetRenderState(D3DRS_SRCBLEND, source);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, dest);
  };
  auto full = [&](int side, DWORD colour, IDirect3DTexture8* texture) {
    const float s = static_cast<float>(side);
    DrawQuad(0, 0, s, s, 0, 0, 1, 1, colour, texture);
  };
  const DWORD now = GetTickCount();
  for (int k = 0; k < 4; k++) {
    const DWORD period = periods[k];
    const int phase = static_cast<int>(now % period * 255 / period);
    const int first = static_cast<int>(now % (4 * period) / period), second = (first + 1) % 4;
    if (!target(k)) return false;
    pictures[k]->SetFrame(0, first);
    const TexTile* tile = LoadFirstTile(pictures[k]);
    if (!tile) return false;
    factors(D3DBLEND_ONE, D3DBLEND_ZERO);
    full(kOctaveSides[k], Grey(255 - phase), tile->pVideoTex);
    pictures[k]->SetFrame(0, second);
    if (!(tile = LoadFirstTile(pictures[k]))) return false;
    factors(D3DBLEND_ONE, D3DBLEND_ONE);
    full(kOctaveSides[k], Grey(phase), tile->pVideoTex);
  }
  if (!target(SECOND_256)) return false;
  Clear(nullptr, 0xFF000000);
  factors(D3DBLEND_ONE, D3DBLEND_ONE);
  for (int k = 0; k < 4; k++) full(256, Grey(kOctaveWeights[k]), m_pNoiseTargets[k]);
  if (cover < 0) return true;
  // Cover: 1 - cover + noise, its complement, then doubled twice.
  struct SStep {
    int into, from;
    DWORD clear;
    D3DBLEND source, dest;
  };
  const SStep steps[] = {
      {FIRST_256, SECOND_256, Grey(255 - cover), D3DBLEND_ONE, D3DBLEND_ONE},
      {SECOND_256, FIRST_256, 0xFFFFFFFF, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
      {FIRST_256, SECOND_256, 0xFFFFFFFF, D3DBLEND_ONE, D3DBLEND_SRCCOLOR},
      {SECOND_256, FIRST_256, 0xFFFFFFFF, D3DBLEND_ONE, D3DBLEND_SRCCOLOR},
  };
  for (const SStep& step : steps) {
    if (!target(step.into)) return false;
    Clear(nullptr, step.clear);
    factors(step.source, step.dest);
    full(256, 0xFFFFFFFF, m_pNoiseTargets[step.from]);
  }
  return true;
}

// Generates the pattern when the counter comes round to 0 (keeping the render
// target and viewport), then scrolls it over the scene. Addressing and
// filtering are back as they were on every way out.
void CGraphicD3Dn::GenerateWeather(CTexture* const pictures[4], const DWORD periods[4], int cover, int& counter,
                                   int wrapAfter, DWORD colour, float time, int scrollX, int scrollY, int x, int y,
                                   int passes) {
  if (!CanDraw()) return;
  for (int k = 0; k < 4; k++)
    if (!pictures[k]) return;
  for (IDirect3DTexture8* t : m_pNoiseTargets)
    if (!t) return;
  SetBlendMode(20);
  m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
  bool ok = true;
  if (counter == 0) {
    IDirect3DSurface8* savedTarget = nullptr;
    D3DVIEWPORT8 savedView;
    ok = SUCCEEDED(m_pDevice->GetRenderTarget(&savedTarget)) && SUCCEEDED(m_pDevice->GetViewport(&savedView));
    if (ok) {
      ok = GenerateNoise(pictures, periods, cover);
      m_pDevice->SetRenderTarget(savedTarget, nullptr);
      m_pDevice->SetViewport(&savedView);
    }
    SafeRelease(savedTarget);
  }
  if (ok) {
    counter = counter + 1 > wrapAfter ? 0 : counter + 1;
    // The scroll steps by a 128th of the pattern; time moves it on.
    const float s0 = static_cast<float>(4 * scrollX % 128) / 128.0f + time / 2048.0f;
    const float t0 = static_cast<float>(2 * scrollY % 128) / 128.0f + time / 2048.0f;
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    SetBlendMode(2);
    for (int pass = 0; pass < passes; pass++)
      DrawQuad(left, top, left + kWeatherWidth, top + kWeatherHeight, s0, t0, s0 + 1, t0 + 1, colour,
               m_pNoiseTargets[SECOND_256]);
  }
  m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  SetBlendMode(21);
  SetBlendMode(0);
}

void CGraphicD3Dn::GenerateCloudTexture(CTexture* p0, CTexture* p1, CTexture* p2, CTexture* p3, DWORD colour,
                                        float time, int scrollX, int scrollY, int x, int y, int cover) {
  GUARD("CGraphicD3Dn::GenerateCloudTexture");
  CTexture* const pictures[4] = {p0, p1, p2, p3};
  GenerateWeather(pictures, kCloudPeriods, std::clamp(cover, 0, 255), g_nCloudCounter, kCloudWrap, colour, time, scrollX, scrollY, x,
                  y, 1);
}

void CGraphicD3Dn::GenerateSandStormTexture(CTexture* p0, CTexture* p1, CTexture* p2, CTexture* p3, DWORD colour,
                                            float time, int scrollX, int scrollY, int x, int y) {
  GUARD("CGraphicD3Dn::GenerateSandStormTexture");
  CTexture* const pictures[4] = {p0, p1, p2, p3};
  GenerateWeather(pictures, kStormPeriods, -1, g_nStormCounter, kStormWrap, colour, time, scrollX, scrollY, x, y, 2);
}
