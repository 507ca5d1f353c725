/*
 * Reads and writes the script archive as JSON and hands scripts out as bytes. The two parallel
 * lists are the stored form; the first Pop moves them into a map, and later calls take from that.
 */
#include "assetsystem/LuaBundle.h"

#include <nlohmann/json.hpp>

#include "framework/LOG.h"

std::shared_ptr<LuaBundle> LuaBundle::FromText(const std::string& text) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    auto b = std::make_shared<LuaBundle>();
    for (const auto& k : j.at("keys")) b->keys.push_back(k.get<std::string>());
    // A null script is kept as an empty slot, so later scripts stay in line with their keys.
    for (const auto& s : j.at("scripts"))
      b->scripts.push_back(s.is_null() ? std::nullopt : std::optional<std::string>(s.get<std::string>()));
    if (b->keys.size() != b->scripts.size()) return nullptr;
    return b;
  } catch (const std::exception&) {
    // Bad JSON, a missing list and an entry of the wrong type all end here.
    return nullptr;
  }
}

std::string LuaBundle::ToText() const {
  nlohmann::json scriptList = nlohmann::json::array();
  for (const auto& s : scripts) scriptList.push_back(s ? nlohmann::json(*s) : nlohmann::json());
  return nlohmann::json{{"keys", keys}, {"scripts", scriptList}}.dump();
}

std::optional<std::vector<uint8_t>> LuaBundle::Pop(const std::string& strVal) {
  if (!map) {
    map.emplace();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i >= scripts.size() || !scripts[i]) {
        LOG::Error("lua脚本丢失:" + keys[i]);
        continue;
      }
      map->emplace(keys[i], std::vector<uint8_t>(scripts[i]->begin(), scripts[i]->end()));
    }
    // From here on only the map holds scripts, so ToText after a first Pop writes empty lists.
    keys.clear();
    scripts.clear();
  }
  auto it = map->find(strVal);
  if (it == map->end()) return std::nullopt;
  std::vector<uint8_t> bytes = std::move(it->second);
  // Erasing the entry makes a second Pop of the same name return none.
  map->erase(it);
  return bytes;
}
