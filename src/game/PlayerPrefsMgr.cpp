/*
 * Stores text and numbers encrypted in the preference store, with a cache in front. The
 * constructor obtains a key pair from the folder's key file, or makes one, and InitCrypto turns it
 * into the bytes the cipher uses. Numbers become text and take the same path as strings: SetString
 * fills the cache and writes the encrypted entry, TryGetString asks the cache first and deciphers
 * only on a miss. Entries are readable only with the pair that wrote them, so the key file must
 * outlive them.
 */
#include "game/PlayerPrefsMgr.h"

#include "engine/WholeFile.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Utf16.h"
#include "engine/crypto/Crypto.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"

namespace fs = std::filesystem;
namespace crypto = engine::crypto;
using engine::Preferences;

namespace {

constexpr size_t kKeyLength = 32;
constexpr size_t kIvLength = 16;

// Null until the first Instance() and again after DestroyInstance().
std::unique_ptr<PlayerPrefsMgr>& Shared() {
  static std::unique_ptr<PlayerPrefsMgr> instance;
  return instance;
}

std::string StoreFolder() {
  const std::string& db = Preferences::Store().path();
  return db.empty() ? std::string() : fs::path(db).parent_path().string();
}

// The 32 characters are used directly as the 32 key bytes of AES-256, so a text of another length
// cannot serve as a key.
bool IsKeyText(const std::string& s) {
  if (s.size() != kKeyLength) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c)) return false;
  return true;
}

bool IsIvText(const std::string& s) {
  auto iv = crypto::Base64Decode(s);
  return iv && iv->size() == kIvLength;
}

// Throws when the generator fails, so the buffer is never returned unfilled.
crypto::Bytes RandomBytes(size_t n) {
  crypto::Bytes out(n);
  if (RAND_bytes(out.data(), static_cast<int>(n)) != 1) throw crypto::CryptoError("no random bytes available");
  return out;
}

// 32 letters and digits, drawn without bias: bytes past the largest multiple of 62 are redrawn.
std::string RandomKeyText() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // 256 % 62 is 8, so the limit is 248, or 4 times 62, and each character is reached by exactly
  // four byte values. Without the limit the first eight letters would come up more often.
  constexpr unsigned kLimit = 256 - 256 % 62;
  std::string out;
  while (out.size() < kKeyLength)
    for (uint8_t b : RandomBytes(64))
      if (b < kLimit && out.size() < kKeyLength) out.push_back(kAlphabet[b % 62]);
  return out;
}

struct KeyPair {
  std::string key;
  std::string iv;
};

// Expects the key on the first line and the Base64 IV on the second. A file that cannot be opened
// and one with bad contents give the same empty result.
std::optional<KeyPair> ReadKeyFile(const fs::path& file) {
  std::ifstream in(file);
  KeyPair p;
  if (!in || !std::getline(in, p.key) || !std::getline(in, p.iv)) return std::nullopt;
  if (!IsKeyText(p.key) || !IsIvText(p.iv)) return std::nullopt;
  return p;
}

// Whole or not at all, owner-only, and never over a key file that appeared meanwhile (another
// start made it first).
bool WriteKeyFile(const fs::path& file, const KeyPair& p) {
  const engine::WholeFileResult r = engine::WriteWholeFile(file.string(), p.key + "\n" + p.iv + "\n", {0600, false});
  errno = r.error;
  return bool(r);
}

KeyPair NewKeyPair() { return {RandomKeyText(), crypto::Base64Encode(RandomBytes(kIvLength))}; }

// The installation's pair: the one on file, else a new one put on file.
KeyPair LoadOrMakeKeyPair(const std::string& folder) {
  // With no folder the pair lives only in memory, so entries written in this run cannot be
  // deciphered by the next.
  if (folder.empty()) {
    LOG::Warn("加密存储：没有可写目录，本次运行使用临时密钥", false);
    return NewKeyPair();
  }
  const fs::path file = fs::path(folder) / PlayerPrefsMgr::kKeyFileName;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    if (auto p = ReadKeyFile(file)) {
      ::chmod(file.c_str(), 0600);
      return *p;
    }
    // Entries made with the lost pair cannot be read again; keep the damaged file for a look.
    const fs::path aside = file.string() + ".damaged";
    // The damaged file has to move away first, because WriteKeyFile does not replace an existing
    // file.
    fs::rename(file, aside, ec);
    LOG::Error("加密存储：密钥文件损坏，已移到 " + aside.filename().string() + "，重新生成", false);
  }
  KeyPair made = NewKeyPair();
  if (WriteKeyFile(file, made)) return made;
  // Adopting the other start's pair matters: two processes keeping different pairs could not read
  // each other's entries.
  if (auto p = ReadKeyFile(file)) return *p;  // another start made it first
  LOG::Warn(std::string("加密存储：无法写入密钥文件(") + std::strerror(errno) + ")，本次运行使用临时密钥", false);
  return made;
}

// The whole text must be a number in range: "12" gives 12, while "12a", "+12", " 12", an empty
// text or an overflow gives 0. The result does not depend on the locale.
template <class T>
T ParseWhole(const std::string& text) {
  T v{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && ptr == end ? v : T{};
}

// For a float this writes the shortest text that reads back as the same value, such as 0.1 for
// 0.1f.
template <class T>
std::string NumberText(T v) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

// A change of folder destroys the old object with its cache, so a reference must not be kept
// across a switch of store.
PlayerPrefsMgr& PlayerPrefsMgr::Instance() {
  auto& s = Shared();
  const std::string folder = StoreFolder();
  if (!s || s->folder() != folder) s = std::make_unique<PlayerPrefsMgr>(folder);
  return *s;
}

void PlayerPrefsMgr::DestroyInstance() { Shared().reset(); }

PlayerPrefsMgr::PlayerPrefsMgr(const std::string& folder) : folder_(folder) {
  KeyPair p = LoadOrMakeKeyPair(folder);
  m_KEY = std::move(p.key);
  m_IV = std::move(p.iv);
  InitCrypto();
}

void PlayerPrefsMgr::InitCrypto() {
  m_Bytes = crypto::ToBytes(m_KEY);
  m_RgbIV = crypto::Base64Decode(m_IV).value_or(crypto::Bytes(kIvLength, 0));
}

std::string PlayerPrefsMgr::GetHash(const std::string& key) const { return crypto::Md5Hex(key); }

// Zero padding does not record the length of the text, so "abc" fills a 16-byte block with 13
// zeros that Decrypt must strip.
std::string PlayerPrefsMgr::Encrypt(const std::string& rawString) const {
  return crypto::Base64Encode(
      crypto::AesCbcEncrypt(m_Bytes, m_RgbIV, crypto::ToBytes(rawString), crypto::Padding::Zero));
}

std::optional<std::string> PlayerPrefsMgr::Decrypt(const std::string& encString) const {
  auto cipher = crypto::Base64Decode(encString);
  if (!cipher || cipher->size() % kIvLength != 0) return std::nullopt;
  // Padding is left in place here so that the check below can examine it.
  std::string plain = crypto::ToString(crypto::AesCbcDecrypt(m_Bytes, m_RgbIV, *cipher, crypto::Padding::None));
  // Zero padding leaves zeros only after the first zero of the last block; another key or an
  // edited entry leaves noise there, and noise is almost never UTF-8.
  if (plain.size() >= kIvLength) {
    const size_t last = plain.size() - kIvLength;
    // The search starts at the last block: for "abc" it stops at index 3 and everything after must
    // be zero. A text that fills the block exactly has no zero and passes.
    const size_t zero = plain.find('\0', last);
    if (zero != std::string::npos && plain.find_first_not_of('\0', zero) != std::string::npos) return std::nullopt;
  }
  // The zero padding, and with it any NUL the value itself ended in.
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  for (size_t pos = 0; pos < plain.size();) {
    const size_t at = pos;
    // DecodeUtf8 moves pos forward and returns U+FFFD for malformed bytes. That character may also
    // be real text, so its own three-byte encoding is accepted.
    if (engine::DecodeUtf8(plain, pos) == U'\uFFFD' && plain.compare(at, 3, "\xEF\xBF\xBD") != 0) return std::nullopt;
  }
  return plain;
}

void PlayerPrefsMgr::SetString(const std::string& key, const std::string& value) {
  std::optional<std::string> old;
  if (auto it = _prefDict.find(key); it != _prefDict.end()) old = it->second;
  // The old value is captured before the cache changes. An empty `old` means the key was not
  // cached, and undoing then erases it so the next read goes back to the store.
  Preferences::OnUndo([this, key, old] {
    if (old) _prefDict[key] = *old;
    else _prefDict.erase(key);
  });
  _prefDict[key] = value;
  Preferences::SetString(GetHash(key), Encrypt(value));
}

std::optional<std::string> PlayerPrefsMgr::TryGetString(const std::string& key) {
  if (auto it = _prefDict.find(key); it != _prefDict.end()) return it->second;
  const std::string entry = GetHash(key);
  if (!Preferences::HasKey(entry)) return std::nullopt;
  auto plain = Decrypt(Preferences::GetString(entry));
  if (plain) _prefDict[key] = *plain;
  return plain;
}

// The default is cached but not stored. After GetString(k, "a") finds nothing, GetString(k, "b")
// also returns "a", and TryGetString finds "a" while HasKey stays false. Caching also keeps the
// warning from repeating on each read.
std::string PlayerPrefsMgr::GetString(const std::string& key, const std::string& defaultValue) {
  if (auto value = TryGetString(key)) return *value;
  if (HasKey(key)) LOG::Warn("加密存储：条目无法解密，按不存在处理:" + key, false);
  _prefDict[key] = defaultValue;
  return defaultValue;
}

void PlayerPrefsMgr::SetInt(const std::string& key, int value) { SetString(key, NumberText(value)); }
void PlayerPrefsMgr::SetLong(const std::string& key, int64_t value) { SetString(key, NumberText(value)); }
void PlayerPrefsMgr::SetFloat(const std::string& key, float value) { SetString(key, NumberText(value)); }

// The default travels as text too and is cached like any other. A stored "1.5" read as an int
// gives 0, since the parse stops at the point.
int PlayerPrefsMgr::GetInt(const std::string& key, int defaultValue) {
  return ParseWhole<int>(GetString(key, NumberText(defaultValue)));
}
int64_t PlayerPrefsMgr::GetLong(const std::string& key, int64_t defaultValue) {
  return ParseWhole<int64_t>(GetString(key, NumberText(defaultValue)));
}
float PlayerPrefsMgr::GetFloat(const std::string& key, float defaultValue) {
  return ParseWhole<float>(GetString(key, NumberText(defaultValue)));
}

bool PlayerPrefsMgr::HasKey(const std::string& key) const { return Preferences::HasKey(GetHash(key)); }
void PlayerPrefsMgr::SaveRecord() { Preferences::Save(); }
void PlayerPrefsMgr::CleanRecord() { Preferences::DeleteAll(); }
