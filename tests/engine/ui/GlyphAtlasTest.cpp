// Glyphs live on atlas pages: a small first page, more as glyphs come. A glyph never moves once
// packed, so texts laid out before a new page came (or before the library started over) still
// draw every glyph in the same frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Utf16.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// `count` distinct Chinese characters from `first`, `step` apart.
std::string HanRun(char16_t first, int count, int step) {
  std::u16string s;
  for (int k = 0; k < count; ++k) s += static_cast<char16_t>(first + k * step);
  return ToUtf8(s);
}

std::shared_ptr<Font> Arial() {
  auto font = std::make_shared<Font>();
  font->name = "Arial";
  return font;
}

class GlyphAtlasTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
    ASSERT_TRUE(target_.ok());
    UiRenderer::Get().SetTarget(target_.renderer());
    UiRenderer::Get().Install();
    MakeImage("Paper", canvas_->transform(), {0, 0}, {750, 1334});
  }
  void TearDown() override {
    UiRenderer::Get().SetTarget(nullptr);
    UiTest::TearDown();
  }
  Text* MakeText(const std::string& s, Vector2 size, int fontSize, Vector2 pos) {
    GameObject* g = GameObject::Create("Text", true);
    g->transform()->SetParent(canvas_->transform(), false);
    RT(g)->set_sizeDelta(size);
    RT(g)->set_anchoredPosition(pos);
    auto* t = g->AddComponent<Text>();
    t->set_font(Arial());
    t->set_fontSize(fontSize);
    t->set_color(Color::black());
    t->set_text(s);
    return t;
  }
  // The screen's pixels in the rows from y0 to y1 (from the top).
  std::vector<Color> Rows(int y0, int y1) const {
    std::vector<Color> px;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 750; ++x) px.push_back(target_.PixelAt(x, y));
    return px;
  }
  static int Dark(const std::vector<Color>& px) {
    int n = 0;
    for (const Color& c : px) n += c.r < 0.5f;
    return n;
  }
  HeadlessTarget target_{750, 1334};
  Canvas* canvas_ = nullptr;
};

TEST_F(GlyphAtlasTest, AGlyphKeepsItsPageAndPixelsWhileNewPagesCome) {
  FontLibrary& lib = FontLibrary::Get();
  auto font = Arial();
  const GlyphInfo a = lib.Glyph(font.get(), U'A', 40, 0);
  ASSERT_TRUE(a.found);
  ASSERT_TRUE(a.page);
  EXPECT_EQ(a.page->width(), FontLibrary::kPageSize) << "pages start small";
  // The glyph's texels, rows from the top.
  auto texels = [&a] {
    const Texture2D& p = *a.page;
    std::vector<uint8_t> px;
    const int x0 = static_cast<int>(a.u0 * p.width()), x1 = static_cast<int>(a.u1 * p.width());
    const int y0 = static_cast<int>((1 - a.v1) * p.height()), y1 = static_cast<int>((1 - a.v0) * p.height());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) px.push_back(p.pixels()[static_cast<size_t>((y * p.width() + x) * 4 + 3)]);
    return px;
  };
  const std::vector<uint8_t> before = texels();
  int inked = 0;
  for (uint8_t v : before) inked += v > 128;
  ASSERT_GT(inked, 20);
  const size_t pages = lib.pages().size();
  for (char32_t k = 0; k < 60; ++k) lib.Glyph(font.get(), 0x5000 + k * 13, 120, 0);
  ASSERT_GT(lib.pages().size(), pages) << "the glyphs fit on the pages there were";
  const GlyphInfo again = lib.Glyph(font.get(), U'A', 40, 0);
  EXPECT_EQ(again.page, a.page);
  EXPECT_EQ(again.u0, a.u0);
  EXPECT_EQ(again.v0, a.v0);
  EXPECT_EQ(texels(), before) << "the glyph was overwritten";
}

// Short lines in several scripts are laid out first; the long Chinese line after them needs new
// pages in the same frame. The first frame must show every line as the next one does.
TEST_F(GlyphAtlasTest, TextsInSeveralScriptsPastOnePageAllDrawInTheFrameTheyAreLaidOut) {
  const std::vector<std::string> lines = {"Early words", "Ранние слова", "はじめのことば", "처음 말",
                                          "คำแรก",        "पहले शब्द",    "كلمات أولى"};
  for (size_t i = 0; i < lines.size(); ++i)
    MakeText(lines[i], {700, 70}, 44, {0, 600 - 80 * static_cast<float>(i)});
  Text* big = MakeText(HanRun(0x6000, 70, 7), {740, 640}, 72, {0, -300});
  const size_t pagesBefore = FontLibrary::Get().pages().size();
  Frames(1);
  ASSERT_GT(FontLibrary::Get().pages().size(), pagesBefore) << "the long line found room on the old pages";
  ASSERT_GT(big->cachedTextGenerator().characterCount(), 70);
  const std::vector<Color> first = Rows(0, 1334);
  Frames(1);
  const std::vector<Color> second = Rows(0, 1334);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = 667 - 600 + 80 * static_cast<int>(i) - 35;
    EXPECT_GT(Dark(Rows(top, top + 70)), 150) << lines[i] << " is not drawn";
  }
  EXPECT_GT(Dark(Rows(667 + 300 - 320, 667 + 300 + 320)), 20000) << "the long line is not drawn";
  int differ = 0;
  for (size_t i = 0; i < first.size(); ++i) differ += !(first[i] == second[i]);
  EXPECT_EQ(differ, 0) << "the first frame lost glyphs";
}

// When every page is taken the library starts over with fresh pages; a text laid out before that
// in the same frame keeps the pages it was laid out on.
TEST_F(GlyphAtlasTest, StartingOverInAFrameLeavesTheTextsBeforeItDrawn) {
  Text* early = MakeText("Early words", {700, 100}, 48, {0, 500});
  Frames(1);
  const std::vector<Color> alone = Rows(117, 217);
  ASSERT_GT(Dark(alone), 300);

  // Enough large glyphs to fill every page the library may hold.
  const long long perGlyph = 200LL * 200LL;
  const int count = static_cast<int>(FontLibrary::kPagePixelBudget / perGlyph) + 40;
  early->set_text("Early words ");  // laid out again, before the long line in the frame
  Text* huge = MakeText(HanRun(0x7000, count, 3), {30000, 260}, 190, {0, -300});
  const uint64_t generation = FontLibrary::Get().generation();
  Frames(1);
  ASSERT_NE(FontLibrary::Get().generation(), generation) << "the library never started over";
  EXPECT_EQ(Rows(117, 217), alone) << "the early line lost its glyphs";
  huge->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Rows(117, 217), alone);
}

}  // namespace
}  // namespace uitest
