#include "net/NetLog.h"

#include <cstdarg>
#include <cstdio>

void LogDroppedFrame(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  fprintf(stderr, "[net] %s\n", line);
}

void NetDebugText(const char* text) { fprintf(stderr, "%s\n", text); }
