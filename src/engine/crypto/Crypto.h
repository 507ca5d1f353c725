#pragma once
// Ciphers, digests and encodings over OpenSSL: AES-CBC, DES-ECB, MD5, Base64. Keys are always
// passed in by the caller; none is kept here.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

class CryptoError : public std::runtime_error {
 public:
  explicit CryptoError(const std::string& what) : std::runtime_error(what) {}
};

// None: the data must be whole blocks. Zero: the last block is filled with zero bytes (nothing is
// added to data that already ends on a block, and empty data stays empty); on decrypting, zero
// padding is left in place because it cannot be told from data. Pkcs7: standard, checked on decrypt.
enum class Padding { None, Zero, Pkcs7 };

Bytes ToBytes(std::string_view s);
std::string ToString(const Bytes& b);

// Key of 16, 24 or 32 bytes (AES-128/192/256), IV of 16. Throws CryptoError on a bad key, IV,
// length or padding.
Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Padding padding);
Bytes AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Padding padding);

// Key of 8 bytes. DES lives in OpenSSL 3's legacy provider, which is loaded on first use beside the
// default one.
Bytes DesEcbEncrypt(const Bytes& key, const Bytes& plain, Padding padding);
Bytes DesEcbDecrypt(const Bytes& key, const Bytes& cipher, Padding padding);

Bytes Md5(std::span<const uint8_t> data);
Bytes Sha256(const Bytes& data);
// The CRC-32 of zip and PNG (zlib's).
uint32_t Crc32(std::span<const uint8_t> data);
// 32 lower-case hexadecimal digits of the UTF-8 bytes.
std::string Md5Hex(std::string_view text);
// Two hexadecimal digits a byte, lower case unless asked otherwise.
std::string Hex(std::span<const uint8_t> b, bool upperCase = false);
// 64 lower-case hexadecimal digits.
std::string Sha256Hex(const Bytes& data);

// Standard alphabet with "=" padding.
std::string Base64Encode(const Bytes& data);
// Nullopt for text that is not Base64 (white space is not accepted either).
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
