/*
 * Reads the arguments once from left to right and stops at the first one it cannot use. Defaults
 * that depend on what was given are filled in after the loop, so the order of the options does not
 * matter to them. A request for help also returns nothing, with "help" as the error text, so a
 * caller must check for that before reporting a failure.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {
template <class T>
bool ToNumber(const std::string& s, T& out) {
  // The number must fill the whole text and fit T: "12x" stops before the end, and "-1" fails for
  // an unsigned T.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tilematch";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/tilematch";
  return ".tilematch";
}

std::string Usage() {
  return "usage: tilematch [--headless] [--frames N] [--seed N] [--data-dir DIR] [--resources DIR]\n"
         "                 [--screenshot FILE.png] [--input FILE] [--scene NAME]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i past the value it takes, even one that looks like an option: "--input --headless"
    // reads a file named "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v) || !ToNumber(v, o.frames) || o.frames < 0) {
        // Keeps the "needs a value" text if that was the cause, which relies on the caller passing
        // in an empty error.
        if (error.empty()) error = "--frames needs a count of 0 or more";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v) || !ToNumber(v, o.seed)) {
        if (error.empty()) error = "--seed needs a number from 0 to 4294967295";
        return std::nullopt;
      }
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(o.resourcesDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--help" || a == "-h") {
      error = "help";
      return std::nullopt;
    } else {
      error = "unknown argument: " + a;
      return std::nullopt;
    }
  }
  // An explicit "--frames 0" stays 0.
  if (o.headless && o.frames < 0) o.frames = 60;
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return o;
}

}  // namespace app
