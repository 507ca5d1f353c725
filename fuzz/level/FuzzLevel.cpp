// Level files: any text is either a board that passes its own checks or an error text, and what
// passes writes back into a file that reads back the same.
#include "FuzzSupport.h"
#include "game/rules/LevelConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  rules::LevelParseResult r = rules::ParseLevelConfig(fuzzsupport::Text(data, size), 7);
  fuzzsupport::Require(r.config.has_value() != !r.error.empty(), "a board or an error, never both or neither");
  if (r) {
    fuzzsupport::Require(rules::ValidateLevelConfig(*r.config, 7).empty(), "a read board passes its checks");
    rules::LevelParseResult again = rules::ParseLevelConfig(rules::WriteLevelConfig(*r.config), 7);
    fuzzsupport::Require(again && again.config->PositionCount() == r.config->PositionCount(),
                         "a written board reads back");
  }
  return 0;
}
