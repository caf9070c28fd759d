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

// Once the box is answered the program's handlers are back.
TEST(MessageBox, TheProgramsHandlersComeBackAfterTheBox) {
  auto old = std::signal(SIGTERM, AskToClose);
  platform::SetMessageBoxHook([](const char*, const char*, UINT) {
    struct sigaction during {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_DFL);
    return IDOK;
  });
  EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDOK);
  platform::SetMessageBoxHook(nullptr);
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, AskToClose);
  std::signal(SIGTERM, old);
}

}  // namespace
