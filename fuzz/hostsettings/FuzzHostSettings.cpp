// Host settings: any text gives settings (the defaults where it is wrong), never a crash.
#include "FuzzSupport.h"
#include "host/HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  host::HostSettings s = host::HostSettings::FromJsonText(fuzzsupport::Text(data, size), "fuzz.json");
  (void)s;
  return 0;
}
