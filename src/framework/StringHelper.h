#pragma once
// Conversions between texts and byte arrays (UTF-8, ASCII, Base64), fixed-size byte buffers with
// an overflow code, cutting, random picking and a UTF-16 validity check.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Utf16.h"

class StringHelper {
 public:
  using Bytes = std::vector<uint8_t>;
  using NullableBytes = std::optional<Bytes>;

  static inline std::string Formater = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  static void ClearFormater() { Formater.clear(); }

  // Invalid UTF-8 decodes to U+FFFD, the way a default decoder does; trailing U+0000 are dropped.
  static std::string BytesToString(std::span<const uint8_t> bytes);
  static std::string BytesToString(const std::string& text) { return text; }
  static engine::NullableString UTF8BytesToString(const NullableBytes& bytes);
  static engine::NullableString UTF8BytesToString(const engine::NullableString& text) { return text; }
  // Bytes above 0x7F become '?'.
  static engine::NullableString ASCIIBytesToString(const NullableBytes& bytes);
  static std::string BytesToString_FindFristZero(const NullableBytes& bytes);
  static Bytes ToBase64StrBytes(const std::string& text);
  static std::string GetBase64Str(const NullableBytes& bytes);

  // The text and a zero byte, or the overflow code when there is no room for both. A buffer too
  // short for the whole code gets what fits of it and still ends in a zero byte.
  static void StringToUTF8Bytes(const engine::NullableString& text, std::span<uint8_t> buffer);
  static void StringToUTF8Bytes(const engine::NullableString& text, std::span<int8_t> buffer);

  static std::string GetCutString(const std::string& text, int newLength, bool cutAtFront);
  static engine::NullableString GetRandomStr(const engine::NullableString& source, int length);
  static bool IsAvailableString(std::u16string_view text);
  static bool IsAvailableString(std::string_view text) { return IsAvailableString(engine::ToUtf16(text)); }

  static constexpr uint8_t kOverflowCode[17] = {0x4F, 0x56, 0x45, 0x52, 0x46, 0x4C, 0x4F, 0x57, 0x30,
                                                0x58, 0x43, 0x43, 0x43, 0x43, 0x43, 0x43, 0x00};
};
