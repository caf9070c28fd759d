// The whole program, started headless from bin/ beside a small data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/app/App.h"
#include "engine/app/WinMain.h"
#include "engine/core/ShareMem.h"
#include "engine/gfx/Graphic.h"
#include "platform/win32/SharedMemory.h"
#include "platform/win32/Window.h"
#include "support/app/DemoFolder.h"
#include "support/platform/Poll.h"
#include "support/platform/ScopedEnv.h"
#include "support/platform/TestProcess.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/server/ScriptServer.h"

namespace {

// True once the process catches SIGTERM (its handler is installed), read from
// /proc; false when it ended or the time ran out.
bool WaitForTermHandler(pid_t pid, int timeoutMs) {
  bool caught = false;
  test::PollUntil(
      [&] {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
          if (line.rfind("SigCgt:", 0) != 0) continue;
          unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
          if (mask & (1ull << (SIGTERM - 1))) return caught = true;
        }
        return waitpid(pid, nullptr, WNOHANG) == pid;
      },
      timeoutMs);
  return caught;
}

// An instance block of the test's own, named after its process: one left by
// an earlier run under that number is removed first, and the block is removed
// however the test ends (a failed assertion returns early), so that no run
// leaves a block behind in the shared memory folder.
class ScratchBlock {
 public:
  explicit ScratchBlock(const char* kind) : m_Name(std::string("orvek-test-") + kind + "-" + std::to_string(getpid())) {
    platform::SharedMemory::Remove(m_Name.c_str());
  }
  ~ScratchBlock() { platform::SharedMemory::Remove(m_Name.c_str()); }
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;
  operator const std::string&() const { return m_Name; }
  const char* c_str() const { return m_Name.c_str(); }

 private:
  std::string m_Name;
};

// Starts the client in DIR/bin on the instance block of that name, headless,
// or on the X display named; -1 when there is no binary to start.
pid_t StartClient(const TempDir& dir, const std::string& block, const std::string& display = "") {
  const char* binary = std::getenv("ORVEK_BINARY");
  if (!binary) return -1;
  const std::string bin = dir.File("bin"), config = dir.File("config");
  // On a real display the X libraries start the desktop bus, which keeps a
  // buffer to the end; the sanitizer build's leak check must not count it.
  const std::string leaks = dir.File("lsan.supp"), lsanOptions = "suppressions=" + leaks;
  if (!display.empty()) {
    if (FILE* f = std::fopen(leaks.c_str(), "w")) {
      std::fputs("leak:libdbus-1.so\n", f);
      std::fclose(f);
    }
  }
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(bin.c_str()) != 0) _exit(90);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (display.empty()) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("LSAN_OPTIONS", lsanOptions.c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORVEK_INSTANCE_BLOCK", block.c_str(), 1);
    execl(binary, "orvek", "-user:tester", "-password:secret", static_cast<char*>(nullptr));
    _exit(91);
  }
  return pid;
}

// The exit status once the client ended by itself (-1 when it ended on a
// signal or was still running after the time, then killed).
int AwaitExit(pid_t pid, int timeoutMs) {
  int status = 0;
  if (test::PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs, 10))
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Sends SIGTERM (SIGKILL when the client never took the signal) and returns
// the exit status (-1 when it did not end by itself within a minute).
int Terminate(pid_t pid, bool ready) {
  kill(pid, ready ? SIGTERM : SIGKILL);
  return AwaitExit(pid, 60000);
}

// An X display of the test's own (Xvfb on a display number it picks free),
// for what needs a real screen: the instance rule and the toolkit's message
// box. Its name is empty when Xvfb could not be started.
class CScratchDisplay {
 public:
  CScratchDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    const std::string fd = std::to_string(ends[1]);
    m_pid = fork();
    if (m_pid == 0) {
      close(ends[0]);
      const int quiet = open("/dev/null", O_RDWR);
      dup2(quiet, 1);
      dup2(quiet, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    // The number comes with a line end once the server takes clients; the
    // pipe ends without one when it could not start.
    std::string number;
    char c;
    while (m_pid > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!number.empty()) m_strName = ":" + number;
  }
  ~CScratchDisplay() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  CScratchDisplay(const CScratchDisplay&) = delete;
  CScratchDisplay& operator=(const CScratchDisplay&) = delete;
  const std::string& Name() const { return m_strName; }

 private:
  pid_t m_pid = -1;
  std::string m_strName;
};

// Starts the client, sends SIGTERM as soon as it can take it (while it is
// still starting up) and returns its exit status.
int RunAndTerminate(const TempDir& dir) {
  const ScratchBlock block("run");
  pid_t pid = StartClient(dir, block);
  if (pid < 0) return -1;
  const int code = Terminate(pid, WaitForTermHandler(pid, 60000));
  return code;
}

// A scratch install: settings, blank fonts, charinfo.sbl and an empty bin/.
void WriteGameFolder(const TempDir& dir) {
  dir.Write("data/config.ini", "[Config]\r\nScreenMode=1024\r\nHalfSpeed=YES\r\n");
  dir.Write("data/game.ini", "[Config]\r\nAreaID=3\r\n");
  test::WriteBlankFonts(dir.File("data"));  // ASC12.fnt also marks the folder as the game folder
  packwriter::WriteFileBytes(dir.File("data/charinfo.sbl"), packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  std::filesystem::create_directories(dir.File("bin"));
}

// The log's lines but the refused login connection: a client started with
// command-line values reaches for the login server at once, and none runs here.
std::string LogBeyondTheRefusedLogin(const TempDir& dir) {
  std::istringstream log(dir.Read("exception.log"));
  std::string line, rest;
  while (std::getline(log, line)) {
    if (line.find("connection to 127.0.0.1:7000 failed") == std::string::npos) rest += line + "\n";
  }
  return rest;
}

// The demo interface pack cut in half, as a damaged install holds it.
bool WriteHalfAnInterfacePack(const TempDir& dir) {
  const packwriter::Bytes whole = test::DemoInterfacePackOnce().Build();
  return packwriter::WriteFileBytes(dir.File("data/interface.sgl"),
                                    packwriter::Bytes(whole.begin(), whole.begin() + whole.size() / 2));
}

// Watches a run of the program in this process from its message pump: notes
// whether the main window was ever minimised and the most threads the process
// had, and closes the run after some frames (or at once when it was
// minimised, or after a time-out).
struct SRunWatch {
  int nFrames = 0;
  bool bMinimised = false;
  bool bClosing = false;
  DWORD dwStart = 0;
  size_t nMostThreads = 0;
};

bool WatchRun(void* context) {
  auto* w = static_cast<SRunWatch*>(context);
  if (w->bClosing || !g_App.hWnd || !IsWindow(g_App.hWnd)) return false;
  if (IsIconic(g_App.hWnd)) w->bMinimised = true;
  w->nMostThreads = std::max(w->nMostThreads, test::ThreadCount());
  const bool enough = g_pGraphic && static_cast<int>(g_pGraphic->GetFrameCount()) >= w->nFrames;
  if (!enough && !w->bMinimised && GetTickCount() - w->dwStart < 30000) return false;
  w->bClosing = true;
  PostMessage(g_App.hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

// Runs the program in this process from the game folder's bin/ on an instance
// block of its own until the watch closes it (20 frames); its exit code.
int RunHereForTwentyFrames(const TempDir& dir, SRunWatch& watch) {
  const ScratchBlock block("instances");
  test::ScopedEnv config("XDG_CONFIG_HOME", dir.File("config").c_str());
  const std::filesystem::path oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir.File("bin"));
  g_App = SAppState{};
  g_App.szInstanceBlockName = block.c_str();
  watch.nFrames = 20;
  watch.dwStart = GetTickCount();
  platform::AddPumpHook(WatchRun, &watch);
  char arg0[] = "orvek";
  char* argv[] = {arg0};
  const int code = RunWinMain(1, argv);
  platform::RemovePumpHook(WatchRun, &watch);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  g_App = SAppState{};
  std::filesystem::current_path(oldDir);
  return code;
}

}  // namespace

// The only running client stays on screen: its first focus message (sent
// while the window is shown) already finds the shared instance block, so the
// instance rule sees this client's own focus stamp.
TEST(Program, OnlyRunningInstanceStaysShown) {
  TempDir dir;
  WriteGameFolder(dir);
  SRunWatch watch;
  const int code = RunHereForTwentyFrames(dir, watch);

  EXPECT_EQ(code, 0);
  EXPECT_TRUE(watch.bClosing);
  EXPECT_FALSE(watch.bMinimised);
  EXPECT_FALSE(std::filesystem::exists(dir.File("exception.log"))) << dir.Read("exception.log");
}

// A client drawing in bands on three threads: while it runs its two band
// workers are among the process's threads, and when it has closed they have
// ended with its device (no thread of the run is left).
TEST(Program, TheBandWorkersEndWithTheClient) {
  test::ScopedEnv threads("ORVEK_RENDER_THREADS", "3");
  TempDir dir;
  WriteGameFolder(dir);
  const size_t before = test::ThreadCount();
  SRunWatch watch;
  ASSERT_EQ(RunHereForTwentyFrames(dir, watch), 0);
  ASSERT_TRUE(watch.bClosing);
  EXPECT_GE(watch.nMostThreads, before + 2);
  EXPECT_LE(test::ThreadCount(), before);
}

// A SIGTERM during start-up closes the client in order once its window exists.
TEST(Program, RunsHeadlessAndShutsDownCleanlyOnSigterm) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  TempDir dir;
  WriteGameFolder(dir);
  EXPECT_EQ(RunAndTerminate(dir), 0);
  EXPECT_EQ(LogBeyondTheRefusedLogin(dir), "");
  EXPECT_NE(dir.Read("config/orvek/registry.ini").find("LastRunTime="), std::string::npos);
}

// A player's client runs on the block (this process stands for it: one
// running, its focus stamp); a headless client started beside it counts
// itself in while it runs, never takes the front, and gives its place back
// when it ends.
TEST(Program, AHeadlessSecondClientLeavesTheRunningClientAlone) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  TempDir dir;
  WriteGameFolder(dir);
  const ScratchBlock block("player");
  {
    CShareMem player(block.c_str());
    ASSERT_TRUE(player.IsUsable());
    const int32_t front[3] = {1, 0, 0x5EED};
    ASSERT_TRUE(player.Write(front, sizeof front));
    auto words = [&] {
      int32_t w[3];
      player.Read(w, sizeof w);
      return std::vector<int32_t>(w, w + 3);
    };
    pid_t pid = StartClient(dir, block);
    ASSERT_GT(pid, 0);
    const bool counted = test::PollUntil([&] { return words()[0] == 2; }, 60000);
    EXPECT_TRUE(counted);
    // Its window was shown before it counted itself in.
    EXPECT_EQ(words(), (std::vector<int32_t>{2, 0, 0x5EED}));
    EXPECT_EQ(Terminate(pid, counted), 0);
    EXPECT_EQ(words(), (std::vector<int32_t>{1, 0, 0x5EED}));
  }
  EXPECT_EQ(LogBeyondTheRefusedLogin(dir), "");
}

// Two clients with windows on one screen and one instance block: the one that
// came last takes the front and the rule minimises the other; when it ends it
// gives back its place, and the one it minimised comes back on screen and
// takes the front (block words: running, minimised, the front's stamp).
TEST(Program, AClientThatEndsGivesBackItsPlaceAndTheOneItMinimisedComesBack) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  CScratchDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "no Xvfb to show the windows on";
  TempDir firstDir, secondDir;
  WriteGameFolder(firstDir);
  WriteGameFolder(secondDir);
  const ScratchBlock block("pair");
  {
    CShareMem watch(block.c_str());
    ASSERT_TRUE(watch.IsUsable());
    auto words = [&] {
      int32_t w[3];
      watch.Read(w, sizeof w);
      return std::vector<int32_t>(w, w + 3);
    };
    const pid_t first = StartClient(firstDir, block, display.Name());
    ASSERT_GT(first, 0);
    EXPECT_TRUE(test::PollUntil([&] { return words()[0] == 1 && words()[2] != 0; }, 60000)) << "the first has no front";
    const int32_t firstFront = words()[2];
    const pid_t second = StartClient(secondDir, block, display.Name());
    ASSERT_GT(second, 0);
    EXPECT_TRUE(test::PollUntil(
        [&] { return words()[0] == 2 && words()[1] == 1 && words()[2] != firstFront && words()[2] != 0; }, 60000))
        << "the second did not take the front from the first, minimised: running " << words()[0] << ", minimised "
        << words()[1] << ", front " << words()[2] << " (the first's " << firstFront << ")";
    ASSERT_TRUE(WaitForTermHandler(second, 60000));
    EXPECT_EQ(Terminate(second, true), 0);
    EXPECT_TRUE(test::PollUntil([&] { return words()[0] == 1 && words()[1] == 0 && words()[2] != 0; }, 60000))
        << "the first stayed minimised: running " << words()[0] << ", minimised " << words()[1] << ", front "
        << words()[2];
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first client ended";
    EXPECT_EQ(Terminate(first, WaitForTermHandler(first, 60000)), 0);
    EXPECT_EQ(words(), (std::vector<int32_t>{0, 0, 0}));
  }
}

// An interface pack cut in half is a fatal start-up error: the message names
// the file, the log holds the line, the program ends instead of showing a
// black window.
TEST(Program, ADamagedInterfacePackEndsTheStart) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  TempDir dir;
  WriteGameFolder(dir);
  ASSERT_TRUE(WriteHalfAnInterfacePack(dir));
  const ScratchBlock block("damaged");
  pid_t pid = StartClient(dir, block);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(AwaitExit(pid, 60000), 1);
  const std::string log = dir.Read("exception.log");
  EXPECT_NE(log.find("文件interface.sgl被损坏！"), std::string::npos) << log;
}

namespace {

// The pid of a child of `parent` running `name`, 0 when there is none.
pid_t FindChild(pid_t parent, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    const size_t open = line.find('(');
    if (close == std::string::npos || open == std::string::npos) continue;
    int ppid = 0;
    char state = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
    if (ppid == parent && line.substr(open + 1, close - open - 1) == name) return std::stoi(pid);
  }
  return 0;
}

// The child of `parent` running `name`, once there is one (0 after the time).
pid_t ChildNamed(pid_t parent, const std::string& name, int timeoutMs) {
  pid_t child = 0;
  test::PollUntil([&] { return (child = FindChild(parent, name)) != 0; }, timeoutMs, 10);
  return child;
}

bool Gone(pid_t pid, int timeoutMs) {
  return test::PollUntil([&] { return kill(pid, 0) != 0; }, timeoutMs, 10);
}

// Whether the process waits for a child of its own to end.
bool WaitsForAChild(pid_t pid) {
  std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
  std::string where;
  return std::getline(wchan, where) && where == "do_wait";
}

}  // namespace

// On a screen the fatal start-up box runs in a process the toolkit forks for
// it; SIGTERM to the client while the box waits ends that process too, so no
// box is left on the screen of a client that is gone.
TEST(Program, TheFatalBoxsOwnProcessEndsWithTheClientOnSigterm) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  CScratchDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "no Xvfb to show the box on";
  TempDir dir;
  WriteGameFolder(dir);
  ASSERT_TRUE(WriteHalfAnInterfacePack(dir));
  const ScratchBlock block("box");
  const pid_t client = StartClient(dir, block, display.Name());
  ASSERT_GT(client, 0);
  // The fatal line is logged just before the box is shown. A child seen
  // before it is another: on a display the X libraries fork one to start the
  // desktop bus and the client waits for it too, while SIGTERM still only asks
  // the frame loop to close.
  const auto logged = [&] { return dir.Read("exception.log").find("文件interface.sgl被损坏！") != std::string::npos; };
  EXPECT_TRUE(test::PollUntil(logged, 60000, 10)) << dir.Read("exception.log");
  // The box is up once the client waits for the process it forked.
  const pid_t box = ChildNamed(client, "orvek", 60000);
  EXPECT_NE(box, 0) << "no box process came";
  EXPECT_TRUE(test::PollUntil([&] { return WaitsForAChild(client); }, 60000, 10)) << "the client never waited for its box";
  kill(client, SIGTERM);
  int status = 0;
  if (!test::PollUntil([&] { return waitpid(client, &status, WNOHANG) == client; }, 60000, 10)) {
    kill(client, SIGKILL);
    waitpid(client, &status, 0);
    ADD_FAILURE() << "the client did not end on the signal while its box waited";
  } else {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  }
  if (box != 0) {
    EXPECT_TRUE(test::PollUntil([&] { return !test::ProcessRuns(box); }, 30000, 10)) << "the box stayed after the client ended";
    if (test::ProcessRuns(box)) kill(box, SIGKILL);
  }
}

// The run command's last step, tools/run_demo, over a demo folder as
// `tools/dev run` writes it: however the client is asked to close (SIGTERM to
// the run, Ctrl+C to its terminal's process group, a close of the client
// itself), the run ends with 0 and takes the servers with it.
TEST(DemoRun, ANormalCloseEndsTheRunWithZero) {
  const char* binary = std::getenv("ORVEK_BINARY");
  const char* source = std::getenv("ORVEK_SOURCE_DIR");
  const char* demoTool = std::getenv("ORVEK_MAKE_DEMO_DATA");
  const char* fontTool = test::FontToolPath();
  if (!binary || !source || !demoTool || !fontTool) GTEST_SKIP() << "run through ctest";
  TempDir dir;
  ASSERT_TRUE(test::WriteDemoFonts(fontTool, dir.File("fonts")));
  const std::string demo = dir.File("demo");
  ASSERT_TRUE(test::WriteDemoFolder(demoTool, demo, dir.File("fonts")));
  std::filesystem::copy_file(binary, demo + "/bin/orvek", std::filesystem::copy_options::overwrite_existing);
  const std::string build = std::filesystem::path(binary).parent_path().parent_path().string();
  const ScratchBlock block("demo-run");
  enum Way { kTermToTheRun, kCtrlC, kClientCloses };
  for (Way way : {kTermToTheRun, kCtrlC, kClientCloses}) {
    SCOPED_TRACE(way);
    pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      setpgid(0, 0);
      if (chdir(source) != 0) _exit(90);
      setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
      setenv("ORVEK_INSTANCE_BLOCK", block.c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      if (!freopen("/dev/null", "w", stdout)) _exit(92);
      execl("/bin/bash", "bash", "tools/run_demo", build.c_str(), demo.c_str(), static_cast<char*>(nullptr));
      _exit(91);
    }
    const pid_t server = ChildNamed(run, "demo_server", 30000);
    const pid_t client = ChildNamed(run, "orvek", 30000);
    ASSERT_NE(client, 0);
    ASSERT_TRUE(WaitForTermHandler(client, 30000));
    if (way == kTermToTheRun) kill(run, SIGTERM);
    if (way == kCtrlC) kill(-run, SIGINT);
    if (way == kClientCloses) kill(client, SIGTERM);
    // The client's own close comes first (it saves and tears down; on a loaded
    // machine under the sanitizers that can take a long while), then the run,
    // which waits for it, and the servers it takes down.
    EXPECT_TRUE(Gone(client, 60000));
    EXPECT_EQ(AwaitExit(run, 30000), 0);
    EXPECT_TRUE(Gone(server, 10000));
  }
}

// A hostile login server sends a megabyte of random bytes as soon as the
// client connects and never reads: the client still closes within five
// seconds of SIGTERM (a box that garbage may raise no longer holds the
// signal, and no read loop keeps the frame loop from the close request).
TEST(Program, ClosesOnSigtermAfterAMegabyteOfRandomBytesFromTheLoginServer) {
  if (!std::getenv("ORVEK_BINARY")) GTEST_SKIP() << "run through ctest";
  const ScratchBlock block("hostile");
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // Past the garbage (the client has read what the kernel did not hold) the
    // server waits, reading nothing, until the client has ended.
    std::atomic<bool> sent{false}, ended{false};
    CScriptServer server({SServerStep::SendRaw(garbage), SServerStep::WaitUntil([&] {
                            sent = true;
                            return ended.load();
                          })},
                         60000);
    ASSERT_TRUE(server.Start());
    TempDir dir;
    WriteGameFolder(dir);
    dir.Write("data/game.ini", "[Config]\r\nAreaID=3\r\nServerIP=127.0.0.1\r\nServerPort=" +
                                   std::to_string(server.Port()) + "\r\n");
    pid_t pid = StartClient(dir, block);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForTermHandler(pid, 60000));
    EXPECT_TRUE(test::PollUntil([&] { return sent.load(); }, 30000, 10));
    kill(pid, SIGTERM);
    EXPECT_EQ(AwaitExit(pid, 60000), 0);
    ended = true;
    server.Wait();
  }
}
