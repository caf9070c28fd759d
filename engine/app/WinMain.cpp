// The program entry: start-up in order, the frame loop, and the crash report
// when an exception escapes.
#include "engine/app/WinMain.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/chat/ZerbOrvek.h"
#include "engine/app/App.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Config.h"
#include "engine/core/CrashReport.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/ConfigData.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "mainwnd/MainWnd.h"
#include "engine/app/GameObjects.h"
#include "engine/app/Overlay.h"
#include "engine/core/ShareMem.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/bytes/ByteReader.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileName.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"

CShareMem* g_pShareMem = nullptr;

namespace {

constexpr UINT kClassNameResource = 109;
constexpr char kClassName[] = "ZARAZIDARUV";
constexpr char kDefaultVersion[] = "3.0.0.52";
constexpr char kMultipleInstances[] =
    "由于您开启多个游戏程序，将有可能会影响游戏正常运行速度，建议您关闭其他无关程序以保持游戏正常运行速度！";

volatile std::sig_atomic_t g_closeRequested = 0;

void OnCloseSignal(int) { g_closeRequested = 1; }

// SIGINT and SIGTERM close the client as the window's close button does.
void CheckCloseSignal() {
  if (!g_closeRequested) return;
  g_closeRequested = 0;
  if (g_App.hWnd && IsWindow(g_App.hWnd)) DestroyWindow(g_App.hWnd);
}

}  // namespace

void FindGameDirectory() {
  char path[300];
  std::snprintf(path, sizeof(path), "%sdata/asc12.fnt", g_szBasePath);
  if (FILE* f = platform::OpenFile(path, "rb")) {
    std::fclose(f);
    return;
  }
  char exe[1024];
  if (!GetModuleFileName(nullptr, exe, sizeof(exe))) return;
  char* cut = std::strrchr(exe, '/');
  char* back = std::strrchr(exe, '\\');
  if (back > cut) cut = back;
  if (!cut) return;
  *cut = '\0';
  platform::SetCurrentDirectory(exe);
}

void ReadVersionText(char* out, int size) {
  char path[300];
  std::snprintf(path, sizeof(path), "%sweb/vers.ver", g_szBasePath);
  unsigned build = 0;
  if (FILE* f = platform::OpenFile(path, "rb")) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, f) == 4) build = ByteReader(bytes, 4).U32();
    std::fclose(f);
  }
  if (build > 0 && build <= 0x7FFFFFFF)
    std::snprintf(out, size, "3.0.0.%u", build);
  else
    std::snprintf(out, size, "%s", kDefaultVersion);
}

DWORD MakeWindowTitle(const char* version) {
  std::snprintf(g_App.szTitle, sizeof(g_App.szTitle), "《奥维克境》官方正版-v%s", version);
  std::snprintf(g_App.szCaption, sizeof(g_App.szCaption), "%sR", g_App.szTitle);
  DWORD packed = 0;
  const char* p = version;
  for (int field = 0; field < 4; ++field) {
    unsigned value = 0;
    while (*p >= '0' && *p <= '9') value = value * 10 + static_cast<unsigned>(*p++ - '0');
    packed |= (value & 0xFF) << (8 * (3 - field));
    if (*p == '.') ++p;
  }
  return packed;
}

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEX wc;
  wc.cbSize = 48;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = g_App.szClassName;
  return RegisterClassEx(&wc) != 0;
}

bool InitInstance(HINSTANCE instance, int show) {
  try {
    g_App.dwDirectXVersion = GetDirectXVersion();
  } catch (...) {
  }
  // The instance block exists before the window is shown: showing it sends the
  // first focus message, whose stamp must reach the block, or the instance
  // rule would take the stamp 0 for another client's and minimise this one.
  if (!g_pShareMem) g_pShareMem = new CShareMem(g_App.szInstanceBlockName ? g_App.szInstanceBlockName : InstanceBlockName());
  HWND wnd = CreateWindowEx(0, g_App.szClassName, g_App.szTitle, WS_POPUP | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                            nullptr, instance, nullptr);
  if (!wnd) return false;
  g_App.hWnd = wnd;
  ShowWindow(wnd, show);
  UpdateWindow(wnd);
  platform::SeedRandom(GetTickCount());
  CreateCoreObjects();
  FirstInitGame();
  // A window on no screen (no display, or SDL's dummy driver) is never seen:
  // its frames run at their pace for the input, timers and server messages,
  // and draw nothing, as a minimised window's.
  if (g_pGraphic && !platform::DisplayAvailable()) g_pGraphic->SetDrawEnabled(0);
  // The messaging service is switched on by the command line ("-imenable:1").
  g_bIMEnable = g_CommandLine.nImEnable != 0 ? 1 : 0;
  CZerbOrvek::Init(g_App.szCaption);
  if (CountInstanceIn() > 1) CMsgBoxMgr::PopSimpleAlert(kMultipleInstances, 0, 0, 0, 0);
  return true;
}

namespace {

void ReadGameIniForReport(const char* key, char* out, int size, const char* def) { GetGameIniString(key, out, size, def); }

bool ReportPlayer(CrashReportPlayer& out) {
  if (!g_pGameData || !g_pMainWnd || !g_pMainWnd->m_pGameWnd) return false;
  out.areaName = g_CommandLine.szAreaName;
  out.serverName = g_CommandLine.szServerName;
  out.characterName = g_pGameData->GetCharName();
  return true;
}

bool ReportSettings(CrashReportSettings& out) {
  if (!g_pGameData) return false;
  const CConfigData& c = g_pGameData->m_Config;
  out.screenWidth = g_App.nScreenWidth;
  out.colorDepth32 = c.m_n32BitColor == 1;
  out.light = c.m_nLight == 1;
  out.weather = c.m_nWeather == 1;
  return true;
}

void ReportAdapter(char* out, int size) {
  if (g_pGraphic) g_pGraphic->GetAdapterInfo(out, size);
}

// The crash report and fatal errors speak through the program's own services.
void WireCrashReport() {
  SetMessageBoxFunction(MessageBox);
  SetGameIniReader(ReadGameIniForReport);
  g_CrashReportContext.caption = g_App.szCaption;
  g_CrashReportContext.dxVersion = g_App.dwDirectXVersion;
  g_CrashReportContext.startTick = g_App.dwStartTick;
  g_CrashReportContext.showCursor = ShowCursor;
  g_CrashReportContext.getPlayer = ReportPlayer;
  g_CrashReportContext.getSettings = ReportSettings;
  g_CrashReportContext.getAdapterInfo = ReportAdapter;
}

// Any non-null token: the program has no module handle of its own.
char g_instanceToken;

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand) {
  ParseCommandLine(commandLine);
  g_App.hInstance = instance;
  g_App.dwStartTick = GetTickCount();
  std::snprintf(g_szBasePath, sizeof(g_szBasePath), "%s", "../");
  TIMECAPS caps;
  g_App.nTimerPeriod = (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR && caps.wPeriodMin >= 2) ? caps.wPeriodMin : 1;
  timeBeginPeriod(g_App.nTimerPeriod);
  FindGameDirectory();
  ReadVersionText(g_App.szVersion, sizeof(g_App.szVersion));
  g_App.dwVersionNumber = MakeWindowTitle(g_App.szVersion);
  WireCrashReport();

  platform::SetStringResource(kClassNameResource, kClassName);
  LoadString(instance, kClassNameResource, g_App.szClassName, sizeof(g_App.szClassName));
  RegisterMainWindowClass(instance);
  platform::InitVideo();
  int exitCode = 0;
  try {
    if (!InitInstance(instance, showCommand)) return 0;
    g_CrashReportContext.dxVersion = g_App.dwDirectXVersion;
    if (g_pGameData) g_pGameData->m_nAreaId = GetGameIniInt("AreaID", 0);
    KvIdent_Init();
    KvIdent_Set_Int(1, 2, 0);
    KvIdent_Set_Int(3, GetGameIniInt("AreaID", 0), 0);
    KvIdent_Set_Int(4, 3, 0);
    while (RunFramePass(&exitCode)) CheckCloseSignal();
  } catch (...) {
    LogException("WinMain", __LINE__);
    exitCode = RunCrashReport();
  }
  // The messenger goes last, as the program's static objects do: it logs out
  // and finishes the library when it ever read a user number, then lets it go.
  CZerbOrvek::Shutdown();
  timeEndPeriod(g_App.nTimerPeriod);
  delete g_pShareMem;
  g_pShareMem = nullptr;
  platform::ShutdownVideo();
  return exitCode;
}

int RunWinMain(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  WipePasswordArguments(argc, argv);
  std::signal(SIGINT, OnCloseSignal);
  std::signal(SIGTERM, OnCloseSignal);
  int code = WinMain(reinterpret_cast<HINSTANCE>(&g_instanceToken), nullptr, line.data(), SW_SHOW);
  std::fill(line.begin(), line.end(), '\0');
  return code;
}
