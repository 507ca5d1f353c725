/*
 * Starts one file fetch in Load and hands its archive over once, with no retry.
 */
#include "assetsystem/ABLoader_File.h"

#include "assetsystem/AbResConfig.h"
#include "framework/LOG.h"

void ABLoader_File::Load(const std::shared_ptr<AbResItem>& item) {
  loadState_ = enLoadState::eLoading;
  loadRequest = std::make_unique<ArchiveFetch>(false, item->abFilePath(), item->filename, item->crc, item->sha256);
}

std::shared_ptr<engine::AssetArchive> ABLoader_File::GetAssetBundle(std::string& strError) {
  if (!loadRequest) return nullptr;
  // Take waits for the thread, so calling this before IsDone() is true blocks the caller.
  ArchiveFetchResult r = loadRequest->Take();
  // Without a request, a repeated call returns null and leaves strError untouched.
  loadRequest.reset();
  if (r.archive) {
    loadState_ = enLoadState::eLoadSuc;
    return r.archive;
  }
  loadState_ = enLoadState::eLoadFail;
  LOG::Error("archive not loaded: " + r.error);
  strError = "加载bundle为空";
  return nullptr;
}
