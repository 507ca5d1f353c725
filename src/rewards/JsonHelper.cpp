/*
 * Holds the JSON work that needs no template: dates, colour text, the reply envelope and the
 * removal of nulls. The helpers fail in two ways: ParseInt and TextOf raise, while the date
 * readers return nothing so that another form can be tried. JsonToJObject catches what is raised
 * inside it; the date from_json raises to whoever runs the conversion.
 */
#include "rewards/JsonHelper.h"

#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <stdexcept>

namespace {

// The whole text as a decimal int, surrounding blanks and a sign allowed; anything else raises.
int ParseInt(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // std::from_chars accepts a leading minus but no plus, so a plus is stepped over first.
  if (b < e && text[b] == '+') ++b;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  // Three refusals: nothing left after trimming, no digits or a value beyond int (2147483648), and
  // leftovers, as in "12a", where reading stops at the "a".
  if (b == e || ec != std::errc() || end != text.data() + e) throw std::invalid_argument("code is not a whole number: " + text);
  return value;
}

std::string TextOf(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) throw std::invalid_argument(std::string("no ") + name);
  // A token that is not a string gives its JSON text, so the number 20000 becomes "20000".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// "/Date(ms)/" with an optional time-zone suffix, which is ignored: the milliseconds are UTC.
std::optional<DateTime> FromMicrosoftDate(const std::string& text) {
  long long ms = 0;
  int used = 0;
  // %n stores how many characters were read and is not counted in the result, hence the comparison
  // with 1. For "/Date(1000+0800)/" used is 10, ")/" is found at 15, and 15 + 2 equals the length
  // of 17.
  if (std::sscanf(text.c_str(), "/Date(%lld%n", &ms, &used) != 1) return std::nullopt;
  const size_t close = text.find(")/", static_cast<size_t>(used));
  if (close == std::string::npos || close + 2 != text.size()) return std::nullopt;
  constexpr long long kMaxMs = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  constexpr long long kMinMs = -DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  // Checked before the multiplication, so the tick count can neither overflow nor leave the range
  // of DateTime.
  if (ms < kMinMs || ms > kMaxMs) return std::nullopt;
  return DateTime(DateTime::UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// The settings' own pattern, "yyyy-MM-dd HH:mm:ss", and nothing looser.
std::optional<DateTime> FromPatternDate(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // Six conversions alone would accept trailing text, so used must also reach the end. "2024-1-05
  // 10:00:00" has 18 characters and fails on length.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
      used != 19)
    return std::nullopt;
  // February is listed with 29 days; the leap test below takes the 29th away in other years, so
  // 1900-02-29 is refused and 2000-02-29 accepted.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
  return DateTime(y, mo, d, h, mi, s);
}

}  // namespace

const JsonHelper::SerializerSettings& JsonHelper::DefaultSettings() {
  static const SerializerSettings settings;
  return settings;
}

std::optional<std::string> JsonHelper::StringConverter::ReadJson(const nlohmann::json* token) const {
  if (!token || token->is_null()) return std::nullopt;
  return token->is_string() ? token->get<std::string>() : token->dump();
}

nlohmann::json JsonHelper::StringConverter::WriteJson(const engine::Color* value) const {
  return value ? Text(*value) : std::string("null");
}

std::string JsonHelper::StringConverter::Text(const engine::Color& c) {
  char buf[96];
  // snprintf cuts the text at 95 characters, so very large channel values shorten it instead of
  // overrunning the buffer.
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  return buf;
}

void nlohmann::adl_serializer<DateTime>::to_json(nlohmann::json& j, const DateTime& d) {
  const JsonHelper::SerializerSettings& settings = JsonHelper::DefaultSettings();
  if (!settings.DateFormatString.empty()) {
    j = d.ToString(settings.DateFormatString);
    return;
  }
  // Reached only with an empty pattern. The division drops anything below a millisecond; one
  // second after the epoch gives "/Date(1000)/".
  const long long ms = (d.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  j = "/Date(" + std::to_string(ms) + ")/";
}

void nlohmann::adl_serializer<DateTime>::from_json(const nlohmann::json& j, DateTime& d) {
  const std::string text = j.get<std::string>();
  std::optional<DateTime> read = FromPatternDate(text);
  if (!read) read = FromMicrosoftDate(text);
  if (!read) throw std::invalid_argument("not a date: " + text);
  // Assigned only after a successful read, so a failure leaves the caller's date as it was.
  d = *read;
}

std::optional<JsonObject> JsonHelper::JsonToJObject(const std::string& json) {
  try {
    const nlohmann::json j = nlohmann::json::parse(json);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    JsonObject out;
    // Both members are required: a missing or null one raises and the whole envelope is refused.
    out.code = ParseInt(TextOf(j, "code"));
    out.content = TextOf(j, "content");
    return out;
  } catch (const std::exception& e) {
    // The envelope's content is still encrypted here, so the text may be logged.
    Log::Error("解析json错误:type=" + FullTypeName<JsonObject>() + ",json=" + json);
    Log::Error(e.what());
    return std::nullopt;
  }
}

void JsonHelper::DropNulls(nlohmann::json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end();) {
      if (it->is_null()) {
        // erase returns the following member, so the iterator advances by itself only in the other
        // branch.
        it = j.erase(it);
      } else {
        DropNulls(*it);
        ++it;
      }
    }
  } else if (j.is_array()) {
    // Null elements stay, since removing them would shift the positions of the rest:
    // {"a":null,"b":[null,{"c":null}]} becomes {"b":[null,{}]}.
    for (auto& item : j) DropNulls(item);
  }
}
