// What the crash report says about the machine: the processor, the system's
// version numbers and the memory figures, with the Windows record shapes.
#pragma once

#include <cstddef>

#include "platform/win32/Types.h"

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  DWORD dwMajorVersion = 0;  // kernel release "6.1.0-..." gives 6, 1, 0
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;    // 2, as on the NT line
  char szCSDVersion[128] = {};
};
BOOL GetVersionEx(OSVERSIONINFO* info);

// Sizes in bytes. The page file is physical memory plus swap (the commit
// limit); virtual is the process's address space.
struct MEMORYSTATUS {
  DWORD dwLength = sizeof(MEMORYSTATUS);
  DWORD dwMemoryLoad = 0;  // percent of physical memory in use
  size_t dwTotalPhys = 0;
  size_t dwAvailPhys = 0;
  size_t dwTotalPageFile = 0;
  size_t dwAvailPageFile = 0;
  size_t dwTotalVirtual = 0;
  size_t dwAvailVirtual = 0;
};
void GlobalMemoryStatus(MEMORYSTATUS* status);

namespace platform {

struct CpuInfo {
  int mhz = 0;
  char vendor[64] = {};
  char name[128] = {};
};

// The first processor of /proc/cpuinfo; fields the system doesn't give stay empty.
void GetCpuInfo(CpuInfo& out);
// The same from a text in /proc/cpuinfo's form.
void ParseCpuInfo(const char* text, CpuInfo& out);

}  // namespace platform
