/*
 * Forwards each value to BinaryWriter::Write after fixing its type through the parameter of the
 * named method. No state is kept and nothing is checked here, so the written layout depends on the
 * method chosen, and a reader must take the values back with the same types in the same order.
 */
#pragma once
// Shortcuts that name the type they write, so table tools read the same at every call.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/BinaryWriter.h"

class BinaryWriterExtentions {
 public:
  static void WriteBool(engine::BinaryWriter& writer, bool value) { writer.Write(value); }
  // The argument is converted before Write sees it: 300 arrives as 44, because only the low eight
  // bits remain.
  static void WriteByte(engine::BinaryWriter& writer, uint8_t value) { writer.Write(value); }
  static void WriteSbyte(engine::BinaryWriter& writer, int8_t value) { writer.Write(value); }
  static void WriteBuffer(engine::BinaryWriter& writer, std::span<const uint8_t> buffer) { writer.Write(buffer); }
  // index and count go to the writer as given; the range is not tested here.
  static void WriteBuffer(engine::BinaryWriter& writer, std::span<const uint8_t> buffer, int index, int count) {
    writer.Write(buffer, index, count);
  }
  // char16_t is a type of its own, distinct from uint16_t, so this and WriteUShort can reach
  // different overloads.
  static void WriteChar(engine::BinaryWriter& writer, char16_t ch) { writer.Write(ch); }
  static void WriteChars(engine::BinaryWriter& writer, std::u16string_view chars) { writer.Write(chars); }
  static void WriteChars(engine::BinaryWriter& writer, std::u16string_view chars, int index, int count) {
    writer.Write(chars, index, count);
  }
  static void WriteDouble(engine::BinaryWriter& writer, double value) { writer.Write(value); }
  static void WriteDecimal(engine::BinaryWriter& writer, const engine::Decimal& value) { writer.Write(value); }
  // A literal such as 5 is an int; passing it through this parameter makes it a 16-bit value,
  // where a direct Write(5) would offer an int.
  static void WriteShort(engine::BinaryWriter& writer, int16_t value) { writer.Write(value); }
  static void WriteUShort(engine::BinaryWriter& writer, uint16_t value) { writer.Write(value); }
  static void WriteInt(engine::BinaryWriter& writer, int32_t value) { writer.Write(value); }
  static void WriteUInt(engine::BinaryWriter& writer, uint32_t value) { writer.Write(value); }
  static void WriteLong(engine::BinaryWriter& writer, int64_t value) { writer.Write(value); }
  static void WriteULong(engine::BinaryWriter& writer, uint64_t value) { writer.Write(value); }
  static void WriteFloat(engine::BinaryWriter& writer, float value) { writer.Write(value); }
  static void WriteString(engine::BinaryWriter& writer, std::string_view value) { writer.Write(value); }
};
