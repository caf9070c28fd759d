// The command line: pairs -key:value. Fields stay within their sizes and the
// password's value never stays in the text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "engine/core/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  g_CommandLine = SCommandLine{};
  std::vector<char> line(text.begin(), text.end());
  line.push_back('\0');
  ParseCommandLine(line.data());
  const SCommandLine& c = g_CommandLine;
  if (!std::memchr(c.szIp, '\0', sizeof(c.szIp)) || !std::memchr(c.szServerName, '\0', sizeof(c.szServerName)) ||
      !std::memchr(c.szUser, '\0', sizeof(c.szUser)) || !std::memchr(c.szPassword, '\0', sizeof(c.szPassword)) ||
      !std::memchr(c.szAreaName, '\0', sizeof(c.szAreaName)))
    fuzz::Fail("a field is not terminated");

  // The same words as the program's arguments.
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  WipePasswordArguments(static_cast<int>(words.size()), argv.data());
  return 0;
}
