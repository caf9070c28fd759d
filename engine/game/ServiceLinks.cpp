/*
 * Looks up web addresses and the hotline in the game settings, with built-in defaults, and passes
 * addresses to the platform to open. Settings are read again at each call, so nothing is cached
 * here.
 */
#include "engine/game/ServiceLinks.h"

#include <cstring>

#include "engine/core/Config.h"
#include "platform/win32/Shell.h"

namespace {

struct SWebPageSetting {
  const char* szKey;
  const char* szDefault;
  int nMaxBytes;   // the longest value read
  int nMinBytes;   // a shorter value counts as none
};

// Indexed by EWebPage, so the rows must keep the order of that enum.
const SWebPageSetting kWebPageSettings[WEB_PAGE_COUNT] = {
    {"OrvekRegist", "https://passport.orvek.example/register", 100, 6},
    {"EventsServer", "https://events.orvek.example/", 256, 1},
    {"WebSite", "https://www.orvek.example/", 256, 1},
    {"SupportPage", "https://service.orvek.example/gamearea/Default.aspx?type=2", 256, 1},
    {"SuggestPage", "https://service.orvek.example/suggest", 256, 1},
    {"SupportSite", "https://www.orvek-service.example/fuwu/orvek.htm", 256, 1},
};

const char kDefaultHotline[] = "400-000-0000";
const char kSupportSiteName[] = "海卓客服网站";
// Holds the largest nMaxBytes, 256, and a terminator; a longer limit in the table needs this
// raised too.
constexpr int kLongestSetting = 257;

}  // namespace

std::string WebPageAddress(EWebPage page) {
  if (page < 0 || page >= WEB_PAGE_COUNT) return std::string();
  const SWebPageSetting& s = kWebPageSettings[page];
  char value[kLongestSetting] = {};
  GetGameIniText(s.szKey, value, s.nMaxBytes + 1, "");
  // A five-byte OrvekRegist is below its minimum of 6 and gives the default; six bytes are kept.
  return static_cast<int>(std::strlen(value)) < s.nMinBytes ? std::string(s.szDefault) : std::string(value);
}

bool OpenWebAddress(const std::string& address) { return platform::OpenWebPage(address.c_str()); }

std::string ServiceHotline() {
  char value[64] = {};
  GetGameIniText("ServiceHotline", value, sizeof value, kDefaultHotline);
  return value;
}

const char* SupportSiteName() { return kSupportSiteName; }
