#pragma once
// One pooled scene object: its parts collected once at creation, its creation-time scale, the
// components that take part in pooling, and the template's load task, held while the record lives.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"

class CAsset;

class CPooledGameObject {
 public:
  struct ParticleInitState {
    bool EmmitState = false;
    float StartSize = 0, StartLifeTime = 0, StartSpeed = 0;
    engine::Vector3 LocalScale;
    engine::Handle<engine::Transform> Trans;
  };

  CPooledGameObject() = default;
  CPooledGameObject(const CPooledGameObject&) = delete;
  CPooledGameObject& operator=(const CPooledGameObject&) = delete;
  ~CPooledGameObject();

  engine::Handle<engine::GameObject> gameObject;
  engine::Handle<engine::Transform> transform;
  std::vector<engine::Handle<engine::ParticleSystem>> Particles;
  engine::Handle<engine::Animator> mecAnim;
  std::string m_prefabKey;
  bool m_isInit = false;
  engine::Vector3 m_defaultScale{1, 1, 1};
  std::vector<engine::Handle<engine::Component>> m_cachedIPooledMonos;
  bool m_inUse = false;
  std::vector<ParticleInitState> ParticleInitStates;
  std::shared_ptr<CAsset> bundle;

  // The load task is the asset system's, above this library, which hands in how a record holds it
  // and lets it go (the record is the referencer; letting go reaches the task's dependencies).
  static inline void (*retainTask)(CAsset& task, const void* referencer) = nullptr;
  static inline void (*releaseTask)(CAsset& task, const void* referencer) = nullptr;

  void Initialize(const std::string& prefabKey, engine::GameObject* go, const std::shared_ptr<CAsset>& asset);
  void UnInitialize();
  void OnCreate();
  void OnGet();
  void OnRecycle();
  void OnPrepare();
  void PlayAllParticles();
  void StopAllParticles();
  void HideGameObjWithNoTag(const std::string& tag);
  static void SetGameObjLayerRecursively(engine::GameObject* go, int layer, const std::string& tag);
  void AddCachedMono(engine::Component* component, bool defaultEnabled);
  // The first pooled component of exactly type T, or with canBeSubClass of T or a type derived from it.
  template <class T>
  T* GetCachedMonobehaviourByType(bool canBeSubClass) const {
    for (const auto& h : m_cachedIPooledMonos) {
      engine::Component* c = h.get();
      if (!c) continue;
      if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
      if (canBeSubClass)
        if (T* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }

 private:
  bool alive() const;
  // Runs a pooling hook on every cached component still there.
  template <class F>
  void ForEachPooled(F&& f);
};
