/*
 * Keeps one layout name for the whole process: loading with KLF_ACTIVATE overwrites it, and
 * comparing it with the plain layout tells whether the input method is active. Names are validated
 * before they are stored, so each fixed-size copy moves eight characters and a terminator.
 */
#include "platform/win32/KeyboardLayout.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

namespace {

char g_layout[KL_NAMELENGTH] = "E0010804";

bool IsLayoutName(const char* id) {
  if (!id || std::strlen(id) != KL_NAMELENGTH - 1) return false;
  for (int i = 0; i < KL_NAMELENGTH - 1; i++) {
    if (!std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

}  // namespace

BOOL GetKeyboardLayoutNameA(char* name) {
  if (!name) return FALSE;
  std::memcpy(name, g_layout, KL_NAMELENGTH);
  return TRUE;
}

HKL LoadKeyboardLayoutA(const char* id, UINT flags) {
  if (!IsLayoutName(id)) return nullptr;
  if (flags & KLF_ACTIVATE) {
    std::memcpy(g_layout, id, KL_NAMELENGTH);
    platform::UpdateTextInput(GetFocus() != nullptr);
  }
  // The handle is just the name's numeric value: "00000804" gives 0x804.
  return reinterpret_cast<HKL>(static_cast<uintptr_t>(std::strtoul(id, nullptr, 16)));
}

namespace platform {

bool InputMethodLayoutActive() { return std::strcmp(g_layout, kPlainLayout) != 0; }

void ResetKeyboardLayout() { std::memcpy(g_layout, kInputMethodLayout, KL_NAMELENGTH); }

}  // namespace platform
