#pragma once
// Little-endian values at a moving offset in a byte array: no header, no tags, the caller keeps the
// order. Every read and write checks the array's real length first and throws std::out_of_range
// (leaving the offset alone) rather than touch bytes past its end.
#include <cstdint>
#include <span>
#include <string>

#include "framework/DateTime.h"

class CMemoryManager {
 public:
  static void WriteByte(uint8_t value, std::span<uint8_t> buf, int32_t& offset);
  static void WriteShort(int16_t value, std::span<uint8_t> buf, int32_t& offset);
  static void WriteInt(int32_t value, std::span<uint8_t> buf, int32_t& offset);
  static void WriteLong(int64_t value, std::span<uint8_t> buf, int32_t& offset);
  // A 16-bit byte count, then the UTF-8 bytes; a text of more than 65535 bytes throws std::length_error.
  static void WriteString(const std::string& value, std::span<uint8_t> buf, int32_t& offset);
  static void WriteDateTime(const DateTime& value, std::span<uint8_t> buf, int32_t& offset);

  static int32_t ReadByte(std::span<const uint8_t> buf, int32_t& offset);
  static int32_t ReadShort(std::span<const uint8_t> buf, int32_t& offset);
  static int32_t ReadInt(std::span<const uint8_t> buf, int32_t& offset);
  static int64_t ReadLong(std::span<const uint8_t> buf, int32_t& offset);
  static std::string ReadString(std::span<const uint8_t> buf, int32_t& offset);
  static DateTime ReadDateTime(std::span<const uint8_t> buf, int32_t& offset);

  static bool Copy(std::span<uint8_t> destination, std::span<const uint8_t> source, uint32_t length);
};
