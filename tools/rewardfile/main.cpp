// Makes the shipped reward configuration "Data/reward2": the readable source (JSON with //
// comment lines) is checked to be JSON, written compact in plain ASCII and scrambled with the
// scramble key of the game's settings file, exactly as the game unscrambles it (XOR of each
// character with the key's letter at the same place modulo the key's length, after white space is
// trimmed from both ends of the file).
//
//   rewardfile --settings resources/Config/settings.json --source reward2.jsonc --out Data/reward2.bytes
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kKeySetting = "rewardScrambleKey";

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Scramble(const std::string& text, const std::string& key) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
  return out;
}

std::string StripCommentLines(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
    out += line + "\n";
  }
  return out;
}

int Fail(const std::string& why) {
  std::cerr << "rewardfile: " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settingsPath, sourcePath, outPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--settings") settingsPath = argv[i + 1];
    else if (a == "--source") sourcePath = argv[i + 1];
    else if (a == "--out") outPath = argv[i + 1];
  }
  if (settingsPath.empty() || sourcePath.empty() || outPath.empty())
    return Fail("usage: rewardfile --settings FILE --source FILE --out FILE");

  auto settingsText = ReadFile(settingsPath);
  if (!settingsText) return Fail("cannot read " + settingsPath);
  const auto settings = nlohmann::json::parse(*settingsText, nullptr, false);
  if (!settings.is_object() || !settings.contains(kKeySetting) || !settings[kKeySetting].is_string())
    return Fail(std::string("no ") + kKeySetting + " in " + settingsPath);
  const std::string key = settings[kKeySetting].get<std::string>();
  if (key.size() != 9 || key.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
    return Fail(std::string(kKeySetting) + " must be nine lower-case letters");

  auto source = ReadFile(sourcePath);
  if (!source) return Fail("cannot read " + sourcePath);
  const auto config = nlohmann::ordered_json::parse(StripCommentLines(*source), nullptr, false);
  if (!config.is_object()) return Fail(sourcePath + " is not a JSON object");
  // Plain ASCII, so the scrambled characters are single bytes whatever the key.
  std::string json = config.dump(-1, ' ', true);

  // The game trims white space before it unscrambles, so neither end of the scrambled text may be
  // white space. Trailing spaces in the JSON scramble into letters and move the last character
  // onto another key letter; the first character is up to the key.
  std::string out = Scramble(json, key);
  for (int pad = 0; IsSpace(static_cast<unsigned char>(out.back())) && pad < 9; ++pad) {
    json += ' ';
    out = Scramble(json, key);
  }
  if (IsSpace(static_cast<unsigned char>(out.front())) || IsSpace(static_cast<unsigned char>(out.back())))
    return Fail("the scramble key turns an end of the configuration into white space; choose another key");
  if (Scramble(out, key) != json) return Fail("scrambling does not round-trip");

  if (ReadFile(outPath) == out) return 0;  // unchanged: keep the file's time
  std::ofstream o(outPath, std::ios::binary | std::ios::trunc);
  o.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!o) return Fail("cannot write " + outPath);
  return 0;
}
