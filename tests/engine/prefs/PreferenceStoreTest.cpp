/*
 * Checks that saved preferences survive what can happen to their SQLite file: reopening, a killed
 * process, damage, a lock held elsewhere, a folder without write access, and a group of writes
 * that fails midway. Each test works in its own scratch folder and usually opens a second store,
 * or a plain SQLite connection, to see what really reached the disk. Child processes made with
 * fork play the other party and report through pipes. When the file cannot be used the store runs
 * from memory, which persistent() tells apart from normal saving.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class PreferenceStoreTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = testsupport::ScratchDir("tm-prefs-");
  }
  void TearDown() override {
    // The shared store goes first, so it no longer has the database open when its folder is
    // deleted.
    Preferences::Close();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAndKeepTheirType) {
  {
    // The inner block destroys this store, so the reads further down come from the file and not
    // from its memory.
    PreferenceStore p(dir.string());
    p.SetInt("MusicOnOff", 1);
    p.SetFloat("MoneyNumber", 12.5f);
    // The explicit length keeps the zero byte in the value; the literal alone would stop after
    // "a".
    p.SetString("name", std::string("a\0b", 3));
    p.SetString("lang", "English");
    p.SetInt("lang2", 7);
    p.DeleteKey("lang2");
  }
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
  PreferenceStore p(dir.string());
  EXPECT_EQ(p.GetInt("MusicOnOff"), 1);
  EXPECT_FLOAT_EQ(p.GetFloat("MoneyNumber"), 12.5f);
  EXPECT_EQ(p.GetString("name"), std::string("a\0b", 3));
  EXPECT_FALSE(p.HasKey("lang2"));
  // A typed read of a key kept as another type gives the caller's default.
  EXPECT_EQ(p.GetInt("lang", 42), 42);
  EXPECT_FLOAT_EQ(p.GetFloat("MusicOnOff", -1), -1);
  EXPECT_EQ(p.GetString("MoneyNumber", "none"), "none");
  EXPECT_EQ(p.GetInt("absent"), 0);
  EXPECT_EQ(p.GetString("absent", "d"), "d");
  // A set of another type replaces the value.
  p.SetString("MusicOnOff", "on");
  EXPECT_EQ(p.GetInt("MusicOnOff", 5), 5);
  EXPECT_EQ(p.GetString("MusicOnOff"), "on");
  p.DeleteAll();
  EXPECT_EQ(p.size(), 0u);
  // Opened while p is still alive, so DeleteAll must have reached the file without waiting for p
  // to close.
  PreferenceStore again(dir.string());
  EXPECT_EQ(again.size(), 0u);
}

TEST_F(PreferenceStoreTest, KilledProcessKeepsEverySetThatReturned) {
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  // The child writes pairs of keys without end and sends i only after both sets have returned.
  // Each number the parent reads is therefore a promise that k0 to ki and s0 to si are stored.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipefd[0]);
    PreferenceStore p(dir.string());
    for (int i = 0;; ++i) {
      p.SetInt("k" + std::to_string(i), i);
      p.SetString("s" + std::to_string(i), "v" + std::to_string(i));
      // _exit skips destructors and exit handlers, so the child neither closes the store in good
      // order nor runs the parent's test code.
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // With its own write end closed, the parent's reads end once the child is dead instead of
  // waiting forever.
  close(pipefd[1]);
  int last = -1, got = 0;
  while (last < 300 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Confirms that the child died from the signal and did not leave through _exit(3).
  ASSERT_TRUE(WIFSIGNALED(status));
  // Acknowledgements already in the pipe were written after their sets returned.
  while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
  close(pipefd[0]);
  ASSERT_GE(last, 300);

  // Must come before the store below is opened, because opening it empties the journal.
  ASSERT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u) << "the killed run left its journal";
  PreferenceStore p(dir.string());
  for (int i = 0; i <= last; ++i) {
    // The default of -1 keeps a lost k0 from passing as the stored value 0.
    ASSERT_EQ(p.GetInt("k" + std::to_string(i), -1), i) << i;
    ASSERT_EQ(p.GetString("s" + std::to_string(i)), "v" + std::to_string(i)) << i;
  }
  // The next start folds the journal in, so it cannot grow across killed runs.
  EXPECT_EQ(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
}

TEST_F(PreferenceStoreTest, DamagedDatabaseIsMovedAsideAndAFreshOneUsed) {
  // Each damage function receives the database path and leaves something there that the store
  // cannot use. Where a real database is needed, it first makes one with the store itself.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); }},
      {"damaged pages",
       [](const fs::path& f) {
         {
           PreferenceStore p(f.parent_path().string());
           // 2000 values of 100 bytes spread the table over many pages, so the overwrite below
           // hits pages in use.
           for (int i = 0; i < 2000; ++i) p.SetString("key" + std::to_string(i), std::string(100, 'v'));
           p.Save();
         }
         // SQLite reads newer page copies from the journal, so a leftover one could hide the
         // damage done to the main file.
         fs::remove(f.string() + "-wal");
         fs::remove(f.string() + "-shm");
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Starts past the first 4096 bytes, so the SQLite header stays intact and the file still
         // looks like a database when opened.
         io.seekp(4096 + 10);
         io << std::string(8192, '\xff');
       }},
      // SQLite opens these, but nothing could ever be saved in them.
      {"unsupported file format",
       [](const fs::path& f) {
         { PreferenceStore p(f.parent_path().string()); p.SetInt("level", 9); }
         fs::remove(f.string() + "-wal");
         fs::remove(f.string() + "-shm");
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(44);  // the schema format number: 1 to 4 are known
         // The header stores its numbers with the highest byte first, so these four bytes read as
         // 9.
         io.put('\0').put('\0').put('\0').put('\x09');
       }},
      {"a prefs table of another shape",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a folder in the file's place",
       [](const fs::path& f) {
         // The file inside gives the test something to look for after the folder has been moved.
         fs::create_directories(f / "inside");
         std::ofstream(f / "inside" / "note") << "kept";
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "prefs.sqlite";
    c.damage(file);
    // Taken before the store opens, to compare with the size of the file set aside.
    auto damagedSize = fs::is_directory(file) ? 0 : fs::file_size(file);
    // The capture has to exist before the store, which reports the damage while it is being
    // constructed.
    LogCapture log;
    PreferenceStore p(dir.string());
    EXPECT_TRUE(log.Contains("damaged database " + file.string()));
    // "not an error" is SQLite's text for a success code. Finding it would mean that the error was
    // read after it had been reset.
    EXPECT_FALSE(log.Contains("not an error")) << "the line gives the reason SQLite found";
    ASSERT_FALSE(p.setAsidePath().empty());
    EXPECT_TRUE(fs::exists(p.setAsidePath()));
    if (fs::is_directory(p.setAsidePath()))
      EXPECT_TRUE(fs::exists(fs::path(p.setAsidePath()) / "inside" / "note")) << "the folder is kept as it was";
    else
      EXPECT_EQ(fs::file_size(p.setAsidePath()), damagedSize) << "the damaged file is kept as it was";
    EXPECT_TRUE(p.persistent()) << "the fresh store saves again";
    EXPECT_EQ(p.size(), 0u);
    p.SetInt("after", 3);
    // The second opening must find a healthy file: the value is there and nothing is set aside
    // again.
    PreferenceStore reopened(dir.string());
    EXPECT_EQ(reopened.GetInt("after"), 3);
    EXPECT_TRUE(reopened.setAsidePath().empty());
  }
}

// Another process holds the database locked while this one opens it.
class LockHolder {
 public:
  // Returns only after the child has reported the lock, so a store opened afterwards is sure to
  // meet it. The file must already hold the prefs table, because the child updates it. A negative
  // holdMs keeps the lock until the destructor kills the child; otherwise it commits and exits
  // after that many milliseconds.
  LockHolder(const fs::path& file, int holdMs) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = kind;", nullptr,
                            nullptr, nullptr);
      char ok = rc == SQLITE_OK ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      if (holdMs < 0) pause();
      usleep(static_cast<useconds_t>(holdMs) * 1000);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    // If the child dies without a report, the read below then returns 0 and fails the check
    // instead of hanging.
    close(ready[1]);
    char ok = 0;
    EXPECT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    EXPECT_EQ(ok, 'y') << "the other process took the lock";
  }
  ~LockHolder() {
    // A child that has already exited stays a zombie until waitpid, so its pid cannot have passed
    // to another process. Killing a child that still holds the lock makes the system release it.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

TEST_F(PreferenceStoreTest, ALockIsWaitedForAndNeverCostsSavedData) {
  // The first lock lasts 300 ms against a wait of 5000, so the store gets the file. The second
  // outlasts the 200 ms wait, so the store must run from memory.
  struct Case {
    const char* name;
    int holdMs, waitMs;
    bool persistent;
  } cases[] = {
      {"lock let go within the wait", 300, 5000, true},
      {"lock held past the wait", -1, 200, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    {
      PreferenceStore p(dir.string());
      p.SetInt("level", 40);
    }
    fs::path file = dir / "prefs.sqlite";
    {
      // Declared before the store, so at the end of the block the store closes first and the lock
      // goes last, before the file is opened again.
      LockHolder other(file, c.holdMs);
      LogCapture log;
      PreferenceStore p(dir.string(), c.waitMs);
      EXPECT_EQ(p.persistent(), c.persistent);
      EXPECT_TRUE(p.setAsidePath().empty());
      EXPECT_FALSE(log.Contains("damaged"));
      if (c.persistent) {
        EXPECT_EQ(p.GetInt("level"), 40);
      } else {
        EXPECT_TRUE(log.Contains("cannot use " + file.string()));
      }
      // With the lock still held this value lives only for the run; the point is that it does not
      // disturb the saved level checked below.
      p.SetInt("later", 1);
    }
    PreferenceStore after(dir.string());
    EXPECT_EQ(after.GetInt("level"), 40);
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << "nothing moved aside";
  }
}

// Runs body in a child that cannot write into folder (as nobody when the tests run as root, who
// writes anywhere) and returns what it printed.
std::string RunWithoutWriteAccess(const fs::path& folder, const std::function<std::string()>& body) {
  bool root = geteuid() == 0;
  // Taking away the folder's write permission is enough for an ordinary user; root ignores it and
  // has to change user in the child.
  if (!root) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    // The group must change first, since a process that has given up root may no longer set it.
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    std::string text = body();
    if (write(out[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
    _exit(0);
  }
  // The read loop ends only when no write end is left open, and this is the parent's copy.
  close(out[1]);
  std::string text;
  char buf[256];
  // Reads everything before waiting for the child, which could otherwise block on a full pipe
  // while the parent waits for it.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Given back so that the folder can be emptied for the next case and removed at the end.
  if (!root) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  // Exit code 2 means the user change failed, 3 that the text was not fully written.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return text;
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeWrittenRunsFromMemoryAndKeepsTheFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* expected;
  } cases[] = {
      {"saved database",
       [](const fs::path& f) {
         PreferenceStore p(f.parent_path().string());
         p.SetInt("level", 40);
       },
       "memory level=40 warned"},
      {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
       "memory level=0 warned"},
      {"no database yet", [](const fs::path&) {}, "memory level=0 warned"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Others may list and enter the folder but not write, so the child can still read the database
    // after it has changed user.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::path file = dir / "prefs.sqlite";
    c.make(file);
    std::error_code ec;
    auto before = fs::exists(file) ? fs::file_size(file) : 0;
    // The body runs in the child, where a failed expectation would not reach this process, so it
    // puts its findings into one string. "memory level=40 warned" says that the store was not
    // persistent, read the saved level, kept the new set, logged the path and moved nothing. Any "
    // lost-set" or " moved" breaks the comparison.
    std::string seen = RunWithoutWriteAccess(dir, [&] {
      LogCapture log;
      PreferenceStore p(dir.string());
      p.SetInt("next", 2);  // kept for the run, nowhere to write it
      std::string r = p.persistent() ? "file" : "memory";
      r += " level=" + std::to_string(p.GetInt("level"));
      if (p.GetInt("next") != 2) r += " lost-set";
      if (log.Contains(file.string())) r += " warned";
      if (!p.setAsidePath().empty()) r += " moved";
      return r;
    });
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(fs::exists(file) ? fs::file_size(file) : 0, before) << "the file is left as it was";
  }
}

// What another client of the file sees: the saved values, without the store's run cache.
std::map<std::string, int> SavedInts(const fs::path& file) {
  std::map<std::string, int> out;
  sqlite3* db = nullptr;
  // A separate read-only connection, so it sees only what has been committed and cannot change the
  // file.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE kind = 0", -1, &st, nullptr);
  // If the statement could not be prepared, st is null and the map comes back empty.
  while (st && sqlite3_step(st) == SQLITE_ROW)
    out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

TEST_F(PreferenceStoreTest, WritesMadeTogetherLandTogetherOrNotAtAll) {
  const fs::path file = dir / "prefs.sqlite";
  PreferenceStore p(dir.string());
  p.SetInt("chance", 1);
  p.SetInt("pieces", 11);
  // A write the database refuses halfway through the change: a trigger stands in for a full disk.
  {
    // The trigger is added through a second connection while p stays open. It aborts only an
    // insert of the key 'refused', so the other writes in the same change succeed first and then
    // have to be taken back.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // Stands for a value a caller keeps beside the store, which the store can restore only through
  // an undo step.
  std::string cache = "before";
  int undone = 0;
  struct Case {
    const char* name;
    std::function<void()> change;
    bool lands;
  } cases[] = {
      {"all writes land",
       [&] {
         p.SetInt("chance", 0);
         p.SetInt("pieces", 21);
         p.SetInt("draws", 1);
       },
       true},
      {"a refused write takes the others with it",
       [&] {
         p.SetInt("chance", 5);
         // Registered before the cache changes; old copies the value at this moment, so the step
         // restores "before" and not "during".
         p.OnUndo([&, old = cache] { cache = old; ++undone; });
         cache = "during";
         p.DeleteKey("pieces");
         p.SetInt("refused", 1);
         p.SetInt("draws", 9);
       },
       false},
      {"a change that throws leaves nothing",
       [&] {
         p.SetInt("chance", 7);
         p.DeleteAll();
         p.SetInt("draws", 7);
         throw std::runtime_error("stop");
       },
       false},
      {"an inner change joins the outer one",
       [&] {
         p.SetInt("chance", 2);
         // The inner call reports success, yet the transaction is still open after it: only the
         // end of the outer change commits.
         EXPECT_TRUE(p.Together([&] { p.SetInt("draws", 2); }));
         EXPECT_TRUE(p.inTransaction());
         EXPECT_EQ(p.GetInt("draws"), 2) << "reads inside see the change";
       },
       true},
  };
  std::map<std::string, int> expected = {{"chance", 1}, {"pieces", 11}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Stays false when the change throws, because the exception leaves Together before the
    // assignment.
    bool landed = false;
    try {
      landed = p.Together(c.change);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(landed, c.lands);
    EXPECT_FALSE(p.inTransaction());
    if (landed) {
      // A change that landed sets the new expectation from the run's values, which are then
      // compared with the file. One that did not land keeps the old expectation.
      expected = {};
      for (const char* k : {"chance", "pieces", "draws"})
        if (p.HasKey(k)) expected[k] = p.GetInt(k);
    } else {
      EXPECT_TRUE(log.Contains("none of it was kept"));
    }
    // The file and the run's values agree, and a change that did not land left both as they were.
    EXPECT_EQ(SavedInts(file), expected);
    std::map<std::string, int> seen;
    // "refused" is included to show that the rejected key does not linger in the run's values
    // either.
    for (const char* k : {"chance", "pieces", "draws", "refused"})
      if (p.HasKey(k)) seen[k] = p.GetInt(k);
    EXPECT_EQ(seen, expected);
  }
  EXPECT_EQ(cache, "before") << "the undo step put the cache back";
  EXPECT_EQ(undone, 1);
  // Pins the actual numbers, since the loop compares the file only with the store. The first case
  // gives 0, 21, 1; the next two change nothing; the last sets chance and draws to 2.
  EXPECT_EQ(expected, (std::map<std::string, int>{{"chance", 2}, {"pieces", 21}, {"draws", 2}}));
  // Outside a change an undo step has nothing to wait for.
  p.OnUndo([&] { ++undone; });
  EXPECT_TRUE(p.Together([&] { p.SetInt("chance", 3); }));
  // Still 1: the step registered outside a change neither ran at once nor attached itself to a
  // later one.
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(PreferenceStore(dir.string()).GetInt("chance"), 3);
}

TEST_F(PreferenceStoreTest, WritesMadeTogetherInMemoryStillGoBackWhenTheChangeFails) {
  // An empty folder name gives a store without a file, so going back must work on the values in
  // memory alone.
  PreferenceStore p("");
  p.SetInt("chance", 1);
  // The exception reaches the caller as well as undoing the change.
  EXPECT_THROW(p.Together([&] {
    p.SetInt("chance", 0);
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(p.GetInt("chance"), 1);
  EXPECT_TRUE(p.Together([&] { p.SetInt("chance", 4); }));
  EXPECT_EQ(p.GetInt("chance"), 4);
}

TEST_F(PreferenceStoreTest, FacadeUsesTheWritableFolder) {
  Application::persistentDataPath = dir.string();
  // Drops any store already open, so that the next call opens one in the folder just set.
  Preferences::Close();
  Preferences::SetInt("SoundOnOff", 1);
  EXPECT_TRUE(Preferences::HasKey("SoundOnOff"));
  EXPECT_EQ(Preferences::Store().path(), (dir / "prefs.sqlite").string());
  // After this the value can only come from the file, as the next read has to open the store
  // afresh.
  Preferences::Close();
  EXPECT_EQ(Preferences::GetInt("SoundOnOff"), 1);
  // The path is global and would otherwise point later tests at a deleted folder.
  Application::persistentDataPath.clear();
}

}  // namespace
