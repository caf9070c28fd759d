// The program's own globals: window handles, start tick, title and version,
// screen geometry, window positions, overlay state and the instance record.
// The game objects each have their own global pointer beside their class.
#pragma once

#include "engine/core/WindowCodes.h"
#include "platform/win32/Types.h"

class CProfiler;
class CFrameStats;
class CShareMem;

struct SOverlay {
  bool bOn = false;
  DWORD dwTick = 0;  // last update (or when switched on)
};

struct SAppState {
  HINSTANCE hInstance = nullptr;
  HWND hWnd = nullptr;        // the main window (also the game window for timers)
  HWND hChatWnd = nullptr;    // the chat side window, null when closed
  DWORD dwStartTick = 0;
  UINT nTimerPeriod = 1;
  char szClassName[100] = {};
  char szVersion[32] = {};     // "3.0.0.%u"
  char szTitle[128] = {};
  char szCaption[132] = {};    // the title followed by "R"
  DWORD dwVersionNumber = 0;   // four dot-separated fields, first in the top byte
  DWORD dwDirectXVersion = 0x888888;

  int nScreenWidth = 800, nScreenHeight = 600;
  BYTE bFullScreen = 0;
  int nLightMargin = 16;
  bool bGameInitialised = false;
  BYTE bNarrowScreen = 0;
  int nDesktopWidth = 0;

  int nMainX = 0, nMainY = 0;  // client origin of the main window
  int nChatX = 0, nChatY = 0;  // client origin of the chat window
  RECT rcChat{800, 0, 1020, 600};

  SOverlay fps, net, tex, prof;
  int nFpsFrames = 0;
  DWORD dwFpsStart = 0;
  float fFps = 0.0f;
  char szFps[128] = {};
  char szNet[128] = {};
  char szTex[256] = {};
  char szProf[3][256] = {};
  unsigned nNetLastRecv = 0, nNetLastSent = 0;

  HCURSOR hBlankCursor = nullptr;
  DWORD dwFocusStamp = 0;     // this instance's last focus tick
  BYTE bWindowShown = 1;
  BYTE bMinimisedByRule = 0;  // the instance rule minimised the window for another client
  // The shared block that counts running instances; null: the game's own
  // (SHARE_MEM_NAME). A test names a block of its own.
  const char* szInstanceBlockName = nullptr;
};

extern SAppState g_App;
extern CProfiler* g_pProfiler;
extern CFrameStats g_FrameStats;
extern CShareMem* g_pShareMem;


