#pragma once
// A system library opened on first use instead of at start-up. The sound mixer and the HTTP client
// each pull a few dozen libraries of their own (codecs, TLS, directory services) that the loader
// would otherwise map and bind before the first frame, though a headless run and most sessions
// never play through the mixer or make a request.
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `soname`; on failure ok() is false and error() says why.
  explicit SharedLibrary(const char* soname);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool ok() const { return handle_ != nullptr && error_.empty(); }
  const std::string& error() const { return error_; }

  // Binds `fn` to the library's function `name`; a missing one turns ok() false with the reason.
  template <class Fn>
  void Bind(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(Find(name));
  }

 private:
  void* Find(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
