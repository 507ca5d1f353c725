/*
 * Runs one blocking request through a libcurl that is loaded at run time, after checking that the
 * address may be contacted. Fetch follows redirects itself, one transfer per hop, so that each new
 * address passes the same check and stays on the starting host. The body is gathered by a callback
 * that stops the transfer at the size limit. Failures come back as text in the response, and a
 * missing library is reported the same way.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/SharedLibrary.h"

namespace engine {

namespace {

// The HTTP client's functions, bound at the first address read or request (see SharedLibrary.h).
struct Curl {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_reset) easy_reset = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  std::string missing;  // why there is no client; empty when every function is bound

  // Bound and initialised once, from whichever thread asks first.
  static const Curl& Get() {
    static const Curl curl = [] {
      // Static like the table itself, so the library object outlives this lambda while the bound
      // pointers stay in use.
      static SharedLibrary lib("libcurl.so.4");
      Curl c;
      lib.Bind(c.global_init, "curl_global_init");
      lib.Bind(c.url, "curl_url");
      lib.Bind(c.url_set, "curl_url_set");
      lib.Bind(c.url_get, "curl_url_get");
      lib.Bind(c.url_cleanup, "curl_url_cleanup");
      lib.Bind(c.free, "curl_free");
      lib.Bind(c.easy_init, "curl_easy_init");
      lib.Bind(c.easy_reset, "curl_easy_reset");
      lib.Bind(c.easy_setopt, "curl_easy_setopt");
      lib.Bind(c.easy_perform, "curl_easy_perform");
      lib.Bind(c.easy_getinfo, "curl_easy_getinfo");
      lib.Bind(c.easy_strerror, "curl_easy_strerror");
      lib.Bind(c.easy_cleanup, "curl_easy_cleanup");
      lib.Bind(c.slist_append, "curl_slist_append");
      lib.Bind(c.slist_free_all, "curl_slist_free_all");
      if (!lib.ok()) c.missing = "no HTTP client (" + lib.error() + ")";
      else c.global_init(CURL_GLOBAL_DEFAULT);
      return c;
    }();
    return curl;
  }
};

// Shared by Fetch and Collect for one hop; over lets Fetch tell a size refusal from other failed
// transfers.
struct Sink {
  std::string* body;
  long long limit;
  bool over = false;
};

size_t Collect(char* data, size_t size, size_t count, void* out) {
  auto* sink = static_cast<Sink*>(out);
  const size_t n = size * count;
  // Checked before appending: with a limit of 10 and 8 bytes held, 2 more fit, while 3 more are
  // refused and the body stays at 8. The cast needs a limit that is not negative, which Fetch
  // ensures.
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

// Uses libcurl's own parser, so the host that is judged is read the way the transfer reads it.
// With no flags set, an address without a scheme does not parse and gives nothing.
std::optional<Parts> Split(const std::string& url) {
  const Curl& c = Curl::Get();
  if (!c.missing.empty()) return std::nullopt;
  CURLU* u = c.url();
  if (!u) return std::nullopt;
  std::optional<Parts> out;
  if (c.url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (c.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && c.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
      out = Parts{scheme, host};
    c.free(scheme);
    c.free(host);
  }
  c.url_cleanup(u);
  return out;
}

bool IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// libcurl passes the total first, while the callback takes the received bytes first. Returning
// anything but 0 would abort the transfer.
int Progress(void* p, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  (*static_cast<const std::function<void(long long, long long)>*>(p))(dlNow, dlTotal);
  return 0;
}

}  // namespace

std::optional<std::string> Http::Refusal(const std::string& url) {
  if (url.empty()) return std::string("no address is set");
  // Must come before Split, which also returns nothing without a client; the reason would then
  // wrongly read "not a web address".
  if (const Curl& c = Curl::Get(); !c.missing.empty()) return c.missing;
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
  const Curl& c = Curl::Get();
  CURL* curl = c.easy_init();
  if (!curl) {
    r.error = "the HTTP client did not start";
    return r;
  }
  // Taken once from the first address, so later hops are compared with the start and not with the
  // hop before.
  const std::string startHost = Split(request.url)->host;
  std::string url = request.url;
  curl_slist* headers = nullptr;
  for (const auto& [k, v] : request.headers) headers = c.slist_append(headers, (k + ": " + v).c_str());
  for (int hop = 0;; ++hop) {
    r.body.clear();
    Sink sink{&r.body, std::max(0LL, request.maxBodyBytes)};
    // Clears the previous hop's options but keeps its open connections, so every option has to be
    // set again below. The time-out therefore counts per hop: 5000 ms with 2 redirects can take 15
    // s in all.
    c.easy_reset(curl);
    c.easy_setopt(curl, CURLOPT_URL, url.c_str());
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs);
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A reply that announces a larger size is refused before its body comes.
    c.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    c.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (headers) c.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.onProgress) {
      c.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
      c.easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(&request.onProgress)));
      c.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    if (request.body) {
      // libcurl does not copy these bytes; the request must keep them until the transfer ends. The
      // explicit size lets a body hold zero bytes.
      c.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
      c.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }
    const CURLcode rc = c.easy_perform(curl);
    if (rc != CURLE_OK) {
      r.error = sink.over || rc == CURLE_FILESIZE_EXCEEDED ? TooLarge(sink.limit) : c.easy_strerror(rc);
      r.body.clear();
      break;
    }
    c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* location = nullptr;
    c.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    // With maxRedirects 1, hop 0 is followed, and a redirect at hop 1 is returned as an ordinary
    // reply with ok true.
    if (r.status >= 300 && r.status < 400 && location && hop < request.maxRedirects) {
      auto next = Split(location);
      // Refusal is asked again because the same host may come back with plain http. On this exit
      // ok stays false, but status and body still hold the redirect's reply.
      if (!next || next->host != startHost || Refusal(location)) {
        r.error = "a redirect leaves the host";
        break;
      }
      // Copied here because location belongs to the handle and does not last into the next
      // transfer.
      url = location;
      continue;
    }
    r.ok = true;
    r.effectiveUrl = url;
    break;
  }
  c.slist_free_all(headers);
  c.easy_cleanup(curl);
  return r;
}

std::string Http::Escape(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 give a shift result from 8 to 15 and not a negative index. The
  // byte 0xC3 becomes %C3, and a space becomes %20.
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

// Without a '?', find gives npos and substr returns the whole address. A fragment after the query
// is cut off with it.
std::string Http::WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace engine
