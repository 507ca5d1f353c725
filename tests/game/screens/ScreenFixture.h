#pragma once
// The game fixture plus the form manager and a fresh sound manager, for the screens around play:
// forms open from their shipped templates and pointer taps reach them through the UI camera.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "game/AudioManager.h"
#include "game/GameFixture.h"
#include "game/PlayerDataManger.h"
#include "host/SimulatedHost.h"
#include "uiframework/CUIManager.h"

namespace gametest {

class ScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AudioManager::DestroyInstance();
    CUIManager::CreateInstance();
    ui = CUIManager::Instance();
    PlayerDataManger::Instance().IsBuyUser = true;
    PlayerDataManger::Instance().isDebug = false;
    host::SimulatedHost::Get().analytics().ClearRecorded();
  }
  void TearDown() override {
    CUIManager::DestroyInstance();
    AudioManager::DestroyInstance();
    PlayerDataManger::Instance().isDebug = true;
    PlayerDataManger::Instance().IsBuyUser = true;
    GameTest::TearDown();
  }
  // Frames with the form manager ticked as the start component ticks it.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ui->Update();
      Frames(1);
      ui->LateUpdate();
    }
  }
  template <class T>
  T* Open(const char* path) {
    ui->OpenForm(path, false, true, false);
    Run(1);
    return ui->GetForm<T>(path);
  }
  bool IsOpen(const char* path) const {
    CUIForm* f = ui->GetForm(path);
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  // A tap on the centre of a form's child, through the event system.
  bool Tap(const std::string& path) {
    const bool found = engine::InputInjector::TapObject(path);
    Run(1);
    return found;
  }
  std::vector<std::string> Analytics() const {
    std::vector<std::string> out;
    for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
      if (e.event) out.push_back(*e.event);
    return out;
  }

  CUIManager* ui = nullptr;
};

}  // namespace gametest
