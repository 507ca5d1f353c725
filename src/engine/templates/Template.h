#pragma once
// Object templates: JSON files describing object trees, and Instantiate for templates and live objects.
//
// A template file holds one object; a scene file holds {"objects": [ ...root objects... ]}.
//
//   {
//     "name": "Canvas_Toast",              // default "GameObject"
//     "active": true, "layer": 5, "tag": "Untagged",
//     "transform": {"localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1]},
//     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//              "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},   // present => a rect transform
//     "components": [
//       {"type": "Image", "color": "#FFFFFFFF", "sprite": "UI/panel"},
//       {"type": "ToastList", "enabled": false, "mask": "Mask", "item": "prefab/ToastItem"}
//     ],
//     "children": [ {"name": "Mask", "rect": {}, "children": []} ]
//   }
//
// Every key is optional; "rect": {} gives a rect transform with its defaults. Field values follow
// TypeRegistry.h. Object references are slash paths of names from the template's root object,
// which is "" (or "."): "Mask" above, "Mask/Text" below it. In a scene file a path starts with the
// name of one of its roots ("Canvas/Bg"). A resource field naming a template ("prefab/ToastItem")
// holds a std::shared_ptr<Template>.
//
// Building runs inside a creation batch: every field is set before any component's OnCreate and
// OnEnable. A template that names an unknown component type or field, a bad value, or a reference
// that does not resolve fails with "<file>: <object path>: <message naming the name>" and leaves
// nothing of the half-built tree behind.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/templates/TypeRegistry.h"

namespace engine {

struct TemplateNode;

class Template {
 public:
  // Parses JSON text; `file` names the template in error messages. Throws TemplateError on
  // malformed JSON or a tree of the wrong shape (unknown names are checked when building).
  static std::shared_ptr<Template> Parse(const std::string& jsonText, const std::string& file);
  // Reads and parses a file from disk. Throws TemplateError when it cannot be read.
  static std::shared_ptr<Template> LoadFile(const std::string& path);
  // A template by resource-store path ("UIForm/Canvas_MainUI"), cached by the store. Null and one
  // log line when it is missing or broken.
  static std::shared_ptr<Template> Load(const std::string& path);

  // Empty; use Parse, LoadFile or Load.
  Template();
  ~Template();
  const std::string& file() const { return file_; }
  // The root object's name; a scene file's first root.
  const std::string& name() const;
  // True for a scene file, whose roots are built side by side.
  bool isScene() const { return scene_; }
  size_t rootCount() const { return roots_.size(); }
  size_t objectCount() const;

  // Builds every root into the active scene (scene files) and returns them. Throws TemplateError.
  std::vector<GameObject*> BuildAll() const;

 private:
  friend class TemplateBuilder;
  std::string file_;
  bool scene_ = false;
  std::vector<std::unique_ptr<TemplateNode>> roots_;
};

// Instantiate: a copy of a template's root object or of a live object with its subtree. References
// inside the copy point into the copy; references outside it stay as they were. Creation hooks run
// after every field is set. Each throws TemplateError on failure, leaving nothing built.
//
// Under a parent: with worldPositionStays false the original's local position, rotation and scale
// become the copy's local values under the parent; with true the copy keeps the original's world
// placement (a template's world placement is its root's values).
GameObject* Instantiate(const Template& t);
GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Copies the component's object and returns the matching component of the copy.
template <class C>
C* Instantiate(const C& component, Transform* parent = nullptr, bool worldPositionStays = false) {
  static_assert(std::is_base_of_v<Component, C>);
  const GameObject& src = *component.gameObject();
  GameObject* copy = parent ? Instantiate(src, parent, worldPositionStays) : Instantiate(src);
  size_t i = 0;
  while (i < src.components().size() && src.components()[i].get() != &component) ++i;
  return dynamic_cast<C*>(copy->components()[i].get());
}

// The same, but a failure is logged as an error and gives null: for game code that treats a broken
// template like a missing one.
GameObject* TryInstantiate(const Template* t, Transform* parent = nullptr, bool worldPositionStays = false);

// Builds a scene file into the active scene; false (and an error line) when it cannot be built.
bool LoadSceneFromTemplate(const std::string& path);
// Registers a scene whose contents come from a template file (a store path or a file on disk).
void RegisterSceneTemplate(const std::string& sceneName, const std::string& path);

}  // namespace engine
