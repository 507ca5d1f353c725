/*
 * Exercises the static file helpers against a scratch folder on the real file system, and the path
 * helpers as plain string cases. A read, write or folder creation that fails is tried three times
 * and then reported once through a static callback. The fixture points that callback at a
 * recorder, so tests can check the return value, the report and what is left on disk. The
 * callback, the buffer lock and the process's file size limit are shared by the whole process, so
 * they are reset after use and these tests must not run side by side on threads.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "framework/CFileManager.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// One recorded report. Of the exception only its presence is kept, because an empty file is
// reported without one.
struct FailCall {
  std::string path, info;
  CFileManager::enFileOperation op;
  bool hadException;
};

// A scratch folder, and the failure callback recorded for the test's length.
class CFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::ScratchDir("tm-cfile-");
    fs::create_directories(dir_);
    CFileManager::s_delegateOnOperateFileFail = [this](const std::string& p, const std::string& info,
                                                       CFileManager::enFileOperation op, std::exception_ptr ex) {
      calls_.push_back({p, info, op, ex != nullptr});
    };
  }
  void TearDown() override {
    // The callback captures this fixture, so it must be gone before the fixture is.
    CFileManager::s_delegateOnOperateFileFail = nullptr;
    // The lock flag is static: a test that ends with the buffer locked would otherwise make the
    // next lock assert.
    CFileManager::UnLockFileBuffer();
    fs::remove_all(dir_);
  }
  std::string P(const std::string& name) const { return (dir_ / name).string(); }
  // Put and Get use plain streams, so the checks do not depend on the helpers under test.
  static void Put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

  fs::path dir_;
  std::vector<FailCall> calls_;
};

// Lets the process write at most `limit` bytes into any file, so a write really fails half way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    r.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so no write can meet the lowered limit with the old handler in
    // place.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST_F(CFileManagerTest, MissingPathsNeedNoTry) {
  // Deleting what does not exist counts as success, and reading it gives an empty result. None of
  // these calls reports a failure.
  EXPECT_TRUE(CFileManager::DeleteFile(P("none.txt")));
  EXPECT_TRUE(CFileManager::DeleteDirectory(P("none")));
  EXPECT_EQ(CFileManager::ReadFile(P("none.txt")), std::nullopt);
  std::vector<uint8_t> buf(8);
  EXPECT_EQ(CFileManager::ReadFile(P("none.txt"), buf, 8), 0u);
  EXPECT_EQ(CFileManager::GetFileLength(P("none.txt")), 0);
  EXPECT_EQ(CFileManager::GetFileMd5(P("none.txt")), "");
  // A folder that already exists counts as created.
  EXPECT_TRUE(CFileManager::CreateDirectory(dir_.string()));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(CFileManagerTest, OperationsRoundTrip) {
  ASSERT_TRUE(CFileManager::CreateDirectory(P("a/b/c")));
  EXPECT_TRUE(CFileManager::IsDirectoryExist(P("a/b/c")));
  ASSERT_TRUE(CFileManager::WriteFile(P("a/b/c/f.bin"), Bytes("hello")));
  EXPECT_TRUE(CFileManager::IsFileExist(P("a/b/c/f.bin")));
  EXPECT_FALSE(CFileManager::IsFileExist(P("a/b/c")));
  EXPECT_EQ(CFileManager::ReadFile(P("a/b/c/f.bin")), Bytes("hello"));
  EXPECT_EQ(CFileManager::GetFileLength(P("a/b/c/f.bin")), 5);
  // Offset 2 and length 3 pick "234" out of the ten digits.
  ASSERT_TRUE(CFileManager::WriteFile(P("part.bin"), Bytes("0123456789"), 2, 3));
  EXPECT_EQ(Get(P("part.bin")), "234");
  // The target already holds "hello"; the copy replaces it whole, leaving no tail of the longer
  // text.
  CFileManager::CopyFile(P("part.bin"), P("a/b/c/f.bin"));
  EXPECT_EQ(Get(P("a/b/c/f.bin")), "234");
  // A failed copy throws to the caller instead of using the callback, as the empty call list at
  // the end confirms.
  EXPECT_THROW(CFileManager::CopyFile(P("missing"), P("x")), std::exception);
  ASSERT_TRUE(CFileManager::DeleteFile(P("part.bin")));
  EXPECT_FALSE(fs::exists(P("part.bin")));
  ASSERT_TRUE(CFileManager::DeleteDirectory(P("a")));
  EXPECT_FALSE(fs::exists(P("a")));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(CFileManagerTest, EmptyFileReadTriesThreeTimesThenCallsBackWithoutAFailure) {
  Put(P("empty.txt"), "");
  // An empty file counts as a failed read, but nothing was thrown, so the report carries no
  // exception.
  EXPECT_EQ(CFileManager::ReadFile(P("empty.txt")), std::nullopt);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].path, P("empty.txt"));
  EXPECT_EQ(calls_[0].info, "File.ReadAllBytes() Exception, TryCount = 3");
  EXPECT_EQ(calls_[0].op, CFileManager::enFileOperation::ReadFile);
  EXPECT_FALSE(calls_[0].hadException);
  // The hasher gets nothing to hash: after the callback it raises.
  EXPECT_THROW(CFileManager::GetFileMd5(P("empty.txt")), std::invalid_argument);
  // Hashing read the file again and so added a report of its own.
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(CFileManagerTest, BufferReadAssertsOnEveryOneOfThreeTriesThenCallsBack) {
  Put(P("big.txt"), std::string(32, 'z'));
  // The 0xAA filling makes any stray write into the buffer visible.
  std::vector<uint8_t> buf(16, 0xAA);
  engine::LogCapture log;
  EXPECT_EQ(CFileManager::ReadFile(P("big.txt"), buf, 16), 0u);
  // The size check runs on each try and logs each time, while the callback comes once, after the
  // last try.
  EXPECT_EQ(log.Count("Assert failed! FileLength is larger than buffer!!! FileLength = 32, BufferSize = 16"), 3u);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].info, "File.ReadAllBytes() Exception, TryCount = 3");
  EXPECT_TRUE(calls_[0].hadException);
  EXPECT_EQ(buf, std::vector<uint8_t>(16, 0xAA)) << "nothing written past what was refused";

  // A size that claims more room than the buffer really has is refused the same way.
  calls_.clear();
  std::vector<uint8_t> small(8, 0xAA);
  // The 32 bytes would fit the claimed 64 but not the real 8, so trusting the argument would write
  // past the end of the vector.
  EXPECT_EQ(CFileManager::ReadFile(P("big.txt"), small, 64), 0u);
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_EQ(small, std::vector<uint8_t>(8, 0xAA));

  calls_.clear();
  std::vector<uint8_t> roomy(64, 0);
  // The result is the number of bytes read, not the size of the buffer.
  EXPECT_EQ(CFileManager::ReadFile(P("big.txt"), roomy, 64), 32u);
  EXPECT_EQ(std::string(roomy.begin(), roomy.begin() + 32), std::string(32, 'z'));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(CFileManagerTest, FailuresCallBackOnceWithTheirTexts) {
  Put(P("file"), "x");
  struct Row {
    const char* label;
    std::function<bool()> op;
    const char* info;
    CFileManager::enFileOperation kind;
  };
  // Each row fails for its own reason: a plain file stands where a folder is needed, the parent
  // folder is missing, or the slice asks for bytes 2 to 6 of a 3-byte array.
  const Row rows[] = {
      {"folder under a file", [&] { return CFileManager::CreateDirectory(P("file/sub")); },
       "Directory.CreateDirectory() Exception, TryCount = 3", CFileManager::enFileOperation::CreateDirectory},
      {"write into a missing folder", [&] { return CFileManager::WriteFile(P("no/such/f"), Bytes("x")); },
       "File.WriteAllBytes() Exception, TryCount = 3", CFileManager::enFileOperation::WriteFile},
      {"slice outside the array", [&] { return CFileManager::WriteFile(P("file"), Bytes("abc"), 2, 5); },
       "FileStream.Write() Exception, TryCount = 3", CFileManager::enFileOperation::WriteFile},
  };
  for (const Row& r : rows) {
    // Cleared for each row, so the count of one report below belongs to this row alone.
    calls_.clear();
    EXPECT_FALSE(r.op()) << r.label;
    ASSERT_EQ(calls_.size(), 1u) << r.label;
    EXPECT_EQ(calls_[0].info, r.info) << r.label;
    EXPECT_EQ(calls_[0].op, r.kind) << r.label;
    EXPECT_TRUE(calls_[0].hadException) << r.label;
  }
  EXPECT_EQ(Get(P("file")), "x") << "the refused slice left the old content";
}

TEST_F(CFileManagerTest, WriteThatFailsHalfWayKeepsTheOldFile) {
  const std::string path = P("save.dat");
  Put(path, "old content");
  std::string big(4096, 'n');
  {
    // The 4096 bytes cannot fit under 1000, so both forms of the write break off part way. The
    // block ends the limit before the later write that must succeed.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(CFileManager::WriteFile(path, Bytes(big)));
    EXPECT_FALSE(CFileManager::WriteFile(path, Bytes(big), 0, 4096));
  }
  // Writing in place would have truncated the old text before the failure showed.
  EXPECT_EQ(Get(path), "old content");
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(e.path().filename().string().find("save.dat.tmp"), std::string::npos) << "half-written temporary left behind";
  // One report for each form of the write; their texts tell the whole-array form from the slice
  // form.
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].info, "File.WriteAllBytes() Exception, TryCount = 3");
  EXPECT_EQ(calls_[1].info, "FileStream.Write() Exception, TryCount = 3");
  // Once there is room again the same write goes through whole.
  EXPECT_TRUE(CFileManager::WriteFile(path, Bytes(big)));
  EXPECT_EQ(Get(path), big);
}

TEST_F(CFileManagerTest, ClearDirectoryForms) {
  CFileManager::CreateDirectory(P("d/sub/deeper"));
  Put(P("d/a.txt"), "1");
  Put(P("d/b.bin"), "2");
  Put(P("d/sub/c.txt"), "3");
  // The first list filters files by extension and the second filters sub-folders by name. A
  // nullopt leaves that kind alone, so here only a.txt goes.
  EXPECT_TRUE(CFileManager::ClearDirectory(P("d"), std::vector<std::string>{".txt"}, std::nullopt));
  EXPECT_FALSE(fs::exists(P("d/a.txt")));
  EXPECT_TRUE(fs::exists(P("d/b.bin")));
  EXPECT_TRUE(fs::exists(P("d/sub/c.txt")));  // sub-folders are left to the folder filter
  EXPECT_TRUE(CFileManager::ClearDirectory(P("d"), std::nullopt, std::vector<std::string>{"sub"}));
  EXPECT_FALSE(fs::exists(P("d/sub")));
  EXPECT_TRUE(fs::exists(P("d/b.bin")));
  // Unlike deletion, clearing a missing folder is a failure.
  EXPECT_FALSE(CFileManager::ClearDirectory(P("missing"), std::nullopt, std::nullopt));

  CFileManager::CreateDirectory(P("d/x/y"));
  // Without filters everything inside goes, nested folders included, but the folder itself stays.
  EXPECT_TRUE(CFileManager::ClearDirectory(P("d")));
  EXPECT_TRUE(fs::is_empty(P("d")));
  EXPECT_FALSE(CFileManager::ClearDirectory(P("missing")));
}

TEST_F(CFileManagerTest, SharedBufferLockIsOnlyAFlag) {
  engine::LogCapture log;
  std::vector<uint8_t>& a = CFileManager::LockFileBuffer();
  EXPECT_EQ(log.Count("Buffer has been locked!!!"), 0u);
  // A second lock neither blocks nor fails: it logs an assertion and returns the same buffer, so
  // callers could overwrite each other's data.
  std::vector<uint8_t>& b = CFileManager::LockFileBuffer();
  EXPECT_EQ(log.Count("Assert failed! Buffer has been locked!!!"), 1u);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.size(), CFileManager::c_fileBufferSize);
  CFileManager::UnLockFileBuffer();
  CFileManager::LockFileBuffer();
  // The count is still 1, which shows that unlocking cleared the flag before this last lock.
  EXPECT_EQ(log.Count("Buffer has been locked!!!"), 1u);
}

TEST_F(CFileManagerTest, Md5Texts) {
  // Digests are written as 32 upper-case hex digits, so comparisons with lower-case text would
  // fail.
  EXPECT_EQ(CFileManager::GetMd5(std::string("abc")), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(CFileManager::GetMd5(std::string("")), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(CFileManager::GetMd5(Bytes("abc")), "900150983CD24FB0D6963F7D28E17F72");
  Put(P("abc.txt"), "abc");
  EXPECT_EQ(CFileManager::GetFileMd5(P("abc.txt")), "900150983CD24FB0D6963F7D28E17F72");
  // Text is hashed as its UTF-8 bytes.
  std::string cjk = "中";
  EXPECT_EQ(CFileManager::GetMd5(cjk), CFileManager::GetMd5(Bytes(cjk)));
}

TEST(CFileManagerPaths, CacheFolderHelpersBuildOnOneFolder) {
  // The folder depends on the machine, so the other paths are compared with this value and not
  // with fixed text.
  const std::string cache = CFileManager::GetCachePath();
  EXPECT_EQ(CFileManager::GetCachePath("save.dat"), CFileManager::CombinePath(cache, "save.dat"));
  EXPECT_EQ(CFileManager::GetCachePathWithHeader("save.dat"), "file://" + CFileManager::CombinePath(cache, "save.dat"));
  EXPECT_EQ(CFileManager::GetIFSExtractPath(), CFileManager::CombinePath(cache, "Resources"));
  EXPECT_EQ(CFileManager::GetCachePath(), cache) << "fetched once and kept";
}

TEST(CFileManagerPaths, PathAndNameTable) {
  using NS = engine::NullableString;
  // Exactly one slash ends up at the joint, whichever side brings it.
  EXPECT_EQ(CFileManager::CombinePath("uiform", "/canvas"), "uiform/canvas");
  EXPECT_EQ(CFileManager::CombinePath("uiform/", "canvas"), "uiform/canvas");
  // With an empty first part the leading slash is dropped, so the result stays relative.
  EXPECT_EQ(CFileManager::CombinePath("", "/canvas"), "canvas");
  EXPECT_EQ(CFileManager::CombinePath("", "x"), "x");
  EXPECT_EQ(CFileManager::CombinePaths({}), "");
  // A single part gets a trailing slash, while several parts are joined without one at the end.
  EXPECT_EQ(CFileManager::CombinePaths({"a"}), "a/");
  EXPECT_EQ(CFileManager::CombinePaths({"a", "b", "/c"}), "a/b/c");

  struct Rel {
    const char* in;
    const char* out;
  };
  // Each ".." cancels the folder before it and is kept when none is left: in "a/../../x" the first
  // cancels a and the second stays, giving "../x". Backslashes come out as forward slashes.
  for (const Rel& r : {Rel{"a/./b/../c", "a/c"}, Rel{"../x", "../x"}, Rel{"a\\b\\..\\c", "a/c"},
                       Rel{"a/../../x", "../x"}, Rel{"./a", "a"}})
    EXPECT_EQ(CFileManager::RelativeToAbsolutePath(r.in), r.out) << r.in;

  EXPECT_EQ(CFileManager::GetFullName(NS("UIForm/Canvas_MainUI")), NS("Canvas_MainUI"));
  // A slash in the first position does not count as a separator, so the name comes back whole. The
  // leading dot of ".hidden" is treated the same way below.
  EXPECT_EQ(CFileManager::GetFullName(NS("/root")), NS("/root"));
  EXPECT_EQ(CFileManager::GetFullName(NS("plain")), NS("plain"));
  EXPECT_EQ(CFileManager::GetFullName(std::nullopt), std::nullopt);
  EXPECT_EQ(CFileManager::EraseExtension(NS(".hidden")), NS(".hidden"));
  EXPECT_EQ(CFileManager::EraseExtension(NS("Canvas_MainUI.prefab")), NS("Canvas_MainUI"));
  EXPECT_EQ(CFileManager::EraseExtension(std::nullopt), std::nullopt);
  // Only the last extension is cut: "Canvas_Main.UI.x" loses ".x" and keeps ".UI".
  EXPECT_EQ(CFileManager::EraseExtension(CFileManager::GetFullName(NS("UIForm/Canvas_Main.UI.x"))), NS("Canvas_Main.UI"));
  EXPECT_EQ(CFileManager::GetExtension("file.txt"), ".txt");
  // A dot at the very end or the very start gives no extension.
  EXPECT_EQ(CFileManager::GetExtension("file."), "");
  EXPECT_EQ(CFileManager::GetExtension(".txt"), "");
  EXPECT_EQ(CFileManager::GetExtension("noext"), "");
  EXPECT_EQ(CFileManager::GetFullDirectory("a\\b/c.txt"), "a/b");
  EXPECT_EQ(CFileManager::GetFullDirectory("c.txt"), "");
  // Keeps what follows the Resources folder, with forward slashes; a path without that folder
  // gives an empty string.
  EXPECT_EQ(CFileManager::GetFullPathInResources("C:\\proj\\Assets\\Resources\\UI\\a.png"), "UI/a.png");
  EXPECT_EQ(CFileManager::GetFullPathInResources("Assets/Other/a.png"), "");
  EXPECT_EQ(CFileManager::GetFullPathInProject("/x/Project/src/a.cs"), "src/a.cs");
  EXPECT_EQ(CFileManager::GetLocalPathHeader(), "file://");
}

}  // namespace
