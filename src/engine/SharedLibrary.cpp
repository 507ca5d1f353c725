#include "engine/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = std::string(soname) + ": " + (why ? why : "cannot be opened");
  }
}

SharedLibrary::~SharedLibrary() {
  // Kept open: functions bound from it may still be called by threads that outlive their owner.
}

void* SharedLibrary::Find(const char* name) {
  if (!handle_) return nullptr;
  dlerror();
  void* p = dlsym(handle_, name);
  if (!p && error_.empty()) error_ = std::string("missing function ") + name;
  return p;
}

}  // namespace engine
