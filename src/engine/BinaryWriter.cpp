/*
 * Turns values into bytes on the stream, with every Write overload ending in Bytes, where the
 * stream's state is checked. Multi-byte numbers pass through LittleEndian, floating-point ones as
 * their raw bit pattern. UTF-16 input is converted whole by Utf8Strict before anything is written,
 * so a lone surrogate throws with the stream untouched. Byte strings are copied as they are,
 * without a UTF-8 check.
 */
#include "engine/BinaryWriter.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/Utf16.h"

namespace engine {

namespace {
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

std::string Utf8Strict(std::u16string_view units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t c = units[i];
    if (!IsSurrogate(c)) {
      AppendUtf8(out, c);
      continue;
    }
    if (c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Each half carries 10 bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
      continue;
    }
    throw std::invalid_argument("a lone surrogate at code unit " + std::to_string(i) + " has no UTF-8 form");
  }
  return out;
}

void CheckRange(size_t size, int index, int count) {
  // Index is compared with size first, so the subtraction cannot wrap; index equal to size passes
  // with a count of 0.
  if (index < 0 || count < 0 || static_cast<size_t>(index) > size || static_cast<size_t>(count) > size - static_cast<size_t>(index))
    throw std::out_of_range("index " + std::to_string(index) + " and count " + std::to_string(count) +
                            " leave a buffer of " + std::to_string(size));
}
}  // namespace

void BinaryWriter::Bytes(const void* data, size_t n) {
  // An empty write returns before the stream is looked at, so it does not throw even on a failed
  // stream.
  if (n == 0) return;
  out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  if (!out_) throw std::ios_base::failure("the stream did not take " + std::to_string(n) + " bytes");
}

template <class U>
void BinaryWriter::LittleEndian(U v) {
  uint8_t b[sizeof(U)];
  // Shifting makes the order independent of the host: 0x12345678 goes out as 78 56 34 12.
  for (size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  Bytes(b, sizeof(U));
}

void BinaryWriter::Write(bool v) { Write(static_cast<uint8_t>(v ? 1 : 0)); }
void BinaryWriter::Write(uint8_t v) { Bytes(&v, 1); }
void BinaryWriter::Write(int8_t v) { Write(static_cast<uint8_t>(v)); }
void BinaryWriter::Write(std::span<const uint8_t> buffer) { Bytes(buffer.data(), buffer.size()); }
void BinaryWriter::Write(std::span<const uint8_t> buffer, int index, int count) {
  CheckRange(buffer.size(), index, count);
  Bytes(buffer.data() + index, static_cast<size_t>(count));
}
// Half of a valid pair throws here too; a pair has to go through the u16string_view overload in
// one call.
void BinaryWriter::Write(char16_t ch) {
  const std::string s = Utf8Strict(std::u16string_view(&ch, 1));
  Bytes(s.data(), s.size());
}
void BinaryWriter::Write(std::u16string_view chars) {
  const std::string s = Utf8Strict(chars);
  Bytes(s.data(), s.size());
}
void BinaryWriter::Write(std::u16string_view chars, int index, int count) {
  CheckRange(chars.size(), index, count);
  // A range that cuts a surrogate pair in two throws.
  Write(chars.substr(static_cast<size_t>(index), static_cast<size_t>(count)));
}
void BinaryWriter::Write(double v) { LittleEndian(std::bit_cast<uint64_t>(v)); }
void BinaryWriter::Write(const Decimal& v) {
  LittleEndian(v.lo);
  LittleEndian(v.mid);
  LittleEndian(v.hi);
  LittleEndian(v.flags);
}
void BinaryWriter::Write(int16_t v) { LittleEndian(static_cast<uint16_t>(v)); }
void BinaryWriter::Write(uint16_t v) { LittleEndian(v); }
void BinaryWriter::Write(int32_t v) { LittleEndian(static_cast<uint32_t>(v)); }
void BinaryWriter::Write(uint32_t v) { LittleEndian(v); }
void BinaryWriter::Write(int64_t v) { LittleEndian(static_cast<uint64_t>(v)); }
void BinaryWriter::Write(uint64_t v) { LittleEndian(v); }
void BinaryWriter::Write(float v) { LittleEndian(std::bit_cast<uint32_t>(v)); }
void BinaryWriter::Write(std::string_view text) {
  uint64_t n = text.size();
  // The body runs at least once, so an empty text still writes a zero length byte. A length of 300
  // leaves 0x2C with the high bit set, then 2: bytes AC 02.
  do {
    uint8_t group = static_cast<uint8_t>(n & 0x7F);
    n >>= 7;
    if (n) group |= 0x80;
    Write(group);
  } while (n);
  Bytes(text.data(), text.size());
}

}  // namespace engine
