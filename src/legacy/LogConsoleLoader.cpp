#include "legacy/LogConsoleLoader.h"

#include "framework/LOG.h"

void LogConsoleLoader::Load() {
  // The console window itself comes later; the debug log still reaches the engine console.
  LOG::Info("LogConsoleLoader: 日志控制台尚未提供", false);
}
