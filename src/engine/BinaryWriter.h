#pragma once
// Writes values to a byte stream in the layout every reader of our binary files expects: numbers
// little-endian, a bool as one byte, characters and texts as UTF-8, a text after its byte length
// in 7-bit groups (low bits first, the high bit saying that more follow).
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A 96-bit integer scaled by a power of ten, kept as its four 32-bit words: low, middle and high
// bits of the integer, then the flags (scale in bits 16-23, sign in bit 31).
struct Decimal {
  uint32_t lo = 0, mid = 0, hi = 0, flags = 0;
};

class BinaryWriter {
 public:
  // Writes into `out` (not owned). A stream that fails to take the bytes throws std::ios_base::failure.
  explicit BinaryWriter(std::ostream& out) : out_(out) {}

  void Write(bool v);
  void Write(uint8_t v);
  void Write(int8_t v);
  void Write(std::span<const uint8_t> buffer);
  // Throws std::out_of_range when index and count leave the buffer.
  void Write(std::span<const uint8_t> buffer, int index, int count);
  // One UTF-16 code unit as UTF-8; a lone surrogate cannot be written and throws std::invalid_argument.
  void Write(char16_t ch);
  // Code units as UTF-8, pairs joined; a lone surrogate throws std::invalid_argument.
  void Write(std::u16string_view chars);
  void Write(std::u16string_view chars, int index, int count);
  void Write(double v);
  void Write(const Decimal& v);
  void Write(int16_t v);
  void Write(uint16_t v);
  void Write(int32_t v);
  void Write(uint32_t v);
  void Write(int64_t v);
  void Write(uint64_t v);
  void Write(float v);
  // The UTF-8 byte length in 7-bit groups, then the bytes.
  void Write(std::string_view text);

 private:
  void Bytes(const void* data, size_t n);
  template <class U>
  void LittleEndian(U v);
  std::ostream& out_;
};

}  // namespace engine
