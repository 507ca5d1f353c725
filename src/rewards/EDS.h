#pragma once
// The reward-report text cipher: DES in ECB mode with PKCS7 padding, the key the bytes of an
// eight-character text, the cipher text as Base64. Decrypting takes standard Base64 only; the
// URL-safe form that encrypting writes ("-" and "_") is refused, as the server side expects.
#include <optional>
#include <string>

class EDS {
 public:
  // The plain text, or nothing (logged) for text that is not standard Base64, a key that is not
  // eight bytes, or a wrong key or padding.
  std::optional<std::string> EDS_Decrypt(const std::string& DecryptString, const std::string& sKey) const;
  // Standard Base64 without line breaks with "+" turned into "-" and "/" into "_" ("=" stays);
  // nothing (logged) for a key that is not eight bytes.
  std::optional<std::string> EDS_Encryption(const std::string& SourceText, const std::string& key) const;
};
