/*
 * Brings up the event router and form manager around each form test, and gives tests helpers to
 * read the forms' sorting orders, find an object by path and tap it.
 */
#include "FormFixture.h"

#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"

namespace formtest {
namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<TestScreenCtrl>("TestScreenCtrl");
  r.Register<TestPopupCtrl>("TestPopupCtrl");
});
}  // namespace

void FormTest::SetUp() {
  UiTest::SetUp();
  engine::ResourceStore::Get().SetExtraRoot(TM_SOURCE_DIR "/tests/uiframework/data");
  EventRouter::CreateInstance();
  CUIManager::CreateInstance();
  engine::GameObject::Create("Ticker")->AddComponent<ManagerTicker>();
}

// Undoes SetUp in reverse: the form manager goes before the event router, which was created first,
// and the base fixture goes last.
void FormTest::TearDown() {
  CUIManager::DestroyInstance();
  EventRouter::DestroyInstance();
  engine::ResourceStore::Get().SetExtraRoot("");
  UiTest::TearDown();
}

std::vector<int> FormTest::Orders() {
  std::vector<int> out;
  for (auto& f : Mgr().GetForms()) out.push_back(f->GetSortingOrder());
  return out;
}

// Walks down one level per name: "Glow/Ring" looks up "Glow" (start 0, slash 4), then "Ring"
// (start 5). A missing name gives null.
engine::GameObject* FormTest::Child(CUIForm* f, const std::string& path) {
  engine::Transform* t = f->transform();
  size_t start = 0;
  while (t && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::Transform* next = nullptr;
    // No early exit, so among siblings of the same name the last one wins.
    for (engine::Transform* ch : t->children())
      if (ch->gameObject()->name() == name) next = ch;
    t = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return t ? t->gameObject() : nullptr;
}

// Press and release each get a frame of their own. A failed assertion leaves only this helper; the
// calling test runs on.
void FormTest::Tap(engine::GameObject* go) {
  engine::Vector2 p;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(go, p)) << go->name();
  engine::InputInjector::Down(p);
  Frames(1);
  engine::InputInjector::Up(p);
  Frames(1);
}

}  // namespace formtest
