// Asset archives: any bytes are an archive or null with a log line; every entry of one that opens
// can be asked for as text and as bytes.
#include "FuzzSupport.h"
#include "engine/media/AssetArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  auto archive = engine::AssetArchive::LoadFromMemory(fuzzsupport::Bytes(data, size), "fuzz.ab");
  if (!archive) return 0;
  for (const std::string& name : archive->GetAllAssetNames()) {
    (void)archive->LoadAsset<engine::TextAsset>(name);
    (void)archive->LoadAsset<std::vector<uint8_t>>(name);
  }
  (void)archive->LoadAllAssets<engine::TextAsset>();
  archive->Unload(true);
  return 0;
}
