#include "fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/app/App.h"
#include "engine/app/GameObjects.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/SharedMemory.h"
#include "platform/win32/Shell.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace fuzz {

namespace {

// Fatal errors end the program through this hook; a fuzz input that reaches
// one (a damaged file the program may refuse) must not end the run.
void ThrowOnExit(int code) { throw FatalEnd{code}; }
int SwallowBox(HWND, const char*, const char*, UINT) { return 1; }
// Web pages a reply would open go nowhere.
void OpenNoPage(const char*, void*) {}

struct Scratch {
  std::string path;
  std::string block;
  pid_t owner = 0;
  platform::ManualClock clock;  // waits of the program pass at once; runs repeat
  Scratch() {
    platform::SetClockSource(&clock);
    platform::SeedRandom(1);
    std::string pattern = (std::filesystem::temp_directory_path() / "orvek-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("no scratch folder");
    path = pattern;
    std::filesystem::create_directories(path + "/bin");
    std::filesystem::create_directories(path + "/data");
    std::filesystem::create_directories(path + "/config");
    std::filesystem::current_path(path + "/bin");
    // The registry file and the instance block of this process alone, never
    // a player's (the start-up writes the program's path into the registry).
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    owner = getpid();
    block = "orvek-fuzz-" + std::to_string(owner);
    setenv("ORVEK_INSTANCE_BLOCK", block.c_str(), 1);
    SetExceptionLogPath((path + "/exception.log").c_str());
    SetExitFunction(ThrowOnExit);
    SetMessageBoxFunction(SwallowBox);
    platform::SetWebPageHook(OpenNoPage, nullptr);
  }
  ~Scratch() {
    if (getpid() != owner) return;  // a forked child leaves its parent's folder alone
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    platform::SharedMemory::Remove(block.c_str());
  }
};

}  // namespace

const std::string& ScratchGame() {
  static Scratch scratch;
  return scratch.path;
}

void WriteGameFile(const std::string& relative, const void* bytes, size_t size) {
  const std::filesystem::path file = ScratchGame() + "/" + relative;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

namespace {

void OpenCoreObjects() {
  if (g_pStream) return;
  const std::string& game = ScratchGame();
  packwriter::WriteFileBytes(game + "/data/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  test::WriteBlankFonts(game + "/data");
  g_pStream = new CStream;
  g_pGameData = new CGameData;
}

void LoadGameObjects() {
  if (!LoadGameData()) Fail("the game data did not load");
  BuildShareText();
}

// The map, the root window, the hub and the connection, and the player.
void OpenWorldObjects() {
  g_pGameMap = new CGameMap;
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = new CGameNet(1, nullptr, 1124, 0);
  g_pGameData->SetCharName("hero");
  if (g_pCharacter) g_pCharacter->m_SelfHelper.SetStatus(8);
}

}  // namespace

void LoadDemoGameData() {
  OpenCoreObjects();
  LoadGameObjects();
}

void OpenGameWorld() {
  LoadDemoGameData();
  OpenWorldObjects();
}

void OpenRenderer() {
  g_pGraphic = new CGraphicD3Dn;
  g_pGraphic->CreateWindowDX(nullptr, 0, 0, 800, 600, 16, 0, 0);
  g_pTexManage = new CTexManage;
  g_pFontCache = new CFontCacheD3D;
}

void OpenGameSession() {
  LoadDemoGameData();
  OpenWorldObjects();
  OpenRenderer();
  g_pMainWnd->Msg(GAMESTATE_GAME, 0, 0);
}

void ExitGameSession() { DeleteGame(); }

void CloseCommonDialogs() {
  for (CControl* dialog : std::set<CControl*>(ExtraControlSet())) {
    g_pMainWnd->Msg(WND_COMMON_DLG, 0, reinterpret_cast<intptr_t>(dialog));
  }
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

}  // namespace fuzz
