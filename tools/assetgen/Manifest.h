#pragma once
// The list of every picture, atlas and sound the game loads, read from manifest.json. The asset
// maker builds from it and the tests check it, so both expand the same patterns: a path such as
// "Sprite/tile0{0}_{1}" with "over": [{"from":1,"to":9}, {"from":1,"to":20}] stands for every
// combination, {0} running slowest; an "over" entry may also be a plain list of values.
//
// Header only: the tests include it without linking the tool.
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct ManifestItem {
  std::string path;               // resource path as the game asks for it, without extension
  std::string make;               // recipe name
  std::vector<std::string> args;  // values that filled {0}, {1}, ...
  nlohmann::json params;          // the entry as written, for recipe options
};

struct ManifestAtlas {
  std::string path;
  std::vector<ManifestItem> sprites;  // path = sprite name
  nlohmann::json params;
};

struct Manifest {
  std::vector<ManifestItem> pictures;
  std::vector<ManifestAtlas> atlases;
  std::vector<ManifestItem> sounds;
  nlohmann::json raw;
};

inline std::string FillPattern(std::string pattern, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string key = "{" + std::to_string(i) + "}";
    for (size_t p = pattern.find(key); p != std::string::npos; p = pattern.find(key, p + args[i].size()))
      pattern.replace(p, key.size(), args[i]);
  }
  return pattern;
}

// Every combination of the entry's "over" values, or one empty combination without "over".
inline std::vector<std::vector<std::string>> ExpandOver(const nlohmann::json& entry, std::string* error) {
  std::vector<std::vector<std::string>> combos{{}};
  if (!entry.contains("over")) return combos;
  const auto& over = entry["over"];
  if (!over.is_array()) {
    if (error) *error = "\"over\" must be a list";
    return {};
  }
  for (const auto& dim : over) {
    std::vector<std::string> values;
    if (dim.is_object() && dim.contains("from") && dim.contains("to") && dim["from"].is_number_integer() &&
        dim["to"].is_number_integer()) {
      for (int v = dim["from"].get<int>(); v <= dim["to"].get<int>(); ++v) values.push_back(std::to_string(v));
    } else if (dim.is_array()) {
      for (const auto& v : dim) values.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    } else {
      if (error) *error = "an \"over\" entry must be {\"from\":a,\"to\":b} or a list";
      return {};
    }
    std::vector<std::vector<std::string>> next;
    for (const auto& c : combos)
      for (const auto& v : values) {
        auto n = c;
        n.push_back(v);
        next.push_back(std::move(n));
      }
    combos = std::move(next);
  }
  return combos;
}

inline bool ExpandItems(const nlohmann::json& list, const char* pathKey, std::vector<ManifestItem>& out,
                        std::string* error) {
  if (!list.is_array()) {
    if (error) *error = "expected a list";
    return false;
  }
  for (const auto& e : list) {
    if (!e.is_object() || !e.contains(pathKey) || !e[pathKey].is_string() || !e.contains("make") ||
        !e["make"].is_string()) {
      if (error) *error = std::string("entry without \"") + pathKey + "\" or \"make\": " + e.dump();
      return false;
    }
    auto combos = ExpandOver(e, error);
    if (combos.empty()) return false;
    for (auto& c : combos)
      out.push_back(ManifestItem{FillPattern(e[pathKey].get<std::string>(), c), e["make"].get<std::string>(), c, e});
  }
  return true;
}

inline std::optional<Manifest> ParseManifest(const nlohmann::json& j, std::string* error) {
  Manifest m;
  m.raw = j;
  if (!j.is_object()) {
    if (error) *error = "manifest is not an object";
    return std::nullopt;
  }
  if (j.contains("pictures") && !ExpandItems(j["pictures"], "path", m.pictures, error)) return std::nullopt;
  if (j.contains("sounds") && !ExpandItems(j["sounds"], "path", m.sounds, error)) return std::nullopt;
  if (j.contains("atlases")) {
    for (const auto& a : j["atlases"]) {
      if (!a.is_object() || !a.contains("path") || !a["path"].is_string() || !a.contains("sprites")) {
        if (error) *error = "atlas without \"path\" or \"sprites\": " + a.dump();
        return std::nullopt;
      }
      ManifestAtlas atlas{a["path"].get<std::string>(), {}, a};
      if (!ExpandItems(a["sprites"], "name", atlas.sprites, error)) return std::nullopt;
      m.atlases.push_back(std::move(atlas));
    }
  }
  return m;
}

inline std::optional<Manifest> LoadManifest(const std::string& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot open " + file;
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = file + " is not valid JSON";
    return std::nullopt;
  }
  return ParseManifest(j, error);
}

}  // namespace assetgen
