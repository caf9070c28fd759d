// Screen size, the program's path, string resources and thread ids.
#include <SDL.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Window.h"

namespace platform {
namespace {

std::mutex g_stringLock;
std::map<UINT, std::string> g_strings;

// Copies text with a terminator, cut to the buffer; returns the bytes copied.
int CopyOut(const std::string& text, char* out, int size) {
  if (!out || size <= 0) return 0;
  int n = std::min(static_cast<int>(text.size()), size - 1);
  memcpy(out, text.data(), n);
  out[n] = 0;
  return n;
}

}  // namespace

void SetStringResource(UINT id, const char* text) {
  std::lock_guard<std::mutex> lock(g_stringLock);
  g_strings[id] = text ? text : "";
}

}  // namespace platform

int GetSystemMetrics(int index) {
  if (!platform::VideoAvailable()) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
  if (index == SM_CXSCREEN) return mode.w;
  if (index == SM_CYSCREEN) return mode.h;
  return 0;
}

// The path comes back in GBK like every other text of the program; when it
// does not fit, it is cut and the buffer size is returned, as Windows does.
DWORD GetModuleFileName(HINSTANCE, char* out, DWORD size) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0 || !out || size == 0) return 0;
  std::string gbk = platform::Utf8ToGbk(std::string_view(path, static_cast<size_t>(n)));
  int copied = platform::CopyOut(gbk, out, static_cast<int>(std::min<DWORD>(size, INT_MAX)));
  return gbk.size() >= size ? size : static_cast<DWORD>(copied);
}

int LoadString(HINSTANCE, UINT id, char* out, int size) {
  std::lock_guard<std::mutex> lock(platform::g_stringLock);
  auto it = platform::g_strings.find(id);
  if (it == platform::g_strings.end()) {
    if (out && size > 0) out[0] = 0;
    return 0;
  }
  return platform::CopyOut(it->second, out, size);
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
