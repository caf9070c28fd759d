/*
 * Lists adapter addresses by reading the flags and address files in each interface folder under
 * the root, which SetAdapterRoot can replace.
 */
#include "platform/win32/Adapter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

const char kSysNet[] = "/sys/class/net";
const unsigned long kLoopbackFlag = 0x8;
std::string g_strRoot;

std::string ReadFirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

bool ParseAddress(const std::string& text, AdapterAddress& out) {
  unsigned v[6];
  char tail;
  // The trailing %c must find nothing: six bytes alone give 6 conversions, while a longer address
  // gives 7 and is refused. This relies on ReadFirstLine having removed the newline.
  if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &tail) != 6)
    return false;
  bool zero = true;
  for (int i = 0; i < 6; i++) {
    out[i] = static_cast<unsigned char>(v[i]);
    zero = zero && v[i] == 0;
  }
  return !zero;
}

}  // namespace

void SetAdapterRoot(const std::string& root) { g_strRoot = root; }

std::vector<AdapterAddress> EnumAdapterAddresses() {
  std::vector<AdapterAddress> out;
  std::error_code ec;
  std::filesystem::path root = g_strRoot.empty() ? kSysNet : g_strRoot;
  std::vector<std::filesystem::path> names;
  // With the error code given, a root that can't be opened yields no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(root, ec)) names.push_back(entry.path());
  // Directory order is unspecified, so sort; the order is by text, with eth10 before eth2.
  std::sort(names.begin(), names.end());
  for (const auto& dir : names) {
    // Base 0 accepts the 0x prefix. A missing file reads as 0, not loopback, and the address then
    // decides.
    unsigned long flags = std::strtoul(ReadFirstLine(dir / "flags").c_str(), nullptr, 0);
    if (flags & kLoopbackFlag) continue;
    AdapterAddress address;
    if (ParseAddress(ReadFirstLine(dir / "address"), address)) out.push_back(address);
  }
  return out;
}

}  // namespace platform
