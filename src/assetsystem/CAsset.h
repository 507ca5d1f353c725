#pragma once
// The asset task: one load of one name, with the loaded object, the holders that keep it, and the
// callbacks to run when the load is done. Every load makes a new task; the task lives as long as a
// holder keeps it (forms keep theirs through a pool handle for their whole life).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assetsystem/AbTask.h"
#include "assetsystem/AssetLoader.h"
#include "assetsystem/enResType.h"
#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/ui/Material.h"

class CBundle;

class CAsset : public AbTask {
 public:
  using Callback = engine::Delegate<void(std::shared_ptr<CAsset>)>;

  enResType m_resType = eInvalid;
  AssetObject resObject;
  bool IsLoadImme = false;
  bool isAbRes = false;
  std::string assetName;
  std::shared_ptr<CBundle> bundle;
  std::string key;
  std::unique_ptr<AssetLoader> loader;

  ~CAsset() override;

  // Referencers.
  void Retain(const AbReferencer& referencer) override;
  void Release(const AbReferencer& referencer, bool bRecursively) override;
  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }
  std::vector<AbReferencer> GetReferenceSet() const { return {mReferenceSet.begin(), mReferenceSet.end()}; }
  // Throws when the task is named as its own holder.
  void CheckRefObj(const AbReferencer& refObj) const;

  // Completion.
  bool IsDone(bool bRecursively) override;
  float Progress(bool bRecursively) override;
  void AddCall(const Callback& callback);
  void RemoveCall(const Callback& callback);
  void DoneInvoke() override;
  bool Update() override;

  // Result.
  std::shared_ptr<engine::Template> resPrefab() const { return As<engine::Template>(); }
  std::shared_ptr<engine::Sprite> resSprite() const { return As<engine::Sprite>(); }
  std::shared_ptr<engine::AudioClip> resAudioClip() const { return As<engine::AudioClip>(); }
  std::shared_ptr<engine::Shader> resShader() const { return As<engine::Shader>(); }
  std::shared_ptr<engine::Font> resFont() const { return As<engine::Font>(); }
  std::shared_ptr<engine::Material> resMaterial() const { return As<engine::Material>(); }
  std::shared_ptr<engine::TextAsset> resTextAsset() const { return As<engine::TextAsset>(); }
  std::shared_ptr<engine::Texture2D> resTexture2D() const { return As<engine::Texture2D>(); }
  // No serialised data objects exist here; text assets serve as data assets.
  std::shared_ptr<engine::TextAsset> resScriptableObject() const { return As<engine::TextAsset>(); }
  template <class T>
  std::shared_ptr<T> As() const {
    return resObject.type == typeid(T) ? std::static_pointer_cast<T>(resObject.ptr) : nullptr;
  }

  // A clone of the template, or null when the task holds none (or it cannot be built: logged).
  engine::GameObject* Instantiate() const;
  engine::GameObject* Instantiate(engine::Vector3 position, engine::Quaternion rotation) const;
  // The component of type T on the template's root, or null. Templates are read-only descriptions,
  // so the task builds one inactive copy of the template to answer from and keeps it.
  template <class C>
  C* Get() {
    engine::GameObject* p = Prototype();
    return p ? p->GetComponent<C>() : nullptr;
  }
  template <class T>
  static bool Set(std::shared_ptr<T>& target, const AssetObject& value) {
    target = value.type == typeid(T) ? std::static_pointer_cast<T>(value.ptr) : nullptr;
    return target != nullptr;
  }

  std::string ToString() const override;
  void Clear() override;

  // Used by the context: sets the task up and, for an immediate load, runs it to the end.
  void InitImmeAsset(AbWork& work, const std::string& name, const std::string& taskKey, enResType kind,
                     bool archive, const std::shared_ptr<AbResItem>& item);
  void InitAsyncAsset(AbWork& work, const std::string& name, const std::string& taskKey, enResType kind,
                      bool archive, const std::shared_ptr<AbResItem>& item);

 private:
  void InitAsset(AbWork& work, const std::string& name, const std::string& taskKey, bool imme, enResType kind,
                 bool archive, const std::shared_ptr<AbResItem>& item);
  void OnLoadFinish();
  engine::GameObject* Prototype();

  std::set<AbReferencer> mReferenceSet;
  std::vector<Callback> onDoneCallback;
  engine::Handle<engine::GameObject> prototype_;
};
