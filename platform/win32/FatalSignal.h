// Fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) end the program the
// way an escaped exception does, as far as a signal handler can:
//
// 1. The handler runs on an alternate stack (a stack overflow still reports).
// 2. It calls the writer the program installed, which formats the crash
//    section into preallocated memory and appends it with SignalSafeWriteFile.
// 3. Unless the restart is switched off, it starts the program again
//    (fork + execv of the program with the single argument "--crash-report");
//    that process asks the player and posts the report, which a signal handler
//    can't do.
// 4. It re-raises the signal with the default action (a core dump where enabled).
//
// SIGINT and SIGTERM are left to the window code, which closes the window on them.
#pragma once

#include <cstddef>

#include "platform/win32/Types.h"

namespace platform {

// Runs inside the handler: it may only format into static memory and call
// the SignalSafe functions below (no allocation, no locks, no stdio).
using FatalSignalWriter = void (*)(int signalNumber, const char* signalName);

// exePath: the program to re-start (resolved now, before the working folder
// changes); nullptr takes /proc/self/exe. False when the handlers couldn't be set.
bool InstallFatalSignalHandlers(const char* exePath, FatalSignalWriter writer);
// Tests switch the re-start off.
void SetFatalSignalRestart(bool enabled);

// Appends (or, with truncate, replaces) the file's content with write(2) only.
bool SignalSafeWriteFile(const char* path, const char* data, size_t length, bool truncate);
// The pieces of SignalSafeWriteFile for a file kept open between writes: opens
// for appending (creating it; with truncate, emptied first), -1 on failure;
// writes all of data (false when a write fails); closes (-1 is ignored).
int SignalSafeOpenAppend(const char* path, bool truncate);
bool SignalSafeWriteAll(int fd, const char* data, size_t length);
void SignalSafeClose(int fd);
// True when the open file has no name left in any folder (it was removed, or
// fstat fails): what is written to it then can no longer be read by anyone.
bool SignalSafeFileRemoved(int fd);
// The tick count of GetTickCount's real clock, read with clock_gettime.
DWORD SignalSafeTickCount();

}  // namespace platform
