#include "engine/json/JsonRecord.h"

namespace engine {

nlohmann::json ParseJson(const std::string& text) {
  // The parser and the tree are flat loops, but everything that walks a tree afterwards (readers,
  // writers, the template builder) recurses: a depth cap keeps a hostile file from the stack.
  auto depthCap = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxJsonDepth)
      throw JsonError("malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return true;
  };
  try {
    return nlohmann::json::parse(text, depthCap);
  } catch (const nlohmann::json::parse_error& e) {
    throw JsonError("malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double (1e400) and the like.
    throw JsonError(std::string("malformed JSON: ") + e.what());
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
