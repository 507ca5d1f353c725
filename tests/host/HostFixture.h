/*
 * Gives each test a simulated host that is installed just before it and removed after it, inside
 * the engine fixture's own set-up and tear-down. The host is one shared object reached through
 * Get, so the Uninstall and Install calls keep one test's state from the next. A recording proxy
 * takes the close calls, and tests read them back under its lock.
 */
#pragma once
// A freshly installed simulated host per test, kept in memory, with a scratch folder on request.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "host/HostNames.h"
#include "host/HostProxy.h"
#include "host/MainThreadQueue.h"
#include "host/SimulatedHost.h"
#include "support/EngineFixture.h"

namespace hosttest {

class HostTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::SimulatedHost::Get().Uninstall();
    host::SimulatedHost::Get().Install("", host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
  }
  void TearDown() override {
    // The host goes while the engine is still up, the reverse of the order in SetUp.
    host::SimulatedHost::Get().Uninstall();
    EngineTest::TearDown();
    // With an error code remove_all reports instead of throwing, so a folder that cannot be
    // removed does not fail the test.
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  }
  host::SimulatedHost& Host() { return host::SimulatedHost::Get(); }
  // A new empty folder for this test.
  std::filesystem::path Scratch() {
    // The folder is made at the first call; later calls in the same test return the same path.
    if (scratch_.empty()) {
      std::random_device rd;
      scratch_ = std::filesystem::temp_directory_path() / ("host-test-" + std::to_string(rd()) + std::to_string(rd()));
      std::filesystem::create_directories(scratch_);
    }
    return scratch_;
  }

 private:
  std::filesystem::path scratch_;
};

// Stands in for the game's advertisement listeners: records every adClose and the thread it ran on.
class RecordingListener : public host::HostProxy {
 public:
  struct Call {
    bool fromAd;
    int rewardCount;
    std::thread::id thread;
  };
  explicit RecordingListener(bool rewarded)
      : HostProxy(rewarded ? host::names::kRewardAdCloseListener : host::names::kAdCloseListener) {
    using host::ParamKind;
    if (rewarded)
      Implement(host::names::kAdCloseMethod, {host::P(ParamKind::Bool), host::P(ParamKind::Int)},
                host::ResultType::Void, [this](const host::Args& a) {
                  Record(a[0].AsBool(), a[1].AsInt());
                  return host::Value();
                });
    else
      Implement(host::names::kAdCloseMethod, {host::P(ParamKind::Bool)}, host::ResultType::Void,
                [this](const host::Args& a) {
                  // -1 marks the one-argument form, which carries no reward count, and keeps it
                  // apart from a real count of 0.
                  Record(a[0].AsBool(), -1);
                  return host::Value();
                });
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Record(bool fromAd, int count) {
    std::lock_guard lock(mutex_);
    calls_.push_back({fromAd, count, std::this_thread::get_id()});
  }
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace hosttest
