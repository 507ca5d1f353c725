#pragma once
// The script archive asset: module file names ("gamemain.lua", "ui/main.lua") and their sources.
// Each script is handed out once.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LuaBundle {
 public:
  std::vector<std::string> keys;
  std::vector<std::optional<std::string>> scripts;  // parallel to keys; none for a lost script

  // Stored as JSON {"keys": [...], "scripts": [...]} in a text asset; none when the text is not one.
  static std::shared_ptr<LuaBundle> FromText(const std::string& text);
  std::string ToText() const;

  std::optional<std::vector<uint8_t>> Pop(const std::string& strVal);
  size_t scriptCount() const { return map ? map->size() : scripts.size(); }

 private:
  std::optional<std::map<std::string, std::vector<uint8_t>>> map;
};
