/*
 * Turns JSON descriptions into live GameObject trees and copies trees that are already live, with
 * one builder for each job and a shared FieldContext interface through which component fields ask
 * for objects and resources. Parsing yields a tree of TemplateNode and checks its shape; component
 * and field names are looked up in TypeRegistry only when a template is built. Both builders first
 * create every object and component and then fill the fields, so a field can refer to something
 * later in the tree. If a build throws, all it made is destroyed before the exception goes on.
 * Instantiate lets TemplateError out, while TryInstantiate and LoadSceneFromTemplate log it and
 * report failure through their return value.
 */
#include "engine/templates/Template.h"

#include "engine/json/JsonRecord.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

using nlohmann::json;

// The parsed form of one object and its subtree. An empty optional means the JSON did not give
// that value, and the build then leaves the new object's own default alone.
struct TemplateNode {
  std::string name = "GameObject";
  bool active = true;
  int layer = 0;
  std::optional<std::string> tag;
  bool rect = false;
  std::optional<Vector3> localPosition, localEulerAngles, localScale;
  std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  struct Comp {
    std::string type;
    std::optional<bool> enabled;
    // Kept as raw JSON, because which fields exist and how they are read is known only once the
    // component type has been looked up at build time.
    std::vector<std::pair<std::string, json>> fields;
  };
  std::vector<Comp> components;
  std::vector<std::unique_ptr<TemplateNode>> children;

  // Counts this node and everything below it: a node with two childless children gives 3.
  size_t Count() const {
    size_t n = 1;
    for (auto& c : children) n += c->Count();
    return n;
  }
};

namespace {

// A top object has no parent path and gets no leading slash: "" and "Canvas" give "Canvas", then
// "Canvas" and "Title" give "Canvas/Title".
std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// An empty object path prints as "(top)", which is how errors about the document itself read.
[[noreturn]] void Fail(const std::string& file, const std::string& objectPath, const std::string& what) {
  throw TemplateError(file + ": " + (objectPath.empty() ? std::string("(top)") : objectPath) + ": " + what);
}

// Runs one decode step and puts the file and object path in front of its message.
template <class F>
auto InContext(const std::string& file, const std::string& objectPath, const std::string& what, F&& fn) {
  // Only TemplateError and JSON library errors are reworded; any other exception passes through
  // unchanged. Fail does not return, so the catch branches need no result value.
  try {
    return fn();
  } catch (const TemplateError& e) {
    Fail(file, objectPath, what + ": " + e.what());
  } catch (const json::exception& e) {
    Fail(file, objectPath, what + ": " + e.what());
  }
}

// Reads one object and, by recursion, its children. Unknown keys are errors, so a misspelt key
// stops the load instead of being ignored.
std::unique_ptr<TemplateNode> ParseNode(const json& j, const std::string& file, const std::string& parentPath) {
  auto node = std::make_unique<TemplateNode>();
  if (!j.is_object()) Fail(file, parentPath, "an object must be a JSON object, found " + j.dump().substr(0, 40));
  // The name is looked up before the loop because items come in key order, which puts "active" and
  // "children" ahead of "name", and their errors and child paths need the full path. Until it is
  // known, errors carry the parent's path.
  if (auto it = j.find("name"); it != j.end())
    node->name = InContext(file, parentPath, "name", [&] { return templatejson::AsString(*it); });
  const std::string path = Join(parentPath, node->name);
  for (auto& kv : j.items()) {
    const std::string& key = kv.key();
    const json& v = kv.value();
    if (key == "name") continue;
    if (key == "active") {
      node->active = InContext(file, path, key, [&] { return templatejson::AsBool(v); });
    } else if (key == "layer") {
      node->layer = InContext(file, path, key, [&] { return templatejson::AsInt(v); });
    } else if (key == "tag") {
      node->tag = InContext(file, path, key, [&] { return templatejson::AsString(v); });
    } else if (key == "transform") {
      if (!v.is_object()) Fail(file, path, "\"transform\" must be an object");
      for (auto& item : v.items()) {
        const std::string& tk = item.key();
        const json& tv = item.value();
        // The value is converted before its key is checked, so an unknown key with a malformed
        // value is reported for the value first.
        Vector3 val = InContext(file, path, "transform." + tk, [&] { return templatejson::AsVector3(tv); });
        if (tk == "localPosition") node->localPosition = val;
        else if (tk == "localEulerAngles") node->localEulerAngles = val;
        else if (tk == "localScale") node->localScale = val;
        else Fail(file, path, "unknown transform value '" + tk + "'");
      }
    } else if (key == "rect") {
      if (!v.is_object()) Fail(file, path, "\"rect\" must be an object");
      // The presence of the key decides, so even an empty "rect": {} asks for an object with a
      // RectTransform.
      node->rect = true;
      for (auto& item : v.items()) {
        const std::string& rk = item.key();
        const json& rv = item.value();
        Vector2 val = InContext(file, path, "rect." + rk, [&] { return templatejson::AsVector2(rv); });
        if (rk == "anchorMin") node->anchorMin = val;
        else if (rk == "anchorMax") node->anchorMax = val;
        else if (rk == "pivot") node->pivot = val;
        else if (rk == "anchoredPosition") node->anchoredPosition = val;
        else if (rk == "sizeDelta") node->sizeDelta = val;
        else Fail(file, path, "unknown rect value '" + rk + "'");
      }
    } else if (key == "components") {
      if (!v.is_array()) Fail(file, path, "\"components\" must be a list");
      for (auto& cj : v) {
        if (!cj.is_object() || !cj.contains("type")) Fail(file, path, "a component needs a \"type\"");
        TemplateNode::Comp c;
        c.type = InContext(file, path, "component type", [&] { return templatejson::AsString(cj["type"]); });
        // Everything besides "type" and "enabled" is stored unchecked. A wrong component type or
        // field name therefore parses without complaint and fails only in Create or SetFields.
        for (auto& item : cj.items()) {
          const std::string& fk = item.key();
          const json& fv = item.value();
          if (fk == "type") continue;
          if (fk == "enabled")
            c.enabled = InContext(file, path, c.type + ".enabled", [&] { return templatejson::AsBool(fv); });
          else
            c.fields.emplace_back(fk, fv);
        }
        node->components.push_back(std::move(c));
      }
    } else if (key == "children") {
      if (!v.is_array()) Fail(file, path, "\"children\" must be a list");
      // Passing this node's path down lets an error deep in the tree name the whole chain, such as
      // "Canvas/Panel/Title".
      for (auto& cj : v) node->children.push_back(ParseNode(cj, file, path));
    } else {
      Fail(file, path, "unknown object key '" + key + "'");
    }
  }
  return node;
}

// Wording for LoadResource's error messages, used when TypeRegistry has no resource kind of its
// own for the type.
const char* ResourceKindName(std::type_index t) {
  if (t == typeid(Sprite)) return "sprite";
  if (t == typeid(Texture2D)) return "texture";
  if (t == typeid(Font)) return "font";
  if (t == typeid(AudioClip)) return "audio clip";
  if (t == typeid(TextAsset)) return "text";
  if (t == typeid(SpriteAtlas)) return "sprite atlas";
  if (t == typeid(Template)) return "template";
  return "resource";
}

// Called before each template load through the store. It registers on the first call and returns
// early afterwards, so a loader already registered for Template stays in place.
void EnsureTemplateLoader() {
  ResourceStore& store = ResourceStore::Get();
  if (store.HasLoader(typeid(Template))) return;
  store.RegisterLoader<Template>("template", {".json"},
                                 [](const std::string& file, const std::string& path) -> std::shared_ptr<Template> {
                                   // A broken file is logged here with its details and becomes a
                                   // null result, so no TemplateError travels through the store.
                                   // Callers must then handle null, as they do for a missing file.
                                   try {
                                     return Template::LoadFile(file);
                                   } catch (const TemplateError& e) {
                                     Debug::LogError(e.what());
                                     return nullptr;
                                   }
                                 });
}

// Copies placement values from a node or a live transform onto a new object.
void ApplyNodeTransform(const TemplateNode& n, GameObject* go) {
  Transform* t = go->transform();
  if (n.localPosition) t->set_localPosition(*n.localPosition);
  if (n.localEulerAngles) t->set_localEulerAngles(*n.localEulerAngles);
  if (n.localScale) t->set_localScale(*n.localScale);
  // Rect values apply only where the object really has a RectTransform. anchoredPosition is set
  // last, so it has the final word if an anchor, pivot or size setter moves the object.
  if (auto* r = dynamic_cast<RectTransform*>(t)) {
    if (n.anchorMin) r->set_anchorMin(*n.anchorMin);
    if (n.anchorMax) r->set_anchorMax(*n.anchorMax);
    if (n.pivot) r->set_pivot(*n.pivot);
    if (n.sizeDelta) r->set_sizeDelta(*n.sizeDelta);
    if (n.anchoredPosition) r->set_anchoredPosition(*n.anchoredPosition);
  }
}

// Falls back to the compiler's own type name, which may be hard to read but serves only in
// messages.
std::string ComponentTypeName(std::type_index t) {
  if (const ComponentType* ct = TypeRegistry::Get().Find(t)) return ct->name;
  return t.name();
}

// Everything a failed build made, so it can all go again.
class BuiltObjects {
 public:
  void Add(GameObject* go) { made_.emplace_back(go); }
  // Goes backwards because Create adds a parent before its children, so children are destroyed
  // first. The null check skips an object that is already gone when its turn comes.
  void DestroyAll() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
      if (GameObject* g = it->get()) Engine::Get().DestroyImmediate(g);
    made_.clear();
  }

 private:
  std::vector<Handle<GameObject>> made_;
};

// Parenting comes first, since with worldPositionStays false it would shift a position set
// earlier. The given position and rotation are in world space and override what parenting left.
void Place(GameObject* root, Transform* parent, bool worldPositionStays, const Vector3* worldPos,
           const Quaternion* worldRot) {
  if (parent) root->transform()->SetParent(parent, worldPositionStays);
  if (worldPos) root->transform()->set_position(*worldPos);
  if (worldRot) root->transform()->set_rotation(*worldRot);
}

}  // namespace

// Builds template nodes into live objects.
class TemplateBuilder final : public FieldContext {
 public:
  explicit TemplateBuilder(const Template& t) : t_(t) {}

  // Use a builder for one Build only: the root list, the component list and its read index are not
  // reset. The template is held by reference and must outlive the call.
  std::vector<GameObject*> Build(Transform* parent, bool worldPositionStays, const Vector3* pos, const Quaternion* rot) {
    // Declared outside the try, so it is still in force while the catch block destroys the objects
    // and ends only when Build is left.
    CreationBatch batch;
    try {
      // Every root is created before any field is set, so a field in a scene's first root can name
      // an object in its last. Placement follows the fields, and a given position applies to each
      // root alike.
      for (auto& r : t_.roots_) roots_.push_back(Create(*r, nullptr, ""));
      for (size_t i = 0; i < t_.roots_.size(); ++i) SetFields(*t_.roots_[i], roots_[i], "");
      for (GameObject* r : roots_) Place(r, parent, worldPositionStays, pos, rot);
    } catch (...) {
      made_.DestroyAll();
      throw;
    }
    return roots_;
  }

  // In a single-object template, paths start below the root: "Panel/Title" is looked up under it,
  // and "", "." or "./" mean the root itself. In a scene the first part names a root:
  // "Canvas/Panel/Title" picks root "Canvas" and then finds "Panel/Title". Needs the roots to
  // exist already, which Build's order ensures.
  GameObject* ResolvePath(const std::string& path) override {
    std::string p = path;
    if (p.rfind("./", 0) == 0) p = p.substr(2);
    Transform* found = nullptr;
    if (!t_.scene_) {
      found = (p.empty() || p == ".") ? roots_.front()->transform() : roots_.front()->transform()->Find(p);
    } else {
      size_t slash = p.find('/');
      std::string rootName = p.substr(0, slash);
      // Roots may share a name, so the search goes on to the next one of that name until the rest
      // of the path is found.
      for (GameObject* r : roots_) {
        if (r->name() != rootName) continue;
        found = slash == std::string::npos ? r->transform() : r->transform()->Find(p.substr(slash + 1));
        if (found) break;
      }
    }
    if (!found) throw TemplateError("no object '" + path + "' in the template");
    return found->gameObject();
  }

  // A kind registered with TypeRegistry takes precedence over the store's loaders. A null result
  // becomes an exception, so one missing resource fails the whole build rather than leaving a
  // field empty.
  std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) override {
    std::shared_ptr<void> r;
    std::string kind = ResourceKindName(type);
    if (const auto* k = TypeRegistry::Get().FindResourceKind(type)) {
      kind = k->name;
      r = k->load(path);
    } else {
      // Lets a field refer to another template even if no template has been loaded through the
      // store yet.
      if (type == typeid(Template)) EnsureTemplateLoader();
      ResourceStore& store = ResourceStore::Get();
      if (!store.HasLoader(type)) throw TemplateError("no loader for " + kind + " resources");
      r = store.LoadAny(type, path);
    }
    if (!r) throw TemplateError("no " + kind + " '" + path + "' in the resources");
    return r;
  }

  void MissingComponent(const std::string& path, std::type_index type) override {
    throw TemplateError("object '" + path + "' has no " + ComponentTypeName(type));
  }
  // ResolvePath already hands out the newly built objects, so nothing needs translating here;
  // CloneBuilder is where mapping matters.
  GameObject* MapObject(GameObject* src) override { return src; }
  Component* MapComponent(Component* src) override { return src; }

 private:
  // Creates the node, its components and then its children, leaving all component fields for
  // SetFields.
  GameObject* Create(const TemplateNode& n, GameObject* parent, const std::string& parentPath) {
    const std::string path = Join(parentPath, n.name);
    GameObject* go = GameObject::Create(n.name, n.rect);
    // Recorded at once, so a failure in any later step, such as an unknown component type, still
    // finds the object for removal.
    made_.Add(go);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // Done before the components are added, so an inactive node's components join an object that
    // is already switched off.
    if (!n.active) go->SetActive(false);
    go->set_layer(n.layer);
    if (n.tag) go->set_tag(*n.tag);
    ApplyNodeTransform(n, go);
    for (const auto& c : n.components) {
      const ComponentType* type = TypeRegistry::Get().Find(c.type);
      if (!type) Fail(t_.file_, path, "unknown component type '" + c.type + "'");
      Component* comp = go->AddComponent(type->create());
      if (c.enabled) comp->set_enabled(*c.enabled);
      // Appended in walk order, a node's own components before those of its children. SetFields
      // depends on exactly this order.
      built_.push_back({comp, type});
    }
    for (auto& ch : n.children) Create(*ch, go, path);
    return go;
  }

  // Walks the nodes in the order Create made them, so built_ lines up.
  void SetFields(const TemplateNode& n, GameObject* go, const std::string& parentPath) {
    const std::string path = Join(parentPath, n.name);
    for (const auto& c : n.components) {
      // The index runs on across nodes and roots. For a root with two components and a child with
      // one, entries 0 and 1 belong to the root and 2 to the child.
      Component* comp = built_[next_].comp;
      const ComponentType* type = built_[next_++].type;
      for (const auto& field : c.fields) {
        const std::string& fieldName = field.first;
        const auto& value = field.second;
        const FieldInfo* f = type->FindField(fieldName);
        if (!f) Fail(t_.file_, path, c.type + ": unknown field '" + fieldName + "'");
        InContext(t_.file_, path, c.type + "." + fieldName, [&] {
          f->load(*comp, value, *this, *f);
          return 0;
        });
      }
    }
    size_t i = 0;
    // Nodes and live children are paired by position. This holds only while the transform's
    // children are the ones Create attached, in the same order; a child inserted or moved in
    // between would receive another node's fields.
    for (auto& ch : n.children) SetFields(*ch, go->transform()->GetChild(static_cast<int>(i++))->gameObject(), path);
  }

  const Template& t_;
  std::vector<GameObject*> roots_;
  BuiltObjects made_;
  struct Built {
    Component* comp;
    const ComponentType* type;
  };
  std::vector<Built> built_;
  size_t next_ = 0;
};

namespace {

// Copies a live object tree.
class CloneBuilder final : public FieldContext {
 public:
  // Builds the copy unparented, copies the fields, then places it. The lookup maps and pairs
  // belong to one copy, so each Instantiate call makes a fresh builder.
  GameObject* Build(const GameObject& src, Transform* parent, bool worldPositionStays, const Vector3* pos,
                    const Quaternion* rot) {
    CreationBatch batch;
    try {
      GameObject* root = Create(src, nullptr);
      // Runs after the whole tree exists, so MapObject and MapComponent know every copy and
      // references between siblings or up to a parent resolve whatever the order.
      for (auto& [s, d, type] : pairs_)
        for (const FieldInfo& f : type->fields) f.copy(*s, *d, *this);
      // The copy stands where the original stands in the world unless placed otherwise.
      Transform* st = src.transform();
      Transform* rt = root->transform();
      // With a parent and worldPositionStays false this is skipped, and the local values Create
      // copied are read relative to the new parent. Otherwise the world pose is set before
      // SetParent, which then has the right pose to keep.
      if (!parent || worldPositionStays) {
        rt->set_position(st->position());
        rt->set_rotation(st->rotation());
      }
      if (parent) rt->SetParent(parent, worldPositionStays);
      if (parent && worldPositionStays) {
        // lossy scale kept, as SetParent did for the root-level placement
        Vector3 ps = parent->lossyScale(), ws = st->lossyScale();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // The copy was made without the original's parents, so its scale is recomputed per axis
        // from the original's world scale. An original of local scale 3 under a parent of 2 has
        // world scale 6; under a new parent of world scale 4 the copy gets 6 / 4 = 1.5. A zero
        // parent axis takes the world scale undivided.
        rt->set_localScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
      }
      // Comes last, so an explicit world position or rotation wins over everything above.
      if (pos) rt->set_position(*pos);
      if (rot) rt->set_rotation(*rot);
      return root;
    } catch (...) {
      made_.DestroyAll();
      throw;
    }
  }

  // Copying takes references from the live source components, so a field asking for a path or a
  // resource here is an error.
  GameObject* ResolvePath(const std::string& path) override { throw TemplateError("no path lookups while copying"); }
  std::shared_ptr<void> LoadResource(std::type_index, const std::string&) override {
    throw TemplateError("no resource loads while copying");
  }
  void MissingComponent(const std::string& path, std::type_index type) override {
    throw TemplateError("object '" + path + "' has no " + ComponentTypeName(type));
  }
  // A reference inside the copied tree moves to its copy. One to an outside object, or null, is
  // not in the map and comes back unchanged, so the copy shares outside objects with the original.
  GameObject* MapObject(GameObject* src) override {
    auto it = objects_.find(src);
    return it == objects_.end() ? src : it->second;
  }
  Component* MapComponent(Component* src) override {
    auto it = components_.find(src);
    return it == components_.end() ? src : it->second;
  }

 private:
  GameObject* Create(const GameObject& src, GameObject* parent) {
    Transform* st = src.transform();
    auto* srect = dynamic_cast<const RectTransform*>(st);
    GameObject* go = GameObject::Create(src.name(), srect != nullptr);
    made_.Add(go);
    objects_[const_cast<GameObject*>(&src)] = go;
    // The component loop below skips the transform, so it is mapped here; otherwise fields that
    // refer to a transform in the tree would keep pointing at the original's.
    components_[st] = go->transform();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    if (!src.activeSelf()) go->SetActive(false);
    go->set_layer(src.layer());
    go->set_tag(src.tag());
    Transform* t = go->transform();
    t->set_localPosition(st->localPosition());
    t->set_localRotation(st->localRotation());
    t->set_localScale(st->localScale());
    if (auto* r = dynamic_cast<RectTransform*>(t)) {
      r->set_anchorMin(srect->anchorMin());
      r->set_anchorMax(srect->anchorMax());
      r->set_pivot(srect->pivot());
      r->set_sizeDelta(srect->sizeDelta());
      r->set_anchoredPosition(srect->anchoredPosition());
    }
    for (auto& c : src.components()) {
      // The new object already has its transform. Components awaiting destruction are left out, as
      // are such children below, and a reference to one of them stays on the original because it
      // has no mapping.
      if (c.get() == st || c->destroyPending()) continue;
      const ComponentType* type = TypeRegistry::Get().FindFor(*c);
      // The registered type supplies both the factory and the field list, so a component without
      // one stops the whole copy instead of being dropped silently.
      if (!type)
        throw TemplateError("Instantiate: " + st->GetPath() + ": component type '" + c->TypeName() +
                            "' is not registered, so it cannot be copied");
      Component* copy = go->AddComponent(type->create());
      copy->set_enabled(c->enabled());
      components_[c.get()] = copy;
      pairs_.push_back({c.get(), copy, type});
    }
    for (Transform* ch : st->children())
      if (!ch->gameObject()->destroyPending()) Create(*ch->gameObject(), go);
    return go;
  }

  BuiltObjects made_;
  std::unordered_map<GameObject*, GameObject*> objects_;
  std::unordered_map<Component*, Component*> components_;
  struct Pair {
    const Component* src;
    Component* dst;
    const ComponentType* type;
  };
  std::vector<Pair> pairs_;
};

// Scenes are refused because they may have several roots and only one object can be returned. Any
// other template has exactly one root, so taking the front is enough.
GameObject* BuildOne(const Template& t, Transform* parent, bool wps, const Vector3* pos, const Quaternion* rot) {
  if (t.isScene()) throw TemplateError(t.file() + ": a scene file cannot be instantiated as one object");
  return TemplateBuilder(t).Build(parent, wps, pos, rot).front();
}

}  // namespace

// Defined here, where TemplateNode is a complete type, as deleting the owned nodes needs.
Template::Template() = default;
Template::~Template() = default;

// A top-level "objects" key makes the document a scene; without it the document itself is the
// single object. The file argument serves only as a label in messages and is not opened.
std::shared_ptr<Template> Template::Parse(const std::string& jsonText, const std::string& file) {
  json doc;
  try {
    doc = ParseJson(jsonText);
  } catch (const JsonError& e) {
    throw TemplateError(file + ": " + e.what());
  }
  auto t = std::make_shared<Template>();
  t->file_ = file;
  if (doc.is_object() && doc.contains("objects")) {
    t->scene_ = true;
    for (auto& [k, v] : doc.items())
      if (k != "objects") Fail(file, "", "unknown scene key '" + k + "'");
    if (!doc["objects"].is_array()) Fail(file, "", "\"objects\" must be a list");
    for (auto& o : doc["objects"]) t->roots_.push_back(ParseNode(o, file, ""));
    // Together with the single-object branch this guarantees at least one root, which name() and
    // the builders rely on when they take the front.
    if (t->roots_.empty()) Fail(file, "", "a scene file needs at least one object");
  } else {
    t->roots_.push_back(ParseNode(doc, file, ""));
  }
  return t;
}

// Reads straight from disk and parses anew on each call, bypassing the store's cache. An
// unreadable or malformed file throws.
std::shared_ptr<Template> Template::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TemplateError(path + ": cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

// Goes through the store, so repeated loads can share one cached template. Unlike LoadFile, a
// missing or malformed file gives null after a log line.
std::shared_ptr<Template> Template::Load(const std::string& path) {
  EnsureTemplateLoader();
  return ResourceStore::Get().Load<Template>(path);
}

// For a scene this is the name of its first object.
const std::string& Template::name() const { return roots_.front()->name; }

size_t Template::objectCount() const {
  size_t n = 0;
  for (auto& r : roots_) n += r->Count();
  return n;
}

// Accepts scenes and single objects alike; the roots stay unparented at the positions their nodes
// give.
std::vector<GameObject*> Template::BuildAll() const { return TemplateBuilder(*this).Build(nullptr, false, nullptr, nullptr); }

GameObject* Instantiate(const Template& t) { return BuildOne(t, nullptr, false, nullptr, nullptr); }
GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  return BuildOne(t, parent, worldPositionStays, nullptr, nullptr);
}
// Position and rotation are in world space even when a parent is given, because they are applied
// after parenting.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return BuildOne(t, parent, false, &position, &rotation);
}
GameObject* Instantiate(const GameObject& original) {
  return CloneBuilder().Build(original, nullptr, false, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return CloneBuilder().Build(original, parent, worldPositionStays, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return CloneBuilder().Build(original, parent, false, &position, &rotation);
}

// A null template gives null without a log line, so the result of a failed load can be passed
// straight in. Exceptions other than TemplateError still come out.
GameObject* TryInstantiate(const Template* t, Transform* parent, bool worldPositionStays) {
  if (!t) return nullptr;
  try {
    return Instantiate(*t, parent, worldPositionStays);
  } catch (const TemplateError& e) {
    Debug::LogError(e.what());
    return nullptr;
  }
}

bool LoadSceneFromTemplate(const std::string& path) {
  try {
    std::shared_ptr<Template> t;
    namespace fs = std::filesystem;
    std::error_code ec;
    // A file on disk takes precedence over a resource path of the same spelling. With the error
    // code, a path that cannot be checked counts as no file instead of throwing.
    if (fs::is_regular_file(path, ec)) {
      t = Template::LoadFile(path);
    } else {
      t = Template::Load(path);
      if (!t) return false;  // the store logged the miss
    }
    // All or nothing: if any root fails, the builder removes the others too, and the catch below
    // logs the reason.
    t->BuildAll();
    return true;
  } catch (const TemplateError& e) {
    Debug::LogError(std::string("Scene not loaded: ") + e.what());
    return false;
  }
}

void RegisterSceneTemplate(const std::string& sceneName, const std::string& path) {
  // The callback keeps its own copy of the path and reads the template only when run, so a bad
  // path goes unnoticed at registration. Its result is dropped, which leaves the log as the only
  // sign of a failed load.
  Engine::Get().RegisterScene(sceneName, [path] { LoadSceneFromTemplate(path); });
}

}  // namespace engine
