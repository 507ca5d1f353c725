#pragma once
// Component types known by name, with the fields that templates set and that Instantiate copies.
//
// A component type registers once, usually from a static initialiser in its own .cpp:
//
//   static engine::TypeRegistration reg([](engine::TypeRegistry& r) {
//     r.Register<Image>("Image")
//         .Base<Graphic>()                                   // fields of an already registered base
//         .Field("color", &Image::color_)                    // a data member
//         .Property("sprite", &Image::sprite, &Image::set_sprite)  // getter + setter
//         .Enum("fillMethod", &Image::fill_, {{"Simple", 0}, {"Filled", 3}})
//         .Field("target", &Image::target_);                 // Handle<GameObject> / Handle<SomeComponent>
//   });
//
// In a template file the component is a JSON object whose "type" is the registered name, whose
// optional "enabled" is the switch, and whose other keys are field names:
//
//   {"type": "Image", "enabled": true, "color": [1, 0.5, 0, 1], "sprite": "ui/panel",
//    "fillMethod": "Filled", "target": "Content/Close", "icons": ["ui/a", "ui/b"]}
//
// "type" and "enabled" are taken, so no field may use those names.
//
// Values by kind: bool true/false; int and float numbers; string text; Vector2 [x, y] or
// {"x":..,"y":..}; Vector3 [x, y, z]; Color [r, g, b, a] (0..1, a optional) or "#RRGGBB(AA)";
// Rect [x, y, width, height]; enum a number or one of its names; an object or component handle the
// slash path of an object inside the same template (see TemplateLoader.h), null for none — a
// component handle takes the first component of the field's type on that object; a resource its
// path in the resource store (letter case free, no extension), null for none; a list a JSON array
// of any of these.
//
// One description serves both roads: loading decodes the JSON value and calls the setter; cloning
// reads the source with the getter, points handles that lead into the copied tree at the copy, and
// calls the setter on the copy.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// A template that cannot be built or an object that cannot be copied. The message names the file,
// the object path and the offending name.
class TemplateError : public std::runtime_error {
 public:
  explicit TemplateError(const std::string& what) : std::runtime_error(what) {}
};

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vector2,
  Vector3,
  Color,
  Rect,
  Enum,
  ObjectRef,
  ComponentRef,
  Resource,
  List,
};

struct FieldInfo;

// What field codecs need from the tree being built or copied.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Loading: an object of the tree by its template path. Throws TemplateError when it does not resolve.
  virtual GameObject* ResolvePath(const std::string& path) = 0;
  // Loading: a resource of the given C++ type by store path. Throws TemplateError on a miss.
  virtual std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) = 0;
  // Loading: a component handle whose object lacks a component of the wanted type.
  [[noreturn]] virtual void MissingComponent(const std::string& path, std::type_index type) = 0;
  // Cloning: the copy of an object or component of the source tree; the same pointer when it lies outside.
  virtual GameObject* MapObject(GameObject* src) = 0;
  virtual Component* MapComponent(Component* src) = 0;
};

// Small JSON access, so that field codecs need not pull the whole JSON library into every header.
namespace templatejson {
bool IsNull(const nlohmann::json& j);
bool IsArray(const nlohmann::json& j);
size_t Size(const nlohmann::json& j);
const nlohmann::json& At(const nlohmann::json& j, size_t i);
bool AsBool(const nlohmann::json& j);
int AsInt(const nlohmann::json& j);
float AsFloat(const nlohmann::json& j);
std::string AsString(const nlohmann::json& j);
Vector2 AsVector2(const nlohmann::json& j);
Vector3 AsVector3(const nlohmann::json& j);
Color AsColor(const nlohmann::json& j);
Rect AsRect(const nlohmann::json& j);
// A number, or one of the names; throws TemplateError naming the unknown value.
int AsEnum(const nlohmann::json& j, const std::vector<std::pair<std::string, int>>& names);
// The path of a reference, or empty when the value is null.
std::string AsPath(const nlohmann::json& j);
}  // namespace templatejson

template <class T, class = void>
struct FieldCodec;

// Plain values: read straight from JSON and copied unchanged by a clone.
template <class T, FieldKind K, T (*As)(const nlohmann::json&)>
struct PlainFieldCodec {
  static constexpr FieldKind kind = K;
  static T Decode(const nlohmann::json& j, FieldContext&, const FieldInfo&) { return As(j); }
  static T Remap(const T& v, FieldContext&) { return v; }
};
template <>
struct FieldCodec<bool> : PlainFieldCodec<bool, FieldKind::Bool, templatejson::AsBool> {};
template <>
struct FieldCodec<int> : PlainFieldCodec<int, FieldKind::Int, templatejson::AsInt> {};
template <>
struct FieldCodec<float> : PlainFieldCodec<float, FieldKind::Float, templatejson::AsFloat> {};
template <>
struct FieldCodec<std::string> : PlainFieldCodec<std::string, FieldKind::String, templatejson::AsString> {};
template <>
struct FieldCodec<Vector2> : PlainFieldCodec<Vector2, FieldKind::Vector2, templatejson::AsVector2> {};
template <>
struct FieldCodec<Vector3> : PlainFieldCodec<Vector3, FieldKind::Vector3, templatejson::AsVector3> {};
template <>
struct FieldCodec<Color> : PlainFieldCodec<Color, FieldKind::Color, templatejson::AsColor> {};
template <>
struct FieldCodec<Rect> : PlainFieldCodec<Rect, FieldKind::Rect, templatejson::AsRect> {};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  // lists: the kind of each element
  std::vector<std::pair<std::string, int>> enumNames;
  // Both work on the component as registered; the registry only hands them components of that type.
  std::function<void(Component&, const nlohmann::json&, FieldContext&, const FieldInfo& self)> load;
  std::function<void(const Component& src, Component& dst, FieldContext&)> copy;
};

// Enums: a number or, where the field lists names, a name.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static E Decode(const nlohmann::json& j, FieldContext&, const FieldInfo& f) {
    return static_cast<E>(templatejson::AsEnum(j, f.enumNames));
  }
  static E Remap(E v, FieldContext&) { return v; }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static Handle<GameObject> Decode(const nlohmann::json& j, FieldContext& ctx, const FieldInfo&) {
    if (templatejson::IsNull(j)) return {};
    return Handle<GameObject>(ctx.ResolvePath(templatejson::AsPath(j)));
  }
  static Handle<GameObject> Remap(const Handle<GameObject>& h, FieldContext& ctx) {
    return Handle<GameObject>(ctx.MapObject(h.get()));
  }
};

// Handles to components (transforms included).
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr FieldKind kind = FieldKind::ComponentRef;
  static Handle<C> Decode(const nlohmann::json& j, FieldContext& ctx, const FieldInfo&) {
    if (templatejson::IsNull(j)) return {};
    std::string path = templatejson::AsPath(j);
    GameObject* go = ctx.ResolvePath(path);
    C* c = go->GetComponent<C>();
    if (!c) ctx.MissingComponent(path, typeid(C));
    return Handle<C>(c);
  }
  static Handle<C> Remap(const Handle<C>& h, FieldContext& ctx) {
    return Handle<C>(dynamic_cast<C*>(ctx.MapComponent(h.get())));
  }
};

// Resources by store path. The C++ type picks the loader registered with RegisterResourceKind.
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
  static constexpr FieldKind kind = FieldKind::Resource;
  static std::shared_ptr<R> Decode(const nlohmann::json& j, FieldContext& ctx, const FieldInfo&) {
    if (templatejson::IsNull(j)) return {};
    return std::static_pointer_cast<R>(ctx.LoadResource(typeid(std::remove_const_t<R>), templatejson::AsString(j)));
  }
  static std::shared_ptr<R> Remap(const std::shared_ptr<R>& v, FieldContext&) { return v; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr FieldKind kind = FieldKind::List;
  static constexpr FieldKind elementKind = FieldCodec<T>::kind;
  static std::vector<T> Decode(const nlohmann::json& j, FieldContext& ctx, const FieldInfo& f) {
    std::vector<T> out;
    if (templatejson::IsNull(j)) return out;
    if (!templatejson::IsArray(j)) throw TemplateError("expected a list");
    size_t n = templatejson::Size(j);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(FieldCodec<T>::Decode(templatejson::At(j, i), ctx, f));
    return out;
  }
  static std::vector<T> Remap(const std::vector<T>& v, FieldContext& ctx) {
    std::vector<T> out;
    out.reserve(v.size());
    for (const T& e : v) out.push_back(FieldCodec<T>::Remap(e, ctx));
    return out;
  }
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
};

class TypeRegistry;

template <class C>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& reg, ComponentType& t) : reg_(reg), type_(t) {}

  // A data member, e.g. `Field("color", &Image::color_)`.
  template <class T>
  TypeBuilder& Field(const std::string& name, T C::*member) {
    return Add<T>(name, [member](const C& c) -> T { return c.*member; },
                  [member](C& c, T v) { c.*member = std::move(v); }, {});
  }
  // A getter and a setter of the component (members or any callables taking the component).
  template <class G, class S>
  TypeBuilder& Property(const std::string& name, G getter, S setter) {
    using T = std::decay_t<std::invoke_result_t<G, const C&>>;
    return Add<T>(name, [getter](const C& c) -> T { return std::invoke(getter, c); },
                  [setter](C& c, T v) { std::invoke(setter, c, std::move(v)); }, {});
  }
  // An enum (or a list of them) whose template value may be one of `names`.
  template <class T>
  TypeBuilder& Enum(const std::string& name, T C::*member, std::vector<std::pair<std::string, int>> names) {
    return Add<T>(name, [member](const C& c) -> T { return c.*member; },
                  [member](C& c, T v) { c.*member = std::move(v); }, std::move(names));
  }
  template <class G, class S>
  TypeBuilder& EnumProperty(const std::string& name, G getter, S setter, std::vector<std::pair<std::string, int>> names) {
    using T = std::decay_t<std::invoke_result_t<G, const C&>>;
    return Add<T>(name, [getter](const C& c) -> T { return std::invoke(getter, c); },
                  [setter](C& c, T v) { std::invoke(setter, c, std::move(v)); }, std::move(names));
  }
  // Takes over the fields of a base type registered earlier.
  template <class B>
  TypeBuilder& Base();

  template <class T>
  TypeBuilder& Add(const std::string& name, std::function<T(const C&)> get, std::function<void(C&, T)> set,
                   std::vector<std::pair<std::string, int>> enumNames) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<T>::kind;
    if constexpr (FieldCodec<T>::kind == FieldKind::List) f.elementKind = FieldCodec<T>::elementKind;
    f.enumNames = std::move(enumNames);
    f.load = [set](Component& comp, const nlohmann::json& j, FieldContext& ctx, const FieldInfo& self) {
      set(static_cast<C&>(comp), FieldCodec<T>::Decode(j, ctx, self));
    };
    f.copy = [get, set](const Component& src, Component& dst, FieldContext& ctx) {
      set(static_cast<C&>(dst), FieldCodec<T>::Remap(get(static_cast<const C&>(src)), ctx));
    };
    for (FieldInfo& old : type_.fields)
      if (old.name == name) {
        old = std::move(f);
        return *this;
      }
    type_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  TypeRegistry& reg_;
  ComponentType& type_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Registers (or re-registers, keeping nothing of the old fields) a default-constructible component type.
  template <class C>
  TypeBuilder<C> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, C>, "only components register");
    ComponentType& t = Slot(name, typeid(C));
    t.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    return TypeBuilder<C>(*this, t);
  }
  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* FindFor(const Component& c) const { return Find(typeid(c)); }

  // Loaders for resource fields by C++ type; `kind` names it in messages ("sprite", "audio clip").
  template <class R>
  void RegisterResourceKind(const std::string& kind, std::function<std::shared_ptr<R>(const std::string& path)> load) {
    resourceKinds_[typeid(R)] = {kind, [load = std::move(load)](const std::string& p) -> std::shared_ptr<void> {
                                   return load(p);
                                 }};
  }
  struct ResourceKind {
    std::string name;
    std::function<std::shared_ptr<void>(const std::string&)> load;
  };
  const ResourceKind* FindResourceKind(std::type_index type) const {
    auto it = resourceKinds_.find(type);
    return it == resourceKinds_.end() ? nullptr : &it->second;
  }

 private:
  ComponentType& Slot(const std::string& name, std::type_index type);
  // Stable addresses: builders and field closures keep references into these.
  std::map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
  std::map<std::type_index, ResourceKind> resourceKinds_;
};

template <class C>
template <class B>
TypeBuilder<C>& TypeBuilder<C>::Base() {
  static_assert(std::is_base_of_v<B, C>, "Base<B> needs B to be a base of the registered type");
  const ComponentType* base = reg_.Find(typeid(B));
  if (!base) throw TemplateError("type '" + type_.name + "': base type is not registered yet");
  for (const FieldInfo& f : base->fields) {
    bool have = false;
    for (const FieldInfo& mine : type_.fields) have = have || mine.name == f.name;
    if (!have) type_.fields.push_back(f);
  }
  return *this;
}

// Runs a registration from a static initialiser: `static engine::TypeRegistration r([](auto& reg) {...});`
struct TypeRegistration {
  explicit TypeRegistration(const std::function<void(TypeRegistry&)>& fn) { fn(TypeRegistry::Get()); }
};

}  // namespace engine
