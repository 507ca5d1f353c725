/*
 * Keeps recent events in memory and, when a path is set, appends each one to a file as a line of
 * JSON. One mutex guards the list, the path and the failure flag; Append stores and writes under
 * it, so both places get events in the same order.
 */
#include "host/AnalyticsLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"

namespace host {

namespace {
nlohmann::json Text(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); }
}  // namespace

std::string AnalyticsLog::ToJsonLine(const AnalyticsEvent& e) {
  // The ordered type writes keys as inserted; the default one would sort them.
  nlohmann::ordered_json j;
  j["time"] = e.timeMs;
  j["event"] = Text(e.event);
  j["location"] = Text(e.location);
  j["remark1"] = Text(e.remark1);
  j["remark2"] = Text(e.remark2);
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLog::SetFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  writeFailed_ = false;
}

void AnalyticsLog::Append(const AnalyticsEvent& e) {
  std::string line = ToJsonLine(e) + "\n";
  bool reportFailure = false;
  std::string path;
  {
    std::lock_guard lock(mutex_);
    // The 4097th event drops the oldest 1024 and leaves 3073, so the costly shift is rare.
    recorded_.push_back(e);
    // Tests look at the recent events; a long desktop run must not grow without end.
    if (recorded_.size() > kKeepRecorded) recorded_.erase(recorded_.begin(), recorded_.begin() + kKeepRecorded / 4);
    if (path_.empty()) return;
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (!out && !writeFailed_) {
      writeFailed_ = true;
      reportFailure = true;
      path = path_;
    }
  }
  // Outside the lock: a log listener may itself send an event.
  if (reportFailure) engine::Debug::LogError("analytics: cannot append to " + path);
}

std::vector<AnalyticsEvent> AnalyticsLog::recorded() const {
  std::lock_guard lock(mutex_);
  return recorded_;
}

void AnalyticsLog::ClearRecorded() {
  std::lock_guard lock(mutex_);
  recorded_.clear();
}

}  // namespace host
