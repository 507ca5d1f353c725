#pragma once
// Helpers the scripts may call (the global table "TessikHelper"): search paths, colours and the
// object shortcuts (components by registered type name, clones, button clicks). Scripts reach no
// reflection: no types, arrays or delegates made by name, no methods looked up by name.
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"

struct lua_State;

namespace engine {
class Button;
class Component;
class GameObject;
class Object;
class Transform;
}  // namespace engine

class TessikHelper {
 public:
  struct Color {
    float r = 0, g = 0, b = 0, a = 1;
  };
  static void AddSearchPath(const std::string& path, bool front);
  static void RemoveSearchPath(const std::string& path);
  // "#RRGGBB" or "#RRGGBBAA", or one of the engine's colour names; none otherwise.
  static std::optional<Color> ParseHtmlString(const std::string& value);
  // The names of the delegate types with these argument counts; throws for a count without one.
  static std::string MakeGenericActionType(size_t paramCount);
  static std::string MakeGenericCallbackType(size_t paramCount);

  // The component of the registered type `cmpType` on `go`, added first when missing; none (with a
  // log line) for no object or a type name nobody registered.
  static engine::Component* AddMissingComponent(engine::GameObject* go, const std::string& cmpType);
  // The component of type `type` on the child of `tf` at the slash path `name`; none when either
  // is missing.
  static engine::Component* GetComponent(engine::Transform* tf, const std::string& name, const std::string& type);
  // A clone of `pfb` with its subtree under `parent` (none: at the top); none for no template.
  static engine::GameObject* Instantiate(engine::GameObject* pfb, engine::Transform* parent);
  static void AddClick(engine::Button* btn, engine::Delegate<void()> func);

  // Puts the table "TessikHelper" with the script-callable helpers into the machine.
  static void Register(lua_State* L);
  // Hands a scene object or component to a script (as a value the helpers accept); nil for none.
  static void PushObject(lua_State* L, engine::Object* obj);
};
