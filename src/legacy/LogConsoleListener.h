#pragma once
// Keeps the latest log lines for the in-game console. Lines may be logged from any thread, so the
// store has a lock of its own; the console reads a copy on the main thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/Debug.h"

class LogConsoleListener {
 public:
  static constexpr size_t kCapacity = 300;
  LogConsoleListener() = default;
  LogConsoleListener(const LogConsoleListener&) = delete;
  LogConsoleListener& operator=(const LogConsoleListener&) = delete;
  ~LogConsoleListener();

  // Subscribes to the logging library and takes over what it logged before.
  void Register();
  void Add(const engine::LogEntry& e);
  void Clear();
  std::vector<engine::LogEntry> Lines() const;
  // Rises with every line added or cleared; the console redraws when it changes.
  uint64_t version() const;

 private:
  mutable std::mutex mutex_;
  std::deque<engine::LogEntry> lines_;
  uint64_t version_ = 0;
  int subscription_ = 0;
};
