// The drawing level of the renderer: pictures tile by tile from the texture
// memory, primitives as stretched copies of one white texel (so they stay in
// the sprite batch), raw textures, lines, curves and sweeps through the quad
// vertex buffers, and the blend modes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/FrameStats.h"
#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/core/Profiler.h"
#include "engine/core/RecolorTables.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TileDecode.h"
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dx8.h"

namespace {

constexpr int kProfileZoom = 8;
constexpr int kProfileSprite = 20;
// DrawLines and DrawCurveLine build their vertices in arrays on the stack sized from these two
// limits, and lower the caller's count to fit.
constexpr int kMaxLines = 80;
constexpr int kMaxCurvePoints = 8;
constexpr int kSmallSide = 128;  // the temporary textures of the software paths
// One texel of the 16 x 16 white texture. Because the source is exactly 1 x 1, the scale given to
// the sprite equals the drawn size in pixels.
const RECT kWhiteTexel{3, 3, 4, 4};

// The first tile of a picture of at most 128 x 128 pixels, decoded into a
// 128-pixel-wide buffer (zero around it). Run-length or plain tiles only.
bool DecodeSmallTile(CTexture* picture, const TexFrame& frame, uint16_t* out) {
  // Two 128-pixel sides always fit in one tile, since tiles are cut at 256, so reading only the
  // first tile still gets the whole picture. The checks also keep the decoded pixels inside the
  // local buffer.
  int w = frame.nImageWidth, h = frame.nImageHeight, flags = picture->GetFlags();
  if (w < 1 || h < 1 || w > kSmallSide || h > kSmallSide || !frame.pTiles || (flags & TEXFLAG_BLOCK)) return false;
  uint16_t pixels[kSmallSide * kSmallSide];
  TexTile tile = frame.pTiles[0];
  if (!DecodeTile(tile, flags & (TEXFLAG_RLE | TEXFLAG_ALPHA), w, h, nullptr, pixels)) return false;
  // Nothing is written to the output until decoding has succeeded, so a false result leaves the
  // caller's buffer as it was.
  std::memset(out, 0, kSmallSide * kSmallSide * sizeof(uint16_t));
  // The decoder packs rows at the picture's own width while the output has a fixed stride of 128.
  // For a 100-pixel-wide picture, row 1 moves from pixel 100 to pixel 128.
  for (int y = 0; y < h; ++y) std::memcpy(out + y * kSmallSide, pixels + y * w, w * sizeof(uint16_t));
  return true;
}

}  // namespace

// Multiplies two colours channel by channel, alpha included. The + 1 makes 0xFF an exact identity:
// 255 * 256 >> 8 is 255, while 0x80 with 0x80 gives 128 * 129 >> 8 = 64. Zero in either colour
// gives zero.
DWORD ModulateColor(DWORD a, DWORD b) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    DWORD ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca * (cb + 1)) >> 8) << shift;
  }
  return out;
}

// Positions are screen pixels, so depth and the fourth coordinate are the same for every vertex
// made here.
QuadVertex MakeVertex(float x, float y, DWORD colour, float u, float v) {
  return QuadVertex{x, y, 0.5f, 1.0f, colour, u, v};
}

// DrawQuadBuffer takes its cursor modulo this count, so it must never be zero.
CGraphicD3Dn::CGraphicD3Dn() { m_nBufferCount = 1; }

CGraphicD3Dn::~CGraphicD3Dn() {
  SafeRelease(m_pSprite);
  ReleaseDrawObjects();
}

// Drops what InitDXStates creates, but not the sprite, which lives through a device reset by way
// of OnLostDevice and OnResetDevice. The render target and the back buffer reference have to be
// gone before Direct3D can reset the device.
void CGraphicD3Dn::ReleaseDrawObjects() {
  SafeRelease(m_pWhiteTex);
  SafeRelease(m_pLightMapSurface);
  SafeRelease(m_pLightMapTex);
  SafeRelease(m_pBackBuffer);
  m_nLightCount = 0;
}

int CGraphicD3Dn::CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen,
                                 int last) {
  GUARD("CGraphicD3Dn::CreateWindowDX");
  // The base class has to succeed first because the sprite is made from m_pDevice. Any result
  // other than 1 goes back to the caller unchanged.
  int result = CGraphicD3Df::CreateWindowDX(wnd, left, top, width, height, depthCode, fullScreen, last);
  if (result != 1) return result;
  // The create call below overwrites the pointer, so a sprite from an earlier window is released
  // first.
  SafeRelease(m_pSprite);
  return SUCCEEDED(D3DXCreateSprite(m_pDevice, &m_pSprite)) ? 1 : 0;
}

void CGraphicD3Dn::DestoryWindowDX() {
  GUARD("CGraphicD3Dn::DestoryWindowDX");
  // These objects belong to the device, so they are let go before the base class takes the window
  // down.
  ReleaseDrawObjects();
  CGraphicD3Df::DestoryWindowDX();
}

// Builds the device objects and returns 1 on success. The member pointers are overwritten without
// a release, so ReleaseDrawObjects must have run before this is called again.
int CGraphicD3Dn::InitDXStates() {
  GUARD("CGraphicD3Dn::InitDXStates");
  if (!m_pDevice) return 0;
  if (m_pSprite) m_pSprite->OnResetDevice();
  if (FAILED(m_pDevice->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, m_PresentParams.BackBufferFormat,
                                      D3DPOOL_DEFAULT, &m_pLightMapTex)) ||
      FAILED(m_pLightMapTex->GetSurfaceLevel(0, &m_pLightMapSurface))) {
    // The light map is optional: on failure both pointers are cleared and setup goes on. Failing
    // to get the back buffer or the white texture ends setup with 0.
    SafeRelease(m_pLightMapSurface);
    SafeRelease(m_pLightMapTex);
  }
  if (FAILED(m_pDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_pBackBuffer))) return 0;
  int result = CGraphicD3Df::InitDXStates();
  if (result != 1) return result;
  if (SupportCloud()) CreateNoiseTargets();
  if (FAILED(m_pDevice->CreateTexture(16, 16, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &m_pWhiteTex))) return 0;
  D3DLOCKED_RECT locked;
  if (FAILED(m_pWhiteTex->LockRect(0, &locked, nullptr, 0))) return 0;
  // Rows are stepped by the pitch, which may be wider than the 32 bytes that 16 pixels of 16 bits
  // take. The format has no alpha, so the opacity of a primitive comes from its colour alone.
  for (int y = 0; y < 16; ++y) std::memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0xFF, 32);
  m_pWhiteTex->UnlockRect(0);
  return 1;
}

// First half of the sprite's reset handling; InitDXStates does the second half with OnResetDevice.
void CGraphicD3Dn::OnReset() {
  if (m_pSprite) m_pSprite->OnLostDevice();
}

void CGraphicD3Dn::OnBeginScene() {
  // Begin sets render states of its own, so the blend mode is chosen after it. The sprite draws in
  // this file have to fall between this call and the End in OnEndScene.
  if (m_pSprite) m_pSprite->Begin();
  // The lights queued by DrawLight last for one scene.
  m_nLightCount = 0;
  SetBlendMode(21);
}

void CGraphicD3Dn::OnEndScene() {
  if (m_pSprite) m_pSprite->End();
}

// Scales a colour by the brightness setting and keeps its alpha, since the grey has alpha 0xFF.
// With a setting of 50 and a base of 100 the grey is 150, and a white channel becomes 255 * 151 >>
// 8 = 150. Without a configuration, or at a setting of 100, the colour is returned as it came.
DWORD CGraphicD3Dn::ApplyScreenDim(DWORD colour) const {
  if (!g_EngineSettings.pConfig) return colour;
  int setting = g_EngineSettings.pConfig->m_nScrSaver;
  if (setting == 100) return colour;
  int g = setting + m_nDimBase;
  // A sum outside 0 to 255 on either side means full brightness, so a negative sum does not turn
  // the picture black.
  if (g > 255 || g < 0) g = 255;
  DWORD grey = 0xFF000000u | (g << 16) | (g << 8) | g;
  return ModulateColor(colour, grey);
}

void CGraphicD3Df::CountTileDraw(int cls, int drawnW, int drawnH) {
  // Bytes of one full texture of each class at 2 bytes per pixel, indexed by class: class 0 is 256
  // * 256 * 2 = 131072 and class 4 is 32 * 32 * 2 = 2048. The order has to agree with the class
  // numbers that TileSizeClass returns.
  static const int kPoolBytes[7] = {131072, 32768, 32768, 8192, 2048, 8192, 4096};
  if (cls < 0 || cls > 6) return;
  g_FrameStats.CountTileDraw(cls, static_cast<uint64_t>(drawnW) * drawnH * 2, kPoolBytes[cls]);
}

// ---------------------------------------------------------------------------
// Primitives

void CGraphicD3Dn::DrawWhite(int x, int y, int width, int height, DWORD colour) {
  // Empty and negative sizes are dropped here, so the callers can pass differences of coordinates
  // without checking them.
  if (width <= 0 || height <= 0 || !m_pWhiteTex) return;
  D3DXVECTOR2 scale(static_cast<float>(width), static_cast<float>(height));
  D3DXVECTOR2 at(static_cast<float>(x), static_cast<float>(y));
  m_pSprite->Draw(m_pWhiteTex, &kWhiteTexel, &scale, nullptr, 0.0f, &at, colour);
}

void CGraphicD3Dn::DrawPixel(DWORD colour, POINT pt) {
  // The colour goes out as given, without the screen dimming that FillRect and the line methods
  // apply.
  if (CanDraw()) DrawWhite(pt.x, pt.y, 1, 1, colour);
}

// The right and bottom edges belong to the rectangle: left 10 and right 19 fill 10 columns.
void CGraphicD3Dn::FillRect(DWORD colour, int left, int top, int right, int bottom) {
  if (CanDraw()) DrawWhite(left, top, right - left + 1, bottom - top + 1, ApplyScreenDim(colour));
}

void CGraphicD3Dn::DrawRect(DWORD colour, int left, int top, int right, int bottom, int width) {
  if (!CanDraw()) return;
  // The top and bottom strips take the corners and the sides only fill the rows between, so no
  // pixel is blended twice with a translucent colour. For top 0, bottom 9 and width 2 the strips
  // cover rows 0-1 and 8-9, and the sides the 6 rows 2-7. When the strips meet, inner is zero or
  // less and DrawWhite drops the sides.
  int across = right - left + 1, inner = bottom - top - 2 * width + 1;
  DrawWhite(left, top, across, width, colour);
  DrawWhite(left, bottom - width + 1, across, width, colour);
  DrawWhite(left, top + width, width, inner, colour);
  DrawWhite(right - width + 1, top + width, width, inner, colour);
}

void CGraphicD3Dn::DrawFrameRect(DWORD border, DWORD fill, int left, int top, int right, int bottom, int width) {
  if (!CanDraw()) return;
  // DrawRect does not dim its colour, so the border is dimmed before the call.
  DrawRect(ApplyScreenDim(border), left, top, right, bottom, width);
  FillRect(ApplyScreenDim(fill), left + width, top + width, right - width, bottom - width);
}

// Row by row: each run of pixels whose centres lie inside the circle and
// within the swept angle is one filled rectangle.
void CGraphic::DrawSector(int x, int y, int radius, float angle, DWORD colour) {
  // Angles are in radians, clockwise from straight up. A full turn or more skips the angle test
  // and gives a whole disc.
  if (radius <= 0 || angle <= 0.0f) return;
  const float full = 6.2831853f;
  const float r2 = static_cast<float>(radius) * static_cast<float>(radius);
  for (int dy = -radius; dy < radius; dy++) {
    // The half-pixel shift puts the centre on a pixel corner, so the disc is 2 * radius pixels
    // across and symmetric; radius 1 gives a 2 x 2 square.
    const float py = static_cast<float>(dy) + 0.5f;
    int runStart = 0;
    bool inRun = false;
    // The loop goes one column past the disc, where inside is always false, so a run reaching the
    // right edge is still closed and drawn.
    for (int dx = -radius; dx <= radius; dx++) {
      const float px = static_cast<float>(dx) + 0.5f;
      bool inside = dx < radius && px * px + py * py <= r2;
      if (inside && angle < full) {
        // Swapping the arguments and negating py turns the usual angle into one measured clockwise
        // from the top: a pixel straight to the right gives a quarter turn. The left half comes
        // out negative and is moved up by a full turn.
        float a = std::atan2(px, -py);
        if (a < 0.0f) a += full;
        inside = a <= angle;
      }
      if (inside && !inRun) runStart = dx, inRun = true;
      if (!inside && inRun) {
        // dx is the first pixel outside the run and FillRect includes its right edge, hence the -
        // 1.
        FillRect(colour, x + runStart, y + dy, x + dx - 1, y + dy);
        inRun = false;
      }
    }
  }
}

// Both ends are drawn, and extra adds rows below y: 0 gives a line one pixel thick. If x2 lies
// left of x1 - 1 the width is negative and nothing appears.
void CGraphicD3Dn::DrawHLine(DWORD colour, int extra, int x1, int x2, int y) {
  if (CanDraw()) DrawWhite(x1, y, x2 - x1 + 1, extra + 1, ApplyScreenDim(colour));
}

// The upright counterpart of DrawHLine: extra adds columns to the right of x.
void CGraphicD3Dn::DrawVLine(DWORD colour, int extra, int y1, int y2, int x) {
  if (CanDraw()) DrawWhite(x, y1, extra + 1, y2 - y1 + 1, ApplyScreenDim(colour));
}

// Writes the vertices into a quad buffer (the first, or the next in turn for
// one quad) and draws them with the quad vertex format, restoring the format
// that was selected before.
void CGraphicD3Dn::DrawQuadBuffer(int primitive, int primitiveCount, const QuadVertex* vertices, int count,
                                  IDirect3DTexture8* texture, bool useFirstBuffer) {
  // Too many vertices means nothing is drawn, not a shortened shape. The caller has to keep
  // primitiveCount in step with count, since it is not checked here.
  if (count <= 0 || count > m_nVertexCapacity) return;
  IDirect3DVertexBuffer8* buffer;
  if (useFirstBuffer || count > 4) {
    m_nVertexCursor = 0;
    buffer = m_pVertexBuffer[0];
  } else {
    // Single quads move round the buffers, so a lock is less likely to wait for one the device is
    // still reading. Larger sets use buffer 0 and put the cursor back there, so the next quad
    // takes buffer 1 if there is one.
    m_nVertexCursor = (m_nVertexCursor + 1) % m_nBufferCount;
    buffer = m_pVertexBuffer[m_nVertexCursor];
  }
  BYTE* data = nullptr;
  if (!buffer || FAILED(buffer->Lock(0, count * sizeof(QuadVertex), &data, 0))) return;
  std::memcpy(data, vertices, count * sizeof(QuadVertex));
  buffer->Unlock();
  DWORD previous = 0;
  m_pDevice->GetVertexShader(&previous);
  m_pDevice->SetVertexShader(QUAD_VERTEX_FVF);
  m_pDevice->SetStreamSource(0, buffer, sizeof(QuadVertex));
  m_pDevice->SetTexture(0, texture);
  m_pDevice->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(primitive), 0, primitiveCount);
  // Only the vertex format is put back; the stream source and the stage 0 texture stay as set
  // above.
  m_pDevice->SetVertexShader(previous);
}

void CGraphicD3Dn::DrawRawTexture(int left, int top, int width, int height, IDirect3DTexture8* texture) {
  if (!CanDraw()) return;
  DrawQuad(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + width),
           static_cast<float>(top + height), 0, 0, 1, 1, 0xFFFFFFFF, texture);
}

// Each line is a wedge: one pixel at its start, two at its end.
void CGraphicD3Dn::DrawLines(const LineColors* colours, const LineEnds* xs, const LineEnds* ys, int count) {
  if (!CanDraw() || !colours || !xs || !ys || count <= 0) return;
  // Lines past the 80th are dropped. A full call needs 240 vertices, which must fit
  // m_nVertexCapacity or DrawQuadBuffer draws nothing at all.
  count = std::min(count, kMaxLines);
  QuadVertex vertices[kMaxLines * 3];
  for (int i = 0; i < count; ++i) {
    float x0 = static_cast<float>(xs[i].start), y0 = static_cast<float>(ys[i].start);
    float x1 = static_cast<float>(xs[i].end), y1 = static_cast<float>(ys[i].end);
    vertices[i * 3] = MakeVertex(x0, y0, colours[i].start);
    vertices[i * 3 + 1] = MakeVertex(x1, y1, colours[i].end);
    // The 2 pixels are added along x only, and the colour blends from the start vertex to the two
    // end vertices.
    vertices[i * 3 + 2] = MakeVertex(x1 + 2, y1, colours[i].end);
  }
  DrawQuadBuffer(D3DPT_TRIANGLELIST, count, vertices, count * 3, nullptr, true);
}

void CGraphicD3Dn::DrawCurveLine(DWORD colour, const CurvePoint* points, int count) {
  if (!CanDraw() || !points || count < 2) return;
  count = std::min(count, kMaxCurvePoints);
  QuadVertex vertices[kMaxCurvePoints];
  for (int i = 0; i < count; ++i) vertices[i] = QuadVertex{points[i].x, points[i].y, points[i].z, 1.0f, colour, 0, 0};
  // A strip of n points has n - 1 segments, which is why fewer than two points are refused above.
  DrawQuadBuffer(D3DPT_LINESTRIP, count - 1, vertices, count, nullptr, true);
}

// A fan from the centre around the square, from where the ray at the angle
// (clockwise from straight up) leaves the square, clockwise back to the top
// centre: the shaded part shrinks to nothing over a full turn.
void CGraphicD3Dn::DrawSweep(int cx, int cy, int halfSize, float angle, DWORD colour) {
  // Written as a negated comparison so that a NaN angle is refused along with a full turn.
  if (!CanDraw() || !(angle < 6.28318f)) return;
  float x = static_cast<float>(cx), y = static_cast<float>(cy), r = static_cast<float>(halfSize);
  float t = std::tan(angle);
  // Seven is the most a sweep needs: at angle 0 the centre, the ray's point, the top right corner,
  // three more corners and the top centre.
  float points[7][2];
  int n = 0;
  auto add = [&](float px, float py) {
    points[n][0] = px;
    points[n][1] = py;
    ++n;
  };
  add(x, y);
  // The limits are the diagonals at 45, 135, 225 and 315 degrees, so each branch handles one side
  // of the square. The top and bottom use t, at most about 1 in size there, and the left and right
  // divide by t, at least about 1 there, so the division never meets zero. y grows downwards.
  if (angle < 0.7853975f) {
    add(x + t * r, y - r);
    add(x + r, y - r);
  } else if (angle < 2.3561926f) {
    add(x + r, y - r / t);
  } else if (angle < 3.9269876f) {
    add(x - t * r, y + r);
  } else if (angle < 5.4977827f) {
    add(x - r, y + r / t);
  } else {
    add(x + t * r, y - r);
  }
  // The corners still ahead of the starting edge, clockwise, then the top centre.
  static const float kCorners[3][2] = {{1, 1}, {-1, 1}, {-1, -1}};
  // Skips the corners the ray has already passed. At half a turn t is about 0, the ray leaves at
  // the bottom centre and the list starts at the bottom left corner: 5 points, 3 triangles, the
  // left half shaded.
  int firstCorner = angle < 2.3561926f ? 0 : angle < 3.9269876f ? 1 : angle < 5.4977827f ? 2 : 3;
  for (int i = firstCorner; i < 3; ++i) add(x + kCorners[i][0] * r, y + kCorners[i][1] * r);
  add(x, y - r);
  QuadVertex vertices[7];
  for (int i = 0; i < n; ++i) vertices[i] = MakeVertex(points[i][0], points[i][1], colour);
  DrawQuadBuffer(D3DPT_TRIANGLEFAN, n - 2, vertices, n, nullptr, true);
}

// ---------------------------------------------------------------------------
// Pictures

void CGraphicD3Dn::DrawPooledTile(const TexTile& tile, const RECT& source, float x, float y, float sx, float sy,
                                  DWORD colour) {
  // The pixels counted are those read from the texture, before scaling.
  CountTileDraw(tile.nClass, source.right - source.left, source.bottom - source.top);
  D3DXVECTOR2 scale(sx, sy), at(x, y);
  if (g_pProfiler) g_pProfiler->Begin(kProfileSprite);
  m_pSprite->Draw(tile.pVideoTex, &source, &scale, nullptr, 0.0f, &at, colour);
  if (g_pProfiler) g_pProfiler->End(kProfileSprite);
}

// The tile walk of the unscaled picture operations. Tiles below the clip
// height are cut to whole groups of 8 rows; the picture is uploaded at its
// first visible tile. With a mask, the mask's first tile is bound to stage 1.
void CGraphicD3Dn::WalkTiles(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) {
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame || !frame->pTiles) return;
  // m_nAlignedHeight is the lower limit of the drawing area; the right limit is m_nWidth.
  int clip = m_nAlignedHeight;
  int top = y + frame->nOffsetY, remainH = frame->nHeight;
  bool loaded = false;
  int index = 0;
  for (int row = 0; row < frame->nTilesDown; ++row) {
    int left = x + frame->nOffsetX, remainW = frame->nWidth, poolH = 0;
    for (int col = 0; col < frame->nTilesAcross; ++col) {
      // index advances for tiles off the screen too, so it stays in step with the row and column.
      // The tile is held by reference, so its pVideoTex is read after the upload below.
      const TexTile& tile = frame->pTiles[index++];
      // A bad class or an empty pool ends the whole picture, since the pool's size is needed to
      // place the tiles that follow.
      if (tile.nClass < 0 || tile.nClass >= TEXCLASS_COUNT) return;
      const TexClassPool& pool = m_Classes[tile.nClass];
      if (pool.nWidth < 1 || pool.nHeight < 1) return;
      // The last tile of a row has only what is left over. A frame 300 pixels wide gives a first
      // tile as wide as its pool and a second of 300 - 256 = 44.
      int w = remainW <= 256 ? remainW : pool.nWidth;
      int h = remainH <= 256 ? remainH : pool.nHeight;
      poolH = pool.nHeight;
      if (top < clip && top + h >= 0 && left + w >= 0 && left < m_nWidth) {
        // Waiting for a visible tile means a picture wholly off the screen is never uploaded.
        if (!loaded) {
          if (!LoadTexToViedoMemory(picture) || (mask && !BindMask(mask))) return;
          loaded = true;
        }
        // With the limit at 600 and a tile starting at 590, the 10 visible rows become (10 + 7) /
        // 8 * 8 = 16. The minimum keeps the rounding from going past the tile's own rows.
        if (top + h > clip) h = std::min(h, (clip - top + 7) / 8 * 8);
        if (tile.pVideoTex && w > 0 && h > 0 && colour) {
          RECT source{0, 0, w, h};
          DrawPooledTile(tile, source, static_cast<float>(left), static_cast<float>(top), 1.0f, 1.0f, colour);
        }
      }
      left += pool.nWidth;
      remainW -= 256;
    }
    top += poolH;
    remainH -= 256;
  }
}

void CGraphicD3Dn::DrawTextureNL(int x, int y, CTexture* picture, DWORD colour) {
  if (!CanDraw() || !picture) return;
  // The animation step comes before the walk, because WalkTiles reads whichever frame is current.
  picture->UpdateFrame();
  WalkTiles(x, y, picture, nullptr, ApplyScreenDim(colour));
}

void CGraphicD3Dn::DrawTex(int x, int y, CTexture* picture, DWORD colour) { DrawTextureNL(x, y, picture, colour); }

void CGraphicD3Dn::DrawTexture(int x, int y, CTexture* picture, CTexture* overlay, CTexture* overlayMask,
                               DWORD colour) {
  // Without an overlay neither layer is drawn. With an overlay but no mask only the picture
  // appears, because DrawTextureBlend refuses a null mask.
  if (!overlay) return;
  DrawTextureNL(x, y, picture, colour);
  DrawTextureBlend(x, y, overlay, overlayMask, colour);
}

void CGraphicD3Dn::DrawTexBlend(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) {
  DrawTextureBlend(x, y, picture, mask, colour);
}

// Loads the mask and binds its first tile to stage 1.
bool CGraphicD3Dn::BindMask(CTexture* mask) {
  if (!LoadTexToViedoMemory(mask)) return false;
  TexFrame* frame = mask->GetCurFrameData();
  if (!frame || !frame->pTiles) return false;
  // The caller has to unbind stage 1 again, as DrawTextureBlend does once the walk is over.
  m_pDevice->SetTexture(1, frame->pTiles[0].pVideoTex);
  return true;
}

// The picture's colour with the mask's alpha.
void CGraphicD3Dn::DrawTextureBlend(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) {
  if (!CanDraw() || !picture || !mask || !picture->GetCurFrameData() || !mask->GetCurFrameData()) return;
  picture->UpdateFrame();
  mask->UpdateFrame();
  colour = ApplyScreenDim(colour);
  if (m_bManyStages) {
    // Stage 1 takes its alpha from the mask and passes on the colour that stage 0 produced. The
    // mask's alpha therefore replaces the picture's own.
    m_pDevice->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_pDevice->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_pDevice->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    WalkTiles(x, y, picture, mask, colour & ~0x01000000u);
    // Stage 1 is switched off and unbound, or later draws would still take their alpha from this
    // mask.
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m_pDevice->SetTexture(1, nullptr);
    return;
  }
  if (!m_pTempMemTex || !m_pTempVidTex) ShowFatalError("m_pTempMemTex || m_pTempVidTex", 0);
  TexFrame* frame = picture->GetCurFrameData();
  TexFrame* maskFrame = mask->GetCurFrameData();
  // From here on the blend is done by the processor, for devices without enough texture stages. At
  // least one side of the padded frame has to be exactly 128, and both pictures need one of the
  // flag values listed below.
  if (frame->nWidth != kSmallSide && frame->nHeight != kSmallSide) return;
  int flags = picture->GetFlags(), maskFlags = mask->GetFlags();
  bool known = (flags == 0x12 || flags == 0x02) && (maskFlags == 0x12 || maskFlags == 0x02);
  // Static buffers keep 64 KB off the stack, but they are shared by all calls, so this path must
  // not run on two threads at once.
  static uint16_t maskPixels[kSmallSide * kSmallSide], colourPixels[kSmallSide * kSmallSide];
  if (!known || !DecodeSmallTile(mask, *maskFrame, maskPixels) || !DecodeSmallTile(picture, *frame, colourPixels))
    return;
  // Pixels are 4 bits per channel with alpha on top. A mask pixel 0xA123 and a picture pixel
  // 0xF456 give 0xA456.
  for (int i = 0; i < kSmallSide * kSmallSide; ++i)
    maskPixels[i] = static_cast<uint16_t>((maskPixels[i] & 0xF000) | (colourPixels[i] & 0x0FFF));
  RECT source{0, 0, frame->nWidth, frame->nHeight};
  DrawSmallTexture(maskPixels, source, static_cast<float>(x + frame->nOffsetX),
                   static_cast<float>(y + frame->nOffsetY), colour);
}

// Sends 128 x 128 pixels through the temporary textures and draws them.
void CGraphicD3Dn::DrawSmallTexture(const uint16_t* pixels, const RECT& source, float x, float y, DWORD colour) {
  // The caller checks that both temporary textures exist and applies any dimming to the colour.
  D3DLOCKED_RECT locked;
  if (FAILED(m_pTempMemTex->LockRect(0, &locked, nullptr, 0))) return;
  // The texture's pitch may differ from the 256 bytes of a source row, so the rows are copied one
  // at a time.
  for (int row = 0; row < kSmallSide; ++row)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + row * locked.Pitch, pixels + row * kSmallSide, kSmallSide * 2);
  m_pTempMemTex->UnlockRect(0);
  // The pixels are written to the first texture and copied by the device into the second, which is
  // the one drawn.
  if (FAILED(m_pDevice->UpdateTexture(m_pTempMemTex, m_pTempVidTex))) return;
  // Counted as class 1, whose 128 x 128 pixels take 32768 bytes.
  g_FrameStats.CountTileDraw(1, 32768, 32768);
  D3DXVECTOR2 at(x, y);
  m_pSprite->Draw(m_pTempVidTex, &source, nullptr, nullptr, 0.0f, &at, colour);
}

void CGraphicD3Dn::DrawTextureRecolor(int x, int y, CTexture* picture, int scheme, DWORD colour) {
  if (!CanDraw() || !picture || !m_pTempMemTex || !m_pTempVidTex) return;
  picture->UpdateFrame();
  TexFrame* frame = picture->GetCurFrameData();
  const uint16_t* table = GetRecolorTable(scheme);
  // A scheme without a table draws nothing, as does a picture larger than the temporary textures.
  if (!frame || !table || frame->nImageWidth > kSmallSide || frame->nImageHeight > kSmallSide) return;
  static uint16_t pixels[kSmallSide * kSmallSide];
  if (!DecodeSmallTile(picture, *frame, pixels)) return;
  // The table is indexed by the 12 colour bits, so it needs 4096 entries, and its values must
  // leave the top 4 bits clear because they are joined to the old alpha. 0xF321 becomes 0xF000 |
  // table[0x321]. Pixels with zero alpha are left alone.
  for (uint16_t& p : pixels)
    if (p & 0xF000) p = static_cast<uint16_t>((p & 0xF000) | table[p & 0x0FFF]);
  RECT source{0, 0, frame->nImageWidth, frame->nImageHeight};
  DrawSmallTexture(pixels, source, static_cast<float>(x + frame->nOffsetX), static_cast<float>(y + frame->nOffsetY),
                   colour);
}

void CGraphicD3Dn::DrawTextureMagic(int x, int y, CTexture* picture, DWORD colour, CTexture* light, int lightX,
                                    int lightY, int scaleX, int scaleY) {
  DrawTextureNL(x, y, picture, colour);
  // Any lightX below -999 means no position was given, and the light goes where the picture is. A
  // null light likewise makes the picture its own light.
  if (lightX < -999) {
    lightX = x;
    lightY = y;
  }
  DrawLight(lightX, lightY, light ? light : picture, colour, scaleX, scaleY);
}

void CGraphicD3Dn::DrawLight(int x, int y, CTexture* picture, DWORD colour, int scaleX, int scaleY) {
  // Only queues the light; nothing is drawn here. Once MAX_LIGHTS entries are waiting, further
  // ones are dropped until OnBeginScene empties the list.
  if (!CanDraw() || !picture || m_nLightCount >= MAX_LIGHTS) return;
  LightEntry& light = m_Lights[m_nLightCount++];
  light.nTexId = picture->GetTexId();
  // Positions and scales are stored in 16 bits, so they have to lie within -32768 to 32767.
  light.x = static_cast<int16_t>(x);
  light.y = static_cast<int16_t>(y);
  light.nScaleX = static_cast<int16_t>(scaleX);
  light.nScaleY = static_cast<int16_t>(scaleY);
  light.colour = colour;
}

// The first tile of a picture that is in video memory, or null.
const TexTile* CGraphicD3Dn::LoadFirstTile(CTexture* picture) {
  // The upload comes first because pVideoTex is tested after it. The result points into the
  // picture's own tile array and is for immediate use only.
  if (!LoadTexToViedoMemory(picture)) return nullptr;
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame || !frame->pTiles || !frame->pTiles[0].pVideoTex) return nullptr;
  return &frame->pTiles[0];
}

void CGraphicD3Dn::DrawTextureWeather(int x, int y, CTexture* picture, int scaleX, int scaleY, DWORD colour) {
  if (!CanDraw() || !picture) return;
  picture->UpdateFrame();
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame) return;
  // Scales are percentages and apply to the frame offset as well: at 150 an offset of 10 becomes
  // 15. The colour is used without dimming.
  float sx = scaleX / 100.0f, sy = scaleY / 100.0f;
  int left = x + static_cast<int>(frame->nOffsetX * sx);
  // Pictures starting past the right or bottom limit are left out before the upload.
  if (left >= m_nWidth) return;
  int top = y + static_cast<int>(frame->nOffsetY * sy);
  if (top >= m_nAlignedHeight) return;
  const TexTile* tile = LoadFirstTile(picture);
  if (!tile) return;
  RECT source{0, 0, frame->nWidth, frame->nHeight};
  DrawPooledTile(*tile, source, static_cast<float>(left), static_cast<float>(top), sx, sy, colour);
}

void CGraphicD3Dn::DrawTexturePart(int x, int y, CTexture* picture, int width, int row, DWORD colour) {
  if (!CanDraw() || !picture) return;
  picture->UpdateFrame();
  const TexTile* tile = LoadFirstTile(picture);
  if (!tile) return;
  TexFrame* frame = picture->GetCurFrameData();
  // A negative width stands for the whole frame width and a negative row for the top.
  if (width < 0) width = frame->nWidth;
  if (row < 0) row = 0;
  // Draws from the given row to the bottom and moves down by the same amount, so the rows stay
  // where the full picture would have them. With row 30 of a 100-row frame, the lower 70 rows
  // appear 30 pixels down.
  RECT source{0, row, width, frame->nHeight};
  DrawPooledTile(*tile, source, static_cast<float>(x + frame->nOffsetX), static_cast<float>(y + frame->nOffsetY + row),
                 1.0f, 1.0f, ApplyScreenDim(colour));
}

void CGraphicD3Dn::DrawTextureRect(int x, int y, CTexture* picture, int left, int top, int right, int bottom, int,
                                   int, DWORD colour) {
  if (!CanDraw() || !picture) return;
  picture->UpdateFrame();
  const TexTile* tile = LoadFirstTile(picture);
  if (!tile) return;
  // The rectangle is in pixels of the first tile. Its top left corner lands exactly on (x, y),
  // since the frame offset is not added.
  RECT source{left, top, right, bottom};
  DrawPooledTile(*tile, source, static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f, ApplyScreenDim(colour));
}

void CGraphicD3Dn::DrawSprite(int x, int y, IDirect3DTexture8* texture, int, int, int, int, int, int, DWORD colour) {
  if (!CanDraw() || !texture) return;
  D3DXVECTOR2 at(static_cast<float>(x), static_cast<float>(y));
  m_pSprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, &at, colour);
}

// The source rectangle (the whole frame when null) limited to the padded frame.
static RECT ClampToFrame(const RECT* source, const TexFrame& frame) {
  RECT r{0, 0, frame.nWidth, frame.nHeight};
  if (!source) return r;
  // A rectangle wholly outside the frame collapses to zero size, and the tile loops then skip
  // every tile.
  r.left = std::clamp<LONG>(source->left, 0, frame.nWidth);
  r.right = std::clamp<LONG>(source->right, 0, frame.nWidth);
  r.top = std::clamp<LONG>(source->top, 0, frame.nHeight);
  r.bottom = std::clamp<LONG>(source->bottom, 0, frame.nHeight);
  return r;
}

// Tile extent along one axis: 256 except the last, which holds the rest.
static int TileExtent(int index, int count, int size) { return index + 1 < count ? 256 : (size - 1) % 256 + 1; }

void CGraphicD3Dn::DrawTextureZoom(int x, int y, CTexture* picture, float scaleX, float scaleY, DWORD colour,
                                   const RECT* source) {
  if (!CanDraw() || !picture) return;
  picture->UpdateFrame();
  if (!LoadTexToViedoMemory(picture)) return;
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame || !frame->pTiles || frame->nWidth == 0 || frame->nHeight == 0) return;
  if (g_pProfiler) g_pProfiler->Begin(kProfileZoom);
  colour = ApplyScreenDim(colour);
  // Both cases give the same starting edge: with x 100, offset 10 and a scale of 2 or -2, left is
  // 120. With a negative scale the pen then moves left, which mirrors the picture.
  float left = scaleX < 0 ? x - scaleX * frame->nOffsetX : x + frame->nOffsetX * scaleX;
  float penY = y + frame->nOffsetY * scaleY;
  RECT cut = ClampToFrame(source, *frame);
  for (int row = 0; row < frame->nTilesDown; ++row) {
    int ty = row * 256, th = TileExtent(row, frame->nTilesDown, frame->nHeight);
    float penX = left;
    int rowHeight = -1;
    for (int col = 0; col < frame->nTilesAcross; ++col) {
      const TexTile& tile = frame->pTiles[row * frame->nTilesAcross + col];
      int tx = col * 256, tw = TileExtent(col, frame->nTilesAcross, frame->nWidth);
      // The cut and the tile are intersected in frame coordinates, then part is made relative to
      // the tile, as the texture needs.
      int x0 = std::max<int>(cut.left, tx), x1 = std::min<int>(cut.right, tx + tw);
      int y0 = std::max<int>(cut.top, ty), y1 = std::min<int>(cut.bottom, ty + th);
      if (x0 >= x1 || y0 >= y1 || !tile.pVideoTex || tile.nClass == -1) continue;
      RECT part{x0 - tx, y0 - ty, x1 - tx, y1 - ty};
      DrawPooledTile(tile, part, penX, penY, scaleX, scaleY, colour);
      // The pen moves only by what was drawn, so a cut starts at the picture's origin and not at
      // its place in the frame. A cut from 200 to 300 at scale 2 draws 56 columns as 112 pixels,
      // then 44 as 88.
      penX += scaleX * (x1 - x0);
      rowHeight = y1 - y0;
    }
    // -1 means no tile of this row was drawn, so rows above the cut take up no height.
    if (rowHeight >= 0) penY += scaleY * rowHeight;
  }
  if (g_pProfiler) g_pProfiler->End(kProfileZoom);
}

// Every tile meeting the rectangle is placed at its unscaled position in the
// frame (offset included) and then transformed once by scale, rotations and
// the translation to (x, y).
void CGraphicD3Dn::DrawTextureTransform(int x, int y, CTexture* picture, DWORD colour, const RECT* source,
                                        const D3DXVECTOR2* scale, float rotX, float rotY, float rotZ) {
  if (!CanDraw() || !picture) return;
  picture->UpdateFrame();
  if (!LoadTexToViedoMemory(picture)) return;
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame || !frame->pTiles) return;
  colour = ApplyScreenDim(colour);
  D3DXMATRIX matrix, step;
  // Each product is applied after the ones before it, so the order here is the order of effect:
  // scale, X, Y, Z, then the move. With the move last, scaling and turning are centred on (x, y).
  D3DXMatrixScaling(&matrix, scale ? scale->x : 1.0f, scale ? scale->y : 1.0f, 1.0f);
  const float rotations[3] = {rotX, rotY, rotZ};
  D3DXMATRIX* (*const kRotate[3])(D3DXMATRIX*, float) = {D3DXMatrixRotationX, D3DXMatrixRotationY,
                                                         D3DXMatrixRotationZ};
  for (int i = 0; i < 3; ++i) {
    if (rotations[i] == 0.0f) continue;
    // Angles arrive in degrees.
    kRotate[i](&step, rotations[i] * D3DX_PI / 180.0f);
    matrix *= step;
  }
  D3DXMatrixTranslation(&step, static_cast<float>(x), static_cast<float>(y), 0.0f);
  matrix *= step;

  // The first tile's class sets the spacing for every tile, so its size has to be known before the
  // walk.
  const TexClassPool* first = frame->pTiles[0].nClass >= 0 && frame->pTiles[0].nClass < TEXCLASS_COUNT
                                  ? &m_Classes[frame->pTiles[0].nClass]
                                  : nullptr;
  if (!first || first->nWidth < 1 || first->nHeight < 1) return;
  RECT cut = ClampToFrame(source, *frame);
  for (int row = 0; row < frame->nTilesDown; ++row) {
    for (int col = 0; col < frame->nTilesAcross; ++col) {
      const TexTile& tile = frame->pTiles[row * frame->nTilesAcross + col];
      int tx = col * first->nWidth, ty = row * first->nHeight;
      int x0 = std::max<int>(cut.left, tx), x1 = std::min<int>(cut.right, tx + first->nWidth);
      int y0 = std::max<int>(cut.top, ty), y1 = std::min<int>(cut.bottom, ty + first->nHeight);
      if (x0 >= x1 || y0 >= y1 || !tile.pVideoTex) continue;
      RECT part{x0 - tx, y0 - ty, x1 - tx, y1 - ty};
      D3DXMATRIX place;
      // The cut's own position goes into the placement, so unlike in DrawTextureZoom a part stays
      // where it belongs in the frame. With offset 10, x0 at 256, scale 2 and x at 100, the tile
      // lands at (10 + 256) * 2 + 100 = 632.
      D3DXMatrixTranslation(&place, static_cast<float>(frame->nOffsetX + x0), static_cast<float>(frame->nOffsetY + y0),
                            0.0f);
      place *= matrix;
      CountTileDraw(tile.nClass, x1 - x0, y1 - y0);
      m_pSprite->DrawTransform(tile.pVideoTex, &part, &place, colour);
    }
  }
}
