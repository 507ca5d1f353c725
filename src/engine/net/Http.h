#pragma once
// Blocking HTTP requests over libcurl, for worker threads. The game contacts only hosts its
// settings name; a web host must speak https, and plain http is let through only to the loopback
// address (tests run their servers there).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> headers;
  std::optional<std::string> body;
  long timeoutMs = 0;       // 0: the client's default (100 s)
  int maxRedirects = 0;     // redirects followed, each to the same host only
  // A reply body past this size is refused and its transfer stopped, so an endless reply cannot
  // fill the memory before the time-out.
  long long maxBodyBytes = 4LL << 20;
  // Called on the fetching thread as the body arrives: bytes so far and the announced size (0
  // while unknown).
  std::function<void(long long received, long long total)> onProgress;
};

struct HttpResponse {
  bool ok = false;          // a reply arrived (any status)
  long status = 0;
  std::string body;
  std::string error;        // why there is no reply
  std::string effectiveUrl;
};

class Http {
 public:
  static constexpr long kDefaultTimeoutMs = 100000;
  // The reason an address may not be contacted, or nothing when it may.
  static std::optional<std::string> Refusal(const std::string& url);
  // Refused addresses come back with ok false and the reason.
  static HttpResponse Fetch(const HttpRequest& request);
  // Percent-encoding of a query value (RFC 3986 unreserved characters stay as they are).
  static std::string Escape(const std::string& value);
  // The address without its query, for log lines: a query may carry a token.
  static std::string WithoutQuery(const std::string& url);
};

}  // namespace engine
