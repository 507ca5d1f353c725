// Scenes loaded by name over frames, with and without a scene archive, and the finish callbacks.
#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "assetsystem/VantaSceneMgr.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace assettest {
namespace {

// Loads scenes through VantaSceneMgr and watches progress, active scene and callbacks while frames
// run. SetUp registers two scenes, each with a builder that creates one root object, and makes the
// scene manager after the archive fixture is ready; TearDown goes the other way round.
class SceneLoadTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // A scene load would otherwise destroy the archive manager along with the old scene's objects.
    engine::Object::DontDestroyOnLoad(manager_->gameObject());
    // The lambda copies the pointer s, which points to a string literal and so outlives the loop.
    for (const char* s : {"Level1", "Level2"})
      engine::Engine::Get().RegisterScene(s, [s] { engine::GameObject::Create(std::string("root of ") + s); });
    VantaSceneMgr::CreateInstance();
  }
  void TearDown() override {
    VantaSceneMgr::DestroyInstance();
    ArchiveTest::TearDown();
  }
};

TEST_F(SceneLoadTest, ProgressClimbsAndReaches100OnlyWhenTheSceneIsBuilt) {
  for (bool withArchive : {false, true}) {
    SCOPED_TRACE(withArchive ? "with archive" : "without archive");
    context_ = std::make_shared<AbResBundle>();
    Pack({{"level", {}}});
    // The delay keeps the archive unfinished over several polls, so the limit of 50 is really
    // exercised.
    Change([](const Request&, Reply& reply) { reply.delayMs = 200; });
    std::shared_ptr<CBundle> archive = withArchive ? CBundle::Get(*context_, Item("level"), false) : nullptr;
    // The second pass needs another scene: Level1 is active by then, and its path would be refused
    // as a repeat.
    const std::string scene = withArchive ? "Level2" : "Level1";
    std::vector<std::string> finished;
    VantaSceneMgr* mgr = VantaSceneMgr::Instance();
    // The archive route calls the loader directly and passes no callback, so finished is checked
    // for the other route only.
    if (withArchive)
      mgr->loader().Load("", "assets/scenes/" + scene + ".vanta", archive);
    else
      mgr->LoadSceneSync("assets/scenes/" + scene + ".vanta", [&](const std::string& s, auto) { finished.push_back(s); });
    EXPECT_EQ(mgr->loader().levelName, scene);
    int last = 0;
    ASSERT_TRUE(RunUntil([&] {
      const int p = mgr->loader().nProgress();
      EXPECT_GE(p, last);
      // Half of the archive's progress until it is done (a finished download not yet taken counts 50).
      if (archive && !archive->IsDone(true)) {
        EXPECT_LE(p, 50);
      }
      // 100 only once the engine built the scene.
      if (p == 100) {
        EXPECT_EQ(engine::Engine::Get().activeScene(), scene);
      }
      if (engine::Engine::Get().activeScene() != scene) {
        EXPECT_LT(p, 100);
      }
      last = p;
      return p == 100;
    }));
    if (!withArchive) {
      EXPECT_EQ(finished, (std::vector<std::string>{"Level1"}));
    }
  }
}

TEST_F(SceneLoadTest, ARepeatedPathIsRefusedAndPendingCallbacksGoToTheNextLoadedScene) {
  VantaSceneMgr* mgr = VantaSceneMgr::Instance();
  std::vector<std::string> finished;
  auto note = [&](const std::string& s, engine::LoadSceneMode) { finished.push_back(s); };
  mgr->LoadSceneSync("assets/scenes/Level1.vanta", note);
  ASSERT_TRUE(RunUntil([&] { return mgr->loader().nProgress() == 100; }));
  engine::LogCapture logs;
  // The refused call still leaves its callback pending, which the end of this test relies on.
  mgr->LoadSceneSync("assets/scenes/Level1.vanta", note);
  EXPECT_TRUE(logs.Contains("场景已经在加载中:assets/scenes/Level1.vanta"));
  mgr->LoadBundleSceneImme("", "assets/scenes/Level2.vanta", note);
  // Five frames give a wrongly accepted load time to show up in finished.
  Frames(5);
  EXPECT_EQ(finished, (std::vector<std::string>{"Level1"}));
  // A scene loaded by other means runs the callback the refused load left behind, once.
  engine::Engine::Get().LoadScene("Level2");
  // Two calls handed over note since Level1 was loaded, yet it runs a single time for Level2.
  EXPECT_EQ(finished, (std::vector<std::string>{"Level1", "Level2"}));
  engine::Engine::Get().LoadScene("Level1");
  EXPECT_EQ(finished.size(), 2u);
}

}  // namespace
}  // namespace assettest
