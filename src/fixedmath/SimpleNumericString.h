#pragma once
// Cached decimal strings for the small numbers shown most often, so showing them builds nothing.
#include <array>
#include <memory>
#include <string>

namespace GameLogic {

class SimpleNumericString {
 public:
  // The same shared string for every call with 0 <= InValue < 240; a new one otherwise.
  static std::shared_ptr<const std::string> GetNumeric(int InValue);
  static void Init();

 private:
  static std::array<std::shared_ptr<const std::string>, 240> RawString;
  static bool bIsInitialized;
};

}  // namespace GameLogic
