// The real program killed with SIGKILL at random moments of scripted play, again and again on one
// data folder: after every kill the preference database passes SQLite's integrity check and holds
// every value the game had written before the kill. TM_KILL_RUNS sets how many kills (default 30).
// Then the program killed right after each single write of a sign-in, a wheel spin and a task
// claim: each of them is in the file whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <random>
#include <sstream>
#include <thread>

#include "e2e/E2eSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/ScratchDir.h"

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

// Applies the trace's whole lines from `from` on; returns where the next run's lines start. A
// change made of several writes is traced as "begin N" before its commit and its N lines with
// "commit" after it; `landing` is N when the run died between the two, else 0.
size_t ApplyTrace(const fs::path& trace, size_t from, Saved& saved, size_t* landing = nullptr) {
  std::ifstream in(trace, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::string line;
  size_t at = from;
  size_t open = 0;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // torn last line: its change is not known to be in
    at += line.size() + 1;
    std::istringstream ls(line);
    std::string op, key, kind, value;
    ls >> op >> key >> kind >> value;
    if (op == "set") saved[key] = kind + " " + value;
    else if (op == "delete") saved.erase(key);
    else if (op == "clear") saved.clear();
    else if (op == "begin") open = std::stoul(key);
    else if (op == "commit" || op == "rollback") open = 0;
  }
  if (landing) *landing = open;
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

// Starts the program with its output discarded, on the dummy SDL drivers, with the test's own
// environment less any SDL or preference-store settings, plus `extraEnv`; its pid, or -1.
pid_t SpawnQuiet(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("SDL_", 0) != 0 && v.rfind("TILEMATCH_PREFS_", 0) != 0) env.push_back(v);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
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
    const pid_t pid = SpawnQuiet(args, {std::string(engine::PreferenceStore::kTraceVariable) + "=" + trace.string()});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killedMidRun;

    std::string integrity;
    Saved onDisk = ReadDatabase(dir / engine::PreferenceStore::kFileName, integrity);
    size_t landing = 0;
    traced = ApplyTrace(trace, traced, saved, &landing);
    EXPECT_EQ(integrity, "ok");
    // The one change the game was making as it died (one write, or the writes of one commit) may
    // be in the file without its trace lines.
    size_t differing = 0;
    for (auto& [key, value] : saved) {
      auto it = onDisk.find(key);
      if (it == onDisk.end() || it->second != value) ++differing;
    }
    EXPECT_LE(differing, std::max<size_t>(1, landing)) << "values written before the kill are missing";
    changes += saved.size();
    saved = onDisk;  // the next run starts from what is there
  }
  EXPECT_EQ(killedMidRun, runs) << "every run ends in a kill";
  EXPECT_GT(changes, 0u) << "the scripted play wrote preferences";
}

// Runs the program headless on `dir` with the environment's extra settings; the wait status.
int RunProgram(const fs::path& dir, int frames, const fs::path& input, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> args = {TM_TILEMATCH_EXE, "--headless", "--frames", std::to_string(frames), "--seed", "3",
                                   "--data-dir", dir.string()};
  if (!input.empty()) args.insert(args.end(), {"--input", input.string()});
  const pid_t pid = SpawnQuiet(args, extraEnv);
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  return status;
}

// The saved values one player action changes together: the wheel's chance and draw count, both
// fragment counts, the sign-in's day marks, the first task's claim and the reward configuration
// whose limits every grant lowers.
std::vector<std::string> ActionKeys() {
  std::vector<std::string> keys;
  for (const char* k : {"LotteryNumber", "Had_lottery_All", "AllphoneFragment", "AllgiftFragment", "ToDayHadSign",
                        "HadSignDay", "phoneLeve100"})
    keys.push_back(Hex(k, std::strlen(k)));
  keys.push_back(Hex("739e578723ee4e133876afa647f3c021", 32));  // the encrypted reward configuration
  return keys;
}

// The action keys' values, "|" after each; the long configuration text by a digest of it.
std::string StateOf(const Saved& saved) {
  std::string out;
  for (const auto& k : ActionKeys()) {
    auto it = saved.find(k);
    std::string v = it == saved.end() ? std::string("-") : it->second;
    if (v.size() > 40) v = "text#" + std::to_string(std::hash<std::string>()(v));
    out += v + "|";
  }
  return out;
}

// The states the actions may leave: the start, then the state after each whole commit. Writes
// outside a commit make no state of their own, so an action whose writes do not land together
// shows up as a state between two of these.
std::vector<std::string> WholeStates(const fs::path& trace, Saved saved) {
  std::vector<std::string> states = {StateOf(saved)};
  std::ifstream in(trace, std::ios::binary);
  Saved pending;
  bool inChange = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    std::string op, key, kind, value;
    ls >> op >> key >> kind >> value;
    if (op == "begin") {
      inChange = true;
      pending.clear();
    } else if (op == "set") {
      (inChange ? pending : saved)[key] = kind + " " + value;
    } else if (op == "commit") {
      for (auto& [k, v] : pending) saved[k] = v;
      inChange = false;
      if (states.back() != StateOf(saved)) states.push_back(StateOf(saved));
    }
  }
  if (states.back() != StateOf(saved)) states.push_back(StateOf(saved));  // where the play ends
  return states;
}

int Field(const std::string& state, size_t index) {
  size_t from = 0;
  for (size_t i = 0; i < index; ++i) from = state.find('|', from) + 1;
  const std::string v = state.substr(from, state.find('|', from) - from);
  return v.rfind("int ", 0) == 0 ? std::stoi(v.substr(4)) : 0;
}

// The phone-prize page played from the home screen: the day's sign-in, one spin, its result
// closed, the page scrolled down to the tasks and the first task claimed.
std::string PhonePrizeScript() {
  const std::string page = "PhoneUIFrom/Bg/ScrollView/Viewport/Content/Bg/";
  std::ostringstream s;
  s << "300 tapobj UIRoot/Canvas_MainUI/Bg/PlayBtn\n"
    << "420 tapobj UIRoot/Canvas_Play/Bg/TopRoot/phoneBtn\n"
    << "500 tapobj PhoneSign/Bg/Btn\n"
    << "580 tapobj " << page << "ChoujiangBg/RewardItems/StartButton\n"
    << "1000 tapobj PhoneReward/Bg/Btn\n";
  for (int drag = 0, f = 1080; drag < 3; ++drag, f += 60) {
    s << f << " down 375 1100\n";
    for (int step = 1; step <= 8; ++step) s << f + 2 * step << " move 375 " << 1100 - 80 * step << "\n";
    s << f + 40 << " up 375 460\n";  // held still first, so the list does not fly on
  }
  s << "1300 tapobj " << page << "Suipian/Task1/Btn\n";
  return s.str();
}

TEST(KillTest, ASignInASpinAndATaskClaimLandWholeWhereverTheGameIsKilled) {
  const fs::path root = testsupport::ScratchDir("tm-kill-writes-");
  const testsupport::RemovedAtEnd cleanup(root);
  const fs::path start = root / "start", work = root / "work", script = root / "input.txt", trace = root / "trace.txt";
  fs::create_directories(start);
  std::ofstream(script) << PhonePrizeScript();
  constexpr int kFrames = 1400;

  // A player past the first start and its guides, on level 20 so the first task can be claimed.
  ASSERT_EQ(RunProgram(start, 30, {}, {}), 0);
  {
    engine::PreferenceStore p(start.string());
    for (const char* k : {"FirstEndGameShowPlay", "yinDao1"}) p.SetInt(k, 1);
    p.SetInt("gameLevel", 20);
  }
  std::string integrity;
  const Saved startSaved = ReadDatabase(start / engine::PreferenceStore::kFileName, integrity);

  // The whole play once, traced, to know the states each action may leave.
  fs::copy(start, work, fs::copy_options::recursive);
  ASSERT_EQ(RunProgram(work, kFrames, script, {std::string(engine::PreferenceStore::kTraceVariable) + "=" + trace.string()}), 0);
  const std::vector<std::string> states = WholeStates(trace, startSaved);
  const std::string end = StateOf(ReadDatabase(work / engine::PreferenceStore::kFileName, integrity));
  ASSERT_EQ(states.back(), end);
  // Fields: 0 chance, 1 draw count, 2 phone fragments, 3 gift fragments, 4 and 5 the sign-in, 6 the task.
  ASSERT_EQ(Field(end, 1), 1) << "the script spun the wheel once";
  ASSERT_EQ(Field(end, 0), 0);
  ASSERT_EQ(Field(end, 5), 1) << "the script signed in";
  ASSERT_EQ(Field(end, 6), 1) << "the script claimed the task";

  const std::set<std::string> whole(states.begin(), states.end());
  std::set<std::string> seen;
  int killed = 0;
  for (int n = 1; n < 400; ++n) {
    SCOPED_TRACE("killed after write " + std::to_string(n));
    fs::remove_all(work);
    fs::copy(start, work, fs::copy_options::recursive);
    const int status =
        RunProgram(work, kFrames, script, {std::string(engine::PreferenceStore::kKillAfterVariable) + "=" + std::to_string(n)});
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      break;  // the play made fewer writes than n
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++killed;
    // What the kill left is one of the whole states: no chance lost with its reward, no draw
    // counted without its fragments or paid twice.
    const std::string state = StateOf(ReadDatabase(work / engine::PreferenceStore::kFileName, integrity));
    EXPECT_EQ(integrity, "ok");
    EXPECT_TRUE(whole.count(state)) << "a state between two whole ones: " << state;
    seen.insert(state);
    // Started again, the game reads it and keeps it (only a new day could give a chance).
    ASSERT_EQ(RunProgram(work, 30, {}, {}), 0);
    const std::string again = StateOf(ReadDatabase(work / engine::PreferenceStore::kFileName, integrity));
    for (size_t field : {1, 2, 3, 5, 6}) EXPECT_EQ(Field(again, field), Field(state, field)) << "field " << field;
  }
  EXPECT_GT(killed, 10);
  EXPECT_EQ(seen, whole) << "every whole state was reached by some kill";
  fs::remove_all(root);
}

}  // namespace
