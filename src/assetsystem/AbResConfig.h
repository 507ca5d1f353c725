#pragma once
// The archive manifest: which archive holds which asset, what each archive depends on, and the
// check values its download must match. The manifest comes from outside the program, so reading
// it (`Parse`) refuses anything whose names could reach beyond the archive folder or the host's
// path, and every archive carries a SHA-256 besides its CRC.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AbWork;
class AbResConfig;

class AbResItem {
 public:
  static inline const std::string NullHash = "00000000000000000000000000000000";
  std::string filename;
  std::string fileHashName;
  int32_t abType = 1;  // eObject
  uint32_t crc = 0;
  std::string sha256;  // 64 lower-case hexadecimal digits of the archive file
  std::vector<std::string> assetNames;
  std::vector<std::string> dependencyList;
  std::weak_ptr<AbResConfig> config;

  // Base address + the manifest context's root path + fileHashName, and for web sources "?" +
  // resource version + crc; worked out on first use and kept.
  const std::string& abFilePath();
  std::string ToString() const { return filename; }

 private:
  std::optional<std::string> _abFilePath;
};

class AbResConfig : public std::enable_shared_from_this<AbResConfig> {
 public:
  // The stored type of the manifest entry inside its archive.
  static inline const std::string kEntryType = "AbResConfig";

  std::string lastModify;
  std::string fileHashName;
  std::vector<std::shared_ptr<AbResItem>> abConfItems;
  std::weak_ptr<AbWork> bundleContext;

  // Creation stamps the current local time.
  AbResConfig();

  // The manifest stored in `text` (JSON), or none with the reason in `error`. Refuses stored
  // names that are not plain file names, archives without a SHA-256, and items that repeat an
  // archive file name. One entry point so the reader can be fuzzed on its own.
  static std::shared_ptr<AbResConfig> Parse(std::string_view text, std::string& error);
  std::string Serialize() const;

  const std::map<std::string, std::shared_ptr<AbResItem>>& assetsMap();
  const std::map<std::string, std::shared_ptr<AbResItem>>& abFileMap();
  void Init() { assetsMap(); }
  // The item listing an asset name; a miss writes "asset资源未打进包:" + name to the console.
  std::shared_ptr<AbResItem> GetConfigItemByAssetName(const std::string& assetHashCode);
  // The item of an archive file name; a miss writes "ab资源包不存在:" + name to the console.
  std::shared_ptr<AbResItem> GetConfigItemByAbName(const std::string& abFileName);

 private:
  std::optional<std::map<std::string, std::shared_ptr<AbResItem>>> AbConfigItemMap;
  std::optional<std::map<std::string, std::shared_ptr<AbResItem>>> AbFileMap;
};
