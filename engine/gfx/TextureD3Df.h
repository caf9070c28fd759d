// CTextureD3Df: the picture class of the renderer in use. It keeps the decoded
// tiles of every frame in main memory in the record's own encoding; the
// renderer's texture memory copies the current frame into video memory when
// it is drawn.
#pragma once

#include <mutex>

#include "engine/gfx/Texture.h"

struct SStreamHandle;
class CTexRecordSource;

// The texture-load lock: loads by id run one at a time on the main thread and
// the texture loader thread, and cover the pack reads. Created with the core
// objects; null before (loads then take no lock).
extern std::recursive_mutex* g_pTextureLoadLock;

class CTextureD3Df : public CTexture {
 public:
  CTextureD3Df() = default;
  ~CTextureD3Df() override;
  CTextureD3Df(const CTextureD3Df&) = delete;
  CTextureD3Df& operator=(const CTextureD3Df&) = delete;

  void GetSize(int* width, int* height) override;
  int GetWidth() override;
  int GetHeight() override;
  int GetImageWidth() override;
  int GetImageHeight() override;
  int GetOffsetX() override;
  int GetOffsetY() override;
  void SetOffset(int x, int y) override;
  int GetFrameInterval() override { return m_wInterval; }
  int GetSplit() override { return m_wInterval; }
  int GetFlags() override { return m_bFlags; }
  void SetFlags(int flags) override { m_bFlags = static_cast<BYTE>(flags); }
  int GetFrameCount() override { return m_wFrameCount; }
  int GetCurFrame() override { return m_wCurFrame; }
  int GetMemSize() override { return m_nMemSize; }
  void GetAnimState(TexAnimState* out) override;
  void SetAnimState(const TexAnimState* state) override;
  DWORD GetTexId() override { return m_dwTexId; }
  void SetTexId(DWORD id) override { m_dwTexId = id; }
  int SetFrameInterval(int interval) override;
  int SetFrame(int automatic, int frame) override;
  int UpdateFrame() override;
  int IsAutoAnimate() override { return m_nAutoAnimate; }
  void StartAnimation(int msPerFrame, int repeats) override;
  void StopAnimation() override;
  void AnimationUpdate() override;
  int IsPointInTex(int x, int y) override;
  int LoadTex(int package, int index, TexAllocator alloc) override;
  int LoadTex(DWORD id, TexAllocator alloc) override;
  int LoadTex(const char* path, TexAllocator alloc) override;
  int LoadTexEx(int package, int index, int variant) override;
  int CreateTexFromDxt(int ignored, const void* source, int kind, int length) override;
  int CreateTex(const BYTE* record, int length) override;
  int CreateTex(int width, int height, const WORD* pixels) override;
  int CreateTexFromJpg(const char* fileName) override;
  int CreateTexRaw(int width, int height, const WORD* pixels) override { return CreateTex(width, height, pixels); }
  void Release() override { ReleaseTexture(-1); }
  int CreateTex2(int width, int height, const void* pixels, int type) override;
  int CreateTexFromBMP(const BYTE* image, int length) override;
  int ReleaseTexture(int frame) override;
  int ReflashTexMem(TexAllocator alloc) override;
  int ToGray() override;

  TexFrame* GetFrameData(int frame) override;
  TexFrame* GetCurFrameData() override { return m_pCurFrame; }
  int GetColorVariant() override { return static_cast<int>(m_dwVariant >> 16); }
  int GetSchemeStamp() override { return static_cast<int>(m_dwVariant & 0xFFFF); }
  void SetSchemeStamp(int scheme) override;
  void ReleaseVideoFrames() override;

  // Reads a record from an open handle and closes it. A damaged record from a
  // pack or a loose file ends the program (4101); a picture the server sent
  // (a memory file) is checked first and a bad one is treated as missing.
  int LoadTex(SStreamHandle* handle, TexAllocator alloc);

 private:
  bool ReadRecord(CTexRecordSource& source, TexAllocator alloc);
  bool ReadFrame(CTexRecordSource& source, TexFrame& frame, TexAllocator alloc);
  bool ReadTile(CTexRecordSource& source, TexTile& tile, TexAllocator alloc);
  BYTE* NewBuffer(int length, TexAllocator alloc);
  void FreeBuffer(BYTE* buffer) const;
  // One frame of A4R4G4B4 pixels cut into tiles; pixels may be null (zeroed tiles).
  int BuildFrame(int width, int height, int padWidth, int padHeight, const WORD* pixels);
  bool ExpandRunTile(const TexFrame& frame, int column, int row, TexTile& tile);
  void SelectFrame(int frame);

  BYTE m_bFlags = 0;
  BYTE m_bExternal = 0;  // the tile buffers belong to the caller's allocator
  WORD m_wFrameCount = 0;
  WORD m_wInterval = 0;
  WORD m_wCurFrame = 0;
  short m_sTick = 0;
  int m_nAutoAnimate = 0;
  int m_nMemSize = 0;
  DWORD m_dwTexId = 0;
  DWORD m_dwVariant = 0;  // high half: colour variant; low half: scheme the tiles were prepared for
  BYTE m_bAnimRunning = 0;
  DWORD m_dwLastStep = 0;
  DWORD m_dwMsPerFrame = 0;
  int m_nRepeats = 0;
  int m_nPasses = 0;
  TexFrame* m_pFrames = nullptr;
  TexFrame* m_pCurFrame = nullptr;
};
