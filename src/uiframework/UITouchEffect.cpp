/*
 * Hands out a fixed ring of particle effects that are cloned once and then reused. Initialize
 * sizes the slots, the first GetEffect with a template fills them, and CustomUpdate hides those
 * whose time is up. m_useEffects holds the shown slots oldest first, and the other methods rely on
 * that order.
 */
#include "uiframework/UITouchEffect.h"

#include "engine/Time.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UITouchEffect>("UITouchEffect")
      .Field("effectTemplate", &UITouchEffect::effectTemplate)
      .Field("maxEffectNum", &UITouchEffect::maxEffectNum);
});
constexpr float kShownSeconds = 1.0f;
}  // namespace

void UITouchEffect::Initialize(CUIForm* formScript) {
  // Sizes the ring once: repeated calls keep the clones, and later changes to maxEffectNum have no
  // effect.
  if (!m_slotsMade) {
    m_slotsMade = true;
    m_customUpdateFlags |= eUpdate;
    const size_t n = static_cast<size_t>(std::max(0, maxEffectNum));
    m_effectPlayTime.assign(n, 0.0f);
    m_effects.assign(n, {});
    m_useEffects.clear();
    m_effectSpawnNum = 0;
    m_effectPlayIndex = 0;
  }
  CUIComponent::Initialize(formScript);
}

engine::ParticleSystem* UITouchEffect::GetEffect() {
  const int slots = static_cast<int>(m_effects.size());
  engine::GameObject* tpl = effectTemplate.get();
  while (m_effectSpawnNum < slots && tpl) {
    engine::GameObject* clone = engine::Instantiate(*tpl, transform(), true);
    m_effects[static_cast<size_t>(m_effectSpawnNum)] =
        engine::Handle<engine::ParticleSystem>(clone->GetComponent<engine::ParticleSystem>());
    ++m_effectSpawnNum;
  }
  // No template yet, or room for no effects: the caller gets null and must check for it.
  if (m_effectSpawnNum == 0) return nullptr;
  if (m_effectPlayIndex >= m_effectSpawnNum) m_effectPlayIndex = 0;
  // With every slot in use the oldest goes round again; its object simply stays shown.
  if (static_cast<int>(m_useEffects.size()) >= m_effectSpawnNum) m_useEffects.pop_front();
  // With five slots, calls one to five take 0 to 4; a sixth within the second drops 0 from the
  // front and queues it again at the back with a new time.
  const int slot = m_effectPlayIndex++;
  m_useEffects.push_back(slot);
  m_effectPlayTime[static_cast<size_t>(slot)] = engine::Time::time();
  engine::ParticleSystem* ps = m_effects[static_cast<size_t>(slot)].get();
  if (ps && !ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
  return ps;
}

void UITouchEffect::Hide(int slot) {
  if (engine::ParticleSystem* ps = m_effects[static_cast<size_t>(slot)].get()) ps->gameObject()->SetActive(false);
}

void UITouchEffect::CustomUpdate() {
  const float now = engine::Time::time();
  // Times never decrease towards the back, so the loop can stop at the first slot still within its
  // second.
  while (!m_useEffects.empty() && now - m_effectPlayTime[static_cast<size_t>(m_useEffects.front())] >= kShownSeconds) {
    Hide(m_useEffects.front());
    m_useEffects.pop_front();
  }
}

void UITouchEffect::OnDisable() {
  // Updates may stop while disabled, so everything shown is hidden at once.
  while (!m_useEffects.empty()) {
    Hide(m_useEffects.front());
    m_useEffects.pop_front();
  }
}
