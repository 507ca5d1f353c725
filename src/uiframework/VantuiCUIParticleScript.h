#pragma once
// A form component for effects placed in a form's template: it hands the form's sorting order to
// every renderer of its object and below, keeps hidden effects running on the hidden layer, and
// fixes its scale to the form or to the screen's shape.
#include <string>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "uiframework/CUIComponent.h"

namespace Vantui {

class CUIParticleScript : public CUIComponent {
 public:
  static constexpr int kMaxRenderers = 100;
  static constexpr int kHiddenLayer = 31;
  static constexpr int kUILayer = 5;

  std::string m_resPath;
  bool m_isFixScaleToForm = false;
  bool m_isFixScaleToParticleSystem = false;
  bool m_isEndlessPlay = true;

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void OnHide() override;
  void OnAppear() override;
  void SetSortingOrder(int sortingOrder) override;

  void LoadRes() {}
  void LoadRes(const std::string& resName);
  void InitializeRenderers();
  void ResetScale();
  void ResetParticleScale();
  static void InitializeParticleScaler(engine::GameObject* go, float scale);
  void ClearRes();
  int rendererCount() const { return m_rendererCount; }

 private:
  std::vector<engine::Handle<engine::Renderer>> m_renderers;
  int m_rendererCount = 0;
  void ApplyScaleFixes();
};

}  // namespace Vantui
