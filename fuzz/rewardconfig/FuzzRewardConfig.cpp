// The reward configuration as stored and as shipped: the reader never throws, and a configuration
// it accepts is written back as text that reads back to the same configuration.
#include <cstdlib>

#include "FuzzSupport.h"
#include "rewards/UserRewardConfigDTO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  const std::string text = fuzzsupport::Text(data, size);
  std::string error;
  std::optional<UserRewardConfigDTO> config = UserRewardConfigDTO::FromJson(text, &error);
  if (!config) return 0;
  const std::string written = config->ToJson();
  std::optional<UserRewardConfigDTO> again = UserRewardConfigDTO::FromJson(written, &error);
  if (!again || again->ToJson() != written) std::abort();
  return 0;
}
