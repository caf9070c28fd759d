/*
 * Fetches pages on detached worker threads and picks watched values out of their HTML by a plain
 * text scan, without building a document tree. FetchHiddenPage counts a worker in, the worker runs
 * ScanWatchedElements on the body, queues the results under the lock and posts a message;
 * TakeWebValues then empties the queue. The queue and the count of running workers share one
 * mutex, and WaitWebFetches sleeps on its condition variable until the count is 0.
 */
#include "platform/web/WebPage.h"

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/http/Http.h"
#include "platform/win32/Window.h"

namespace platform {

namespace {

constexpr long kPageTimeoutMs = 15000;
constexpr size_t kMostValue = 4096;  // a reported value is cut to this

struct SWebQueue {
  std::mutex lock;
  std::deque<WebValue> values;
  int running = 0;
  std::condition_variable idle;
};
SWebQueue& WebQueue() {
  // Never destroyed: a worker may still queue while the program ends.
  static SWebQueue* queue = new SWebQueue;
  return *queue;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The value of attribute `name` in the tag text [begin, end), if present.
bool TagAttribute(const std::string& html, size_t begin, size_t end, const std::string& name, std::string& out) {
  size_t at = begin;
  while (at < end) {
    while (at < end && !std::isalpha(static_cast<unsigned char>(html[at]))) at++;
    // Hyphens and underscores belong to the name, so data-id is not taken for id.
    const size_t nameStart = at;
    while (at < end && (std::isalnum(static_cast<unsigned char>(html[at])) || html[at] == '-' || html[at] == '_')) at++;
    std::string attr = html.substr(nameStart, at - nameStart);
    for (char& c : attr) c = Lower(c);
    while (at < end && std::isspace(static_cast<unsigned char>(html[at]))) at++;
    // A word without '=' is passed over; this is also how the tag's own name is skipped, such as
    // input in <input id="hp">.
    if (at >= end || html[at] != '=') {
      if (attr.empty()) at++;
      continue;
    }
    at++;
    while (at < end && std::isspace(static_cast<unsigned char>(html[at]))) at++;
    std::string value;
    if (at < end && (html[at] == '"' || html[at] == '\'')) {
      const char quote = html[at++];
      const size_t close = html.find(quote, at);
      // A quote that isn't closed inside the tag ends the value at the tag's end, so the scan
      // never runs into the text behind it.
      const size_t stop = close == std::string::npos || close > end ? end : close;
      value = html.substr(at, stop - at);
      // Moving past the closing quote keeps text inside one value from being read as another
      // attribute.
      at = stop + 1;
    } else {
      const size_t valueStart = at;
      while (at < end && !std::isspace(static_cast<unsigned char>(html[at])) && html[at] != '>') at++;
      value = html.substr(valueStart, at - valueStart);
    }
    if (attr == name) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<WebValue> ScanWatchedElements(const std::string& html, const std::vector<WebWatch>& watches) {
  std::vector<WebValue> found;
  for (const WebWatch& watch : watches) {
    if (watch.element.empty()) continue;
    for (size_t open = html.find('<'); open != std::string::npos; open = html.find('<', open + 1)) {
      const size_t close = html.find('>', open);
      if (close == std::string::npos) break;
      std::string id;
      // The name is tried when the id is absent or different, so a tag with another id can still
      // match by name.
      if (!(TagAttribute(html, open + 1, close, "id", id) && id == watch.element) &&
          !(TagAttribute(html, open + 1, close, "name", id) && id == watch.element)) {
        continue;
      }
      std::string value;
      if (!TagAttribute(html, open + 1, close, "value", value)) {
        // For <b id="hp">40</b> the text between the first '>' and the next '<' gives 40.
        const size_t next = html.find('<', close + 1);
        value = html.substr(close + 1, (next == std::string::npos ? html.size() : next) - close - 1);
      }
      if (value.size() > kMostValue) value.resize(kMostValue);
      // Address and cookie stay blank here; the worker in FetchHiddenPage fills them in.
      found.push_back({std::string(), watch.key, value, 0});
      break;
    }
  }
  return found;
}

void FetchHiddenPage(HWND owner, UINT message, const std::string& address, const std::vector<WebWatch>& watches,
                     int cookie) {
  SWebQueue& queue = WebQueue();
  {
    std::lock_guard<std::mutex> hold(queue.lock);
    // Counted before the thread starts, so WebPagesBusy and WaitWebFetches see the fetch as soon
    // as this function returns.
    queue.running++;
  }
  std::thread([owner, message, address, watches, cookie] {
    std::string body;
    std::vector<WebValue> values;
    if (HttpGet(address, kPageTimeoutMs, body)) values = ScanWatchedElements(body, watches);
    SWebQueue& q = WebQueue();
    {
      std::lock_guard<std::mutex> hold(q.lock);
      for (WebValue& v : values) {
        v.address = address;
        v.cookie = cookie;
        q.values.push_back(std::move(v));
      }
      // Lowered under the same lock that queued the values; otherwise WebPagesBusy could find
      // neither a running fetch nor a waiting value in between.
      q.running--;
    }
    q.idle.notify_all();
    // Posted after queuing, so the values are there when the message arrives unless an earlier
    // TakeWebValues took them. Moving the elements out left the vector's size unchanged, so
    // empty() still tells whether anything was found.
    if (owner && !values.empty()) PostMessage(owner, message, 0, 0);
  }).detach();
}

// One call takes the values of all pages finished so far, so the message of a later page may find
// the queue empty.
std::vector<WebValue> TakeWebValues() {
  SWebQueue& queue = WebQueue();
  std::lock_guard<std::mutex> hold(queue.lock);
  std::vector<WebValue> out(queue.values.begin(), queue.values.end());
  queue.values.clear();
  return out;
}

bool WebPagesBusy() {
  SWebQueue& queue = WebQueue();
  std::lock_guard<std::mutex> hold(queue.lock);
  return queue.running > 0 || !queue.values.empty();
}

}  // namespace platform

namespace platform {

// True means only that no worker is counted as running; values may still wait in the queue.
bool WaitWebFetches(long timeoutMs) {
  SWebQueue& queue = WebQueue();
  std::unique_lock<std::mutex> hold(queue.lock);
  return queue.idle.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return queue.running == 0; });
}

}  // namespace platform
