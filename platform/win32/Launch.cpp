/*
 * Resolves a path to an absolute one, then hands an argument vector to the hook if one is set,
 * else to a spawn call.
 */
#include "platform/win32/Launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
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
  // The resolved path starts with '/', so xdg-open can't take a file name with a leading dash for
  // an option.
  std::vector<std::string> args = {"xdg-open", full};
  if (g_launchHook) return g_launchHook(args);
  char* argv[] = {args[0].data(), args[1].data(), nullptr};
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) == 0;
}

bool StartProgram(const char* path) {
  char full[PATH_MAX];
  struct stat info {};
  // The S_ISREG test is needed because directories can pass X_OK too.
  if (!path || !realpath(path, full) || stat(full, &info) != 0 || !S_ISREG(info.st_mode) || access(full, X_OK) != 0) {
    return false;
  }
  std::vector<std::string> args = {full};
  if (g_launchHook) return g_launchHook(args);
  char* argv[] = {args[0].data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) == 0;
}

}  // namespace platform
