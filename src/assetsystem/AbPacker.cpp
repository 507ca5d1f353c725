/*
 * Builds archive files and the manifest that describes them. ReadPlan turns plan text into a list
 * of archives; Pack then builds and writes each one, collects its names, dependencies and check
 * values in a config, and writes that config last as an archive of its own. Pack normalizes
 * archive, asset and dependency names alike, so that they match each other. Both report failure as
 * an empty optional with the reason in error.
 */
#include "assetsystem/AbPacker.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "assetsystem/ABLoader.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "engine/AsciiCase.h"
#include "engine/crypto/Crypto.h"
#include "engine/media/AssetArchive.h"

namespace {

bool WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends up here as false, because writing to an unopened stream fails.
  return static_cast<bool>(out);
}

}  // namespace

std::string AbPacker::HashName(const std::string& filename) {
  // The stored name is the first 8 hex digits of the hash of the normalized name, so it stays the
  // same when the contents change.
  return engine::crypto::Sha256Hex(engine::crypto::ToBytes(AbUtility::NormalizerAbName(filename))).substr(0, 8);
}

std::string AbPacker::EntryType(const std::filesystem::path& source) {
  std::string ext = source.extension().string();
  // Lower-cased first, so "Logo.PNG" is a Texture2D like "logo.png".
  for (char& c : ext) c = engine::AsciiLower(c);
  if (ext == ".png") return "Texture2D";
  if (ext == ".wav" || ext == ".ogg") return "AudioClip";
  if (ext == ".txt" || ext == ".json" || ext == ".lua" || ext == ".prefab" || ext == ".asset") return "TextAsset";
  return "bytes";
}

std::optional<AbPacker::Result> AbPacker::Pack(const std::vector<Archive>& plan, const std::filesystem::path& outDir,
                                               std::string& error) {
  std::error_code ec;
  // The error code keeps this from throwing; a directory that could not be made shows up as a
  // failed write below.
  std::filesystem::create_directories(outDir, ec);
  AbResConfig config;
  config.fileHashName = kManifestName;
  Result result;
  for (const auto& a : plan) {
    engine::AssetArchiveBuilder builder;
    auto item = std::make_shared<AbResItem>();
    item->filename = AbUtility::NormalizerAbName(a.filename);
    item->fileHashName = HashName(a.filename);
    for (const auto& [name, source] : a.assets) {
      std::ifstream in(source, std::ios::binary);
      if (!in) {
        error = "missing source " + source.string() + " for " + name;
        // Stopping here leaves the archives already written in outDir, but writes no manifest for
        // them.
        return std::nullopt;
      }
      const std::string assetName = AbUtility::NormalizerAbName(name);
      builder.Add(assetName, EntryType(source),
                  std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
      item->assetNames.push_back(assetName);
    }
    for (const auto& d : a.dependencies) item->dependencyList.push_back(AbUtility::NormalizerAbName(d));
    const std::vector<uint8_t> bytes = builder.Build();
    // Both check values cover the finished archive bytes, which ArchiveFetch::Open compares on
    // loading. Changing the bytes after this point would make the archive be refused.
    item->crc = ArchiveFetch::Crc32(bytes);
    item->sha256 = engine::crypto::Sha256Hex(bytes);
    if (!WriteFile(outDir / item->fileHashName, bytes)) {
      error = "cannot write " + (outDir / item->fileHashName).string();
      return std::nullopt;
    }
    // This must come before the move below, which leaves item null.
    result.stored.emplace_back(item->filename, item->fileHashName);
    config.abConfItems.push_back(std::move(item));
  }
  const std::string text = config.Serialize();
  engine::AssetArchiveBuilder manifest;
  manifest.Add("abresconfig", AbResConfig::kEntryType, std::vector<uint8_t>(text.begin(), text.end()));
  const std::vector<uint8_t> bytes = manifest.Build();
  if (!WriteFile(outDir / kManifestName, bytes)) {
    error = "cannot write the manifest into " + outDir.string();
    return std::nullopt;
  }
  // The manifest has no entry in the config for its own hash, so the caller receives it here.
  result.manifestSha256 = engine::crypto::Sha256Hex(bytes);
  return result;
}

std::optional<std::vector<AbPacker::Archive>> AbPacker::ReadPlan(const std::string& text,
                                                                 const std::filesystem::path& baseDir,
                                                                 std::string& error) {
  std::vector<Archive> plan;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Everything from '#' on is dropped, even in mid-line, so a name or path cannot contain that
    // character.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb, a, b, extra;
    // A blank or comment-only line is skipped but still counted, so error messages give the true
    // line number.
    if (!(words >> verb)) continue;
    // Absent words stay empty, so the tests below check the word count too. "asset logo
    // img/logo.png" fills a and b and leaves extra empty, while "archive ui x" fills b and is
    // rejected. Words split at white space, so paths cannot contain spaces.
    words >> a >> b >> extra;
    const bool needsArchive = verb == "asset" || verb == "depends";
    std::string why;
    if (verb == "archive" && !a.empty() && b.empty())
      plan.push_back({a, {}, {}});
    else if (needsArchive && plan.empty())
      why = verb + " before any archive";
    else if (verb == "asset" && !b.empty() && extra.empty())
      plan.back().assets.emplace_back(a, baseDir / b);
    else if (verb == "depends" && !a.empty() && b.empty())
      plan.back().dependencies.push_back(a);
    else
      why = "not understood: " + line;
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
  }
  return plan;
}
