// A small game world for tests: a scratch folder laid out like an install
// (bin/ where the client runs, data/ beside it with a character-information
// file and blank fonts), the working directory inside bin/, the pack reader and the settings
// object, and the exception log and program exits redirected into the test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "support/gfx/FontFiles.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/app/GameObjects.h"
#include "engine/gfx/Stream.h"
#include "tools/packwriter/CharInfoWriter.h"

namespace test {

// What the redirected exit throws: the program would have ended with this code.
struct ExitCalled {
  int code;
};

inline void ThrowExit(int code) { throw ExitCalled{code}; }
inline int SwallowBox(HWND, const char*, const char*, UINT) { return 1; }

class GameWorld {
 public:
  GameWorld() {
    std::filesystem::create_directories(dir.File("bin"));
    WriteCharInfo(packwriter::DemoCharInfo());
    WriteBlankFonts(dir.File("data"));
    m_strOldDir = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.File("bin"));
    SetExceptionLogPath(dir.File("exception.log").c_str());
    SetExitFunction(ThrowExit);
    SetMessageBoxFunction(SwallowBox);
    g_pStream = new CStream;
    g_pGameData = new CGameData;
  }
  ~GameWorld() {
    SetGameObjectsObserver(nullptr);
    FreeGameData();
    delete g_pGameData;
    g_pGameData = nullptr;
    delete g_pStream;
    g_pStream = nullptr;
    SetExitFunction(nullptr);
    SetMessageBoxFunction(nullptr);
    SetExceptionLogPath(nullptr);
    std::filesystem::current_path(m_strOldDir);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void WriteCharInfo(const packwriter::CharInfo& info) const {
    packwriter::WriteFileBytes(dir.File("data/charinfo.sbl"), packwriter::CharInfoFile(info));
  }
  std::string Log() const { return dir.Read("exception.log"); }
  // The lines the exception log holds.
  int LogLines() const {
    int n = 0;
    for (char c : Log()) n += c == '\n';
    return n;
  }

  TempDir dir;

 private:
  std::string m_strOldDir;
};

}  // namespace test
