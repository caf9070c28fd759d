// CTextureD3D: the picture class of the plain renderer level. It reads the
// same image records as CTextureD3Df but puts every tile into a device texture
// of its own (managed pool) when it loads, instead of keeping the tiles in
// main memory for the renderer's texture memory. Records of A1R5G5B5 pixels on
// a device that gives A4R4G4B4 are converted as they load.
//
// CTexAnimation: a small frame player that owns one texture and plays its
// frames once or several times at a fixed number of ticks a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"

struct SStreamHandle;
class CTexRecordSource;

class CTextureD3D : public CTexture {
 public:
  // One tile: its device texture, a power of two from 16 to 256 a side.
  struct STile {
    uint16_t nTexWidth = 0, nTexHeight = 0;
    IDirect3DTexture8* pTexture = nullptr;
  };
  struct SFrame {
    uint16_t nImageWidth = 0, nImageHeight = 0;
    uint16_t nWidth = 0, nHeight = 0;  // padded
    uint8_t nTilesAcross = 0, nTilesDown = 0;
    int16_t nOffsetX = 0, nOffsetY = 0;
    std::vector<STile> tiles;  // row by row
  };

  CTextureD3D() = default;
  ~CTextureD3D() override;
  CTextureD3D(const CTextureD3D&) = delete;
  CTextureD3D& operator=(const CTextureD3D&) = delete;

  void GetSize(int* width, int* height) override;
  int GetWidth() override;
  int GetHeight() override;
  int GetImageWidth() override;
  int GetImageHeight() override;
  int GetOffsetX() override;
  int GetOffsetY() override;
  void SetOffset(int x, int y) override;
  int GetFrameInterval() override { return m_wInterval; }
  int GetFlags() override { return m_bFlags; }
  void SetFlags(int flags) override { m_bFlags = static_cast<BYTE>(flags); }
  int GetFrameCount() override { return m_wFrameCount; }
  int GetCurFrame() override { return m_wCurFrame; }
  int GetMemSize() override { return m_nMemSize; }
  void GetAnimState(TexAnimState* out) override;
  void SetAnimState(const TexAnimState* state) override;
  int SetFrameInterval(int interval) override;
  // With fewer than two frames or a frame past the last, nothing (0).
  int SetFrame(int automatic, int frame) override;
  // Automatic animation: the next frame every interval calls.
  int UpdateFrame() override;
  int IsPointInTex(int x, int y) override;
  // A4R4G4B4 rows of the given width; one frame.
  int CreateTex(int width, int height, const WORD* pixels) override;
  int CreateTexRaw(int, int, const WORD*) override { return 0; }
  int CreateTex2(int, int, const void*, int) override { return 0; }
  int CreateTexFromBMP(const BYTE*, int) override { return 0; }
  // One frame's tiles (the frame is kept), or with -1 everything.
  int ReleaseTexture(int frame) override;
  using CTexture::CreateTex;
  using CTexture::LoadTex;

  // Its own loads: a pack entry, an id, a path or an open handle. A missing
  // resource or a malformed record gives 0.
  virtual int LoadTex(int package, int index);
  virtual int LoadTex(DWORD id);
  virtual int LoadTex(const char* path);
  virtual int LoadTex(SStreamHandle* handle);

  const SFrame* GetD3DFrame(int frame) const {
    return frame >= 0 && frame < static_cast<int>(m_Frames.size()) ? &m_Frames[frame] : nullptr;
  }

 private:
  bool ReadRecord(CTexRecordSource& source);
  bool ReadTile(CTexRecordSource& source, SFrame& frame, int column, int row, int format);
  // A device texture of width x height in the format, counted in the memory
  // size, with its level 0 locked: the pixels and the pitch in pixels.
  IDirect3DTexture8* NewTileTexture(int width, int height, int format, uint16_t** bits, int* pitch);
  int BytesPerPixel(int format) const;
  void ReleaseFrame(SFrame& frame);
  // The sizes and the (empty) tiles of a frame.
  static void ShapeFrame(SFrame& frame, int width, int height, int paddedW, int paddedH, int across, int down);
  SFrame* CurFrame() { return m_wCurFrame < m_Frames.size() ? &m_Frames[m_wCurFrame] : nullptr; }

  BYTE m_bFlags = 0;
  BYTE m_bSecond = 0;  // kept 0
  WORD m_wFrameCount = 0;
  WORD m_wInterval = 0;
  WORD m_wCurFrame = 0;
  WORD m_wTick = 0;
  int m_nAutoAnimate = 0;
  int m_nMemSize = 0;
  std::vector<SFrame> m_Frames;
};

class CTexAnimation {
 public:
  enum { IDLE = 0, PLAYING = 1, FINISHED = 3 };
  // What Play did.
  enum { PLAY_IDLE = 0, PLAY_DRAWN = 1, PLAY_ENDED = 2, PLAY_OVER = 3, PLAY_NO_TEXTURE = 4 };

  CTexAnimation() = default;
  ~CTexAnimation();
  CTexAnimation(const CTexAnimation&) = delete;
  CTexAnimation& operator=(const CTexAnimation&) = delete;

  // A new texture of the renderer holding (package, index); null without a renderer.
  CTexture* LoadTex(int index, int package);
  int ReleaseTex();
  void Start(int repeats, int ticksPerFrame);
  // One tick: draws the frame due at (x, y).
  int Play(int x, int y);
  // The ticks since the end, while finished.
  int GetOverTicks() const;
  // Draws frame n; n outside the frames is returned and nothing is drawn.
  int DrawFrame(int x, int y, int n);
  int DrawLastFrame(int x, int y);
  void Reset();

  CTexture* GetTexture() const { return m_pTexture; }
  DWORD GetState() const { return m_dwState; }

 private:
  CTexture* m_pTexture = nullptr;
  WORD m_wTotalTicks = 0;
  WORD m_wTick = 0;
  WORD m_wTicksPerFrame = 0;
  DWORD m_dwState = IDLE;
};
