#pragma once
// A touch effect cycler: up to `maxEffectNum` copies of one effect template, handed out in turn,
// each hidden one second after it was last handed out.
#include <deque>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "uiframework/CUIComponent.h"

class UITouchEffect : public CUIComponent {
 public:
  engine::Handle<engine::GameObject> effectTemplate;
  int maxEffectNum = 5;

  void Initialize(CUIForm* formScript) override;
  void CustomUpdate() override;
  void OnDisable() override;
  engine::ParticleSystem* GetEffect();

  int spawnedCount() const { return m_effectSpawnNum; }
  const std::deque<int>& slotsInUse() const { return m_useEffects; }

 private:
  std::vector<float> m_effectPlayTime;
  std::vector<engine::Handle<engine::ParticleSystem>> m_effects;
  int m_effectSpawnNum = 0;
  int m_effectPlayIndex = 0;
  std::deque<int> m_useEffects;
  bool m_slotsMade = false;
  void Hide(int slot);
};
