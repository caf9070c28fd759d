// The exception log, the one-line guard that writes it, and the fatal errors.
//
// Every operation of the program's own classes starts with GUARD("Class::Method");
// when an exception leaves the operation, the guard appends "%05d %s\r\n" (its
// line, its name) to the log and the exception goes on unchanged. Guards unwind
// innermost first, so the log names the failing operation first and its callers
// after it; the outermost handler in WinMain then writes the crash report.
// The few operations that drop exceptions use GuardedCall instead.
#pragma once

#include <cxxabi.h>

#include <cstdio>
#include <exception>

#include "platform/win32/Types.h"

// Appends one line. The first line of a run opens the log with "w" (each run
// starts a new log), later ones with "a+". A log that can't be opened loses the
// line, and still counts as started.
void LogException(const char* name, int line) noexcept;

// While one lives on a thread, that thread's lines are gathered and written
// together when the outermost one ends (also by an exception), or sooner when
// they fill 4 KB or another piece goes to the log: a pass over many messages
// that drops several writes once. The fatal-signal writer writes a crashing
// thread's gathered lines first.
class CExceptionLogBatch {
 public:
  CExceptionLogBatch() noexcept;
  ~CExceptionLogBatch();
  CExceptionLogBatch(const CExceptionLogBatch&) = delete;
  CExceptionLogBatch& operator=(const CExceptionLogBatch&) = delete;
};
// For the fatal-signal writer: this thread's gathered lines, written with
// write(2) alone.
void WritePendingExceptionLinesInSignal() noexcept;

// Opens the log for one more piece by the same first-write rule and marks it
// started; nullptr when it can't be opened. The caller closes it.
FILE* OpenExceptionLog() noexcept;

// The log's path, "../exception.log" by default. Setting it starts the log
// afresh: the next line truncates it (tests point it into a temporary folder).
void SetExceptionLogPath(const char* path);
const char* GetExceptionLogPath();
// True once a line was logged (or tried) in this run. Safe in a signal handler.
bool ExceptionLogStarted() noexcept;

// The number of exceptions in flight on this thread, what
// std::uncaught_exceptions() returns, read without a call into the runtime:
// every guard reads it twice. The C++ ABI fixes the runtime's per-thread
// exception record (the caught exceptions, then this count); the thread's
// record is looked up once and its count read in place after.
namespace exception_guard_detail {
struct EhGlobals {
  void* caughtExceptions;
  unsigned int uncaughtExceptions;
};
inline const unsigned int& UncaughtCount() noexcept {
  thread_local const unsigned int& count = reinterpret_cast<EhGlobals*>(abi::__cxa_get_globals())->uncaughtExceptions;
  return count;
}
}  // namespace exception_guard_detail

// The guard object behind GUARD: logs when an exception unwinds through it.
class CExceptionGuard {
 public:
  CExceptionGuard(const char* name, int line) noexcept
      : m_szName(name), m_nLine(line), m_nUncaught(exception_guard_detail::UncaughtCount()) {}
  ~CExceptionGuard() {
    if (exception_guard_detail::UncaughtCount() > m_nUncaught) LogException(m_szName, m_nLine);
  }
  CExceptionGuard(const CExceptionGuard&) = delete;
  CExceptionGuard& operator=(const CExceptionGuard&) = delete;

 private:
  const char* m_szName;
  int m_nLine;
  unsigned int m_nUncaught;
};

#define ORVEK_GUARD_JOIN2(a, b) a##b
#define ORVEK_GUARD_JOIN(a, b) ORVEK_GUARD_JOIN2(a, b)
#define GUARD(name) CExceptionGuard ORVEK_GUARD_JOIN(guard_, __LINE__)((name), __LINE__)

// Runs fn; an exception is logged under name and line and dropped.
// Returns false when one was dropped.
template <class Fn>
bool GuardedCall(const char* name, int line, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    LogException(name, line);
    return false;
  }
}

// A text exception: what() is the text (at most 255 bytes are kept).
class CTextException : public std::exception {
 public:
  explicit CTextException(const char* text) noexcept;
  const char* what() const noexcept override { return m_szText; }

 private:
  char m_szText[256];
};

// Codes of ShowFatalError.
enum {
  FATAL_INIT_FAILED = 771,
  FATAL_OUT_OF_MEMORY = 4097,
  FATAL_MISSING_FILE = 4098,
  FATAL_DAMAGED_FILE = 4099,
  FATAL_NO_VIDEO_MEMORY = 4100,
  FATAL_BAD_IMAGE = 4101,
};

// A message box without owner, titled "奥维克境", with an OK button.
void ShowMessage(const char* text);
// Formats into an 8 KB buffer; written to standard error when ORVEK_DEBUG is set.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows the message of code (text: a path or a detail, may be null), appends it
// to the log as "fatal_error: <message>" (line breaks as blanks; path, when
// given, in brackets after it) and ends the program with exit code 1.
[[noreturn]] void ShowFatalError(const char* text, int code, const char* path = nullptr);
// The display-hardware message, then exit code 1.
[[noreturn]] void ShowDisplayErrorAndExit();
// Appends "fatal_error: <text>" to the log and throws CTextException("error"),
// which ends in the crash report like any other exception.
[[noreturn]] void RaiseFatalError(const char* text);
// The image loader names the picture that failed before it reports 4101.
void SetFailingImage(int pack, int picture);
// The file name of an image pack ("items.sgl" for 10), or nullptr when the pack has none.
const char* GetPackFileName(int pack, char* out, int size);

// Where message boxes go: a MessageBox-shaped function (owner, text, caption,
// type), GBK texts. nullptr restores the default, which prints to standard error.
using MessageBoxFunction = int (*)(HWND owner, const char* text, const char* caption, UINT type);
void SetMessageBoxFunction(MessageBoxFunction fn);
// An OK box through the installed function.
int ShowMessageBox(HWND owner, const char* text, const char* caption);

// How the fatal errors end the program: std::exit by default. Tests install
// a function that throws, to see the code without ending the test run.
using ExitFunction = void (*)(int code);
void SetExitFunction(ExitFunction fn);
// Ends the program with the code through the installed function.
[[noreturn]] void ExitProgram(int code);
