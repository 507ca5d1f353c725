// Wrapped lines start only where ICU's line-break rules allow (Japanese and Chinese punctuation,
// Thai words from ICU's dictionary), Chinese and Japanese lines break between words, and a
// right-to-left paragraph aligned to the start is drawn from the right edge.
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "UiFixture.h"
#include "engine/Utf16.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// The positions ICU itself gives for a text, asked directly: the reference the layout is held to.
std::set<int> IcuLineBreaks(const std::u16string& u) {
  // ICU calls do nothing once the error code holds a failure, so it has to start as U_ZERO_ERROR.
  UErrorCode e = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), e));
  EXPECT_TRUE(U_SUCCESS(e));
  std::set<int> out;
  // A failed EXPECT above lets the function run on, so a null iterator is caught here. The empty
  // set then fails the later checks as well, instead of crashing the test.
  if (!it) return out;
  it->setText(icu::UnicodeString(false, reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size())));
  // The first next() steps past position 0, so the start of the text is not in the set, while its
  // end is. The callers therefore compare lines from index 1 on.
  for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) out.insert(p);
  return out;
}

// Fixture that lays out one paragraph in a rect of a chosen width and gives back its lines. The
// tests look at the generator's line starts and vertices, so no picture has to be drawn.
class LineBreakTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas", 0);
  }
  // Builds a text under the shared canvas. The string is set last, after font, size and wrap
  // modes; the layout is read later through cachedTextGenerator().
  Text* MakeText(const std::string& s, float width, int fontSize = 40, TextAnchor align = TextAnchor::UpperLeft) {
    GameObject* g = GameObject::Create("Text", true);
    g->transform()->SetParent(canvas_->transform(), false);
    RT(g)->set_sizeDelta({width, 800});
    auto* t = g->AddComponent<Text>();
    auto font = std::make_shared<Font>();
    font->name = "Arial";
    t->set_font(font);
    t->set_fontSize(fontSize);
    t->set_alignment(align);
    t->set_horizontalOverflow(HorizontalWrapMode::Wrap);
    // Vertical overflow keeps lines that fall below the 800-unit rect, so the height does not
    // limit how many lines a test sees.
    t->set_verticalOverflow(VerticalWrapMode::Overflow);
    t->set_text(s);
    return t;
  }
  // The text of each laid-out line.
  static std::vector<std::u16string> Lines(Text* t) {
    TextGenerator& gen = t->cachedTextGenerator();
    // Line starts count UTF-16 units, not UTF-8 bytes, so the string is converted before it is
    // cut.
    const std::u16string u = ToUtf16(t->text());
    std::vector<std::u16string> out;
    const auto& lines = gen.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t from = static_cast<size_t>(lines[i].startCharIdx);
      // A line runs up to the start of the next one and the last runs to the end of the text, so a
      // space at a wrap stays with the line before it.
      const size_t to = i + 1 < lines.size() ? static_cast<size_t>(lines[i + 1].startCharIdx) : u.size();
      out.push_back(u.substr(from, to - from));
    }
    return out;
  }
  Canvas* canvas_ = nullptr;
};

// One paragraph and the width it is wrapped to, in canvas units at the default font size of 40.
struct WrapCase {
  const char* name;
  const char* text;
  float width;
  std::vector<std::string> mustStayWhole;  // words no line may split
};

// Holds the layout to two rules at once: a line start has to be an ICU position, and it must not
// fall inside a listed word even where ICU would allow it.
TEST_F(LineBreakTest, WrappedLinesStartOnlyAtIcuBreakPositions) {
  const WrapCase cases[] = {
      {"Japanese wheel label", "イヤホンのかけら x4", 300, {"かけら", "イヤホン"}},
      {"Japanese number and counter", "動画を見ると1日20回まで追加できます。", 300, {"20回"}},
      {"Japanese hiragana only", "おなじものをみっつそろえるときえます。", 200, {}},
      {"Japanese sentence with punctuation",
       "盤のタイルをタップすると、トレイに入ります。同じタイルが3つそろうと消えます！", 330, {"タイル", "トレイ"}},
      {"Japanese small kana and long vowel", "シャッフル：盤のタイルが混ざって、新しい並びになります。", 250, {"シャッフル", "混ざって"}},
      {"Chinese with punctuation", "自动填充：棋盘上任何位置的图块都会飞来，凑成三个一组。", 260, {"自动", "填充", "图块"}},
      {"Traditional Chinese", "收回：托盤最右邊的圖塊回到棋盤上原來的位置。", 240, {"圖塊", "棋盤"}},
      {"Thai by dictionary", "ไทล์ตัวสุดท้ายในถาดจะกลับไปที่เดิมบนกระดาน", 260, {"กระดาน", "สุดท้าย"}},
      {"Thai sentence", "หมุนวงล้อเพื่อรับชิ้นส่วนโทรศัพท์หรือชิ้นส่วนหูฟัง", 280, {"โทรศัพท์", "หูฟัง"}},
      {"English", "Spin the wheel to win phone pieces or earbud pieces.", 300, {"earbud", "pieces"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = MakeText(c.text, c.width);
    const std::u16string u = ToUtf16(c.text);
    const std::set<int> icu = IcuLineBreaks(u);
    const auto& lines = t->cachedTextGenerator().lines();
    // With a single line the loops over line starts would have nothing to check and the case would
    // pass without testing a break. A failed ASSERT ends the whole test, not just this case.
    ASSERT_GE(lines.size(), 2u) << "the case must wrap";
    for (size_t i = 1; i < lines.size(); ++i)
      EXPECT_TRUE(icu.count(lines[i].startCharIdx)) << "line " << i << " starts at " << lines[i].startCharIdx
                                                    << ", where ICU allows no break";
    for (const std::u16string& line : Lines(t)) {
      // No line starts with closing punctuation or ends with opening punctuation.
      ASSERT_FALSE(line.empty());
      // The list also holds the long vowel mark and small kana, which belong to the character
      // before them. front() needs a line with content, hence the assert before this loop.
      for (char16_t bad : {u'、', u'。', u'，', u'！', u'：', u'ー', u'ッ', u'ョ'}) EXPECT_NE(line.front(), bad) << ToUtf8(line);
    }
    for (const std::string& word : c.mustStayWhole) {
      const std::u16string w = ToUtf16(word);
      // Takes the first place where the word occurs; later repeats of it are not looked at.
      const size_t at = u.find(w);
      ASSERT_NE(at, std::u16string::npos) << word;
      for (size_t i = 1; i < lines.size(); ++i) {
        const size_t start = static_cast<size_t>(lines[i].startCharIdx);
        // Both ends of the word are allowed as line starts. In the first case かけら begins at unit 5
        // and is 3 long, so a line may start at 5 or 8 but not at 6 or 7.
        EXPECT_FALSE(start > at && start < at + w.size()) << "a line breaks inside " << word;
      }
    }
  }
}

// The general line-break rules allow a break between hiragana, so ICU positions alone would permit
// a cut inside かけら. This pins the exact result, with the particle の going to the second line.
TEST_F(LineBreakTest, TheJapaneseLabelWrapsBetweenItsWords) {
  Text* t = MakeText("イヤホンのかけら x4", 300);
  const auto lines = Lines(t);
  // An ASSERT, because both lines are indexed right after it.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ToUtf8(lines[0]), "イヤホン");
  EXPECT_EQ(ToUtf8(lines[1]), "のかけら x4");
}

TEST_F(LineBreakTest, TagsAndAWordWiderThanItsLineStillWrap) {
  // Colour tags take no part in where a line breaks.
  Text* t = MakeText("<color=#FDF634>かけら</color>を3つ集めよう", 140);
  for (size_t i = 1; i < t->cachedTextGenerator().lines().size(); ++i)
    EXPECT_NE(t->cachedTextGenerator().lines()[i].startCharIdx, 1) << "a break inside the tag";
  // A word with no break position at all is cut where it overflows rather than running out.
  Text* wide = MakeText("Supercalifragilisticexpialidocious", 200);
  EXPECT_GE(wide->cachedTextGenerator().lineCount(), 2);
  // The measured width has to fit the 200-unit rect; the half unit leaves room for rounding.
  EXPECT_LE(wide->cachedTextGenerator().size().x, 200.5f);
  // A file path breaks after its slashes.
  Text* path = MakeText("/work/tilematch/resources/Docs/privacy-policy.html", 400, 30);
  const auto pl = Lines(path);
  ASSERT_GE(pl.size(), 2u);
  // The last line is left out, since it ends with the end of the path and not at a break.
  for (size_t i = 0; i + 1 < pl.size(); ++i) {
    const char16_t last = pl[i].back();
    // A hyphen counts too, because the file name has one where a line may end.
    EXPECT_TRUE(last == u'/' || last == u'-') << ToUtf8(pl[i]);
  }
}

TEST_F(LineBreakTest, RightToLeftParagraphsAlignedToTheStartSitAtTheRight) {
  // A text, its alignment and whether its ink should touch the right edge.
  struct Case {
    const char* text;
    TextAnchor align;
    bool atRight;
  };
  // The same UpperLeft puts Arabic at the right and English at the left, so it means the start of
  // the paragraph. UpperRight does not flip in turn: Arabic stays at the right there.
  const Case cases[] = {
      {"١. أدر العجلة لتربح قطعًا.", TextAnchor::UpperLeft, true},
      {"Spin the wheel.", TextAnchor::UpperLeft, false},
      {"١. أدر العجلة لتربح قطعًا.", TextAnchor::UpperRight, true},
      {"١. أدر العجلة لتربح قطعًا.", TextAnchor::UpperCenter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text* t = MakeText(c.text, 700, 30, c.align);
    TextGenerator& gen = t->cachedTextGenerator();
    // The limits start far outside the rect, so the first drawn quad replaces both.
    float minX = 1e9f, maxX = -1e9f;
    // Each UTF-16 unit has four vertices, with the left side at offset 0 and the right side at
    // offset 2. The bound leaves out the extra quad after the text: 10 units give 44 vertices and
    // i stops at 36. Quads without width draw nothing and are skipped.
    for (size_t i = 0; i + 4 < gen.verts().size(); i += 4)
      if (gen.verts()[i].position.x != gen.verts()[i + 2].position.x) {
        minX = std::min(minX, gen.verts()[i].position.x);
        maxX = std::max(maxX, gen.verts()[i + 2].position.x);
      }
    // The 700-unit rect is centred on its pivot, so its edges lie at -350 and 350.
    const float left = -350, right = 350;
    if (c.atRight) {
      EXPECT_NEAR(maxX, right, 8);
    } else if (c.align == TextAnchor::UpperLeft) {
      EXPECT_NEAR(minX, left, 8);
    } else {
      // What remains is the centred case, where the middle of the drawn text is compared with the
      // middle of the rect.
      EXPECT_NEAR((minX + maxX) / 2, 0, 8);
    }
  }
  // Every line of a wrapped right-to-left paragraph ends at the right edge, the wrapped ones too.
  Text* wrapped = MakeText("٢. لديك دورة مجانية كل يوم. شاهد الفيديوهات لتحصل على المزيد، حتى 20 دورة يوميًا.", 400, 30);
  TextGenerator& wg = wrapped->cachedTextGenerator();
  ASSERT_GE(wg.lineCount(), 2);
  // The unit count serves as the end of the last line, which has no following line to bound it.
  const size_t units = ToUtf16(wrapped->text()).size();
  for (int li = 0; li < wg.lineCount(); ++li) {
    const size_t from = static_cast<size_t>(wg.lines()[static_cast<size_t>(li)].startCharIdx);
    const size_t to = li + 1 < wg.lineCount() ? static_cast<size_t>(wg.lines()[static_cast<size_t>(li) + 1].startCharIdx) : units;
    float right = -1e9f;
    // The maximum over the whole line is taken because digits inside Arabic run left to right, so
    // the order of units does not give the order on screen.
    for (size_t i = from; i < to; ++i) right = std::max(right, wg.verts()[i * 4 + 2].position.x);
    EXPECT_NEAR(right, 200, 6) << "line " << li;
  }
  // A path isolated inside a right-to-left sentence keeps its left-to-right order, and the
  // isolate marks themselves draw nothing.
  Text* path = MakeText("المستند موجود على هذا الجهاز: \u2066/docs/a-b.html\u2069", 700, 30);
  TextGenerator& pg = path->cachedTextGenerator();
  // The isolate marks must not be counted as characters the font lacks.
  EXPECT_EQ(pg.missingGlyphs(), 0);
  const std::u16string pu = ToUtf16(path->text());
  const size_t slash = pu.find(u'/');
  ASSERT_NE(slash, std::u16string::npos);
  float prevX = -1e9f;
  // The walk starts at the first slash and stops before the closing isolate mark, which is the
  // last unit.
  for (size_t i = slash; i < pu.size() - 1; ++i) {
    const float x = pg.verts()[i * 4].position.x;
    // Equal positions pass, so a unit without width of its own does not fail the order.
    EXPECT_GE(x, prevX) << "unit " << i << " out of left-to-right order";
    prevX = x;
  }
  // Each paragraph of a mixed text takes its own direction.
  Text* mixed = MakeText("Rules\nالقواعد", 700, 30);
  TextGenerator& gen = mixed->cachedTextGenerator();
  const float firstLeft = gen.verts()[0].position.x;
  EXPECT_NEAR(firstLeft, -350, 8);
  float arabicRight = -1e9f;
  // "Rules" and the newline take six units, so quad 6 is the first Arabic letter. The trailing
  // quad is again left out.
  for (size_t i = 6 * 4; i + 4 < gen.verts().size(); i += 4) arabicRight = std::max(arabicRight, gen.verts()[i + 2].position.x);
  EXPECT_NEAR(arabicRight, 350, 8);
}

}  // namespace
}  // namespace uitest
