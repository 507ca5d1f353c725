/*
 * Builds 240 shared strings on the first request and serves 0 to 239 from them; other values are
 * formatted anew.
 */
#include "fixedmath/SimpleNumericString.h"

namespace GameLogic {

std::array<std::shared_ptr<const std::string>, 240> SimpleNumericString::RawString;
bool SimpleNumericString::bIsInitialized = false;

std::shared_ptr<const std::string> SimpleNumericString::GetNumeric(int InValue) {
  if (!bIsInitialized) {
    bIsInitialized = true;
    Init();
  }
  if (InValue >= 0 && InValue < static_cast<int>(RawString.size())) return RawString[static_cast<size_t>(InValue)];
  return std::make_shared<const std::string>(std::to_string(InValue));
}

void SimpleNumericString::Init() {
  // Running this again replaces the entries; strings already handed out live on through their
  // shared pointers.
  for (size_t i = 0; i < RawString.size(); ++i) RawString[i] = std::make_shared<const std::string>(std::to_string(i));
}

}  // namespace GameLogic
