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
#include "../bench/StraightPixman.h"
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

// The benchmarks' limit is only a limit if it draws the same picture: every kind of drawing on the
// screen above, and by hand what the UI makes rarely (a 1:1 picture off by float noise, a white
// picture tinted, a plain triangle fan, corners of different colours, a fill between pictures).
TEST_F(ReferenceFrameTest, TheStraightPixmanLimitDrawsTheSamePictureAsTheFrame) {
  HeadlessTarget target(750, 1334), straightTarget(750, 1334);
  ASSERT_TRUE(target.ok() && straightTarget.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  BuildScreen();
  Frames(2);
  {
    benchdraw::StraightPixman straight(UiRenderer::Get().lastDrawList(), straightTarget.surface());
    straight.Draw();
    const benchdraw::PictureDifference d = benchdraw::Compare(target.surface(), straightTarget.surface());
    EXPECT_EQ(d.max, 0) << d.pixelsDiffering << " pixels differ on the UI screen";
  }
  UiRenderer::Get().SetTarget(nullptr);

  auto white = std::make_shared<Texture2D>(16, 16, "glyph");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) white->SetPixel(x, y, {1, 1, 1, static_cast<float>((x * 16 + y * 7) % 256) / 255.f});
  auto checker = Checker();
  DrawList list;
  auto quad = [&](std::shared_ptr<Texture2D> tex, float x0, float y0, float x1, float y1, SDL_Color c, float turn = 0,
                  const SDL_Rect* clip = nullptr) {
    const int base = static_cast<int>(list.vertices.size());
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, cs = std::cos(turn), sn = std::sin(turn);
    const float px[4] = {x0, x1, x1, x0}, py[4] = {y0, y0, y1, y1}, u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      const float dx = px[k] - cx, dy = py[k] - cy;
      list.vertices.push_back({{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs}, c, {u[k], v[k]}});
    }
    DrawCommand cmd;
    cmd.texture = std::move(tex);
    cmd.firstIndex = static_cast<int>(list.indices.size());
    for (int k : {0, 1, 2, 0, 2, 3}) list.indices.push_back(base + k);
    cmd.indexCount = 6;
    if (clip) cmd.clipped = true, cmd.clip = *clip;
    list.commands.push_back(cmd);
  };
  auto solidTexture = [](int w, int h, const char* name, Color c) {
    auto t = std::make_shared<Texture2D>(w, h, name);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, {c.r * (0.6f + 0.4f * static_cast<float>(x) / static_cast<float>(w)), c.g, c.b, c.a});
    return t;
  };
  auto opaque = solidTexture(40, 60, "background", {0.9f, 0.5f, 0.2f, 1});
  auto panel = solidTexture(8, 8, "panel", {1, 1, 1, 1});
  auto faint = solidTexture(20, 20, "faint", {0.5f, 0.9f, 0.1f, 0.4f});
  const SDL_Rect clip{100, 100, 200, 150};
  // Hidden under the opaque background that follows; a clipped one does not hide them.
  DrawCommand early;
  early.kind = DrawCommand::Kind::Fill;
  early.clip = {0, 0, 300, 300};
  early.color = {200, 0, 0, 255};
  list.commands.push_back(early);
  quad(checker, 10, 10, 200, 200, {255, 255, 255, 255});
  quad(opaque, 0, 0, 750, 1334, {255, 255, 255, 255}, 0, &clip);
  quad(opaque, -1, -1, 751, 1335, {255, 255, 255, 255});
  quad(opaque, 500, 300, 700, 360, {120, 250, 90, 255});   // opaque, tinted
  quad(opaque, 500, 380, 700, 440, {255, 255, 255, 200});  // opaque, faded
  quad(panel, 500, 460, 700, 520, {20, 40, 250, 255});
  quad(panel, 500, 540, 700, 600, {20, 40, 250, 90});
  quad(faint, 40, 500, 300, 760, {255, 255, 255, 1});  // rounds to nothing
  quad(faint, 40, 500, 300, 760, {255, 255, 255, 3});  // does not
  quad(checker, 0, 0, 750, 1334, {255, 255, 255, 255});
  quad(checker, 40.3f, 40.2f, 72.3f, 72.2f, {255, 255, 255, 255});  // 1:1, off the pixel grid
  quad(checker, 80, 40, 112.00001f, 72, {200, 90, 30, 160});          // 1:1 by float noise, tinted and faded
  quad(white, 120, 40, 300, 200, {30, 200, 90, 255});
  quad(white, 120, 220, 300, 400, {255, 255, 255, 77});
  quad(checker, 90, 90, 320, 260, {255, 255, 255, 128}, 0.4f, &clip);
  quad(white, 400, 400, 600, 560, {250, 60, 20, 200}, 1.1f);
  quad(nullptr, 400, 600, 600, 700, {20, 60, 250, 90}, -0.3f);
  DrawCommand fill;
  fill.kind = DrawCommand::Kind::Fill;
  fill.clip = {500, 100, 120, 80};
  fill.color = {9, 99, 199, 255};
  list.commands.push_back(fill);
  {
    const int base = static_cast<int>(list.vertices.size());
    list.vertices.push_back({{100, 800}, {255, 0, 0, 255}, {0, 0}});
    list.vertices.push_back({{500, 850}, {0, 255, 0, 128}, {1, 0}});
    list.vertices.push_back({{250, 1200}, {0, 0, 255, 200}, {0.5f, 1}});
    DrawCommand cmd;
    cmd.texture = checker;
    cmd.firstIndex = static_cast<int>(list.indices.size());
    for (int k = 0; k < 3; ++k) list.indices.push_back(base + k);
    cmd.indexCount = 3;
    list.commands.push_back(cmd);
  }
  quad(checker, 200, 900, 420, 1000, {255, 255, 255, 255}, 0.2f);  // over the shaded triangle
  // Tiles with see-through corners stacked over each other: what the upper ones hide need not be
  // drawn, except where they are faded, clipped away or not opaque.
  auto tile = std::make_shared<Texture2D>(30, 34, "tile");
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 30; ++x) {
      const int cx = std::min(x, 29 - x), cy = std::min(y, 33 - y);
      const bool corner = cx < 5 && cy < 5 && (5 - cx) * (5 - cx) + (5 - cy) * (5 - cy) > 25;
      tile->SetPixel(x, y, {0.3f + 0.02f * static_cast<float>(x), 0.8f - 0.02f * static_cast<float>(y), 0.5f, corner ? 0.2f : 1});
    }
  const SDL_Rect tileClip{600, 760, 60, 300};
  for (int layer = 0; layer < 3; ++layer)
    for (int k = 0; k < 4; ++k) {
      const float x = 450 + 45.f * static_cast<float>(k) + 22.5f * static_cast<float>(layer);
      const float y = 780 + 25.f * static_cast<float>(layer) + (k == 3 ? 0.3f : 0.f);
      const SDL_Color c = layer == 1 && k == 2 ? SDL_Color{255, 255, 255, 240} : SDL_Color{255, 255, 255, 255};
      quad(tile, x, y, x + 92, y + 100, c, 0, layer == 2 && k == 3 ? &tileClip : nullptr);
    }
  quad(tile, 450, 1100, 750, 1334, {255, 255, 255, 255});
  quad(tile, 600.f + 44, 1000, 600, 1100, {90, 140, 250, 255});  // mirrored and tinted
  quad(checker, 400, 1050, 700, 1200, {255, 255, 255, 255});
  quad(tile, 420, 1000, 700, 1250, {255, 255, 255, 255});
  target.renderer()->Draw(list);
  benchdraw::StraightPixman straight(list, straightTarget.surface());
  straight.Draw();
  EXPECT_EQ(straight.shadedTriangles(), 1u);
  const benchdraw::PictureDifference d = benchdraw::Compare(target.surface(), straightTarget.surface());
  EXPECT_EQ(d.max, 0) << d.pixelsDiffering << " pixels differ in the hand-made list";
}

}  // namespace
}  // namespace uitest
