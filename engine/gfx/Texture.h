// CTexture: a picture of the game (interface art, characters, map tiles,
// effects) held in main memory as frames cut into tiles of at most 256 x 256
// pixels. The renderer's texture memory copies the frame being drawn into
// pooled video textures; the layout it reads is TexFrame and TexTile below.
//
// The base class answers every operation a texture class does not provide:
// the picture operations raise the internal fatal error named beside them,
// the optional ones do nothing.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class IDirect3DTexture8;

// Image record flags.
enum {
  TEXFLAG_A1R5G5B5 = 0x01,
  TEXFLAG_A4R4G4B4 = 0x02,
  TEXFLAG_RLE = 0x10,
  TEXFLAG_BLOCK = 0x20,
  TEXFLAG_ALPHA = 0x40,
};

// One tile of a frame. The colour data is in the record's own encoding (plain,
// run-length or block-compressed); pVideoTex belongs to the renderer.
struct TexTile {
  int nClass = -1;        // video texture size class, -1 for none
  int nColorLen = 0;      // bytes at pColor
  int nAlphaLen = 0;      // bytes at pAlpha
  IDirect3DTexture8* pVideoTex = nullptr;
  uint8_t* pColor = nullptr;
  uint8_t* pAlpha = nullptr;
};

// One frame. The image size bounds hit tests; the padded size is what the
// renderer draws and places. Tiles run row by row, tilesAcross x tilesDown.
// The last three members belong to the renderer's texture memory.
struct TexFrame {
  uint16_t nImageWidth = 0, nImageHeight = 0;
  uint16_t nWidth = 0, nHeight = 0;  // padded
  uint8_t nTilesAcross = 0, nTilesDown = 0;
  int16_t nOffsetX = 0, nOffsetY = 0;
  TexTile* pTiles = nullptr;
  int nListIndex = -1;  // class of the first tile while in video memory, else -1
  TexFrame* pPrev = nullptr;
  TexFrame* pNext = nullptr;
};

// The saved automatic-animation state of a texture.
struct TexAnimState {
  int nCurFrame = 0;
  int nTick = 0;
  int nFrameInterval = 0;
  int nAutoAnimate = 0;
};

// Buffers for tile data: returns size bytes, or null on failure. A null
// allocator means ordinary allocation.
using TexAllocator = void* (*)(int size);

class CTexture {
 public:
  virtual ~CTexture() = default;

  virtual void GetSize(int* width, int* height);  // e75
  virtual int GetWidth();                          // e76
  virtual int GetHeight();                         // e77
  virtual int GetImageWidth();                     // e78
  virtual int GetImageHeight();                    // e79
  virtual int GetOffsetX();                        // e80
  virtual int GetOffsetY();                        // e81
  virtual void SetOffset(int x, int y);            // e82
  virtual int GetFrameInterval();                  // e83
  virtual int GetFlags();                          // e84
  virtual void SetFlags(int flags);                // e85
  virtual int GetFrameCount();                     // e86
  virtual int GetCurFrame();                       // e87
  virtual int GetMemSize();                        // e88
  virtual void GetAnimState(TexAnimState* out);    // e89
  virtual void SetAnimState(const TexAnimState* state);  // e90
  virtual DWORD GetTexId() { return 0; }
  virtual void SetTexId(DWORD /*id*/) {}
  virtual int SetFrameInterval(int interval);      // e91
  virtual int SetFrame(int automatic, int frame);  // e92
  virtual int UpdateFrame();                       // e93
  virtual int IsAutoAnimate();                     // e93
  virtual void StartAnimation(int /*msPerFrame*/, int /*repeats*/) {}
  virtual void StopAnimation() {}
  virtual void AnimationUpdate() {}
  // 0 outside the image, 1 on a transparent pixel, 2 on an opaque one.
  virtual int IsPointInTex(int x, int y);                        // e94
  virtual int LoadTex(int package, int index, TexAllocator alloc);  // e97
  virtual int LoadTex(DWORD id, TexAllocator alloc);                // e96
  virtual int LoadTex(const char* path, TexAllocator alloc);        // e95
  virtual int LoadTexEx(int package, int index, int variant);       // e97
  // A DDS file image of length bytes (the length is ours: the file is read no
  // further than it).
  virtual int CreateTexFromDxt(int ignored, const void* source, int kind, int length);  // e109
  virtual int CreateTex(const BYTE* record, int length);                   // e108
  virtual int CreateTex(int width, int height, const WORD* pixels);        // e98
  virtual int CreateTexFromJpg(const char* fileName);                      // e110
  virtual int CreateTexRaw(int /*width*/, int /*height*/, const WORD* /*pixels*/) { return 0; }
  virtual void Release() {}
  virtual int CreateTex2(int /*width*/, int /*height*/, const void* /*pixels*/, int /*type*/) { return 0; }
  // The image of a bitmap file, length bytes long.
  virtual int CreateTexFromBMP(const BYTE* /*image*/, int /*length*/) { return 0; }
  virtual int ReleaseTexture(int frame);         // e99
  virtual int ReflashTexMem(TexAllocator alloc);  // e110
  virtual int ToGray() { return 0; }

  // What the renderer's texture memory reads and sets. A texture class that
  // keeps no frames answers null and 0.
  virtual TexFrame* GetFrameData(int /*frame*/) { return nullptr; }
  virtual TexFrame* GetCurFrameData() { return nullptr; }
  // High half of the variant word: the colour variant set by LoadTexEx.
  virtual int GetColorVariant() { return 0; }
  // Low half of the variant word: the colour scheme the tiles were last
  // prepared for.
  virtual int GetSchemeStamp() { return 0; }
  // The record's 16-bit header word after the frame count: a picture of two
  // parts side by side keeps its split column in the high byte and the second
  // part's x offset in the low byte.
  virtual int GetSplit() { return 0; }
  virtual void SetSchemeStamp(int /*scheme*/) {}
  // Every frame leaves video memory.
  virtual void ReleaseVideoFrames() {}
};

// A new, empty texture of the class the renderer draws (CTextureD3Df); null
// when it cannot be allocated.
CTexture* NewSpriteTexture();
