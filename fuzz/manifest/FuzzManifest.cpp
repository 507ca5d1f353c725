// The archive manifest downloaded from a resource host: the reader never throws, and every name it
// accepts stays a plain file name inside the archive folder.
#include <cstdlib>

#include "FuzzSupport.h"
#include "assetsystem/AbResConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  const std::string text = fuzzsupport::Text(data, size);
  std::string error;
  std::shared_ptr<AbResConfig> manifest = AbResConfig::Parse(text, error);
  if (!manifest) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const auto& item : manifest->abConfItems) {
    const std::string& name = item->fileHashName;
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) std::abort();
  }
  return 0;
}
