#pragma once
// String values kept in the preference store in a form its reader cannot read or match to a name:
// the entry is named by the MD5 of the caller's key (32 lower-case hex digits) and holds Base64 of
// the value's UTF-8 bytes under AES-256-CBC with zero padding. Every value read or written is
// cached for the run. The reward configuration is its only user.
//
// The key text and IV are this installation's own: made at random on its first start and kept in
// a file of their own beside the preference database, readable by the owner only. They are never
// logged. An entry that cannot be deciphered (not Base64, not whole blocks, padding that is not
// zeros, text that is not UTF-8: a lost or remade key file, an edited entry) reads as absent.
// Inside a preference transaction the cache follows the transaction: a change that does not land
// is taken back from the cache too.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayerPrefsMgr {
 public:
  static constexpr const char* kKeyFileName = "prefs_cipher.key";

  // Made on first use for the preference store's folder; a store opened in another folder (another
  // installation's data) gets a store of its own with that folder's key file.
  static PlayerPrefsMgr& Instance();
  // Drops the instance and its cache: the next Instance() starts as a new run would.
  static void DestroyInstance();

  // Reads or makes the key file in `folder`; "" keeps a key for this run only.
  explicit PlayerPrefsMgr(const std::string& folder);

  void InitCrypto();
  void Init() { InitCrypto(); }

  std::string GetHash(const std::string& key) const;
  std::string Encrypt(const std::string& rawString) const;
  // Nothing when the text is not Base64 of whole cipher blocks, or deciphers to something that is
  // not zero-padded UTF-8 text (another key, an edited entry).
  std::optional<std::string> Decrypt(const std::string& encString) const;

  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // The value, or nothing when the entry is absent or cannot be deciphered (HasKey tells which);
  // quiet, and nothing is cached for a missing value.
  std::optional<std::string> TryGetString(const std::string& key);
  void SetInt(const std::string& key, int value);
  void SetLong(const std::string& key, int64_t value);
  void SetFloat(const std::string& key, float value);
  // A text that does not parse gives 0, not the default.
  int GetInt(const std::string& key, int defaultValue = 0);
  int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
  float GetFloat(const std::string& key, float defaultValue = 0);
  // Asks the store itself; the cache is not consulted.
  bool HasKey(const std::string& key) const;
  void SaveRecord();
  // Deletes every entry of the preference store, plain ones included; the cache stays.
  void CleanRecord();

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string m_KEY;
  std::string m_IV;
  std::vector<uint8_t> m_Bytes;
  std::vector<uint8_t> m_RgbIV;
  std::map<std::string, std::string> _prefDict;
};
