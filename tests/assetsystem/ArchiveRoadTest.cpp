// Archives fetched with their dependencies from files and from a loopback web host: shared tasks,
// the four download slots, retries, check values and the release sweep.
#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "assetsystem/ABLoader.h"
#include "engine/Debug.h"
#include "framework/GameDataMgr.h"

namespace assettest {
namespace {

std::string TextOf(const std::shared_ptr<CAsset>& t) {
  auto text = t ? t->resTextAsset() : nullptr;
  return text ? text->text : std::string("<none>");
}

TEST_F(ArchiveTest, FromFilesAnArchiveCycleLoadsAtOnceAndOverFrames) {
  Pack({{"a", {"b"}}, {"b", {"a"}}});
  GameDataMgr::CreateInstance();
  GameDataMgr::Instance()->ResourceType = 0;
  AbUtility::loadType = enLoadType::eFile;
  AbUtility::_abUri = packed_.string() + "/";
  // The packed files sit in the archive folder itself, not under the context's root.
  context_->resConfig->bundleContext.reset();

  auto now = context_->LoadImme("", eText, "assets/ui/a.txt");
  ASSERT_TRUE(now);
  EXPECT_EQ(TextOf(now), "text of a");
  ASSERT_TRUE(Cached("a") && Cached("b"));
  EXPECT_EQ(now->bundle, Cached("a"));
  // Each archive of the circle holds the other by its file name.
  EXPECT_EQ(Cached("b")->GetReferenceSet(), (std::vector<AbReferencer>{"assets/bundle/a.ab"}));
  EXPECT_EQ(Cached("a")->retainCount(), 2);  // the asset's key and b

  std::shared_ptr<CAsset> later;
  context_->LoadAsync("", eText, "assets/ui/b.txt", [&](std::shared_ptr<CAsset> t) { later = t; });
  ASSERT_TRUE(RunUntil([&] { return later != nullptr; }));
  EXPECT_EQ(TextOf(later), "text of b");
  GameDataMgr::DestroyInstance();
}

TEST_F(ArchiveTest, OverTheWebTwoAssetsAndACycleShareOneTaskPerArchive) {
  Pack({{"a", {"b"}}, {"b", {"a"}}});
  std::vector<std::shared_ptr<CAsset>> done;
  auto first = context_->LoadAsync("", eText, "assets/ui/a.txt", [&](std::shared_ptr<CAsset> t) { done.push_back(t); });
  auto second = context_->LoadAsync("", eText, "assets/ui/a.txt", [&](std::shared_ptr<CAsset> t) { done.push_back(t); });
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->bundle, second->bundle);
  EXPECT_EQ(first->bundle->retainCount(), 2);  // one key for both, and b
  ASSERT_TRUE(RunUntil([&] { return done.size() == 2; }));
  EXPECT_EQ(TextOf(done[0]), "text of a");
  EXPECT_EQ(TextOf(done[1]), "text of a");
  EXPECT_EQ(context_->bundleCache.size(), 2u);
  EXPECT_EQ(RequestsFor("a"), 1u);
  EXPECT_EQ(RequestsFor("b"), 1u);
  EXPECT_EQ(AbTask::cur_bundle_async_num, 0);
}

TEST_F(ArchiveTest, AtMostFourDownloadsRunAndAFailedOneFreesItsSlot) {
  Pack({{"first", {}}, {"broken", {}}, {"slow1", {}}, {"slow2", {}}, {"slow3", {}}});
  const std::string broken = AbPacker::HashName("assets/bundle/broken.ab");
  Change([&](const Request& r, Reply& reply) {
    if (r.target.find(broken) != std::string::npos)
      reply.status = 500;
    else if (r.target.find(AbPacker::HashName("assets/bundle/first.ab")) == std::string::npos)
      reply.delayMs = 1500;
  });
  engine::LogCapture logs;
  std::vector<std::shared_ptr<CBundle>> tasks;
  for (const char* n : {"first", "broken", "slow1", "slow2", "slow3"}) tasks.push_back(CBundle::Get(*context_, Item(n), false));
  int most = 0;
  // The archive asked for first is last in the poll list: it waits for a slot, which the failing
  // download gives back long before the slow ones answer.
  ASSERT_TRUE(RunUntil([&] {
    most = std::max(most, AbTask::cur_bundle_async_num);
    return tasks[0]->IsDone(true);
  }));
  EXPECT_LE(most, 4);
  EXPECT_TRUE(tasks[0]->assetbundle);
  EXPECT_TRUE(tasks[1]->IsDone(true));
  EXPECT_FALSE(tasks[1]->assetbundle);
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(tasks[i]->IsDone(true)) << i;
  EXPECT_EQ(logs.Count("下载错误:HTTP 500"), 9u);
  EXPECT_EQ(logs.Count("下载失败:HTTP 500,重试:+10"), 1u);
  EXPECT_TRUE(logs.Contains("加载bundle失败:加载bundle为空"));
  EXPECT_EQ(RequestsFor("broken"), 10u);
  ASSERT_TRUE(RunUntil([&] { return tasks[4]->IsDone(true); }));
  EXPECT_TRUE(tasks[4]->assetbundle);
}

// What the host does to one download, and whether the archive still arrives.
struct WebCase {
  const char* name;
  std::function<void(const std::string& stored, const testsupport::LoopbackHttpServer::Request&,
                     testsupport::LoopbackHttpServer::Reply&, int attempt)>
      change;
  bool crcChecked;
  bool arrives;
  const char* logLine;  // a line the case must log ("" for none)
};

TEST_F(ArchiveTest, WebHostFaultsAreRetriedOrRefused) {
  const std::vector<WebCase> cases = {
      {"slow reply", [](auto&, auto&, auto& reply, int) { reply.delayMs = 300; }, true, true, ""},
      {"dropped once", [](auto&, auto&, auto& reply, int n) { reply.dropConnection = n == 1; }, true, true, "下载错误:"},
      {"tampered, CRC", [](auto&, auto&, auto& reply, int) { reply.body[reply.body.size() - 1] ^= 1; }, true, false,
       "failed its CRC check"},
      {"tampered, SHA-256", [](auto&, auto&, auto& reply, int) { reply.body[reply.body.size() - 1] ^= 1; }, false,
       false, "failed its SHA-256 check (tampered or damaged)"},
      {"redirect on the host",
       [](const std::string& stored, auto& r, auto& reply, int) {
         if (r.target.rfind("/moved/", 0) == 0) return;
         reply.status = 302;
         reply.headers["Location"] = "/moved/" + stored;
       },
       true, true, ""},
      {"redirect to another host",
       [this](const std::string& stored, auto&, auto& reply, int) {
         reply.status = 302;
         reply.headers["Location"] = "http://localhost:" + std::to_string(server_->port()) + "/moved/" + stored;
       },
       true, false, "a redirect leaves the host"},
      // Past the archive cap (1 MB here): cut off and refused, never collected to the end.
      {"endless reply", [](auto&, auto&, auto& reply, int) { reply.endless = true; }, true, false,
       "the reply is larger than 1048576 bytes (refused)"},
      {"announced too large", [](auto&, auto&, auto& reply, int) { reply.body.resize(2 << 20); }, true, false,
       "the reply is larger than 1048576 bytes (refused)"},
  };
  Pack({{"a", {}}});
  const std::string stored = AbPacker::HashName("assets/bundle/a.ab");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context_ = std::make_shared<AbResBundle>();
    Pack({{"a", {}}});
    if (!c.crcChecked) Item("a")->crc = 0;
    AbUtility::archiveMaxBytes = 1 << 20;
    std::atomic<int> attempts{0};
    Change([&](const Request& r, Reply& reply) {
      if (r.target.rfind("/moved/", 0) != 0) ++attempts;
      c.change(stored, r, reply, attempts);
    });
    engine::LogCapture logs;
    std::shared_ptr<CAsset> got;
    bool called = false;
    context_->LoadAsync("", eText, "assets/ui/a.txt", [&](std::shared_ptr<CAsset> t) { got = t, called = true; });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_EQ(TextOf(got), c.arrives ? "text of a" : "<none>");
    if (*c.logLine) {
      EXPECT_TRUE(logs.Contains(c.logLine));
    }
    if (!c.arrives) {
      EXPECT_TRUE(logs.Contains("加载资源失败:加载bundle失败"));
    }
    EXPECT_EQ(AbTask::cur_bundle_async_num, 0);
  }
}

TEST_F(ArchiveTest, ReleasingToZeroFreesTheArchiveAndItsDirectDependency) {
  Pack({{"c", {"d"}}, {"d", {"e"}}, {"e", {}}});
  std::shared_ptr<CAsset> got;
  context_->LoadAsync("", eText, "assets/ui/c.txt", [&](std::shared_ptr<CAsset> t) { got = t; });
  // The asset needs only its dependencies' downloads to have ended; wait for the archives too.
  ASSERT_TRUE(RunUntil([&] { return got && Cached("d")->IsDone(true) && Cached("e")->IsDone(true); }));
  auto archiveOfD = Cached("d")->assetbundle;
  ASSERT_TRUE(archiveOfD);
  got->Release(got->key, true);
  context_->ReleaseSweep();
  // c went with its asset, d with c; e is still held by d's file name.
  EXPECT_FALSE(Cached("c"));
  EXPECT_FALSE(Cached("d"));
  ASSERT_TRUE(Cached("e"));
  EXPECT_EQ(Cached("e")->GetReferenceSet(), (std::vector<AbReferencer>{"assets/bundle/d.ab"}));
  EXPECT_TRUE(archiveOfD->unloaded());
}

TEST_F(ArchiveTest, AnArchiveReleasedWhileDownloadingLeavesThePollListAndItsSlot) {
  Pack({{"a", {}}});
  Change([](const Request&, Reply& reply) { reply.delayMs = 300; });
  auto task = CBundle::Get(*context_, Item("a"), false);
  task->Retain("holder");
  Frames(2);
  ASSERT_TRUE(task->downloading());
  EXPECT_EQ(AbTask::cur_bundle_async_num, 1);
  engine::LogCapture logs;
  task->Release("holder", true);
  context_->ReleaseSweep();
  EXPECT_TRUE(logs.Contains("未加载完释放:assets/bundle/a.ab"));
  EXPECT_EQ(AbTask::cur_bundle_async_num, 0);
  EXPECT_TRUE(manager_->abAsyncLoadList.empty());
  EXPECT_TRUE(context_->bundleCache.empty());
}

TEST_F(ArchiveTest, AtOnceFromTheWebIsRefused) {
  Pack({{"a", {}}});
  EXPECT_THROW(context_->LoadImme("", eText, "assets/ui/a.txt"), std::runtime_error);
  try {
    context_->LoadImme("", eText, "assets/ui/a.txt");
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Web AssetBundle不支持即时加载,缺少预加载资源:assets/bundle/a.ab");
  }
}

}  // namespace
}  // namespace assettest
