/*
 * Checks that object trees are built correctly from JSON templates, from live objects and from
 * scene files. Text goes through Template::Parse, and Instantiate then creates the objects, fills
 * the component fields and resolves references before creation hooks run. A test component with
 * many kinds of field is registered before each test, since building and copying both depend on
 * the type registry. It records what its hook saw, and a global counter tells how many hooks ran.
 * The failure tests compare object counts before and after, to show that a half-built tree is
 * removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/Template.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

using namespace engine;

namespace {

// The values have a gap, so a name must be translated by the registered table and not by its
// position.
enum class Mode { Simple = 0, Filled = 3 };

// Counts hooks over all instances; SetUp sets it back to zero, so expected counts hold for one
// test.
int g_creates = 0;

// A component with a field of every kind, recording what it saw when its creation hook ran.
class Holder : public MonoBehaviour {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector2 offset;
  Vector3 spot;
  Color tint;
  Rect area;
  Mode mode = Mode::Simple;
  Handle<GameObject> target;
  Handle<Holder> peer;
  Handle<RectTransform> box;
  std::vector<Handle<GameObject>> items;
  std::vector<int> numbers;
  std::shared_ptr<TextAsset> text;
  // -1 means the hook has not run, which a default count of 0 could not show.
  int seenCountAtCreate = -1;
  bool targetSetAtCreate = false;

  // Copies the state at this moment, because looking at the fields after Instantiate could not
  // tell whether they were set before or after the hook.
  void OnCreate() override {
    ++g_creates;
    seenCountAtCreate = count;
    targetSetAtCreate = target.alive();
  }
  // This pair lets speed be registered as a property, so that the path through getter and setter
  // is covered beside plain fields.
  float speedValue() const { return speed; }
  void set_speedValue(float s) { speed = s; }
};

// Made but never registered: copying it must fail.
class Unregistered : public MonoBehaviour {};

class TemplateTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_creates = 0;
    TypeRegistry& r = TypeRegistry::Get();
    // The strings are the keys used in the JSON and need not match the member names; a component
    // key that is not registered is an error. This must run before a template using Holder is
    // instantiated.
    r.Register<Holder>("Holder")
        .Field("flag", &Holder::flag)
        .Field("count", &Holder::count)
        .Property("speed", &Holder::speedValue, &Holder::set_speedValue)
        .Field("label", &Holder::label)
        .Field("offset", &Holder::offset)
        .Field("spot", &Holder::spot)
        .Field("tint", &Holder::tint)
        .Field("area", &Holder::area)
        .Enum("mode", &Holder::mode, {{"Simple", 0}, {"Filled", 3}})
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer)
        .Field("box", &Holder::box)
        .Field("items", &Holder::items)
        .Field("numbers", &Holder::numbers)
        .Field("text", &Holder::text);
    // The string in a text field is handed to this function as a path. Returning null is how a
    // missing resource is signalled, and the failure test uses that with Data/none.
    r.RegisterResourceKind<TextAsset>("text", [](const std::string& path) -> std::shared_ptr<TextAsset> {
      if (path != "Data/hello") return nullptr;
      auto t = std::make_shared<TextAsset>();
      t->text = "hello";
      return t;
    });
  }

  // Four objects: Popup holds Content, which holds Close and the inactive Hidden; all but Close
  // carry a Holder. Reference paths start at the template's root, and an empty path is the root
  // itself. Popup refers to objects that come later in the text, so references can be resolved
  // only once the whole tree exists.
  static constexpr const char* kPopup = R"({
    "name": "Popup", "layer": 5, "tag": "Respawn",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [10, 20], "anchoredPosition": [3, 4]},
    "components": [
      {"type": "Holder", "flag": true, "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 2],
       "spot": {"x": 1, "y": 2, "z": 3}, "tint": "#FF000080", "area": [1, 2, 3, 4], "mode": "Filled",
       "target": "Content/Close", "peer": "Content", "box": "Content", "items": ["", "Content/Close", null],
       "numbers": [1, 2, 3], "text": "Data/hello"}
    ],
    "children": [
      {"name": "Content", "rect": {}, "components": [{"type": "Holder", "target": "", "peer": ""}],
       "children": [
         {"name": "Close", "transform": {"localPosition": [5, 6, 0], "localScale": [2, 2, 2]}},
         {"name": "Hidden", "active": false, "components": [{"type": "Holder", "enabled": false}]}
       ]}
    ]
  })";
};

TEST_F(TemplateTest, LoadAndInstantiateSetsEverythingBeforeCreationHooks) {
  auto t = Template::Parse(kPopup, "popup.json");
  EXPECT_EQ(t->name(), "Popup");
  EXPECT_EQ(t->objectCount(), 4u);
  GameObject* root = Instantiate(*t);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->tag(), "Respawn");
  // The "rect" key gives the object a RectTransform, where "transform" gives a plain one.
  auto* rect = dynamic_cast<RectTransform*>(root->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(rect->sizeDelta(), Vector2(10, 20));
  EXPECT_EQ(rect->anchoredPosition(), Vector2(3, 4));

  auto* h = root->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->count, 7);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->label, "hi");
  EXPECT_EQ(h->offset, Vector2(1, 2));
  EXPECT_EQ(h->spot, Vector3(1, 2, 3));
  // The last pair of digits is alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(h->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(h->area, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(h->mode, Mode::Filled);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(h->text);
  EXPECT_EQ(h->text->text, "hello");

  Transform* content = root->transform()->Find("Content");
  Transform* close = root->transform()->Find("Content/Close");
  ASSERT_TRUE(content && close);
  EXPECT_EQ(h->target.get(), close->gameObject());
  // The path names an object, but the handle's type is Holder, so the component on that object is
  // what gets stored.
  EXPECT_EQ(h->peer.get(), content->gameObject()->GetComponent<Holder>());
  EXPECT_EQ(h->box.get(), content);
  ASSERT_EQ(h->items.size(), 3u);
  EXPECT_EQ(h->items[0].get(), root);  // "" is the root
  EXPECT_EQ(h->items[1].get(), close->gameObject());
  // A JSON null keeps its place in the list as an empty handle.
  EXPECT_FALSE(h->items[2].alive());
  EXPECT_EQ(close->localPosition(), Vector3(5, 6, 0));
  EXPECT_EQ(close->localScale(), Vector3(2, 2, 2));

  // Fields were in place when the hooks ran; the inactive object's component waits.
  EXPECT_EQ(h->seenCountAtCreate, 7);
  EXPECT_TRUE(h->targetSetAtCreate);
  // Popup and Content ran their hooks; the third Holder, on Hidden, did not.
  EXPECT_EQ(g_creates, 2);
  GameObject* hidden = root->transform()->Find("Content/Hidden")->gameObject();
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->GetComponent<Holder>()->enabled());
}

TEST_F(TemplateTest, CloneOfACloneRemapsReferencesIntoEachCopy) {
  auto t = Template::Parse(kPopup, "popup.json");
  GameObject* outside = GameObject::Create("Outside");
  GameObject* a = Instantiate(*t);
  // The template gave three items, so this one is at index 3. It points outside the tree that is
  // about to be copied.
  a->GetComponent<Holder>()->items.push_back(outside->handle());
  a->GetComponent<Holder>()->count = 9;  // live changes are what gets copied

  GameObject* b = Instantiate(*a);
  GameObject* parent = GameObject::Create("Parent", true);
  // Copying the copy would reveal a reference still pointing into the tree it came from.
  GameObject* c = Instantiate(*b, parent->transform());

  for (GameObject* copy : {b, c}) {
    SCOPED_TRACE(copy == b ? "first copy" : "copy of the copy");
    ASSERT_NE(copy, a);
    auto* h = copy->GetComponent<Holder>();
    Transform* content = copy->transform()->Find("Content");
    Transform* close = copy->transform()->Find("Content/Close");
    ASSERT_TRUE(h && content && close);
    EXPECT_EQ(h->count, 9);
    EXPECT_EQ(h->target.get(), close->gameObject());
    EXPECT_EQ(h->peer.get(), content->gameObject()->GetComponent<Holder>());
    EXPECT_EQ(h->box.get(), content);
    EXPECT_EQ(h->items[0].get(), copy);
    EXPECT_EQ(h->items[3].get(), outside);  // outside the copied tree: kept
    // Content refers to the root by an empty path, so this reference upwards must lead to the new
    // root.
    EXPECT_EQ(content->gameObject()->GetComponent<Holder>()->target.get(), copy);
    EXPECT_EQ(h->text, a->GetComponent<Holder>()->text);  // resources are shared
    EXPECT_EQ(dynamic_cast<RectTransform*>(copy->transform())->sizeDelta(), Vector2(10, 20));
    EXPECT_FALSE(copy->transform()->Find("Content/Hidden")->gameObject()->activeSelf());
  }
  EXPECT_EQ(c->transform()->parent(), parent->transform());
  // Three trees with two active Holders each; the Hidden ones stay silent in copies too.
  EXPECT_EQ(g_creates, 6);
}

TEST_F(TemplateTest, PlacementUnderAParentAndAtAPosition) {
  auto t = Template::Parse(R"({"name": "Coin", "transform": {"localPosition": [1, 0, 0]}})", "coin.json");
  GameObject* parent = GameObject::Create("Root");
  parent->transform()->set_position({10, 0, 0});
  // By default the template's position is local to the parent: 10 + 1 = 11. With true as the third
  // argument it is taken as a world position and stays at 1.
  EXPECT_EQ(Instantiate(*t, parent->transform())->transform()->position(), Vector3(11, 0, 0));
  EXPECT_EQ(Instantiate(*t, parent->transform(), true)->transform()->position(), Vector3(1, 0, 0));
  // A position passed in is in world space, so under a parent at x = 10 the object's local x
  // becomes -6.
  GameObject* at = Instantiate(*t, Vector3{4, 5, 0}, Quaternion::identity(), parent->transform());
  EXPECT_EQ(at->transform()->position(), Vector3(4, 5, 0));
  EXPECT_EQ(at->transform()->parent(), parent->transform());

  GameObject* live = Instantiate(*t, parent->transform());
  // The live object stands at local 1, world 11. Copied without a parent it keeps the world
  // position; copied under a parent it keeps the local one.
  EXPECT_EQ(Instantiate(*live)->transform()->position(), Vector3(11, 0, 0));  // world placement kept
  EXPECT_EQ(Instantiate(*live, parent->transform())->transform()->localPosition(), Vector3(1, 0, 0));
}

// Each string in mustName has to occur somewhere in the error message.
struct BadCase {
  const char* what;
  std::string json;
  std::vector<std::string> mustName;
};

TEST_F(TemplateTest, FailuresNameFileObjectAndNameAndLeaveNothingBehind) {
  // The number cases sit just or far outside a type's range: -2147483649 is one below the smallest
  // int, and 3e9 is a whole number but too large for one. 1e400 does not even fit a double, so
  // that message is asked only for the file and the number, not for an object.
  const BadCase cases[] = {
      {"unknown type", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
       {"bad.json", "A/B", "Nope"}},
      {"unknown field", R"({"name": "A", "components": [{"type": "Holder", "cuont": 1}]})",
       {"bad.json", "A", "Holder", "cuont"}},
      {"bad reference",
       R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "target": "C/D"}]}]})",
       {"bad.json", "A/B", "target", "C/D"}},
      {"reference to an object lacking the component",
       R"({"name": "A", "components": [{"type": "Holder", "peer": "B"}], "children": [{"name": "B"}]})",
       {"bad.json", "A", "peer", "B", "Holder"}},
      {"missing resource", R"({"name": "A", "components": [{"type": "Holder", "text": "Data/none"}]})",
       {"bad.json", "A", "text", "Data/none"}},
      {"bad value", R"({"name": "A", "components": [{"type": "Holder", "count": "seven"}]})",
       {"bad.json", "A", "count", "seven"}},
      {"unknown enum name", R"({"name": "A", "components": [{"type": "Holder", "mode": "Sliced"}]})",
       {"bad.json", "A", "mode", "Sliced"}},
      {"malformed JSON", R"({"name": "A",)", {"bad.json", "malformed"}},
      {"number beyond a double", R"({"name": "A", "layer": 1e400})", {"bad.json", "1e400"}},
      {"layer beyond an int as a float", R"({"name": "A", "layer": 1e10})", {"bad.json", "A", "layer", "range"}},
      {"layer beyond an int", R"({"name": "A", "layer": 10000000000})", {"bad.json", "A", "layer", "10000000000"}},
      {"negative layer beyond an int", R"({"name": "A", "layer": -2147483649})", {"bad.json", "A", "layer", "range"}},
      {"int field beyond an int", R"({"name": "A", "components": [{"type": "Holder", "count": 3e9}]})",
       {"bad.json", "A", "count", "range"}},
      {"float field beyond a float", R"({"name": "A", "components": [{"type": "Holder", "speed": 1e39}]})",
       {"bad.json", "A", "speed", "range"}},
      {"vector beyond a float", R"({"name": "A", "transform": {"localScale": [1, -1e300, 1]}})",
       {"bad.json", "A", "localScale", "range"}},
      {"nested 100,000 deep", [] {
         // The depth is reached by the openings alone, and the message must speak of depth, so
         // parsing has to give up before it gets to the closing brackets.
         std::string deep;
         for (int i = 0; i < 100000; ++i) deep += R"({"children": [)";
         return deep + std::string(100000, ']') ;
       }(), {"bad.json", "deeper"}},
  };
  // An object that must survive: cleaning up after a failure may remove only what the failed build
  // created.
  GameObject::Create("Keep");
  const size_t before = Engine::Get().objectCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    try {
      // Some cases fail while parsing and others while building, so both calls stand inside the
      // try.
      Instantiate(*Template::Parse(c.json, "bad.json"));
    } catch (const TemplateError& e) {
      message = e.what();
    }
    // An empty message means that nothing was thrown.
    ASSERT_FALSE(message.empty());
    for (const auto& name : c.mustName) EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_EQ(Engine::Get().objectCount(), before);
    EXPECT_EQ(Engine::Get().roots().size(), 1u);
  }
  // Several cases contain a valid Holder type, yet none got as far as its hook.
  EXPECT_EQ(g_creates, 0);
  // The logging form gives null instead.
  auto t = Template::Parse(R"({"name": "A", "components": [{"type": "Nope"}]})", "bad.json");
  testsupport::EngineTest::Frames(0);
  // Parsing accepted the unknown type, so it is looked up only when the template is instantiated.
  EXPECT_EQ(TryInstantiate(t.get()), nullptr);
  EXPECT_EQ(Engine::Get().objectCount(), before);
}

TEST_F(TemplateTest, CopyingAnUnregisteredComponentFailsCleanly) {
  GameObject* src = GameObject::Create("Src");
  GameObject::Create("Child")->transform()->SetParent(src->transform());
  // The root can be copied and its child cannot, so the failure lies deeper in the tree and the
  // whole copy has to be undone.
  src->AddComponent<Holder>();
  src->transform()->GetChild(0)->gameObject()->AddComponent<Unregistered>();
  const size_t before = Engine::Get().objectCount();
  // The source's own Holder may already have run its hook, so the count is compared with this
  // value and not with zero.
  const int creates = g_creates;
  try {
    Instantiate(*src);
    FAIL() << "copy succeeded";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Src/Child"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Unregistered"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Engine::Get().objectCount(), before);
  EXPECT_EQ(g_creates, creates);
}

TEST_F(TemplateTest, SceneFileBuildsItsRootsAndServesAsARegisteredScene) {
  auto dir = testsupport::ScratchDir("tpl_scene_");
  std::filesystem::create_directories(dir);
  auto file = dir / "start.json";
  // The temporary stream closes with the statement, so the file is complete before the scene is
  // loaded.
  std::ofstream(file) << R"({"objects": [
      {"name": "Main", "components": [{"type": "Holder", "target": "Canvas/Bg"}]},
      {"name": "Canvas", "rect": {}, "children": [{"name": "Bg", "rect": {}}]}]})";
  RegisterSceneTemplate("Start", file.string());
  ASSERT_TRUE(Engine::Get().LoadScene("Start"));
  GameObject* main = GameObject::Find("Main");
  ASSERT_NE(main, nullptr);
  // In a scene a reference path begins with the name of a root object. Main comes before Canvas in
  // the file, so references are resolved after all the roots are built.
  EXPECT_EQ(main->GetComponent<Holder>()->target.get(), GameObject::Find("Canvas/Bg"));

  // The same file now holds a reference that leads nowhere.
  std::ofstream(file) << R"({"objects": [{"name": "X", "components": [{"type": "Holder", "target": "Y"}]}]})";
  // Captured and dropped, so that what the failing load prints stays out of the test output.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(LoadSceneFromTemplate(file.string()));
  testing::internal::GetCapturedStdout();
  // X itself was valid, but it must not remain when its reference fails.
  EXPECT_EQ(GameObject::Find("X"), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
