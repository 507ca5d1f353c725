#pragma once
// The two log facades. LOG always reaches the logging back end (with the caller's call stack when
// asked); Log is the game's chatter, which only speaks while the player data's debug flag is up.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/Format.h"

class LOG {
 public:
  static void Info(const std::string& message, bool dumpCallstack = true);
  static void Warn(const std::string& message, bool dumpCallstack = true);
  static void Error(const std::string& message, bool dumpCallstack = true);
  // An exception is logged by its own text.
  static void Info(const std::exception& message, bool dumpCallstack = true);
  static void Warn(const std::exception& message, bool dumpCallstack = true);
  static void Error(const std::exception& message, bool dumpCallstack = true);

  // InFormat may be missing (nullopt) or empty; InParameters missing means "use the format as is",
  // so a "{0}" in it is kept unchanged. A bad format never raises: it is logged instead.
  static void Assert(bool InCondition, const std::optional<std::string>& InFormat,
                     const std::optional<std::vector<engine::FormatArg>>& InParameters = std::nullopt);
  static void Assert(bool InCondition);
};

class Log {
 public:
  // Whether these lines are written: the player's debug flag, which the game's player data hands
  // in when it is made; until then they are written, as that flag starts up.
  static inline bool (*debugEnabled)() = nullptr;
  static void Info(const std::string& st);
  static void Error(const std::string& st);
};
