// The native message box: SIGINT and SIGTERM end the program while a box
// waits for its answer (a fatal box would otherwise hold a SIGTERM until it
// is clicked), and the box's own process with it.
#include "platform/win32/MessageBox.h"
#include "support/platform/Poll.h"
#include "support/platform/TestProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

volatile std::sig_atomic_t g_closeAsked = 0;
void AskToClose(int) { g_closeAsked = 1; }

// The program's own handlers only ask the frame loop to close; the box waits
// for a click that never comes.
[[noreturn]] void ShowABoxThatIsNeverAnswered(int signal) {
  std::signal(SIGINT, AskToClose);
  std::signal(SIGTERM, AskToClose);
  platform::SetMessageBoxHook([signal](const char*, const char*, UINT) {
    raise(signal);
    for (;;) pause();
    return 0;
  });
  MessageBox(nullptr, "damaged", "fatal", MB_OK);
  _exit(0);
}

// The box's process (a child, as the toolkit forks one on X11) ends with the
// program when a signal ends it: its id is left for the test in a file named
// after the test's process (the program runs in a process of its own, in a
// scratch folder of its own).
std::string BoxFile(int testPid) { return "/tmp/orvek-box-" + std::to_string(testPid) + ".pid"; }

[[noreturn]] void ShowABoxInAProcessOfItsOwn(int signal) {
  std::signal(SIGTERM, AskToClose);
  platform::SetMessageBoxHook([signal](const char*, const char*, UINT) {
    const pid_t box = fork();
    if (box == 0) {
      for (;;) pause();
    }
    FILE* file = std::fopen(BoxFile(getppid()).c_str(), "w");
    std::fprintf(file, "%d", static_cast<int>(box));
    std::fclose(file);
    raise(signal);
    for (;;) pause();
    return 0;
  });
  MessageBox(nullptr, "damaged", "fatal", MB_OK);
  _exit(0);
}

TEST(MessageBoxDeathTest, TheBoxsOwnProcessEndsWithTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string name = BoxFile(getpid());
  std::remove(name.c_str());
  EXPECT_EXIT(ShowABoxInAProcessOfItsOwn(SIGTERM), testing::KilledBySignal(SIGTERM), "");
  int box = 0;
  std::ifstream(name) >> box;
  std::remove(name.c_str());
  ASSERT_GT(box, 0);
  EXPECT_TRUE(test::PollUntil([&] { return !test::ProcessRuns(box); }, 30000, 10)) << "the box's process stayed";
  if (test::ProcessRuns(box)) kill(box, SIGKILL);
}

TEST(MessageBoxDeathTest, ASignalEndsTheProgramWhileABoxIsShown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(ShowABoxThatIsNeverAnswered(signal), testing::KilledBySignal(signal), "") << signal;
  }
}

// The handler SIGTERM has, read through signal(), which is given it back.
// (Not through struct sigaction: its sa_handler is a macro that the clang
// build's literal conversion, compiling preprocessed text under a
// precompiled header, would expand twice.)
void (*TermHandler())(int) {
  void (*handler)(int) = std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGTERM, handler);
  return handler;
}

// Once the box is answered the program's handlers are back.
TEST(MessageBox, TheProgramsHandlersComeBackAfterTheBox) {
  auto old = std::signal(SIGTERM, AskToClose);
  platform::SetMessageBoxHook([](const char*, const char*, UINT) {
    EXPECT_NE(TermHandler(), AskToClose);
    return IDOK;
  });
  EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDOK);
  platform::SetMessageBoxHook(nullptr);
  EXPECT_EQ(TermHandler(), AskToClose);
  std::signal(SIGTERM, old);
}

}  // namespace
