#pragma once
// Scene objects kept for reuse, one queue per template path, so effects are taken and given back
// instead of being made and destroyed each time. Given back at once or after a delay; the whole
// pool can be emptied at the next tick. The start component ticks it every frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "framework/CPooledGameObject.h"
#include "framework/CSingleton.h"
#include "framework/DictionaryView.h"
#include "framework/enResourceType.h"

class CAsset;

class CGameObjectPool : public CSingleton<CGameObjectPool> {
 public:
  using PooledRef = std::shared_ptr<CPooledGameObject>;
  using Queue = std::deque<PooledRef>;
  using OnDelayRecycleDelegate = std::function<void(const PooledRef& recycleObj, const std::vector<float>& objSize,
                                                    const std::vector<engine::Vector3>& scale)>;

  struct stDelayRecycle {
    PooledRef recycleObj;
    int32_t recycleTime = 0;  // game clock in milliseconds
    std::vector<float> objSize;
    std::vector<engine::Vector3> objScale;
    OnDelayRecycleDelegate callback;
  };

  bool UseLODObjects = false;

  // Templates come through the asset system, above this library, which hands in how a path's load
  // task is had (none when there is no template) and how an object is built from it: where the
  // template puts it, or at a position and rotation.
  static inline std::shared_ptr<CAsset> (*loadTemplate)(const std::string& path) = nullptr;
  static inline engine::GameObject* (*instantiate)(const CAsset& task) = nullptr;
  static inline engine::GameObject* (*instantiateAt)(const CAsset& task, engine::Vector3 pos,
                                                     engine::Quaternion rot) = nullptr;

  void Init() override;
  void UnInit() override {}
  void Update();

  // The full request; the overloads below fill in what they leave out.
  PooledRef GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos, engine::Quaternion rot,
                          bool useRotation, enResourceType resourceType, bool& isInit,
                          const std::string& reservePrefabFullPath);
  PooledRef GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos, engine::Quaternion rot,
                          enResourceType resourceType, bool& isInit, const std::string& reservePrefabName);
  PooledRef GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos, enResourceType resourceType,
                          bool& isInit, const std::string& reservePrefabName);
  PooledRef GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos, engine::Quaternion rot,
                          enResourceType resourceType, const std::string& reservePrefabName);
  PooledRef GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos, enResourceType resourceType);
  PooledRef GetGameObject(const std::string& prefabFullPath, enResourceType resourceType,
                          const std::string& reservePrefabName);
  PooledRef GetGameObject(const std::string& prefabFullPath, enResourceType resourceType, bool& isInit,
                          const std::string& reservePrefabFullPath);

  void RecycleGameObject(const PooledRef& record) { _RecycleGameObject(record, false); }
  void RecyclePreparedGameObject(const PooledRef& record) { _RecycleGameObject(record, true); }
  void RecycleGameObjectDelay(const PooledRef& record, int delayMillSeconds, const OnDelayRecycleDelegate& callback = {},
                              const std::vector<float>& objSize = {}, const std::vector<engine::Vector3>& objScale = {});

  void ClearPooledObjects();
  void ClearDelayRecycleObjectsSync();
  void PrepareGameObject(const std::string& prefabFullPath, enResourceType resourceType, int amount, bool assertNull);
  PooledRef CreateGameObject(const std::string& prefabFullPath, engine::Vector3 pos, engine::Quaternion rot,
                             bool useRotation, enResourceType resourceType, const std::string& prefabKey);

  // One component cached per scene object, whatever type was asked for first.
  template <class T>
  T* GetCachedComponent(const PooledRef& record, bool autoAdd);
  PooledRef GetPooledGameScript(int instanceId, bool check) const;
  void UpdateParticleChecker(int maxNum) {}

  static int32_t frameCounter() { return s_frameCounter; }
  engine::GameObject* poolRoot() const { return m_poolRoot.get(); }
  const std::list<stDelayRecycle>& delayRecycle() const { return m_delayRecycle; }
  // Objects waiting under a path (0 when it has no queue).
  int WaitingCount(const std::string& prefabFullPath) const;

 private:
  // Queues are keyed by the path itself with ASCII letter case folded, so paths that differ only
  // in case share one and paths whose hashes collide never do.
  static std::string Key(const std::string& path);
  std::shared_ptr<Queue> FindQueue(const std::string& path) const;
  std::shared_ptr<Queue> FindOrMakeQueue(const std::string& path);
  // The first waiting record whose object still exists, moved to pos and rot and handed out.
  static PooledRef TakeFrom(Queue& queue, engine::Vector3 pos, engine::Quaternion rot, bool& isInit);
  void _RecycleGameObject(const PooledRef& record, bool setIsInit);
  void Clear();
  static int32_t NowMs();

  DictionaryView<std::string, std::shared_ptr<Queue>> m_pooledGameObjectMap;
  DictionaryView<int, engine::Handle<engine::Component>> m_componentMap;
  DictionaryView<int, PooledRef> m_objectScriptMap;
  std::list<stDelayRecycle> m_delayRecycle;
  engine::Handle<engine::GameObject> m_poolRoot;
  bool m_clearPooledObjects = false;
  int32_t m_clearPooledObjectsExecuteFrame = 0;
  static inline int32_t s_frameCounter = 0;
};

template <class T>
T* CGameObjectPool::GetCachedComponent(const PooledRef& record, bool autoAdd) {
  if (!record) return nullptr;
  engine::GameObject* go = record->gameObject.get();
  if (!go) return nullptr;
  const int id = go->GetInstanceID();
  engine::Handle<engine::Component> cached;
  const bool has = m_componentMap.TryGetValue(id, cached);
  if (!has || (autoAdd && !cached.alive())) {
    T* found = go->GetComponent<T>();
    if (!found && autoAdd) found = go->AddComponent<T>();
    cached = engine::Handle<engine::Component>(found);
    m_componentMap.Set(id, cached);
    if (!found) return nullptr;
  }
  return dynamic_cast<T*>(cached.get());
}
