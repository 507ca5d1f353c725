/*
 * Picks a quality level of 0, 1 or 2 from memory size, GPU name and device model. checkGPU_Android
 * splits the lowered name, chooses a GPU family by its leading words and passes the words after
 * the first to that family's method, which looks for a model number or a known word. Little memory
 * or an unknown family gives 2. check_Android then lets checkDevice_Android overwrite the level
 * for a few listed models.
 */
#include "framework/DetectRenderQuality.h"

#include <cctype>
#include <charconv>

#include "engine/Application.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Blanks, "+", "-" and ":" separate the words of a GPU name; empty words are dropped.
std::vector<std::string> Split(const std::string& name) {
  std::vector<std::string> out;
  std::string word;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '+' || c == '-' || c == ':') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// The whole string must be a number, apart from blanks around it: " 42 " gives 42, while "8x" or a
// value too big for int fails and leaves val at 0.
bool DetectRenderQuality::TryGetInt(int& val, const std::string& str) {
  val = 0;
  size_t b = str.find_first_not_of(" \t\r\n\v\f");
  if (b == std::string::npos) return false;
  size_t e = str.find_last_not_of(" \t\r\n\v\f") + 1;
  const char* first = str.data() + b;
  const char* last = str.data() + e;
  if (*first == '+') {  // from_chars takes a minus only
    ++first;
    // Without this test "+-5" would pass as -5.
    if (first == last || *first == '-') return false;
  }
  int v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v, 10);
  if (ec != std::errc() || ptr != last) return false;
  val = v;
  return true;
}

int DetectRenderQuality::check_Android() {
  int q = checkGPU_Android(engine::SystemInfo::graphicsDeviceName);
  checkDevice_Android(q);
  return q;
}

int DetectRenderQuality::checkGPU_Android(const std::string& gpuName) {
  if (engine::SystemInfo::systemMemorySize < 1500) return 2;
  std::vector<std::string> pieces = Split(Lower(gpuName));
  // The empty test comes first because pieces[0] does not exist for a blank name.
  if (pieces.empty() || Contains(pieces[0], "vivante")) return 2;
  const std::string& first = pieces[0];
  std::vector<std::string> rest(pieces.begin() + 1, pieces.end());
  if (first == "adreno") return Adreno(rest);
  if (first == "powervr" || first == "imagination" || first == "sgx") return PowerVR(rest);
  // For "arm mali-t628" the word "mali" stays in rest; Mali skips it because it is no number.
  if (first == "arm" || first == "mali" || (pieces.size() > 1 && pieces[1] == "mali")) return Mali(rest);
  if (first == "tegra" || first == "nvidia") return Tegra(rest);
  return 2;
}

int DetectRenderQuality::Adreno(const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces) {
    int n = 0;
    // Words such as "(tm)" are passed over, and the first number decides. Levels do not follow the
    // number steadily: 330 to 399 gives 0, 400 to 419 gives 1, and 420 upward gives 0 again.
    if (!TryGetInt(n, p)) continue;
    if (n < 320) return 2;
    if (n < 330) return 1;
    if (n < 400) return 0;
    if (n < 420) return 1;
    return 0;
  }
  return 2;
}

int DetectRenderQuality::PowerVR(const std::vector<std::string>& pieces) {
  // Set once the word "sgx" is seen; later words are then read as SGX numbers instead of G-series
  // names.
  bool series5 = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string& p = pieces[i];
    if (p == "rogue") return 0;
    if (p == "sgx") {
      series5 = true;
      continue;
    }
    if (series5) {
      int n = 0;
      bool multiCore = false;
      // "544mp2" holds both parts, giving 544 and multi-core, so level 1. For "544 mp2" the branch
      // below searches the following words for "mp". A plain "544" gives 2.
      if (size_t mp = p.find("mp", 1); mp != std::string::npos) {
        multiCore = true;
        if (!TryGetInt(n, p.substr(0, mp))) n = 0;
      } else if (TryGetInt(n, p)) {
        for (size_t j = i + 1; j < pieces.size() && !multiCore; ++j) multiCore = Contains(Lower(pieces[j]), "mp");
      }
      if (n <= 0) continue;  // still reading the series-5 words
      if (n < 544) return 2;
      if (n == 544) return multiCore ? 1 : 2;
      return 1;
    }
    if (p.size() > 4 && p[0] == 'g') {
      // Digits start after one or two letters: "g6430" reads as 6430 and gives 0, "gx6250" reads
      // as 6250 and gives 1.
      size_t at = std::isdigit(static_cast<unsigned char>(p[1])) ? 1 : 2;
      size_t end = at;
      while (end < p.size() && std::isdigit(static_cast<unsigned char>(p[end]))) ++end;
      int n = 0;
      if (end == at || !TryGetInt(n, p.substr(at, end - at))) continue;
      if (n > 6999) return 0;
      if (n < 6100) return 2;
      if (n < 6400) return 1;
      return 0;
    }
  }
  return 2;
}

int DetectRenderQuality::Mali(const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces) {
    if (p.size() <= 2) continue;
    const bool tSeries = p[0] == 't';
    const size_t start = tSeries ? 1 : 0;
    size_t mp = p.rfind("mp");
    // Drops the leading "t" and anything from "mp" on: "t760mp4" leaves 760, which gives 0. The
    // "t" also decides the level, since 760 without it gives 2.
    std::string digits = (mp != std::string::npos && mp >= 1) ? (mp >= start ? p.substr(start, mp - start) : "")
                                                              : p.substr(start);
    int n = 0;
    if (!TryGetInt(n, digits) || n <= 0) continue;
    if (n < 400) return 2;
    if (n < 500) return n == 450 ? 1 : 2;
    if (n < 700) {
      if (!tSeries) return 2;
      if (n >= 620 && n <= 627) return 1;
      if (n >= 628) return 0;
      return 2;
    }
    return tSeries ? 0 : 2;
  }
  return 2;
}

int DetectRenderQuality::Tegra(const std::vector<std::string>& pieces) {
  bool sawOld = false;
  for (const std::string& p : pieces) {
    int n = 0;
    if (TryGetInt(n, p)) {
      if (n > 3) return 0;
      if (n == 3) return 1;
      // A number below 3 does not settle it, as a later word may still give 0 or 1. With no
      // deciding word the result is 2 if such a number was seen, otherwise 1.
      sawOld = true;
    } else if (p == "k1") {
      return 0;
    }
  }
  return sawOld ? 2 : 1;
}

void DetectRenderQuality::checkDevice_Android(int& q) {
  // The match is on the full lowered model name; an unlisted model keeps the level from its GPU.
  const std::string model = Lower(engine::SystemInfo::deviceModel);
  if (model == "samsung gt-s7568i") q = 2;
  else if (model == "xiaomi 1s" || model == "xiaomi 2013022" || model == "samsung sch-i959" || model == "xiaomi mi 2a")
    q = 1;
  else if (model == "xiaomi mi 3") q = 0;
  else if (model == "xiaomi hm 1sc") q = 2;
}
