/*
 * Wraps OpenSSL and zlib behind functions that take and return whole buffers. An encryption checks
 * the key length, pads the data and passes it to Run; a decryption checks for whole blocks, calls
 * Run and then strips the padding. The digests share one routine, and their hex forms go through
 * Hex. Failures in ciphers and digests surface as CryptoError, while Base64Decode reports bad text
 * with nullopt. The only lasting state is the pair of OpenSSL providers, loaded once when DES is
 * first used.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <memory>
#include <mutex>

namespace engine::crypto {

namespace {

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Takes the oldest queued error, then empties the queue so that leftovers cannot be blamed on a
// later, unrelated failure.
std::string OpenSslError() {
  unsigned long e = ERR_get_error();
  char buf[256] = {};
  if (e) ERR_error_string_n(e, buf, sizeof buf);
  ERR_clear_error();
  return e ? buf : "unknown error";
}

// Loading the legacy provider alone would hide the default one, so both are loaded explicitly.
void EnsureLegacyProvider() {
  static std::once_flag once;
  std::call_once(once, [] {
    OSSL_PROVIDER_load(nullptr, "default");
    // A failed load is not reported here and not tried again: it shows up in DesCipher, when the
    // fetch returns null.
    if (!OSSL_PROVIDER_load(nullptr, "legacy")) ERR_clear_error();
  });
}

// For a block of 16, 20 bytes grow to 32 under Zero or Pkcs7; Pkcs7 fills with twelve bytes of
// value 12.
Bytes Pad(const Bytes& in, size_t block, Padding p) {
  Bytes out = in;
  if (p == Padding::Zero) {
    if (out.size() % block) out.resize(out.size() + (block - out.size() % block), 0);
  } else if (p == Padding::Pkcs7) {
    // Ranges from 1 to block, never 0: data already ending on a block gains a whole extra one, so
    // Unpad always finds a count to read.
    size_t n = block - out.size() % block;
    out.insert(out.end(), n, static_cast<uint8_t>(n));
  } else if (out.size() % block) {
    throw CryptoError("data is not a whole number of " + std::to_string(block) + "-byte blocks");
  }
  return out;
}

Bytes Unpad(Bytes in, size_t block, Padding p) {
  if (p != Padding::Pkcs7) return in;
  if (in.empty()) throw CryptoError("bad padding: no data");
  size_t n = in.back();
  // The last byte is the pad count, and it must be in range before the loop below uses it to index
  // back from the end. With a block of 8, 16 bytes ending in 3, 3, 3 come back as 13.
  if (n == 0 || n > block || n > in.size()) throw CryptoError("bad padding");
  for (size_t i = in.size() - n; i < in.size(); ++i)
    if (in[i] != n) throw CryptoError("bad padding");
  in.resize(in.size() - n);
  return in;
}

// Padding is ours, so the cipher always runs on whole blocks with its own padding off.
Bytes Run(const EVP_CIPHER* cipher, const Bytes& key, const Bytes* iv, const Bytes& data, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError("out of memory");
  // OpenSSL gets bare pointers and reads as many key and IV bytes as the cipher needs, so callers
  // must have checked both sizes. A null iv is for ECB, which uses none.
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv ? iv->data() : nullptr, encrypt ? 1 : 0) != 1)
    throw CryptoError("cipher set-up failed: " + OpenSslError());
  // Must come before the update: with padding on, decryption would hold back the last block and
  // check it, and encryption would add a block of its own.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  Bytes out(data.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)));
  int n1 = 0, n2 = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, data.data(), static_cast<int>(data.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
    throw CryptoError("cipher failed: " + OpenSslError());
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

const EVP_CIPHER* AesCipher(size_t keyLen) {
  switch (keyLen) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptoError("AES key must be 16, 24 or 32 bytes, not " + std::to_string(keyLen));
  }
}

// Unlike the AES getters, which return shared objects that are not freed, a fetched cipher belongs
// to the caller, hence the owning pointer.
std::unique_ptr<EVP_CIPHER, CipherFree> DesCipher(size_t keyLen) {
  if (keyLen != 8) throw CryptoError("DES key must be 8 bytes, not " + std::to_string(keyLen));
  EnsureLegacyProvider();
  std::unique_ptr<EVP_CIPHER, CipherFree> c(EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr));
  if (!c) throw CryptoError("DES is not available (legacy provider missing): " + OpenSslError());
  return c;
}

}  // namespace

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }
std::string ToString(const Bytes& b) { return std::string(b.begin(), b.end()); }

Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Padding padding) {
  const EVP_CIPHER* c = AesCipher(key.size());
  if (iv.size() != 16) throw CryptoError("AES IV must be 16 bytes");
  return Run(c, key, &iv, Pad(plain, 16, padding), true);
}

Bytes AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Padding padding) {
  const EVP_CIPHER* c = AesCipher(key.size());
  if (iv.size() != 16) throw CryptoError("AES IV must be 16 bytes");
  if (cipher.size() % 16) throw CryptoError("AES cipher text is not a whole number of blocks");
  return Unpad(Run(c, key, &iv, cipher, false), 16, padding);
}

Bytes DesEcbEncrypt(const Bytes& key, const Bytes& plain, Padding padding) {
  auto c = DesCipher(key.size());
  return Run(c.get(), key, nullptr, Pad(plain, 8, padding), true);
}

Bytes DesEcbDecrypt(const Bytes& key, const Bytes& cipher, Padding padding) {
  auto c = DesCipher(key.size());
  if (cipher.size() % 8) throw CryptoError("DES cipher text is not a whole number of blocks");
  return Unpad(Run(c.get(), key, nullptr, cipher, false), 8, padding);
}

namespace {
Bytes Digest(const EVP_MD* md, const char* name, std::span<const uint8_t> data) {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  // Room for the largest digest, cut afterwards to the length OpenSSL reports: 16 bytes for MD5,
  // 32 for SHA-256.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int n = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), out.data(), &n) != 1)
    throw CryptoError(std::string(name) + " failed: " + OpenSslError());
  out.resize(n);
  return out;
}
}  // namespace

Bytes Md5(std::span<const uint8_t> data) { return Digest(EVP_md5(), "MD5", data); }

uint32_t Crc32(std::span<const uint8_t> data) {
  uLong c = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt: long inputs go in pieces.
  while (!data.empty()) {
    const size_t n = std::min<size_t>(data.size(), 1u << 30);
    // Feeding the running value back in makes the pieces give the same checksum as a single pass;
    // 3 GiB takes three rounds.
    c = crc32(c, data.data(), static_cast<uInt>(n));
    data = data.subspan(n);
  }
  return static_cast<uint32_t>(c);
}

Bytes Sha256(const Bytes& data) { return Digest(EVP_sha256(), "SHA-256", data); }

std::string Sha256Hex(const Bytes& data) { return Hex(Sha256(data)); }

std::string Hex(std::span<const uint8_t> b, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  s.reserve(b.size() * 2);
  for (uint8_t x : b) {
    // High half first, and a leading zero is kept: byte 10 becomes "0a", so the length is always
    // twice the input's.
    s.push_back(digits[x >> 4]);
    s.push_back(digits[x & 15]);
  }
  return s;
}

std::string Md5Hex(std::string_view text) { return Hex(Md5(ToBytes(text))); }

std::string Base64Encode(const Bytes& data) {
  if (data.empty()) return "";
  // Four characters for each started group of three bytes: 4 bytes give 8. EVP_EncodeBlock also
  // writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.empty()) return Bytes{};
  if (text.size() % 4) return std::nullopt;
  // Checked here because EVP_DecodeBlock is laxer and skips white space around the text.
  auto ok = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
  };
  size_t pad = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '=') {
      // "=" may fill only the last two places, and nothing else may follow it: "TQ==" passes,
      // "TQ=A" does not.
      if (i < text.size() - 2) return std::nullopt;
      ++pad;
    } else if (!ok(c) || pad) {
      return std::nullopt;
    }
  }
  Bytes out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts three bytes for every four characters, with zeros where "=" stood.
  // "TQ==" yields 3, less 2 for the padding, leaving the single byte "M".
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace engine::crypto
