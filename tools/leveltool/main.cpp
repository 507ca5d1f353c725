// leveltool: makes the level files "Data/1" ... and measures each with the play bot.
//
//   leveltool [--out DIR] [--report FILE] [--levels N] [--draws N] [--check-draws N] [--threads N]
//   leveltool --survey LEVEL       win rates over a grid of sizes, for tuning the curve
//
// Every level is searched for: a board size is tried, the bot plays it --draws times (each game
// its own kind draw and shuffle), and the size moves towards the level's target win rate. The
// same command always writes the same files.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LevelBot.h"
#include "LevelGenerator.h"
#include "game/rules/BoardLayout.h"
#include "game/rules/ItemTypeRules.h"
#include "game/rules/LevelConfig.h"

namespace {

using leveltool::LevelShape;

struct Options {
  std::string out = TM_DEFAULT_DATA_DIR;
  std::string report;
  int levels = 200;
  int draws = 400;       // per board tried by the search
  int checkDraws = 1000;  // per chosen board, for the report
  int threads = 0;
  int survey = 0;
};

uint32_t Mix(uint32_t a, uint32_t b) {
  uint64_t x = (uint64_t{a} << 32) ^ b ^ 0x9E3779B97F4A7C15ull;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return static_cast<uint32_t>(x);
}

// Draw sets: 0 for the search, 1 for the report.
double WinRate(const rules::LevelConfig& config, int level, int draws, uint32_t set) {
  leveltool::LevelBot bot(config, level);
  int wins = 0;
  for (int d = 0; d < draws; ++d) {
    uint32_t s = Mix(Mix(static_cast<uint32_t>(level), set), static_cast<uint32_t>(d));
    wins += bot.Play(Mix(s, 1), Mix(s, 2)).won;
  }
  return static_cast<double>(wins) / draws;
}

// The curve: the first five levels are a walk-through; then every ten levels the difficulty
// climbs and drops back, each tooth starting and peaking a little harder than the last.
double TargetRate(int level) {
  if (level <= 5) return 1.0;
  int p = (level - 6) % 10, block = (level - 6) / 10;
  return std::max(0.3, 0.88 - 0.012 * block - 0.04 * p);
}

LevelShape ShapeFor(int level, double difficulty, uint32_t seed) {
  LevelShape s;
  s.seed = seed;
  if (level <= 5) {
    static constexpr int kPositions[5] = {9, 18, 24, 30, 36};
    static constexpr int kLayers[5] = {1, 2, 2, 3, 3};
    s.positions = kPositions[level - 1];
    s.layers = kLayers[level - 1];
    return s;
  }
  // The size rises slowly with the level and with the place inside the tooth; the search's
  // difficulty adds layers and, between whole layers, moves tiles up the stack.
  int p = (level - 6) % 10;
  s.positions = 3 * static_cast<int>(std::lround((45.0 + 0.45 * (level - 6) + 2.5 * p) / 3.0));
  difficulty = std::clamp(difficulty, 0.0, 1.0);
  double layers = 2.0 + 6.0 * difficulty;
  s.layers = std::min(8, static_cast<int>(layers));
  s.falloff = static_cast<float>(0.6 - 0.55 * (layers - s.layers));
  return s;
}

struct Made {
  int level = 0;
  rules::LevelConfig config;
  double rate = 0;
  double target = 0;
  int positions = 0, layers = 0, kinds = 0;
};

bool Acceptable(const rules::LevelConfig& config, int level) {
  return rules::ValidateLevelConfig(config, level).empty() && rules::CheckLevelLayout(config).empty();
}

Made MakeOne(int level, int draws, int checkDraws) {
  Made best;
  best.level = level;
  best.target = TargetRate(level);
  const double floor = level <= 5 ? 0.97 : 0.25;  // a margin over 95 % and 20 % for the check
  const double tol = 0.04;
  double bestMiss = 1e9;
  // Rounds of bisection over the difficulty, each round with one outline.
  for (int round = 0; round < 6 && bestMiss > tol; ++round) {
    const uint32_t seed = Mix(static_cast<uint32_t>(level) * 7919u, static_cast<uint32_t>(round));
    double lo = 0, hi = 1, d = 0.5;
    for (int step = 0; step < (level <= 5 ? 1 : 7); ++step) {
      auto config = leveltool::MakeLevel(ShapeFor(level, d, seed));
      if (!Acceptable(config, level)) break;
      double rate = WinRate(config, level, draws, 0);
      double miss = level <= 5 ? (rate >= floor ? 0.0 : 1.0 - rate) : std::fabs(rate - best.target);
      if (rate < floor) miss += 10.0;
      if (miss < bestMiss) {
        bestMiss = miss;
        best.config = config;
      }
      if (miss <= tol) break;
      (rate > best.target ? lo : hi) = d;
      d = (lo + hi) / 2;
    }
  }
  // The report's figure comes from fresh draws, not from the ones the search picked the board by.
  best.rate = WinRate(best.config, level, checkDraws, 1);
  best.positions = best.config.PositionCount();
  best.layers = static_cast<int>(best.config.levelPos.size());
  best.kinds = rules::KindCountFor(best.positions);
  return best;
}

int Survey(int level, int draws) {
  std::printf("level %d: positions layers winrate\n", level);
  for (int positions = 36; positions <= 186; positions += 15)
    for (int layers = 2; layers <= 8; layers += 2) {
      LevelShape s{positions, layers, 11};
      auto config = leveltool::MakeLevel(s);
      std::printf("%4d %2d %5.2f %s\n", config.PositionCount(), static_cast<int>(config.levelPos.size()),
                  WinRate(config, level, draws, 0), Acceptable(config, level) ? "" : "(breaks a rule)");
      std::fflush(stdout);
    }
  return 0;
}

std::string Report(const std::vector<Made>& made, const Options& o) {
  std::ostringstream r;
  r << "# Levels and their bot win rates\n\n"
    << "Made by `leveltool --levels " << o.levels << " --draws " << o.draws << " --check-draws " << o.checkDraws
    << "` (tools/leveltool). The search tried boards with " << o.draws << " games each; the win rate below comes from "
    << o.checkDraws << " further games of the chosen board by the bot, every game with its own kind draw and shuffle, under the game's own rules "
       "(kind assignment, cover test, tray insertion, loss and matching from src/game/rules), without props. "
       "Levels 1 to 5 win when the board is empty; from level 6 on when every butterfly has been freed.\n\n"
    << "The curve: levels 1 to 5 at least 95 %; from level 6 a rising sawtooth of ten levels per tooth, the target "
       "falling 4 points per level inside a tooth and each tooth starting 1.2 points lower than the last, never "
       "below 30 %; the search looks for a board within 4 points of its target and refuses any below 25 % (97 % on levels 1 to 5).\n\n"
    << "| level | positions | layers | kinds | target | bot win rate |\n|---:|---:|---:|---:|---:|---:|\n";
  char line[160];
  for (const auto& m : made) {
    std::snprintf(line, sizeof line, "| %d | %d | %d | %d | %.0f %% | %.1f %% |\n", m.level, m.positions, m.layers, m.kinds,
                  m.target * 100, m.rate * 100);
    r << line;
  }
  return r.str();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") o.out = next();
    else if (a == "--report") o.report = next();
    else if (a == "--levels") o.levels = std::stoi(next());
    else if (a == "--draws") o.draws = std::stoi(next());
    else if (a == "--check-draws") o.checkDraws = std::max(200, std::stoi(next()));
    else if (a == "--threads") o.threads = std::stoi(next());
    else if (a == "--survey") o.survey = std::stoi(next());
    else {
      std::cerr << "unknown option " << a << "\n";
      return 2;
    }
  }
  if (o.survey) return Survey(o.survey, o.draws);
  if (o.report.empty()) o.report = o.out + "/levels-report.md";
  std::filesystem::create_directories(o.out);

  std::vector<Made> made(static_cast<size_t>(o.levels));
  std::atomic<int> nextLevel{1};
  std::mutex printLock;
  int threads = o.threads > 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int level; (level = nextLevel++) <= o.levels;) {
        Made m = MakeOne(level, o.draws, o.checkDraws);
        std::lock_guard<std::mutex> lock(printLock);
        std::printf("level %3d: %3d positions, %d layers, win %.1f%% (target %.0f%%)\n", level, m.positions, m.layers,
                    m.rate * 100, m.target * 100);
        std::fflush(stdout);
        made[static_cast<size_t>(level - 1)] = std::move(m);
      }
    });
  for (auto& t : pool) t.join();

  for (const auto& m : made) {
    std::ofstream f(o.out + "/" + std::to_string(m.level), std::ios::binary);
    f << rules::WriteLevelConfig(m.config);
  }
  std::ofstream(o.report, std::ios::binary) << Report(made, o);
  std::printf("wrote %d levels to %s and the report to %s\n", o.levels, o.out.c_str(), o.report.c_str());
  return 0;
}
