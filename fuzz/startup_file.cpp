// The whole start-up over the demo install with one of its files mutated: the
// input is the file's path under the game folder, a zero, then its content.
// The program runs from its entry (the command line, the version, the window,
// the game objects, the data files, the login screen) for a few frames, then
// is closed as a player closes it; the file goes back to the demo's content.
//
// A path that is none of the files start-up reads stands for one of them
// (chosen by its bytes), so that every input mutates a file of the install.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

#include "engine/app/App.h"
#include "engine/app/GameObjects.h"
#include "engine/app/WinMain.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Stream.h"
#include "net/GameNet.h"
#include "engine/core/AppState.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/win32/SharedMemory.h"
#include "platform/win32/Window.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/PackWriter.h"

namespace {

const int kFrames = 3;

// Files start-up reads that the demo does not ship; they start absent.
const char* const kOptionalFiles[] = {"data/help/NpcTalk.txt", "data/help/importhelp.txt", "data/help/localtips.txt",
                                      "web/vers.ver", "data/tempid.bak", "data/HERes.sbl"};

std::map<std::string, std::string> g_Demo;  // path under the game folder -> the demo's content ("" absent)
std::string g_Block;

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& relative, const std::string& content, bool present) {
  const std::string path = fuzz::ScratchGame() + "/" + relative;
  std::error_code ignored;
  if (!present) {
    std::filesystem::remove(path, ignored);
    return;
  }
  fuzz::WriteGameFile(relative, content.data(), content.size());
}

// The demo install: settings, fonts, the character table, the interface pack
// and the data files; then what each holds.
void WriteDemoInstall() {
  const std::string& game = fuzz::ScratchGame();
  const std::string config = "[Config]\r\nFullScreen=no\r\nScreenMode=800\r\nExtraStandAlone=no\r\n";
  const std::string gameIni = "[Config]\r\nAreaID=1\r\nServerIP=127.0.0.1\r\nServerPort=1\r\nGroupNum=2\r\n"
                              "Group0=\xB3\xBF\xEA\xD8\r\nGroupNick0=dawn\r\nGroup1=\xD0\xC7\xB3\xBD\r\nGroupNick1=star\r\n";
  fuzz::WriteGameFile("data/config.ini", config.data(), config.size());
  fuzz::WriteGameFile("data/game.ini", gameIni.data(), gameIni.size());
  test::WriteBlankFonts(game + "/data");
  packwriter::WriteFileBytes(game + "/data/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  packwriter::DemoInterfacePack().Write(game + "/data/interface.sgl");
  if (!packwriter::WriteDemoDataFiles(game + "/data")) fuzz::Fail("the demo data files were not written");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game + "/data")) {
    if (!entry.is_regular_file()) continue;
    g_Demo[std::filesystem::relative(entry.path(), game).string()] = ReadWhole(entry.path());
  }
  for (const char* file : kOptionalFiles) g_Demo.emplace(file, std::string());
}

// Closes the run after its frames, as the player's close button does.
struct SRunWatch {
  int nPasses = 0;
  bool bClosing = false;
};

bool CloseAfterFrames(void* context) {
  auto* watch = static_cast<SRunWatch*>(context);
  if (watch->bClosing || !g_App.hWnd || !IsWindow(g_App.hWnd)) return false;
  if (++watch->nPasses < kFrames) return false;
  watch->bClosing = true;
  PostMessage(g_App.hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WriteDemoInstall();
  g_Block = "orvek-fuzz-startup-" + std::to_string(getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const size_t nameLength = strnlen(bytes, size);
  std::string name(bytes, nameLength);
  const std::string content = nameLength < size ? std::string(bytes + nameLength + 1, size - nameLength - 1) : std::string();
  auto demo = g_Demo.find(name);
  if (demo == g_Demo.end()) {
    size_t sum = 0;
    for (char c : name) sum += static_cast<unsigned char>(c);
    demo = std::next(g_Demo.begin(), static_cast<long>(sum % g_Demo.size()));
  }
  Put(demo->first, content, true);

  g_App = SAppState{};
  g_App.szInstanceBlockName = g_Block.c_str();
  SRunWatch watch;
  platform::AddPumpHook(CloseAfterFrames, &watch);
  char arg0[] = "orvek";
  char* argv[] = {arg0};
  RunWinMain(1, argv);
  // A file the program refuses ends the start-up through its fatal error,
  // after which the process ends; here the objects go as its end takes them.
  if (g_pGraphic || g_pGameNet || g_pStream) {
    DeleteGame();
    FreeCoreObjects();
  }
  platform::RemovePumpHook(CloseAfterFrames, &watch);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  platform::ResetWindowSystem();
  platform::SharedMemory::Remove(g_Block.c_str());
  g_App = SAppState{};
  std::filesystem::current_path(fuzz::ScratchGame() + "/bin");
  const bool shipped = std::find(std::begin(kOptionalFiles), std::end(kOptionalFiles), demo->first) == std::end(kOptionalFiles);
  Put(demo->first, demo->second, shipped);
  return 0;
}
