/*
 * Reads, checks and writes level files, and chooses which file a level number uses.
 * ParseLevelConfig trims the text, parses it, maps it through the schemas and runs
 * ValidateLevelConfig, so a config reaches the caller only when it has no problem; otherwise the
 * result carries an error text. WriteLevelConfig goes the other way without checking.
 * FindLastLevelFile finds a last file number of the kind LevelFileNumber needs to map higher
 * levels back onto existing files.
 */
#include "game/rules/LevelConfig.h"

#include <cmath>
#include <sstream>

#include "engine/json/JsonRecord.h"

namespace rules {

namespace {

const engine::JsonSchema<LevelPos>& PosSchema() {
  // Built on the first call and then reused by every later parse.
  static const auto schema =
      engine::JsonSchema<LevelPos>().Field("RootItemP", &LevelPos::RootItemP).Field("ItemsP", &LevelPos::ItemsP);
  return schema;
}

const engine::JsonSchema<LevelConfig>& ConfigSchema() {
  static const auto schema =
      engine::JsonSchema<LevelConfig>().Field("RootP", &LevelConfig::RootP).List("levelPos", &LevelConfig::levelPos, PosSchema());
  return schema;
}

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

void WriteNumber(std::ostringstream& out, float v) {
  // Whole numbers are written without a fraction, 120 instead of 120.0. Others go through the JSON
  // library, which widens them to double, so 0.1f comes out as 0.10000000149011612.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e7f) {
    out << static_cast<long>(v);
  } else {
    out << nlohmann::json(v).dump();
  }
}

void WriteList(std::ostringstream& out, const std::vector<float>& v) {
  out << '[';
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out << ',';
    WriteNumber(out, v[i]);
  }
  out << ']';
}

bool AllFinite(const std::vector<float>& v) {
  for (float f : v)
    if (!std::isfinite(f)) return false;
  return true;
}

}  // namespace

int LevelConfig::PositionCount() const {
  size_t n = 0;
  for (const auto& layer : levelPos) n += layer.ItemsP.size();
  return static_cast<int>(n);
}

// Collects every problem instead of stopping at the first, so an author can mend a file in one go.
// Layers and positions are counted from 0 in these texts, whereas CheckLevelLayout counts layers
// from 1.
std::vector<std::string> ValidateLevelConfig(const LevelConfig& config, int level) {
  std::vector<std::string> problems;
  bool finite = AllFinite(config.RootP);
  for (const auto& layer : config.levelPos) {
    finite = finite && AllFinite(layer.RootItemP);
    for (const auto& p : layer.ItemsP) finite = finite && AllFinite(p);
  }
  if (!finite) problems.push_back("a number is out of range");
  if (config.RootP.size() < 3) problems.push_back("RootP needs 3 numbers, has " + std::to_string(config.RootP.size()));
  if (config.levelPos.empty()) problems.push_back("levelPos has no layer");
  for (size_t k = 0; k < config.levelPos.size(); ++k) {
    const auto& layer = config.levelPos[k];
    std::string where = "levelPos[" + std::to_string(k) + "]";
    if (layer.RootItemP.size() < 3)
      problems.push_back(where + ".RootItemP needs 3 numbers, has " + std::to_string(layer.RootItemP.size()));
    for (size_t p = 0; p < layer.ItemsP.size(); ++p) {
      if (layer.ItemsP[p].size() < 2)
        problems.push_back(where + ".ItemsP[" + std::to_string(p) + "] needs 2 numbers, has " +
                           std::to_string(layer.ItemsP[p].size()));
    }
  }
  // A tile off the screen can never be tapped, so its level could never be won.
  if (finite && config.RootP.size() >= 3) {
    for (size_t k = 0; k < config.levelPos.size(); ++k) {
      const auto& layer = config.levelPos[k];
      // A list that is too short has been reported above; skipping it here keeps the indexes below
      // in range.
      if (layer.RootItemP.size() < 3) continue;
      for (size_t p = 0; p < layer.ItemsP.size(); ++p) {
        if (layer.ItemsP[p].size() < 2) continue;
        // Adding in double keeps the sum of large floats from overflowing.
        const double x = double(config.RootP[0]) + layer.RootItemP[0] + layer.ItemsP[p][0];
        const double y = double(config.RootP[1]) + layer.RootItemP[1] + layer.ItemsP[p][1];
        if (std::fabs(x) > kBoardHalfWidth || std::fabs(y) > kBoardHalfHeight) {
          std::ostringstream where;
          where << "levelPos[" << k << "].ItemsP[" << p << "] lies off the board at (" << x << ", " << y << ")";
          problems.push_back(where.str());
        }
      }
    }
  }
  int n = config.PositionCount();
  // The test for less than 3 is needed for an empty board, since 0 % 3 is 0 as well.
  if (n < 3 || n % 3 != 0) problems.push_back(std::to_string(n) + " positions is not a positive multiple of 3");
  // From level 6 on, GetItemType takes butterfly kinds from the second triple onwards, so one
  // triple would leave none to take.
  if (level >= 6 && n < 6) problems.push_back("level " + std::to_string(level) + " needs at least 6 positions, has " + std::to_string(n));
  return problems;
}

LevelParseResult ParseLevelConfig(const std::string& text, int level) {
  LevelParseResult result;
  LevelConfig config;
  try {
    nlohmann::json j = engine::ParseJson(Trim(text));
    if (!j.is_object()) {
      result.error = "the level file is not a JSON object";
      return result;
    }
    config = ConfigSchema().FromValue(j);
  } catch (const engine::JsonError& e) {
    // Parse and schema errors become text in the result, so a caller checks one place for both bad
    // JSON and bad content.
    result.error = e.what();
    return result;
  } catch (const nlohmann::json::exception& e) {
    result.error = e.what();
    return result;
  }
  auto problems = ValidateLevelConfig(config, level);
  if (!problems.empty()) {
    for (size_t i = 0; i < problems.size(); ++i) result.error += (i ? "; " : "") + problems[i];
    return result;
  }
  result.config = std::move(config);
  return result;
}

std::string WriteLevelConfig(const LevelConfig& config) {
  std::ostringstream out;
  out << "{\"RootP\":";
  WriteList(out, config.RootP);
  out << ",\n \"levelPos\":[\n";
  for (size_t k = 0; k < config.levelPos.size(); ++k) {
    const auto& layer = config.levelPos[k];
    out << "  {\"RootItemP\":";
    WriteList(out, layer.RootItemP);
    out << ",\"ItemsP\":[";
    for (size_t p = 0; p < layer.ItemsP.size(); ++p) {
      if (p) out << ',';
      WriteList(out, layer.ItemsP[p]);
    }
    // JSON allows no comma after the last element, so the last layer goes without.
    out << "]}" << (k + 1 < config.levelPos.size() ? "," : "") << '\n';
  }
  out << " ]}\n";
  return out.str();
}

int LevelFileNumber(int level, int lastFile, int block) {
  if (lastFile <= 0 || level <= lastFile) return level;
  // Levels past the last file cycle through the final block. With 100 files and a block of 20,
  // start is 81: level 101 uses file 81, 120 uses 100 and 121 uses 81 again. A block larger than
  // the file count cycles through all files.
  int start = std::max(1, lastFile - std::max(1, block) + 1);
  int length = lastFile - start + 1;
  return start + (level - lastFile - 1) % length;
}

std::string LevelFilePath(int fileNumber) { return "Data/" + std::to_string(fileNumber); }

// Doubles the probe until a file is absent, then halves the gap. If 6 is the last file, 2 and 4
// exist and 8 does not; then 6 exists, 7 does not, and 6 is returned. The files must be numbered
// from 1 without gaps, or the search can settle on the wrong one.
int FindLastLevelFile(const std::function<bool(int)>& exists) {
  if (!exists(1)) return 0;
  int lo = 1, hi = 2;  // exists(lo) holds; grow hi until it fails
  while (exists(hi)) {
    lo = hi;
    // Doubling once more from 2^30 would overflow an int.
    if (hi > (1 << 29)) return hi;
    hi *= 2;
  }
  while (hi - lo > 1) {
    int mid = lo + (hi - lo) / 2;
    (exists(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace rules
