#pragma once
// Where archives come from: the loader kind, the base address picked by the resource source, the
// resource hosts and the manifest digest (settings of the build, empty by default: no host is
// contacted unless one is set).
#include <optional>
#include <string>

enum class enLoadType : int { eFile = 0, eWWW = 1, eWeb = 2 };

class AbUtility {
 public:
  static inline enLoadType loadType = enLoadType::eWeb;

  struct ResourceHosts {
    std::string development, test, release;
  };
  // Read from the shipped settings on first use; tests set their own.
  static inline std::optional<ResourceHosts> hosts;
  // SHA-256 of the manifest archive, from the shipped settings on first use; tests set their own.
  static inline std::optional<std::string> manifestDigest;

  static const ResourceHosts& Hosts();
  static const std::string& ManifestDigest();
  // The largest archive body taken from a web host: the setting "archiveMaxBytes", 256 MB when it
  // is absent or not a positive whole number. Kept after the first use (tests may preset it).
  static constexpr long long kDefaultArchiveMaxBytes = 256LL << 20;
  static inline std::optional<long long> archiveMaxBytes;
  static long long ArchiveMaxBytes();
  // The base address of the archives, kept after the first use; none for an unknown source or a
  // web source whose host is not set.
  static const std::optional<std::string>& abUri();
  static int ResourceType();
  static std::string ResVersion();

  // Backslashes become "/", then lower case.
  static std::string NormalizerAbName(const std::string& assetName);
  static std::string NormalizerDir(const std::string& dir);
  static const std::string& abReadonlyPath();
  static std::string AbBuildPath();

  static void ResetForTests();
  // Kept after the first use (tests may preset it).
  static inline std::optional<std::string> _abUri;

 private:
  static inline std::optional<std::string> _abReadonlyPath;
};
