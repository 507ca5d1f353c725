/*
 * Checks that writing a whole file either puts the new contents in place or leaves what was there,
 * with no temporary file beside it. The steps share one scratch folder and build on each other,
 * starting from record.json. A failed result converts to false and carries an errno value and the
 * name of the step that failed.
 */
#include "engine/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counting as well as comparing makes an empty folder give false too.
bool OnlyFileIn(const fs::path& dir, const std::string& name) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    ++n;
    if (e.path().filename() != name) return false;
  }
  return n == 1;
}

TEST(WholeFile, ReplacesKeepsOrRefusesAndLeavesNoTemporary) {
  const fs::path dir = testsupport::ScratchDir("tm-wholefile-");
  fs::create_directories(dir);
  const std::string file = (dir / "record.json").string();

  ASSERT_TRUE(engine::WriteWholeFile(file, std::string_view("first")));
  ASSERT_TRUE(engine::WriteWholeFile(file, std::string_view("second")));
  EXPECT_EQ(Read(file), "second");

  // The braces hold the file mode and whether an existing file may be replaced.
  const engine::WholeFileResult kept = engine::WriteWholeFile(file, std::string_view("third"), {0600, false});
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.error, EEXIST);
  EXPECT_STREQ(kept.step, "replace");
  EXPECT_EQ(Read(file), "second") << "a write that must not replace keeps the file there";
  EXPECT_TRUE(OnlyFileIn(dir, "record.json"));

  const std::string key = (dir / "key").string();
  ASSERT_TRUE(engine::WriteWholeFile(key, std::string_view("k"), {0600, false}));
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The parent folder does not exist, so it fails before a byte is written.
  const engine::WholeFileResult missing = engine::WriteWholeFile((dir / "no" / "such").string(), std::string_view("x"));
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_STREQ(missing.step, "create");

  // A folder at the target: the bytes are written, then the rename fails, and nothing is left.
  fs::create_directories(dir / "taken");
  const engine::WholeFileResult taken = engine::WriteWholeFile((dir / "taken").string(), std::string_view("x"));
  EXPECT_FALSE(taken);
  EXPECT_STREQ(taken.step, "replace");
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
  // Both extra entries must go first, or the listing would no longer hold one name.
  fs::remove_all(dir / "taken");
  fs::remove(key);
  EXPECT_TRUE(OnlyFileIn(dir, "record.json"));
  fs::remove_all(dir);
}

}  // namespace
