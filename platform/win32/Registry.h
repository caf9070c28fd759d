// The few registry calls the game makes, with the Windows values. Keys live
// in an INI file, "$XDG_CONFIG_HOME/orvek/registry.ini" (or
// "$HOME/.config/orvek/registry.ini"), one section per full key path such as
// "HKEY_LOCAL_MACHINE\SoftWare\hvrk\Orvek"; names match without regard to
// ASCII case as in the registry. Text values are stored in double quotes,
// numbers as "dword:0000002a"; the unnamed value is "@".
//
// HKEY_LOCAL_MACHINE "HARDWARE\DESCRIPTION\System\CentralProcessor\0" is
// answered from /proc/cpuinfo: "~MHz" (REG_DWORD), "VendorIdentifier" and
// "ProcessorNameString" (REG_SZ). It cannot be written.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens the key, creating it (and the file) when missing.
LONG RegCreateKeyEx(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                    void* security, HKEY* out, DWORD* disposition);
// ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyEx(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* out);
// REG_SZ (the text up to its first zero within size bytes) or REG_DWORD
// (4 bytes). Text holding a line break cannot be stored in the file and is
// refused with ERROR_INVALID_PARAMETER, as are other types.
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null, *size receives the size needed; when *size is too small,
// ERROR_MORE_DATA and the size needed. Text comes back zero-terminated.
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegCloseKey(HKEY key);

namespace platform {

// Tests point the processor key at a fixture instead of /proc/cpuinfo;
// nullptr restores it.
void SetCpuInfoPath(const char* path);

}  // namespace platform
