#include "assetsystem/AbResConfig.h"

#include "engine/AsciiCase.h"
#include "engine/Debug.h"

void AbResConfig::BuildMaps() {
  if (built_) return;
  built_ = true;
  // A name listed twice keeps its first item, like the data tables.
  for (const auto& item : abConfItems) {
    if (!item) continue;
    abFileMap.emplace(item->filename, item);
    for (const auto& a : item->assetNames) assetsMap.emplace(a, item);
  }
}

std::shared_ptr<AbResItem> AbResConfig::GetConfigItemByAssetName(const std::string& assetName) {
  BuildMaps();
  auto it = assetsMap.find(assetName);
  if (it != assetsMap.end()) return it->second;
  engine::Debug::LogError("asset资源未打进包:" + assetName);
  return nullptr;
}

std::shared_ptr<AbResItem> AbResConfig::GetConfigItemByAbName(const std::string& abName) {
  BuildMaps();
  auto it = abFileMap.find(abName);
  if (it != abFileMap.end()) return it->second;
  engine::Debug::LogError("ab资源包不存在:" + abName);
  return nullptr;
}

std::string AbUtility::NormalizerAbName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c == '\\') c = '/';
    c = engine::AsciiLower(c);
  }
  return out;
}
