// Templates: any text parses into a template or fails with an error naming the file.
#include "FuzzSupport.h"
#include "engine/templates/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  try {
    auto t = engine::Template::Parse(fuzzsupport::Text(data, size), "fuzz.json");
    fuzzsupport::Require(t && t->rootCount() > 0 && t->objectCount() >= t->rootCount(), "a template has objects");
  } catch (const engine::TemplateError& e) {
    fuzzsupport::Require(std::string(e.what()).rfind("fuzz.json: ", 0) == 0, "the error names the file");
  }
  return 0;
}
