/*
 * Paces frames against m_nNextFrameTime, the tick at which the next one is due. FrameGate compares
 * the clock with it, and BeginScene moves it on for a drawn frame, while FrameGate does so itself
 * for a skipped one. EndScene counts frames, and that count feeds the half-speed test.
 */
#include "engine/GraphicD3D.h"

#include <cstdio>

#include "platform/win32/Clock.h"

CGraphic* g_pGraphic = nullptr;

int CGraphicD3D::CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode,
                                BYTE fullScreen, int) {
  m_hWnd = wnd;
  m_nLeft = left;
  m_nTop = top;
  m_nWidth = width;
  m_nHeight = height;
  m_nColorDepthCode = depthCode;
  m_nAlignedHeight = height;
  SetFullScreen(fullScreen);
  m_nAlignMode = 1;
  ResetFrameClock();
  return 1;
}

bool CGraphicD3D::SetFullScreen(BYTE full) {
  m_bFullScreen = full;
  return true;
}

bool CGraphicD3D::TestDevice() { return true; }

DWORD CGraphicD3D::ResetFrameClock() {
  m_nNextFrameTime = GetTickCount();
  return m_nNextFrameTime;
}

int CGraphicD3D::GetAdapterInfo(char* text, int size) {
  if (text && size > 0) std::snprintf(text, size, "%s", "D3D设备未创建！");
  return 0;
}

void CGraphicD3D::GetTempTexUsage(char* text, int size) {
  if (text && size > 0) text[0] = '\0';
}

void CGraphicD3D::SetSelfCursor(BYTE on) {
  if (on == m_bSelfCursor) return;
  m_bSelfCursor = on;
  m_bArrowShown = !on;
}

int CGraphicD3D::SetFrameControl(int fps) {
  m_nFps = fps;
  ResetFrameClock();
  // Above 1000 the division would give 0, so the value itself becomes the interval in
  // milliseconds. 60 gives 16, 1000 gives 1 and 2000 gives 2000; zero or less keeps the old
  // interval.
  if (fps > 1000)
    m_nFrameInterval = fps;
  else if (fps > 0)
    m_nFrameInterval = 1000 / fps;
  return m_nFrameInterval;
}

// Paces the loop: answers whether a frame runs now, and whether it draws
// (m_bSkipDraw). A frame more than one interval late runs without drawing; the
// clock catches up while it lags by at most 2,000 ms and restarts beyond that.
bool CGraphicD3D::FrameGate() {
  if (m_nFps <= 0) return true;
  // Unsigned subtraction read as signed stays right when the tick count wraps.
  int d = static_cast<int>(GetTickCount() - m_nNextFrameTime);
  if (d < 0) {
    // After a skipped frame, one may draw up to 9 ms early.
    if (m_bSkipDraw && !m_bOddFrame && d > -10) {
      m_bSkipDraw = 0;
      m_bOddFrame = 0;
      return true;
    }
    m_bSkipDraw = 0;
    return false;
  }
  m_bOddFrame = (m_bHalfSpeed && (m_nFrameCount & 1)) ? 1 : 0;
  // With an interval of 16, a lateness of 0 to 16 draws and 17 skips.
  if (d <= m_nFrameInterval && !m_bOddFrame) {
    m_bSkipDraw = 0;
    return true;
  }
  m_bSkipDraw = 1;
  if (d > 2000)
    m_nNextFrameTime = GetTickCount();
  else
    m_nNextFrameTime += m_nFrameInterval;
  return true;
}

void CGraphicD3D::BeginScene(int noClear, DWORD) {
  if (m_bSkipDraw) return;
  // Adds to the due time instead of restarting from now, so small delays do not lower the average
  // rate.
  if (m_nFps > 0 && noClear == 0) m_nNextFrameTime += m_nFrameInterval;
  m_nSceneCounter = 0;
}

void CGraphicD3D::EndScene(HWND target, const RECT*) {
  if (target == nullptr) ++m_nFrameCount;
}

int CGraphicD3D::SetColorScheme(int scheme) {
  m_nColorScheme = scheme;
  return 1;
}
