/*
 * Turns a fatal signal into a written crash record and a fresh process that reports it.
 * InstallFatalSignalHandlers stores the writer and the program path and registers the alternate
 * stack before it sets a handler, because OnFatalSignal relies on all three. The SignalSafe
 * functions are thin layers over system calls, for use by the writer while the process is in an
 * unknown state.
 */
#include "platform/win32/FatalSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

struct FatalSignal {
  int number;
  const char* name;
};

const FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"},
};

// Everything the handler touches is set up front.
char g_szExePath[PATH_MAX];
FatalSignalWriter g_pfnWriter = nullptr;
volatile sig_atomic_t g_bRestart = 1;
// Never cleared: a second fatal signal raised by the writer or the restart skips both and goes
// straight to the default action.
volatile sig_atomic_t g_bInHandler = 0;
alignas(16) char g_altStack[64 * 1024];

const char* SignalName(int number) {
  for (const FatalSignal& s : kFatalSignals)
    if (s.number == number) return s.name;
  return "SIG?";
}

void StartCrashReportProcess() {
  if (!g_bRestart || !g_szExePath[0]) return;
  pid_t pid = fork();
  // The parent goes back to re-raise the signal, and so does a process whose fork failed with -1.
  // Only the child continues.
  if (pid != 0) return;
  // The child inherits the handler's blocked signals; the report process must not.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  char arg[] = "--crash-report";
  char* argv[] = {g_szExePath, arg, nullptr};
  execv(g_szExePath, argv);
  // Reached only when execv fails. _exit skips the exit handlers and stdio flushing that the child
  // copied from the crashed process.
  _exit(127);
}

void OnFatalSignal(int number, siginfo_t*, void*) {
  if (!g_bInHandler) {
    g_bInHandler = 1;
    if (g_pfnWriter) g_pfnWriter(number, SignalName(number));
    StartCrashReportProcess();
  }
  // SA_RESETHAND restored the default action; the raised signal is delivered
  // when the handler returns (a fault simply happens again).
  signal(number, SIG_DFL);
  raise(number);
}

}  // namespace

bool InstallFatalSignalHandlers(const char* exePath, FatalSignalWriter writer) {
  g_pfnWriter = writer;
  g_szExePath[0] = '\0';
  if (!exePath || !realpath(exePath, g_szExePath)) {
    // readlink adds no terminator, so one byte is kept back for it. If this fails too, the path
    // stays empty and StartCrashReportProcess does nothing.
    ssize_t n = readlink("/proc/self/exe", g_szExePath, sizeof(g_szExePath) - 1);
    g_szExePath[n > 0 ? n : 0] = '\0';
  }
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof(g_altStack);
  bool ok = sigaltstack(&stack, nullptr) == 0;
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  // The call stands before ok, so a failure for one signal doesn't keep the remaining ones from
  // being set.
  for (const FatalSignal& s : kFatalSignals) ok = sigaction(s.number, &action, nullptr) == 0 && ok;
  return ok;
}

void SetFatalSignalRestart(bool enabled) { g_bRestart = enabled ? 1 : 0; }

int SignalSafeOpenAppend(const char* path, bool truncate) {
  // O_CLOEXEC keeps the file from leaking into the process started by execv.
  return open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND | (truncate ? O_TRUNC : 0), 0644);
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop goes on with the other
// 6. An interrupted call is repeated.
bool SignalSafeWriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return length == 0;
}

void SignalSafeClose(int fd) {
  if (fd >= 0) close(fd);
}

bool SignalSafeFileRemoved(int fd) {
  struct stat st;
  return fstat(fd, &st) != 0 || st.st_nlink == 0;
}

bool SignalSafeWriteFile(const char* path, const char* data, size_t length, bool truncate) {
  int fd = SignalSafeOpenAppend(path, truncate);
  if (fd < 0) return false;
  bool written = SignalSafeWriteAll(fd, data, length);
  close(fd);
  return written;
}

// Milliseconds, with the fraction dropped: 12 s and 345678901 ns give 12345.
DWORD SignalSafeTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(static_cast<unsigned long long>(now.tv_sec) * 1000ull +
                            static_cast<unsigned long long>(now.tv_nsec) / 1000000ull);
}

}  // namespace platform
