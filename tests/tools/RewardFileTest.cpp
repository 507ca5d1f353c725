// The reward file maker against the game's own reader: whatever it writes, the game trims and
// unscrambles back into the configuration, and keys or sources it cannot serve stop the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/resources/ResourceStore.h"
#include "rewards/LoadConigDataMrg.h"

namespace fs = std::filesystem;

namespace {

class RewardFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("rewardfile_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Config");
    fs::create_directories(root_ / "Data");
  }
  void TearDown() override {
    engine::ResourceStore::Get().SetRoots({TM_RESOURCES_DIR, TM_GENERATED_DIR});
    fs::remove_all(root_);
  }
  int Make(const std::string& settings, const std::string& source) {
    std::ofstream(root_ / "Config/settings.json") << settings;
    std::ofstream(root_ / "source.jsonc") << source;
    const std::string tool = (fs::path(TM_TILEMATCH_EXE).parent_path() / "rewardfile").string();
    const std::string cmd = "'" + tool + "' --settings '" + (root_ / "Config/settings.json").string() + "' --source '" +
                            (root_ / "source.jsonc").string() + "' --out '" + (root_ / "Data/reward2.bytes").string() +
                            "' 2>/dev/null";
    return std::system(cmd.c_str());
  }
  // What the game reads from the made file with the same settings.
  std::optional<std::string> GameReads() {
    engine::ResourceStore::Get().SetRoots({root_.string()});
    return LoadConigDataMrg::ReadResourceText();
  }
  fs::path root_;
};

TEST_F(RewardFileTest, TheGameReadsBackWhatTheMakerWrote) {
  const struct {
    const char* name;
    const char* key;
    const char* source;
  } cases[] = {
      {"comments dropped, written compact", "mirabelle", "// why\n{\n  \"b\": 2,\n  \"a\": [1, 2]\n}\n"},
      // '}' on 'w' would scramble into a line feed that the game's trim would eat.
      {"a last character that would scramble into white space", "aaaaaawaa", "{\"a\":1}"},
      {"a character that scrambles into NUL", "mirabelle", "{\"xa\": 1}"},  // 'a' on 'a'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Make(std::string("{\"rewardScrambleKey\": \"") + c.key + "\"}", c.source), 0);
    auto text = GameReads();
    ASSERT_TRUE(text.has_value());
    std::string source = c.source;
    if (source.rfind("//", 0) == 0) source = source.substr(source.find('\n') + 1);
    EXPECT_EQ(nlohmann::json::parse(*text), nlohmann::json::parse(source));
  }
}

TEST_F(RewardFileTest, WhatTheGameCouldNotReadStopsTheBuild) {
  const struct {
    const char* name;
    const char* settings;
    const char* source;
  } cases[] = {
      {"'{' on 'r' scrambles into a tab", R"({"rewardScrambleKey": "rabcdefgh"})", "{}"},
      {"no scramble key", R"({"other": 1})", "{}"},
      {"key not nine lower-case letters", R"({"rewardScrambleKey": "Mirabelle"})", "{}"},
      {"source not JSON", R"({"rewardScrambleKey": "mirabelle"})", "{ \"a\": }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(Make(c.settings, c.source), 0);
  }
}

}  // namespace
