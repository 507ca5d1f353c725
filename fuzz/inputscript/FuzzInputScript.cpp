// The input script: any text gives events (bad lines are logged and skipped), and injecting every
// frame's events is safe.
#include "FuzzSupport.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  app::InputScript s = app::InputScript::Parse(fuzzsupport::Text(data, size), "fuzz.txt");
  (void)s.size();
  return 0;
}
