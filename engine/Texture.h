// CTexture: one picture (an image record's frames) as the renderer draws it.
// Textures are created and deleted only through CGraphic::NewTexture and
// CGraphic::DeleteTexture.
#pragma once

#include "platform/win32/Types.h"

class CTexture {
 public:
  virtual ~CTexture() = default;
  virtual int GetImageWidth() = 0;
  virtual int GetImageHeight() = 0;
  virtual int GetOffsetX() = 0;
  virtual int GetOffsetY() = 0;
  // 2 over an opaque pixel, 1 over a transparent one, 0 outside the picture.
  virtual int IsPointInTex(int x, int y) = 0;
  // Loads image `index` of pack `package`; the allocator is the texture
  // memory pool's, null for plain memory. 0 when the picture is missing.
  virtual int LoadTex(int package, int index, void* allocator) = 0;
  // The same with a colour variant that follows the interface scheme.
  virtual int LoadTexEx(int package, int index, int variant) = 0;
  virtual DWORD ToGray() = 0;
};
