// The hidden web pages of the game: a page is fetched on a worker with
// platform::HttpGet, the values of the elements a page was asked to watch are
// found in it, and they are handed to the main thread: queued here, with a
// message posted to the owner window to wake it, which then takes them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

namespace platform {

// An element to watch (by its id or name) and the key its value is reported
// under.
struct WebWatch {
  std::string element;
  std::string key;
};

// A value a page reported: the page's address, the key and the value.
struct WebValue {
  std::string address;
  std::string key;
  std::string value;
  int cookie = 0;
};

// The values of the watched elements in a page, in watch order: an element is
// an HTML tag whose id or name attribute is the watched name; its value
// attribute, else the text up to the next tag. Entities are left as written.
// Only the first element of each watch counts; a watch the page lacks reports
// nothing.
std::vector<WebValue> ScanWatchedElements(const std::string& html, const std::vector<WebWatch>& watches);

// Fetches the address on a worker; the values found are queued and `message`
// is posted to `owner` (when set) once they are. A page that fails to load
// reports nothing.
void FetchHiddenPage(HWND owner, UINT message, const std::string& address, const std::vector<WebWatch>& watches,
                     int cookie);
// The values queued so far, taken.
std::vector<WebValue> TakeWebValues();
// Whether a fetch is running or values wait.
bool WebPagesBusy();
// Waits until no fetch runs, at most timeoutMs; false on the time-out.
bool WaitWebFetches(long timeoutMs);

}  // namespace platform
