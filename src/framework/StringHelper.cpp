/*
 * Converts texts to and from bytes, fills fixed buffers, and cuts, picks from and checks texts.
 * Decoding goes through UTF-16 and back, which replaces malformed input, so the results are
 * well-formed UTF-8. The byte readers differ in how they treat zero bytes: most drop them at the
 * end only, one stops at the first. Lengths and positions in cutting, picking and checking count
 * UTF-16 units, while buffer sizes count bytes.
 */
#include "framework/StringHelper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/crypto/Crypto.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace {

// Drops zeros at the end only, such as the padding of a fixed-size field; a zero between other
// characters stays in the text.
std::string DecodeUtf8Trimmed(std::span<const uint8_t> bytes) {
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string text = engine::ToUtf8(engine::ToUtf16(raw));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::string Base64Encode(std::string_view in) { return engine::crypto::Base64Encode(engine::crypto::ToBytes(in)); }

// White space is skipped; anything else outside the alphabet, a length that is not a multiple of
// four or padding in the middle is a FormatError.
std::string Base64Decode(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
  auto bytes = engine::crypto::Base64Decode(s);
  // The decoder reports bad input by an empty result; it is turned into an exception here so that
  // GetBase64Str handles all failures in one place.
  if (!bytes) throw engine::FormatError("The input is not a valid Base-64 string");
  return std::string(bytes->begin(), bytes->end());
}

template <class B>
void WriteUtf8Terminated(const engine::NullableString& text, std::span<B> buffer) {
  // A null text leaves the buffer as it was, without even a closing zero.
  if (!text || buffer.empty()) return;
  const std::string& bytes = *text;
  // Equal sizes are already too long, because the zero byte needs a place: 5 bytes of text fit a
  // buffer of 6, not one of 5.
  if (bytes.size() >= buffer.size()) {
    // A buffer of 8 gets the first 7 bytes of the code and a zero. The buffer is not empty here,
    // so n is at least 1 and n - 1 is a valid index.
    size_t n = std::min(buffer.size(), sizeof StringHelper::kOverflowCode);
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<B>(StringHelper::kOverflowCode[i]);
    buffer[n - 1] = 0;
    return;
  }
  for (size_t i = 0; i < bytes.size(); ++i) buffer[i] = static_cast<B>(static_cast<uint8_t>(bytes[i]));
  // Bytes after this zero keep their old content.
  buffer[bytes.size()] = 0;
}

}  // namespace

std::string StringHelper::BytesToString(std::span<const uint8_t> bytes) { return DecodeUtf8Trimmed(bytes); }

engine::NullableString StringHelper::UTF8BytesToString(const NullableBytes& bytes) {
  if (!bytes) return std::nullopt;
  try {
    return DecodeUtf8Trimmed(*bytes);
  } catch (const std::exception&) {
    // A failure while decoding gives null, the same answer as for missing bytes.
    return std::nullopt;
  }
}

engine::NullableString StringHelper::ASCIIBytesToString(const NullableBytes& bytes) {
  if (!bytes) return std::nullopt;
  std::string text;
  text.reserve(bytes->size());
  for (uint8_t b : *bytes) text += b < 0x80 ? static_cast<char>(b) : '?';
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::string StringHelper::BytesToString_FindFristZero(const NullableBytes& bytes) {
  if (!bytes) return "";
  auto zero = std::find(bytes->begin(), bytes->end(), uint8_t{0});
  // Without a zero, find returns the end and the whole array is taken.
  std::string_view raw(reinterpret_cast<const char*>(bytes->data()), static_cast<size_t>(zero - bytes->begin()));
  return engine::ToUtf8(engine::ToUtf16(raw));
}

StringHelper::Bytes StringHelper::ToBase64StrBytes(const std::string& text) {
  std::string b64 = Base64Encode(text);
  return Bytes(b64.begin(), b64.end());
}

std::string StringHelper::GetBase64Str(const NullableBytes& bytes) {
  // Declared outside the try so that the handler can tell how far the work got.
  std::optional<std::string> text1;
  try {
    // Thrown on purpose, so that missing bytes take the same logged path as bad Base64.
    if (!bytes) throw engine::NullReferenceError("Value cannot be null.");
    text1 = BytesToString(*bytes);
    std::string raw = Base64Decode(*text1);
    return engine::ToUtf8(engine::ToUtf16(raw));
  } catch (const std::exception& e) {
    engine::Debug::LogError("Get base 64 string wrong " + std::string(e.what()) +
                            std::to_string(bytes ? static_cast<long long>(bytes->size()) : -1LL));
    // If only the Base64 step failed, the caller gets the undecoded text back; with no bytes at
    // all, an empty one. The log line shows -1 as the size in that case.
    return text1 ? *text1 : "";
  }
}

void StringHelper::StringToUTF8Bytes(const engine::NullableString& text, std::span<uint8_t> buffer) {
  WriteUtf8Terminated(text, buffer);
}

void StringHelper::StringToUTF8Bytes(const engine::NullableString& text, std::span<int8_t> buffer) {
  WriteUtf8Terminated(text, buffer);
}

std::string StringHelper::GetCutString(const std::string& text, int newLength, bool cutAtFront) {
  std::u16string u = engine::ToUtf16(text);
  // A length of zero or less means no cut, and a text that already fits gets no dots.
  if (newLength <= 0 || static_cast<size_t>(newLength) >= u.size()) return text;
  size_t n = static_cast<size_t>(newLength);
  // The dots come on top of newLength. "abcdef" cut to 4 gives "...cdef" here and "abcd..." below.
  if (cutAtFront) return "..." + engine::ToUtf8(std::u16string_view(u).substr(u.size() - n));
  return engine::ToUtf8(std::u16string_view(u).substr(0, n)) + "...";
}

engine::NullableString StringHelper::GetRandomStr(const engine::NullableString& source, int length) {
  if (!source || length < 0) return std::nullopt;
  std::u16string u = engine::ToUtf16(*source);
  // Also ensures that the source is not empty whenever the loop runs.
  if (static_cast<size_t>(length) > u.size()) return std::nullopt;
  std::u16string out;
  // Each pick is independent, so a character can come up more often than it occurs in the source.
  for (int i = 0; i < length; ++i) out += u[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(u.size())))];
  return engine::ToUtf8(out);
}

bool StringHelper::IsAvailableString(std::u16string_view text) {
  // True when the unit just read was a high surrogate, which makes the next one have to be a low
  // surrogate.
  bool highSeen = false;
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (highSeen) {
      // D83D DE00 passes as a pair, while D83D 0041 fails at index 1.
      if (c < 0xDC00 || c > 0xDFFF) {
        engine::Debug::Log(engine::Format("invalid utf-16 sequence at {0} (missing surrogate tail)", i));
        return false;
      }
      highSeen = false;
      ++i;
    } else if (c <= 0x7F) {
      while (i < text.size() && text[i] <= 0x7F) ++i;
    } else if (c < 0x800) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDBFF) {
      highSeen = true;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      // A low surrogate reached here has no high one before it: 0041 DE00 fails at index 1.
      engine::Debug::Log(engine::Format("invalid utf-16 sequence at {0} (missing surrogate head)", i));
      return false;
    } else {
      ++i;
    }
  }
  return true;
}
