// The options of "data/config.ini" [Config] that start-up reads, as one table
// (StartupOptions.cpp) applied in one pass.
//
// How start-up uses it: after CGameData exists and before InitGame, call
//   SStartupOptions opts;
//   ReadStartupOptions(g_pGameData->m_Config, g_pGameData->m_WorkConfig, desktopWidth, opts);
// then
//   InitGame(window, opts.nWidth, opts.nHeight, opts.bFullScreen, 1), where
//     the renderer gets SetConfigFlag(opts.bVSync), SetFrameFactor(opts.nFrameFactor),
//     CreateWindowDX(..., opts.nColorMode, ...), SetFrameControl(opts.nFramesPerSecond),
//     SetSelfCursor(opts.bSelfCursor); the texture budget uses opts.szMemoryCost;
//     on a failed 1024 device call WriteCompatibleScreenMode() before the fatal error;
//   SetColorScheme(opts.nColorSchemes[i]) for i < opts.nColorSchemeCount, in order;
//   the login screen; CLight::SetEnable(opts.bLight); SetHalfSpeed(opts.bHalfSpeed);
//   narrow-screen flag := opts.bNarrowScreen.
// Every option field of the applied record is already set; reading has no
// other effect than rewriting "ScreenMode" to "800" on a narrow desktop.
#pragma once

class CConfigData;

struct SStartupOptions {
  int nWidth;
  int nHeight;
  bool bFullScreen;
  bool bNarrowScreen;       // the chosen width is smaller than the desktop
  bool bVSync;
  bool bHalfSpeed;
  int nFrameFactor;         // at least 1
  int nFramesPerSecond;     // 25 per frame-factor step: 50, or 25 at half speed
  int nColorMode;           // device colour mode: 3 for 32-bit colour, else 1
  int nColorSchemes[6];     // renderer colour schemes to set, in order
  int nColorSchemeCount;
  bool bLight;
  bool bSelfCursor;
  char szMemoryCost[32];    // lowered: "normal", "auto", "large", "small", "debug", ...
};

void ReadStartupOptions(CConfigData& applied, CConfigData& working, int desktopWidth, SStartupOptions& out);

// After the 1024 x 768 device could not be created: the next start uses
// 800 x 600 at the normal frame factor.
void WriteCompatibleScreenMode();
