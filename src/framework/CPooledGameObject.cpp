/*
 * Ties one scene object to its template, its hook components and its particle systems. Initialize
 * gathers these once, and the pool then drives the record through OnCreate, OnGet and OnRecycle,
 * which pass each event on to the hooks. The template is retained with the record as its owner and
 * released once, by UnInitialize or by the destructor.
 */
#include "framework/CPooledGameObject.h"

#include "framework/IPooledMonoBehaviour.h"
#include "framework/TagManager.h"

CPooledGameObject::~CPooledGameObject() {
  // A record that goes away without UnInitialize still lets go of its template.
  if (bundle && releaseTask) releaseTask(*bundle, this);
}

// An object already marked for destruction counts as gone, even while its handle still resolves.
bool CPooledGameObject::alive() const {
  engine::GameObject* go = gameObject.get();
  return go && !go->destroyPending();
}

template <class F>
void CPooledGameObject::ForEachPooled(F&& f) {
  // A copy: a hook may add to the list.
  const std::vector<engine::Handle<engine::Component>> monos = m_cachedIPooledMonos;
  // The cast of a null pointer is null, so a component that no longer exists is skipped.
  for (const auto& h : monos)
    if (auto* p = dynamic_cast<IPooledMonoBehaviour*>(h.get())) f(*p);
}

void CPooledGameObject::Initialize(const std::string& prefabKey, engine::GameObject* go,
                                   const std::shared_ptr<CAsset>& asset) {
  m_cachedIPooledMonos.clear();
  for (engine::Component* c : go->GetComponentsInChildren<engine::Component>(true))
    if (dynamic_cast<IPooledMonoBehaviour*>(c)) m_cachedIPooledMonos.emplace_back(c);
  bundle = asset;
  if (bundle && retainTask) retainTask(*bundle, this);
  m_prefabKey = prefabKey;
  // The pool puts this scale back each time it reuses the object.
  m_defaultScale = go->transform()->localScale();
  m_isInit = true;
  m_inUse = false;
  gameObject = engine::Handle<engine::GameObject>(go);
  transform = engine::Handle<engine::Transform>(go->transform());

  Particles.clear();
  for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) Particles.emplace_back(p);
  mecAnim = engine::Handle<engine::Animator>(go->GetComponent<engine::Animator>());
  ParticleInitStates.clear();
  // Filled in the order of Particles, so the same index in both lists means the same system.
  for (const auto& h : Particles) {
    engine::ParticleSystem* p = h.get();
    ParticleInitStates.push_back({p->emissionEnabled, p->startSize, p->startLifetime, p->startSpeed,
                                  p->transform()->localScale(), engine::Handle<engine::Transform>(p->transform())});
  }
}

void CPooledGameObject::UnInitialize() {
  // The check avoids destroying an object whose destruction is already pending.
  if (alive()) engine::Object::Destroy(gameObject.get());
  gameObject.reset();
  transform.reset();
  if (bundle && releaseTask) releaseTask(*bundle, this);
  // Emptied so that the destructor does not release the template again.
  bundle.reset();
}

void CPooledGameObject::OnCreate() {
  ForEachPooled([](IPooledMonoBehaviour& p) { p.OnPooledCreate(); });
}

void CPooledGameObject::OnGet() {
  // Switched on before the hooks run, so they work on an active object; OnRecycle mirrors this by
  // running its hooks before switching it off.
  if (engine::GameObject* go = gameObject.get(); go && !go->activeSelf()) go->SetActive(true);
  ForEachPooled([](IPooledMonoBehaviour& p) { p.OnGet(); });
  m_inUse = true;
}

void CPooledGameObject::OnRecycle() {
  ForEachPooled([](IPooledMonoBehaviour& p) { p.OnRecycle(); });
  if (engine::GameObject* go = gameObject.get()) go->SetActive(false);
  m_inUse = false;
}

// No hooks run here, because the object has not been used yet.
void CPooledGameObject::OnPrepare() {
  if (engine::GameObject* go = gameObject.get()) go->SetActive(false);
}

void CPooledGameObject::PlayAllParticles() {
  for (const auto& h : Particles)
    if (engine::ParticleSystem* p = h.get()) p->Play();
}

void CPooledGameObject::StopAllParticles() {
  for (const auto& h : Particles)
    if (engine::ParticleSystem* p = h.get()) p->Stop();
}

void CPooledGameObject::HideGameObjWithNoTag(const std::string& tag) {
  if (alive()) SetGameObjLayerRecursively(gameObject.get(), TagManager::Layer::NameToLayer(TagManager::Layer::Hide), tag);
}

void CPooledGameObject::SetGameObjLayerRecursively(engine::GameObject* go, int layer, const std::string& tag) {
  if (!go) return;
  // An object with the tag keeps its layer, but its children are still visited and judged by their
  // own tags.
  if (!go->CompareTag(tag)) go->set_layer(layer);
  for (engine::Transform* child : go->transform()->children()) SetGameObjLayerRecursively(child->gameObject(), layer, tag);
}

// Lets a component added after Initialize receive later hook calls; one without the pooled
// interface is ignored.
void CPooledGameObject::AddCachedMono(engine::Component* component, bool) {
  if (component && dynamic_cast<IPooledMonoBehaviour*>(component)) m_cachedIPooledMonos.emplace_back(component);
}
