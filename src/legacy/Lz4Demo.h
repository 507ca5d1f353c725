#pragma once
// A hand-started check of the LZ4 block codec on files of the development machine: compress,
// restore, compare byte for byte, and log sizes, ratio and throughput.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "engine/Component.h"

using Bytes = std::vector<uint8_t>;

// The codec in its two word sizes. Both sit on the same library; the word size only decides which
// one a process picks for the single-file check.
class Lz4Codec {
 public:
  explicit Lz4Codec(int bits) : bits_(bits) {}
  virtual ~Lz4Codec() = default;
  int bits() const { return bits_; }
  // One-shot: the result carries the input length, so Unwrap needs no size.
  Bytes Wrap(const Bytes& input) const;
  // Throws std::runtime_error on a damaged block.
  Bytes Unwrap(const Bytes& block) const;
  int MaximumOutputLength(int inputLength) const;
  // Into a buffer of at least MaximumOutputLength bytes; gives the compressed length.
  virtual int Encode(const uint8_t* input, int length, uint8_t* output, int capacity) const;
  // Restores exactly `outputLength` bytes or throws std::runtime_error.
  virtual void Decode(const uint8_t* input, int length, uint8_t* output, int outputLength) const;

 private:
  int bits_;
};

// The files of one folder (not its subfolders) as chunks of at most 8 MiB, read one at a time.
class ChunkSequence {
 public:
  static constexpr size_t kChunk = 8388608;
  explicit ChunkSequence(const std::filesystem::path& directory);
  // False at the end of the last file.
  bool Next(Bytes& chunk);

 private:
  std::vector<std::filesystem::path> files_;
  size_t next_ = 0;
  std::ifstream current_;
  uintmax_t left_ = 0;
};

class Lz4Demo : public engine::MonoBehaviour {
 public:
  // Settings of the development machine: the single file and the folder of test files.
  static inline std::string singleFilePath;
  static inline std::string testDirectoryPath;
  // Where Run waits for its closing key press.
  static inline std::istream* input = nullptr;

  void Runlz4();
  void Run();
  void TestEmpty(const Lz4Codec& compressor, const Lz4Codec& decompressor);
  void Test(const std::string& directory, const Lz4Codec& compressor, const Lz4Codec& decompressor);
  void TestUnknownSize(const std::string& directory, const Lz4Codec& compressor, const Lz4Codec& decompressor);
  static ChunkSequence Read(const std::string& directory) { return ChunkSequence(directory); }
};
