// The renderer instance: CGraphicD3D (device, window and display mode, frame
// gate, scene bracket, cursor, screenshots) <- CGraphicD3Df (texture memory
// cache and upload) <- CGraphicD3Dn (all drawing through one sprite batch).
// Only a CGraphicD3Dn is ever created; the two bases hold their own state.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Graphic.h"
#include "platform/d3d/D3d8Types.h"

// Splits one renderer interface over three layers, so that a call through a CGraphic pointer lands
// in the deepest class that overrides it. The lowest layer answers the state queries itself and
// gives drawing and texture upload empty bodies, which the layers above replace. Textures move
// through per-class pools: a picture's tiles are uploaded into pooled video textures, and the
// drawing layer then draws from those. The layers share the protected device pointer and the two
// drawing switches, which CanDraw tests together with the sprite. Device objects are raw COM
// pointers, so whichever layer holds one must release it explicitly, and do so before the device
// goes away.
class IDirect3D8;
class IDirect3DSurface8;
class IDirect3DVertexBuffer8;
class ID3DXSprite;

// The 28-byte vertex of the quad buffers: transformed position, diffuse
// colour, one texture coordinate pair.
struct QuadVertex {
  // Seven 4-byte fields with no padding: 16 bytes of position, 4 of colour and 8 of texture
  // coordinates make 28. With rhw present Direct3D takes x and y as screen pixels and skips its
  // transform and lighting stages. The field order is the one Direct3D expects for these FVF flags
  // and cannot be rearranged.
  float x, y, z, rhw;
  DWORD colour;
  float u, v;
};
// Must describe QuadVertex exactly, since the device finds each field from these flags and not
// from the struct. Adding a field to one without the other makes it read colours or coordinates
// from the wrong offsets.
constexpr DWORD QUAD_VERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A vertex of the quad buffers at z 0.5 and rhw 1.
QuadVertex MakeVertex(float x, float y, DWORD colour, float u = 0, float v = 0);
// Per byte (a * (b + 1)) >> 8.
DWORD ModulateColor(DWORD a, DWORD b);

// Releases a device object once and forgets it.
template <typename T>
void SafeRelease(T*& object) {
  // The pointer comes in by reference, so the caller's own variable is cleared and a second call
  // does nothing. Release gives up one reference only; the object lives on while something else
  // still holds another.
  if (object) object->Release();
  object = nullptr;
}

// The refresh rate tried after rate found no display mode; 0 when none is left.
int StepDownRefreshRate(int rate);

class CGraphicD3D : public CGraphic {
 public:
  // The member initialisers below run before this constructor's body, and both run before any
  // member of the derived classes exists.
  CGraphicD3D();
  ~CGraphicD3D() override;

  // Returns the pointer without AddRef. A caller that keeps it beyond the life of the device needs
  // a reference of its own, and must not release this one.
  IDirect3DDevice8* GetDevice() override { return m_pDevice; }
  // Hands out the address of the member itself, so a change made through it alters the renderer's
  // own parameters and not a copy.
  D3DPRESENT_PARAMETERS* GetPresentParams() override { return &m_PresentParams; }
  // Each of the three classes overrides this. Textures and the sprite can only be made from an
  // existing device, so a derived version has to have the device created by the base part before
  // it makes its own objects.
  int CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen,
                     int last) override;
  // Teardown has to run opposite to creation: derived objects first, the device last. When called
  // from a destructor, a virtual call reaches only that destructor's own class or its bases,
  // because the derived parts are already gone by then.
  void DestoryWindowDX() override;
  bool SetFullScreen(BYTE full) override;
  bool TestDevice() override;
  DWORD ResetFrameClock() override;
  // Reports success with no cache to set up; CGraphicD3Df overrides it with the real pools.
  int InitTexMemoryCache(int) override { return 1; }
  // Answers true for any argument, and neither derived class overrides it, so the reply says
  // nothing about the actual device.
  bool IsSupported(int) override { return true; }
  int GetAdapterInfo(char* text, int size) override;
  void GetTempTexUsage(char* text, int size) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  int GetLeft() override { return m_nLeft; }
  int GetTop() override { return m_nTop; }
  int GetAlignMode() override { return m_nAlignMode; }
  // Kept apart from the SetDrawEnabled switch, so that clearing one does not undo the other.
  // CanDraw needs this one to be zero and that one nonzero.
  void SetSkipDraw(BYTE skip) override { m_bSkipDraw = skip; }
  BYTE IsSkipDraw() override { return m_bSkipDraw; }
  BYTE IsFullScreen() override { return m_bFullScreen; }
  void SetDither(BYTE on) override { m_bDither = on; }
  BYTE IsDither() override { return m_bDither; }
  int GetSceneCounter() override { return m_nSceneCounter; }
  void SetUserFlag(BYTE flag) override { m_bUserFlag = flag; }
  void SetAlphaBlend(BYTE on) override;
  BYTE GetStateFlag() override { return m_bStateFlag; }
  int GetTexFormatA1() override { return m_nTexFormatA1; }
  int GetTexFormatA4() override { return m_nTexFormatA4; }
  void SetBlendMode(int mode) override;
  int GetBlendMode() override { return m_nBlendMode; }
  int GetFrameCount() override { return m_nFrameCount; }
  int GetTexMemAvailable() override { return m_nTexMemAvailable; }
  int GetTexMemBudget() override { return m_nTexMemBudget; }
  void SetConfigFlag(BYTE flag) override { m_bConfigFlag = flag; }
  void SetFrameFactor(int factor) override { m_nFrameFactor = factor; }
  int GetFrameFactor() override { return m_nFrameFactor; }
  void SetHalfSpeed(BYTE on) override { m_bHalfSpeed = on; }
  void IgnoreSetting(int) override {}
  // Gives back the exact int that was stored, not a value reduced to 0 or 1, so test it for
  // nonzero and do not compare it with 1.
  int IsDrawEnabled() override { return m_bDrawEnabled; }
  void SetDrawEnabled(int on) override { m_bDrawEnabled = on; }
  BYTE IsSelfCursor() override { return m_bSelfCursor; }
  void DrawCursor() override;
  void SetSelfCursor(BYTE on) override;
  int SetFrameControl(int fps) override;
  bool FrameGate() override;
  DWORD MsUntilFrame() override;
  void BeginScene(int noClear, DWORD colour) override;
  void EndScene(HWND target, const RECT* rect) override;
  void Clear(const RECT* rect, DWORD colour) override;
  void DrawLightMap() override {}
  CTexture* NewTexture() override;
  // The derived classes override NewTexture but not this, so this single version also has to
  // dispose of the textures that CGraphicD3Df creates. The double pointer gives it access to the
  // caller's variable.
  void DeleteTexture(CTexture** texture) override;
  void UpdateTextureSimple(CTexture*, int, int, const WORD*, int, int, int, int) override {}
  // Rounds up to a multiple of 16 by integer division: 100 gives 115 / 16 = 7, so 112, while 96
  // gives 111 / 16 = 6 and stays 96. Zero stays 0. The result goes into m_nAlignedHeight and is
  // not returned.
  void AlignTexHeight(int height) override { m_nAlignedHeight = (height + 15) / 16 * 16; }

  // The drawing calls have empty bodies here, so one without an override in CGraphicD3Dn is
  // silently dropped and gives no compile error. A new drawing call therefore needs its override
  // added there as well.
  void DrawPixel(DWORD, POINT) override {}
  void DrawLines(const LineColors*, const LineEnds*, const LineEnds*, int) override {}
  void DrawCurveLine(DWORD, const CurvePoint*, int) override {}
  void DrawRect(DWORD, int, int, int, int, int) override {}
  void FillRect(DWORD, int, int, int, int) override {}
  void DrawFrameRect(DWORD, DWORD, int, int, int, int, int) override {}
  void DrawHLine(DWORD, int, int, int, int) override {}
  void DrawVLine(DWORD, int, int, int, int) override {}
  void DrawRawTexture(int, int, int, int, IDirect3DTexture8*) override {}
  void DrawTexture(int, int, CTexture*, CTexture*, CTexture*, DWORD) override {}
  void DrawTexBlend(int, int, CTexture*, CTexture*, DWORD) override {}
  void DrawTex(int, int, CTexture*, DWORD) override {}
  void DrawTextureBlend(int, int, CTexture*, CTexture*, DWORD) override {}
  void DrawTextureNL(int, int, CTexture*, DWORD) override {}
  void DrawTextureMagic(int, int, CTexture*, DWORD, CTexture*, int, int, int, int) override {}
  void DrawLight(int, int, CTexture*, DWORD, int, int) override {}
  void DrawTextureWeather(int, int, CTexture*, int, int, DWORD) override {}
  void DrawTextureZoom(int, int, CTexture*, float, float, DWORD, const RECT*) override {}
  void DrawTexturePart(int, int, CTexture*, int, int, DWORD) override {}
  void DrawTextureRect(int, int, CTexture*, int, int, int, int, int, int, DWORD) override {}
  void DrawSprite(int, int, IDirect3DTexture8*, int, int, int, int, int, int, DWORD) override {}
  void DrawTextureTransform(int, int, CTexture*, DWORD, const RECT*, const D3DXVECTOR2*, float, float,
                            float) override {}
  int SaveScreenShot(const char* path) override;
  void SetScreenShotRequest(BYTE on) override { m_bScreenShotRequested = on; }
  BYTE IsScreenShotRequested() override { return m_bScreenShotRequested; }
  void DrawTextureRecolor(int, int, CTexture*, int, DWORD) override {}
  int SaveScreenStrip(const char* path) override;
  void DrawSeaTideTexture(float, float, CTexture*, int, float, int, DWORD) override {}
  void GenerateCloudTexture(CTexture*, CTexture*, CTexture*, CTexture*, DWORD, float, int, int, int, int,
                            int) override {}
  void GenerateSandStormTexture(CTexture*, CTexture*, CTexture*, CTexture*, DWORD, float, int, int, int,
                                int) override {}
  void DrawScreenTint(CTexture*, CTexture*) override {}
  void DrawSweep(int, int, int, float, DWORD) override {}
  // This and SupportCloud refuse by default, in step with the empty effect bodies above;
  // CGraphicD3Df replaces both answers.
  bool SupportSeaTide() override { return false; }
  bool SupportCloud() override { return false; }
  int SetColorScheme(int) override { return 0; }
  // A Direct3D 8 Reset puts render and texture stage states back to their defaults, so the states
  // have to be set again after each one, not just after the device is created.
  int InitDXStates() override;
  // OnReset, OnBeginScene and OnEndScene are hooks for the drawing layer. As virtual functions
  // they let base class code reach CGraphicD3Dn without knowing about its sprite or surfaces.
  void OnReset() override {}
  void OnBeginScene() override {}
  void OnEndScene() override {}
  bool CanCreateDevice() override { return true; }
  void NoOperation() override {}
  void ReleaseVideoTiles(TexFrame*) override {}
  bool LoadTexToViedoMemory(CTexture*) override { return false; }

  // The desktop mode change: the first display mode with these bits, size and
  // refresh rate, stepping the rate down when none has it. True on success.
  bool SetDesktopRes(int bits, int width, int height, int refresh);

 protected:
  bool ReadDesktopMode();
  // Returns an HRESULT, whose success value S_OK is 0. Test it with SUCCEEDED or FAILED, because a
  // plain if would read it the opposite way from the bool methods around it.
  HRESULT CreateDevice();
  void LoadCursorImage();

  HWND m_hWnd = nullptr;
  int m_nAlignMode = 0;
  int m_nLeft = 0, m_nTop = 0;
  int m_nWidth = 0, m_nHeight = 0;
  BYTE m_bFullScreen = 0;
  IDirect3D8* m_pD3D = nullptr;
  IDirect3DDevice8* m_pDevice = nullptr;
  D3DPRESENT_PARAMETERS m_PresentParams;
  int m_nFps = 0;
  BYTE m_bSkipDraw = 0;
  BYTE m_bDither = 1;
  DWORD m_nNextFrameTime = 0;
  int m_nFrameInterval = 0;
  int m_nSceneCounter = 0;
  int m_nAlignedHeight = 0;
  int m_nTexFormatA1 = 0;
  int m_nTexFormatA4 = 0;
  int m_nFrameCount = 0;
  BYTE m_bScreenShotRequested = 0;
  int m_nColorDepthCode = 0;
  // Starts at the length of m_pVertexBuffer. The array is fixed at 8 slots, so a larger count used
  // as its bound would run past the end.
  int m_nBufferCount = 8;
  // The empty braces set all slots to null, so SafeRelease can be run over the whole array even
  // when only some buffers were created.
  IDirect3DVertexBuffer8* m_pVertexBuffer[8] = {};
  int m_nVertexCursor = 0;
  int m_nVertexCapacity = 0;
  IDirect3DTexture8* m_pCursorTex = nullptr;
  BYTE m_bSelfCursor = 0;
  BYTE m_bArrowShown = 1;
  int m_nDesktopBits = 0;
  // Starts at -1, which no real display mode has as its width, so the initial state can be told
  // apart from a stored mode.
  int m_nDesktopWidth = -1;
  int m_nDesktopHeight = 0;
  int m_nDesktopRefresh = 0;
  int m_nTexMemAvailable = 0;
  int m_nTexMemBudget = 0;
  BYTE m_bConfigFlag = 0;
  int m_nFrameFactor = 1;
  int m_nBlendMode = -1;
  BYTE m_bHalfSpeed = 0;
  BYTE m_bOddFrame = 0;
  int m_bDrawEnabled = 1;
  BYTE m_bUserFlag = 0;
  BYTE m_bStateFlag = 0;
};

// Texture memory: eight size classes of pooled video textures.
constexpr int TEXCLASS_COUNT = 8;

// One size class: its textures, the indices that divide free from used, and a list of frames in
// order of use. The struct has no destructor that releases anything, so clearing the vector alone
// would leak its textures. A copy would hold the same pointers without added references, so work
// on it by reference.
struct TexClassPool {
  std::vector<IDirect3DTexture8*> textures;  // owned; the free ones are 0..nLastFree
  // Direct3D 8 does not let ordinary default-pool textures be locked, so pixels are written to a
  // system memory texture and then copied to the video texture by the device.
  IDirect3DTexture8* pStaging = nullptr;     // system memory, classes 0-6
  // The index of the last free texture, not a count: -1 means none is free and nLastFree + 1 are.
  // With 10 textures and a value of 3, entries 0-3 are free and 4-9 are in use. Taking or
  // returning a texture must keep the free ones together at the front, by swapping entries where
  // needed.
  int nLastFree = -1;
  int nCount = 0;
  // The list runs from most to least recently used, so a frame has to move to this end when it is
  // used, and the tail is the one unused for longest. Both ends are null when the list is empty,
  // and have to be updated together when the only frame leaves.
  TexFrame* pHead = nullptr;  // most recently used
  TexFrame* pTail = nullptr;
  int nWidth = 0, nHeight = 0;
};

// Adds the pools between the device and the drawing code. The pooled textures belong to the device
// made by the base class, so they have to be released while that device still exists.
class CGraphicD3Df : public CGraphicD3D {
 public:
  CGraphicD3Df();
  ~CGraphicD3Df() override;

  int CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen,
                     int last) override;
  void DestoryWindowDX() override;
  int InitTexMemoryCache(int ignored) override;
  void GetTempTexUsage(char* text, int size) override;
  CTexture* NewTexture() override;
  void UpdateTextureSimple(CTexture* texture, int width, int height, const WORD* pixels, int sx, int sy,
                           int rowLength, int rows) override;
  int SetColorScheme(int scheme) override;
  void ReleaseVideoTiles(TexFrame* frame) override;
  bool LoadTexToViedoMemory(CTexture* picture) override;
  void NoOperation() override {}
  bool SupportSeaTide() override;
  bool SupportCloud() override;

  int GetColorScheme() const { return m_nColorScheme; }
  // The render targets of the generated clouds and storm: 32, 64, 128, 256 and
  // 256 pixels square; null when the device cannot make them.
  IDirect3DTexture8* GetNoiseTarget(int index) const { return index >= 0 && index < 5 ? m_pNoiseTargets[index] : nullptr; }
  // Indexes the array directly, so cls must be from 0 to TEXCLASS_COUNT - 1. The result refers to
  // the live pool, and its numbers change as textures are taken and returned.
  const TexClassPool& GetClassPool(int cls) const { return m_Classes[cls]; }
  int GetBytesAllocated() const { return m_nBytesAllocated; }

 protected:
  void SetPoolLimits();
  void ReleaseTexCache();
  void CreateNoiseTargets();
  void ReleaseNoiseTargets();
  HRESULT CreateClassTexture(int cls);
  void FillStartClass(int cls);
  void AdviseScreenMode(bool described, int available);
  void GrowClasses(int available, int reserve);
  IDirect3DTexture8* TakeFreeTexture(int cls, TexFrame* loading);
  bool UploadFrame(CTexture* picture, TexFrame* frame);
  bool UploadTile(const TexTile& tile, int flags, int imageW, int imageH, int paddedW, int paddedH,
                  const uint16_t* recolor);
  // Counts one pooled draw of a tile of the class (statistics and usage report).
  void CountTileDraw(int cls, int drawnW, int drawnH);

  TexClassPool m_Classes[TEXCLASS_COUNT];
  // Has five entries against eight classes, so a class number is a valid index here only from 0 to
  // 4.
  int m_nClassLimit[5] = {};
  int m_nSmallCardLimit[2] = {};
  IDirect3DTexture8* m_pTempMemTex = nullptr;
  IDirect3DTexture8* m_pTempVidTex = nullptr;
  int m_nBytesAllocated = 0;
  int m_nColorScheme = 0;
  BYTE m_bModulate2x = 0;
  BYTE m_bManyStages = 0;
  // The length is repeated as the literal 5 in GetNoiseTarget's range check; change both together.
  // That getter adds no reference, so the pointers it returns end with these targets.
  IDirect3DTexture8* m_pNoiseTargets[5] = {};
  // Holds 65,536 pixels of 16 bits, enough for one 256 by 256 tile. It adds 128 KB to the object
  // itself, which makes the renderer a poor fit for the stack. There is only one buffer, so each
  // decode overwrites the last and its pixels must be used before the next.
  uint16_t m_DecodeBuffer[256 * 256] = {};
};

// The budget ceiling of the texture memory (24 MB, 32 MB on cards with more
// than 48 MB).
extern int g_nTexBudgetCeiling;

// The regeneration counters of the clouds and the sand storm: the pattern is
// made when the counter is 0.
extern int g_nCloudCounter;
extern int g_nStormCounter;

// One queued light of the light map.
struct LightEntry {
  // Positions and scales are 16-bit, so a larger int does not survive being stored: 40000 would
  // read back as -25536. The texture is kept as an id and not as a pointer, so it has to be looked
  // up when the light is drawn. An entry takes 16 bytes, and the full queue 4 KB.
  DWORD nTexId;
  int16_t x, y;
  int16_t nScaleX, nScaleY;
  DWORD colour;
};
// The size of the fixed m_Lights array. An entry may be added only while m_nLightCount is below
// 256, since the array cannot grow.
constexpr int MAX_LIGHTS = 256;

// Turns the drawing calls into sprite and vertex buffer draws on top of the pooled textures.
// Lights take a longer path: they are queued in m_Lights, and DrawLightMap later puts them over
// the scene together.
class CGraphicD3Dn : public CGraphicD3Df {
 public:
  CGraphicD3Dn();
  ~CGraphicD3Dn() override;

  int CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen,
                     int last) override;
  void DestoryWindowDX() override;
  int InitDXStates() override;
  // In Direct3D 8 a Reset fails while default-pool resources, render targets among them, are still
  // held. They must be released before it and created again afterwards.
  void OnReset() override;
  // ID3DXSprite accepts Draw only between its own Begin and End, so the start and end of the scene
  // have to keep these calls in pairs.
  void OnBeginScene() override;
  void OnEndScene() override;

  void DrawPixel(DWORD colour, POINT pt) override;
  void DrawLines(const LineColors* colours, const LineEnds* xs, const LineEnds* ys, int count) override;
  void DrawCurveLine(DWORD colour, const CurvePoint* points, int count) override;
  void DrawRect(DWORD colour, int left, int top, int right, int bottom, int width) override;
  void FillRect(DWORD colour, int left, int top, int right, int bottom) override;
  void DrawFrameRect(DWORD border, DWORD fill, int left, int top, int right, int bottom, int width) override;
  void DrawHLine(DWORD colour, int extra, int x1, int x2, int y) override;
  void DrawVLine(DWORD colour, int extra, int y1, int y2, int x) override;
  void DrawRawTexture(int left, int top, int width, int height, IDirect3DTexture8* texture) override;
  void DrawTexture(int x, int y, CTexture* picture, CTexture* overlay, CTexture* overlayMask, DWORD colour) override;
  void DrawTexBlend(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) override;
  void DrawTex(int x, int y, CTexture* picture, DWORD colour) override;
  void DrawTextureBlend(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) override;
  void DrawTextureNL(int x, int y, CTexture* picture, DWORD colour) override;
  void DrawTextureMagic(int x, int y, CTexture* picture, DWORD colour, CTexture* light, int lightX, int lightY,
                        int scaleX, int scaleY) override;
  void DrawLight(int x, int y, CTexture* picture, DWORD colour, int scaleX, int scaleY) override;
  void DrawTextureWeather(int x, int y, CTexture* picture, int scaleX, int scaleY, DWORD colour) override;
  void DrawTextureZoom(int x, int y, CTexture* picture, float scaleX, float scaleY, DWORD colour,
                       const RECT* source) override;
  void DrawTexturePart(int x, int y, CTexture* picture, int width, int row, DWORD colour) override;
  void DrawTextureRect(int x, int y, CTexture* picture, int left, int top, int right, int bottom, int ignored1,
                       int ignored2, DWORD colour) override;
  void DrawSprite(int x, int y, IDirect3DTexture8* texture, int, int, int, int, int, int, DWORD colour) override;
  void DrawTextureTransform(int x, int y, CTexture* picture, DWORD colour, const RECT* source,
                            const D3DXVECTOR2* scale, float rotX, float rotY, float rotZ) override;
  void DrawTextureRecolor(int x, int y, CTexture* picture, int scheme, DWORD colour) override;
  void DrawSweep(int cx, int cy, int halfSize, float angle, DWORD colour) override;
  // The scene effects: the light map over the scene, the sea tide, the
  // generated clouds and sand storm, and the full-screen tint.
  void DrawLightMap() override;
  void DrawSeaTideTexture(float cx, float cy, CTexture* picture, int intensity, float size, int direction,
                          DWORD colour) override;
  void GenerateCloudTexture(CTexture* p0, CTexture* p1, CTexture* p2, CTexture* p3, DWORD colour, float time,
                            int scrollX, int scrollY, int x, int y, int cover) override;
  void GenerateSandStormTexture(CTexture* p0, CTexture* p1, CTexture* p2, CTexture* p3, DWORD colour, float time,
                                int scrollX, int scrollY, int x, int y) override;
  void DrawScreenTint(CTexture* darkening, CTexture* tint) override;

  // The colour with the screen-dimming setting multiplied in.
  DWORD ApplyScreenDim(DWORD colour) const;
  int GetLightCount() const { return m_nLightCount; }
  // Points into the object's own array, and only entries 0 to GetLightCount() - 1 are queued
  // lights. Later ones may be zero or left over from earlier use.
  const LightEntry* GetLights() const { return m_Lights; }

 protected:
  // The common gate for drawing: skipping must be off, drawing must be enabled and the sprite must
  // exist. The sprite test lets a drawing method return early before the draw objects are made or
  // after they are released, where it would otherwise go through a null pointer.
  bool CanDraw() const { return !m_bSkipDraw && m_bDrawEnabled && m_pSprite; }
  void ReleaseDrawObjects();
  void DrawWhite(int x, int y, int width, int height, DWORD colour);
  void DrawPooledTile(const TexTile& tile, const RECT& source, float x, float y, float sx, float sy, DWORD colour);
  void WalkTiles(int x, int y, CTexture* picture, CTexture* mask, DWORD colour);
  bool BindMask(CTexture* mask);
  void DrawSmallTexture(const uint16_t* pixels, const RECT& source, float x, float y, DWORD colour);
  const TexTile* LoadFirstTile(CTexture* picture);
  // The vertex count must agree with the primitive type: two triangles take 4 vertices as a strip
  // but 6 as a list. A strip quad is thus 4 * 28 = 112 bytes of buffer.
  void DrawQuadBuffer(int primitive, int primitiveCount, const QuadVertex* vertices, int count,
                      IDirect3DTexture8* texture, bool useFirstBuffer);
  // A quad from (x0, y0) to (x1, y1) with the texture coordinates (u0, v0) to
  // (u1, v1), as a strip of two triangles.
  void DrawQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, DWORD colour,
                IDirect3DTexture8* texture);
  void DrawLightTiles(const LightEntry& light, DWORD factor);
  // The noise octaves of the clouds (cover 0-255) or, without cover, the storm
  // into the second 256 target; false when a device call fails.
  bool GenerateNoise(CTexture* const pictures[4], const DWORD periods[4], int cover);
  // The counter is taken by reference, so its value lasts between calls and one routine can serve
  // clouds and storm with separate counters. The [4] in the array parameters is not enforced by
  // the language, so callers must really pass four pictures and four periods.
  void GenerateWeather(CTexture* const pictures[4], const DWORD periods[4], int cover, int& counter, int wrapAfter,
                       DWORD colour, float time, int scrollX, int scrollY, int x, int y, int passes);

  ID3DXSprite* m_pSprite = nullptr;
  IDirect3DTexture8* m_pLightMapTex = nullptr;
  IDirect3DSurface8* m_pLightMapSurface = nullptr;
  // Surfaces obtained from GetBackBuffer or GetSurfaceLevel come with an added reference and each
  // needs its own Release. A back buffer reference still held makes the device Reset fail.
  IDirect3DSurface8* m_pBackBuffer = nullptr;
  IDirect3DTexture8* m_pWhiteTex = nullptr;
  int m_nDimBase = 155;
  LightEntry m_Lights[MAX_LIGHTS] = {};
  int m_nLightCount = 0;
};
