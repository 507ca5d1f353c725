// Load tasks through the UI load context: at once and over frames, holders counted, released keys
// swept on the asset manager's 5 s rhythm.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "assetsystem/ABSystem.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/LuaWork.h"
#include "engine/Debug.h"
#include "engine/Time.h"

using assettest::AssetTest;

namespace {

// Template shared by several tests below; its one component carries the list a, b, which the first
// test reads back through the task.
const char* kMainUi = R"({"name": "Canvas_MainUI", "components": [{"type": "AbBookRes", "objs": ["a", "b"]}]})";

class AssetLoadTest : public AssetTest {
 protected:
  // The UI context is a static that outlives a single test, so a test that changes it has to undo
  // that itself unless the fixture's SetUp clears the field.
  AbResBundle& ctx() { return *ABSystem::ui.bundle; }
};

TEST_F(AssetLoadTest, ATemplateLoadsAtOnceByItsLowerCasedNameWhateverTheCaseOnDisk) {
  Write("UIForm/Canvas_MainUI.json", kMainUi);
  // Both values of the last argument must give the same finished task, so the checks run once for
  // each.
  for (bool flag : {true, false}) {
    auto task = ctx().LoadImme(AbTag::Null, ePrefab, "UIForm/Canvas_MainUI", flag);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->assetName, "uiform/canvas_mainui");
    EXPECT_EQ(task->key, "ePrefab_uiform/canvas_mainui");
    EXPECT_TRUE(task->IsLoadImme);
    EXPECT_FALSE(task->isAbRes);
    EXPECT_TRUE(task->IsDone(true));
    EXPECT_EQ(task->Progress(true), 1.f);
    ASSERT_TRUE(task->resPrefab());
    EXPECT_EQ(task->ToString(), "[CAsset]ePrefab_uiform/canvas_mainui,IsLoadImme = True");
  }
  // Two loads of one template in different letter case give two task objects with the same key.
  // Code that compares tasks by pointer would take them for different templates; the key is what
  // identifies the template.
  auto a = ctx().LoadImme(AbTag::Null, ePrefab, "UIForm/Canvas_MainUI");
  auto b = ctx().LoadImme(AbTag::Null, ePrefab, "uiform/CANVAS_MAINUI");
  EXPECT_NE(a, b);
  EXPECT_EQ(a->key, b->key);

  engine::GameObject* clone = a->Instantiate();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Canvas_MainUI");
  // The template's own component answers without a clone being made for the caller.
  AbBookRes* res = a->Get<AbBookRes>();
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->objs, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(res->gameObject()->activeInHierarchy());
  // Asking for a component type the template does not carry gives null rather than an exception.
  EXPECT_EQ(a->Get<AB::AbAtlas>(), nullptr);
}

// A failed load still counts as done, so a caller that waits on IsDone does not hang. What tells
// failure from success is the missing object and a progress of 0 instead of 1.
TEST_F(AssetLoadTest, AMissingTemplateGivesADoneTaskWithoutObjectAndOneFailureLine) {
  engine::LogCapture log;
  auto task = ctx().LoadImme(AbTag::Null, ePrefab, "UIForm/Canvas_Nowhere");
  ASSERT_TRUE(task);
  EXPECT_TRUE(task->IsDone(true));
  EXPECT_EQ(task->Progress(true), 0.f);
  EXPECT_FALSE(task->resPrefab());
  EXPECT_EQ(task->Instantiate(), nullptr);
  EXPECT_EQ(task->Get<AbBookRes>(), nullptr);
  // The whole text is matched, including the lower-cased name and the empty bundle part, and it
  // must appear once although the task is queried several times after the load.
  EXPECT_EQ(log.Count("加载资源失败:\n[uiform/canvas_nowhere] type:ePrefab isAB:False isAsync:False\nbundle:"), 1u);

  log.Clear();
  // A scene that cannot be found also gives a task but writes no failure line. The log was cleared
  // first, so the count of 0 covers this load alone.
  auto scene = ctx().LoadImme(AbTag::Null, eScene, "Scenes/Nowhere");
  ASSERT_TRUE(scene);
  EXPECT_EQ(log.Count("加载资源失败"), 0u);
}

TEST_F(AssetLoadTest, ALoadOverFramesEndsOnAPolledFrameAndCallsBackOnce) {
  Write("UIForm/Canvas_MainUI.json", kMainUi);
  int calls = 0;
  std::shared_ptr<CAsset> seen;
  auto task = ctx().LoadAsync(AbTag::Null, ePrefab, "UIForm/Canvas_MainUI", [&](std::shared_ptr<CAsset> t) {
    ++calls;
    seen = t;
  });
  ASSERT_TRUE(task);
  EXPECT_FALSE(task->IsLoadImme);
  EXPECT_FALSE(task->IsDone(true));
  EXPECT_EQ(task->Progress(true), 0.f);
  int frames = 0;
  // The cap of 20 frames turns a load that never ends into failed checks instead of an endless
  // loop.
  while (!task->IsDone(true) && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(task->resPrefab());
  EXPECT_GE(frames, 2);  // the store reads on one frame and decodes on the next
  Frames(6);             // a pass that lands on a skipped frame runs on the next one
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, task);
  EXPECT_EQ(task->Progress(true), 1.f);
  // A finished task must leave the poll list and give back its place in the count of running store
  // requests, otherwise later loads would be held up by work that is over.
  EXPECT_TRUE(manager_->abAsyncLoadList.empty());
  EXPECT_EQ(AbTask::cur_asset_async_num, 0);

  // Done by now: a late callback runs before AddCall returns, and a second DoneInvoke runs nothing.
  bool late = false;
  task->AddCall([&](std::shared_ptr<CAsset>) { late = true; });
  EXPECT_TRUE(late);
  task->DoneInvoke();
  EXPECT_EQ(calls, 1);
}

// Nine loads against a limit of eight: the ninth has to wait without a store request of its own
// until an earlier one ends.
TEST_F(AssetLoadTest, AtMostEightStoreRequestsAreInFlight) {
  for (int i = 0; i < 9; ++i) Write("Bits/b" + std::to_string(i) + ".txt", "x");
  std::vector<std::shared_ptr<CAsset>> tasks;
  for (int i = 0; i < 9; ++i) tasks.push_back(ctx().LoadAsync(AbTag::Null, eText, "Bits/b" + std::to_string(i), nullptr));
  // Requests start in the manager's poll pass, not in LoadAsync, and one frame in six has no pass,
  // so up to three frames are allowed. The loop stops at the first frame with requests running,
  // before they can finish and lower the count.
  for (int i = 0; i < 3 && AbTask::cur_asset_async_num == 0; ++i) Frames(1);
  EXPECT_EQ(AbTask::cur_asset_async_num, 8);
  auto& last = tasks.back();
  // The loader exists from the start, but its request stays unset while the limit is reached.
  EXPECT_FALSE(static_cast<AssetLoader_Resources*>(last->loader.get())->loadRequest);
  for (int i = 0; i < 30 && !last->IsDone(true); ++i) Frames(1);
  EXPECT_TRUE(last->resTextAsset());
  for (auto& t : tasks) EXPECT_TRUE(t->IsDone(true));
  EXPECT_EQ(AbTask::cur_asset_async_num, 0);
}

// Holders form a set: a pointer counts by its address and a string by its content. The key is
// queued when the last holder leaves, and the object itself is freed later by the sweep.
TEST_F(AssetLoadTest, HoldersAreCountedAndTheLastReleaseQueuesTheKeyForTheSweep) {
  Write("UIForm/Canvas_MainUI.json", kMainUi);
  auto task = ctx().LoadImme(AbTag::Null, ePrefab, "UIForm/Canvas_MainUI");
  int holderA = 0, holderB = 0;
  task->Retain(&holderA);
  task->Retain(&holderA);
  EXPECT_EQ(task->retainCount(), 1);
  task->Retain(std::string("form"));
  // Built at run time so that the two strings share no storage; the count stays at 2 because the
  // contents are equal.
  task->Retain(std::string("fo") + "rm");
  EXPECT_EQ(task->retainCount(), 2);
  task->Retain(&holderB);
  EXPECT_EQ(task->retainCount(), 3);
  EXPECT_EQ(task->GetReferenceSet().size(), 3u);

  task->Release(&holderA, true);
  task->Release("form", true);
  // Two of the three holders are gone and one remains, so nothing may be queued yet.
  EXPECT_TRUE(ctx().removeAssetKeys.empty());
  task->Release(&holderB, true);
  EXPECT_EQ(ctx().removeAssetKeys, std::vector<std::string>{"ePrefab_uiform/canvas_mainui"});
  task->Release(&holderB, true);  // already at zero: queued once more
  EXPECT_EQ(ctx().removeAssetKeys.size(), 2u);
  // A task may not be named as its own holder; an unrelated address passes the same check.
  EXPECT_THROW(task->CheckRefObj(task.get()), std::runtime_error);
  EXPECT_NO_THROW(task->CheckRefObj(&holderA));

  // The sweep comes with the first fixed step at least 5 s after the last one (start-up here).
  engine::LogCapture log;
  while (engine::Time::realtimeSinceStartup() < 4.9f) Frames(1);
  EXPECT_EQ(log.Count("释放资源:"), 0u);
  EXPECT_EQ(ctx().removeAssetKeys.size(), 2u);
  while (engine::Time::realtimeSinceStartup() < 5.05f) Frames(1);
  // The number in the line is 2 because both queued entries count, although they name the same
  // key. The sweep has to cope with such duplicates.
  EXPECT_EQ(log.Count("释放资源:2"), 1u);
  for (const auto& e : log.entries())
    EXPECT_NE(e.level, engine::LogLevel::Error) << "a routine sweep is no error: " << e.text;
  EXPECT_TRUE(ctx().removeAssetKeys.empty());
  EXPECT_NEAR(manager_->lastProcessTime, 5.0f, 0.05f);
  // Nothing queued: the next sweep says nothing.
  while (engine::Time::realtimeSinceStartup() < 10.1f) Frames(1);
  EXPECT_EQ(log.Count("释放资源:"), 1u);
}

// A tag is an ordinary holder whose name is the tag's text. Loading with a tag already registers
// the task, so adding it again changes neither the count nor the tag's list, and an empty tag is
// ignored.
TEST_F(AssetLoadTest, TagsHoldTheirTasksOnceAndReleaseThemTogether) {
  Write("UIForm/Canvas_MainUI.json", kMainUi);
  auto task = ctx().LoadImme(AbTag::Global, ePrefab, "UIForm/Canvas_MainUI");
  EXPECT_EQ(task->GetReferenceSet(), std::vector<AbReferencer>{AbReferencer("Global")});
  manager_->AddAssetTag("Global", task);
  manager_->AddAssetTag("", task);
  EXPECT_EQ(task->retainCount(), 1);
  EXPECT_EQ(manager_->assetTagMap["Global"].size(), 1u);

  auto untagged = ctx().LoadImme(AbTag::Null, ePrefab, "UIForm/Canvas_MainUI");
  EXPECT_EQ(untagged->retainCount(), 0);
  EXPECT_EQ(manager_->assetTagMap.count(""), 0u);

  // Clearing the tag drops its hold on the task and removes the map entry. The count goes from 1
  // to 0, which queues the key just as a direct release would.
  manager_->ClearAssetTag("Global");
  EXPECT_EQ(task->retainCount(), 0);
  EXPECT_EQ(manager_->assetTagMap.count("Global"), 0u);
  EXPECT_EQ(ctx().removeAssetKeys.size(), 1u);
  // The same tag can be used again after a clear, and the task can be held again while its key
  // still waits in the queue.
  manager_->AddAssetTag("Global", task);
  EXPECT_EQ(task->retainCount(), 1);
}

// Names under assets/bundle are looked up in archives. Without a manifest the load gives null, yet
// the callback still runs once with null, so a waiting caller is not left hanging.
TEST_F(AssetLoadTest, ArchiveNamesFindNothingWithoutAManifest) {
  ASSERT_TRUE(manager_->isUseAssetBundle);
  engine::LogCapture log;
  int calls = 0;
  // Starts non-null, so finding null afterwards proves that the callback wrote it.
  std::shared_ptr<CAsset> got = std::make_shared<CAsset>();
  auto task = ctx().LoadAsync(AbTag::Global, ePrefab, "assets/bundle/Role.prefab", [&](std::shared_ptr<CAsset> t) {
    ++calls;
    got = t;
  });
  EXPECT_FALSE(task);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(got);
  EXPECT_FALSE(ctx().LoadImme(AbTag::Global, ePrefab, "Assets/Bundle/Role.prefab"));
  // One line for the two requests together, although they differ in letter case and in the way
  // they load.
  EXPECT_EQ(log.Count("AB:assets/bundle/role.prefab"), 1u);
  // A load that yields no task must not leave an entry under the tag it was given.
  EXPECT_EQ(manager_->assetTagMap.count("Global"), 0u);

  // With a manifest that does not list the name, the manifest says so.
  ctx().resConfig = std::make_shared<AbResConfig>();
  EXPECT_FALSE(ctx().LoadImme(AbTag::Global, ePrefab, "assets/bundle/role.prefab"));
  EXPECT_EQ(log.Count("asset资源未打进包:assets/bundle/role.prefab"), 1u);
  // The context is shared with the tests that follow, so the manifest is taken away again.
  ctx().resConfig.reset();
}

// The slash is added where it is missing and not doubled where it is present.
TEST(AbWorkRoot, TheRootPathEndsWithASlash) {
  EXPECT_EQ(AbWork("lua").rootPath(), "lua/");
  EXPECT_EQ(AbWork("ui/").rootPath(), "ui/");
  EXPECT_EQ(LuaWork().rootPath(), "lua/");
}

}  // namespace
