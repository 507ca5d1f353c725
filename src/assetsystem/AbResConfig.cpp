/*
 * Turns manifest JSON into archive items, writes it back, and answers lookups by asset name or
 * archive file name. Parse validates the whole text before it hands out a config, so callers get a
 * complete manifest or none. The two lookup maps are built on first use from abConfItems and kept;
 * building one also gives the items a weak link to their config. An item follows that link to the
 * load context when it works out its path.
 */
#include "assetsystem/AbResConfig.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <ctime>
#include <nlohmann/json.hpp>

#include "assetsystem/AbUtility.h"
#include "assetsystem/AbWork.h"
#include "engine/Debug.h"

namespace {

// A stored name that becomes part of a file path or an address: one plain path segment.
bool PlainFileName(const std::string& s) {
  // Refusing a leading dot shuts out "." and "..", and the characters allowed below include no
  // slash, "?" or "%". "ab12.bin" passes, while "../ab12" and "a/b" do not.
  if (s.empty() || s.size() > 128 || s[0] == '.') return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

// Upper-case digits are refused too, so a digest has a single spelling and can be compared as
// text.
bool Sha256Text(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// An absent key gives an empty list. An element that is not a string makes get throw, and an empty
// one throws here; Parse catches both and refuses the manifest.
std::vector<std::string> Names(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (!j.contains(key)) return out;
  for (const auto& v : j.at(key)) {
    std::string s = v.get<std::string>();
    if (s.empty()) throw std::runtime_error(std::string("an empty name in ") + key);
    out.push_back(std::move(s));
  }
  return out;
}

// A whole number of the item within [lo, hi], or `fallback` when the key is absent. Anything else
// (text, a fraction, a number out of range) refuses the manifest: converting it would be undefined,
// and a CRC that wrapped to 0 would switch its check off.
template <typename T>
T WholeNumber(const nlohmann::json& item, const char* key, T fallback, const std::string& archive) {
  static_assert(sizeof(T) <= 4, "the bounds below hold for 32-bit fields");
  const auto it = item.find(key);
  if (it == item.end()) return fallback;
  const long long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  bool fits = false;
  long long v = 0;
  // The unsigned test must come first, because is_number_integer is also true for unsigned values.
  // For a uint32_t field 4294967295 fits, and 4294967296 is refused instead of wrapping to 0.
  if (it->is_number_unsigned()) {
    const auto u = it->get<unsigned long long>();
    fits = u <= static_cast<unsigned long long>(hi);
    if (fits) v = static_cast<long long>(u);
  } else if (it->is_number_integer()) {
    v = it->get<long long>();
    fits = v >= lo && v <= hi;
  } else if (it->is_number_float()) {
    const double d = it->get<double>();
    // A float with a whole value is accepted: 3.0 becomes 3, while 1.5 fails the floor test.
    // 32-bit bounds are exact in a double, so the comparison has no rounding error, and the cast
    // is made after the range is known to fit.
    fits = std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
    if (fits) v = static_cast<long long>(d);
  }
  if (!fits) throw std::runtime_error("archive " + archive + " has a " + key + " that is not a whole number in range");
  return static_cast<T>(v);
}

}  // namespace

AbResConfig::AbResConfig() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  lastModify = buf;
}

// Problems are reported by throwing inside the try block, the JSON library's own errors included,
// so one bad item drops the whole config. The strings are copied out of the parsed JSON, and
// `text` need not outlive the call.
std::shared_ptr<AbResConfig> AbResConfig::Parse(std::string_view text, std::string& error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    auto config = std::make_shared<AbResConfig>();
    // This replaces the creation time set by the constructor, with an empty text if the key is
    // absent.
    config->lastModify = j.value("lastModify", std::string());
    config->fileHashName = j.value("fileHashName", std::string());
    std::map<std::string, bool> seen;
    for (const auto& ji : j.at("abConfItems")) {
      auto item = std::make_shared<AbResItem>();
      item->filename = ji.at("filename").get<std::string>();
      item->fileHashName = ji.at("fileHashName").get<std::string>();
      item->abType = WholeNumber<decltype(item->abType)>(ji, "abType", 1, item->filename);
      item->crc = WholeNumber<decltype(item->crc)>(ji, "crc", 0u, item->filename);
      item->sha256 = ji.at("sha256").get<std::string>();
      item->assetNames = Names(ji, "assetNames");
      item->dependencyList = Names(ji, "dependencyList");
      if (item->filename.empty()) throw std::runtime_error("an archive without file name");
      if (!PlainFileName(item->fileHashName))
        throw std::runtime_error("archive " + item->filename + " has a stored name that is not a plain file name");
      if (!Sha256Text(item->sha256)) throw std::runtime_error("archive " + item->filename + " has no SHA-256");
      if (seen[item->filename]) throw std::runtime_error("archive " + item->filename + " is listed twice");
      seen[item->filename] = true;
      config->abConfItems.push_back(std::move(item));
    }
    return config;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// Uses the same keys that Parse reads. Empty entries in abConfItems are skipped, and the output is
// indented by one space.
std::string AbResConfig::Serialize() const {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : abConfItems) {
    if (!item) continue;
    items.push_back({{"filename", item->filename},
                     {"fileHashName", item->fileHashName},
                     {"abType", item->abType},
                     {"crc", item->crc},
                     {"sha256", item->sha256},
                     {"assetNames", item->assetNames},
                     {"dependencyList", item->dependencyList}});
  }
  nlohmann::json j = {{"lastModify", lastModify}, {"fileHashName", fileHashName}, {"abConfItems", items}};
  return j.dump(1);
}

// The map is a snapshot: items or asset names added after the first call are not found. The config
// must be owned by a shared_ptr, or weak_from_this gives the items an empty link.
const std::map<std::string, std::shared_ptr<AbResItem>>& AbResConfig::assetsMap() {
  if (!AbConfigItemMap) {
    AbConfigItemMap.emplace();
    // An asset name listed by two archives keeps its first archive, like the data tables.
    for (const auto& item : abConfItems) {
      if (!item) continue;
      item->config = weak_from_this();
      for (const auto& a : item->assetNames) AbConfigItemMap->emplace(a, item);
    }
  }
  return *AbConfigItemMap;
}

// Built once like assetsMap, but keyed by archive file name. Parse has already refused repeated
// names, so emplace drops nothing from a parsed manifest.
const std::map<std::string, std::shared_ptr<AbResItem>>& AbResConfig::abFileMap() {
  if (!AbFileMap) {
    const auto start = std::chrono::steady_clock::now();
    AbFileMap.emplace();
    for (const auto& item : abConfItems) {
      if (!item) continue;
      item->config = weak_from_this();
      AbFileMap->emplace(item->filename, item);
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    engine::Debug::Log("创建abFileMap(" + std::to_string(AbFileMap->size()) + ")耗时" + std::to_string(ms) + "ms");
  }
  return *AbFileMap;
}

std::shared_ptr<AbResItem> AbResConfig::GetConfigItemByAssetName(const std::string& assetHashCode) {
  const auto& map = assetsMap();
  if (auto it = map.find(assetHashCode); it != map.end()) return it->second;
  engine::Debug::LogError("asset资源未打进包:" + assetHashCode);
  return nullptr;
}

// The name is compared exactly, including case, so callers must pass it in the form the manifest
// uses.
std::shared_ptr<AbResItem> AbResConfig::GetConfigItemByAbName(const std::string& abFileName) {
  const auto& map = abFileMap();
  if (auto it = map.find(abFileName); it != map.end()) return it->second;
  engine::Debug::LogError("ab资源包不存在:" + abFileName);
  return nullptr;
}

// The result is kept even if the config or its context is gone at the first call, in which case
// the root path is left out. Later changes to the base address or version do not alter it.
const std::string& AbResItem::abFilePath() {
  if (!_abFilePath) {
    std::string path = AbUtility::abUri().value_or("");
    if (auto c = config.lock())
      if (auto work = c->bundleContext.lock()) path += work->rootPath();
    path += fileHashName;
    // Version and crc are joined without a separator: with root "ui/", stored name "ab12", version
    // "7" and crc 99, the path ends in "ui/ab12?799".
    if (AbUtility::ResourceType() != 0) path += "?" + AbUtility::ResVersion() + std::to_string(crc);
    _abFilePath = std::move(path);
  }
  return *_abFilePath;
}
