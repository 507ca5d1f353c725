/*
 * Brings in the bytes of one archive from a file or a web address, checks them against the
 * expected values and opens them. The constructor starts a thread that runs Read and then Open,
 * while the owner polls done() and collects the result with Take(). A failure travels back as a
 * null archive with its reason as text. LoadNow runs the same two steps on the calling thread.
 */
#include "assetsystem/ABLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/Http.h"

uint32_t ArchiveFetch::Crc32(const std::vector<uint8_t>& data) { return engine::crypto::Crc32(data); }

ArchiveFetchResult ArchiveFetch::Open(const std::vector<uint8_t>& bytes, const std::string& label, uint32_t crc,
                                      const std::string& sha256) {
  // A CRC of 0 means the manifest asks for no CRC check; the SHA-256 is always checked.
  if (crc != 0 && Crc32(bytes) != crc) return {nullptr, "archive " + label + " failed its CRC check"};
  // An item with no SHA-256 is refused, not let through unchecked.
  if (sha256.empty() || engine::crypto::Sha256Hex(bytes) != sha256)
    return {nullptr, "archive " + label + " failed its SHA-256 check (tampered or damaged)"};
  auto archive = engine::AssetArchive::LoadFromMemory(bytes, label);
  if (!archive) return {nullptr, "archive " + label + " is not a readable archive"};
  return {archive, ""};
}

ArchiveFetch::Bytes ArchiveFetch::Read(bool web, const std::string& address, std::atomic<float>* progress,
                                       long long maxBytes) {
  if (!web) {
    std::ifstream in(address, std::ios::binary);
    if (!in) return {{}, "file not found: " + address};
    std::error_code ec;
    const auto size = std::filesystem::file_size(address, ec);
    if (!ec && size > static_cast<unsigned long long>(maxBytes))
      return {{}, "file larger than " + std::to_string(maxBytes) + " bytes (refused): " + address};
    return {std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), ""};
  }
  engine::HttpRequest req;
  req.url = address;
  req.timeoutMs = kTimeoutMs;
  req.maxRedirects = kMaxRedirects;
  req.maxBodyBytes = maxBytes;
  if (progress)
    req.onProgress = [progress](long long now, long long total) {
      // An unknown total (zero or less) leaves the old value and avoids dividing by zero; 512 of
      // 2048 bytes stores 0.25.
      if (total > 0) progress->store(static_cast<float>(now) / static_cast<float>(total));
    };
  engine::HttpResponse res = engine::Http::Fetch(req);
  if (!res.ok) return {{}, res.error};
  if (res.status != 200) return {{}, "HTTP " + std::to_string(res.status)};
  return {std::vector<uint8_t>(res.body.begin(), res.body.end()), ""};
}

ArchiveFetch::ArchiveFetch(bool web, std::string address, std::string label, uint32_t crc, std::string sha256) {
  // The thread works on its own copies, including a share of the progress counter, so it never
  // reaches into this object.
  auto progress = progress_;
  const long long maxBytes = AbUtility::ArchiveMaxBytes();
  future_ = std::async(std::launch::async, [=]() -> ArchiveFetchResult {
    Bytes bytes = Read(web, address, progress.get(), maxBytes);
    // Progress 1 means only that reading has ended, even in failure; the checks still follow, so
    // done() may be false for a while.
    progress->store(1.f);
    if (!bytes.error.empty()) return {nullptr, bytes.error};
    return Open(bytes.data, label, crc, sha256);
  });
}

bool ArchiveFetch::done() const {
  // Waiting zero seconds polls without blocking. The valid() test comes first because a future
  // that was already taken must not be waited on.
  return future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

ArchiveFetchResult ArchiveFetch::Take() {
  if (!future_.valid()) return {nullptr, "加载bundle为空"};
  // get() blocks if the thread is still running and leaves the future invalid, so a second Take
  // ends in the error above.
  return future_.get();
}

ArchiveFetchResult ABLoader::LoadNow(AbResItem& item) {
  ArchiveFetch::Bytes bytes = ArchiveFetch::Read(false, item.abFilePath(), nullptr, AbUtility::ArchiveMaxBytes());
  if (!bytes.error.empty()) return {nullptr, bytes.error};
  return ArchiveFetch::Open(bytes.data, item.filename, item.crc, item.sha256);
}
