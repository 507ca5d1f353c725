/*
 * Builds the host's settings in layers: the struct's initial values, then the program's version
 * and the system locale, then the keys of a JSON file. Load turns the file into text and
 * FromJsonText applies it through Reader, which writes a field once its value has passed the type
 * and range checks. A bad key therefore costs that key alone, and the caller gets a usable
 * HostSettings on each path, with problems showing up just in the log.
 */
#include "host/HostSettings.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace host {

using nlohmann::json;

LocaleParts ParseLocale(const std::string& posixLocale) {
  std::string s = posixLocale;
  if (size_t at = s.find('@'); at != std::string::npos) s.resize(at);
  if (size_t dot = s.find('.'); dot != std::string::npos) s.resize(dot);
  // Tested after the cuts so that "C.UTF-8", now "C", also gets the American default.
  if (s.empty() || s == "C" || s == "POSIX") return {"en_US", "US"};
  LocaleParts out{s, ""};
  // Without an underscore, as in "de", the country stays empty.
  if (size_t us = s.find('_'); us != std::string::npos) out.country = s.substr(us + 1);
  return out;
}

LocaleParts SystemLocale() {
  // A variable that is set but empty counts as unset: with LC_ALL="" and LANG="th_TH.UTF-8" the
  // result is {"th_TH", "TH"}.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return ParseLocale(v);
  return ParseLocale("");
}

// Replaces the struct's own appVersionName; "1.0.43" remains just in a HostSettings that is built
// without this call.
HostSettings HostSettings::Defaults() {
  HostSettings s;
  // The installed app's version name is the program's own, the one the debug overlay shows.
  s.appVersionName = engine::Application::version;
  LocaleParts loc = SystemLocale();
  s.lang = loc.lang;
  s.country = loc.country;
  return s;
}

namespace {

// Reads one key into `field` when it has the right type; otherwise names it in a log line.
class Reader {
 public:
  // Keeps references, so the parsed document and the source name must outlive the Reader.
  Reader(const json& obj, const std::string& source) : obj_(obj), source_(source) {}

  void Bool(const char* key, bool& field) {
    if (const json* v = find(key)) {
      if (v->is_boolean()) field = v->get<bool>();
      else bad(key, "true or false");
    }
  }
  void Text(const char* key, std::string& field) {
    if (const json* v = find(key)) {
      if (v->is_string()) field = v->get<std::string>();
      else bad(key, "a text");
    }
  }
  // Null is a valid way to say "absent" here and clears the field without a warning, whereas Text
  // reports null as a wrong type.
  void OptText(const char* key, std::optional<std::string>& field) {
    if (const json* v = find(key)) {
      if (v->is_null()) field.reset();
      else if (v->is_string()) field = v->get<std::string>();
      else bad(key, "a text");
    }
  }
  // Returns true only when the field was written, which lets a caller tell a read value from a
  // kept one. The upper bound is the largest value of I.
  template <class I>
  bool Integer(const char* key, I& field, I lo) {
    const json* v = find(key);
    if (!v) return false;
    // A number written as 3.0 is a floating-point value to the parser and is refused. Non-negative
    // numbers are parsed as unsigned and tested against the maximum alone, which suffices because
    // the callers' lower bounds are zero or negative: for int32_t, 3000000000 exceeds 2147483647
    // and is refused.
    if (v->is_number_integer()) {
      // Signed first: a huge unsigned value must not wrap into range.
      if (v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max())
                                  : v->get<int64_t>() >= lo && v->get<int64_t>() <= std::numeric_limits<I>::max()) {
        field = static_cast<I>(v->get<int64_t>());
        return true;
      }
    }
    bad(key, "a whole number from " + std::to_string(lo));
    return false;
  }
  // A missing key gives nullptr and no log line. The pointer leads into the document and is valid
  // as long as that is.
  const json* find(const char* key) {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  void bad(const std::string& key, const std::string& want) {
    engine::Debug::LogWarning("host settings " + source_ + ": \"" + key + "\" must be " + want +
                              "; keeping its default");
  }

 private:
  const json& obj_;
  const std::string& source_;
};

}  // namespace

HostSettings HostSettings::FromJsonText(const std::string& text, const std::string& source) {
  HostSettings s = Defaults();
  // The last argument turns parse exceptions off; broken syntax then comes back as a discarded
  // value, which the next test catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogWarning("host settings " + source + " is not a JSON object; using the defaults");
    return s;
  }
  // Must list each key read below. A key that is read but not listed would still take effect, yet
  // be reported as unknown.
  static const char* known[] = {"debug",  "bonusShow", "lang",        "country",         "appVersion",
                                "appVersionName", "mobileId", "mediaSource", "adCampaign", "adGroup",
                                "adSet",  "installDays", "netTimeOffsetMs", "adPolicy", "adSeconds",
                                "deviceModel", "gpuName"};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool isKnown = false;
    for (const char* k : known) isKnown = isKnown || it.key() == k;
    if (!isKnown) engine::Debug::LogWarning("host settings " + source + ": unknown key \"" + it.key() + "\"");
  }
  Reader r(doc, source);
  r.Bool("debug", s.debug);
  r.Bool("bonusShow", s.bonusShow);
  r.Text("lang", s.lang);
  r.Text("country", s.country);
  r.Integer<int32_t>("appVersion", s.appVersion, std::numeric_limits<int32_t>::min());
  r.Text("appVersionName", s.appVersionName);
  r.OptText("mobileId", s.mobileId);
  r.Text("mediaSource", s.mediaSource);
  r.Text("adCampaign", s.adCampaign);
  r.Text("adGroup", s.adGroup);
  r.Text("adSet", s.adSet);
  // Null leaves the field absent without a warning. The number goes through a local because the
  // field is optional, and a refused one such as -1 must leave it absent rather than 0.
  if (const json* v = r.find("installDays"); v && !v->is_null()) {
    int32_t days = 0;
    if (r.Integer<int32_t>("installDays", days, 0)) s.installDays = days;
  }
  r.Integer<int64_t>("netTimeOffsetMs", s.netTimeOffsetMs, std::numeric_limits<int64_t>::min());
  if (const json* v = r.find("adPolicy")) {
    // A value that is not a text ends up as nullopt, just like a text that Parse does not accept,
    // so both share one warning.
    std::optional<AdPolicy> p = v->is_string() ? AdPolicy::Parse(v->get<std::string>()) : std::nullopt;
    if (p) s.adPolicy = p;
    else r.bad("adPolicy", "\"reward\", \"noReward\", \"noFill\" or \"panel\", optionally with \":frames\"");
  }
  if (const json* v = r.find("adSeconds")) {
    // Whole and fractional numbers both pass, so 5 and 5.5 are fine; 0 and 600.5 keep the default.
    if (v->is_number() && v->get<double>() > 0 && v->get<double>() <= 600) s.adSeconds = v->get<double>();
    else r.bad("adSeconds", "a number of seconds above 0 and at most 600");
  }
  // A name is a short text; anything longer is a mistake and keeps this machine's own.
  for (auto [key, field] : {std::pair{"deviceModel", &s.deviceModel}, {"gpuName", &s.gpuName}}) {
    // Read into a temporary so that the length is checked before the setting changes: 256 bytes
    // are accepted, 257 are not. The size counts bytes, not characters.
    std::optional<std::string> v;
    r.OptText(key, v);
    if (v && v->size() > kMaxDeviceNameLength) r.bad(key, "a text of at most 256 bytes");
    else if (v) *field = v;
  }
  return s;
}

HostSettings HostSettings::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::Log("no host settings file at " + path + "; using the defaults");
    return Defaults();
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // An empty file is not a read error: it passes on as "" and is then reported as not being a JSON
  // object.
  if (in.bad()) {
    engine::Debug::LogWarning("host settings " + path + " could not be read; using the defaults");
    return Defaults();
  }
  return FromJsonText(ss.str(), path);
}

}  // namespace host
