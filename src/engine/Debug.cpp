/*
 * Turns each logged line into an entry, keeps it in a bounded ring, echoes it to standard error
 * when echo is on and passes it to the listeners. The Debug functions and LogCapture both work
 * through the one shared Logger. Its mutex guards the ring and the listener list, and is released
 * before any listener is called.
 */
#include "engine/Debug.h"

#include <execinfo.h>

#include <cstdio>
#include <thread>

#include "engine/Time.h"

namespace engine {

namespace {
// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();
}  // namespace

Logger& Logger::Get() {
  static Logger instance;
  return instance;
}

void Logger::Log(LogLevel level, const std::string& text, bool withCallstack) {
  LogEntry e;
  e.level = level;
  e.text = text;
  // Skips two frames, CurrentCallstack and Log itself, so that the trace starts at the caller as
  // long as neither is inlined.
  if (withCallstack) e.callstack = CurrentCallstack(2);
  // The clock belongs to the main thread; a line from a worker thread carries no frame stamp.
  if (std::this_thread::get_id() == kMainThread) {
    e.frame = Time::frameCount();
    e.realtime = Time::realtimeSinceStartup();
  } else {
    // Realtime keeps its default of 0 here.
    e.frame = -1;
  }
  std::vector<Listener> ls;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ring_.push_back(e);
    while (ring_.size() > capacity_) ring_.pop_front();
    for (auto& p : listeners_) ls.push_back(p.second);
    const char* tag = level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I";
    if (echo_) std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
  }
  // Runs from the copy with the lock released. The mutex is not recursive, so a listener that
  // logs, or adds or removes a listener, would otherwise lock it twice.
  for (auto& l : ls) l(e);
}

std::vector<LogEntry> Logger::Recent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {ring_.begin(), ring_.end()};
}

void Logger::ClearRecent() {
  std::lock_guard<std::mutex> lock(mutex_);
  ring_.clear();
}

void Logger::SetCapacity(size_t n) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Zero becomes 1, so the newest entry always survives the trimming in Log.
  capacity_ = n == 0 ? 1 : n;
  while (ring_.size() > capacity_) ring_.pop_front();
}

int Logger::AddListener(Listener l) {
  std::lock_guard<std::mutex> lock(mutex_);
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(l));
  return id;
}

void Logger::RemoveListener(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

std::string Logger::CurrentCallstack(int skip) {
  void* frames[48];
  int n = backtrace(frames, 48);
  char** syms = backtrace_symbols(frames, n);
  std::string out;
  for (int i = skip; i < n; ++i) {
    // When backtrace_symbols fails it returns null, and each frame prints as "?".
    out += syms ? syms[i] : "?";
    out += '\n';
  }
  free(syms);  // NOLINT: backtrace_symbols allocates with malloc
  return out;
}

namespace Debug {
void Log(const std::string& text) { Logger::Get().Log(LogLevel::Message, text); }
void LogWarning(const std::string& text) { Logger::Get().Log(LogLevel::Warning, text); }
void LogError(const std::string& text) { Logger::Get().Log(LogLevel::Error, text); }
}  // namespace Debug

LogCapture::LogCapture() : oldEcho_(Logger::Get().echo()) {
  // The listener captures this, so it must not outlive the object; the destructor removes it by
  // id_.
  id_ = Logger::Get().AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Logger::Get().RemoveListener(id_); }

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(const std::string& fragment) const {
  size_t n = 0;
  for (auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
