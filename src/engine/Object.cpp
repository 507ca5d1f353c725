/*
 * Gives each object an id and a control block whose pointer the destructor clears, which is how
 * handles learn that it is gone; destroy and persistence requests are passed on to the engine.
 */
#include "engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"

namespace engine {

namespace {
std::atomic<int> g_nextId{1};
}

Object::Object() : id_(g_nextId++), ctl_(std::make_shared<ObjectCtl>()) { ctl_->ptr = this; }

Object::~Object() { ctl_->ptr = nullptr; }

std::string Object::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the mangled name when demangling fails.
  std::string out = (status == 0 && d) ? d : mangled;
  std::free(d);  // NOLINT: the demangler allocates with malloc
  // engine::RectTransform becomes engine.RectTransform.
  for (size_t p; (p = out.find("::")) != std::string::npos;) out.replace(p, 2, ".");
  return out;
}

void Object::Destroy(Object* obj, float delay) {
  if (obj) Engine::Get().QueueDestroy(obj, delay);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (go) Engine::Get().MarkPersistent(go);
}

}  // namespace engine
