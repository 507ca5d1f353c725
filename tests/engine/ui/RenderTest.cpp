/*
 * Draws a sample screen into a headless target and compares it with a reference picture and with
 * single pixels, then checks text layout through the generated vertices alone. The sample screen
 * puts one image per feature at a known place, and its pixels can be read only after the frame has
 * run. The same list of sentences, one per language, is drawn there and later tested for missing
 * glyphs. The text tests rely on four vertices per UTF-16 unit plus one trailing quad, so a
 * character's index times four finds its quad.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/TestPictures.h"
#include "UiFixture.h"
#include "engine/Utf16.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// One line in each language of the game.
const char* kLines[] = {
    "English: Tap three alike to clear them!",
    "简体中文：点击三个相同的方块消除它们！",
    "繁體中文：點擊三個相同的方塊消除它們！",
    "日本語：同じタイルを三つそろえて消そう！",
    "한국어: 같은 타일 세 개를 모아 없애세요!",
    "ไทย: แตะสามชิ้นที่เหมือนกันเพื่อเคลียร์",
    "हिन्दी: तीन एक जैसी टाइलें मिलाएँ!",
    "Indonesia: Ketuk tiga yang sama untuk menghapusnya!",
    "Melayu: Ketik tiga yang serupa untuk membersihkannya!",
    "Tiếng Việt: Chạm ba ô giống nhau để xóa chúng!",
    "Português: Toque em três iguais para eliminá-los!",
    "Español: ¡Toca tres iguales para eliminarlos!",
    "Deutsch: Tippe drei gleiche an, um sie zu löschen!",
    "Français : Touchez trois tuiles identiques !",
    "Русский: Нажмите на три одинаковые плитки!",
    "العربية: اضغط على ثلاثة متشابهة لإزالتها!",
};

class RenderTest : public UiTest {
 protected:
  static Vector2 Px(float x, float y) { return {375 + x, 667 - y}; }  // canvas units to top-left pixels
  // The coordinates are cut to whole pixels, so the points are chosen well inside the areas they
  // stand for.
  Color At(HeadlessTarget& t, float x, float y) {
    Vector2 p = Px(x, y);
    return t.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // The tolerance of 0.02 is about 5 steps of an 8-bit channel, enough for rounding in blending.
  // Alpha is not compared.
  static void ExpectColor(Color got, Color want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.r, want.r, 0.02);
    EXPECT_NEAR(got.g, want.g, 0.02);
    EXPECT_NEAR(got.b, want.b, 0.02);
  }
  Text* MakeText(Transform* parent, const std::string& s, Vector2 pos, Vector2 size, int fontSize) {
    GameObject* g = GameObject::Create("Text", true);
    g->transform()->SetParent(parent, false);
    RT(g)->set_sizeDelta(size);
    RT(g)->set_anchoredPosition(pos);
    auto* t = g->AddComponent<Text>();
    auto font = std::make_shared<Font>();
    font->name = "Arial";
    t->set_font(font);
    t->set_fontSize(fontSize);
    // Black is needed for the sample screen, where the sentences stand on white paper, and it is
    // the colour the rich text test expects outside its tag.
    t->set_color(Color::black());
    t->set_text(s);
    return t;
  }
};

TEST_F(RenderTest, ASampleScreenDrawsHeadlessWithTheExpectedColours) {
  HeadlessTarget target(750, 1334);
  // An ASSERT, since nothing below works without a target to draw into.
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();

  const Color sky{0.2f, 0.3f, 0.5f, 1};
  Camera* cam = MakeCamera("UICamera", 0);
  cam->set_backgroundColor(sky);
  // This canvas is drawn by the camera; Front has no camera and serves as the overlay above it.
  Canvas* back = MakeCanvas("Back", 0, cam);
  Canvas* front = MakeCanvas("Front", 0);
  MakeImage("Red", back->transform(), {-200, 500}, {200, 150}, Color::red());
  Image* half = MakeImage("Half", back->transform(), {200, 500}, {200, 150}, {1, 1, 0, 1});
  auto white = std::make_shared<Texture2D>(4, 4, "white");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Color::white());
  half->set_sprite(Sprite::Create(white, {0, 0, 4, 4}));
  half->set_type(Image::Type::Filled);
  half->set_fillMethod(Image::FillMethod::Horizontal);
  // The image spans x from 100 to 300, so half of it fills 100 to 200. The pixel at 150 must be
  // yellow and the one at 280 must show the background.
  half->set_fillAmount(0.5f);
  MakeImage("Green", front->transform(), {0, 330}, {300, 80}, Color::green());

  GameObject* group = GameObject::Create("Faded", true);
  group->transform()->SetParent(front->transform(), false);
  group->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  MakeImage("White", group->transform(), {-200, 180}, {200, 100});

  // The mask image is fully transparent, so the clipping comes from its rect and not from its
  // colour. It cuts the 300-unit blue child down to x from 150 to 250, which is why the pixel at
  // 270 shows sky.
  Image* maskImg = MakeImage("Mask", front->transform(), {200, 180}, {100, 100}, {0, 0, 0, 0});
  maskImg->gameObject()->AddComponent<RectMask>();
  MakeImage("Blue", maskImg->transform(), {0, 0}, {300, 300}, Color::blue());

  // A nine-sliced panel: a 30 x 30 picture with a 10 pixel black frame.
  auto frame = std::make_shared<Texture2D>(30, 30, "frame");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) frame->SetPixel(x, y, (x < 10 || y < 10 || x >= 20 || y >= 20) ? Color::black() : Color::white());
  Image* sliced = MakeImage("Sliced", front->transform(), {0, 60}, {300, 80});
  // The last argument sets a border of 10 on each side, matching the black frame, so slicing
  // stretches the white middle and keeps the corners at their size.
  sliced->set_sprite(Sprite::Create(frame, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
  sliced->set_type(Image::Type::Sliced);

  MakeImage("Paper", front->transform(), {0, -380}, {740, 600}, {1, 1, 1, 1});
  for (size_t i = 0; i < std::size(kLines); ++i) {
    // The rows run from y = -100 down to -100 - 15 * 36 = -640, within the paper, which covers -80
    // to -680.
    Text* t = MakeText(front->transform(), kLines[i], {0, -100 - 36.f * static_cast<float>(i)}, {720, 36}, 26);
    // Index 15 is the Arabic sentence, the last in the list, so a change in the list's order has
    // to be followed here.
    t->set_alignment(i == 15 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  }
  Frames(1);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "ui_sample_screen.png");

  ExpectColor(At(target, -360, 640), sky, "camera background in a corner");
  ExpectColor(At(target, -200, 500), Color::red(), "camera canvas image");
  ExpectColor(At(target, 150, 500), {1, 1, 0, 1}, "filled half");
  ExpectColor(At(target, 280, 500), sky, "unfilled half");
  ExpectColor(At(target, 0, 330), Color::green(), "overlay image");
  // Half white over half sky: (1 + 0.2) / 2 = 0.6, (1 + 0.3) / 2 = 0.65 and (1 + 0.5) / 2 = 0.75.
  ExpectColor(At(target, -200, 180), {0.6f, 0.65f, 0.75f, 1}, "canvas group at half alpha");
  ExpectColor(At(target, 200, 180), Color::blue(), "inside the mask");
  ExpectColor(At(target, 270, 180), sky, "outside the mask");
  ExpectColor(At(target, 0, 60), Color::white(), "sliced centre");
  // The panel's left edge is at -150, so this point lies 4 units into the frame.
  ExpectColor(At(target, -146, 60), Color::black(), "sliced frame");
  EXPECT_GT(UiRenderer::Get().lastTriangles(), 100);
}

TEST_F(RenderTest, EveryLanguageOfTheGameHasItsGlyphs) {
  Canvas* c = MakeCanvas("Canvas", 0);
  for (const char* line : kLines) {
    SCOPED_TRACE(line);
    // The rect is 2000 wide so that no sentence wraps and the line count below can be exactly 1.
    Text* t = MakeText(c->transform(), line, {0, 0}, {2000, 50}, 26);
    TextGenerator& gen = t->cachedTextGenerator();
    EXPECT_EQ(gen.missingGlyphs(), 0);
    // The count goes by UTF-16 units, not by glyphs, so combined letters and marks keep a quad for
    // each unit.
    EXPECT_EQ(gen.vertexCount(), static_cast<int>((Utf16Length(line) + 1) * 4));
    EXPECT_EQ(gen.lineCount(), 1);
  }
  // Arabic runs right to left: the first letter stands right of the last.
  Text* ar = MakeText(c->transform(), "مرحبا", {0, 0}, {500, 50}, 26);
  const auto& v = ar->cachedTextGenerator().verts();
  // The word has five letters, so vertex 16 opens the quad of the last one.
  EXPECT_GT(v[0].position.x, v[16].position.x);
  // The second emoji is a surrogate pair in UTF-16, so its two units must resolve to one glyph.
  Text* emoji = MakeText(c->transform(), "⭐🎉", {0, 0}, {500, 50}, 26);
  EXPECT_EQ(emoji->cachedTextGenerator().missingGlyphs(), 0);
}

TEST_F(RenderTest, RichTextColoursAndOneQuadPerCodeUnit) {
  Canvas* c = MakeCanvas("Canvas", 0);
  Text* t = MakeText(c->transform(), "<color=#FF0000>Hi</color> you", {0, 0}, {500, 50}, 30);
  const auto& v = t->cachedTextGenerator().verts();
  const std::string s = t->text();
  // The text is plain ASCII, so byte positions from find() are also quad positions. The assert
  // guards the indexing below.
  ASSERT_EQ(v.size(), (s.size() + 1) * 4);
  size_t h = s.find('H');
  EXPECT_EQ(v[h * 4].color, Color::red());
  size_t y = s.find('y');
  EXPECT_EQ(v[y * 4].color, Color::black());
  // Tag characters are empty quads.
  EXPECT_EQ(v[0].position, v[2].position);
  // A drawn letter has two different opposite corners, unlike the collapsed quad of a tag
  // character.
  EXPECT_NE(v[h * 4].position, v[h * 4 + 2].position);
  // The drawn mesh leaves out the trailing quad.
  EXPECT_EQ(t->mesh().currentVertCount(), static_cast<int>(s.size() * 4));

  // With rich text off the tag is ordinary text, so the opening '<' is drawn and its quad gains a
  // size.
  t->set_supportRichText(false);
  EXPECT_NE(t->cachedTextGenerator().verts()[0].position, t->cachedTextGenerator().verts()[2].position);

  // Wrapping: a long line breaks at spaces inside a narrow rect, and the preferred height grows.
  Text* w = MakeText(c->transform(), "one two three four five six seven", {0, 0}, {120, 400}, 30);
  EXPECT_GT(w->cachedTextGenerator().lineCount(), 2);
  // More than two lines of size 30 need more than 60 units of height.
  EXPECT_GT(w->preferredHeight(), 2 * 30.f);
  // The preferred width is that of the unwrapped line, so it exceeds the 120-unit rect.
  EXPECT_GT(w->preferredWidth(), 120.f);
}

}  // namespace
}  // namespace uitest
