// The renderer instance: CGraphicD3D (window, display mode, frame gate, scene
// bracket, cursor, screenshots) <- CGraphicD3Df (texture memory) <- CGraphicD3Dn
// (drawing). The device itself lives in platform/d3d; until it is attached the
// renderer paces frames and counts them but draws nothing.
#pragma once

#include "engine/Graphic.h"

// Holds the window geometry, frame clock and display switches, and implements the pure virtual
// methods of CGraphic, so the classes derived from it can be created as they are. Most setters
// just store a value; SetFrameControl and ResetFrameClock also change the timing that FrameGate
// works from.
class CGraphicD3D : public CGraphic {
 public:
  int CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen,
                     int last) override;
  void DestoryWindowDX() override {}
  bool SetFullScreen(BYTE full) override;
  bool TestDevice() override;
  DWORD ResetFrameClock() override;
  int InitTexMemoryCache(int) override { return 1; }
  int GetAdapterInfo(char* text, int size) override;
  void GetTempTexUsage(char* text, int size) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  void SetSkipDraw(BYTE skip) override { m_bSkipDraw = skip; }
  BYTE IsSkipDraw() override { return m_bSkipDraw; }
  BYTE IsFullScreen() override { return m_bFullScreen; }
  int GetFrameCount() override { return m_nFrameCount; }
  void SetConfigFlag(BYTE flag) override { m_bConfigFlag = flag; }
  void SetFrameFactor(int factor) override { m_nFrameFactor = factor; }
  int GetFrameFactor() override { return m_nFrameFactor; }
  void SetHalfSpeed(BYTE on) override { m_bHalfSpeed = on; }
  int IsDrawEnabled() override { return m_bDrawEnabled; }
  void SetDrawEnabled(int on) override { m_bDrawEnabled = on; }
  BYTE IsSelfCursor() override { return m_bSelfCursor; }
  void DrawCursor() override {}
  void SetSelfCursor(BYTE on) override;
  int SetFrameControl(int fps) override;
  bool FrameGate() override;
  void BeginScene(int noClear, DWORD colour) override;
  void EndScene(HWND target, const RECT* rect) override;
  int SaveScreenShot(const char*) override { return 0; }
  // Only records the request; it stays set until a caller passes 0.
  void SetScreenShotRequest(BYTE on) override { m_bScreenShotRequested = on; }
  BYTE IsScreenShotRequested() override { return m_bScreenShotRequested; }
  int SetColorScheme(int scheme) override;

 protected:
  HWND m_hWnd = nullptr;
  int m_nAlignMode = 0;
  int m_nLeft = 0, m_nTop = 0;
  int m_nWidth = 0, m_nHeight = 0;
  BYTE m_bFullScreen = 0;
  // Zero or less turns pacing off: FrameGate then returns true at once and leaves m_bSkipDraw
  // alone.
  int m_nFps = 0;
  // Written by FrameGate for each paced frame, so a value from SetSkipDraw lasts only until the
  // next gate. While set, BeginScene does nothing.
  BYTE m_bSkipDraw = 0;
  BYTE m_bDither = 1;
  // In GetTickCount milliseconds; compare by signed difference, never by size, because it wraps.
  DWORD m_nNextFrameTime = 0;
  int m_nFrameInterval = 0;
  int m_nSceneCounter = 0;
  int m_nAlignedHeight = 0;
  // Rises only when EndScene gets a null target. Its lowest bit picks the frames that half speed
  // leaves undrawn.
  int m_nFrameCount = 0;
  BYTE m_bScreenShotRequested = 0;
  int m_nColorDepthCode = 0;
  BYTE m_bSelfCursor = 0;
  // SetSelfCursor keeps this the opposite of m_bSelfCursor, and the initial values already match
  // that.
  BYTE m_bArrowShown = 1;
  BYTE m_bConfigFlag = 0;
  int m_nFrameFactor = 1;
  int m_nBlendMode = -1;
  BYTE m_bHalfSpeed = 0;
  // Set when half speed suppresses the current frame; it also stops FrameGate from drawing early
  // to make up for the skip.
  BYTE m_bOddFrame = 0;
  int m_bDrawEnabled = 1;
  int m_nColorScheme = 0;
};

class CGraphicD3Df : public CGraphicD3D {};

// The class CreateGameObjects instantiates; it inherits the empty drawing defaults of CGraphic.
class CGraphicD3Dn : public CGraphicD3Df {};
