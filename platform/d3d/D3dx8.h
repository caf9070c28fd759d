// The D3DX utilities the renderer uses: the sprite object, texture
// creation (empty or from an image file in memory) and saving a surface.
#pragma once

#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dx8Math.h"

// Draws textured quads with the device's current render and texture-stage
// states (the renderer switches blend modes and filters between draws); the
// sprite binds its texture to stage 0 and never culls. Draw and DrawTransform
// draw at once, inside the device's scene. Positions follow the rasteriser's
// rules: a unscaled sprite at integer (x, y) maps texels 1:1 onto pixels.
class ID3DXSprite : public D3dUnknown {
 public:
  HRESULT GetDevice(IDirect3DDevice8** device);
  HRESULT Begin();
  HRESULT End();
  // The source rectangle (whole texture when null) is scaled, then rotated by
  // rotation radians (clockwise on screen) about the rotation centre (in scaled
  // units), then moved by the translation.
  HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
               const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation, D3DCOLOR color);
  // The source rectangle at (0, 0)-(width, height) transformed by the matrix
  // (z is dropped after the transform).
  HRESULT DrawTransform(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXMATRIX* transform, D3DCOLOR color);
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();

 private:
  friend HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);
  ID3DXSprite() = default;
  ~ID3DXSprite() override;
  HRESULT DrawCorners(IDirect3DTexture8* texture, const RECT& source, UINT width, UINT height, float corners[4][2],
                      D3DCOLOR color);
  IDirect3DDevice8* m_pDevice = nullptr;
  bool m_bBegun = false;
};

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);

// 0 mip levels make a full chain.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);

// Reads a BMP (8, 24 or 32 bits), TGA (true colour or grey, plain or run-length)
// or DDS (DXT1-5 or plain 16/32-bit) image into a managed texture of the image's
// size: DDS keeps its format, the others become A8R8G8B8. D3DXERR_INVALIDDATA
// for anything else or a damaged file.
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, const void* data, UINT size,
                                          IDirect3DTexture8** texture);

enum D3DXIMAGE_FILEFORMAT : DWORD {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
  D3DXIFF_PPM = 5,
  D3DXIFF_DIB = 6,
};

// Writes the rectangle of the surface (all of it when null) as BMP (24 bits, 32
// with the alpha of formats that have one) or DDS (the surface's own format).
// Other file formats are D3DERR_INVALIDCALL. "\\" in the path is "/".
HRESULT D3DXSaveSurfaceToFile(const char* path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* surface,
                              const void* palette, const RECT* sourceRect);
