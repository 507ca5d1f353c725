// The real program killed with SIGKILL at random moments of scripted play, again and again on one
// data folder: after every kill the preference database passes SQLite's integrity check and holds
// every value the game had written before the kill. TM_KILL_RUNS sets how many kills (default 30).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "e2e/E2eSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Saved = std::map<std::string, std::string>;  // hex key -> "kind value", as the trace writes them

std::string Hex(const void* data, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<const unsigned char*>(data)[i];
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out.empty() ? "-" : out;
}

// Reads the database as a plain SQLite client would, after its integrity check.
Saved ReadDatabase(const fs::path& file, std::string& integrity) {
  Saved out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    integrity = "cannot open: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  integrity = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "no answer";
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::string key = Hex(sqlite3_column_blob(st, 0), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_int(st, 1)) {
      case 0: out[key] = "int " + std::to_string(sqlite3_column_int(st, 2)); break;
      case 1:
        out[key] = "float " + std::to_string(std::bit_cast<uint32_t>(static_cast<float>(sqlite3_column_double(st, 2))));
        break;
      default: out[key] = "string " + Hex(sqlite3_column_blob(st, 2), static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Applies the trace's whole lines from `from` on; returns where the next run's lines start.
size_t ApplyTrace(const fs::path& trace, size_t from, Saved& saved) {
  std::ifstream in(trace, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::string line;
  size_t at = from;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // torn last line: its change is not known to be in
    at += line.size() + 1;
    std::istringstream ls(line);
    std::string op, key, kind, value;
    ls >> op >> key >> kind >> value;
    if (op == "set") saved[key] = kind + " " + value;
    else if (op == "delete") saved.erase(key);
    else if (op == "clear") saved.clear();
  }
  return at;
}

std::string Script(std::mt19937& rng) {
  // Taps over the board and the buttons below it, now and then on Play, from the loading bar on.
  std::ostringstream s;
  std::uniform_int_distribution<int> x(60, 690), y(250, 1300), gap(3, 25);
  for (int f = 190; f < 4000; f += gap(rng)) {
    if (f % 7 == 0) s << f << " tapobj UIRoot/Canvas_MainUI/Bg/PlayBtn\n";
    else s << f << " tap " << x(rng) << " " << y(rng) << "\n";
  }
  return s.str();
}

TEST(KillTest, NoSavedValueIsLostWhenTheGameIsKilledAtRandomMoments) {
  const char* env = std::getenv("TM_KILL_RUNS");
  const int runs = env ? std::max(1, std::atoi(env)) : 30;
  const fs::path dir = e2e::FreshDir("kill");
  const fs::path trace = dir.parent_path() / "kill-trace.txt";
  const fs::path script = dir.parent_path() / "kill-input.txt";
  fs::remove(trace);
  std::mt19937 rng(20);
  std::uniform_int_distribution<int> killAfterMs(50, 3000);
  Saved saved;
  size_t traced = 0, changes = 0;
  int killedMidRun = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::ofstream(script) << Script(rng);
    std::vector<std::string> args = {TM_TILEMATCH_EXE, "--headless", "--frames", "1000000", "--seed", std::to_string(run),
                                     "--data-dir", dir.string(), "--input", script.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    std::string(engine::PreferenceStore::kTraceVariable) + "=" + trace.string()};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("SDL_", 0) != 0) env.push_back(*e);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killedMidRun;

    std::string integrity;
    Saved onDisk = ReadDatabase(dir / engine::PreferenceStore::kFileName, integrity);
    traced = ApplyTrace(trace, traced, saved);
    EXPECT_EQ(integrity, "ok");
    // The one change the game was making as it died may be in the file without its trace line.
    int differing = 0;
    for (auto& [key, value] : saved) {
      auto it = onDisk.find(key);
      if (it == onDisk.end() || it->second != value) ++differing;
    }
    EXPECT_LE(differing, 1) << "values written before the kill are missing";
    changes += saved.size();
    saved = onDisk;  // the next run starts from what is there
  }
  EXPECT_EQ(killedMidRun, runs) << "every run ends in a kill";
  EXPECT_GT(changes, 0u) << "the scripted play wrote preferences";
}

}  // namespace
