/*
 * Reads the processor, kernel release and memory figures from /proc, uname and sysinfo into
 * fixed-size records. GetCpuInfo loads the text and hands it to ParseCpuInfo, which cuts it into
 * lines and lets CpuField pick out the wanted keys, while CopyField bounds the strings written to
 * the records. When sysinfo or /proc/cpuinfo can't be read, the figures stay zero or empty;
 * GetVersionEx instead returns FALSE and leaves its record alone.
 */
#include "platform/win32/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// On x86-64 Linux user space spans 128 TiB.
constexpr unsigned long long kAddressSpace = 1ull << 47;

// size must be at least 1, because size - 1 would wrap for 0. The source needs no terminator: a
// 70-byte value for a 64-byte field keeps 63 bytes and the zero.
void CopyField(char* out, size_t size, const char* from, size_t length) {
  if (length >= size) length = size - 1;
  std::memcpy(out, from, length);
  out[length] = '\0';
}

// The value of a "key<tabs>: value" line, trimmed; false when the line is another key.
bool CpuField(const char* line, size_t length, const char* key, const char** value, size_t* valueLength) {
  size_t keyLength = std::strlen(key);
  if (length < keyLength || std::strncmp(line, key, keyLength) != 0) return false;
  const char* p = line + keyLength;
  const char* end = line + length;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  // Wanting the colon right after the blanks rejects a longer key that merely starts with this
  // one.
  if (p == end || *p != ':') return false;
  ++p;
  while (p < end && *p == ' ') ++p;
  while (end > p && (end[-1] == ' ' || end[-1] == '\r')) --end;
  *value = p;
  *valueLength = static_cast<size_t>(end - p);
  return true;
}

// The first number in statm is the program's total virtual size in pages: 1000 pages of 4096 bytes
// give 4096000. A failed read gives 0.
size_t ProcessBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long pages = 0;
  if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
  std::fclose(f);
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

namespace platform {

void ParseCpuInfo(const char* text, CpuInfo& out) {
  out = CpuInfo{};
  bool seen[3] = {};
  const char* line = text;
  while (line && *line) {
    const char* next = std::strchr(line, '\n');
    size_t length = next ? static_cast<size_t>(next - line) : std::strlen(line);
    // Blank lines before the first known field are passed over.
    if (length == 0 && (seen[0] || seen[1] || seen[2])) break;  // end of the first processor
    const char* value;
    size_t valueLength;
    if (!seen[0] && CpuField(line, length, "cpu MHz", &value, &valueLength)) {
      // atoi stops at the decimal point, so "2400.123" gives 2400.
      out.mhz = std::atoi(value);
      seen[0] = true;
    } else if (!seen[1] && CpuField(line, length, "vendor_id", &value, &valueLength)) {
      CopyField(out.vendor, sizeof(out.vendor), value, valueLength);
      seen[1] = true;
    } else if (!seen[2] && CpuField(line, length, "model name", &value, &valueLength)) {
      CopyField(out.name, sizeof(out.name), value, valueLength);
      seen[2] = true;
    }
    line = next ? next + 1 : nullptr;
  }
}

void GetCpuInfo(CpuInfo& out) {
  static char text[16384];
  text[0] = '\0';
  FILE* f = std::fopen("/proc/cpuinfo", "r");
  if (f) {
    size_t n = std::fread(text, 1, sizeof(text) - 1, f);
    text[n] = '\0';
    std::fclose(f);
  }
  ParseCpuInfo(text, out);
}

}  // namespace platform

BOOL GetVersionEx(OSVERSIONINFO* info) {
  if (!info) return FALSE;
  utsname names{};
  if (uname(&names) != 0) return FALSE;
  unsigned parts[3] = {};
  // Parsing stops at the first part that doesn't match and the rest stay 0: "5.4-x" gives 5, 4, 0.
  std::sscanf(names.release, "%u.%u.%u", &parts[0], &parts[1], &parts[2]);
  info->dwMajorVersion = parts[0];
  info->dwMinorVersion = parts[1];
  info->dwBuildNumber = parts[2];
  info->dwPlatformId = 2;
  CopyField(info->szCSDVersion, sizeof(info->szCSDVersion), names.release, std::strlen(names.release));
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  *status = MEMORYSTATUS{};
  struct sysinfo si {};
  if (sysinfo(&si) != 0) return;
  size_t unit = si.mem_unit ? si.mem_unit : 1;
  status->dwTotalPhys = si.totalram * unit;
  status->dwAvailPhys = (si.freeram + si.bufferram) * unit;
  status->dwTotalPageFile = (si.totalram + si.totalswap) * unit;
  status->dwAvailPageFile = (si.freeram + si.bufferram + si.freeswap) * unit;
  // The free share is rounded down, so the load rounds up: with 1 of 3 units free, 33 gives a load
  // of 67.
  if (status->dwTotalPhys > 0)
    status->dwMemoryLoad = static_cast<DWORD>(100 - status->dwAvailPhys * 100 / status->dwTotalPhys);
  status->dwTotalVirtual = static_cast<size_t>(kAddressSpace);
  size_t used = ProcessBytes();
  status->dwAvailVirtual = used < status->dwTotalVirtual ? status->dwTotalVirtual - used : 0;
}
