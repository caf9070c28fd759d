/*
 * Sends blocking HTTP GET and form POST requests through libcurl, each on a handle of its own. A
 * request is first offered to a hook that the program can install; when one is set, its answer is
 * final and the network is not used. Otherwise libcurl is initialised once, the shared options are
 * set, and the transfer runs to its end or its time-out.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {
namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kMaxRedirects = 3;
constexpr long kDefaultTimeoutMs = 30000;  // for callers that give none: never wait forever

std::mutex g_hookLock;
HttpHook g_hook;

// handled tells a hook that reported failure from no hook at all; only the latter goes on to the
// network. The hook runs with g_hookLock held, so it must not call back into SetHttpHook, HttpGet
// or HttpPostForm.
bool CallHook(const HttpRequest& request, std::string& answer, bool& handled) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  handled = static_cast<bool>(g_hook);
  return handled ? g_hook(request, answer) : false;
}

void InitCurlOnce() {
  static std::once_flag once;
  // Requests may start on several threads, and call_once makes the later ones wait until the
  // global set-up is complete.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  // libcurl takes any other count than the one it passed in as an error and aborts the transfer.
  return size * count;
}

// Without a write function libcurl would print the response body to standard output.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Header lines "A:b\r\nC:d\r\n" as a curl list.
curl_slist* HeaderList(const std::string& headers) {
  curl_slist* list = nullptr;
  size_t start = 0;
  while (start < headers.size()) {
    size_t end = headers.find("\r\n", start);
    if (end == std::string::npos) end = headers.size();
    // Empty lines are skipped. The list keeps its own copy of the string, so the temporary may go.
    if (end > start) list = curl_slist_append(list, headers.substr(start, end - start).c_str());
    start = end + 2;
  }
  return list;
}

// The options every request shares: time-outs, only http and https, verified TLS.
void SetCommonOptions(CURL* curl, const std::string& url, long timeoutMs) {
  if (timeoutMs <= 0) timeoutMs = kDefaultTimeoutMs;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its time-outs, which is unsuitable in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Connecting never gets longer than the whole request: a limit of 5000 ms applies to both, while
  // 60000 ms still leaves 10000 ms for connecting.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs < kConnectTimeoutMs ? timeoutMs : kConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
}

}  // namespace

void SetHttpHook(HttpHook hook) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  g_hook = std::move(hook);
}

bool HttpGet(const std::string& url, long timeoutMs, std::string& body) {
  bool handled = false;
  HttpRequest request{"GET", url, "", "", timeoutMs};
  std::string answer;
  bool result = CallHook(request, answer, handled);
  if (handled) {
    if (result) body = answer;
    return result;
  }
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  SetCommonOptions(curl, url, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  long status = 0;
  bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Only a 2xx status counts as success. On failure the caller's body is left as it was, because
  // the data was gathered in answer.
  if (!ok || status < 200 || status > 299) return false;
  body = std::move(answer);
  return true;
}

bool HttpPostForm(const std::string& url, const std::string& body, const std::string& headers, long timeoutMs) {
  bool handled = false;
  HttpRequest request{"POST", url, headers, body, timeoutMs};
  std::string answer;
  bool result = CallHook(request, answer, handled);
  if (handled) return result;
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_slist* list = HeaderList(headers);
  SetCommonOptions(curl, url, timeoutMs);
  // A form post is not followed through redirects: that would repeat it as a GET.
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl does not copy this data, so body must stay unchanged until the transfer is over. The
  // explicit size lets it contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  long status = 0;
  bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // The handle refers to the header list during the transfer, so the list is freed only
  // afterwards.
  curl_slist_free_all(list);
  // Unlike HttpGet, any status the server sends counts as success, even 404 or 500: the result
  // says that an answer came, not that the form was accepted.
  return ok && status > 0;
}

}  // namespace platform
