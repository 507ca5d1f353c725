#pragma once
// Packs resource files into asset archives and writes their manifest: one archive per plan entry,
// stored under a name made from its file name, and the manifest archive "e0868074" listing them
// with their check values. The packing tool and the tests share it.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AbPacker {
 public:
  static inline const std::string kManifestName = "e0868074";

  struct Archive {
    std::string filename;  // "assets/bundle/role.ab"
    std::vector<std::pair<std::string, std::filesystem::path>> assets;  // asset name, source file
    std::vector<std::string> dependencies;
  };
  struct Result {
    std::string manifestSha256;  // for the shipped settings
    std::vector<std::pair<std::string, std::string>> stored;  // file name, stored name
  };

  // The stored name of an archive: eight hexadecimal digits of its lower-cased file name's SHA-256.
  static std::string HashName(const std::string& filename);
  // The archive entry type of a source file, by its ending.
  static std::string EntryType(const std::filesystem::path& source);

  // Writes the archives and the manifest into `outDir`; none with the reason on a missing source.
  static std::optional<Result> Pack(const std::vector<Archive>& plan, const std::filesystem::path& outDir,
                                    std::string& error);
  // Reads a plan: lines "archive <file name>", then "asset <asset name> <source>" and
  // "depends <file name>" for the archive above; sources are relative to `baseDir`; "#" starts a
  // comment. None with the line's number and reason.
  static std::optional<std::vector<Archive>> ReadPlan(const std::string& text, const std::filesystem::path& baseDir,
                                                      std::string& error);
};
