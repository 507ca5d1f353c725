// Pictures on scene objects: drawn by the cameras that see their layer, in sorting order, behind
// the canvases of the camera.
#include <gtest/gtest.h>

#include "engine/SpriteRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/templates/Template.h"
#include "engine/ui/UiFixture.h"

namespace uitest {
namespace {

class SpriteRendererTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(target_.ok());
    UiRenderer::Get().SetTarget(target_.renderer());
    UiRenderer::Get().Install();
    cam_ = MakeCamera("Main", 0);
    cam_->set_clearFlags(CameraClearFlags::SolidColor);
    cam_->set_backgroundColor({0, 0, 0, 1});
  }
  void TearDown() override {
    UiRenderer::Get().SetTarget(nullptr);
    UiTest::TearDown();
  }
  // A 100 x 100 picture of one colour, one world unit wide at 100 pixels per unit.
  SpriteRenderer* Picture(const std::string& name, Color c, Vector3 at, int order = 0) {
    auto tex = std::make_shared<Texture2D>(100, 100, name);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) tex->SetPixel(x, y, c);
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position(at);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->set_sprite(Sprite::Create(tex, {0, 0, 100, 100}));
    r->set_sortingOrder(order);
    return r;
  }
  Color At(int x, int y) const { return target_.PixelAt(x, y); }
  HeadlessTarget target_{750, 1334};
  Camera* cam_ = nullptr;
};

TEST_F(SpriteRendererTest, APictureShowsWhereItsObjectStandsAndIsGoneWhenHidden) {
  SpriteRenderer* red = Picture("Red", {1, 0, 0, 1}, {0, 0, 0});
  Frames(1);
  // One unit is 1334 / 10 pixels: the picture covers about 308..441 by 600..734.
  EXPECT_NEAR(At(375, 667).r, 1, 0.02);
  EXPECT_NEAR(At(315, 610).r, 1, 0.02);
  EXPECT_NEAR(At(295, 667).r, 0, 0.02);
  EXPECT_NEAR(At(375, 590).r, 0, 0.02);

  // One unit to the right and up: screen y grows downwards.
  red->transform()->set_position({1, 1, 0});
  Frames(1);
  EXPECT_NEAR(At(375 + 133, 667 - 133).r, 1, 0.02);
  EXPECT_NEAR(At(375, 667).r, 0, 0.02);

  struct Case {
    const char* name;
    std::function<void()> hide, show;
  };
  const std::vector<Case> cases = {
      {"disabled", [&] { red->set_enabled(false); }, [&] { red->set_enabled(true); }},
      {"inactive object", [&] { red->gameObject()->SetActive(false); }, [&] { red->gameObject()->SetActive(true); }},
      {"layer the camera skips", [&] { red->gameObject()->set_layer(9); cam_->set_cullingMask(~(1u << 9)); },
       [&] { cam_->set_cullingMask(~0u); }},
      {"no sprite", [&] { red->set_sprite(nullptr); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide();
    Frames(1);
    EXPECT_NEAR(At(375 + 133, 667 - 133).r, 0, 0.02);
    c.show();
  }

  // A clone carries its picture, colour and order.
  auto pic = Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4});
  red->set_sprite(pic);
  red->set_color({1, 1, 1, 0.5f});
  red->set_sortingOrder(3);
  GameObject* copy = Instantiate(*red->gameObject());
  auto* cr = copy->GetComponent<SpriteRenderer>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->sprite(), pic);
  EXPECT_EQ(cr->color().a, 0.5f);
  EXPECT_EQ(cr->sortingOrder(), 3);
}

TEST_F(SpriteRendererTest, HigherSortingOrdersDrawOnTopAndCanvasesOfTheCameraCoverThem) {
  Picture("Blue", {0, 0, 1, 1}, {0, 0, 0}, 5);
  Picture("Green", {0, 1, 0, 1}, {0.5f, 0, 0}, 1);
  Frames(1);
  // The overlap (x about 375..441) shows blue, the green's own part green.
  EXPECT_NEAR(At(400, 667).b, 1, 0.02);
  EXPECT_NEAR(At(470, 667).g, 1, 0.02);

  Canvas* canvas = MakeCanvas("Canvas", 0, cam_);
  MakeImage("Cover", canvas->transform(), {0, 0}, {40, 40}, {1, 1, 0, 1});
  Frames(1);
  const Color c = At(375, 667);
  EXPECT_NEAR(c.r, 1, 0.02);
  EXPECT_NEAR(c.g, 1, 0.02);
  EXPECT_NEAR(c.b, 0, 0.02);
}

TEST_F(SpriteRendererTest, AGreyMaterialDrawsThePictureInGrey) {
  SpriteRenderer* red = Picture("Red", {1, 0, 0, 1}, {0, 0, 0});
  red->set_sharedMaterial(std::make_shared<Material>(Shader::Find("UI/Default_Grey")));
  Frames(1);
  const Color c = At(375, 667);
  EXPECT_NEAR(c.r, 0.299f, 0.02);
  EXPECT_NEAR(c.g, 0.299f, 0.02);
  EXPECT_NEAR(c.b, 0.299f, 0.02);
  EXPECT_EQ(SpriteRenderer::defaultMaterial()->shaderName(), "Sprites/Default");
}

}  // namespace
}  // namespace uitest
