/*
 * Looks up one text in the JSON settings resource, which is loaded and parsed again on each call.
 */
#include "framework/ShippedSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/resources/ResourceStore.h"

std::optional<std::string> ShippedSettings::Text(const std::string& key) {
  auto file = engine::Resources::Load<engine::TextAsset>(kPath);
  if (!file) {
    engine::Debug::LogError(std::string("settings file missing: ") + kPath);
    return std::nullopt;
  }
  // The last argument turns parse exceptions off; broken JSON comes back as a discarded value
  // instead.
  const nlohmann::json j = nlohmann::json::parse(file->text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Debug::LogError(std::string("settings file is not a JSON object: ") + kPath);
    return std::nullopt;
  }
  auto it = j.find(key);
  // A value that is not a string counts as absent.
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
