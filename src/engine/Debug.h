#pragma once
// Console lines and the logging back end: severities, call stacks, a ring of recent entries and
// listeners (the in-game log console subscribes to it).
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Message;
  std::string text;
  std::string callstack;  // empty unless asked for
  int64_t frame = 0;
  double realtime = 0;
};

class Logger {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static Logger& Get();

  void Log(LogLevel level, const std::string& text, bool withCallstack = false);
  // Recent entries, oldest first.
  std::vector<LogEntry> Recent() const;
  void ClearRecent();
  void SetCapacity(size_t n);
  int AddListener(Listener l);
  void RemoveListener(int id);
  // Echo to standard error; tests and benchmarks can silence it.
  void SetEcho(bool on) { echo_ = on; }
  bool echo() const { return echo_; }

  static std::string CurrentCallstack(int skip = 1);

 private:
  mutable std::mutex mutex_;
  std::deque<LogEntry> ring_;
  size_t capacity_ = 512;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  bool echo_ = true;
};

// The engine console: plain information, warning and error lines.
namespace Debug {
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
}  // namespace Debug

// Collects every log line while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(const std::string& fragment) const;
  size_t Count(const std::string& fragment) const;
  void Clear() { entries_.clear(); }

 private:
  int id_;
  bool oldEcho_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
