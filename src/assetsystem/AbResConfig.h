#pragma once
// The archive manifest: which archive holds which asset, and what each archive depends on. Nothing
// in the running game downloads one, so a context's manifest stays empty and every archive name
// misses; the look-ups below are what the load road needs of it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AbResItem {
 public:
  static inline const std::string NullHash;
  std::string filename;
  std::string fileHashName;
  int32_t abType = 1;  // eObject
  uint32_t crc = 0;
  std::vector<std::string> assetNames;
  std::vector<std::string> dependencyList;
};

class AbResConfig {
 public:
  std::string lastModify;
  std::string fileHashName;
  std::vector<std::shared_ptr<AbResItem>> abConfItems;

  // The item listing an asset name; a miss writes "asset资源未打进包:" + name to the console.
  std::shared_ptr<AbResItem> GetConfigItemByAssetName(const std::string& assetName);
  // The item of an archive file name; a miss writes "ab资源包不存在:" + name to the console.
  std::shared_ptr<AbResItem> GetConfigItemByAbName(const std::string& abName);

 private:
  void BuildMaps();
  bool built_ = false;
  std::map<std::string, std::shared_ptr<AbResItem>> assetsMap;
  std::map<std::string, std::shared_ptr<AbResItem>> abFileMap;
};

struct AbUtility {
  // Backslashes become "/", then lower case; none stays none.
  static std::string NormalizerAbName(const std::string& name);
};
