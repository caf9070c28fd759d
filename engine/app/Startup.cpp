// The settings read around InitGame, and InitGame itself: the game objects, the
// Direct3D device, the texture budget and the root window.
#include <cstdio>
#include <cstring>

#include "engine/app/App.h"
#include "model/character/PackStyle.h"
#include "engine/core/Config.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/app/GameObjects.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/app/StartupOptions.h"
#include "engine/gfx/TexManage.h"
#include "gui/MsgTimer.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/SystemInfo.h"
#include "platform/win32/Window.h"
#include "world/Light.h"

namespace {

constexpr char kRestartAt800[] = "初始化游戏失败，游戏程序将使用最佳兼容模式(800*600)！\n请重新启动程序！";
constexpr char kDeviceFailed[] = "初始化游戏失败！请确认你的DX版本(8.1以上)和显卡的驱动程序安装正确！";

// What FirstInitGame read, for InitGame.
SStartupOptions g_options;

}  // namespace

// Shifting by 20 turns the byte count into whole megabytes for TextureBudgetFor. With 256 MB and
// the cost text "auto", the base is 256 * 0.55 = 140, then 140 * 0.88 gives 123 MB, returned in
// bytes, and mode becomes 1.
int GetTextureBudget(int* mode) {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  unsigned memoryMb = static_cast<unsigned>(status.dwTotalPhys >> 20);
  return TextureBudgetFor(memoryMb, g_options.szMemoryCost, mode);
}

// Besides its parameters this reads vsync, frame factor, colour mode, frame rate, cursor and
// memory cost from g_options, so FirstInitGame fills that record before calling.
bool InitGame(HWND wnd, int width, int height, BYTE fullScreen, int marginFlag) {
  GUARD("InitGame");
  g_App.nScreenWidth = width;
  g_App.nScreenHeight = height;
  g_App.bFullScreen = fullScreen;
  // FirstInitGame passes 1, which gives a margin of 16; the light map is created with the same
  // value further down.
  g_App.nLightMargin = marginFlag ? 16 : 8;
  g_App.fps = g_App.net = g_App.tex = g_App.prof = SOverlay{};
  g_App.nFpsFrames = 0;
  g_App.szFps[0] = g_App.szNet[0] = g_App.szTex[0] = '\0';
  for (char* line : g_App.szProf) line[0] = '\0';
  ResetKeyboardLayoutSwitch();
  CreateBlankCursor(g_App.hInstance);
  if (g_pGameData) g_pGameData->m_Config.m_bGraphicMode = 1;  // whatever "GraphicMode" holds
  CreateGameObjects(g_App.hInstance, wnd, 5);

  g_pGraphic->SetConfigFlag(g_options.bVSync);
  g_pGraphic->SetFrameFactor(g_options.nFrameFactor);
  // Only a return of 1 counts as success. A failure at width 1024 saves the 800 x 600 settings
  // before the message asks for a restart, so the next start picks them up; at 800 there is no
  // smaller mode to fall back to.
  if (g_pGraphic->CreateWindowDX(wnd, 0, 0, width, height, g_options.nColorMode, fullScreen, -1) != 1) {
    if (width == 1024) {
      WriteCompatibleScreenMode();
      ShowFatalError(kRestartAt800, 0);
    }
    ShowFatalError(kDeviceFailed, 0);
  }
  g_pGraphic->InitTexMemoryCache(-1);
  g_pGraphic->SetFrameControl(g_options.nFramesPerSecond);
  g_pGraphic->SetSelfCursor(g_options.bSelfCursor ? 1 : 0);
  if (g_pGameData) g_pGameData->m_Config.m_nSelfCursor = g_options.bSelfCursor ? 1 : 0;

  int mode = 0;
  int budget = GetTextureBudget(&mode);
  // Mode 1 ("auto") is stored as 1, mode 0 (text not in the cost table) and mode 3 ("debug") as 0,
  // and mode 2 ("normal", "large", "small") as 2.
  if (g_pGameData) g_pGameData->m_Config.m_nMemoryMode = mode == 1 ? 1 : (mode == 0 || mode == 3) ? 0 : 2;
  if (g_pTexManage) g_pTexManage->SetMaxTexMemory(budget);

  g_pMainWnd = new CMainWnd;
  g_pMainWnd->Create();
  g_pLight->Init(width, height, g_App.nLightMargin);
  g_pWeather->Init(width, height);
  g_pInput->EnableChar(1);
  g_pInput->EnableMouseMove(1);
  g_pInput->EnableDoubleClick(1);
  g_pInput->Acquire();
  g_pLight->SetEnable(1);
  g_pLight->SetAmbient(0xFFFFFFFF);
  g_pLight->AddLitRect(nullptr);
  g_pLight->Render();
  g_pGraphic->ResetFrameClock();
  g_App.bGameInitialised = true;
  return true;
}

// g_pGameData is used without a null check, so CreateCoreObjects has to run first, as InitInstance
// does.
void FirstInitGame() {
  GUARD("FirstInitGame");
  g_App.nDesktopWidth = GetSystemMetrics(SM_CXSCREEN);
  g_options = SStartupOptions{};
  ReadStartupOptions(g_pGameData->m_Config, g_pGameData->m_WorkConfig, g_App.nDesktopWidth, g_options);
  CPackStyleHelper::Load();
  InitGame(g_App.hWnd, g_options.nWidth, g_options.nHeight, g_options.bFullScreen ? 1 : 0, 1);
  // These calls need the renderer that InitGame sets up. The order matters because the scheme for
  // control colour 4 comes last.
  for (int i = 0; i < g_options.nColorSchemeCount; ++i) g_pGraphic->SetColorScheme(g_options.nColorSchemes[i]);
  g_pMainWnd->Msg(GAMESTATE_LOGIN, 0, 0);
  // InitGame has switched the light on for its first render, so the player's setting can only be
  // applied after it.
  if (g_pLight) g_pLight->SetEnable(g_options.bLight ? 1 : 0);
  g_pGraphic->SetHalfSpeed(g_options.bHalfSpeed ? 1 : 0);
  g_App.bNarrowScreen = g_options.bNarrowScreen ? 1 : 0;
}
