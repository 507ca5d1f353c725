// The reward configuration on each road it is read from: the scrambled file shipped with the game,
// an entry of the encrypted preference store (tampered or damaged), and the JSON itself. The
// readers never throw, and a configuration they accept is written back as text that reads back to
// the same configuration.
//   "S:" + scramble key + "\n" + scrambled file   the shipped resource
//   "E:" + stored entry                            an encrypted preference entry
//   anything else                                  the configuration's JSON
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/Utf16.h"
#include "game/PlayerPrefsMgr.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/UserRewardConfigDTO.h"

namespace {

void ReadBack(const std::string& text) {
  std::string error;
  std::optional<UserRewardConfigDTO> config = UserRewardConfigDTO::FromJson(text, &error);
  if (!config) return;
  const std::string written = config->ToJson();
  std::optional<UserRewardConfigDTO> again = UserRewardConfigDTO::FromJson(written, &error);
  if (!again || again->ToJson() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  const std::string input = fuzzsupport::Text(data, size);
  if (input.rfind("S:", 0) == 0) {
    const size_t end = input.find('\n', 2);
    if (end == std::string::npos) return 0;
    const std::u16string key = engine::ToUtf16(input.substr(2, end - 2));
    const std::u16string scrambled = engine::ToUtf16(input.substr(end + 1));
    ReadBack(engine::ToUtf8(LoadConigDataMrg::TextDecrypt(scrambled, key)));
    return 0;
  }
  if (input.rfind("E:", 0) == 0) {
    // This run's own key: a tampered entry was made under no key at all.
    static PlayerPrefsMgr store("");
    const std::string entry = input.substr(2);
    if (std::optional<std::string> plain = store.Decrypt(entry)) {
      ReadBack(*plain);
      std::optional<std::string> round = store.Decrypt(store.Encrypt(*plain));
      fuzzsupport::Require(round && *round == *plain, "what deciphers enciphers back to the same text");
    }
    return 0;
  }
  ReadBack(input);
  return 0;
}
