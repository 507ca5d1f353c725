#pragma once
// A form component that puts an effect template under itself when its form opens, and sorts it at
// a base order above the form through a depth component.
#include <string>

#include "assetsystem/CAsset.h"
#include "framework/PoolItemHandle.h"
#include "uiframework/CUIComponent.h"

namespace Framework {

class CUIParticleScript : public CUIComponent {
 public:
  engine::Handle<engine::GameObject> prefabEffect;
  std::string m_resPath;
  bool m_isFixScaleToForm = false;
  bool m_isFixScaleToParticleSystem = false;
  Common::PoolItemHandle<CAsset> asset;
  int addSortingOrder = 0;
  engine::Handle<engine::GameObject> m_fxObj;

  void OnOpen() override;
  void LoadRes();
  void LoadRes(const std::string& resName);
  void InitPS();
  // Hands the nearest canvas's order on (to the base, which keeps nothing).
  void SetSortingOrder();
  using CUIComponent::SetSortingOrder;
};

}  // namespace Framework
