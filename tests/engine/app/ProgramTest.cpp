// The whole program, started headless from bin/ beside a small data folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/CharInfoWriter.h"

namespace {

// True once the process catches SIGTERM (its handler is installed), read from
// /proc; false when it ended or the time ran out.
bool WaitForTermHandler(pid_t pid, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 5) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigCgt:", 0) != 0) continue;
      unsigned long long caught = std::strtoull(line.c_str() + 7, nullptr, 16);
      if (caught & (1ull << (SIGTERM - 1))) return true;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
    usleep(5000);
  }
  return false;
}

// Starts the client in DIR/bin, sends SIGTERM as soon as it can take it (while
// it is still starting up) and returns its exit status (-1 when it did not end
// by itself).
int RunAndTerminate(const TempDir& dir) {
  const char* binary = std::getenv("ORVEK_BINARY");
  if (!binary) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.File("bin").c_str()) != 0) _exit(90);
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(binary, "orvek", "-user:tester", "-password:secret", static_cast<char*>(nullptr));
    _exit(91);
  }
  bool ready = WaitForTermHandler(pid, 60000);
  kill(pid, ready ? SIGTERM : SIGKILL);
  int status = 0;
  for (int waited = 0; waited < 60000; waited += 10) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace

// A SIGTERM during start-up closes the client in order once its window exists.
TEST(Program, RunsHeadlessAndShutsDownCleanlyOnSigterm) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  TempDir dir;
  dir.Write("data/config.ini", "[Config]\r\nScreenMode=1024\r\nHalfSpeed=YES\r\n");
  dir.Write("data/game.ini", "[Config]\r\nAreaID=3\r\n");
  test::WriteBlankFonts(dir.File("data"));  // ASC12.fnt also marks the folder as the game folder
  packwriter::WriteFileBytes(dir.File("data/charinfo.sbl"), packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  std::filesystem::create_directories(dir.File("bin"));
  EXPECT_EQ(RunAndTerminate(dir), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("exception.log"))) << dir.Read("exception.log");
  EXPECT_NE(dir.Read("config/orvek/registry.ini").find("LastRunTime="), std::string::npos);
}
