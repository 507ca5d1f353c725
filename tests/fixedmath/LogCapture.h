/*
 * Listens to the engine's logger for as long as the object lives, with echo off meanwhile, so a
 * test can count what was logged.
 */
#pragma once
// Collects the lines the maths library logs while a test runs, silently.
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace fixedtest {

class LogCapture {
 public:
  LogCapture() {
    engine::Logger::Get().SetEcho(false);
    // The listener captures this, so the object must stay put and must remove it on destruction.
    id_ = engine::Logger::Get().AddListener([this](const engine::LogEntry& e) { lines.push_back(e); });
  }
  ~LogCapture() {
    engine::Logger::Get().RemoveListener(id_);
    engine::Logger::Get().SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(const std::string& piece) const {
    int n = 0;
    for (const auto& l : lines) n += l.text.find(piece) != std::string::npos;
    return n;
  }

  std::vector<engine::LogEntry> lines;

 private:
  int id_ = 0;
};

}  // namespace fixedtest
