#pragma once
// The host's analytics: every event becomes one JSON line in a file of the writable folder.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct AnalyticsEvent {
  int64_t timeMs = 0;  // milliseconds since 1970 UTC
  std::optional<std::string> event, location, remark1, remark2;
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsLog {
 public:
  // "" keeps events in memory only.
  void SetFile(const std::string& path);

  // Any thread. A failed write is logged once per file and the event is still kept in memory.
  void Append(const AnalyticsEvent& e);
  // The most recent events (up to kKeepRecorded), oldest first.
  std::vector<AnalyticsEvent> recorded() const;
  void ClearRecorded();

  // {"time":…,"event":…,"location":…,"remark1":…,"remark2":…}; absent texts are null, and bytes
  // that are not UTF-8 become U+FFFD so that every line stays valid JSON.
  static std::string ToJsonLine(const AnalyticsEvent& e);

  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kKeepRecorded = 4096;

 private:
  mutable std::mutex mutex_;
  std::string path_;
  bool writeFailed_ = false;
  std::vector<AnalyticsEvent> recorded_;
};

}  // namespace host
