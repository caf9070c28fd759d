#include "net/NetLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/ExceptionLog.h"

// A dropped frame or record is a line of the exception log: the text stands
// where an operation's name would, with no source line.
void LogDroppedFrame(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  LogException(line, 0);
}

void LogConnectionFailed(const char* address, int port, int error) {
  LogDroppedFrame("connection to %s:%d failed (error %d)", address && address[0] ? address : "?", port, error);
}

void NetDebugText(const char* text) { DebugPrint("%s\n", text); }
