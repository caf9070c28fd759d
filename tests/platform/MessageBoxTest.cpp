// The native message box: SIGINT and SIGTERM end the program while a box
// waits for its answer (a fatal box would otherwise hold a SIGTERM until it
// is clicked).
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>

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
    EXPECT_EQ(TermHandler(), SIG_DFL);
    return IDOK;
  });
  EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDOK);
  platform::SetMessageBoxHook(nullptr);
  EXPECT_EQ(TermHandler(), AskToClose);
  std::signal(SIGTERM, old);
}

}  // namespace
