/*
 * Turns caller-given paths into real paths that lie inside a root folder, or gives nothing and a
 * reason. Both resolvers refuse ".." steps, make the root and the joined path canonical and then
 * compare the two with IsWithin. ResolveInside needs the target to exist, while TargetInside
 * accepts one still to be created; Read builds on the former and returns the bytes.
 */
#include "host/PackagedFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace host {

namespace fs = std::filesystem;

// Compares whole path parts, so "/data/app2" is not within "/data/app" although its text starts
// the same. Equal paths count as within.
bool PackagedFiles::IsWithin(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

namespace {

// Looks for a part that is exactly "..", so a name like "a..b" passes.
bool HasParentStep(const fs::path& p) {
  return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

std::optional<fs::path> PackagedFiles::ResolveInside(const std::string& root, const std::string& relative,
                                                     std::string& why, bool mustBeFile) {
  fs::path rel(relative);
  if (relative.empty()) {
    why = "empty path";
    return std::nullopt;
  }
  // Must come before the join below: joining an absolute path to the base would discard the base.
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
    why = "absolute path refused: " + relative;
    return std::nullopt;
  }
  if (HasParentStep(rel)) {
    why = "path leaving the packaged folder refused: " + relative;
    return std::nullopt;
  }
  std::error_code ec;
  fs::path base = fs::canonical(root, ec);
  if (ec || root.empty()) {
    why = "no packaged folder at " + root;
    return std::nullopt;
  }
  // Canonical resolves every symbolic link, so a link pointing out of the folder is caught here.
  fs::path full = fs::canonical(base / rel, ec);
  // Canonical fails when any part of the path does not exist, so a missing file ends here.
  if (ec) {
    why = "no packaged file " + relative;
    return std::nullopt;
  }
  if (!IsWithin(full, base)) {
    why = "path leaving the packaged folder refused: " + relative;
    return std::nullopt;
  }
  // With mustBeFile false a folder is accepted too.
  if (mustBeFile && !fs::is_regular_file(full, ec)) {
    why = "not a file: " + relative;
    return std::nullopt;
  }
  return full;
}

std::optional<Bytes> PackagedFiles::Read(const std::string& root, const std::string& relative, std::string& why) {
  auto full = ResolveInside(root, relative, why);
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) {
    why = "cannot open " + relative;
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    why = "cannot read " + relative;
    return std::nullopt;
  }
  return out;
}

std::optional<fs::path> PackagedFiles::TargetInside(const std::string& root, const std::string& path,
                                                    std::string& why) {
  std::error_code ec;
  fs::path base = fs::canonical(root, ec);
  if (ec || root.empty()) {
    why = "no writable folder at " + root;
    return std::nullopt;
  }
  fs::path p(path);
  if (path.empty() || HasParentStep(p)) {
    why = "target path refused: " + path;
    return std::nullopt;
  }
  // Weakly canonical resolves the part that exists, links included, and just normalises the rest,
  // so a new file's path can be checked.
  fs::path full = fs::weakly_canonical(p.is_absolute() ? p : base / p, ec);
  // The root itself counts as within, so it needs its own test: under "/data/files", "a/new.txt"
  // is accepted and "/data/files" is refused.
  if (ec || !IsWithin(full, base) || full == base) {
    why = "target outside the writable folder refused: " + path;
    return std::nullopt;
  }
  return full;
}

}  // namespace host
