#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class PreferenceStoreTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = testsupport::ScratchDir("tm-prefs-");
  }
  void TearDown() override {
    Preferences::Close();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAndKeepTheirType) {
  {
    PreferenceStore p(dir.string());
    p.SetInt("MusicOnOff", 1);
    p.SetFloat("MoneyNumber", 12.5f);
    p.SetString("name", std::string("a\0b", 3));
    p.SetString("lang", "English");
    p.SetInt("lang2", 7);
    p.DeleteKey("lang2");
  }
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
  PreferenceStore p(dir.string());
  EXPECT_EQ(p.GetInt("MusicOnOff"), 1);
  EXPECT_FLOAT_EQ(p.GetFloat("MoneyNumber"), 12.5f);
  EXPECT_EQ(p.GetString("name"), std::string("a\0b", 3));
  EXPECT_FALSE(p.HasKey("lang2"));
  // A typed read of a key kept as another type gives the caller's default.
  EXPECT_EQ(p.GetInt("lang", 42), 42);
  EXPECT_FLOAT_EQ(p.GetFloat("MusicOnOff", -1), -1);
  EXPECT_EQ(p.GetString("MoneyNumber", "none"), "none");
  EXPECT_EQ(p.GetInt("absent"), 0);
  EXPECT_EQ(p.GetString("absent", "d"), "d");
  // A set of another type replaces the value.
  p.SetString("MusicOnOff", "on");
  EXPECT_EQ(p.GetInt("MusicOnOff", 5), 5);
  EXPECT_EQ(p.GetString("MusicOnOff"), "on");
  p.DeleteAll();
  EXPECT_EQ(p.size(), 0u);
  PreferenceStore again(dir.string());
  EXPECT_EQ(again.size(), 0u);
}

TEST_F(PreferenceStoreTest, KilledProcessKeepsEverySetThatReturned) {
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipefd[0]);
    PreferenceStore p(dir.string());
    for (int i = 0;; ++i) {
      p.SetInt("k" + std::to_string(i), i);
      p.SetString("s" + std::to_string(i), "v" + std::to_string(i));
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(pipefd[1]);
  int last = -1, got = 0;
  while (last < 300 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Acknowledgements already in the pipe were written after their sets returned.
  while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
  close(pipefd[0]);
  ASSERT_GE(last, 300);

  PreferenceStore p(dir.string());
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(p.GetInt("k" + std::to_string(i), -1), i) << i;
    ASSERT_EQ(p.GetString("s" + std::to_string(i)), "v" + std::to_string(i)) << i;
  }
}

TEST_F(PreferenceStoreTest, DamagedDatabaseIsMovedAsideAndAFreshOneUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); }},
      {"damaged pages",
       [](const fs::path& f) {
         {
           PreferenceStore p(f.parent_path().string());
           for (int i = 0; i < 2000; ++i) p.SetString("key" + std::to_string(i), std::string(100, 'v'));
           p.Save();
         }
         fs::remove(f.string() + "-wal");
         fs::remove(f.string() + "-shm");
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(4096 + 10);
         io << std::string(8192, '\xff');
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "prefs.sqlite";
    c.damage(file);
    auto damagedSize = fs::file_size(file);
    LogCapture log;
    PreferenceStore p(dir.string());
    EXPECT_TRUE(log.Contains("damaged database"));
    ASSERT_FALSE(p.setAsidePath().empty());
    EXPECT_TRUE(fs::exists(p.setAsidePath()));
    EXPECT_EQ(fs::file_size(p.setAsidePath()), damagedSize) << "the damaged file is kept as it was";
    EXPECT_EQ(p.size(), 0u);
    p.SetInt("after", 3);
    PreferenceStore reopened(dir.string());
    EXPECT_EQ(reopened.GetInt("after"), 3);
    EXPECT_TRUE(reopened.setAsidePath().empty());
  }
}

TEST_F(PreferenceStoreTest, FacadeUsesTheWritableFolder) {
  Application::persistentDataPath = dir.string();
  Preferences::Close();
  Preferences::SetInt("SoundOnOff", 1);
  EXPECT_TRUE(Preferences::HasKey("SoundOnOff"));
  EXPECT_EQ(Preferences::Store().path(), (dir / "prefs.sqlite").string());
  Preferences::Close();
  EXPECT_EQ(Preferences::GetInt("SoundOnOff"), 1);
  Application::persistentDataPath.clear();
}

}  // namespace
