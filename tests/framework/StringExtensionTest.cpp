/*
 * Checks string hashing, path and extension handling, and dotted scene names. One table of texts
 * with precomputed values runs through both hash functions, while a LogCapture watches what they
 * report. The path checks swap the global Application::dataPath for a fixed folder and put it back
 * at the end. The scene-name checks build a small parent chain and then query it, also after one
 * of its objects is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/StringExtension.h"
#include "support/EngineFixture.h"

namespace {

// One row of the hash table. The two hashes differ only where the text has letters A-Z: "ABC"
// gives 64578 as it stands and 96354, the value of "abc", when case is ignored.
struct HashCase {
  const char* label;
  std::string text;  // UTF-8
  int32_t hash;
  int32_t hashIgnoreCase;
};

// Expected values are the polynomial over UTF-16 code units; the CJK and emoji rows differ from
// a hash over the UTF-8 bytes (中文 over bytes would be -1887180642).
const HashCase kHashCases[] = {
    {"empty", "", 0, 0},
    {"ascii", "abc", 96354, 96354},
    {"upper ascii folds only in the ignore-case hash", "ABC", 64578, 96354},
    {"wraps in 32 bits", "abcdefg", -1206291356, -1206291356},
    {"template path", "UIForm/Canvas_MainUI", 1646406269, -1528735139},
    {"cjk", "中文", 646394, 646394},
    {"surrogate pair counts two units", "😀", 1772899, 1772899},
    {"mixed", "a😀b", 57849694, 57849694},
    {"letters outside A-Z keep their unit", "ÄBC", 190469, 191493},
};

class HashTest : public ::testing::TestWithParam<HashCase> {};

// Each step is hash = hash * 31 + unit, kept to 32 bits. For 中文 that is 20013 * 31 + 25991 =
// 646394. The emoji counts as its two surrogates: 55357 * 31 + 56832 = 1772899.
TEST_P(HashTest, UsesUtf16CodeUnits) {
  const HashCase& c = GetParam();
  engine::LogCapture log;
  EXPECT_EQ(StringExtension::JavaHashCode(c.text), c.hash) << c.label;
  EXPECT_EQ(StringExtension::JavaHashCodeIgnoreCase(c.text), c.hashIgnoreCase) << c.label;
  // The UTF-16 entry points agree with the UTF-8 ones.
  EXPECT_EQ(StringExtension::JavaHashCode(engine::ToUtf16(c.text)), c.hash) << c.label;
  // The rows are all short, so the length message must stay out of the log.
  EXPECT_EQ(log.Count("字符串长度超出范围"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, HashTest, ::testing::ValuesIn(kHashCases));

// The message starts at 30 UTF-16 units: 29 letters pass quietly and 30 are logged. It is a report
// and not a refusal, as the hash must still come out right.
TEST(StringExtensionHash, LongTextsAreLoggedOnceAndStillHashed) {
  struct Row {
    std::string text;
    int32_t hash;
    bool logs;
  };
  std::string emoji15;
  for (int i = 0; i < 15; ++i) emoji15 += "😀";
  const Row rows[] = {
      {std::string(29, 'a'), 466085537, false},
      {std::string(30, 'a'), 1563749856, true},
      // 15 code points but 30 code units.
      {emoji15, -1002037747, true},
  };
  for (const Row& r : rows) {
    engine::LogCapture log;
    EXPECT_EQ(StringExtension::JavaHashCode(r.text), r.hash);
    EXPECT_EQ(log.Count("字符串长度超出范围:" + r.text), r.logs ? 1u : 0u) << r.text;
    if (r.logs) {
      // Exactly one entry, so hashing one text may not report twice.
      ASSERT_EQ(log.entries().size(), 1u);
      EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
      EXPECT_FALSE(log.entries()[0].callstack.empty());
    }
    // Emptied first, so that anything found afterwards can only come from the ignore-case call.
    log.Clear();
    StringExtension::JavaHashCodeIgnoreCase(r.text);
    EXPECT_TRUE(log.entries().empty()) << "the ignore-case hash never logs";
  }
}

TEST(StringExtensionPaths, ExtensionsAndAssetPaths) {
  using NS = engine::NullableString;
  // The cut is made at the last dot of the whole path, so a dot in a folder name takes the file
  // name away with it.
  EXPECT_EQ(StringExtension::RemoveExtension(NS("dir.old/file")), NS("dir"));
  EXPECT_EQ(StringExtension::RemoveExtension(NS("name")), NS("name"));
  EXPECT_EQ(StringExtension::RemoveExtension(NS("a.b.c")), NS("a.b"));
  EXPECT_EQ(StringExtension::RemoveExtension(std::nullopt), std::nullopt);

  EXPECT_EQ(StringExtension::GetFileExtension("file.txt"), NS("txt"));
  // A dot with nothing after it gives an empty extension, while no dot at all gives nullopt.
  // Callers can tell the two apart.
  EXPECT_EQ(StringExtension::GetFileExtension("file."), NS(""));
  EXPECT_EQ(StringExtension::GetFileExtension("file"), std::nullopt);
  EXPECT_EQ(StringExtension::GetFileExtensionUpper(NS("photo.Png")), NS("PNG"));
  EXPECT_EQ(StringExtension::GetFileExtensionUpper(NS("noext")), std::nullopt);
  EXPECT_EQ(StringExtension::GetFileExtensionUpper(std::nullopt), std::nullopt);

  // dataPath is shared by the whole process, so it is saved here and restored below for later
  // tests.
  std::string oldData = engine::Application::dataPath;
  engine::Application::dataPath = "/game/data";
  EXPECT_EQ(StringExtension::FullPathToAssetPath(NS("/game/data/UI\\icons\\a.png")), NS("Assets/UI/icons/a.png"));
  EXPECT_EQ(StringExtension::FullPathToAssetPath(std::nullopt), std::nullopt);
  // The path is shorter than dataPath, so there is no remainder to cut out and the call throws.
  EXPECT_THROW(StringExtension::FullPathToAssetPath(NS("/game")), std::out_of_range);
  EXPECT_EQ(StringExtension::AssetPathToFullPath(NS("Assets/UI/a.png")), NS("/game/data/UI/a.png"));
  // Without the leading Assets folder there is nothing to map, and the answer is nullopt.
  EXPECT_EQ(StringExtension::AssetPathToFullPath(NS("UI/a.png")), std::nullopt);
  EXPECT_EQ(StringExtension::AssetPathToFullPath(std::nullopt), std::nullopt);
  engine::Application::dataPath = oldData;
}

class HierarchyNameTest : public testsupport::EngineTest {};

TEST_F(HierarchyNameTest, JoinsAncestorsOutermostFirst) {
  auto* root = engine::GameObject::Create("Root");
  auto* panel = engine::GameObject::Create("Panel");
  auto* button = engine::GameObject::Create("Button");
  panel->transform()->SetParent(root->transform());
  button->transform()->SetParent(panel->transform());
  EXPECT_EQ(StringExtension::GetHierarchyName(button), "Root.Panel.Button");
  EXPECT_EQ(StringExtension::GetHierarchyName(root), "Root");
  EXPECT_EQ(StringExtension::GetHierarchyName(nullptr), "<null>");

  // The handle is taken before the destruction. Once the frame has run it refers to a dead object,
  // which must read the same as a null pointer.
  engine::Handle<engine::GameObject> gone(button);
  engine::Object::Destroy(button);
  Frames(1);
  EXPECT_EQ(StringExtension::GetHierarchyName(gone), "<null>");
}

}  // namespace
