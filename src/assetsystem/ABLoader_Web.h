#pragma once
// Archive loader of the web kind: downloads the archive from its address on the resource host,
// retrying a failed or refused download until 10 requests were made in all.
#include "assetsystem/ABLoader.h"

class ABLoader_Web : public ABLoader {
 public:
  static constexpr int kMaxTries = 9;  // failures retried; the next one ends the load

  int tryCount = 0;
  std::shared_ptr<AbResItem> abConfigItem;

  void Load(const std::shared_ptr<AbResItem>& abConfigItem) override;
  float GetProgress() override { return loadRequest ? loadRequest->progress() : 0.f; }
  bool IsDone() override;
  std::shared_ptr<engine::AssetArchive> GetAssetBundle(std::string& strError) override;

 private:
  std::unique_ptr<ArchiveFetch> loadRequest;
  ArchiveFetchResult result_;
};
