// HTTP GET and form POST over libcurl, with connect and total time-outs,
// verified certificates and host names for https, and at most a few redirects.
// Tests install a hook that answers every request, so nothing reaches the network.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Fetches url; true only for a 2xx answer, whose body is stored in body.
bool HttpGet(const std::string& url, long timeoutMs, std::string& body);

// Posts body (already form-encoded) to url with the given header lines
// ("Name:value\r\n" each). True when the request was sent and answered with
// any status; the answer itself is not read.
bool HttpPostForm(const std::string& url, const std::string& body, const std::string& headers, long timeoutMs);

struct HttpRequest {
  std::string method;   // "GET" or "POST"
  std::string url;
  std::string headers;  // as given to HttpPostForm
  std::string body;
  long timeoutMs = 0;
};

// A hook answers in place of the network: it returns what the call returns and
// fills the answer body of a GET. An empty hook restores the network.
using HttpHook = std::function<bool(const HttpRequest& request, std::string& answer)>;
void SetHttpHook(HttpHook hook);

}  // namespace platform
