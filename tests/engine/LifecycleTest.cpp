/*
 * Drives small scripts through real engine frames and checks the order of their callbacks, how
 * long objects live, and how hierarchy, transforms and scenes behave. The scripts append to one
 * shared log, which the tests compare with an expected sequence or count entries in. Frames() from
 * the fixture moves the engine on, so whatever is logged before the first call to it came directly
 * from creating or changing an object. Objects live in the engine singleton, and raw pointers to
 * them are good only until the frame that carries out their destruction.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Entries stand in call order across all Recorders. The log outlives each test, so it has to be
// emptied before a sequence is compared.
std::vector<std::string> g_log;

class Recorder : public MonoBehaviour {
 public:
  std::string id = "r";
  void OnCreate() override { g_log.push_back(id + ":create"); }
  void OnEnable() override { g_log.push_back(id + ":enable"); }
  void OnDisable() override { g_log.push_back(id + ":disable"); }
  void OnStart() override { g_log.push_back(id + ":start"); }
  void OnUpdate() override { g_log.push_back(id + ":update"); }
  void OnLateUpdate() override { g_log.push_back(id + ":late"); }
  void OnDestroy() override { g_log.push_back(id + ":destroy"); }
};

class Thrower : public MonoBehaviour {
 public:
  Handle<GameObject> target;
  int updates = 0;
  void OnUpdate() override {
    // Counted before the throw, so updates is the number of calls entered, though none of them
    // finishes.
    ++updates;
    target->SetActive(true);  // target is empty: throws
  }
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(LifecycleTest, OrderAcrossCreateActivateDisableDestroy) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"added to an active object, then two frames",
       [&] {
         auto* go = GameObject::Create("a");
         go->AddComponent<Recorder>();
         Frames(2);
       },
       {"r:create", "r:enable", "r:start", "r:update", "r:late", "r:update", "r:late"}},
      {"added to an inactive object: nothing until activated",
       [&] {
         auto* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>();
         Frames(1);
         // The marker splits the log: an entry from the inactive frame would stand before it. The
         // expected list starts with the marker, so not even create may run until activation.
         g_log.push_back("--");
         go->SetActive(true);
         Frames(1);
       },
       {"--", "r:create", "r:enable", "r:start", "r:update", "r:late"}},
      {"component disabled before its first frame does not start",
       [&] {
         auto* go = GameObject::Create("a");
         auto* r = go->AddComponent<Recorder>();
         // AddComponent has already logged create and enable, so this adds a disable, and the
         // frame that follows must add no start.
         r->set_enabled(false);
         Frames(1);
       },
       {"r:create", "r:enable", "r:disable"}},
      {"parent deactivated disables the child's components",
       [&] {
         auto* p = GameObject::Create("p");
         auto* c = GameObject::Create("c");
         c->transform()->SetParent(p->transform());
         c->AddComponent<Recorder>();
         Frames(1);
         // Only the parent is switched; the child's disable comes down through the hierarchy, and
         // the second frame adds no update.
         p->SetActive(false);
         Frames(1);
       },
       {"r:create", "r:enable", "r:start", "r:update", "r:late", "r:disable"}},
      {"destroyed during a frame: updates that frame, then disable and destroy at its end",
       [&] {
         auto* go = GameObject::Create("a");
         auto* r = go->AddComponent<Recorder>();
         Frames(1);
         // Drops the entries of the first frame, so the expected list holds only what follows
         // Destroy.
         g_log.clear();
         Object::Destroy(go);
         // Destroy only marks the object, so r may still be read here, but not after the next
         // frame.
         EXPECT_TRUE(r->destroyPending());
         Frames(1);
       },
       {"r:disable", "r:destroy"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset comes before the clear, so anything the previous case's objects log while going away
    // does not reach this case.
    Engine::Get().Reset();
    g_log.clear();
    c.act();
    EXPECT_EQ(g_log, c.expected);
  }
}

TEST_F(LifecycleTest, DeferredDestroyEmptiesHandlesAfterTheFrame) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  Handle<GameObject> hp(parent), hc(child);
  Handle<Recorder> hr(child->AddComponent<Recorder>());
  // Only the parent is named; the child and its Recorder must go with it.
  Object::Destroy(parent);
  EXPECT_TRUE(hp && hc && hr);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_THROW(hc->name(), NullReferenceError);
  EXPECT_THROW(Handle<GameObject>()->name(), NullReferenceError);
  EXPECT_EQ(Engine::Get().objectCount(), 0u);
}

TEST_F(LifecycleTest, ADeadHandleThrowsAndTheFrameGoesOn) {
  LogCapture logs;
  auto* go = GameObject::Create("t");
  auto* t = go->AddComponent<Thrower>();
  // Added after the Thrower, so its updates show that an exception in one component does not end
  // the frame for the next.
  auto* r = go->AddComponent<Recorder>();
  Frames(2);
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r:update"), 2);  // the next component still ran
  EXPECT_EQ(logs.Count("empty handle"), 2u);
  (void)r;
}

TEST_F(LifecycleTest, HierarchyLookups) {
  auto* root = GameObject::Create("Canvas");
  auto* bg = GameObject::Create("Bg");
  auto* btn = GameObject::Create("Button");
  bg->transform()->SetParent(root->transform());
  btn->transform()->SetParent(bg->transform());
  auto* r = btn->AddComponent<Recorder>();
  EXPECT_EQ(root->transform()->Find("Bg/Button"), btn->transform());
  EXPECT_EQ(root->transform()->Find("Bg/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Bg/Button"), btn);
  EXPECT_EQ(GameObject::Find("Button"), btn);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // The button's own flag stays on; being under an inactive parent is enough to hide it from
  // lookups, unless true is passed to include inactive objects.
  bg->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(btn->GetComponentInParent<Recorder>(true), r);
  EXPECT_THROW(root->transform()->GetChild(3), std::out_of_range);
  EXPECT_EQ(btn->transform()->GetPath(), "Canvas/Bg/Button");
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionOrNot) {
  auto* a = GameObject::Create("a");
  a->transform()->set_position({10, 0, 0});
  a->transform()->set_localScale({2, 2, 2});
  auto* b = GameObject::Create("b");
  b->transform()->set_position({12, 4, 0});
  // The world position is kept, so the local one is worked out from the parent: x = (12 - 10) / 2
  // = 1, y = (4 - 0) / 2 = 2.
  b->transform()->SetParent(a->transform(), true);
  EXPECT_NEAR(b->transform()->position().x, 12, 1e-4);
  EXPECT_NEAR(b->transform()->localPosition().x, 1, 1e-4);
  EXPECT_NEAR(b->transform()->localPosition().y, 2, 1e-4);
  auto* c = GameObject::Create("c");
  c->transform()->set_localPosition({1, 1, 0});
  // Here the local position is kept and the world one follows: x = 10 + 2 * 1 = 12.
  c->transform()->SetParent(a->transform(), false);
  EXPECT_NEAR(c->transform()->position().x, 12, 1e-4);
  EXPECT_EQ(a->transform()->childCount(), 2);
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
}

TEST_F(LifecycleTest, ScenesReplaceObjectsNotKeptAcrossLoads) {
  Engine& e = Engine::Get();
  e.RegisterScene("one", [] { GameObject::Create("fromOne"); });
  e.RegisterScene("two", [] { GameObject::Create("fromTwo"); });
  ASSERT_TRUE(e.LoadScene("one"));
  auto* keep = GameObject::Create("keep");
  // Created while scene one is loaded, so without this call it would be replaced along with
  // fromOne.
  Object::DontDestroyOnLoad(keep);
  ASSERT_TRUE(e.LoadScene("two"));
  EXPECT_EQ(GameObject::Find("fromOne"), nullptr);
  EXPECT_NE(GameObject::Find("fromTwo"), nullptr);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_FALSE(e.LoadScene("three"));
}

}  // namespace
