// The real program on saved state it cannot use as it is: a reward configuration it can no longer
// read (its key file lost, or one character of it changed) is read again from the shipped file
// once, with one line, and then kept; a preference file SQLite opens but cannot use is set aside
// and a fresh one saves again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e/E2eSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/KeyName.h"
#include "game/PlayerPrefsMgr.h"
#include "rewards/LoadConigDataMrg.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SavedStateRecoveryTest, AnUnreadableRewardConfigurationIsReadAgainOnceAndKept) {
  // The run's log lands beside its data folder: both inside the scratch folder, removed at the end.
  const testsupport::RemovedAtEnd root(testsupport::ScratchDir("tm-recover-config-"));
  const fs::path dir = root.path / "data";
  const struct {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"the key file lost", [&] { fs::remove(dir / PlayerPrefsMgr::kKeyFileName); }},
      {"one character of the entry changed",
       [&] {
         engine::Preferences::UseFolder(dir.string());
         PlayerPrefsMgr::DestroyInstance();
         const std::string entry = PlayerPrefsMgr::Instance().GetHash(LoadConigDataMrg::kConfigKey);
         std::string text = engine::Preferences::GetString(entry);
         ASSERT_GT(text.size(), 40u);
         text[text.size() - 30] = text[text.size() - 30] == 'Q' ? 'R' : 'Q';
         engine::Preferences::SetString(entry, text);
         PlayerPrefsMgr::DestroyInstance();
         engine::Preferences::Close();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(e2e::RunGame(dir, 30).exitCode, 0);
    engine::Preferences::UseFolder(dir.string());
    engine::Preferences::SetInt(KeyName::GoldNumber, 500);
    engine::Preferences::Close();
    c.damage();

    const e2e::Run damaged = e2e::RunGame(dir, 30);
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_EQ(Count(damaged.output, "重新读取内置奖励配置"), 1u) << damaged.output;
    EXPECT_EQ(Count(damaged.output, "没有可用的奖励配置"), 0u);
    const e2e::Run next = e2e::RunGame(dir, 30);
    EXPECT_EQ(Count(next.output, "重新读取内置奖励配置"), 0u) << "the shipped copy is kept: " << next.output;
    EXPECT_EQ(Count(next.output, "没有可用的奖励配置"), 0u);
    EXPECT_EQ(e2e::SavedInt(dir, KeyName::GoldNumber), 500) << "nothing else is lost";
  }
}

TEST(SavedStateRecoveryTest, APreferenceFileThatCannotBeUsedIsSetAsideAndSavingGoesOn) {
  const testsupport::RemovedAtEnd root(testsupport::ScratchDir("tm-recover-prefs-"));
  const fs::path dir = root.path / "data";
  fs::create_directories(dir / engine::PreferenceStore::kFileName / "inside");
  const e2e::Run first = e2e::RunGame(dir, 30);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_NE(first.output.find("moved to"), std::string::npos) << first.output;
  ASSERT_TRUE(fs::is_regular_file(dir / engine::PreferenceStore::kFileName)) << "a fresh store";
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 && fs::exists(e.path() / "inside"))
      keptAside = true;
  EXPECT_TRUE(keptAside) << "what stood there is kept";
  EXPECT_EQ(e2e::SavedInt(dir, "firstEnd"), 1) << "the first start was saved";
  const e2e::Run second = e2e::RunGame(dir, 30);
  EXPECT_EQ(second.output.find("moved to"), std::string::npos);
}

}  // namespace
