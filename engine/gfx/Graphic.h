// CGraphic: the one rendering interface. The frame loop asks it when the next
// frame is due, opens and closes the scene and presents it; the texture
// classes create and fill their textures through it; everything the game shows
// is drawn through it. Operations are listed in their fixed order.
//
// Colours are 32-bit ARGB. Pictures are CTexture objects; "Direct3D texture"
// arguments are device textures.
#pragma once

#include "platform/win32/Types.h"

class CTexture;
class IDirect3DDevice8;
class IDirect3DTexture8;
struct D3DPRESENT_PARAMETERS;
struct D3DXVECTOR2;
struct TexFrame;
struct TexTile;

// Start and end of a tapered line of DrawLines.
struct LineEnds {
  int start;
  int end;
};
struct LineColors {
  DWORD start;
  DWORD end;
};

// A point of DrawCurveLine.
struct CurvePoint {
  float x, y, z;
};

class CGraphic {
 public:
  virtual IDirect3DDevice8* GetDevice() = 0;
  virtual D3DPRESENT_PARAMETERS* GetPresentParams() = 0;
  // 1 when the device exists. last is passed as -1 and has no effect.
  virtual int CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode,
                             BYTE fullScreen, int last) = 0;
  // Releases every device-dependent object, before a reset or at the end.
  virtual void DestoryWindowDX() = 0;
  virtual bool SetFullScreen(BYTE full) = 0;
  // Lost-device test and recovery, once per main-loop pass.
  virtual bool TestDevice() = 0;
  virtual DWORD ResetFrameClock() = 0;
  virtual int InitTexMemoryCache(int ignored) = 0;
  virtual bool IsSupported(int what) = 0;
  // The adapter report, at most size bytes with the terminator.
  virtual int GetAdapterInfo(char* text, int size) = 0;
  // The texture pool usage line, at most size bytes with the terminator.
  virtual void GetTempTexUsage(char* text, int size) = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual int GetLeft() = 0;
  virtual int GetTop() = 0;
  virtual int GetAlignMode() = 0;
  virtual void SetSkipDraw(BYTE skip) = 0;
  virtual BYTE IsSkipDraw() = 0;
  virtual BYTE IsFullScreen() = 0;
  virtual void SetDither(BYTE on) = 0;
  virtual BYTE IsDither() = 0;
  virtual int GetSceneCounter() = 0;
  virtual void SetUserFlag(BYTE flag) = 0;
  virtual void SetAlphaBlend(BYTE on) = 0;
  virtual BYTE GetStateFlag() = 0;
  virtual int GetTexFormatA1() = 0;
  virtual int GetTexFormatA4() = 0;
  // 0-6 blend factors, 20 linear and 21 point filtering; others do nothing.
  // The modes the effects name: 0 alpha, 2 screen, 3 alpha added (glow), 4 added.
  enum : int { BLEND_ALPHA = 0, BLEND_SCREEN = 2, BLEND_GLOW = 3, BLEND_ADD = 4 };
  virtual void SetBlendMode(int mode) = 0;
  virtual int GetBlendMode() = 0;
  virtual int GetFrameCount() = 0;
  virtual int GetTexMemAvailable() = 0;
  virtual int GetTexMemBudget() = 0;
  virtual void SetConfigFlag(BYTE flag) = 0;
  virtual void SetFrameFactor(int factor) = 0;
  virtual int GetFrameFactor() = 0;
  virtual void SetHalfSpeed(BYTE on) = 0;
  virtual void IgnoreSetting(int value) = 0;
  virtual int IsDrawEnabled() = 0;
  virtual void SetDrawEnabled(int on) = 0;
  virtual BYTE IsSelfCursor() = 0;
  virtual void DrawCursor() = 0;
  virtual void SetSelfCursor(BYTE on) = 0;
  virtual int SetFrameControl(int fps) = 0;
  // Whether a frame runs now; IsSkipDraw then says whether it draws.
  virtual bool FrameGate() = 0;
  // Milliseconds until the gate opens by itself (0: it may open now).
  virtual DWORD MsUntilFrame() { return 0; }
  virtual void BeginScene(int noClear, DWORD colour) = 0;
  // target null is the main window (and counts a frame); rect null presents all.
  virtual void EndScene(HWND target, const RECT* rect) = 0;
  virtual void Clear(const RECT* rect, DWORD colour) = 0;
  virtual void DrawLightMap() = 0;
  virtual CTexture* NewTexture() = 0;
  // Deletes *texture and clears the pointer.
  virtual void DeleteTexture(CTexture** texture) = 0;
  // Copies the window (sx, sy, width, height) of a rowLength x rows image of
  // A4R4G4B4 pixels into a 256 x 256 picture.
  virtual void UpdateTextureSimple(CTexture* texture, int width, int height, const WORD* pixels, int sx, int sy,
                                   int rowLength, int rows) = 0;
  virtual void AlignTexHeight(int height) = 0;

  virtual void DrawPixel(DWORD colour, POINT pt) = 0;
  virtual void DrawLines(const LineColors* colours, const LineEnds* xs, const LineEnds* ys, int count) = 0;
  virtual void DrawCurveLine(DWORD colour, const CurvePoint* points, int count) = 0;
  virtual void DrawRect(DWORD colour, int left, int top, int right, int bottom, int width) = 0;
  virtual void FillRect(DWORD colour, int left, int top, int right, int bottom) = 0;
  virtual void DrawFrameRect(DWORD border, DWORD fill, int left, int top, int right, int bottom, int width) = 0;
  virtual void DrawHLine(DWORD colour, int extra, int x1, int x2, int y) = 0;
  virtual void DrawVLine(DWORD colour, int extra, int y1, int y2, int x) = 0;
  // A filled circular sector around (x, y): from straight up, clockwise
  // through `angle` radians (2 pi or more: the whole disc).
  virtual void DrawSector(int x, int y, int radius, float angle, DWORD colour);
  virtual void DrawRawTexture(int left, int top, int width, int height, IDirect3DTexture8* texture) = 0;
  virtual void DrawTexture(int x, int y, CTexture* picture, CTexture* overlay, CTexture* overlayMask,
                           DWORD colour) = 0;
  virtual void DrawTexBlend(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) = 0;
  virtual void DrawTex(int x, int y, CTexture* picture, DWORD colour) = 0;
  virtual void DrawTextureBlend(int x, int y, CTexture* picture, CTexture* mask, DWORD colour) = 0;
  virtual void DrawTextureNL(int x, int y, CTexture* picture, DWORD colour) = 0;
  // lightX below -999 puts the light at (x, y); a null light uses the picture.
  virtual void DrawTextureMagic(int x, int y, CTexture* picture, DWORD colour, CTexture* light, int lightX,
                                int lightY, int scaleX, int scaleY) = 0;
  // Scales are in thousandths (1000 is natural size).
  virtual void DrawLight(int x, int y, CTexture* picture, DWORD colour, int scaleX, int scaleY) = 0;
  // Scales in percent.
  virtual void DrawTextureWeather(int x, int y, CTexture* picture, int scaleX, int scaleY, DWORD colour) = 0;
  virtual void DrawTextureZoom(int x, int y, CTexture* picture, float scaleX, float scaleY, DWORD colour,
                               const RECT* source) = 0;
  virtual void DrawTexturePart(int x, int y, CTexture* picture, int width, int row, DWORD colour) = 0;
  virtual void DrawTextureRect(int x, int y, CTexture* picture, int left, int top, int right, int bottom,
                               int ignored1, int ignored2, DWORD colour) = 0;
  virtual void DrawSprite(int x, int y, IDirect3DTexture8* texture, int ignored1, int ignored2, int ignored3,
                          int ignored4, int ignored5, int ignored6, DWORD colour) = 0;
  // Rotations in degrees.
  virtual void DrawTextureTransform(int x, int y, CTexture* picture, DWORD colour, const RECT* source,
                                    const D3DXVECTOR2* scale, float rotX, float rotY, float rotZ) = 0;
  virtual int SaveScreenShot(const char* path) = 0;
  virtual void SetScreenShotRequest(BYTE on) = 0;
  virtual BYTE IsScreenShotRequested() = 0;
  virtual void DrawTextureRecolor(int x, int y, CTexture* picture, int scheme, DWORD colour) = 0;
  virtual int SaveScreenStrip(const char* path) = 0;
  // colour -1 leaves the grey of the intensity alone.
  virtual void DrawSeaTideTexture(float cx, float cy, CTexture* picture, int intensity, float size, int direction,
                                  DWORD colour) = 0;
  virtual void GenerateCloudTexture(CTexture* p0, CTexture* p1, CTexture* p2, CTexture* p3, DWORD colour,
                                    float time, int scrollX, int scrollY, int x, int y, int cover) = 0;
  virtual void GenerateSandStormTexture(CTexture* p0, CTexture* p1, CTexture* p2, CTexture* p3, DWORD colour,
                                        float time, int scrollX, int scrollY, int x, int y) = 0;
  virtual void DrawScreenTint(CTexture* darkening, CTexture* tint) = 0;
  // angle in radians, clockwise from straight up.
  virtual void DrawSweep(int cx, int cy, int halfSize, float angle, DWORD colour) = 0;
  virtual bool SupportSeaTide() = 0;
  virtual bool SupportCloud() = 0;
  // -1 steps the scheme (1 after 7).
  virtual int SetColorScheme(int scheme) = 0;
  virtual int InitDXStates() = 0;
  virtual void OnReset() = 0;
  virtual void OnBeginScene() = 0;
  virtual void OnEndScene() = 0;
  virtual bool CanCreateDevice() = 0;
  virtual ~CGraphic() = default;
  virtual void NoOperation() = 0;

  // The texture classes hand frames back when a picture is released or
  // reloaded, and read whether a frame is in video memory.
  virtual void ReleaseVideoTiles(TexFrame* frame) = 0;
  virtual bool LoadTexToViedoMemory(CTexture* picture) = 0;

  // Advances the picture's own animation and draws its current frame. Every
  // picture operation advances the animation first, so this is DrawTex.
  void DrawTextureFrame(int x, int y, CTexture* picture, DWORD colour) { DrawTex(x, y, picture, colour); }
  // At 50 frames a second (frame factor 2) the scene's particles and waves
  // hold still on odd frames, so that they move as fast as at 25.
  bool IsHalfRatePause() { return GetFrameFactor() == 2 && (GetFrameCount() & 1) != 0; }
};

extern CGraphic* g_pGraphic;
