/*
 * Runs a fetch and repeats it after a failure, driven by whoever polls IsDone. Load starts a
 * request, IsDone takes its outcome into result_ or starts the next request, and GetAssetBundle
 * moves the archive out.
 */
#include "assetsystem/ABLoader_Web.h"

#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "framework/LOG.h"

void ABLoader_Web::Load(const std::shared_ptr<AbResItem>& item) {
  loadState_ = enLoadState::eLoading;
  abConfigItem = item;
  loadRequest.reset();
  // Archives shipped with the app (source 0) are files; every other source is a web host.
  const bool web = AbUtility::ResourceType() != 0;
  loadRequest = std::make_unique<ArchiveFetch>(web, item->abFilePath(), item->filename, item->crc, item->sha256);
}

bool ABLoader_Web::IsDone() {
  if (loadState_ == enLoadState::eLoadSuc || loadState_ == enLoadState::eLoadFail) return true;
  if (!loadRequest || !loadRequest->done()) return false;
  result_ = loadRequest->Take();
  if (result_.archive) {
    loadState_ = enLoadState::eLoadSuc;
    return true;
  }
  // Load does not reset the count, so it runs on across retries: failures 1 to 9 each start
  // another request and the tenth sets eLoadFail.
  ++tryCount;
  const std::string tail =
      result_.error + ",重试:+" + std::to_string(tryCount) + "\n" + abConfigItem->abFilePath() + "|" + abConfigItem->filename;
  if (tryCount > kMaxTries) {
    loadState_ = enLoadState::eLoadFail;
    loadRequest.reset();
    LOG::Error("下载失败:" + tail);
    return true;
  }
  LOG::Error("下载错误:" + tail);
  Load(abConfigItem);
  return false;
}

std::shared_ptr<engine::AssetArchive> ABLoader_Web::GetAssetBundle(std::string& strError) {
  if (!IsDone()) return nullptr;
  loadRequest.reset();
  // The move empties result_, so a second call gets null and the error text.
  std::shared_ptr<engine::AssetArchive> archive = std::move(result_.archive);
  if (!archive) strError = "加载bundle为空";
  return archive;
}
