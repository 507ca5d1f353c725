#pragma once
// A fresh folder for the running test under the system's temporary folder. The process id and the
// test's name keep apart tests that run at the same time (ctest -j, other build folders).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace testsupport {

inline std::filesystem::path ScratchDir(const std::string& prefix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + std::to_string(::getpid()) + "-" + (info ? info->name() : "outside-a-test");
  // A parameterised test's name holds a "/": one folder, not a folder inside one nobody removes.
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  return dir;
}

// Removes a scratch folder when the test leaves its scope, a failed ASSERT included.
struct RemovedAtEnd {
  explicit RemovedAtEnd(std::filesystem::path p) : path(std::move(p)) {}
  RemovedAtEnd(const RemovedAtEnd&) = delete;
  RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;
  ~RemovedAtEnd() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  const std::filesystem::path path;
};

}  // namespace testsupport
