#include "engine/json/JsonRecord.h"

namespace engine {

nlohmann::json ParseJson(const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw JsonError("malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
  }
}

std::optional<nlohmann::json> TryParseJson(const std::string& text, std::string* error) {
  try {
    return ParseJson(text);
  } catch (const JsonError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
