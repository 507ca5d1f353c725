#pragma once
// A load context: every asset loaded by name goes through one and comes back as an asset task.
// The context keeps no map of its asset tasks (two loads of a name give two tasks); it only
// queues released keys and archive items for the timed sweep.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assetsystem/AbTag.h"
#include "assetsystem/CAsset.h"
#include "assetsystem/enResType.h"

class AbResConfig;
class AbResItem;
class CBundle;

class AbWork : public std::enable_shared_from_this<AbWork> {
 public:
  explicit AbWork(const std::string& root);
  virtual ~AbWork() = default;

  std::shared_ptr<AbResConfig> resConfig;
  std::map<std::string, std::shared_ptr<CBundle>> bundleCache;
  std::vector<std::shared_ptr<AbResItem>> removeBundleKeys;
  std::vector<std::string> removeAssetKeys;
  const std::string& rootPath() const { return rootPath_; }

  // isAbRes is not read: only the name decides the archive road. A null task only for an archive
  // name the manifest does not list (or any archive name while there is no manifest).
  virtual std::shared_ptr<CAsset> LoadAsync(const std::string& refTag, enResType resType,
                                            const std::string& strAssetName, const CAsset::Callback& finishFunc,
                                            bool isAbRes = true);
  virtual std::shared_ptr<CAsset> LoadImme(const std::string& refTag, enResType resType,
                                           const std::string& strAssetName, bool isAbRes = true);

  // Counts the released asset keys in one line and unloads the archives nobody holds any more.
  void ReleaseSweep();

  // The lower-cased name and the task key ("ePrefab_uiform/canvas_mainui") of a request.
  static void BuildName(enResType resType, const std::string& strAssetName, std::string& assetName,
                        std::string& key);
  static bool IsArchiveName(const std::string& assetName) { return assetName.rfind("assets/", 0) == 0; }

 private:
  // The manifest item of an archive name, or none (a miss is logged by the manifest).
  std::shared_ptr<AbResItem> FindItem(const std::string& assetName);
  std::string rootPath_;
};
