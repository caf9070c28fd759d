/*
 * Draws textured rectangles through a Direct3D 8 device and moves images between file data and
 * texture or surface memory. Both sprite draw calls take one path: SourceRect checks the texture
 * and settles the rectangle, the caller computes four corner positions, and DrawCorners adds
 * texture coordinates and hands the quad to the device. The loader decodes the bytes, creates a
 * texture of one level and copies the rows in. The saver picks a rectangle of a surface, encodes
 * it in memory and then writes the file.
 */
#include "platform/d3d/D3dx8.h"

#include "platform/d3d/Bmp.h"
#include "platform/d3d/D3dPixel.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

// ---------------------------------------------------------------------------
// Sprite

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
  if (!device || !sprite) return D3DERR_INVALIDCALL;
  ID3DXSprite* s = new (std::nothrow) ID3DXSprite();
  if (!s) return E_OUTOFMEMORY;
  // The sprite holds its own reference on the device, which its destructor gives back, so the
  // device outlives the sprite.
  device->AddRef();
  s->m_pDevice = device;
  *sprite = s;
  return D3D_OK;
}

ID3DXSprite::~ID3DXSprite() {
  if (m_pDevice) m_pDevice->Release();
}

HRESULT ID3DXSprite::GetDevice(IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  // The caller receives a reference of its own and has to release it.
  m_pDevice->AddRef();
  *device = m_pDevice;
  return D3D_OK;
}

// Begin and End only flip a flag and must alternate: a second Begin without an End fails, as does
// an End without a Begin. Neither touches the device.
HRESULT ID3DXSprite::Begin() {
  if (m_bBegun) return D3DERR_INVALIDCALL;
  m_bBegun = true;
  return D3D_OK;
}

HRESULT ID3DXSprite::End() {
  if (!m_bBegun) return D3DERR_INVALIDCALL;
  m_bBegun = false;
  return D3D_OK;
}

// Drops a Begin that was still open when the device was lost; otherwise the next Begin would be
// refused.
HRESULT ID3DXSprite::OnLostDevice() {
  m_bBegun = false;
  return D3D_OK;
}

HRESULT ID3DXSprite::OnResetDevice() { return D3D_OK; }

// The source rectangle (the whole first level when none is given) and the
// level's size; false for no texture or an empty rectangle.
static bool SourceRect(IDirect3DTexture8* texture, const RECT* given, RECT& out, UINT& width, UINT& height) {
  if (!texture || texture->m_Levels.empty()) return false;
  width = texture->m_Levels[0]->m_nWidth;
  height = texture->m_Levels[0]->m_nHeight;
  out = given ? *given : RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  // Only a zero width or height is turned down. A rectangle with right less than left passes and
  // gives a negative width later on.
  return out.right != out.left && out.bottom != out.top;
}

HRESULT ID3DXSprite::DrawCorners(IDirect3DTexture8* texture, const RECT& source, UINT width, UINT height,
                                 float corners[4][2], D3DCOLOR color) {
  // The quad is drawn at once, so the device must already be inside its scene.
  if (!m_pDevice->m_bInScene) return D3DERR_INVALIDCALL;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // Texture coordinates are fractions of the first level: columns 16 to 32 of a 64-wide texture
  // give u from 0.25 to 0.5.
  float u0 = source.left / w, u1 = source.right / w, v0 = source.top / h, v1 = source.bottom / h;
  // The order is top left, top right, bottom left, bottom right. The callers fill their corners in
  // the same order, and the two arrays must stay in step.
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
  m_pDevice->DrawSpriteQuad(texture, corners, uv, color);
  return D3D_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                          const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                          D3DCOLOR color) {
  RECT source;
  UINT width, height;
  if (!SourceRect(texture, sourceRect, source, width, height)) return D3DERR_INVALIDCALL;
  float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
  float cx = rotationCenter ? rotationCenter->x : 0.0f, cy = rotationCenter ? rotationCenter->y : 0.0f;
  float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
  // Scaling goes into the size before any turning, which is why the rotation centre counts in
  // scaled units.
  float w = static_cast<float>(source.right - source.left) * sx, h = static_cast<float>(source.bottom - source.top) * sy;
  float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  if (rotation != 0.0f) {
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Each corner is taken relative to the centre, turned and moved back. A 64x32 source scaled by
    // 2 is 128x64; a quarter turn about (64, 32) takes the corner (0, 0) to (96, -32).
    for (auto& p : corners) {
      float x = p[0] - cx, y = p[1] - cy;
      p[0] = x * c - y * s + cx;
      p[1] = x * s + y * c + cy;
    }
  }
  // The translation comes last, so it is neither scaled nor turned.
  for (auto& p : corners) {
    p[0] += tx;
    p[1] += ty;
  }
  return DrawCorners(texture, source, width, height, corners, color);
}

HRESULT ID3DXSprite::DrawTransform(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXMATRIX* transform,
                                   D3DCOLOR color) {
  RECT source;
  UINT width, height;
  if (!transform || !SourceRect(texture, sourceRect, source, width, height)) return D3DERR_INVALIDCALL;
  float w = static_cast<float>(source.right - source.left), h = static_cast<float>(source.bottom - source.top);
  float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  const D3DXMATRIX& m = *transform;
  // Each corner is the row vector (x, y, 0, 1), so the third row of the matrix has no effect and
  // the fourth row is the translation.
  for (auto& p : corners) {
    float x = p[0], y = p[1];
    float tw = x * m._14 + y * m._24 + m._44;
    p[0] = x * m._11 + y * m._21 + m._41;
    p[1] = x * m._12 + y * m._22 + m._42;
    // Only a matrix with perspective needs the divide. A plain 2D transform has tw = 1 and skips
    // it, and tw = 0 is left undivided to avoid infinities.
    if (tw != 0.0f && tw != 1.0f) {
      p[0] /= tw;
      p[1] /= tw;
    }
  }
  return DrawCorners(texture, source, width, height, corners, color);
}

// ---------------------------------------------------------------------------
// Textures

HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  if (!device) return D3DERR_INVALIDCALL;
  return device->CreateTexture(width, height, mipLevels, usage, format, pool, texture);
}

static HRESULT FillTexture(IDirect3DTexture8* texture, const uint8_t* bits, int pitch, UINT rows) {
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return D3DERR_INVALIDCALL;
  for (UINT y = 0; y < rows; ++y) {
    // The two pitches may differ, so rows are copied one by one, each cut to the shorter pitch;
    // one copy of the whole block would shear the picture.
    memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch, bits + static_cast<size_t>(y) * pitch,
           static_cast<size_t>(std::min(pitch, locked.Pitch)));
  }
  texture->UnlockRect(0);
  return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, const void* data, UINT size,
                                          IDirect3DTexture8** texture) {
  if (!device || !data || !texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  platform::d3d::DdsImage dds;
  // This owns the decoded pixels that bits points into for BMP and TGA, so it has to live until
  // FillTexture has run.
  platform::d3d::ArgbImage image;
  D3DFORMAT format;
  const uint8_t* bits;
  int width, height, pitch;
  // TGA has no signature at its start to tell it by, so it is tried after the other two formats.
  if (platform::d3d::ParseDds(bytes, size, &dds)) {
    format = dds.format;
    width = dds.width;
    height = dds.height;
    bits = dds.bits;
    pitch = static_cast<int>(platform::d3d::FormatPitch(format, width));
  } else if (platform::d3d::DecodeBmp(bytes, size, &image) || platform::d3d::DecodeTga(bytes, size, &image)) {
    format = D3DFMT_A8R8G8B8;
    width = image.width;
    height = image.height;
    bits = reinterpret_cast<const uint8_t*>(image.pixels.data());
    pitch = width * 4;
  } else {
    return D3DXERR_INVALIDDATA;
  }
  IDirect3DTexture8* tex = nullptr;
  HRESULT hr = device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &tex);
  if (FAILED(hr)) return hr;
  // The row count comes from the format, because block-compressed data stores one row of blocks
  // for four rows of pixels.
  hr = FillTexture(tex, bits, pitch, platform::d3d::FormatRows(format, height));
  if (FAILED(hr)) {
    // Frees the half-made texture; the caller's pointer is still null from the start of the call.
    tex->Release();
    return hr;
  }
  *texture = tex;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Saving

HRESULT D3DXSaveSurfaceToFile(const char* path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* surface,
                              const void* palette, const RECT* sourceRect) {
  (void)palette;
  if (!path || !surface || surface->m_bLocked) return D3DERR_INVALIDCALL;
  RECT r{0, 0, static_cast<LONG>(surface->m_nWidth), static_cast<LONG>(surface->m_nHeight)};
  if (sourceRect) {
    r = *sourceRect;
    // Unlike a sprite's source, this rectangle must lie wholly inside the surface and have left <
    // right and top < bottom, since it becomes offsets into memory.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
        r.right > static_cast<LONG>(surface->m_nWidth) || r.bottom > static_cast<LONG>(surface->m_nHeight)) {
      return D3DERR_INVALIDCALL;
    }
  }
  std::string file(path);
  for (char& c : file) {
    if (c == '\\') c = '/';
  }
  int width = r.right - r.left, height = r.bottom - r.top;
  std::vector<uint8_t> out;
  if (format == D3DXIFF_BMP || format == D3DXIFF_DIB) {
    // Texels are 32-bit values, m_nWidth to a row. The encoder gets the full surface width as its
    // stride, so it can step over the columns outside the rectangle.
    const uint32_t* texels = surface->Texels() + static_cast<size_t>(r.top) * surface->m_nWidth + r.left;
    out = platform::d3d::EncodeBmp(texels, width, height, static_cast<int>(surface->m_nWidth),
                                   platform::d3d::FormatHasAlpha(surface->m_Format));
  } else if (format == D3DXIFF_DDS && !platform::d3d::IsDxtFormat(surface->m_Format)) {
    if (surface->m_pDevice) surface->m_pDevice->FinishBandsDrawingInto(surface);
    int bpp = platform::d3d::BytesPerPixel(surface->m_Format);
    // Here the offset is in bytes of the surface's own format: the row times the pitch, plus the
    // column times the bytes per pixel.
    const uint8_t* bits = surface->Bits() + static_cast<size_t>(r.top) * surface->m_nPitch +
                          static_cast<size_t>(r.left) * bpp;
    out = platform::d3d::EncodeDds(surface->m_Format, bits, surface->m_nPitch, width, height);
  }
  // File formats without a branch above, and DDS from a DXT surface, leave the buffer empty and
  // end here before a file is written.
  if (out.empty()) return D3DERR_INVALIDCALL;
  return platform::d3d::WriteFileBytes(file, out) ? D3D_OK : D3DERR_INVALIDCALL;
}
