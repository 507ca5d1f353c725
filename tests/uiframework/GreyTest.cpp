// Greying trees of UI graphics through the atlas manager, the grey material helpers, and images
// that take their sprite from a template's sprite renderer.
#include <gtest/gtest.h>

#include "assetsystem/AbAtlasMgr.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "uiframework/CUIGrey.h"
#include "uiframework/CUIUtility.h"
#include "uiframework/ShaderUtil.h"

namespace uitest {
namespace {

// Gives each test its own atlas manager, created after the UI scene and destroyed before it.
class GreyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    AbAtlasMgr::CreateInstance();
  }
  void TearDown() override {
    AbAtlasMgr::DestroyInstance();
    UiTest::TearDown();
  }
  // Makes a sprite of one colour on a new 8 by 8 texture. Two calls with the same colour still
  // give different sprites, so tests can compare them by pointer.
  static std::shared_ptr<Sprite> Solid(Color c) {
    auto tex = std::make_shared<Texture2D>(8, 8, "solid");
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, c);
    return Sprite::Create(tex, {0, 0, 8, 8});
  }
};

TEST_F(GreyTest, SetGreyGreysTheWholeTreeOnScreenAndRestoresIt) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  Canvas* canvas = MakeCanvas("Canvas", 0);
  // The screen centre is x 375, so this image is centred at 225 and covers 125 to 325. Blue is its
  // child, 300 further right, centred at 525 and covering 425 to 625, so the sampled points do not
  // overlap.
  Image* red = MakeImage("Red", canvas->transform(), {-150, 0}, {200, 200});
  red->set_sprite(Solid({1, 0, 0, 1}));
  // Blue gets its colour from the image's tint and red from its sprite, so the grey has to work on
  // the combined colour.
  Image* blue = MakeImage("Blue", red->transform(), {300, 0}, {200, 200}, {0, 0, 1, 1});
  Image* hidden = MakeImage("Hidden", blue->transform(), {0, 300}, {50, 50});
  hidden->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_NEAR(target.PixelAt(225, 667).r, 1, 0.02);

  AbAtlasMgr::Instance()->SetGrey(canvas->gameObject(), true);
  Frames(1);
  // Full red weighs 0.299 and full blue 0.114 in the brightness sum, and grey puts that one level
  // into all three channels.
  for (auto [x, level] : {std::pair{225, 0.299f}, {525, 0.114f}}) {
    const Color c = target.PixelAt(x, 667);
    EXPECT_NEAR(c.r, level, 0.02) << x;
    EXPECT_NEAR(c.g, level, 0.02) << x;
    EXPECT_NEAR(c.b, level, 0.02) << x;
  }
  // Inactive graphics are greyed too, ready for when they show.
  EXPECT_EQ(hidden->material()->shaderName(), "UI/Default_Grey");

  // Switching several times within one frame must not make the grey material count as the
  // original; the last call still has to find the real one.
  AbAtlasMgr::Instance()->SetGrey(canvas->gameObject(), false);
  AbAtlasMgr::Instance()->SetGrey(canvas->gameObject(), true);
  AbAtlasMgr::Instance()->SetGrey(canvas->gameObject(), false);
  Frames(1);
  EXPECT_NEAR(target.PixelAt(225, 667).r, 1, 0.02);
  EXPECT_NEAR(target.PixelAt(225, 667).g, 0, 0.02);
  EXPECT_NEAR(target.PixelAt(525, 667).b, 1, 0.02);
  // One grey component per graphic, reused by every later call.
  for (Image* img : {red, blue, hidden}) {
    EXPECT_EQ(img->gameObject()->GetComponents<CUIGrey>().size(), 1u) << img->gameObject()->name();
    // Compared by pointer: the graphic gets back the very material it had, not one with equal
    // values.
    EXPECT_EQ(img->material(), Graphic::defaultMaterial());
  }
  AbAtlasMgr::Instance()->SetGrey(nullptr, true);  // nothing to grey, no crash
  // The target is a local object while the renderer goes on living, so the renderer must let go of
  // it before this scope ends.
  UiRenderer::Get().SetTarget(nullptr);
}

TEST_F(GreyTest, GraphicsSharingAMaterialShareOneGreyCopyAndGetTheirOwnBack) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto shared = std::make_shared<Material>(Shader::Find("UI/Default"));
  // A value that differs from the default, used to see that the grey copy takes over the
  // properties of its source.
  shared->SetFloat("_Stencil", 2);
  Image* a = MakeImage("A", canvas->transform(), {0, 0}, {10, 10});
  Image* b = MakeImage("B", canvas->transform(), {0, 0}, {10, 10});
  Image* own = MakeImage("Own", canvas->transform(), {0, 0}, {10, 10});
  a->set_material(shared);
  b->set_material(shared);
  // The map is static and may hold entries from earlier tests, so growth is measured rather than
  // size.
  const size_t before = CUIGrey::matMap.size();
  AbAtlasMgr::Instance()->SetGrey(canvas->gameObject(), true);
  ASSERT_EQ(a->material(), b->material());
  // The shared material itself is left alone and replaced by a copy; changing it would also grey
  // users outside this tree.
  EXPECT_NE(a->material(), shared);
  EXPECT_EQ(a->material()->shaderName(), "UI/Default_Grey");
  EXPECT_EQ(a->material()->GetFloat("_Stencil"), 2);
  EXPECT_NE(own->material(), a->material());
  // At most two entries are new, one for the shared material and one for the default material,
  // which may already have been there.
  EXPECT_LE(CUIGrey::matMap.size(), before + 2);
  AbAtlasMgr::Instance()->SetGrey(canvas->gameObject(), false);
  EXPECT_EQ(a->material(), shared);
  EXPECT_EQ(b->material(), shared);
  EXPECT_EQ(own->material(), Graphic::defaultMaterial());

  // A grey component without a graphic (fresh, or copied with a clone) does nothing by itself.
  auto* lone = GameObject::Create("Lone")->AddComponent<CUIGrey>();
  lone->SetGrey(true);
  EXPECT_FALSE(lone->g);
}

TEST_F(GreyTest, GreyMaterialOfAnImageKeepsItsMaskValues) {
  EXPECT_EQ(ShaderUtil::GrayMaterial()->shaderName(), "Unlit/UIGrayScale");
  // Repeated calls return the same material object, so a change made to it would be seen by each
  // of its users.
  EXPECT_EQ(ShaderUtil::GrayMaterial(), ShaderUtil::GrayMaterial());
  EXPECT_EQ(ShaderUtil::BlurEffevtMaterial()->shaderName(), "Custom/UISimpleBlurEffect");

  Canvas* canvas = MakeCanvas("Canvas", 0);
  Image* img = MakeImage("Img", canvas->transform(), {0, 0}, {10, 10});
  auto masked = std::make_shared<Material>(Shader::Find("UI/Default"));
  // All six values differ, so a value written to or read from the wrong property would show. The
  // last one is the colour mask.
  const std::vector<float> mask = {3, 1, 2, 255, 127, 15};
  CUIUtility::SetMaterailMaskPars(mask, *masked);
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(*masked), mask);
  EXPECT_EQ(masked->GetFloat("_ColorMask"), 15);
  img->set_material(masked);

  CUIUtility::SetImageGrayMatrial(img);
  EXPECT_EQ(img->material()->shaderName(), "Unlit/UIGrayScale");
  EXPECT_NE(img->material(), ShaderUtil::GrayMaterial());  // the kept material stays unmasked
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(*img->material()), mask);
  // Still six zeros: the mask went to the image's own copy. Written to the kept material, it would
  // pass to other grey images.
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(*ShaderUtil::GrayMaterial()), std::vector<float>(6, 0.f));
  // A null image is accepted and ignored.
  CUIUtility::SetImageGrayMatrial(nullptr);
  // Short value lists leave the rest alone.
  CUIUtility::SetMaterailMaskPars({9}, *masked);
  // The one value given replaces the first, 3 by 9, and the other five stay as they were.
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(*masked), (std::vector<float>{9, 1, 2, 255, 127, 15}));
}

TEST_F(GreyTest, ImagesTakeTheSpriteAndSpecialMaterialOfATemplate) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto before = Solid({1, 1, 1, 1});
  auto picture = Solid({0, 1, 0, 1});
  auto special = std::make_shared<Material>(Shader::Find("Custom/Glow"));
  // A keyword is set besides the shader, so the test can tell a full copy from a new material that
  // merely uses the same shader.
  special->EnableKeyword("GLOW_ON");
  auto imageMask = std::make_shared<Material>(Shader::Find("UI/Default"));
  CUIUtility::SetMaterailMaskPars({3, 1, 2, 255, 127, 15}, *imageMask);

  // One call of SetImageSprite: what the template offers, and what the image must show afterwards.
  struct Case {
    const char* name;
    bool withTemplate, withRenderer;
    std::shared_ptr<Material> rendererMaterial;  // none: the default sprite material
    // False takes the template's sprite but leaves its material out, even a special one.
    bool isShowSpecMatrial;
    std::shared_ptr<Sprite> sprite;  // what the image shows after
    const char* shader;              // the image's shader after
  };
  // A missing template clears the sprite, but a template without a renderer leaves it as it was.
  // With a renderer the sprite is always taken, and its material only if it is a special one and
  // the flag allows it.
  const std::vector<Case> cases = {
      {"no template clears the sprite", false, false, nullptr, true, nullptr, "UI/Default"},
      {"template without renderer", true, false, nullptr, true, before, "UI/Default"},
      {"sprite only", true, true, special, false, picture, "UI/Default"},
      {"default sprite material resets the image's", true, true, nullptr, true, picture, "UI/Default"},
      {"special material copied", true, true, special, true, picture, "Custom/Glow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new image per case, so that neither sprite nor material carries over from the case before.
    Image* img = MakeImage("Img", canvas->transform(), {0, 0}, {10, 10});
    img->set_sprite(before);
    img->set_material(imageMask);
    GameObject* pfb = nullptr;
    if (c.withTemplate) {
      pfb = GameObject::Create("Template");
      if (c.withRenderer) {
        auto* r = pfb->AddComponent<SpriteRenderer>();
        r->set_sprite(picture);
        r->set_sharedMaterial(c.rendererMaterial);
      }
    }
    CUIUtility::SetImageSprite(img, pfb, c.isShowSpecMatrial);
    EXPECT_EQ(img->sprite(), c.sprite);
    EXPECT_EQ(img->material()->shaderName(), c.shader);
    if (std::string(c.shader) == "Custom/Glow") {
      // The image needs its own copy because its mask values are written into it; using the
      // template's material directly would change the template.
      EXPECT_NE(img->material(), special);
      EXPECT_TRUE(img->material()->IsKeywordEnabled("GLOW_ON"));
      // These are the values of the material the image had before, so they must be carried over
      // when it is replaced.
      EXPECT_EQ(CUIUtility::GetMaterailMaskPars(*img->material()), (std::vector<float>{3, 1, 2, 255, 127, 15}));
    }
  }
  // With neither image nor template the call returns without doing anything.
  CUIUtility::SetImageSprite(nullptr, nullptr, true);

  // The path forms name sprites of the earlier screens, which do not exist here: nothing changes.
  Image* img = MakeImage("Img", canvas->transform(), {0, 0}, {10, 10});
  img->set_sprite(before);
  CUIUtility::SetGenderImageSprite(img, 1);
  CUIUtility::SetGenderImageSprite(img, 2);
  // 1 and 2 name a picture each and 7 is a value without one; the sprite must survive all three
  // calls.
  CUIUtility::SetGenderImageSprite(img, 7);
  CUIUtility::SetObjImage(img->transform(), "Vantui/Sprite/Dynamic/icon/Ico_boy.prefab", nullptr);
  CUIUtility::SetObjImage(nullptr, "x", nullptr);
  CUIUtility::SetImageSprite(img, "x", nullptr, true, false, true, true);
  EXPECT_EQ(img->sprite(), before);
}

}  // namespace
}  // namespace uitest
