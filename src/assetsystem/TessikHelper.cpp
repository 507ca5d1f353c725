/*
 * Backs the global Lua table "TessikHelper" and the same helpers for C++ callers. Register
 * prepares a machine first: it builds the metatable for wrapped engine objects, stores a liveness
 * marker in the registry and publishes the functions. A script call then unwraps its arguments
 * through the weak handles, runs the C++ helper, inside Guarded where engine objects are made,
 * fetched or hooked up, and wraps the result with PushObject. Click listeners outlive the call, so
 * they reach the machine only through the shared marker.
 */
#include "assetsystem/TessikHelper.h"

#include <algorithm>
#include <lua.hpp>
#include <map>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "assetsystem/TessikManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Selectable.h"

// Appends, so the new path is tried after those already listed; without a live manager the call
// does nothing.
void TessikHelper::AddSearchPath(const std::string& path, bool) {
  if (TessikManager* m = TessikManager::Instance.get()) m->searchPaths.push_back(path);
}

// Removes the first exact match only: a path added twice needs two removals.
void TessikHelper::RemoveSearchPath(const std::string& path) {
  TessikManager* m = TessikManager::Instance.get();
  if (!m) return;
  auto it = std::find(m->searchPaths.begin(), m->searchPaths.end(), path);
  if (it != m->searchPaths.end()) m->searchPaths.erase(it);
}

// Names are matched first and by exact case, so "Red" is no name and, at three characters, fails
// the length check too.
std::optional<TessikHelper::Color> TessikHelper::ParseHtmlString(const std::string& value) {
  static const std::map<std::string, Color> names = {
      {"red", {1, 0, 0, 1}},  {"cyan", {0, 1, 1, 1}},  {"blue", {0, 0, 1, 1}},   {"darkblue", {0, 0, 0.545f, 1}},
      {"lightblue", {0.678f, 0.847f, 0.902f, 1}},      {"purple", {0.502f, 0, 0.502f, 1}},
      {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}}, {"fuchsia", {1, 0, 1, 1}}, {"white", {1, 1, 1, 1}},
      {"silver", {0.753f, 0.753f, 0.753f, 1}},         {"grey", {0.502f, 0.502f, 0.502f, 1}},
      {"black", {0, 0, 0, 1}},  {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"maroon", {0.502f, 0, 0, 1}}, {"green", {0, 0.502f, 0, 1}}, {"olive", {0.502f, 0.502f, 0, 1}},
      {"navy", {0, 0, 0.502f, 1}}, {"teal", {0, 0.502f, 0.502f, 1}}, {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}}};
  if (auto it = names.find(value); it != names.end()) return it->second;
  // Six or eight digits plus the '#'. This also guarantees that the loop below reads whole pairs
  // and never runs past the end.
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  // Alpha starts at 1 and keeps that value in the six-digit form, which fills only the first three
  // slots.
  float c[4] = {0, 0, 0, 1};
  // One channel per digit pair: "#FF8000" gives 255, 128 and 0, so 1, about 0.502 and 0, with
  // alpha left at 1.
  for (size_t i = 1, k = 0; i < value.size(); i += 2, ++k) {
    int v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      const char ch = value[j];
      const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    c[k] = static_cast<float>(v) / 255.f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

namespace {
const engine::ComponentType* RegisteredType(const std::string& name) {
  const engine::ComponentType* t = engine::TypeRegistry::Get().Find(name);
  if (!t) engine::Debug::LogError("TessikHelper: no component type \"" + name + "\"");
  return t;
}

// Compares the exact runtime type, so a component of a class derived from the wanted one does not
// match; the first match wins.
engine::Component* ComponentOfType(engine::GameObject* go, const engine::ComponentType& t) {
  for (engine::Component* c : go->GetComponents<engine::Component>())
    if (std::type_index(typeid(*c)) == t.type) return c;
  return nullptr;
}
}  // namespace

// The null check comes before the type lookup, so a missing object returns without a log line of
// its own. An existing component is returned as it is, which makes repeated calls harmless.
engine::Component* TessikHelper::AddMissingComponent(engine::GameObject* go, const std::string& cmpType) {
  if (!go) return nullptr;
  const engine::ComponentType* t = RegisteredType(cmpType);
  if (!t) return nullptr;
  if (engine::Component* c = ComponentOfType(go, *t)) return c;
  return go->AddComponent(t->create());
}

// A missing child returns before the type is looked up, so an unknown type name is logged only
// when the child exists.
engine::Component* TessikHelper::GetComponent(engine::Transform* tf, const std::string& name, const std::string& type) {
  engine::Transform* child = tf ? tf->Find(name) : nullptr;
  if (!child) return nullptr;
  const engine::ComponentType* t = RegisteredType(type);
  return t ? ComponentOfType(child->gameObject(), *t) : nullptr;
}

engine::GameObject* TessikHelper::Instantiate(engine::GameObject* pfb, engine::Transform* parent) {
  if (!pfb) return nullptr;
  return parent ? engine::Instantiate(*pfb, parent, false) : engine::Instantiate(*pfb);
}

void TessikHelper::AddClick(engine::Button* btn, engine::Delegate<void()> func) {
  if (btn && func) btn->onClick += std::move(func);
}

namespace {
// Scene objects and components reach scripts as weak handles: a script that keeps one past the
// object's end gets an error from the helpers, never a dangling object.
const char* const kObjectMeta = "TessikHelper.Object";
// A value in the machine's registry that lives exactly as long as the machine: click listeners
// that outlive the machine find it gone and do nothing.
const char* const kAliveKey = "TessikHelper.Alive";

// Built by placement new inside memory that Lua owns; its destructor runs from the metatable's
// __gc.
struct LuaObject {
  engine::Handle<engine::Object> handle;
};
struct Machine {
  lua_State* L = nullptr;
};
// Holds the lasting strong reference to Machine. When the machine closes, the finaliser drops it
// and the listeners' weak pointers expire.
struct LuaAlive {
  std::shared_ptr<Machine> machine;
};

template <class T>
int DropUserdata(lua_State* L) {
  // Only the destructor runs here, since Lua frees the block itself.
  static_cast<T*>(lua_touserdata(L, 1))->~T();
  return 0;
}

// PushObject makes a new userdata on each call, so without this the same object pushed twice would
// compare unequal. Table keys still go by userdata identity.
int ObjectEquals(lua_State* L) {
  auto* a = static_cast<LuaObject*>(luaL_testudata(L, 1, kObjectMeta));
  auto* b = static_cast<LuaObject*>(luaL_testudata(L, 2, kObjectMeta));
  lua_pushboolean(L, a && b && a->handle == b->handle);
  return 1;
}

int ObjectName(lua_State* L) {
  auto* o = static_cast<LuaObject*>(luaL_checkudata(L, 1, kObjectMeta));
  engine::Object* obj = o->handle.get();
  if (!obj) {
    lua_pushliteral(L, "null");
    return 1;
  }
  lua_pushstring(L, obj->name().c_str());
  return 1;
}

// The object at `idx`: none for nil, for a gone object or for any other value.
engine::Object* ObjectAt(lua_State* L, int idx) {
  auto* o = static_cast<LuaObject*>(luaL_testudata(L, idx, kObjectMeta));
  return o ? o->handle.get() : nullptr;
}
// Accepts a game object or one of its components. Both casts give null for a null input, so nil
// and gone objects fall through to the end.
engine::GameObject* GameObjectAt(lua_State* L, int idx) {
  engine::Object* o = ObjectAt(L, idx);
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
  return nullptr;
}
engine::Transform* TransformAt(lua_State* L, int idx) {
  engine::GameObject* go = GameObjectAt(L, idx);
  return go ? go->transform() : nullptr;
}

// Runs `work` (C++ only: no Lua call may raise inside it), then raises its failure as a Lua error
// once every C++ value of it is gone.
template <class F>
engine::Object* Guarded(lua_State* L, F&& work) {
  // A plain array, because a Lua error may jump out without running destructors, and the
  // exception's own text is gone after the catch block. Longer messages are cut to 255 characters.
  char failure[256] = {0};
  engine::Object* result = nullptr;
  try {
    result = work();
  } catch (const std::exception& e) {
    std::snprintf(failure, sizeof failure, "%s", e.what());
  }
  if (failure[0]) luaL_error(L, "%s", failure);
  return result;
}

// The argument check may raise, so it runs before any C++ value needs cleaning up. The std::string
// for the type is made inside the guarded call, and PushObject stays outside it because it calls
// Lua.
int LuaAddMissingComponent(lua_State* L) {
  const char* type = luaL_checkstring(L, 2);
  engine::GameObject* go = GameObjectAt(L, 1);
  engine::Object* c = Guarded(L, [&] { return TessikHelper::AddMissingComponent(go, type); });
  TessikHelper::PushObject(L, c);
  return 1;
}

int LuaGetComponent(lua_State* L) {
  const char* name = luaL_checkstring(L, 2);
  const char* type = luaL_checkstring(L, 3);
  engine::Transform* tf = TransformAt(L, 1);
  engine::Object* c = Guarded(L, [&] { return TessikHelper::GetComponent(tf, name, type); });
  TessikHelper::PushObject(L, c);
  return 1;
}

int LuaInstantiate(lua_State* L) {
  engine::GameObject* pfb = GameObjectAt(L, 1);
  // Nil and a parent that is already gone both read as null here, so the clone then goes to the
  // top.
  engine::Transform* parent = TransformAt(L, 2);
  engine::Object* copy = Guarded(L, [&] { return TessikHelper::Instantiate(pfb, parent); });
  TessikHelper::PushObject(L, copy);
  return 1;
}

// All argument checks come before luaL_ref, so a rejected call leaves no reference behind.
int LuaAddClick(lua_State* L) {
  luaL_checktype(L, 2, LUA_TFUNCTION);
  auto* btn = dynamic_cast<engine::Button*>(ObjectAt(L, 1));
  if (!btn) return luaL_argerror(L, 1, "a button");
  lua_getfield(L, LUA_REGISTRYINDEX, kAliveKey);
  auto* alive = static_cast<LuaAlive*>(lua_touserdata(L, -1));
  // The pointer stays valid after the pop because the registry still holds the userdata.
  lua_pop(L, 1);
  if (!alive) return luaL_error(L, "TessikHelper is not set up in this machine");
  // luaL_ref pops what it stores, so a copy is pushed. The registry reference keeps the function
  // from being collected while the button may still call it.
  lua_pushvalue(L, 2);
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  Guarded(L, [&]() -> engine::Object* {
    // Captured weakly: a strong reference would keep Machine alive after the Lua state closed, and
    // the listener would then use a dead pointer.
    std::weak_ptr<Machine> machine = alive->machine;
    TessikHelper::AddClick(btn, [machine, ref] {
      std::shared_ptr<Machine> m = machine.lock();
      if (!m || !m->L) return;
      // The state given to Register, not the one that called AddClick, which may be a coroutine
      // already collected by the time of the click.
      lua_State* S = m->L;
      const int top = lua_gettop(S);
      lua_rawgeti(S, LUA_REGISTRYINDEX, ref);
      if (lua_pcall(S, 0, 0, 0) != LUA_OK) {
        const char* msg = lua_tostring(S, -1);
        engine::Debug::LogError(std::string("Lua程序执行错误:\n ") + (msg ? msg : "(error object is not a string)"));
      }
      // Drops the error message, if there is one, so that clicks never pile up values on the
      // stack.
      lua_settop(S, top);
    });
    return nullptr;
  });
  return 0;
}

// Counts 0, 1 and 2 always have a name; above that only `widest` does. For "Action" with 4: 0
// gives "Action", 2 gives "Action<2>", 4 gives "Action<4>", and 3 throws.
std::string GenericType(const char* base, size_t count, size_t widest) {
  if (count == 0) return base;
  if (count <= 2) return std::string(base) + "<" + std::to_string(count) + ">";
  if (count != widest) throw std::invalid_argument(std::string(base) + " takes " + std::to_string(widest) + " types, not " + std::to_string(count));
  return std::string(base) + "<" + std::to_string(widest) + ">";
}

int LuaAddSearchPath(lua_State* L) {
  TessikHelper::AddSearchPath(luaL_checkstring(L, 1), lua_toboolean(L, 2));
  return 0;
}
int LuaRemoveSearchPath(lua_State* L) {
  TessikHelper::RemoveSearchPath(luaL_checkstring(L, 1));
  return 0;
}
int LuaParseHtmlString(lua_State* L) {
  auto c = TessikHelper::ParseHtmlString(luaL_checkstring(L, 1));
  // No values are returned for an unreadable colour, so the script's first variable becomes nil;
  // otherwise it gets r, g, b and a.
  if (!c) return 0;
  for (float v : {c->r, c->g, c->b, c->a}) lua_pushnumber(L, v);
  return 4;
}
}  // namespace

std::string TessikHelper::MakeGenericActionType(size_t paramCount) { return GenericType("Action", paramCount, 4); }

std::string TessikHelper::MakeGenericCallbackType(size_t paramCount) { return GenericType("Callback", paramCount, 3); }

// Must run before PushObject is used on this machine, since that looks the metatable up by name.
void TessikHelper::Register(lua_State* L) {
  // Locked metatables: scripts can neither read them nor run their finalisers by hand.
  luaL_newmetatable(L, kObjectMeta);
  lua_pushcfunction(L, DropUserdata<LuaObject>);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, ObjectEquals);
  lua_setfield(L, -2, "__eq");
  lua_pushcfunction(L, ObjectName);
  lua_setfield(L, -2, "__tostring");
  lua_pushliteral(L, "locked");
  lua_setfield(L, -2, "__metatable");
  lua_pop(L, 1);

  void* mem = lua_newuserdatauv(L, sizeof(LuaAlive), 0);
  auto* alive = new (mem) LuaAlive{std::make_shared<Machine>()};
  alive->machine->L = L;
  lua_newtable(L);
  lua_pushcfunction(L, DropUserdata<LuaAlive>);
  // Set before lua_setmetatable, because Lua marks a value for finalisation only if __gc is
  // present at that moment.
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_setfield(L, LUA_REGISTRYINDEX, kAliveKey);

  // One by one, so that nothing reaches scripts unless it is listed here.
  static const luaL_Reg fns[] = {{"AddSearchPath", LuaAddSearchPath},
                                 {"RemoveSearchPath", LuaRemoveSearchPath},
                                 {"AddMissingComponent", LuaAddMissingComponent},
                                 {"GetComponent", LuaGetComponent},
                                 {"Instantiate", LuaInstantiate},
                                 {"AddClick", LuaAddClick},
                                 {"ParseHtmlString", LuaParseHtmlString},
                                 {nullptr, nullptr}};
  luaL_newlib(L, fns);
  lua_setglobal(L, "TessikHelper");
}

void TessikHelper::PushObject(lua_State* L, engine::Object* obj) {
  if (!obj) {
    lua_pushnil(L);
    return;
  }
  void* mem = lua_newuserdatauv(L, sizeof(LuaObject), 0);
  // The handle is built before the metatable is attached, so the finaliser never sees raw memory.
  new (mem) LuaObject{engine::Handle<engine::Object>(obj)};
  luaL_setmetatable(L, kObjectMeta);
}
