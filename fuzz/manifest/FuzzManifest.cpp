// The archive manifest downloaded from a resource host, as its JSON and as the archive around it:
// the reader never throws, and every name it accepts stays a plain file name inside the archive
// folder, with its numbers inside their fields.
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "assetsystem/AbResBundle.h"
#include "assetsystem/AbResConfig.h"
#include "engine/media/AssetArchive.h"

namespace {

void CheckNames(const AbResConfig& manifest) {
  for (const auto& item : manifest.abConfItems) {
    const std::string& name = item->fileHashName;
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  // Bytes that start like an archive are the downloaded manifest archive; anything else is the
  // manifest's own JSON.
  if (size >= 8 && std::memcmp(data, "TMARCH1\n", 8) == 0) {
    auto archive = engine::AssetArchive::LoadFromMemory(fuzzsupport::Bytes(data, size), "manifest");
    if (!archive) return 0;
    auto context = std::make_shared<AbResBundle>();
    context->StoreManifest(archive);
    if (context->resConfig) CheckNames(*context->resConfig);
    return 0;
  }
  const std::string text = fuzzsupport::Text(data, size);
  std::string error;
  std::shared_ptr<AbResConfig> manifest = AbResConfig::Parse(text, error);
  if (!manifest) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  CheckNames(*manifest);
  // What was accepted writes back into a manifest that reads back the same.
  std::shared_ptr<AbResConfig> again = AbResConfig::Parse(manifest->Serialize(), error);
  fuzzsupport::Require(again && again->Serialize() == manifest->Serialize(), "an accepted manifest reads back");
  return 0;
}
