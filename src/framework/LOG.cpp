/*
 * Sends LOG lines to the engine Logger at a matching level, while Log writes to the engine console
 * only when its debugEnabled hook allows. The exception overloads and both Asserts end in the
 * string overloads. A failed Assert only logs, so the caller carries on after it.
 */
#include "framework/LOG.h"

#include "engine/Debug.h"

using engine::LogLevel;
using engine::Logger;

void LOG::Info(const std::string& message, bool dumpCallstack) {
  Logger::Get().Log(LogLevel::Message, message, dumpCallstack);
}
void LOG::Warn(const std::string& message, bool dumpCallstack) {
  Logger::Get().Log(LogLevel::Warning, message, dumpCallstack);
}
void LOG::Error(const std::string& message, bool dumpCallstack) {
  Logger::Get().Log(LogLevel::Error, message, dumpCallstack);
}
void LOG::Info(const std::exception& message, bool dumpCallstack) { Info(std::string(message.what()), dumpCallstack); }
void LOG::Warn(const std::exception& message, bool dumpCallstack) { Warn(std::string(message.what()), dumpCallstack); }
void LOG::Error(const std::exception& message, bool dumpCallstack) { Error(std::string(message.what()), dumpCallstack); }

void LOG::Assert(bool InCondition, const std::optional<std::string>& InFormat,
                 const std::optional<std::vector<engine::FormatArg>>& InParameters) {
  if (InCondition) return;
  try {
    std::string detail;
    if (!InFormat || InFormat->empty()) {
      detail = engine::Format(" no assert detail, stacktrace is :{0}", Logger::CurrentCallstack(1));
    } else if (InParameters) {
      // An empty parameter list still goes through formatting; only a missing one keeps the text
      // raw.
      detail = engine::FormatArgs(*InFormat, *InParameters);
    } else {
      detail = *InFormat;
    }
    Error("Assert failed! " + detail, true);
  } catch (const std::exception& e) {
    // The formatting error goes out first, then a bare failure line, so the failed condition is
    // still reported without its detail.
    Error(e, true);
    Error("Assert failed!", true);
  }
}

void LOG::Assert(bool InCondition) {
  if (InCondition) return;
  Error(engine::Format("Assert failed! , stacktrace is :{0}", Logger::CurrentCallstack(1)), true);
}

namespace {
// The hook is asked again for each line, so a changed flag counts from the next call.
bool DebugLinesOn() { return !Log::debugEnabled || Log::debugEnabled(); }
}  // namespace

void Log::Info(const std::string& st) {
  if (DebugLinesOn()) engine::Debug::Log(st);
}
void Log::Error(const std::string& st) {
  if (DebugLinesOn()) engine::Debug::LogError(st);
}
