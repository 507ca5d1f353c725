#pragma once
// Texts are kept as UTF-8 but measured the way the game's rules count them: in UTF-16 code units.
// Where a missing text must stay distinct from an empty one, it is a std::optional<std::string>.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using NullableString = std::optional<std::string>;

// Invalid UTF-8 bytes count as one U+FFFD each.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
size_t Utf16Length(std::string_view utf8);
// Code units [start, start+length) of the text, clamped to its length.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length = std::u16string::npos);
// Decodes one code point at `pos`, advancing it; U+FFFD for a bad sequence.
char32_t DecodeUtf8(std::string_view s, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
