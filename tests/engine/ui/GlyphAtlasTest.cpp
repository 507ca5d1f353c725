// The glyph atlas starts a few rows tall and grows as glyphs come: what was packed before a growth
// must still be found where its texture coordinates point, in the same frame too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Ninety distinct Chinese characters: large enough glyphs to fill several atlas shelves.
std::string ManyHanCharacters() {
  std::string s;
  for (char32_t k = 0; k < 90; ++k) {
    const char32_t cp = 0x4E00 + k * 37;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

struct TexelRect {
  int x0, y0, x1, y1;
  bool operator==(const TexelRect&) const = default;
};

TexelRect TexelsOf(const GlyphInfo& g, const Texture2D& atlas) {
  const float w = static_cast<float>(atlas.width()), h = static_cast<float>(atlas.height());
  return {static_cast<int>(std::lround(g.u0 * w)), static_cast<int>(std::lround((1.f - g.v1) * h)),
          static_cast<int>(std::lround(g.u1 * w)), static_cast<int>(std::lround((1.f - g.v0) * h))};
}

class GlyphAtlasTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  Text* MakeText(const std::string& s, Vector2 size, int fontSize, Vector2 pos) {
    GameObject* g = GameObject::Create("Text", true);
    g->transform()->SetParent(canvas_->transform(), false);
    RT(g)->set_sizeDelta(size);
    RT(g)->set_anchoredPosition(pos);
    auto* t = g->AddComponent<Text>();
    auto font = std::make_shared<Font>();
    font->name = "Arial";
    t->set_font(font);
    t->set_fontSize(fontSize);
    t->set_color(Color::black());
    t->set_text(s);
    return t;
  }
  Canvas* canvas_ = nullptr;
};

TEST_F(GlyphAtlasTest, GlyphsPackedBeforeAGrowthKeepTheirPixels) {
  FontLibrary& lib = FontLibrary::Get();
  auto font = std::make_shared<Font>();
  font->name = "Arial";
  const GlyphInfo before = lib.Glyph(font.get(), U'A', 40, 0);
  ASSERT_TRUE(before.found);
  const std::shared_ptr<Texture2D> small = lib.atlas();
  const TexelRect was = TexelsOf(before, *small);
  ASSERT_LT(was.x0, was.x1);
  ASSERT_LT(was.y0, was.y1);
  const uint64_t generation = lib.generation();

  for (char32_t k = 0; k < 200 && lib.atlas()->height() == small->height(); ++k)
    lib.Glyph(font.get(), 0x4E00 + k * 37, 150, 0);
  const std::shared_ptr<Texture2D> grown = lib.atlas();
  ASSERT_GT(grown->height(), small->height()) << "the atlas never grew";
  EXPECT_EQ(grown->width(), small->width());
  EXPECT_NE(lib.generation(), generation) << "texts must learn that their quads are stale";

  const GlyphInfo after = lib.Glyph(font.get(), U'A', 40, 0);
  EXPECT_EQ(TexelsOf(after, *grown), was);
  int inked = 0;
  for (int y = was.y0; y < was.y1; ++y)
    for (int x = was.x0; x < was.x1; ++x) {
      const Color a = small->GetPixel(x, y), b = grown->GetPixel(x, y);
      EXPECT_EQ(a, b) << x << "," << y;
      inked += b.a > 0.5f;
    }
  EXPECT_GT(inked, 20);
}

// The short line is laid out first and packed into the small atlas; the long line after it grows
// the atlas in the same frame. The first frame must already show the short line as every later
// frame does.
TEST_F(GlyphAtlasTest, ATextThatGrowsTheAtlasLateInAFrameLeavesTheTextsBeforeItDrawnRight) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  MakeImage("Paper", canvas_->transform(), {0, 0}, {750, 1334});
  MakeText("Early words", {700, 100}, 48, {0, 500});
  MakeText(ManyHanCharacters(), {30000, 200}, 150, {0, -300});
  const int rowsBefore = FontLibrary::Get().atlas()->height();

  auto shortLine = [&] {
    std::vector<Color> px;
    for (int y = 117; y < 217; ++y)
      for (int x = 25; x < 725; ++x) px.push_back(target.PixelAt(x, y));
    return px;
  };
  Frames(1);
  ASSERT_GT(FontLibrary::Get().atlas()->height(), rowsBefore) << "the long line did not grow the atlas";
  const std::vector<Color> first = shortLine();
  Frames(1);
  const std::vector<Color> second = shortLine();
  int dark = 0, differ = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    dark += second[i].r < 0.5f;
    differ += !(first[i] == second[i]);
  }
  EXPECT_GT(dark, 300) << "the short line shows";
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace uitest
