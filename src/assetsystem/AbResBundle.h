#pragma once
// The load context that can download its archive manifest: the UI context every load of the game
// goes through ("ui/"). The downloaded manifest archive must match the digest in the shipped
// settings before anything in it is read.
#include <functional>
#include <memory>
#include <string>

#include "assetsystem/AbWork.h"
#include "engine/Routine.h"
#include "engine/media/AssetArchive.h"

class AbResBundle : public AbWork {
 public:
  static constexpr int kManifestTries = 5;
  // A manifest lists names and digests only: a few MB is far more than any real one.
  static constexpr long long kManifestMaxBytes = 4LL << 20;
  static constexpr long kManifestTimeoutMs = 10000;

  AbResBundle() : AbWork("ui/") {}
  explicit AbResBundle(const std::string& root) : AbWork(root) {}

  // Downloads base address + root path + strAssetName over frames on the asset manager and stores
  // its manifest; the callback gets whether the download succeeded.
  void LoadBundleConfig(const std::string& strAssetName, const std::function<void(bool)>& callback);
  // The first manifest in a downloaded manifest archive becomes this context's manifest; one that
  // does not read is logged and the old one stays.
  void StoreManifest(const std::shared_ptr<engine::AssetArchive>& archive);

 private:
  // Up to kManifestTries requests; a manifest archive that arrived is stored.
  static engine::Routine LoadConfigRoutine(std::shared_ptr<AbResBundle> self, std::string address,
                                           std::function<void(bool)> callback);
};
