// The addresses of the game's own web pages and of its customer service, and
// the service hotline. Each is a setting of data/game.ini [Config] with a
// default on an example domain; a page opens only through the platform's
// safe opener, which takes http and https addresses alone.
#pragma once

#include <string>

enum EWebPage : int {
  WEB_REGISTER,       // "OrvekRegist": the account registration page
  WEB_EVENTS_SERVER,  // "EventsServer": the server of the daily events files, a folder address
  WEB_SITE,           // "WebSite": the game's web site, linked from the events board
  WEB_SUPPORT_PAGE,   // "SupportPage": the service centre's questions page
  WEB_SUGGEST_PAGE,   // "SuggestPage": where the player sends a suggestion
  WEB_SUPPORT_SITE,   // "SupportSite": the maker's support site
  WEB_PAGE_COUNT
};

// The page's address: the setting, or the default when the setting is
// missing or too short to be an address.
std::string WebPageAddress(EWebPage page);
// Opens an address in the player's browser; false when it is refused.
bool OpenWebAddress(const std::string& address);
// "ServiceHotline": the number of the service hotline.
std::string ServiceHotline();
// The name of the maker's support site, as the service centre shows it.
const char* SupportSiteName();
