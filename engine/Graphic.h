// CGraphic: the one rendering interface. The frame loop asks it when the next
// frame is due, opens and closes the scene and presents it; everything drawn
// goes through it.
#pragma once

#include "platform/win32/Types.h"

#include "engine/Texture.h"

// Separates the frame loop and the drawing code from the renderer behind g_pGraphic. Window and
// frame control are pure virtual, while the drawing calls have empty defaults, so a renderer that
// overrides none of them still runs and shows nothing. In a frame, FrameGate comes first, then
// BeginScene, the drawing and EndScene.
class CGraphic {
 public:
  // Virtual because the renderer is deleted through a CGraphic pointer.
  virtual ~CGraphic() = default;

  virtual int CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode,
                             BYTE fullScreen, int last) = 0;
  virtual void DestoryWindowDX() = 0;
  virtual bool SetFullScreen(BYTE full) = 0;
  virtual bool TestDevice() = 0;
  virtual DWORD ResetFrameClock() = 0;
  virtual int InitTexMemoryCache(int ignored) = 0;
  virtual int GetAdapterInfo(char* text, int size) = 0;
  virtual void GetTempTexUsage(char* text, int size) = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual void SetSkipDraw(BYTE skip) = 0;
  virtual BYTE IsSkipDraw() = 0;
  virtual BYTE IsFullScreen() = 0;
  virtual int GetFrameCount() = 0;
  virtual void SetConfigFlag(BYTE flag) = 0;
  virtual void SetFrameFactor(int factor) = 0;
  virtual int GetFrameFactor() = 0;
  virtual void SetHalfSpeed(BYTE on) = 0;
  virtual int IsDrawEnabled() = 0;
  virtual void SetDrawEnabled(int on) = 0;
  virtual BYTE IsSelfCursor() = 0;
  virtual void DrawCursor() = 0;
  virtual void SetSelfCursor(BYTE on) = 0;
  virtual int SetFrameControl(int fps) = 0;
  // False means no frame is due yet. After true, IsSkipDraw still tells whether that frame draws.
  virtual bool FrameGate() = 0;
  virtual void BeginScene(int noClear, DWORD colour) = 0;
  virtual void EndScene(HWND target, const RECT* rect) = 0;
  virtual int SaveScreenShot(const char* path) = 0;
  virtual void SetScreenShotRequest(BYTE on) = 0;
  virtual BYTE IsScreenShotRequested() = 0;
  virtual int SetColorScheme(int scheme) = 0;

  // View origin of the drawing area.
  virtual int GetLeft() { return 0; }
  virtual int GetTop() { return 0; }
  // Textures are made and deleted only here; DeleteTexture clears the holder.
  virtual CTexture* NewTexture() { return nullptr; }
  // Takes the address of the caller's pointer so it can be nulled; other copies of that pointer
  // are left dangling. A null holder is ignored, and so is a holder of null.
  virtual void DeleteTexture(CTexture** holder) {
    if (!holder) return;
    delete *holder;
    *holder = nullptr;
  }
  virtual void SetBlendMode(int) {}
  virtual int DrawTextureNL(int, int, CTexture*, DWORD) { return 0; }
  // Forwards to DrawTextureNL, so overriding that one method changes both calls.
  virtual int DrawTex(int x, int y, CTexture* tex, DWORD colour) { return DrawTextureNL(x, y, tex, colour); }
  virtual int DrawTextureZoom(int, int, CTexture*, float, float, DWORD, const RECT*) { return 0; }
  virtual void FillRect(DWORD, int, int, int, int) {}
  virtual void DrawRect(DWORD, int, int, int, int, int) {}
  virtual void DrawFrameRect(DWORD, DWORD, int, int, int, int, int) {}
};

// Null until CreateGameObjects runs and again after FreeGameObjects.
extern CGraphic* g_pGraphic;
