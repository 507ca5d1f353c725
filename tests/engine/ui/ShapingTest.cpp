#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestPictures.h"
#include "UiFixture.h"
#include "engine/Utf16.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Devanagari and Thai draw as glyph clusters while each UTF-16 unit keeps its quad.
class ShapingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  Text* MakeText(const std::string& s, Vector2 size, int fontSize, FontStyle style = FontStyle::Normal,
                 Vector2 pos = {0, 0}) {
    GameObject* g = GameObject::Create("Text", true);
    g->transform()->SetParent(canvas_->transform(), false);
    RT(g)->set_sizeDelta(size);
    RT(g)->set_anchoredPosition(pos);
    auto* t = g->AddComponent<Text>();
    auto font = std::make_shared<Font>();
    font->name = "Arial";  // the game's Hindi and Thai texts switch to it, in bold
    t->set_font(font);
    t->set_fontSize(fontSize);
    t->set_fontStyle(style);
    t->set_color(Color::black());
    t->set_text(s);
    return t;
  }
  static bool Drawn(const std::vector<UIVertex>& v, size_t unit) {
    return v[unit * 4].position != v[unit * 4 + 2].position;
  }
  // The UTF-16 units whose quads carry ink (the trailing quad left out).
  static std::vector<int> DrawnUnits(TextGenerator& gen) {
    std::vector<int> out;
    for (size_t i = 0; i + 1 < gen.verts().size() / 4; ++i)
      if (Drawn(gen.verts(), i)) out.push_back(static_cast<int>(i));
    return out;
  }
  static float Width(Text* t) { return t->cachedTextGenerator().size().x; }
  Canvas* canvas_ = nullptr;
};

TEST_F(ShapingTest, ClustersGiveTheirInkToTheirFirstUnit) {
  struct Case {
    const char* text;
    std::vector<int> drawn;  // UTF-16 units whose quad is drawn
  };
  const Case cases[] = {
      {"क्ष", {0}},                 // a ligature: no visible virama
      {"दृश्य", {0, 2, 4}},         // दृ, half श (its virama gone), य
      {"संस्करण", {0, 2, 4, 5, 6}}, // सं, half स, क, र, ण
      {"कि", {0}},                  // the short i is drawn before its consonant, in the same cluster
      {"हिन्दी", {0, 2, 4}},        // हि, half न, दी
      {"ที่", {0}},                // a consonant with a vowel and a tone mark stacked above it
      {"เพื่อ", {0, 1, 4}},        // เ, พื่, อ
      {"ไทย", {0, 1, 2}},          // no marks: one cluster per letter
      {"ab क्ष", {0, 1, 3}},       // Latin beside a shaped run keeps one glyph per letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text* t = MakeText(c.text, {2000, 80}, 40);
    TextGenerator& gen = t->cachedTextGenerator();
    EXPECT_EQ(gen.vertexCount(), static_cast<int>((Utf16Length(c.text) + 1) * 4));
    EXPECT_EQ(gen.missingGlyphs(), 0);
    EXPECT_EQ(DrawnUnits(gen), c.drawn);
  }
}

TEST_F(ShapingTest, MeasuringUsesTheShapedAdvances) {
  // Side by side, the three characters of the conjunct are much wider than the conjunct itself.
  float apart = Width(MakeText("क", {2000, 80}, 40)) + Width(MakeText("्", {2000, 80}, 40)) +
                Width(MakeText("ष", {2000, 80}, 40));
  Text* joined = MakeText("क्ष", {2000, 80}, 40);
  EXPECT_LT(Width(joined) + 10, apart);
  EXPECT_GT(Width(joined), 0);
  EXPECT_FLOAT_EQ(joined->preferredWidth(), Width(joined));
  // The cluster's ink lies inside its own advance, not spread over three.
  const auto& v = joined->cachedTextGenerator().verts();
  EXPECT_LT(v[2].position.x - v[0].position.x, Width(joined) + 4);

  // A Thai tone mark adds no width to its consonant.
  EXPECT_NEAR(Width(MakeText("ที่", {2000, 80}, 40)), Width(MakeText("ท", {2000, 80}, 40)), 0.5f);

  // Bold Hindi (the game's font switch) still shapes and is wider than regular.
  Text* bold = MakeText("संस्करण", {2000, 80}, 40, FontStyle::Bold);
  EXPECT_EQ(DrawnUnits(bold->cachedTextGenerator()).size(), 5u);
  EXPECT_GT(Width(bold), Width(MakeText("संस्करण", {2000, 80}, 40)));
}

TEST_F(ShapingTest, WrappingNeverSplitsACluster) {
  const char* texts[] = {
      "सिर्फ़ मनोरंजन के लिए: यह बैलेंस न निकाला जा सकता है, न बदला जा सकता है।",
      "วันนี้หมุนครบแล้ว พรุ่งนี้กลับมาใหม่นะ! ที่เหมือนกันเพื่อเคลียร์",
  };
  for (const char* s : texts) {
    SCOPED_TRACE(s);
    const std::u16string u = ToUtf16(s);
    Text* one = MakeText(s, {4000, 80}, 30);
    Text* t = MakeText(s, {150, 2000}, 30);
    TextGenerator& gen = t->cachedTextGenerator();
    ASSERT_GT(gen.lineCount(), 2);
    // A line starting on a unit with an empty quad would have cut a cluster.
    const auto drawnOne = DrawnUnits(one->cachedTextGenerator());
    for (const UILineInfo& line : gen.lines()) {
      const char16_t first = u[static_cast<size_t>(line.startCharIdx)];
      if (first == u' ') continue;
      EXPECT_TRUE(std::binary_search(drawnOne.begin(), drawnOne.end(), line.startCharIdx))
          << "line starts inside a cluster at unit " << line.startCharIdx;
    }
    EXPECT_LE(gen.size().x, 150.f + 0.01f);
    // Wrapping moves clusters to new lines but draws the same ones.
    EXPECT_EQ(DrawnUnits(gen), drawnOne);
    EXPECT_NEAR(t->preferredWidth(), Width(one), 0.01f);
  }
}

TEST_F(ShapingTest, RichTextAroundAShapedRunKeepsColoursAndQuads) {
  Text* t = MakeText("<color=#FF0000>संस्करण</color> 5", {2000, 80}, 40);
  TextGenerator& gen = t->cachedTextGenerator();
  const std::u16string u = ToUtf16(t->text());
  const size_t start = u.find(u'>') + 1;
  ASSERT_EQ(gen.vertexCount(), static_cast<int>((u.size() + 1) * 4));
  std::vector<int> want = {0, 2, 4, 5, 6};
  for (int& w : want) w += static_cast<int>(start);
  want.push_back(static_cast<int>(u.size()) - 1);  // the digit
  EXPECT_EQ(DrawnUnits(gen), want);
  EXPECT_EQ(gen.verts()[start * 4].color, Color::red());
  EXPECT_EQ(gen.verts()[(u.size() - 1) * 4].color, Color::black());
}

// A text too large for the glyph atlas starts it over half-way: the glyphs laid out before that
// must stay valid (they are copies), and the text still gets one quad per unit.
TEST_F(ShapingTest, AFullAtlasHalfWayThroughATextKeepsItsGlyphsValid) {
  LogCapture log;
  std::u16string big = u"संस्करण क्ष ";
  for (char16_t k = 0; k < 90; ++k) big += static_cast<char16_t>(0x4E00 + k * 37);
  big += u" เพื่อเคลียร์";
  const std::string s = ToUtf8(big);
  Text* t = MakeText(s, {30000, 400}, 250);
  TextGenerator& gen = t->cachedTextGenerator();
  EXPECT_TRUE(log.Contains("glyph atlas full"));
  EXPECT_EQ(gen.vertexCount(), static_cast<int>((Utf16Length(s) + 1) * 4));
  EXPECT_EQ(gen.missingGlyphs(), 0);
  for (const UIVertex& v : gen.verts()) EXPECT_TRUE(v.uv0.x >= 0 && v.uv0.x <= 1 && v.uv0.y >= 0 && v.uv0.y <= 1);
}

// Large lines of the game's own Hindi and Thai texts, written out for a look at the clusters.
TEST_F(ShapingTest, GameTextsDrawHeadless) {
  HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  MakeImage("Paper", canvas_->transform(), {0, 0}, {750, 1334});
  const char* lines[] = {"संस्करण 1.0", "दृश्य क्ष कि हिन्दी", "ट्रे खाली है। कुछ नहीं।",
                         "เวอร์ชัน 1.0", "ที่เหมือนกันเพื่อเคลียร์", "พรุ่งนี้กลับมาใหม่นะ!"};
  for (size_t i = 0; i < std::size(lines); ++i) {
    Text* t = MakeText(lines[i], {720, 110}, 56, i % 3 == 2 ? FontStyle::Normal : FontStyle::Bold,
                       {0, 560 - 120.f * static_cast<float>(i)});
    EXPECT_EQ(t->cachedTextGenerator().missingGlyphs(), 0);
  }
  Frames(1);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "ui_shaped_lines.png");
  // Ink lands on the paper where the first line stands.
  int dark = 0;
  for (int x = 20; x < 400; ++x)
    for (int y = 90; y < 150; ++y) dark += target.PixelAt(x, y).r < 0.5f;
  EXPECT_GT(dark, 200);
}

}  // namespace
}  // namespace uitest
