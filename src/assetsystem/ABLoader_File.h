#pragma once
// Archive loader of the file kind: reads the archive at the item's address off the main thread.
#include "assetsystem/ABLoader.h"

class ABLoader_File : public ABLoader {
 public:
  void Load(const std::shared_ptr<AbResItem>& abConfigItem) override;
  float GetProgress() override { return loadRequest ? loadRequest->progress() : 0.f; }
  bool IsDone() override { return loadRequest && loadRequest->done(); }
  std::shared_ptr<engine::AssetArchive> GetAssetBundle(std::string& strError) override;

 private:
  std::unique_ptr<ArchiveFetch> loadRequest;
};
