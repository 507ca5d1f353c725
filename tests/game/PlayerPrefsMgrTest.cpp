/*
 * Exercises an encrypted layer over the plain preference store: the MD5 of a key names the entry,
 * and the value is encrypted with the pair from a key file and stored as Base64. Reads go through
 * a cache held by the singleton, so destroying the instance plays the part of a restart: the next
 * call to Instance() has no cached values and takes its pair from the file. The store and the key
 * file outlive the instance. A test that plants an entry or a key file therefore has to drop the
 * instance before it reads, or an older cached value would answer.
 */
#include "game/PlayerPrefsMgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameFixture.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

// A fixed pair, so the ciphertexts below are known answers (worked out with the openssl tool).
constexpr const char* kKnownKey = "0123456789abcdefghijABCDEFGHIJkl";
// Sixteen bytes take 24 Base64 characters, the length of the key file's second line.
constexpr const char* kKnownIv = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 00 01 ... 0f

// Gives each test a singleton of its own, so neither cached values nor a key pair pass from one
// test to the next.
class PlayerPrefsMgrTest : public gametest::GameTest {
 protected:
  // The base fixture goes first; only then is an instance left by an earlier test dropped, so the
  // next one is made under this test's set-up.
  void SetUp() override {
    GameTest::SetUp();
    PlayerPrefsMgr::DestroyInstance();
  }
  // The reverse order of SetUp: the instance goes while the base fixture's surroundings still
  // stand.
  void TearDown() override {
    PlayerPrefsMgr::DestroyInstance();
    GameTest::TearDown();
  }
  fs::path KeyFile() const { return dir_ / PlayerPrefsMgr::kKeyFileName; }
  // The temporary stream closes at the end of its statement, so both lines are on disk before the
  // instance is dropped and the next one looks for them.
  void UseKnownKey() {
    std::ofstream(KeyFile()) << kKnownKey << "\n" << kKnownIv << "\n";
    PlayerPrefsMgr::DestroyInstance();
  }
  // Reads the file with its line ends, which the size checks count. A file that cannot be opened
  // gives an empty string.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(PlayerPrefsMgrTest, EntriesAreNamedByTheMd5OfTheirKey) {
  // An empty key is accepted too and gets the MD5 of no input.
  const struct {
    const char* key;
    const char* entry;
  } cases[] = {
      {"local_reward_config_json", "739e578723ee4e133876afa647f3c021"},
      {"local_reward_config_json_init", "69a0d5a6a2907aea4935cb87a54e0845"},
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
  };
  PlayerPrefsMgr& store = PlayerPrefsMgr::Instance();
  for (const auto& c : cases) EXPECT_EQ(store.GetHash(c.key), c.entry) << c.key;
  EXPECT_NE(store.GetHash("Key"), store.GetHash("key")) << "letter case makes another entry";

  store.SetString("local_reward_config_json", "{}");
  EXPECT_TRUE(Preferences::HasKey("739e578723ee4e133876afa647f3c021"));
  EXPECT_FALSE(Preferences::HasKey("local_reward_config_json")) << "the key itself is never stored";
}

TEST_F(PlayerPrefsMgrTest, ValuesAreAes256CbcWithZeroPaddingInBase64) {
  UseKnownKey();
  PlayerPrefsMgr& store = PlayerPrefsMgr::Instance();
  const struct {
    std::string plain;
    const char* cipher;
  } cases[] = {
      {"local_reward_cfg", "eZ0zA/qZLwkHGVUk4kn+yg=="},  // 16 bytes: one block, no padding block
      {"abc", "UUjGzuud+wz/ha0gltC+Wg=="},               // zero-padded to one block
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(store.Encrypt(c.plain), c.cipher);
    EXPECT_EQ(store.Decrypt(c.cipher), c.plain);
    store.SetString("v", c.plain);
    // The default "missing" tells an entry that holds an empty string from one that is not there.
    EXPECT_EQ(Preferences::GetString(store.GetHash("v"), "missing"), c.cipher);
  }
  // 17 bytes are padded to 32, and Base64 turns 32 bytes into 11 groups of 4 characters, which
  // makes 44.
  EXPECT_EQ(store.Encrypt(std::string(17, 'x')).size(), 44u) << "17 bytes take two blocks";
}

TEST_F(PlayerPrefsMgrTest, ReadsGoThroughTheRunCacheWhileHasKeyAsksTheStore) {
  PlayerPrefsMgr& store = PlayerPrefsMgr::Instance();
  EXPECT_EQ(store.GetString("never", "first"), "first");
  EXPECT_EQ(store.GetString("never", "second"), "first") << "the first default is cached";
  EXPECT_FALSE(store.HasKey("never"));

  // The length is given because a string built from the literal alone would stop at the first NUL.
  store.SetString("tail", std::string("ab\0\0", 4));
  PlayerPrefsMgr::DestroyInstance();  // a new run reads the entry back from the store
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString("tail"), "ab") << "trailing NULs go with the padding";

  // The entry exists, so the 7 asked for as a default below is not used: a default stands in for a
  // missing entry, not for unreadable digits.
  PlayerPrefsMgr::Instance().SetString("n", "abc");
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetInt("n", 7), 0) << "text that is not a number reads as 0";
  PlayerPrefsMgr::Instance().SetFloat("f", 0.25f);
  // 2 to the power 40 does not fit in 32 bits, so a value cut to an int on the way would show.
  PlayerPrefsMgr::Instance().SetLong("l", 1LL << 40);
  // Without this the numbers would come from the cache, and the way through the stored text would
  // go untested.
  PlayerPrefsMgr::DestroyInstance();
  EXPECT_FLOAT_EQ(PlayerPrefsMgr::Instance().GetFloat("f", 9), 0.25f);
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetLong("l"), 1LL << 40);
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetInt("absent", 5), 5);

  // CleanRecord empties the whole store, plain entries too, and keeps what this run has cached.
  Preferences::SetInt("plain", 1);
  PlayerPrefsMgr::Instance().CleanRecord();
  EXPECT_FALSE(Preferences::HasKey("plain"));
  EXPECT_FALSE(PlayerPrefsMgr::Instance().HasKey("f"));
  EXPECT_FLOAT_EQ(PlayerPrefsMgr::Instance().GetFloat("f"), 0.25f);
}

TEST_F(PlayerPrefsMgrTest, ADamagedEntryReadsAsAbsentWithALogLine) {
  // Each row fails at a different stage: the first cannot be decoded at all, the second is valid
  // Base64 but yields 3 bytes, less than one 16-byte AES block.
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {
      {"not Base64", "%%% edited by hand %%%"},
      {"not whole blocks", "YWJj"},  // three bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before left "default" cached for this key; a new instance has to look at the planted
    // entry.
    PlayerPrefsMgr::DestroyInstance();
    Preferences::SetString(PlayerPrefsMgr::Instance().GetHash("cfg"), c.stored);
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetString("cfg", "default"), "default");
    EXPECT_TRUE(log.Contains("cfg"));
    EXPECT_FALSE(log.Contains(c.stored)) << "the stored text stays out of the log";
  }
}

// Entries that decode as whole blocks but were not made by this key, or were edited: they read as
// absent instead of as noise.
TEST_F(PlayerPrefsMgrTest, AnEntryFromAnotherKeyOrEditedReadsAsAbsent) {
  const std::string text = R"({"configList": [{"rewardLevel": 1, "bonus": 0.5}], "sceneList": []})";
  PlayerPrefsMgr::DestroyInstance();
  // Made with the pair this installation generated for itself. UseKnownKey then overwrites the key
  // file, so that pair is gone.
  const std::string mine = PlayerPrefsMgr::Instance().Encrypt(text);
  ASSERT_EQ(PlayerPrefsMgr::Instance().Decrypt(mine), text);
  UseKnownKey();
  const std::string known = PlayerPrefsMgr::Instance().Encrypt(text);
  const std::string shortOne = PlayerPrefsMgr::Instance().Encrypt("abc");  // one block, zero-padded
  // In CBC a changed block decrypts to noise and flips the matching bits in the block after it.
  // The 67 bytes of text fill five blocks, so an edit in the first leaves the zeros at the end
  // intact, and the padding alone cannot give it away.
  const struct {
    const char* name;
    std::string stored;
  } cases[] = {
      {"made with the lost key", mine},
      {"a character of the last block changed", known.substr(0, known.size() - 6) + (known[known.size() - 6] == 'A' ? "B" : "A") +
                                                    known.substr(known.size() - 5)},
      {"a character of the first block changed", (known[3] == 'A' ? "B" : "A") + known.substr(1)},
      {"padding that is not zeros", shortOne.substr(0, 10) + (shortOne[10] == 'A' ? "B" : "A") + shortOne.substr(11)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the table itself: an edit that happened to change nothing would decrypt properly and
    // prove nothing.
    ASSERT_NE(c.stored, known);
    PlayerPrefsMgr::DestroyInstance();
    Preferences::SetString(PlayerPrefsMgr::Instance().GetHash("cfg"), c.stored);
    EXPECT_EQ(PlayerPrefsMgr::Instance().Decrypt(c.stored), std::nullopt);
    EXPECT_EQ(PlayerPrefsMgr::Instance().TryGetString("cfg"), std::nullopt);
    EXPECT_TRUE(PlayerPrefsMgr::Instance().HasKey("cfg")) << "absent for reading, but there";
  }
}

// A change that does not land takes the cache back with the file, so the run never shows a
// value the next start would not find.
TEST_F(PlayerPrefsMgrTest, TheCacheFollowsAChangeThatDoesNotLand) {
  // This reference stays valid until DestroyInstance below; after that the test has to ask for
  // Instance() again.
  PlayerPrefsMgr& store = PlayerPrefsMgr::Instance();
  store.SetString("cfg", "before");
  // The exception leaves Together after both writes, so an overwritten entry and a new one both
  // have to be undone, in the cache as well as in the store.
  EXPECT_THROW(Preferences::Together([&] {
    store.SetString("cfg", "during");
    store.SetString("fresh", "new");
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(store.GetString("cfg"), "before");
  EXPECT_EQ(store.GetString("fresh", "absent"), "absent");
  EXPECT_TRUE(Preferences::Together([&] { store.SetString("cfg", "after"); }));
  // Dropping the cache makes the last read prove that the change reached the store.
  PlayerPrefsMgr::DestroyInstance();
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString("cfg"), "after");
}

TEST_F(PlayerPrefsMgrTest, TheKeyFileIsMadeOnceOwnerOnlyAndReused) {
  ASSERT_FALSE(fs::exists(KeyFile()));
  PlayerPrefsMgr::Instance().SetString("cfg", "kept across runs");
  ASSERT_TRUE(fs::exists(KeyFile()));
  struct stat st {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &st), 0);
  // The mask removes the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string pair = Slurp(KeyFile());
  // 32 characters of key, a line end, 24 characters of IV and a line end: 58 bytes.
  EXPECT_EQ(pair.size(), 32u + 1 + 24 + 1);

  engine::LogCapture log;
  PlayerPrefsMgr::DestroyInstance();
  EXPECT_EQ(PlayerPrefsMgr::Instance().GetString("cfg"), "kept across runs");
  EXPECT_EQ(Slurp(KeyFile()), pair) << "the installation keeps its pair";
  for (const auto& e : log.entries()) {
    EXPECT_EQ(e.text.find(pair.substr(0, 32)), std::string::npos) << "the key is never logged";
  }

  // Another installation (another data folder) has a pair of its own.
  const fs::path other = dir_ / "other";
  // The instance is not dropped here; changing the folder is expected to be enough to bring in
  // another pair.
  Preferences::UseFolder(other.string());
  PlayerPrefsMgr::Instance().SetString("cfg", "x");
  EXPECT_NE(Slurp(other / PlayerPrefsMgr::kKeyFileName), pair);
}

TEST_F(PlayerPrefsMgrTest, ADamagedKeyFileIsSetAsideAndReplaced) {
  // One short line cannot hold the pair. The write below still has to succeed, with the old file
  // kept under another name and a full 58-byte pair in its place.
  std::ofstream(KeyFile()) << "too short\n";
  engine::LogCapture log;
  PlayerPrefsMgr::Instance().SetString("cfg", "v");
  EXPECT_TRUE(fs::exists(KeyFile().string() + ".damaged"));
  EXPECT_EQ(Slurp(KeyFile()).size(), 32u + 1 + 24 + 1);
  EXPECT_TRUE(log.Contains("密钥文件损坏"));
}

}  // namespace
