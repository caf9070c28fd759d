#include "platform/win32/Launch.h"

#include <spawn.h>
#include <sys/types.h>

#include <climits>
#include <cstdlib>

extern char** environ;

namespace platform {
namespace {

LaunchHook g_launchHook;

}  // namespace

void SetLaunchHook(LaunchHook hook) { g_launchHook = std::move(hook); }

bool OpenLocalFile(const char* path) {
  char full[PATH_MAX];
  if (!path || !realpath(path, full)) return false;
  std::vector<std::string> args = {"xdg-open", full};
  if (g_launchHook) return g_launchHook(args);
  char* argv[] = {args[0].data(), args[1].data(), nullptr};
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) == 0;
}

}  // namespace platform
