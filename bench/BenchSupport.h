#pragma once
// What every UI benchmark starts from: a clean engine on the fixed 1/60 s clock at the 750 × 1334
// reference size, and a screen canvas scaled from that reference.
#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace bench {

inline void ResetEngineAtReferenceSize() {
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  e.SetClock(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
}

inline engine::GameObject* ReferenceCanvas() {
  engine::GameObject* cg = engine::GameObject::Create("Canvas", true);
  cg->AddComponent<engine::Canvas>();
  auto* sc = cg->AddComponent<engine::CanvasScaler>();
  sc->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  sc->set_referenceResolution({750, 1334});
  sc->set_matchWidthOrHeight(1);
  return cg;
}

}  // namespace bench
