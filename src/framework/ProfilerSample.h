#pragma once
// A scoped profiling marker. The profiler it fed is not part of this build, so both ends are empty;
// the marks stay in the code where the measurements are wanted.
#include <string>

struct ProfilerSample {
  explicit ProfilerSample(std::string msg) : strMsg(std::move(msg)) {}
  ~ProfilerSample() = default;
  ProfilerSample(const ProfilerSample&) = delete;
  ProfilerSample& operator=(const ProfilerSample&) = delete;
  std::string strMsg;
};
