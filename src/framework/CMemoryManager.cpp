/*
 * Reads and writes fixed-width numbers, texts and dates in a caller's byte array. Each call checks
 * its range first, then moves the bytes and advances the offset by what it used, so calls can be
 * chained. Values carry no type mark, so reads must follow the order and widths of the writes.
 */
#include "framework/CMemoryManager.h"

#include <cstring>
#include <stdexcept>

#include "engine/Utf16.h"

namespace {

// The span's real length decides, never what the caller believes it to be.
size_t Check(size_t bufSize, int32_t offset, size_t need, const char* what) {
  // The offset is tested first so the subtraction cannot drop below zero, and subtracting avoids a
  // sum that could wrap. With 10 bytes, offset 8 and need 4, only 2 remain and it throws; offset
  // 10 with need 0 passes.
  if (offset < 0 || static_cast<size_t>(offset) > bufSize || need > bufSize - static_cast<size_t>(offset))
    throw std::out_of_range(std::string(what) + ": " + std::to_string(need) + " bytes at offset " +
                            std::to_string(offset) + " outside an array of " + std::to_string(bufSize));
  return static_cast<size_t>(offset);
}

// Lowest byte first: 0x1234 in 2 bytes is stored as 34 12.
void PutLE(std::span<uint8_t> buf, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) buf[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t GetLE(std::span<const uint8_t> buf, size_t at, int bytes) {
  uint64_t v = 0;
  // Widened before the shift, since shifting a 32-bit int by 32 or more is undefined.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(buf[at + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

}  // namespace

void CMemoryManager::WriteByte(uint8_t value, std::span<uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 1, "WriteByte");
  buf[at] = value;
  offset += 1;
}

void CMemoryManager::WriteShort(int16_t value, std::span<uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 2, "WriteShort");
  // The cast keeps the bit pattern of a negative value: -2 becomes FFFE, stored as FE FF.
  PutLE(buf, at, static_cast<uint16_t>(value), 2);
  offset += 2;
}

void CMemoryManager::WriteInt(int32_t value, std::span<uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 4, "WriteInt");
  PutLE(buf, at, static_cast<uint32_t>(value), 4);
  offset += 4;
}

void CMemoryManager::WriteLong(int64_t value, std::span<uint8_t> buf, int32_t& offset) {
  // Low 32-bit word first, then the high one, each little-endian: the same bytes as a plain
  // little-endian 64-bit value.
  size_t at = Check(buf.size(), offset, 8, "WriteLong");
  PutLE(buf, at, static_cast<uint64_t>(value), 8);
  offset += 8;
}

void CMemoryManager::WriteString(const std::string& value, std::span<uint8_t> buf, int32_t& offset) {
  // Stored texts are already UTF-8; a malformed one is written in its repaired form.
  std::string utf8 = engine::ToUtf8(engine::ToUtf16(value));
  if (utf8.size() > 0xFFFF)
    throw std::length_error("WriteString: " + std::to_string(utf8.size()) + " bytes do not fit the 16-bit count");
  // Count and text are checked together before anything is written, so a text that does not fit
  // leaves no stray count behind. "abc" takes 5 bytes: 03 00 61 62 63.
  size_t at = Check(buf.size(), offset, 2 + utf8.size(), "WriteString");
  std::memcpy(buf.data() + at + 2, utf8.data(), utf8.size());
  PutLE(buf, at, utf8.size(), 2);
  offset += static_cast<int32_t>(2 + utf8.size());
}

void CMemoryManager::WriteDateTime(const DateTime& value, std::span<uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 8, "WriteDateTime");
  PutLE(buf, at, static_cast<uint64_t>(value.Ticks()), 8);
  offset += 8;
}

int32_t CMemoryManager::ReadByte(std::span<const uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 1, "ReadByte");
  offset += 1;
  return buf[at];
}

int32_t CMemoryManager::ReadShort(std::span<const uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 2, "ReadShort");
  offset += 2;
  // Zero-extended, so the result lies between 0 and 65535: FE FF reads as 65534.
  return static_cast<int32_t>(GetLE(buf, at, 2));
}

int32_t CMemoryManager::ReadInt(std::span<const uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 4, "ReadInt");
  offset += 4;
  // Narrowed to 32 bits first so the sign comes back: four FF bytes read as -1.
  return static_cast<int32_t>(static_cast<uint32_t>(GetLE(buf, at, 4)));
}

int64_t CMemoryManager::ReadLong(std::span<const uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 8, "ReadLong");
  offset += 8;
  return static_cast<int64_t>(GetLE(buf, at, 8));
}

std::string CMemoryManager::ReadString(std::span<const uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 2, "ReadString");
  size_t n = static_cast<size_t>(GetLE(buf, at, 2));
  // The stored count is checked against the bytes that remain; the offset moves only after this
  // second check, so a truncated text leaves it at the count.
  Check(buf.size(), offset + 2, n, "ReadString");
  offset += static_cast<int32_t>(2 + n);
  std::string_view raw(reinterpret_cast<const char*>(buf.data() + at + 2), n);
  return engine::ToUtf8(engine::ToUtf16(raw));
}

DateTime CMemoryManager::ReadDateTime(std::span<const uint8_t> buf, int32_t& offset) {
  size_t at = Check(buf.size(), offset, 8, "ReadDateTime");
  offset += 8;
  int64_t ticks = static_cast<int64_t>(GetLE(buf, at, 8));
  // Both limits are excluded, so a value equal to either, or outside them, becomes MinValue. The
  // offset has moved 8 bytes in any case, so later reads stay aligned.
  if (ticks > DateTime::MinTicks && ticks < DateTime::MaxTicks) return DateTime(ticks);
  return DateTime::MinValue();
}

bool CMemoryManager::Copy(std::span<uint8_t> destination, std::span<const uint8_t> source, uint32_t length) {
  if (destination.size() < length || source.size() < length) return false;
  // memmove allows the two ranges to overlap; a zero length skips it because an empty span may
  // have a null pointer.
  if (length) std::memmove(destination.data(), source.data(), length);
  return true;
}
