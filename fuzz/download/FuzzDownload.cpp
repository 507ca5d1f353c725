// Downloaded bodies and server replies. An archive body is handed over only when it matches its
// manifest entry and opens as an archive; a server reply is a readable envelope or a refusal
// that says why, and never a half-read record.
#include "FuzzSupport.h"
#include "assetsystem/ABLoader.h"
#include "engine/crypto/Crypto.h"
#include "legacy/HttpInfoReturn.h"
#include "legacy/StoryReplyRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  const std::vector<uint8_t> body = fuzzsupport::Bytes(data, size);
  const uint32_t crc = ArchiveFetch::Crc32(body);
  const std::string sha = engine::crypto::Sha256Hex(body);

  ArchiveFetchResult matching = ArchiveFetch::Open(body, "fuzz.ab", crc, sha);
  fuzzsupport::Require((matching.archive != nullptr) == matching.error.empty(), "an archive or a reason");
  if (matching.archive) {
    for (const std::string& name : matching.archive->GetAllAssetNames())
      (void)matching.archive->LoadAsset<std::vector<uint8_t>>(name);
  }
  fuzzsupport::Require(!ArchiveFetch::Open(body, "fuzz.ab", crc ^ 1u, sha).archive, "a wrong CRC is refused");
  fuzzsupport::Require(!ArchiveFetch::Open(body, "fuzz.ab", 0, "").archive, "an archive without digest is refused");

  const std::string text = fuzzsupport::Text(data, size);
  std::string error;
  auto reply = StoryJson::Parse<HttpInfoReturn<UserInfoCont<UserInfo>>>(text, &error);
  fuzzsupport::Require(reply.has_value() || !error.empty(), "a refused reply says why");
  auto comments = StoryJson::Parse<HttpInfoReturn<ChapterCommentCont<ChapterCommentItemInfo>>>(text, &error);
  (void)comments;
  return 0;
}
