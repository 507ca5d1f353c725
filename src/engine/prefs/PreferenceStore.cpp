#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
  }
  ~Stmt() { sqlite3_finalize(s); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
};
}  // namespace

namespace {
// Only these mean the file itself is damaged; every other failure (a lock, a folder that cannot be
// written, a full disk) leaves the file as it is.
bool IsDamaged(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Reason(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A prefs table made by something else would refuse every read or write of ours.
bool HasOurColumns(sqlite3* db) {
  Stmt q(db, "PRAGMA table_info(prefs)");
  if (!q.s) return false;
  std::vector<std::string> names;
  while (sqlite3_step(q.s) == SQLITE_ROW) {
    const unsigned char* n = sqlite3_column_text(q.s, 1);
    names.emplace_back(n ? reinterpret_cast<const char*>(n) : "");
  }
  return names == std::vector<std::string>{"key", "kind", "value"};
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out.empty() ? "-" : out;
}
}  // namespace

PreferenceStore::PreferenceStore(const std::string& folder, int busyTimeoutMs)
    : folder_(folder), busyTimeoutMs_(busyTimeoutMs) {
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  path_ = (fs::path(folder) / kFileName).string();
  if (const char* trace = std::getenv(kTraceVariable); trace && *trace)
    traceFd_ = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
#ifdef TM_PREFS_KILL_HOOK
  if (const char* n = std::getenv(kKillAfterVariable); n && *n) killAfter_ = std::strtol(n, nullptr, 10);
#endif
  std::string why;
  int rc = OpenDatabase(why);
  if (rc == SQLITE_OK) return;
  if ((IsDamaged(rc) || unusable_) && SetAside(why)) {
    rc = OpenDatabase(why);
    if (rc == SQLITE_OK) return;
  }
  Close();
  bool kept = !IsDamaged(rc) && !unusable_ && ReadWhatCanBeRead();
  Debug::LogWarning("preferences: cannot use " + path_ + " (" + why + "); the file is left as it is and this run keeps " +
                    (kept ? "its " + std::to_string(values_.size()) + " saved preferences" : std::string("its preferences")) +
                    " in memory only");
}

PreferenceStore::~PreferenceStore() {
  Close();
  if (traceFd_ >= 0) ::close(traceFd_);
}

void PreferenceStore::Trace(const std::string& line) {
  if (traceFd_ < 0 || !db_) return;
  // One write per line: a kill leaves whole lines and at most a torn last one.
  std::string l = line + "\n";
  if (::write(traceFd_, l.data(), l.size()) < 0) {
    ::close(traceFd_);
    traceFd_ = -1;
  }
}

void PreferenceStore::Traced(const std::string& line) {
  if (traceFd_ < 0) return;
  if (depth_ > 0) pendingTrace_.push_back(line);
  else Trace(line);
}

void PreferenceStore::Wrote() {
  if (!db_) return;
  if (depth_ > 0) ++txWrites_;
  ++writes_;
  if (killAfter_ > 0 && writes_ == killAfter_) ::raise(SIGKILL);
}

void PreferenceStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PreferenceStore::Exec(const char* sql) {
  if (!db_) return false;
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Debug::LogError(std::string("preferences: ") + (err ? err : "error") + " in " + sql);
    sqlite3_free(err);
    return false;
  }
  return true;
}

int PreferenceStore::OpenDatabase(std::string& why) {
  Close();
  values_.clear();
  unusable_ = false;
  std::error_code ec;
  if (fs::is_directory(path_, ec)) {
    // SQLite would only say it cannot open it, like a folder it may not write.
    why = "a folder stands where the file should be";
    unusable_ = true;
    return SQLITE_CANTOPEN;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    why = Reason(db_, rc);
    Close();
    return rc;
  }
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // WAL with normal sync: a commit is in the journal before the set returns, so a killed process
  // keeps it; only a power cut could lose the last few.
  const char* setup[] = {
      "PRAGMA journal_mode=WAL",
      "PRAGMA synchronous=NORMAL",
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
  };
  for (const char* sql : setup) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      why = Reason(db_, rc);
      // A file from a newer or foreign SQLite opens but can never be read or written here.
      if ((rc & 0xff) == SQLITE_ERROR && why.find("unsupported file format") != std::string::npos) unusable_ = true;
      return rc;
    }
  }
  if (!HasOurColumns(db_)) {
    why = "the prefs table has other columns than key, kind and value";
    unusable_ = true;
    return SQLITE_ERROR;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file cannot be written";
    return SQLITE_READONLY;
  }
  rc = LoadAll(db_, why);
  if (rc != SQLITE_OK) return rc;
  // A run that was killed never folds the journal back; doing it here keeps it from growing
  // across killed runs. A reader elsewhere only makes this a partial fold, which is harmless.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return SQLITE_OK;
}

int PreferenceStore::LoadAll(sqlite3* db, std::string& why) {
  values_.clear();
  {
    Stmt check(db, "PRAGMA quick_check");
    int rc = check.s ? sqlite3_step(check.s) : sqlite3_errcode(db);
    if (rc != SQLITE_ROW) {
      why = Reason(db, rc);
      return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    }
    const unsigned char* r = sqlite3_column_text(check.s, 0);
    std::string result = r ? reinterpret_cast<const char*>(r) : "";
    if (result != "ok") {
      // The check lists every fault, one a line; the first names the kind of damage.
      why = "integrity check: " + result.substr(0, result.find('\n'));
      return SQLITE_CORRUPT;
    }
  }
  Stmt q(db, "SELECT key, kind, value FROM prefs");
  if (!q.s) {
    int rc = sqlite3_errcode(db);
    why = Reason(db, rc);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  }
  int rc;
  while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(q.s, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(q.s, 0)));
    switch (sqlite3_column_int(q.s, 1)) {
      case kInt: values_[key] = sqlite3_column_int(q.s, 2); break;
      case kFloat: values_[key] = static_cast<float>(sqlite3_column_double(q.s, 2)); break;
      default: {
        const void* b = sqlite3_column_blob(q.s, 2);
        int n = sqlite3_column_bytes(q.s, 2);
        values_[key] = b ? std::string(static_cast<const char*>(b), static_cast<size_t>(n)) : std::string();
      }
    }
  }
  if (rc == SQLITE_DONE) return SQLITE_OK;
  why = Reason(db, rc);
  return rc;
}

bool PreferenceStore::ReadWhatCanBeRead() {
  // A file that cannot be written can often still be read: the run then starts from the saved
  // values. Read-only first (sees a journal left beside it), then as an unchanging file (works
  // without the shared-memory file a read-only folder cannot hold).
  const std::string uris[] = {"file:" + path_ + "?mode=ro", "file:" + path_ + "?immutable=1"};
  for (const auto& uri : uris) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, busyTimeoutMs_ / 10);
      rc = LoadAll(db, why);
    }
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK) return true;
  }
  values_.clear();
  return false;
}

bool PreferenceStore::SetAside(const std::string& why) {
  Close();
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path_ + ".damaged-" + std::to_string(stamp);
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
    aside = path_ + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    Debug::LogError("preferences: damaged database " + path_ + " (" + why + ") could not be moved aside: " +
                    ec.message());
    return false;
  }
  // A journal left beside the old file would be replayed into the fresh one: it goes with it.
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code e2;
    if (!fs::exists(path_ + side, e2)) continue;
    fs::rename(path_ + side, aside + side, e2);
    if (e2) {
      Debug::LogError("preferences: damaged database " + path_ + " moved to " + aside + " but its " + side +
                      " file could not follow: " + e2.message());
      return false;
    }
  }
  setAside_ = aside;
  Debug::LogError("preferences: damaged database " + path_ + " (" + why + ") moved to " + aside +
                  "; starting with empty preferences");
  return true;
}

bool PreferenceStore::Write(const std::string& key, const Value& v) {
  if (!db_) return false;
  Stmt st(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
  if (!st.s) {
    Debug::LogError(std::string("preferences: ") + sqlite3_errmsg(db_));
    return false;
  }
  sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(st.s, 2, kInt);
    sqlite3_bind_int(st.s, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(st.s, 2, kFloat);
    sqlite3_bind_double(st.s, 3, *f);
  } else {
    const auto& s = std::get<std::string>(v);
    sqlite3_bind_int(st.s, 2, kString);
    sqlite3_bind_text(st.s, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(st.s) != SQLITE_DONE) {
    Debug::LogError("preferences: cannot write '" + key + "': " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

void PreferenceStore::Remember(const std::string& key) {
  if (depth_ == 0 || beforeAll_ || before_.count(key)) return;
  auto it = values_.find(key);
  before_[key] = it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
}

void PreferenceStore::Set(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  Remember(key);
  // After a failed write the transaction is lost anyway; the rest only goes to memory until then.
  const bool wrote = !(depth_ > 0 && failed_) && Write(key, value);
  if (depth_ > 0 && db_ && !wrote) failed_ = true;
  if (wrote) {
    if (traceFd_ >= 0) {
      std::string shown;
      if (auto* i = std::get_if<int>(&value)) shown = "int " + std::to_string(*i);
      else if (auto* f = std::get_if<float>(&value)) shown = "float " + std::to_string(std::bit_cast<uint32_t>(*f));
      else shown = "string " + Hex(std::get<std::string>(value));
      Traced("set " + Hex(key) + " " + shown);
    }
    values_[key] = std::move(value);
    Wrote();
    return;
  }
  values_[key] = std::move(value);
}
void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

template <class T>
T PreferenceStore::Get(const std::string& key, const T& defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : defaultValue;
}
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(key, defaultValue);
}
bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}
size_t PreferenceStore::size() const {
  std::lock_guard lock(mutex_);
  return values_.size();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  Remember(key);
  values_.erase(key);
  if (!db_ || (depth_ > 0 && failed_)) return;
  Stmt st(db_, "DELETE FROM prefs WHERE key = ?1");
  bool done = false;
  if (st.s) {
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    done = sqlite3_step(st.s) == SQLITE_DONE;
  }
  if (!done) {
    Debug::LogError("preferences: cannot delete '" + key + "': " + sqlite3_errmsg(db_));
    if (depth_ > 0) failed_ = true;
    return;
  }
  Traced("delete " + Hex(key));
  Wrote();
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (depth_ > 0 && !beforeAll_) beforeAll_ = values_;
  values_.clear();
  if (!db_ || (depth_ > 0 && failed_)) return;
  if (!Exec("DELETE FROM prefs")) {
    if (depth_ > 0) failed_ = true;
    return;
  }
  Traced("clear");
  Wrote();
}

bool PreferenceStore::Together(const std::function<void()>& change) {
  {
    std::lock_guard lock(mutex_);
    if (depth_ == 0) {
      // IMMEDIATE takes the write lock now (waiting as any write does), so the commit cannot
      // find another writer in its way halfway through.
      if (db_ && !Exec("BEGIN IMMEDIATE")) {
        Debug::LogError("preferences: cannot begin a change that belongs together; none of it is made");
        return false;
      }
      failed_ = false;
      txWrites_ = 0;
      before_.clear();
      beforeAll_.reset();
      pendingTrace_.clear();
      undo_.clear();
    }
    ++depth_;
  }
  try {
    change();
  } catch (...) {
    Finish(false);
    throw;
  }
  return Finish(true);
}

void PreferenceStore::OnUndo(std::function<void()> undo) {
  std::lock_guard lock(mutex_);
  if (depth_ > 0 && undo) undo_.push_back(std::move(undo));
}

bool PreferenceStore::Finish(bool ok) {
  std::vector<std::function<void()>> undo;
  bool landed = false;
  {
    std::lock_guard lock(mutex_);
    if (!ok) failed_ = true;
    if (--depth_ > 0) return !failed_;
    landed = !failed_;
    const bool wroteAny = txWrites_ > 0;
    if (db_) {
      if (landed) {
        // The kill test's record: a "begin" without its "commit" is the change that was landing.
        if (wroteAny) Trace("begin " + std::to_string(pendingTrace_.size()));
        landed = Exec("COMMIT");
      }
      if (!landed && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    }
    if (landed) {
      if (wroteAny) {
        std::string block;
        for (const auto& line : pendingTrace_) block += line + "\n";
        Trace(block + "commit");
      }
    } else {
      if (beforeAll_) values_ = std::move(*beforeAll_);
      for (auto& [key, old] : before_) {
        if (old) values_[key] = std::move(*old);
        else values_.erase(key);
      }
      undo = std::move(undo_);
      Trace("rollback");
      Debug::LogError("preferences: a change that belongs together could not be saved; none of it was kept");
    }
    before_.clear();
    beforeAll_.reset();
    pendingTrace_.clear();
    undo_.clear();
    failed_ = false;
    txWrites_ = 0;
    // The commit is where the change reaches the file: the kill test stops there too.
    if (landed && wroteAny) Wrote();
  }
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  return landed;
}

void PreferenceStore::Save() {
  std::lock_guard lock(mutex_);
  if (db_ && !path_.empty()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

namespace {
std::unique_ptr<PreferenceStore>& SharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

PreferenceStore& Preferences::Store() {
  auto& s = SharedStore();
  if (!s) {
    std::string folder = Application::persistentDataPath;
    if (folder.empty()) {
      Debug::LogWarning("preferences: no writable folder set; using the working folder");
      folder = ".";
    }
    s = std::make_unique<PreferenceStore>(folder);
  }
  return *s;
}

void Preferences::UseFolder(const std::string& folder) {
  SharedStore().reset();
  SharedStore() = std::make_unique<PreferenceStore>(folder);
}

void Preferences::Close() { SharedStore().reset(); }

}  // namespace engine
