/*
 * Round-trips data through LZ4 blocks, checks that it comes back unchanged and logs size and
 * speed. Encode and Decode work on bare blocks whose sizes the caller must know, while Wrap and
 * Unwrap put a length header in front so that a block can be restored on its own. ChunkSequence
 * feeds Test the folder's files piece by piece; TestUnknownSize takes whole files through the
 * header form. A mismatch in those two leaves Run as an exception, whereas Runlz4 logs its failure
 * and returns. The static paths must be set before either entry point is called.
 */
#include "legacy/Lz4Demo.h"

#include <lz4.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"

namespace fs = std::filesystem;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<Lz4Demo>("Lz4Demo"); });

// Wrap writes this many bytes of length and Unwrap reads them back, so changing it makes existing
// blocks unreadable.
constexpr size_t kSizeHeader = 4;

Bytes ReadWhole(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Dividing by zero gives what double arithmetic gives, written out as words.
std::string Number(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::ostringstream s;
  // Seventeen significant digits are enough to read the same double back, so 0.1 prints as
  // 0.10000000000000001.
  s.precision(std::numeric_limits<double>::max_digits10);
  s << v;
  return s.str();
}

// The library takes lengths as int. Its input limit lies below the largest int, so a size that
// passes here converts without overflow.
int CheckedLength(size_t n) {
  if (n > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) throw std::runtime_error("input too large for one LZ4 block");
  return static_cast<int>(n);
}
}  // namespace

Bytes Lz4Codec::Wrap(const Bytes& input) const {
  const int length = CheckedLength(input.size());
  // Sized for the worst case, since the compressed length is known only after Encode; the resize
  // below trims the rest.
  Bytes out(kSizeHeader + static_cast<size_t>(MaximumOutputLength(length)));
  // Low byte first, whatever the byte order of the machine: a length of 300 is stored as 44, 1, 0,
  // 0.
  for (size_t i = 0; i < kSizeHeader; ++i) out[i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i));
  const int n = Encode(input.data(), length, out.data() + kSizeHeader, static_cast<int>(out.size() - kSizeHeader));
  out.resize(kSizeHeader + static_cast<size_t>(n));
  return out;
}

Bytes Lz4Codec::Unwrap(const Bytes& block) const {
  if (block.size() < kSizeHeader) throw std::runtime_error("LZ4 block without its length");
  uint32_t length = 0;
  // The cast comes before the shift, because a byte promoted to int could be shifted into the sign
  // bit.
  for (size_t i = 0; i < kSizeHeader; ++i) length |= static_cast<uint32_t>(block[i]) << (8 * i);
  // Checked before the allocation, since four damaged bytes could ask for almost 4 GiB.
  if (length > static_cast<uint32_t>(LZ4_MAX_INPUT_SIZE)) throw std::runtime_error("LZ4 block with a length out of range");
  Bytes out(length);
  Decode(block.data() + kSizeHeader, CheckedLength(block.size() - kSizeHeader), out.data(), static_cast<int>(length));
  return out;
}

int Lz4Codec::MaximumOutputLength(int inputLength) const { return LZ4_compressBound(inputLength); }

int Lz4Codec::Encode(const uint8_t* input, int length, uint8_t* output, int capacity) const {
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(input), reinterpret_cast<char*>(output), length, capacity);
  if (n <= 0 && length > 0) throw std::runtime_error("LZ4 compression failed");
  // The library writes one token even for nothing; an empty input gives it too.
  return n;
}

void Lz4Codec::Decode(const uint8_t* input, int length, uint8_t* output, int outputLength) const {
  // The library treats outputLength as a capacity and may return less, so the comparison catches a
  // short block as well as a negative error code.
  const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(input), reinterpret_cast<char*>(output), length, outputLength);
  if (n != outputLength) throw std::runtime_error("LZ4 block is damaged");
}

// Paths are gathered once, in whatever order the directory iterator gives; files added later are
// not seen.
ChunkSequence::ChunkSequence(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.is_regular_file()) files_.push_back(entry.path());
}

bool ChunkSequence::Next(Bytes& chunk) {
  // A loop and not a single test, so that empty files, whose left_ is 0 right after opening, are
  // passed over. A 20 MiB file yields chunks of 8, 8 and 4 MiB before the next file is opened.
  while (left_ == 0) {
    current_.close();
    if (next_ >= files_.size()) return false;
    const fs::path& path = files_[next_++];
    left_ = fs::file_size(path);
    current_.open(path, std::ios::binary);
    if (!current_) throw std::runtime_error("cannot read " + path.string());
  }
  // The minimum is taken in the wide type, because a file's size may not fit a 32-bit size_t.
  const size_t n = static_cast<size_t>(std::min<uintmax_t>(left_, kChunk));
  chunk.resize(n);
  current_.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(n));
  // Only the size taken at opening is read: a file that has shrunk since then ends here, one that
  // has grown goes unnoticed.
  if (static_cast<size_t>(current_.gcount()) != n) throw std::runtime_error("a test file changed while it was read");
  left_ -= n;
  return true;
}

void Lz4Demo::Runlz4() {
  Lz4Codec codec(sizeof(void*) == 4 ? 32 : 64);
  Bytes input;
  try {
    input = ReadWhole(singleFilePath);
  } catch (const std::exception&) {
    LOG::Error("压缩失败:" + singleFilePath);
    return;
  }
  Bytes packed, restored;
  try {
    packed = codec.Wrap(input);
    restored = codec.Unwrap(packed);
  } catch (const std::exception&) {
  }
  // A Wrap that threw leaves packed empty, which has its own test because an empty restored would
  // match an empty input.
  if (restored.size() != input.size() || restored != input || packed.empty()) {
    LOG::Error("压缩失败:" + singleFilePath);
    return;
  }
  std::ostringstream rate;
  // The packed size includes the four header bytes, so data that does not compress gives a rate
  // above 1.
  rate << static_cast<float>(packed.size()) / static_cast<float>(input.size());
  LOG::Info("压缩:" + singleFilePath + ",srcSize=" + std::to_string(input.size()) +
            ",decompressSize=" + std::to_string(packed.size()) + ",rate=" + rate.str());
}

void Lz4Demo::Run() {
  LOG::Info(std::string("This application is running as a ") + (sizeof(void*) == 4 ? "32" : "64") + " bit process.");
  LOG::Info("\n");
  for (int bits : {32, 64}) {
    if (bits == 64) LOG::Info("==============================================");
    LOG::Info("Test LZ4 " + std::to_string(bits) + " bit compression");
    TestEmpty(Lz4Codec(bits), Lz4Codec(bits));
    Test(testDirectoryPath, Lz4Codec(bits), Lz4Codec(bits));
    TestUnknownSize(testDirectoryPath, Lz4Codec(bits), Lz4Codec(bits));
  }
  LOG::Info("Done. Press a key.");
  std::string line;
  std::getline(input ? *input : std::cin, line);
}

// The input is fifty zero bytes, not an empty buffer, and only the restored size is compared.
void Lz4Demo::TestEmpty(const Lz4Codec& compressor, const Lz4Codec& decompressor) {
  const Bytes zeros(50, 0);
  const Bytes restored = decompressor.Unwrap(compressor.Wrap(zeros));
  LOG::Info(restored.size() == 50 ? "True" : "False");
}

// Totals run over all ten passes, and the clocks cover only Encode and Decode, not file reading or
// buffer growth.
void Lz4Demo::Test(const std::string& directory, const Lz4Codec& compressor, const Lz4Codec& decompressor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration compressTime{}, restoreTime{};
  uint64_t inputBytes = 0, packedBytes = 0;
  Bytes chunk, packed, restored;
  for (int pass = 0; pass < 10; ++pass) {
    auto chunks = Read(directory);
    while (chunks.Next(chunk)) {
      inputBytes += chunk.size();
      const int length = CheckedLength(chunk.size());
      packed.resize(static_cast<size_t>(compressor.MaximumOutputLength(length)));
      auto t0 = Clock::now();
      const int n = compressor.Encode(chunk.data(), length, packed.data(), static_cast<int>(packed.size()));
      compressTime += Clock::now() - t0;
      packedBytes += static_cast<uint64_t>(n);
      // Cleared each time so that bytes left from an earlier chunk cannot pass as restored ones.
      restored.assign(chunk.size(), 0);
      t0 = Clock::now();
      decompressor.Decode(packed.data(), n, restored.data(), length);
      restoreTime += Clock::now() - t0;
      for (size_t i = 0; i < chunk.size(); ++i)
        if (restored[i] != chunk[i])
          throw std::runtime_error("Original bytes and decompressed bytes differ starting at byte " + std::to_string(i));
    }
  }
  // Both speeds refer to uncompressed bytes: 100 MiB over the ten passes in half a second is 200.
  // A folder without data makes the ratio 0/0, which Number writes as NaN.
  const double megabytes = static_cast<double>(inputBytes) / 1024 / 1024;
  LOG::Info("Ratio = " + Number(static_cast<double>(packedBytes) / static_cast<double>(inputBytes)));
  LOG::Info("Compression Time (MB / sec) = " + Number(megabytes / std::chrono::duration<double>(compressTime).count()));
  LOG::Info("Uncompression Time (MB / sec) = " + Number(megabytes / std::chrono::duration<double>(restoreTime).count()));
}

void Lz4Demo::TestUnknownSize(const std::string& directory, const Lz4Codec& compressor, const Lz4Codec& decompressor) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    const Bytes original = ReadWhole(entry.path());
    if (decompressor.Unwrap(compressor.Wrap(original)) != original)
      throw std::runtime_error("Compressing/Decompressing " + entry.path().string() + " failed.");
  }
}
