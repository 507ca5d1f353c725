#include "rewards/JsonHelper.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

// The whole text as a decimal int, surrounding blanks and a sign allowed; anything else raises.
int ParseInt(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b < e && text[b] == '+') ++b;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  if (b == e || ec != std::errc() || end != text.data() + e) throw std::invalid_argument("code is not a whole number: " + text);
  return value;
}

std::string TextOf(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) throw std::invalid_argument(std::string("no ") + name);
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

std::optional<JsonObject> JsonHelper::JsonToJObject(const std::string& json) {
  try {
    const nlohmann::json j = nlohmann::json::parse(json);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    JsonObject out;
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
        it = j.erase(it);
      } else {
        DropNulls(*it);
        ++it;
      }
    }
  } else if (j.is_array()) {
    for (auto& item : j) DropNulls(item);
  }
}
