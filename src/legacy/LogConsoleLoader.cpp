#include "legacy/LogConsoleLoader.h"

#include <memory>

#include "engine/Debug.h"
#include "game/UIFormName.h"
#include "legacy/LogConsoleListener.h"
#include "legacy/LogConsoleWindowManager.h"
#include "uiframework/CUIForm.h"
#include "uiframework/CUIManager.h"

namespace {
// Registered once per run and never removed, so it sees every line to the end.
std::unique_ptr<LogConsoleListener>& Held() {
  static std::unique_ptr<LogConsoleListener> listener;
  return listener;
}
}  // namespace

LogConsoleListener* LogConsoleLoader::Listener() { return Held().get(); }

void LogConsoleLoader::Load() {
  engine::Logger::Get();  // the logging library is up from start-up; this only makes sure
  if (!Held()) {
    Held() = std::make_unique<LogConsoleListener>();
    Held()->Register();
  }
  CUIManager* ui = CUIManager::Instance();
  CUIForm* form = ui ? ui->OpenForm(UIFormName::Canvas_Log, true, false, true) : nullptr;
  LogConsoleWindowManager* windows = form ? form->gameObject()->GetComponent<LogConsoleWindowManager>() : nullptr;
  if (!windows) {
    engine::Debug::LogError("LogConsoleLoader: Canvas_Log has no console window manager");
    return;
  }
  windows->Init(LogConsoleWindowManager::Settings{});
  windows->AddDetectorWindow(true);
  windows->RemoveConsoleWindow();
}
