// The archive manifest: its reader's refusals, archive addresses by resource source, and its
// download from a loopback web host with retries and the digest check.
#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "engine/Debug.h"
#include "engine/crypto/Crypto.h"
#include "framework/GameDataMgr.h"
#include "framework/GameUtility.h"
#include "framework/UserDataManager.h"

namespace assettest {
namespace {

// Follows an archive manifest from JSON text to usable archive addresses. Reader tests give text
// to AbResConfig::Parse and compare the result with the error; address tests set the resource
// source, hosts and version, call Init and read the item's path. Download tests serve packed
// archives from the local server and run frames until the callback has stored a result. The
// source, hosts, version and digest live in shared objects, so they must be set before the call
// that reads them. The last test covers the plan text from which archives are packed.
struct AddressCase {
  int resourceType;
  // For sources 2 and 3 the version is written straight before the CRC: "2" and 305419896 give
  // "?2305419896". Source 0 has no query, so there the version leaves no trace.
  const char* resVersion;
  bool hostSet;
  const char* expected;  // "<ro>" stands for the read-only path, "<host>" for the test server
};

TEST_F(ArchiveTest, ArchiveAddressesFollowTheResourceSource) {
  const std::string ro = GameUtility::ReadonlyPath().value_or("");
  const std::string host = "http://127.0.0.1:" + std::to_string(server_->port());
  const std::vector<AddressCase> cases = {
      {0, "", true, "<ro>ab/qelvAndroid/ui/abc"},
      {0, "2", true, "<ro>ab/qelvAndroid/ui/abc"},
      {1, "", true, "<host>/resources/ab/qelvAndroid/ui/abc?305419896"},
      {2, "2", true, "<host>/resources/ab/qelvAndroid/ui/abc?2305419896"},
      {3, "2", true, "<host>/resources/ab/qelvAndroid/ui/abc?2305419896"},
      {4, "", true, "<host>/resources/ab/qelvAndroid/ui/abc?305419896"},
      // No host set: no address, so nothing is contacted; the address begins with the root path.
      {4, "", false, "ui/abc?305419896"},
      {7, "", true, "ui/abc?305419896"},
  };
  GameDataMgr::CreateInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.resourceType) + "/" + c.resVersion);
    // The base address is kept after its first use, so without this reset each case would see the
    // address of the one before.
    AbUtility::ResetForTests();
    const std::string loop = "127.0.0.1:" + std::to_string(server_->port());
    AbUtility::hosts = c.hostSet ? AbUtility::ResourceHosts{"", loop, loop} : AbUtility::ResourceHosts{};
    // The development host is filled in for source 1 alone, so the expected address of another
    // source cannot have come from it.
    if (c.resourceType == 1) AbUtility::hosts->development = loop;
    GameDataMgr::Instance()->ResourceType = c.resourceType;
    UserDataManager::Instance().ResVersion = c.resVersion;
    auto config = std::make_shared<AbResConfig>();
    auto item = std::make_shared<AbResItem>();
    item->fileHashName = "abc";
    item->crc = 305419896;
    config->abConfItems.push_back(item);
    // The config holds its context weakly (the download test calls lock() on it), so context_ has
    // to stay alive while the config is used.
    config->bundleContext = context_;
    // The item and the context are in place before Init, and the path is read only after it.
    config->Init();
    std::string want = c.expected;
    // Swaps the marker for the real prefix: 4 is the length of "<ro>", and 6 below is the length
    // of "<host>".
    if (want.rfind("<ro>", 0) == 0) want = ro + want.substr(4);
    if (want.rfind("<host>", 0) == 0) want = host + want.substr(6);
    EXPECT_EQ(item->abFilePath(), want);
  }
  UserDataManager::Instance().ResVersion.clear();
  GameDataMgr::DestroyInstance();
}

TEST_F(ArchiveTest, TheBaseAddressIsKeptAfterItsFirstUse) {
  GameDataMgr::CreateInstance();
  GameDataMgr::Instance()->ResourceType = 1;
  const auto first = AbUtility::abUri();
  // Source 0 resolves to the read-only path in the table above, so an equal address here can only
  // be the kept one.
  GameDataMgr::Instance()->ResourceType = 0;
  EXPECT_EQ(AbUtility::abUri(), first);
  GameDataMgr::DestroyInstance();
  // Backslashes become slashes and letters become lower case, so differently written names of one
  // archive compare equal.
  EXPECT_EQ(AbUtility::NormalizerAbName("Assets\\Bundle\\Role.ab"), "assets/bundle/role.ab");
}

TEST(ManifestReader, RefusesNamesThatLeaveTheArchiveFolderAndArchivesWithoutDigest) {
  // 64 characters is the length of a SHA-256 digest in hex, so this made-up value passes the
  // reader's check of the form.
  const std::string sha(64, 'a');
  // The pieces are joined as raw text without escaping, so arguments must not contain quotes or
  // backslashes.
  auto item = [&](const std::string& hashName, const std::string& digest, const std::string& file = "assets/x.ab") {
    return R"({"filename":")" + file + R"(","fileHashName":")" + hashName + R"(","crc":1,"sha256":")" + digest +
           R"(","assetNames":["assets/x.txt"],"dependencyList":[]})";
  };
  auto manifest = [](const std::string& items) { return R"({"lastModify":"t","abConfItems":[)" + items + "]}"; };
  struct Case {
    const char* name;
    std::string text;
    const char* reason;  // empty: accepted
  };
  // The hash name ends up as the last part of the archive's path or URL. A slash or ".." there
  // would lead to another folder, and "?" would begin the query early. In the "twice" row the hash
  // names differ, so what repeats is the file name and the asset name.
  const std::vector<Case> cases = {
      {"plain", manifest(item("0a1b2c3d", sha)), ""},
      {"parent folder", manifest(item("..", sha)), "not a plain file name"},
      {"path", manifest(item("x/../../etc", sha)), "not a plain file name"},
      {"absolute", manifest(item("/etc/passwd", sha)), "not a plain file name"},
      {"query", manifest(item("a?b", sha)), "not a plain file name"},
      {"no digest", manifest(item("0a1b2c3d", "")), "has no SHA-256"},
      {"short digest", manifest(item("0a1b2c3d", "abc")), "has no SHA-256"},
      {"twice", manifest(item("0a1b2c3d", sha) + "," + item("0a1b2c3e", sha)), "listed twice"},
      {"not JSON", "{", "parse"},
      {"wrong type", R"({"abConfItems":[{"filename":1}]})", "type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto config = AbResConfig::Parse(c.text, error);
    EXPECT_EQ(config != nullptr, std::string(c.reason).empty()) << error;
    // Searching for an empty reason succeeds at position 0, so accepted rows pass here whatever
    // the error holds; the line above decides them.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(ManifestReader, NumbersOutOfTheirFieldsRangeRefuseTheManifest) {
  const std::string sha(64, 'a');
  // The numbers are inserted as raw JSON members, so a row can leave out a field. A row without
  // crc expects 0.
  auto manifest = [&](const std::string& numbers) {
    return R"({"abConfItems":[{"filename":"assets/x.ab","fileHashName":"0a1b",)" + numbers + R"(,"sha256":")" + sha +
           R"("}]})";
  };
  struct Case {
    const char* numbers;
    bool accepted;
    uint32_t crc;
    int32_t abType;
  };
  // The accepted rows sit on the limits: 4294967295 is the largest uint32_t, and the two abType
  // values are the ends of int32_t. One step further, 4294967296 or 2147483648, is refused. 7.0
  // passes because it is a whole number, while 1.5 and the string "12" do not.
  const Case cases[] = {
      {R"("crc":4294967295,"abType":3)", true, 4294967295u, 3},
      {R"("crc":7.0,"abType":-2147483648)", true, 7u, INT32_MIN},
      {R"("abType":2147483647)", true, 0u, INT32_MAX},
      // Wrapping to 0 would mean "no CRC check" for the archive.
      {R"("crc":4294967296)", false, 0, 0},
      {R"("crc":1e20)", false, 0, 0},
      {R"("crc":-1)", false, 0, 0},
      {R"("crc":1.5)", false, 0, 0},
      {R"("crc":"12")", false, 0, 0},
      {R"("abType":1e20)", false, 0, 0},
      {R"("abType":-1e300)", false, 0, 0},
      {R"("abType":2147483648)", false, 0, 0},
      {R"("abType":18446744073709551615)", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numbers);
    std::string error;
    auto config = AbResConfig::Parse(manifest(c.numbers), error);
    // Must be an ASSERT: the accepted branch below dereferences config.
    ASSERT_EQ(config != nullptr, c.accepted) << error;
    if (!c.accepted) {
      EXPECT_NE(error.find("archive assets/x.ab has a"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(config->abConfItems.at(0)->crc, c.crc);
    EXPECT_EQ(config->abConfItems.at(0)->abType, c.abType);
  }
}

struct DownloadCase {
  const char* name;
  int failures;        // replies that fail before the manifest is served
  bool tamper;         // the served manifest differs from the shipped digest
  bool expectOk;
  bool expectNew;      // the new manifest replaced the old one
  // One error line for each failed attempt. Four failures give 4 lines and the fifth attempt
  // succeeds; a tampered or endless reply fails all five attempts and gives 5.
  size_t failureLines;
  bool endless = false;  // the host streams a reply that never ends
};

TEST_F(ArchiveTest, TheManifestDownloadRetriesFourTimesAndKeepsTheOldOneAfterFive) {
  const std::vector<DownloadCase> cases = {
      {"at once", 0, false, true, true, 0},
      {"four failures", 4, false, true, true, 4},
      {"five failures", 5, false, false, false, 5},
      {"tampered", 0, true, false, false, 5},
      {"endless", 0, false, false, false, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh context for each case, so that no manifest or archive state carries over from the
    // previous one.
    context_ = std::make_shared<AbResBundle>();
    Pack({{"a", {}}});
    // An empty manifest that serves as a marker: comparing the pointer afterwards tells whether it
    // was replaced.
    auto old = std::make_shared<AbResConfig>();
    context_->resConfig = old;
    std::atomic<int> seen{0};
    Change([&](const Request& r, Reply& reply) {
      if (r.target.find(AbPacker::kManifestName) == std::string::npos) return;
      // Odd requests get status 503 and even ones a dropped connection. With failures = 4,
      // requests 1 and 3 are answered 503, 2 and 4 are cut off, and 5 is served normally.
      if (++seen <= c.failures) (seen % 2 ? reply.status = 503 : reply.dropConnection = true);
      // One extra byte is enough to change the digest of the whole reply.
      if (c.tamper) reply.body += "x";
      reply.endless = c.endless;
    });
    engine::LogCapture logs;
    std::optional<bool> result;
    context_->LoadBundleConfig(AbPacker::kManifestName + "?123", [&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, c.expectOk);
    EXPECT_EQ(context_->resConfig != old, c.expectNew);
    EXPECT_EQ(logs.Count("加载错误:"), c.failureLines);
    if (c.expectNew) {
      EXPECT_TRUE(logs.Contains("加载配置成功:"));
      // The new manifest must point back to the context that loaded it, as the address lookup
      // below goes through the manifest alone.
      EXPECT_EQ(context_->resConfig->bundleContext.lock(), context_);
      // The downloaded manifest resolves names and addresses at once.
      auto item = context_->resConfig->GetConfigItemByAssetName("assets/ui/a.txt");
      ASSERT_TRUE(item);
      EXPECT_NE(item->abFilePath().find("/ui/" + item->fileHashName + "?"), std::string::npos);
    }
    if (c.tamper) {
      EXPECT_TRUE(logs.Contains("the manifest does not match the digest in the settings"));
    }
    if (c.endless) {
      // The size limit ends a reply that would otherwise go on forever, and the refusal counts as
      // a failed attempt, hence five lines.
      EXPECT_EQ(logs.Count("the reply is larger than 4194304 bytes (refused)"), 5u);
    }
    const auto requests = server_->Requests();
    ASSERT_FALSE(requests.empty());
    // The query given to LoadBundleConfig must reach the host unchanged.
    EXPECT_EQ(requests.back().target, "/resources/ab/qelvAndroid/ui/e0868074?123");
  }
}

TEST_F(ArchiveTest, AManifestArchiveWithoutManifestReportsSuccessAndKeepsTheOldOne) {
  engine::AssetArchiveBuilder b;
  b.Add("readme", "TextAsset", {'h', 'i'});
  const auto bytes = b.Build();
  std::filesystem::create_directories(packed_);
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before it is requested.
  std::ofstream(packed_ / "empty", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The digest matches these bytes, so the archive passes that check and the only thing wrong is
  // that it holds no manifest.
  AbUtility::manifestDigest = engine::crypto::Sha256Hex(bytes);
  auto old = std::make_shared<AbResConfig>();
  context_->resConfig = old;
  engine::LogCapture logs;
  std::optional<bool> result;
  context_->LoadBundleConfig("empty", [&](bool ok) { result = ok; });
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  // Success here means that the download ended well. A caller cannot conclude from it that a new
  // manifest is in place.
  EXPECT_TRUE(*result);
  EXPECT_EQ(context_->resConfig, old);
  EXPECT_TRUE(logs.Contains("加载配置失败"));
}

}  // namespace
}  // namespace assettest

namespace assettest {
namespace {

TEST(ArchivePlan, ReadsArchivesAssetsAndDependenciesAndNamesTheBadLine) {
  std::string error;
  auto plan = AbPacker::ReadPlan(
      "# the role archive\narchive assets/bundle/Role.ab\n  asset assets/role/hero.txt role/hero.txt\n"
      "  depends assets/bundle/common.ab\n\narchive assets/bundle/common.ab\n",
      "/base", error);
  ASSERT_TRUE(plan) << error;
  // The comment line and the blank line produce no entry, and the first archive may depend on one
  // that is declared further down.
  ASSERT_EQ(plan->size(), 2u);
  EXPECT_EQ((*plan)[0].filename, "assets/bundle/Role.ab");
  ASSERT_EQ((*plan)[0].assets.size(), 1u);
  EXPECT_EQ((*plan)[0].assets[0].second, std::filesystem::path("/base/role/hero.txt"));
  EXPECT_EQ((*plan)[0].dependencies, (std::vector<std::string>{"assets/bundle/common.ab"}));
  for (const auto& [text, reason] : std::vector<std::pair<std::string, std::string>>{
           {"asset a b", "line 1: asset before any archive"},
           {"archive x\nasset onlyname", "line 2: not understood"},
           {"archive x\nfetch y", "line 2: not understood"}}) {
    EXPECT_FALSE(AbPacker::ReadPlan(text, "/base", error));
    // The reason must stand at the very start of the error, so the line number is checked too.
    EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
  }
  // A missing source stops the packing with its name.
  const auto out = testsupport::ScratchDir("tm_plan_");
  EXPECT_FALSE(AbPacker::Pack({{"assets/bundle/x.ab", {{"assets/x.txt", "/nowhere/x.txt"}}, {}}}, out, error));
  EXPECT_NE(error.find("/nowhere/x.txt"), std::string::npos);
  std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace assettest
