#pragma once
// A fresh engine, an empty preference store in a scratch folder, a silent sound back end and a
// freshly installed simulated host for each test of the match game.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/EventDispatcher.h"
#include "host/SimulatedHost.h"
#include "support/EngineFixture.h"

namespace gametest {

class GameTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("game-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    engine::Preferences::UseFolder(dir_.string());
    silent = &engine::Audio::UseSilent();
    host::SimulatedHost::Get().Uninstall();
    host::SimulatedHost::Get().Install("", host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
  }
  void TearDown() override {
    host::SimulatedHost::Get().Uninstall();
    engine::Preferences::Close();
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Records which of the given events were announced, in order.
  struct EventLog {
    std::vector<std::string> heard;
    std::vector<std::pair<std::string, EventDispatcher::Listener>> added;
    void Listen(const std::string& name) {
      EventDispatcher::Listener l([this, name](Notification&) { heard.push_back(name); });
      EventDispatcher::AddMessageListener(name, l);
      added.emplace_back(name, l);
    }
    ~EventLog() {
      for (auto& [n, l] : added) EventDispatcher::RemoveMessageListener(n, l);
    }
  };

  engine::SilentAudioBackend* silent = nullptr;
  std::filesystem::path dir_;
};

}  // namespace gametest
