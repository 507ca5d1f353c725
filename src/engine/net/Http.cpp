#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* body;
  long long limit;
  bool over = false;
};

size_t Collect(char* data, size_t size, size_t count, void* out) {
  auto* sink = static_cast<Sink*>(out);
  const size_t n = size * count;
  if (static_cast<unsigned long long>(sink->body->size()) + n > static_cast<unsigned long long>(sink->limit)) {
    sink->over = true;
    return 0;  // anything short of n makes the client stop the transfer
  }
  sink->body->append(data, n);
  return n;
}

std::string TooLarge(long long limit) { return "the reply is larger than " + std::to_string(limit) + " bytes (refused)"; }

struct Parts {
  std::string scheme, host;
};

std::optional<Parts> Split(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<Parts> out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
      out = Parts{scheme, host};
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return out;
}

bool IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

int Progress(void* p, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  (*static_cast<const std::function<void(long long, long long)>*>(p))(dlNow, dlTotal);
  return 0;
}

}  // namespace

std::optional<std::string> Http::Refusal(const std::string& url) {
  if (url.empty()) return std::string("no address is set");
  auto parts = Split(url);
  if (!parts) return std::string("not a web address");
  if (parts->scheme == "https") return std::nullopt;
  if (parts->scheme == "http" && IsLoopback(parts->host)) return std::nullopt;
  return "only https addresses are contacted (" + parts->scheme + "://" + parts->host + ")";
}

HttpResponse Http::Fetch(const HttpRequest& request) {
  HttpResponse r;
  if (auto why = Refusal(request.url)) {
    r.error = *why;
    return r;
  }
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "the HTTP client did not start";
    return r;
  }
  const std::string startHost = Split(request.url)->host;
  std::string url = request.url;
  curl_slist* headers = nullptr;
  for (const auto& [k, v] : request.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
  for (int hop = 0;; ++hop) {
    r.body.clear();
    Sink sink{&r.body, std::max(0LL, request.maxBodyBytes)};
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A reply that announces a larger size is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.onProgress) {
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(&request.onProgress)));
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    if (request.body) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }
    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
      r.error = sink.over || rc == CURLE_FILESIZE_EXCEEDED ? TooLarge(sink.limit) : curl_easy_strerror(rc);
      r.body.clear();
      break;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* location = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    if (r.status >= 300 && r.status < 400 && location && hop < request.maxRedirects) {
      auto next = Split(location);
      if (!next || next->host != startHost || Refusal(location)) {
        r.error = "a redirect leaves the host";
        break;
      }
      url = location;
      continue;
    }
    r.ok = true;
    r.effectiveUrl = url;
    break;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return r;
}

std::string Http::Escape(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Http::WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace engine
