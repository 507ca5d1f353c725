/*
 * Both directions run the same two layers in opposite order, Base64 outside and the block cipher
 * inside. What the crypto helpers throw ends here as a logged empty result, so a caller tests the
 * optional and needs no try block.
 */
#include "rewards/EDS.h"

#include <algorithm>
#include <exception>

#include "engine/crypto/Crypto.h"
#include "framework/LOG.h"

namespace crypto = engine::crypto;

// ECB takes no initialisation vector, so the key bytes the server also sets as one play no part.
std::optional<std::string> EDS::EDS_Decrypt(const std::string& DecryptString, const std::string& sKey) const {
  // Bad Base64 shows as an empty optional, not an exception, so it is tested before the try block.
  std::optional<crypto::Bytes> cipher = crypto::Base64Decode(DecryptString);
  if (!cipher) {
    LOG::Error("EDS_Decrypt: 不是标准Base64文本, 长度 " + std::to_string(DecryptString.size()), false);
    return std::nullopt;
  }
  try {
    return crypto::ToString(crypto::DesEcbDecrypt(crypto::ToBytes(sKey), *cipher, crypto::Padding::Pkcs7));
  } catch (const std::exception& e) {
    LOG::Error(std::string("EDS_Decrypt: ") + e.what(), false);
    return std::nullopt;
  }
}

std::optional<std::string> EDS::EDS_Encryption(const std::string& SourceText, const std::string& key) const {
  try {
    std::string text =
        crypto::Base64Encode(crypto::DesEcbEncrypt(crypto::ToBytes(key), crypto::ToBytes(SourceText), crypto::Padding::Pkcs7));
    // The swap runs on the finished Base64, one character for one: "a+b/" becomes "a-b_" and the
    // length stays.
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
  } catch (const std::exception& e) {
    LOG::Error(std::string("EDS_Encryption: ") + e.what(), false);
    return std::nullopt;
  }
}
