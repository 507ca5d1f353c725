/*
 * Exercises the LZ4 demo on files in a scratch folder: packing and unpacking byte arrays, reading
 * files in chunks, and the runs that compare data and report ratio and speed. Repeating text and
 * seeded noise serve as inputs that compress very well and not at all. The runs report through the
 * logger, whose recent entries the fixture clears and then searches. Paths and key input reach the
 * demo through static fields, which have to be set before a run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/Debug.h"
#include "legacy/Lz4Demo.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

class Lz4DemoTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = testsupport::ScratchDir("lz4-");
    fs::create_directories(dir);
    // The logger is shared by the whole process. Without this, Logged could find a line from an
    // earlier test.
    engine::Logger::Get().ClearRecent();
  }
  void TearDown() override {
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path Write(const std::string& name, const Bytes& bytes) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // The same seed gives the same bytes on every run, so a failure can be repeated. The cast keeps
  // the low 8 bits of each number.
  static Bytes Noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
  }
  // The phrase has 11 characters including its last space, so the modulo repeats it without
  // reaching the terminating zero.
  static Bytes Text(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>("tile match "[i % 11]);
    return b;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& e : engine::Logger::Get().Recent()) out.push_back(e.text);
    return out;
  }
  // Compares only the start of a line, because many lines end in measured values that differ from
  // run to run.
  bool Logged(const std::string& start) {
    for (const auto& l : Lines())
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }
  fs::path dir;
};

TEST_F(Lz4DemoTest, RoundTripsKeepEveryByte) {
  const Lz4Codec codec(64);
  // The sizes cover nothing, a single byte, and exactly 8388608 bytes, the largest chunk the
  // reader gives out.
  const Bytes inputs[] = {Bytes{}, Bytes{42}, Text(1000), Noise(65536, 1), Text(8388608)};
  for (const auto& in : inputs) {
    EXPECT_EQ(codec.Unwrap(codec.Wrap(in)), in) << in.size();
  }
  // The limit is 419430 bytes, so the text must shrink to less than a twentieth.
  EXPECT_LT(codec.Wrap(Text(8388608)).size(), 8388608u / 20);  // repetitive text shrinks a lot
  EXPECT_GT(codec.Wrap(Noise(65536, 2)).size(), 65536u);      // noise does not shrink
  // Damaged input must raise an error and not return partial data. The first array is too short,
  // and the second has a body that does not decode.
  EXPECT_THROW(codec.Unwrap(Bytes{1, 2}), std::runtime_error);
  EXPECT_THROW(codec.Unwrap(Bytes{10, 0, 0, 0, 0xff, 0xff}), std::runtime_error);
}

TEST_F(Lz4DemoTest, FilesAreReadInChunksOfAtMostEightMegabytes) {
  struct Case {
    size_t size;
    std::vector<size_t> chunks;
  };
  // One byte over the limit gives a full chunk and a chunk of 1, while an empty file gives no
  // chunk at all.
  const Case cases[] = {
      {0, {}},
      {8388608, {8388608}},
      {8388609, {8388608, 1}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write("f", Bytes(c.size, 7));
    // Reading does not go into subfolders: if it did, an extra chunk of 5 bytes would appear in
    // the result.
    fs::create_directories(dir / "sub");
    Write("sub/ignored", Bytes(5, 1));
    std::vector<size_t> got;
    Bytes chunk;
    for (auto seq = Lz4Demo::Read(dir.string()); seq.Next(chunk);) got.push_back(chunk.size());
    EXPECT_EQ(got, c.chunks) << c.size;
  }
}

TEST_F(Lz4DemoTest, SingleFileCheckLogsSizesAndRate) {
  Lz4Demo::singleFilePath = Write("game.so", Text(110)).string();
  Lz4Demo demo;
  demo.Runlz4();
  EXPECT_TRUE(Logged("压缩:" + Lz4Demo::singleFilePath + ",srcSize=110,decompressSize=")) << ::testing::PrintToString(Lines());
  // A missing file is logged as a failure and does not throw out of Runlz4.
  Lz4Demo::singleFilePath = (dir / "missing").string();
  demo.Runlz4();
  EXPECT_TRUE(Logged("压缩失败:" + Lz4Demo::singleFilePath));
}

TEST_F(Lz4DemoTest, TheFullRunChecksBothWordSizesAndWaitsForAKey) {
  Write("text", Text(300000));
  Write("noise", Noise(70000, 3));
  Write("empty", Bytes{});
  Lz4Demo::testDirectoryPath = dir.string();
  // Run waits for a key at its end. The stream supplies one, so the test does not block.
  std::istringstream key("\n");
  Lz4Demo::input = &key;
  Lz4Demo demo;
  demo.Run();
  // The stream is local, so the static pointer to it is cleared before it goes out of scope.
  Lz4Demo::input = nullptr;
  for (const char* line : {"This application is running as a 64 bit process.", "Test LZ4 32 bit compression",
                           "==============================================", "Test LZ4 64 bit compression", "True",
                           "Ratio = ", "Compression Time (MB / sec) = ", "Uncompression Time (MB / sec) = ",
                           "Done. Press a key."})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(Lz4DemoTest, AnEmptyFolderDividesByZero) {
  Lz4Demo demo;
  demo.Test(dir.string(), Lz4Codec(32), Lz4Codec(32));
  // No files means zero bytes divided by zero bytes. In floating point that is NaN and not a
  // crash, and the run still logs its lines.
  EXPECT_TRUE(Logged("Ratio = NaN"));
  EXPECT_TRUE(Logged("Compression Time (MB / sec) = NaN"));
}

// A decompressor that spoils one byte shows where the copy went wrong.
struct SpoilingCodec : Lz4Codec {
  SpoilingCodec() : Lz4Codec(64) {}
  void Decode(const uint8_t* in, int len, uint8_t* out, int outLen) const override {
    Lz4Codec::Decode(in, len, out, outLen);
    // Flipping the lowest bit guarantees a different value whatever the byte was. The length check
    // keeps the write inside shorter buffers.
    if (outLen > 1234) out[1234] ^= 1;
  }
};

TEST_F(Lz4DemoTest, AChangedByteIsReportedWithItsIndex) {
  // 5000 bytes fit in one chunk and reach past index 1234, so the spoiled byte is certain to be
  // hit.
  Write("text", Text(5000));
  Lz4Demo demo;
  try {
    demo.Test(dir.string(), Lz4Codec(64), SpoilingCodec());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Original bytes and decompressed bytes differ starting at byte 1234");
  }
  try {
    demo.TestUnknownSize(dir.string(), Lz4Codec(64), SpoilingCodec());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // This variant names the file that failed, where Test gives the index of the first differing
    // byte.
    EXPECT_EQ(std::string(e.what()), "Compressing/Decompressing " + (dir / "text").string() + " failed.");
  }
}

}  // namespace
