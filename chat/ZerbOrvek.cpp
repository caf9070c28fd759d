#include "chat/ZerbOrvek.h"

#include "platform/modules/Modules.h"

namespace {
bool g_running = false;
}

bool CZerbOrvek::Init(const char*) {
  g_running = platform::ModuleAvailable(platform::MODULE_MESSENGER);
  return g_running;
}

void CZerbOrvek::StopService() { g_running = false; }

bool CZerbOrvek::IsRunning() { return g_running; }
