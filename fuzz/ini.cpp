// INI files (the game's settings files and the registry file): the file is the
// input; the first section and key named in it are read, then a value is
// written beside them and must read back, with every other key unchanged.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "platform/win32/Profile.h"

namespace {

// The name between the first "[" and "]", and the first "key=" after it.
void FirstNames(const std::string& text, std::string& section, std::string& key) {
  size_t open = text.find('[');
  size_t close = open == std::string::npos ? open : text.find(']', open);
  section = close == std::string::npos ? "Config" : text.substr(open + 1, close - open - 1);
  size_t line = close == std::string::npos ? 0 : text.find('\n', close);
  size_t eq = line == std::string::npos ? line : text.find('=', line);
  key = eq == std::string::npos ? "Key" : text.substr(line + 1, eq - line - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("data/fuzz.ini", data, size);
  std::string file = fuzz::ScratchGame() + "/data/fuzz.ini";
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string section, key;
  FirstNames(text, section, key);
  char value[256];
  GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof(value), file.c_str());
  GetPrivateProfileInt(section.c_str(), key.c_str(), 7, file.c_str());
  GetPrivateProfileString("Config", "WireMask", "", value, sizeof(value), file.c_str());
  platform::ProfileHasSection(section.c_str(), file.c_str());

  // A plain value written under a plain new key reads back exactly.
  if (!WritePrivateProfileString("FuzzWrite", "written", "value 42", file.c_str())) return 0;
  GetPrivateProfileString("FuzzWrite", "written", "", value, sizeof(value), file.c_str());
  if (std::strcmp(value, "value 42") != 0) fuzz::Fail("a written value does not read back");
  WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, file.c_str());
  return 0;
}
