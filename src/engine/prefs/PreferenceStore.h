#pragma once
// The key-value preference store: ints, floats and strings kept in an SQLite database in the
// writable folder. Every set is written through at once (WAL journal), so a process that is
// killed loses nothing a set had already returned for; changes that belong together go through
// Together() and land in one transaction or not at all. Saved data is never thrown away: a file
// SQLite reports as corrupt or not a database, or one it opens but cannot use (a format it does
// not know, a prefs table of another shape, a folder in its place) is moved aside (never deleted)
// for a fresh one; a lock is waited for; a file that cannot be written (read-only folder, a lock
// held past the wait) is left as it is and the run keeps its preferences in memory, starting from
// what could be read, with a warning.
//
// A key holds one type at a time; reading it as another type gives the caller's default, and a
// set of another type replaces the old value.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  // How long an open waits for another process's lock before the run goes on from memory.
  static constexpr int kBusyTimeoutMs = 5000;
  // When this environment variable names a file, every change that reached the database is
  // appended to it as one line once it is there: the kill test's record of what must survive. The
  // writes of one Together are written as "begin N" before the commit and their N lines with
  // "commit" after it.
  static constexpr const char* kTraceVariable = "TILEMATCH_PREFS_TRACE";
  // Test builds only: when set to N, the process kills itself with SIGKILL right after the Nth
  // write that reached the database (a set, a delete, a clear or the commit of a transaction), so
  // the kill test can stop the game at every write of an action.
  static constexpr const char* kKillAfterVariable = "TILEMATCH_PREFS_KILL_AFTER";

  // Opens (or makes) folder/prefs.sqlite; "" keeps everything in memory only.
  explicit PreferenceStore(const std::string& folder, int busyTimeoutMs = kBusyTimeoutMs);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Sets are already on disk; this folds the journal into the main file.
  void Save();

  // Runs `change` with every write it makes in one transaction: all of them land or none does.
  // When the transaction cannot be begun nothing runs; when it cannot be committed (or `change`
  // throws) the database and the values read back are as before, and undo steps registered with
  // OnUndo run, newest first. A Together inside another joins the outer one. False when nothing
  // landed.
  bool Together(const std::function<void()>& change);
  // Inside Together: `undo` runs if the transaction does not land (a cache kept beside the store
  // goes back with it). Outside: nothing to undo, so it is dropped.
  void OnUndo(std::function<void()> undo);
  bool inTransaction() const { return depth_ > 0; }

  const std::string& path() const { return path_; }
  // Where a damaged database was moved at open, or "".
  const std::string& setAsidePath() const { return setAside_; }
  // False when this run keeps its preferences in memory only.
  bool persistent() const { return db_ != nullptr; }
  size_t size() const;

 private:
  using Value = std::variant<int, float, std::string>;
  // Each returns SQLITE_OK or the failing result code, with the reason in why.
  int OpenDatabase(std::string& why);
  int LoadAll(sqlite3* db, std::string& why);
  bool ReadWhatCanBeRead();
  void Close();
  bool SetAside(const std::string& why);
  bool Write(const std::string& key, const Value& v);
  void Trace(const std::string& line);
  void Traced(const std::string& line);
  void Wrote();
  void Remember(const std::string& key);
  bool Finish(bool ok);
  void Set(const std::string& key, Value value);
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const;
  bool Exec(const char* sql);

  std::string folder_;
  std::string path_;
  std::string setAside_;
  int busyTimeoutMs_;
  sqlite3* db_ = nullptr;
  int traceFd_ = -1;
  bool unusable_ = false;
  long killAfter_ = 0;
  long writes_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
  // The open transaction: how deep, whether a write in it failed, the values its keys had before
  // it (nothing: the key was absent), the whole map when it cleared everything, its trace lines
  // and its undo steps.
  int depth_ = 0;
  bool failed_ = false;
  long txWrites_ = 0;
  std::map<std::string, std::optional<Value>> before_;
  std::optional<std::map<std::string, Value>> beforeAll_;
  std::vector<std::string> pendingTrace_;
  std::vector<std::function<void()>> undo_;
};

// The game's store in Application::persistentDataPath, opened on first use.
struct Preferences {
  static PreferenceStore& Store();
  // Reopens the store in another folder (tests, a changed data folder).
  static void UseFolder(const std::string& folder);
  static void Close();

  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(const std::string& key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
  static bool Together(const std::function<void()>& change) { return Store().Together(change); }
  static void OnUndo(std::function<void()> undo) { Store().OnUndo(std::move(undo)); }
};

}  // namespace engine
