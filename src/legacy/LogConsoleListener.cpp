/*
 * Copies log entries into a bounded, locked queue and counts changes, so a reader can compare
 * versions before copying the lines.
 */
#include "legacy/LogConsoleListener.h"

void LogConsoleListener::Register() {
  if (subscription_ != 0) return;
  for (const auto& e : engine::Logger::Get().Recent()) Add(e);
  subscription_ = engine::Logger::Get().AddListener([this](const engine::LogEntry& e) { Add(e); });
}

LogConsoleListener::~LogConsoleListener() {
  // The subscribed callback captures this object, so it must be removed before the members go.
  if (subscription_ != 0) engine::Logger::Get().RemoveListener(subscription_);
}

void LogConsoleListener::Add(const engine::LogEntry& e) {
  std::lock_guard<std::mutex> lock(mutex_);
  // At capacity the 301st line pushes out the oldest.
  lines_.push_back(e);
  while (lines_.size() > kCapacity) lines_.pop_front();
  ++version_;
}

void LogConsoleListener::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
  // Counts as a change, so the console redraws itself empty.
  ++version_;
}

std::vector<engine::LogEntry> LogConsoleListener::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

uint64_t LogConsoleListener::version() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return version_;
}
