// The device level of the renderer: creation with its fallbacks, the window
// and desktop mode, lost-device recovery, the frame gate, the scene bracket,
// the own cursor, screenshots and the adapter report.
#include "engine/gfx/GraphicD3D.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core/AppState.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureD3D.h"
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dx8.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Display.h"
#include "platform/win32/Window.h"

// Drives a Direct3D 8 device that runs in windowed mode throughout; full screen is a change of
// desktop mode plus a window moved to the origin. CreateWindowDX records the desktop mode,
// switches it, creates the device and hands over to InitDXStates, which TestDevice runs again
// after a reset. For each pass, FrameGate compares the tick count with m_nNextFrameTime and sets
// m_bSkipDraw, which BeginScene and EndScene obey. The clock is moved on by BeginScene for a drawn
// frame and by FrameGate for a skipped one, so a paced frame needs its calls in the order gate,
// begin, end.
CGraphic* g_pGraphic = nullptr;
// A plain copy of the renderer's m_pD3D that holds no reference of its own, so it must not be
// released separately.
IDirect3D8* g_pD3D = nullptr;

namespace {

const char kNoScreenInfo[] = "无法获得当前屏幕信息！";
const char kNoDirect3D[] = "无法使用3D模式，请安装正确的显卡驱动程序以及至少DX8.1及其以上的版本！";
const char kNoDevice[] =
    "无法使用3D模式，请安装正确的显卡驱动程序或者开启D3D加速。\n"
    "请尝试运行“游戏设置”程序(即程序安装目录下的OrvekConfig.exe文件)，\n"
    "使用最佳兼容模式进入游戏。如果还是不能解决问题，请到官方网站\n上提交测试bug\n";

// The device creation attempts, in order.
struct DeviceAttempt {
  D3DDEVTYPE type;
  DWORD behavior;
};
// From fastest to slowest: hardware vertex processing, software vertex processing, then the
// reference device, which renders in software.
const DeviceAttempt kDeviceAttempts[] = {
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
};

// Refresh rates tried when a mode is missing: a rate of at least `from` drops to `to`.
struct RefreshStep {
  int from;
  int to;
};
// The first match wins, so the steps must stay in falling order. Each `from` is one above its
// `to`; otherwise a rate could step to itself and the search in SetDesktopRes would not end.
const RefreshStep kRefreshSteps[] = {
    {121, 120}, {101, 100}, {86, 85}, {76, 75}, {71, 70}, {61, 60}, {51, 50},
};

// Format tests of the adapter report, on a 16-bit display.
struct FormatTest {
  DWORD usage;
  D3DFORMAT format;
  const char* failure;
};
const FormatTest kFormatTests[] = {
    {D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8:D3DFMT_R5G6B5 RenderTarget not support!\r\n"},
    {0, D3DFMT_DXT1, "D3DFMT_DXT1:D3DFMT_R5G6B5 not support!\r\n"},
    {0, D3DFMT_DXT3, "D3DFMT_DXT3:D3DFMT_R5G6B5 not support!\r\n"},
    {0, D3DFMT_DXT5, "D3DFMT_DXT5:D3DFMT_R5G6B5 not support!\r\n"},
};

// The 32 x 32 own cursor is at most this large in its pack.
constexpr int kMaxCursorSide = 256;

}  // namespace

// Repeated calls walk down the table: 144 gives 120, then 100, 85, 75, 70, 60, 50 and finally 0. A
// rate between steps drops to the next lower entry, such as 59 to 50.
int StepDownRefreshRate(int rate) {
  for (const RefreshStep& step : kRefreshSteps)
    if (rate >= step.from) return step.to;
  return 0;
}

CGraphicD3D::CGraphicD3D() = default;

// Device objects go first, then the device, then the interface that made it. The desktop mode is
// put back last, with up to five tries 200 ms apart. A width of -1 means the mode was never
// recorded, so there is nothing to restore.
CGraphicD3D::~CGraphicD3D() {
  SafeRelease(m_pCursorTex);
  for (IDirect3DVertexBuffer8*& buffer : m_pVertexBuffer) SafeRelease(buffer);
  SafeRelease(m_pDevice);
  // Cleared before the release so that the global does not point to a freed interface; a global
  // that holds another renderer's interface is left alone.
  if (g_pD3D == m_pD3D) g_pD3D = nullptr;
  SafeRelease(m_pD3D);
  if (m_nDesktopWidth == -1) return;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (SetDesktopRes(m_nDesktopBits, m_nDesktopWidth, m_nDesktopHeight, m_nDesktopRefresh)) break;
    Sleep(200);
  }
}

// Records the mode that SetFullScreen returns to and that the destructor restores. CreateWindowDX
// calls it before its own mode change, and only while the width is still -1, so a later call
// cannot store the game's mode as the desktop's.
bool CGraphicD3D::ReadDesktopMode() {
  DEVMODE mode;
  if (!EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return false;
  m_nDesktopBits = static_cast<int>(mode.dmBitsPerPel);
  m_nDesktopWidth = static_cast<int>(mode.dmPelsWidth);
  m_nDesktopHeight = static_cast<int>(mode.dmPelsHeight);
  m_nDesktopRefresh = static_cast<int>(mode.dmDisplayFrequency);
  return true;
}

// Tries the creation attempts in turn, each from the same present parameters.
HRESULT CGraphicD3D::CreateDevice() {
  HRESULT hr = E_FAIL;
  for (const DeviceAttempt& attempt : kDeviceAttempts) {
    // A fresh copy for each attempt, because Direct3D may write adjusted values back into the
    // structure. m_PresentParams stays as filled in and serves again for Reset in TestDevice.
    D3DPRESENT_PARAMETERS params = m_PresentParams;
    try {
      hr = m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, attempt.type, m_hWnd, attempt.behavior, &params, &m_pDevice);
    } catch (...) {
      hr = E_FAIL;
    }
    if (SUCCEEDED(hr) && m_pDevice) return D3D_OK;
    // A failed attempt must leave no stale pointer, since the rest of the class takes a non-null
    // m_pDevice as a working device.
    m_pDevice = nullptr;
  }
  return hr;
}

int CGraphicD3D::CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode,
                                BYTE fullScreen, int) {
  GUARD("CGraphicD3D::CreateWindowDX");
  m_hWnd = wnd;
  m_nLeft = left;
  m_nTop = top;
  m_nWidth = width;
  m_nHeight = height;
  m_nColorDepthCode = depthCode;
  m_bFullScreen = fullScreen;
  m_nAlignedHeight = height;
  if (m_nDesktopWidth == -1 && !ReadDesktopMode()) ShowFatalError(kNoScreenInfo, 0);
  try {
    // The mode change has to come before GetAdapterDisplayMode below, because it can alter the
    // colour depth and a windowed back buffer takes its format from the desktop.
    SetFullScreen(fullScreen);
  } catch (...) {
  }

  m_pD3D = Direct3DCreate8(D3D_SDK_VERSION);
  g_pD3D = m_pD3D;
  if (!CanCreateDevice()) return 0;
  m_nAlignMode = 1;
  if (!m_pD3D) ShowFatalError(kNoDirect3D, 0);

  D3DDISPLAYMODE mode;
  if (FAILED(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) ShowDisplayErrorAndExit();
  m_PresentParams = D3DPRESENT_PARAMETERS{};
  m_PresentParams.BackBufferWidth = static_cast<UINT>(width);
  m_PresentParams.BackBufferHeight = static_cast<UINT>(height);
  m_PresentParams.BackBufferFormat = mode.Format;
  // The copy swap effects chosen below allow no more than one back buffer.
  m_PresentParams.BackBufferCount = 1;
  m_PresentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
  // Copying lets EndScene present a part of the back buffer, which other swap effects do not
  // allow. Below 65 Hz the copy also waits for the vertical retrace: a 60 Hz desktop waits, a 75
  // Hz one does not.
  m_PresentParams.SwapEffect = m_nDesktopRefresh < 65 ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_COPY;
  m_PresentParams.hDeviceWindow = wnd;
  // Stays TRUE in full screen too, as SetFullScreen changes the desktop mode itself. The refresh
  // rate and presentation interval below must then be 0.
  m_PresentParams.Windowed = TRUE;
  m_PresentParams.EnableAutoDepthStencil = FALSE;
  m_PresentParams.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  m_PresentParams.FullScreen_RefreshRateInHz = 0;
  m_PresentParams.FullScreen_PresentationInterval = 0;
  if (FAILED(CreateDevice())) ShowFatalError(kNoDevice, 0);
  m_nTexFormatA1 = D3DFMT_A1R5G5B5;
  m_nTexFormatA4 = D3DFMT_A4R4G4B4;

  int result = InitDXStates();
  if (result != 1) return result;
  m_bStateFlag = 0;
  ResetFrameClock();
  return 1;
}

// The cursor texture lives in the default pool, and Reset fails while such an object exists. The
// vertex buffers are managed and could survive, but are released as well; InitDXStates creates
// again whatever is null. The device itself is kept.
void CGraphicD3D::DestoryWindowDX() {
  GUARD("CGraphicD3D::DestoryWindowDX");
  SafeRelease(m_pCursorTex);
  for (IDirect3DVertexBuffer8*& buffer : m_pVertexBuffer) SafeRelease(buffer);
}

// Quad buffers, transforms, render and stage states, the cursor image.
int CGraphicD3D::InitDXStates() {
  GUARD("CGraphicD3D::InitDXStates");
  if (!m_pDevice) return 0;
  m_nVertexCapacity = 256;
  m_nVertexCursor = 0;
  for (int i = 0; i < m_nBufferCount; ++i) {
    // A buffer that still exists is kept, so a repeated call does not leak it.
    if (m_pVertexBuffer[i]) continue;
    if (FAILED(m_pDevice->CreateVertexBuffer(m_nVertexCapacity * sizeof(QuadVertex), D3DUSAGE_WRITEONLY,
                                             QUAD_VERTEX_FVF, D3DPOOL_MANAGED, &m_pVertexBuffer[i])))
      ShowDisplayErrorAndExit();
  }
  if (FAILED(m_pDevice->SetVertexShader(QUAD_VERTEX_FVF))) ShowDisplayErrorAndExit();
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  static const D3DTRANSFORMSTATETYPE kTransforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION};
  for (D3DTRANSFORMSTATETYPE t : kTransforms)
    if (FAILED(m_pDevice->SetTransform(t, &identity))) ShowDisplayErrorAndExit();

  struct State {
    D3DRENDERSTATETYPE state;
    DWORD value;
  };
  // The alpha reference of 170 takes effect only while alpha testing is enabled, which is not done
  // here; then pixels with alpha 171 or more pass.
  static const State kStates[] = {
      {D3DRS_ALPHABLENDENABLE, TRUE},       {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_LIGHTING, FALSE},
      {D3DRS_CULLMODE, D3DCULL_NONE},       {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
      {D3DRS_ALPHAREF, 170},
  };
  for (const State& s : kStates) m_pDevice->SetRenderState(s.state, s.value);
  struct StageState {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
  };
  // Stage 0 multiplies the texture by the vertex colour, so white leaves a picture unchanged.
  // Stage 1 has its alpha inputs prepared, but its disabled colour operation keeps it out until a
  // draw enables it. Clamping stops filtered edges from picking up pixels of the opposite side.
  static const StageState kStageStates[] = {
      {0, D3DTSS_COLOROP, D3DTOP_MODULATE},   {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
      {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},   {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
      {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
      {1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
      {1, D3DTSS_COLOROP, D3DTOP_DISABLE},    {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
      {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
  };
  for (const StageState& s : kStageStates) m_pDevice->SetTextureStageState(s.stage, s.type, s.value);
  // Dithering is only wanted on a 5-6-5 back buffer, where smooth gradients would show bands.
  m_pDevice->SetRenderState(D3DRS_DITHERENABLE,
                            m_PresentParams.BackBufferFormat == D3DFMT_R5G6B5 && m_bDither ? TRUE : FALSE);
  LoadCursorImage();
  return 1;
}

// Pack 4 picture 1: a skipped word, width and height, then A4R4G4B4 rows.
void CGraphicD3D::LoadCursorImage() {
  SafeRelease(m_pCursorTex);
  if (!g_pStream || !m_pDevice) return;
  SStreamHandle* handle = g_pStream->Open(WORD(4), WORD(1));
  if (!handle) return;
  WORD header[3] = {};
  bool ok = g_pStream->Read(header, sizeof(header), 1, handle) == 1;
  int width = header[1], height = header[2];
  // The sizes come from the file, so they are limited to 1-256 before they decide how much is
  // allocated and read.
  ok = ok && width > 0 && height > 0 && width <= kMaxCursorSide && height <= kMaxCursorSide;
  IDirect3DTexture8* staging = nullptr;
  if (ok) ok = SUCCEEDED(m_pDevice->CreateTexture(width, height, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &staging));
  D3DLOCKED_RECT locked;
  if (ok && SUCCEEDED(staging->LockRect(0, &locked, nullptr, 0))) {
    // Rows are read one at a time because the pitch may exceed the row's own bytes: a 32-pixel row
    // has 64 bytes, while the next row starts Pitch bytes on.
    for (int y = 0; y < height && ok; ++y)
      ok = g_pStream->Read(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, width * 2, 1, handle) == 1;
    staging->UnlockRect(0);
  } else {
    ok = false;
  }
  g_pStream->Close(handle);
  if (ok && SUCCEEDED(m_pDevice->CreateTexture(width, height, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &m_pCursorTex)))
    ok = SUCCEEDED(m_pDevice->UpdateTexture(staging, m_pCursorTex));
  if (!ok) SafeRelease(m_pCursorTex);
  SafeRelease(staging);
}

bool CGraphicD3D::SetFullScreen(BYTE full) {
  GUARD("CGraphicD3D::SetFullScreen");
  int width = full ? m_nWidth : m_nDesktopWidth;
  int height = full ? m_nHeight : m_nDesktopHeight;
  // Centres the window on the desktop: a desktop 1920 wide and a window 800 wide give 560. A
  // window as large as the desktop or larger starts at 0.
  int offsetX = m_nDesktopWidth > m_nWidth ? (m_nDesktopWidth - m_nWidth) / 2 : 0;
  int offsetY = m_nDesktopHeight > m_nHeight ? (m_nDesktopHeight - m_nHeight) / 2 : 0;
  // Depth codes: 1 is 16 bits, 2 is 24 and 3 is 32. The first attempt keeps the desktop's depth.
  // If it fails, sound is paused for a 500 ms wait and the second attempt uses 16 bits; success
  // then resumes the sound.
  int code = m_nDesktopBits == 24 ? 2 : m_nDesktopBits == 32 ? 3 : 1;
  bool failed = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int bits = code == 2 ? 24 : code == 3 ? 32 : 16;
    if (SetDesktopRes(bits, width, height, m_nDesktopRefresh)) {
      if (failed) AudioResumeAll();
      break;
    }
    AudioPauseAll();
    Sleep(500);
    failed = true;
    code = 1;
  }
  // The code after the loop, which is 1 once any attempt has failed, whatever depth CreateWindowDX
  // was given.
  m_nColorDepthCode = code;
  // Without a window only the display mode changes.
  if (m_hWnd) {
    platform::SetWindowFullScreen(m_hWnd, full != 0);
    if (full)
      MoveWindow(m_hWnd, 0, 0, m_nWidth, m_nHeight, TRUE);
    else
      MoveWindow(m_hWnd, offsetX, offsetY, m_nWidth, m_nHeight, TRUE);
    ShowWindow(m_hWnd, SW_SHOW);
  }
  m_bFullScreen = full;
  return true;
}

// Looks for a mode with exactly this depth and size, first at the wanted refresh rate and then at
// each lower step. The first match decides the result, even if Windows refuses the change. False
// also means that no rate down to 50 had such a mode.
bool CGraphicD3D::SetDesktopRes(int bits, int width, int height, int refresh) {
  if (bits == 32) {
    char report[1024];
    // With 830 in the adapter report, a 32-bit request counts as done and the mode is left as it
    // is.
    GetAdapterInfo(report, sizeof(report));
    if (std::strstr(report, "830")) return true;
  }
  for (int rate = refresh;; rate = StepDownRefreshRate(rate)) {
    DEVMODE mode;
    for (DWORD i = 0; EnumDisplaySettings(nullptr, i, &mode); ++i) {
      if (static_cast<int>(mode.dmBitsPerPel) != bits || static_cast<int>(mode.dmPelsWidth) != width ||
          static_cast<int>(mode.dmPelsHeight) != height || static_cast<int>(mode.dmDisplayFrequency) != rate)
        continue;
      return ChangeDisplaySettings(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
    }
    // Tested after the search, so a starting rate of 50 or less is still tried once.
    if (rate <= 50) break;
  }
  return false;
}

bool CGraphicD3D::TestDevice() {
  try {
    if (!m_pDevice) {
      m_bSkipDraw = 1;
      return false;
    }
    // A lost device cannot be reset yet, so the frame is only marked as not drawn. Once the device
    // reports that it can be reset, recovery runs in a fixed order: release, Reset, states,
    // texture cache, clock. Any other answer counts as usable.
    HRESULT hr = m_pDevice->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) {
      m_bSkipDraw = 1;
      return false;
    }
    if (hr != D3DERR_DEVICENOTRESET) return true;
    DestoryWindowDX();
    OnReset();
    if (SUCCEEDED(m_pDevice->Reset(&m_PresentParams)) && InitDXStates() == 1) {
      InitTexMemoryCache(-1);
      // Restarts the pacing so that the time spent without a device does not count as lag and
      // cause skipped frames.
      ResetFrameClock();
      return true;
    }
    m_bSkipDraw = 1;
    return false;
  } catch (...) {
    return false;
  }
}

DWORD CGraphicD3D::ResetFrameClock() {
  // Makes the next frame due at once: FrameGate then sees a difference of about 0 and draws.
  m_nNextFrameTime = GetTickCount();
  return m_nNextFrameTime;
}

int CGraphicD3D::GetAdapterInfo(char* text, int size) {
  GUARD("CGraphicD3D::GetAdapterInfo");
  if (!text || size <= 0) return 0;
  if (!m_pD3D) return std::snprintf(text, size, "%s", "D3D设备未创建！");
  D3DADAPTER_IDENTIFIER8 id;
  m_pD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &id);
  id.Description[sizeof(id.Description) - 1] = '\0';
  // snprintf returns the length it needed, not what it wrote, so n can reach or pass size. The
  // test in the loop stops there, before text + n leaves the buffer or size - n drops to 0.
  int n = std::snprintf(text, size, "%sVMem(F/T):%dKB/%dKB\r\n", id.Description, m_nTexMemBudget / 1024,
                        m_nTexMemAvailable / 1024);
  for (const FormatTest& test : kFormatTests) {
    if (n < 0 || n >= size) break;
    // Asks about a 5-6-5 display whatever the current mode is; only failed formats add a line.
    if (SUCCEEDED(m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, test.usage,
                                            D3DRTYPE_TEXTURE, test.format)))
      continue;
    n += std::snprintf(text + n, size - n, "%s", test.failure);
  }
  // Cuts the count to what fits: 90 characters needed in a buffer of 64 return 63.
  return n < size ? n : size - 1;
}

void CGraphicD3D::GetTempTexUsage(char* text, int size) {
  // This renderer has no usage to report and gives an empty line.
  if (text && size > 0) text[0] = '\0';
}

void CGraphicD3D::SetAlphaBlend(BYTE on) {
  if (m_pDevice) m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? TRUE : FALSE);
}

// Blend factors per mode 0-6; 20 and 21 switch stage-0 filtering.
void CGraphicD3D::SetBlendMode(int mode) {
  // Source and destination factors; modes 0 and 1 are the same. With source and target both 128,
  // mode 2 gives 128 + 128 x (1 - 128/255), about 192, while mode 4 adds up to 256 and is cut to
  // 255. Mode 5 multiplies the target by the source, and mode 6 expects colours already multiplied
  // by their alpha.
  static const D3DBLEND kFactors[7][2] = {
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA}, {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR},      {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {D3DBLEND_ONE, D3DBLEND_ONE},              {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
      {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
  };
  // Filtering is separate from blending, so m_nBlendMode keeps the last factor mode.
  if (mode == 20 || mode == 21) {
    DWORD filter = mode == 20 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    if (m_pDevice) {
      m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
      m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    }
    return;
  }
  if (mode < 0 || mode > 6) return;
  m_nBlendMode = mode;
  if (!m_pDevice) return;
  m_pDevice->SetRenderState(D3DRS_SRCBLEND, kFactors[mode][0]);
  m_pDevice->SetRenderState(D3DRS_DESTBLEND, kFactors[mode][1]);
}

// The own cursor hides the system pointer (the program's blank cursor) and is
// drawn by DrawCursor; off, the system arrow shows.
void CGraphicD3D::SetSelfCursor(BYTE on) {
  // Reduced to 0 or 1 so that the comparison with the stored flag holds for any non-zero argument.
  on = on ? 1 : 0;
  if (on == m_bSelfCursor) return;
  m_bSelfCursor = on;
  SetCursor(on ? g_App.hBlankCursor : LoadCursor(nullptr, IDC_ARROW));
  // m_bArrowShown follows the pointer last set, so that DrawCursor calls SetCursor only when it
  // has to change.
  m_bArrowShown = !on;
}

void CGraphicD3D::DrawCursor() {
  if (!m_bSelfCursor || !g_pInput) return;
  int x = g_pInput->GetCursorX(), y = g_pInput->GetCursorY();
  // A negative coordinate brings the system arrow back and draws nothing; the first call with both
  // at 0 or more hides it again.
  if (x < 0 || y < 0) {
    if (!m_bArrowShown) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    m_bArrowShown = 1;
    return;
  }
  if (m_bArrowShown) SetCursor(g_App.hBlankCursor);
  m_bArrowShown = 0;
  DrawSprite(x, y, m_pCursorTex, 0, 0, 32, 32, 0, 0, 0xFFFFFFFF);
}

int CGraphicD3D::SetFrameControl(int fps) {
  // Up to 1000 the value is a rate: 25 gives 40 ms, and 60 gives 16 ms because the division drops
  // the fraction. Above 1000, where the division would give 0, it is taken as the interval in
  // milliseconds. Zero or less leaves the interval alone and turns pacing off in FrameGate.
  m_nFps = fps;
  ResetFrameClock();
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
  // The signed difference stays right when the tick count wraps to 0; negative means the frame is
  // not due yet.
  int d = static_cast<int>(GetTickCount() - m_nNextFrameTime);
  if (d < 0) {
    // The first call after a skipped frame may open up to 9 ms early, so that a drawn frame
    // follows soon. Half-speed skips are excluded. If it does not open, m_bSkipDraw is cleared and
    // later calls wait for the full time.
    if (m_bSkipDraw && !m_bOddFrame && d > -10) {
      m_bSkipDraw = 0;
      m_bOddFrame = 0;
      return true;
    }
    m_bSkipDraw = 0;
    return false;
  }
  // At half speed, frames with an odd count run without drawing even when on time.
  m_bOddFrame = (m_bHalfSpeed && (m_nFrameCount & 1)) ? 1 : 0;
  if (d <= m_nFrameInterval && !m_bOddFrame) {
    m_bSkipDraw = 0;
    return true;
  }
  // With a 40 ms interval, a frame due at 1000 and a tick of 1100: 100 late skips and moves the
  // clock to 1040, 60 late skips and moves it to 1080, 20 late draws. The clock is moved here
  // because BeginScene returns early on a skipped frame.
  m_bSkipDraw = 1;
  if (d > 2000)
    m_nNextFrameTime = GetTickCount();
  else
    m_nNextFrameTime += m_nFrameInterval;
  return true;
}

// After a skipped frame the gate may open early: then no wait is promised.
DWORD CGraphicD3D::MsUntilFrame() {
  if (m_nFps <= 0 || m_bSkipDraw) return 0;
  int d = static_cast<int>(m_nNextFrameTime - GetTickCount());
  return d > 0 ? static_cast<DWORD>(d) : 0;
}

void CGraphicD3D::BeginScene(int noClear, DWORD colour) {
  if (m_bSkipDraw) return;
  try {
    // Only a scene with noClear 0 moves the clock, so further scenes in the same frame leave the
    // pace alone. A drawn frame needs exactly one such scene: without it the gate finds the same
    // frame still due.
    if (m_nFps > 0 && noClear == 0) {
      if (m_bDrawEnabled) Clear(nullptr, colour);
      m_nNextFrameTime += m_nFrameInterval;
    }
    m_nSceneCounter = 0;
    // With drawing off (a minimised window, or one on no screen) the frame
    // keeps its pace but the scene is neither cleared nor presented.
    if (!m_pDevice || !m_bDrawEnabled) return;
    m_pDevice->BeginScene();
    OnBeginScene();
  } catch (...) {
  }
}

void CGraphicD3D::EndScene(HWND target, const RECT* rect) {
  // Counted before the early return, so skipped frames count too. FrameGate's half speed depends
  // on this: otherwise an odd count would stay odd and no further frame would be drawn.
  if (!target) ++m_nFrameCount;
  if (m_bSkipDraw || !m_pDevice || !m_bDrawEnabled) return;
  try {
    // Called while the device scene is still open, so the hook can still draw.
    OnEndScene();
    m_pDevice->EndScene();
    RECT clamped;
    // Limits each edge to the back buffer: with a width of 800, a left of -20 becomes 0 and a
    // right of 900 becomes 800.
    if (rect) {
      clamped.left = rect->left < 0 ? 0 : rect->left > m_nWidth ? m_nWidth : rect->left;
      clamped.right = rect->right < 0 ? 0 : rect->right > m_nWidth ? m_nWidth : rect->right;
      clamped.top = rect->top < 0 ? 0 : rect->top > m_nHeight ? m_nHeight : rect->top;
      clamped.bottom = rect->bottom < 0 ? 0 : rect->bottom > m_nHeight ? m_nHeight : rect->bottom;
    }
    // The rectangle selects the source only; with no destination given, it is stretched over the
    // target's whole client area.
    m_pDevice->Present(rect ? &clamped : nullptr, nullptr, target, nullptr);
  } catch (...) {
  }
}

void CGraphicD3D::Clear(const RECT* rect, DWORD colour) {
  if (!m_pDevice) return;
  try {
    if (!rect) {
      // Only the colour target is cleared, as the device is created without a depth buffer.
      m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
      return;
    }
    D3DRECT r{rect->left, rect->top, rect->right, rect->bottom};
    m_pDevice->Clear(1, &r, D3DCLEAR_TARGET, colour, 1.0f, 0);
  } catch (...) {
  }
}

// Returns null when memory runs out instead of throwing, so callers must check.
CTexture* CGraphicD3D::NewTexture() { return new (std::nothrow) CTextureD3D; }

void CGraphicD3D::DeleteTexture(CTexture** texture) {
  if (!texture || !*texture) return;
  delete *texture;
  *texture = nullptr;
}

// Writes the back-buffer rectangle (all of it when null) in the given format.
static int SaveBackBuffer(IDirect3DDevice8* device, const char* path, D3DXIMAGE_FILEFORMAT format,
                          const RECT* rect) {
  // The result is an HRESULT in an int: negative on failure, 0 on success.
  if (!device || !path) return E_FAIL;
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface);
  if (FAILED(hr)) return hr;
  hr = D3DXSaveSurfaceToFile(path, format, surface, nullptr, rect);
  // GetBackBuffer adds a reference, and one left unreleased would make a later Reset fail.
  surface->Release();
  return hr;
}

int CGraphicD3D::SaveScreenShot(const char* path) {
  GUARD("CGraphicD3D::SaveScreenShot");
  return SaveBackBuffer(m_pDevice, path, D3DXIFF_BMP, nullptr);
}

int CGraphicD3D::SaveScreenStrip(const char* path) {
  GUARD("CGraphicD3D::SaveScreenStrip");
  // A fixed area 128 pixels wide and 450 high, since the right and bottom edges are exclusive; it
  // does not follow the window size.
  RECT strip{308, 0, 436, 450};
  return SaveBackBuffer(m_pDevice, path, D3DXIFF_DDS, &strip);
}
