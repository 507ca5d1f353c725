// The software back-end draws the pictures the game has always shown: a screen with every kind of
// drawing the UI makes (scaled, tinted, faded, sliced, filled, rotated, mirrored, clipped, texts,
// plain colours, a camera background) compared with reference frames. Edges may move by a pixel
// (rasterisers round them differently); nothing else may change.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "support/TestPictures.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

fs::path ReferenceDir() { return fs::path(TM_SOURCE_DIR) / "tests/engine/render/reference"; }

std::shared_ptr<Texture2D> Checker() {
  // Smooth in colour and alpha, so a rounding of texel centres changes a shade, never a colour;
  // the corner rows stand out from each other, so scaling, mirroring and slicing show.
  auto t = std::make_shared<Texture2D>(32, 32, "gradient");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float u = static_cast<float>(x) / 31.f, v = static_cast<float>(y) / 31.f;
      t->SetPixel(x, y, {0.1f + 0.8f * u, 0.9f - 0.7f * v, 0.3f + 0.4f * u * v, 1.f - 0.5f * u * v});
    }
  return t;
}

class ReferenceFrameTest : public UiTest {
 protected:
  Text* MakeText(Transform* parent, const std::string& s, Vector2 pos, Color color, int size) {
    GameObject* g = GameObject::Create("Text", true);
    g->transform()->SetParent(parent, false);
    RT(g)->set_sizeDelta({600, 60});
    RT(g)->set_anchoredPosition(pos);
    auto* t = g->AddComponent<Text>();
    auto font = std::make_shared<Font>();
    font->name = "Arial";
    t->set_font(font);
    t->set_fontSize(size);
    t->set_color(color);
    t->set_text(s);
    return t;
  }

  void BuildScreen() {
    auto checker = Checker();
    auto sprite = Sprite::Create(checker, {0, 0, 32, 32});
    auto sliced = Sprite::Create(checker, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, {6, 6, 6, 6});
    Camera* cam = MakeCamera("UICamera", 0);
    cam->set_backgroundColor({0.15f, 0.2f, 0.35f, 1});
    Canvas* back = MakeCanvas("Back", 0, cam);
    Canvas* front = MakeCanvas("Front", 1);
    Transform* b = back->transform();
    Transform* f = front->transform();

    MakeImage("Scaled", b, {-220, 520}, {200, 160})->set_sprite(sprite);
    Image* tinted = MakeImage("Tinted", b, {0, 520}, {120, 120}, {0.5f, 0.5f, 0.5f, 1});
    tinted->set_sprite(sprite);
    Image* mirrored = MakeImage("Mirrored", b, {200, 520}, {160, 100});
    mirrored->set_sprite(sprite);
    mirrored->transform()->set_localScale({-1, 1, 1});
    Image* slicedImg = MakeImage("Sliced", b, {-200, 300}, {260, 140});
    slicedImg->set_sprite(sliced);
    slicedImg->set_type(Image::Type::Sliced);
    Image* fill = MakeImage("Radial", b, {150, 300}, {180, 180});
    fill->set_sprite(sprite);
    fill->set_type(Image::Type::Filled);
    fill->set_fillMethod(Image::FillMethod::Radial360);
    fill->set_fillAmount(0.62f);
    Image* rotated = MakeImage("Rotated", b, {-180, 60}, {180, 120});
    rotated->set_sprite(sprite);
    rotated->transform()->set_localEulerAngles({0, 0, 30});
    Image* diamond = MakeImage("Diamond", b, {180, 60}, {120, 120}, {1, 0.6f, 0.1f, 0.8f});
    diamond->transform()->set_localEulerAngles({0, 0, 45});

    // A faded group over a plain panel, and a clipped list.
    MakeImage("Panel", f, {0, -200}, {700, 200}, {0.95f, 0.92f, 0.85f, 1});
    GameObject* group = GameObject::Create("Faded", true);
    group->transform()->SetParent(f, false);
    group->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    MakeImage("FadedPicture", group->transform(), {-200, -200}, {160, 160})->set_sprite(sprite);
    MakeImage("FadedColour", group->transform(), {0, -200}, {160, 160}, {0.1f, 0.5f, 0.9f, 1});
    Image* clip = MakeImage("Clip", f, {220, -200}, {160, 120}, {0.3f, 0.3f, 0.3f, 1});
    clip->gameObject()->AddComponent<RectMask>();
    MakeImage("Clipped", clip->transform(), {40, 30}, {200, 160})->set_sprite(sprite);

    MakeText(f, "Tap three alike!", {0, -380}, Color::black(), 40);
    MakeText(f, "Level 195 · 153", {0, -450}, {0.9f, 0.3f, 0.1f, 1}, 32);
    MakeText(f, "Faded words", {0, -520}, {1, 1, 1, 0.5f}, 32);
  }
};

TEST_F(ReferenceFrameTest, EveryKindOfDrawingLooksAsInTheReferenceFrame) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  BuildScreen();
  Frames(2);
  const auto differs = testsupport::DiffersFromReference(target.surface(), ReferenceDir() / "every_kind.png", 12);
  EXPECT_FALSE(differs) << *differs;
  UiRenderer::Get().SetTarget(nullptr);
}

}  // namespace
}  // namespace uitest
