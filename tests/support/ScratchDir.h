#pragma once
// A fresh folder for the running test under the system's temporary folder. The process id and the
// test's name keep apart tests that run at the same time (ctest -j, other build folders).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path ScratchDir(const std::string& prefix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (prefix + std::to_string(::getpid()) + "-" + (info ? info->name() : "outside-a-test"));
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace testsupport
