#pragma once
// An archive loader: fetches one archive named by a manifest item, off the main thread, and hands
// over the engine archive once its CRC and SHA-256 match the manifest. The kinds differ in where
// the bytes come from and in whether a failure is retried.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/AssetArchive.h"

class AbResItem;

// What one fetch brought: the checked archive, or why there is none.
struct ArchiveFetchResult {
  std::shared_ptr<engine::AssetArchive> archive;
  std::string error;
};

// One fetch running on its own thread; the main thread polls it.
class ArchiveFetch {
 public:
  // `web`: an address for the web client, else a file path. The check values are copied. The body
  // is capped at AbUtility::ArchiveMaxBytes().
  ArchiveFetch(bool web, std::string address, std::string label, uint32_t crc, std::string sha256);
  ArchiveFetch(const ArchiveFetch&) = delete;
  ArchiveFetch& operator=(const ArchiveFetch&) = delete;
  // An abandoned fetch waits for its thread, which ends at the client's time-out at the latest.
  ~ArchiveFetch() = default;

  bool done() const;
  float progress() const { return progress_->load(); }
  // Once done: the result (taken once).
  ArchiveFetchResult Take();

  static constexpr long kTimeoutMs = 10000;
  static constexpr int kMaxRedirects = 5;
  // The bytes at a web address or in a file, or why there are none (on the calling thread).
  struct Bytes {
    std::vector<uint8_t> data;
    std::string error;
  };
  // More than `maxBytes` is refused with the reason.
  static Bytes Read(bool web, const std::string& address, std::atomic<float>* progress, long long maxBytes);
  // CRC-32 (the zlib polynomial) of the archive file.
  static uint32_t Crc32(const std::vector<uint8_t>& data);
  // The bytes checked against the manifest and opened as an archive.
  static ArchiveFetchResult Open(const std::vector<uint8_t>& bytes, const std::string& label, uint32_t crc,
                                 const std::string& sha256);

 private:
  std::shared_ptr<std::atomic<float>> progress_ = std::make_shared<std::atomic<float>>(0.f);
  std::future<ArchiveFetchResult> future_;
};

class ABLoader {
 public:
  enum class enLoadState { eNonLoad = 0, eLoading = 1, eLoadSuc = 2, eLoadFail = 3 };
  virtual ~ABLoader() = default;

  enLoadState loadState() const { return loadState_; }
  virtual void Load(const std::shared_ptr<AbResItem>& abConfigItem) = 0;
  virtual float GetProgress() = 0;
  virtual bool IsDone() = 0;
  virtual std::shared_ptr<engine::AssetArchive> GetAssetBundle(std::string& strError) = 0;

  // Reads the archive bytes of an item at once (file kind only), with the same checks.
  static ArchiveFetchResult LoadNow(AbResItem& item);

 protected:
  enLoadState loadState_ = enLoadState::eNonLoad;
};
