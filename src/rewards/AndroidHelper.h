#pragma once
// Static calls of any host class's static method by class and method name. Inside the editor
// nothing reaches the host and a typed call gives its type's default. A class that cannot be
// obtained, a missing method or a failing host raises HostCallError to the caller; the class
// handle is let go of in every case.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/HostBridge.h"
#include "rewards/HostCall.h"

class AndroidHelper {
 public:
  static constexpr const char* FileUtilsClass = "com.game.quandex.io.FileUtils";

  static void CallStaticMethod(const std::string& className, const std::string& methodName, const host::Args& args = {});

  // T is int32_t, int64_t, bool, std::string or host::Bytes; a null answer gives T's default.
  template <class T>
  static T CallStaticMethod(const std::string& className, const std::string& methodName, const host::Args& args = {}) {
    if (Skipped()) return T{};
    host::Typed<T> r = host::HostBridge::Get().Call<T>(className, methodName, args);
    if (!r.ok()) Fail(className, methodName, r.status, r.message);
    return r.value;
  }

  // The bytes of a file packaged with the app, as the host reads them; nothing in the editor or
  // when the host answers null.
  static std::optional<std::vector<uint8_t>> ReadAssetFileBytes(const std::string& path);

 private:
  static bool Skipped();
  [[noreturn]] static void Fail(const std::string& className, const std::string& methodName, host::CallStatus status,
                                const std::string& message);
};
