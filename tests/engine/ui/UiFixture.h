#pragma once
// A UI scene for tests: a 750 x 1334 screen, an event system, and builders for canvases and images.
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace uitest {

using namespace engine;

class UiTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::width = 750;
    Screen::height = 1334;
    PointerInput::Reset();
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
  }
  void TearDown() override {
    PointerInput::Reset();
    EngineTest::TearDown();
  }

  static RectTransform* RT(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }

  Camera* MakeCamera(const std::string& name, float depth) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position({0, 0, -10});
    auto* c = g->AddComponent<Camera>();
    c->set_orthographicSize(5);
    c->set_depth(depth);
    return c;
  }

  // A root canvas scaled from the 750 x 1334 reference, in overlay mode or in front of `cam`.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder, Camera* cam = nullptr) {
    GameObject* g = GameObject::Create(name, true);
    auto* c = g->AddComponent<Canvas>();
    if (cam) {
      c->set_renderMode(RenderMode::ScreenSpaceCamera);
      c->set_worldCamera(cam);
      c->set_planeDistance(5);
    }
    c->set_sortingOrder(sortingOrder);
    auto* sc = g->AddComponent<CanvasScaler>();
    sc->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    sc->set_referenceResolution({750, 1334});
    sc->set_matchWidthOrHeight(1);
    g->AddComponent<GraphicRaycaster>();
    return c;
  }

  // An image centred at `pos` (canvas units from the centre) with the given size.
  Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color = Color::white()) {
    GameObject* g = GameObject::Create(name, true);
    g->transform()->SetParent(parent, false);
    RT(g)->set_sizeDelta(size);
    RT(g)->set_anchoredPosition(pos);
    auto* img = g->AddComponent<Image>();
    img->set_color(color);
    return img;
  }
};

}  // namespace uitest
