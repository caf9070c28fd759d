// The last-run values written to the registry at shutdown.
#include <cstdio>
#include <cstring>

#include "engine/app/App.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Window.h"

namespace {

constexpr char kKey[] = "SoftWare\\hvrk\\Orvek";
constexpr char kHomePage[] = "https://orvek.example/";

void SetText(HKEY key, const char* name, const char* text) {
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text)));
}

// The game's root folder: the program path cut after the separator that
// precedes "data" in "\data\" (or "/data/"); empty when the path has none.
bool GameRootOf(const char* program, char* out, size_t size) {
  const char* at = std::strstr(program, "\\data\\");
  if (!at) at = std::strstr(program, "/data/");
  if (!at) return false;
  size_t len = static_cast<size_t>(at - program) + 1;
  // The terminator needs a byte as well, so a length equal to the size is refused; 1023 characters
  // is the longest root for a 1024-byte buffer.
  if (len >= size) return false;
  std::memcpy(out, program, len);
  out[len] = '\0';
  return true;
}

}  // namespace

// The result covers opening the key and writing LastRunTime; the results of the other writes are
// not looked at.
bool WriteLastRunRegistry() {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return false;
  char program[1024] = {};
  GetModuleFileName(nullptr, program, sizeof(program));
  SetText(key, "MainProg", program);
  char root[1024];
  // Without a root, Path, OrvekPath and Loader keep whatever values they had.
  if (GameRootOf(program, root, sizeof(root))) {
    SetText(key, "Path", root);
    SetText(key, "OrvekPath", root);
    // Large enough for the longest root: 1023 characters, 9 for the file name and the terminator
    // make 1033.
    char loader[1040];
    std::snprintf(loader, sizeof(loader), "%sOrvek.exe", root);
    SetText(key, "Loader", loader);
  }
  SetText(key, "HomePage", kHomePage);
  RegSetValueEx(key, "Description", 0, REG_SZ, nullptr, 0);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char when[64];
  std::snprintf(when, sizeof(when), "%4d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  bool ok = RegSetValueEx(key, "LastRunTime", 0, REG_SZ, reinterpret_cast<const BYTE*>(when),
                          static_cast<DWORD>(std::strlen(when))) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}
