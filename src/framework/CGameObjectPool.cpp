/*
 * Hands out scene objects by template path and takes them back into that path's queue. A request
 * tries its own queue, then an optional reserve queue, and only then builds a new object. Each
 * object travels with a shared record, which remembers the queue it belongs to and is also listed
 * by instance id until the pool is cleared. Delayed returns wait in a list sorted by due time that
 * Update drains from the front. Init has to run first, because every stored object is parented
 * under the root it makes.
 */
#include "framework/CGameObjectPool.h"

#include <algorithm>
#include <cmath>

#include "engine/AsciiCase.h"
#include "engine/Time.h"
#include "framework/LOG.h"

void CGameObjectPool::Init() {
  engine::GameObject* root = engine::GameObject::Create("Pool");
  if (engine::GameObject* sceneRoot = engine::GameObject::Find("SceneRoot")) root->transform()->SetParent(sceneRoot->transform());
  m_poolRoot = engine::Handle<engine::GameObject>(root);
}

// A time of 1.2339999999999 s gives 1233.9999999999, which would floor to 1233; the small addend
// lifts it over the edge to 1234.
int32_t CGameObjectPool::NowMs() {
  // The clock is a sum of float steps: a hair below a whole millisecond still counts as it.
  return static_cast<int32_t>(std::floor(engine::Time::timeAsDouble() * 1000.0 + 1e-6));
}

std::string CGameObjectPool::Key(const std::string& path) { return engine::AsciiLower(path); }

// Null when the path has no queue. The shared pointer keeps a queue alive for its holder even
// after Clear drops the map entry.
std::shared_ptr<CGameObjectPool::Queue> CGameObjectPool::FindQueue(const std::string& path) const {
  std::shared_ptr<Queue> q;
  m_pooledGameObjectMap.TryGetValue(Key(path), q);
  return q;
}

std::shared_ptr<CGameObjectPool::Queue> CGameObjectPool::FindOrMakeQueue(const std::string& path) {
  std::shared_ptr<Queue> q = FindQueue(path);
  if (!q) {
    q = std::make_shared<Queue>();
    m_pooledGameObjectMap.Set(Key(path), q);
  }
  return q;
}

// Counts records, including one whose object was destroyed while it waited: such a record stays
// until TakeFrom reaches it or Clear empties the queue.
int CGameObjectPool::WaitingCount(const std::string& prefabFullPath) const {
  std::shared_ptr<Queue> q = FindQueue(prefabFullPath);
  return q ? static_cast<int>(q->size()) : 0;
}

void CGameObjectPool::Update() {
  // Counted through unsigned so that passing the largest value wraps instead of overflowing;
  // ClearPooledObjects computes its target the same way, so the two still meet.
  s_frameCounter = static_cast<int32_t>(static_cast<uint32_t>(s_frameCounter) + 1u);
  const int32_t now = NowMs();
  while (!m_delayRecycle.empty()) {
    stDelayRecycle& head = m_delayRecycle.front();
    // An entry without a record is dropped as soon as it reaches the front, whatever its due time.
    if (!head.recycleObj) {
      m_delayRecycle.pop_front();
      continue;
    }
    // The list is sorted by due time, so the first entry still in the future ends the pass.
    if (head.recycleTime > now) break;
    // Out of the list before the callback runs: a callback may queue or flush delayed returns.
    stDelayRecycle entry = std::move(head);
    m_delayRecycle.pop_front();
    // The callback comes before the return, so it sees the object before the recycle hooks run and
    // before it is switched off.
    if (entry.callback) entry.callback(entry.recycleObj, entry.objSize, entry.objScale);
    _RecycleGameObject(entry.recycleObj, false);
  }
  // Runs after the due returns, so objects given back in this tick are in their queues and get
  // destroyed too.
  if (m_clearPooledObjects && m_clearPooledObjectsExecuteFrame == s_frameCounter) {
    Clear();
    m_clearPooledObjects = false;
  }
}

CGameObjectPool::PooledRef CGameObjectPool::TakeFrom(Queue& queue, engine::Vector3 pos, engine::Quaternion rot,
                                                     bool& isInit) {
  // Oldest first. Records whose object is gone are thrown away on the way, so one call can shorten
  // the queue by several entries and still return null.
  while (!queue.empty()) {
    PooledRef r = std::move(queue.front());
    queue.pop_front();
    engine::GameObject* go = r ? r->gameObject.get() : nullptr;
    if (!go || go->destroyPending()) continue;  // destroyed elsewhere while it waited
    engine::Transform* t = go->transform();
    // Detached from the pool root before it is placed, so the scale set below is no longer
    // relative to that root.
    t->SetParent(nullptr, true);
    t->set_position(pos);
    t->set_rotation(rot);
    // The last user may have scaled the object; the template's own scale was saved when the record
    // was initialized.
    t->set_localScale(r->m_defaultScale);
    isInit = r->m_isInit;
    // Called last: it switches the object on and runs the hooks, which then find it already in
    // place.
    r->OnGet();
    return r;
  }
  return nullptr;
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos,
                                                          engine::Quaternion rot, bool useRotation,
                                                          enResourceType resourceType, bool& isInit,
                                                          const std::string& reservePrefabFullPath) {
  isInit = false;
  if (prefabFullPath.empty()) return nullptr;
  // The queue is made even if it stays empty for now: _RecycleGameObject only looks queues up, and
  // a record whose path has none is not stored.
  std::shared_ptr<Queue> queue = FindOrMakeQueue(prefabFullPath);
  if (PooledRef r = TakeFrom(*queue, pos, rot, isInit)) return r;
  // The reserve is looked up without creating a queue for it. A record taken from there keeps its
  // own key, so it later goes back to the reserve queue, not to the requested path's.
  if (UseLODObjects && !reservePrefabFullPath.empty())
    if (std::shared_ptr<Queue> reserve = FindQueue(reservePrefabFullPath))
      if (PooledRef r = TakeFrom(*reserve, pos, rot, isInit)) return r;
  // useRotation matters only here: a reused object takes rot in either case, while a new one built
  // without it keeps the template's rotation.
  PooledRef made = CreateGameObject(prefabFullPath, pos, rot, useRotation, resourceType, prefabFullPath);
  if (!made) return nullptr;
  // Initialize sets this flag, so a newly built object reports true.
  isInit = made->m_isInit;
  made->OnGet();
  return made;
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos,
                                                          engine::Quaternion rot, enResourceType resourceType,
                                                          bool& isInit, const std::string& reservePrefabName) {
  return GetGameObject(prefabFullPath, pos, rot, true, resourceType, isInit, reservePrefabName);
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos,
                                                          enResourceType resourceType, bool& isInit,
                                                          const std::string& reservePrefabName) {
  return GetGameObject(prefabFullPath, pos, engine::Quaternion::identity(), false, resourceType, isInit,
                       reservePrefabName);
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos,
                                                          engine::Quaternion rot, enResourceType resourceType,
                                                          const std::string& reservePrefabName) {
  bool dropped = false;
  return GetGameObject(prefabFullPath, pos, rot, true, resourceType, dropped, reservePrefabName);
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath, engine::Vector3 pos,
                                                          enResourceType resourceType) {
  bool dropped = false;
  return GetGameObject(prefabFullPath, pos, engine::Quaternion::identity(), false, resourceType, dropped, "");
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath,
                                                          enResourceType resourceType,
                                                          const std::string& reservePrefabName) {
  bool dropped = false;
  return GetGameObject(prefabFullPath, engine::Vector3::zero(), engine::Quaternion::identity(), false, resourceType,
                       dropped, reservePrefabName);
}

CGameObjectPool::PooledRef CGameObjectPool::GetGameObject(const std::string& prefabFullPath,
                                                          enResourceType resourceType, bool& isInit,
                                                          const std::string& reservePrefabFullPath) {
  return GetGameObject(prefabFullPath, engine::Vector3::zero(), engine::Quaternion::identity(), false, resourceType,
                       isInit, reservePrefabFullPath);
}

CGameObjectPool::PooledRef CGameObjectPool::CreateGameObject(const std::string& prefabFullPath, engine::Vector3 pos,
                                                             engine::Quaternion rot, bool useRotation,
                                                             enResourceType, const std::string& prefabKey) {
  // All three functions are required up front, though a single call uses just one of the two
  // instantiate forms.
  if (!loadTemplate || !instantiate || !instantiateAt) {
    LOG::Warn("CGameObjectPool: no asset system to load " + prefabFullPath + " from", false);
    return nullptr;
  }
  // The template comes from the built-in store (a miss is logged there); the record holds its task.
  std::shared_ptr<CAsset> task = loadTemplate(prefabFullPath);
  if (!task) return nullptr;
  engine::GameObject* go = nullptr;
  if (useRotation) {
    go = instantiateAt(*task, pos, rot);
  } else {
    // Built where the template puts it, then only the position is overwritten.
    go = instantiate(*task);
    if (go) go->transform()->set_position(pos);
  }
  LOG::Assert(go != nullptr);
  if (!go) return nullptr;
  auto record = std::make_shared<CPooledGameObject>();
  // Must come before OnCreate, which calls the hook components that Initialize collects.
  record->Initialize(prefabKey, go, task);
  record->OnCreate();
  // This entry holds a reference too, so the record lives until Clear even if the caller drops its
  // own.
  m_objectScriptMap.Set(go->GetInstanceID(), record);
  return record;
}

// setIsInit is what the next taker will read as isInit: false after an ordinary return, true after
// RecyclePreparedGameObject.
void CGameObjectPool::_RecycleGameObject(const PooledRef& record, bool setIsInit) {
  if (!record) return;
  // Looked up by the record's own key. Without a queue, as after Clear, the call leaves the record
  // and its object untouched.
  std::shared_ptr<Queue> queue = FindQueue(record->m_prefabKey);
  if (!queue) return;
  // Given back twice, one object would be handed out to two owners.
  if (std::find(queue->begin(), queue->end(), record) != queue->end()) {
    LOG::Warn("CGameObjectPool: already waiting in its queue: " + record->m_prefabKey, false);
    return;
  }
  // Queued before the hooks run, so a hook that gives the same record back again is caught by the
  // check above.
  queue->push_back(record);
  record->OnRecycle();
  if (engine::GameObject* go = record->gameObject.get()) go->transform()->SetParent(m_poolRoot->transform(), true);
  record->m_isInit = setIsInit;
}

void CGameObjectPool::RecycleGameObjectDelay(const PooledRef& record, int delayMillSeconds,
                                             const OnDelayRecycleDelegate& callback, const std::vector<float>& objSize,
                                             const std::vector<engine::Vector3>& objScale) {
  // With the clock at 1000 and a delay of 500 the entry is due at 1500. Adding as unsigned makes
  // an overflowing sum wrap.
  const int32_t due = static_cast<int32_t>(static_cast<uint32_t>(NowMs()) + static_cast<uint32_t>(delayMillSeconds));
  stDelayRecycle entry{record, due, objSize, objScale, callback};
  // After the last entry due strictly earlier: among equal due times the newest goes first.
  auto it = m_delayRecycle.end();
  while (it != m_delayRecycle.begin()) {
    auto prev = std::prev(it);
    if (prev->recycleTime < due) break;
    it = prev;
  }
  m_delayRecycle.insert(it, std::move(entry));
}

// Only schedules the clearing. At counter 10 the target is 11, which the next Update reaches; a
// request from a callback inside Update therefore also waits for the following tick.
void CGameObjectPool::ClearPooledObjects() {
  m_clearPooledObjects = true;
  m_clearPooledObjectsExecuteFrame = static_cast<int32_t>(static_cast<uint32_t>(s_frameCounter) + 1u);
}

// Returns everything at once, due or not, without running the delay callbacks. The list is swapped
// out first, so a hook that queues another delayed return adds to the new list and leaves this
// loop undisturbed.
void CGameObjectPool::ClearDelayRecycleObjectsSync() {
  std::list<stDelayRecycle> due;
  due.swap(m_delayRecycle);
  for (auto& e : due) _RecycleGameObject(e.recycleObj, false);
}

void CGameObjectPool::Clear() {
  // Goes first so that delayed objects land in their queues and are destroyed with the rest.
  ClearDelayRecycleObjectsSync();
  m_componentMap.Clear();
  m_objectScriptMap.Clear();
  for (const std::string& key : m_pooledGameObjectMap.Keys()) {
    std::shared_ptr<Queue> q = m_pooledGameObjectMap[key];
    if (!q) continue;
    // Only waiting objects are destroyed; those in use stay in the scene, though their records are
    // no longer found by instance id.
    for (auto& r : *q)
      if (engine::GameObject* go = r ? r->gameObject.get() : nullptr) engine::Object::Destroy(go);
    q->clear();
  }
  m_pooledGameObjectMap.Clear();
}

// Tops the queue up to amount and never trims it: with 3 waiting and amount 5 it builds 2. A
// failed build is not retried, so the queue can end up shorter.
void CGameObjectPool::PrepareGameObject(const std::string& prefabFullPath, enResourceType resourceType, int amount,
                                        bool assertNull) {
  std::shared_ptr<Queue> queue = FindOrMakeQueue(prefabFullPath);
  const int have = static_cast<int>(queue->size());
  if (have >= amount) return;
  for (int i = have; i < amount; ++i) {
    PooledRef r = CreateGameObject(prefabFullPath, engine::Vector3::zero(), engine::Quaternion::identity(), false,
                                   resourceType, prefabFullPath);
    if (assertNull)
      LOG::Assert(r != nullptr, std::string("Failed Create Game object from \"{0}\""),
                  std::vector<engine::FormatArg>{prefabFullPath});
    if (!r) continue;
    queue->push_back(r);
    r->gameObject->transform()->SetParent(m_poolRoot->transform(), true);
    // Switches the object off without the recycle hooks. The init flag from Initialize stays true,
    // so the first taker sees isInit as true.
    r->OnPrepare();
  }
}

// Finds records in use as well as waiting ones, since entries leave the map only in Clear; an
// unknown id gives null.
CGameObjectPool::PooledRef CGameObjectPool::GetPooledGameScript(int instanceId, bool) const {
  PooledRef r;
  m_objectScriptMap.TryGetValue(instanceId, r);
  return r;
}
