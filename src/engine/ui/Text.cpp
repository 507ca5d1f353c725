#include "engine/ui/Text.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Utf16.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LineBreaks.h"

namespace engine {

namespace {

struct Ch {
  char32_t cp = 0;       // as drawn (Arabic shaped)
  int index = 0;         // first UTF-16 unit
  bool tag = false;
  Color color;
  bool hasColor = false;
  int style = 0;         // TTF style bits: 1 bold, 2 italic
  float sizeScale = 1;
  int level = 0;         // bidi embedding level
  float advance = 0;     // text units
  GlyphInfo glyph;       // a copy: a full atlas starting over drops the library's own entries
  bool hasGlyph = false;
  bool joined = false;   // part of the glyph cluster of the character before it
  bool rtlParagraph = false;  // its paragraph reads right to left
};

bool IsRtl(char32_t c) { return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }
// Scripts whose letters join into clusters; 0 for the rest, which draw one glyph per character.
int ShapedScript(char32_t c) {
  if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF)) return 1;
  if (c >= 0x0E00 && c <= 0x0E7F) return 2;
  return 0;
}
bool IsJoiner(char32_t c) { return c == 0x200C || c == 0x200D; }
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
bool ParseTag(const std::u16string& u, size_t i, size_t& len, std::vector<Color>& colors, int& style,
              std::vector<float>& sizes, int baseSize) {
  size_t close = u.find(u'>', i);
  if (close == std::u16string::npos || close - i > 40) return false;
  std::string tag = ToUtf8(u.substr(i + 1, close - i - 1));
  len = close - i + 1;
  if (tag.rfind("color=", 0) == 0) {
    std::string v = tag.substr(6);
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    Color c;
    static const std::pair<const char*, Color> named[] = {
        {"red", Color::red()}, {"green", Color::green()}, {"blue", Color::blue()}, {"white", Color::white()},
        {"black", Color::black()}, {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    bool ok = Color::TryParseHtml(v, c);
    for (auto& n : named)
      if (!ok && v == n.first) { c = n.second; ok = true; }
    if (!ok) return false;
    colors.push_back(c);
    return true;
  }
  if (tag == "/color") { if (!colors.empty()) colors.pop_back(); return true; }
  if (tag == "b") { style |= 1; return true; }
  if (tag == "/b") { style &= ~1; return true; }
  if (tag == "i") { style |= 2; return true; }
  if (tag == "/i") { style &= ~2; return true; }
  if (tag.rfind("size=", 0) == 0) {
    try {
      sizes.push_back(std::stof(tag.substr(5)) / static_cast<float>(std::max(1, baseSize)));
    } catch (...) {
      return false;
    }
    return true;
  }
  if (tag == "/size") { if (!sizes.empty()) sizes.pop_back(); return true; }
  return false;
}

void ShapeParagraph(std::vector<Ch*>& para) {
  bool rtl = false;
  for (Ch* c : para) rtl = rtl || IsRtl(c->cp);
  if (!rtl || para.empty()) return;
  const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(para.size());
  std::vector<FriBidiChar> str(para.size());
  for (size_t i = 0; i < para.size(); ++i) str[i] = para[i]->cp;
  std::vector<FriBidiCharType> types(para.size());
  std::vector<FriBidiBracketType> brackets(para.size());
  std::vector<FriBidiLevel> levels(para.size());
  std::vector<FriBidiJoiningType> joins(para.size());
  fribidi_get_bidi_types(str.data(), n, types.data());
  fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
  FriBidiParType dir = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, levels.data())) return;
  fribidi_get_joining_types(str.data(), n, joins.data());
  std::vector<FriBidiArabicProp> props(joins.begin(), joins.end());
  fribidi_join_arabic(types.data(), n, levels.data(), props.data());
  fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(), n, props.data(), str.data());
  for (size_t i = 0; i < para.size(); ++i) {
    para[i]->cp = str[i];
    para[i]->level = levels[i];
    para[i]->rtlParagraph = FRIBIDI_IS_RTL(dir);
  }
}

// Visual order of one line by the bidi levels: reverse every run at or above each odd level.
std::vector<Ch*> Visual(std::vector<Ch*> line) {
  int maxL = 0, minOdd = 1000;
  for (Ch* c : line) {
    maxL = std::max(maxL, c->level);
    if (c->level % 2) minOdd = std::min(minOdd, c->level);
  }
  for (int l = maxL; l >= minOdd && l > 0; --l)
    for (size_t i = 0; i < line.size();) {
      if (line[i]->level < l) { ++i; continue; }
      size_t j = i;
      while (j < line.size() && line[j]->level >= l) ++j;
      std::reverse(line.begin() + static_cast<long>(i), line.begin() + static_cast<long>(j));
      i = j;
    }
  return line;
}

// The characters of the text with their rich-text tags resolved into colour, style and size.
std::vector<Ch> ResolveCharacters(const std::u16string& u, const TextGenerationSettings& s) {
  const int baseStyle = static_cast<int>(s.fontStyle);
  std::vector<Ch> chars;
  chars.reserve(u.size());
  std::vector<Color> colors;
  std::vector<float> sizes;
  int style = baseStyle;
  for (size_t i = 0; i < u.size();) {
    size_t len = 0;
    if (s.richText && u[i] == u'<' && ParseTag(u, i, len, colors, style, sizes, s.fontSize)) {
      Ch c;
      c.tag = true;
      c.index = static_cast<int>(i);
      chars.push_back(c);
      i += len;
      continue;
    }
    Ch c;
    c.index = static_cast<int>(i);
    char32_t cp = u[i];
    size_t units = 1;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      units = 2;
    }
    c.cp = cp;
    c.style = style;
    c.sizeScale = sizes.empty() ? 1.f : sizes.back();
    if (!colors.empty()) { c.color = colors.back(); c.hasColor = true; }
    chars.push_back(c);
    i += units;
  }
  return chars;
}

// Bidi levels paragraph by paragraph, runs of the scripts that cluster shaped as a whole, and the
// glyph of every other character. Gives the number of characters the fonts have no glyph for.
int ShapeCharacters(std::vector<Ch>& chars, const TextGenerationSettings& s, float scale) {
  FontLibrary& lib = FontLibrary::Get();
  const Font* font = s.font.get();
  int missing = 0;
  std::vector<Ch*> para;
  auto flush = [&] { ShapeParagraph(para); para.clear(); };
  for (Ch& c : chars) {
    if (c.tag) continue;
    if (c.cp == U'\n') { flush(); continue; }
    para.push_back(&c);
  }
  flush();
  auto pixels = [&](const Ch& c) { return std::max(1, static_cast<int>(std::lround(s.fontSize * c.sizeScale * scale))); };
  // Runs of one clustering script in one style and size are shaped as a whole. A cluster's ink goes to
  // its first code unit as one quad, the other units get empty quads at the cluster's end: a conjunct
  // or a stacked Thai syllable has no glyph of its own for each character (ligatures, reordered
  // vowels, marks on marks), and an effect that moves or tints a character then takes the whole
  // syllable along instead of tearing it apart.
  std::vector<ShapedCluster> clusters;
  for (size_t i = 0; i < chars.size();) {
    const int script = chars[i].tag ? 0 : ShapedScript(chars[i].cp);
    if (!script) { ++i; continue; }
    size_t j = i;
    std::u32string run;
    while (j < chars.size() && !chars[j].tag && chars[j].style == chars[i].style && chars[j].sizeScale == chars[i].sizeScale &&
           (ShapedScript(chars[j].cp) == script || IsJoiner(chars[j].cp))) {
      run += chars[j].cp;
      ++j;
    }
    if (lib.ShapeRun(font, run, pixels(chars[i]), chars[i].style, clusters)) {
      for (const ShapedCluster& sc : clusters) {
        Ch& head = chars[i + static_cast<size_t>(sc.first)];
        head.glyph = sc.glyph;
        head.hasGlyph = true;
        head.advance = sc.advance / scale;
        for (int k = 1; k < sc.count; ++k) chars[i + static_cast<size_t>(sc.first + k)].joined = true;
      }
    }
    i = j;
  }
  for (Ch& c : chars) {
    if (c.hasGlyph || c.joined) continue;
    if (c.tag || c.cp == U'\n' || c.cp == U'\r' || c.cp == 0x200B || c.cp == 0xFEFF || (c.cp >= 0xFE00 && c.cp <= 0xFE0F) || c.cp == 0x200D) continue;
    // Direction marks, embeddings and isolates steer the bidi order and draw nothing.
    if (c.cp == 0x200E || c.cp == 0x200F || (c.cp >= 0x202A && c.cp <= 0x202E) || (c.cp >= 0x2066 && c.cp <= 0x2069)) continue;
    c.glyph = lib.Glyph(font, c.cp, pixels(c), c.style);
    c.hasGlyph = true;
    if (!c.glyph.found) ++missing;
    c.advance = c.glyph.advance / scale;
  }

  return missing;
}

// Where a line may start: ICU's line-break positions over the visible characters (tags left out).
// breakBefore holds the preferred positions, ruleBefore every position the rules allow.
void BreakPositions(const std::u16string& u, const std::vector<Ch>& chars, std::vector<bool>& breakBefore,
                    std::vector<bool>& ruleBefore) {
  breakBefore.assign(chars.size(), false);
  ruleBefore.assign(chars.size(), false);
  {
    std::u16string plain;
    std::vector<int> at;  // plain index of each character, -1 for tags
    at.reserve(chars.size());
    for (const Ch& c : chars) {
      if (c.tag) {
        at.push_back(-1);
        continue;
      }
      at.push_back(static_cast<int>(plain.size()));
      plain.append(u, static_cast<size_t>(c.index), c.cp >= 0x10000 ? 2 : 1);
    }
    std::vector<bool> ok, rule;
    LineBreaks::Compute(plain, ok, rule);
    for (size_t i = 0; i < chars.size(); ++i)
      if (at[i] >= 0 && !chars[i].joined) {
        breakBefore[i] = ok[static_cast<size_t>(at[i])];
        ruleBefore[i] = rule[static_cast<size_t>(at[i])];
      }
  }

}

// Greedy wrapping at the last break position that fits in maxW; a word wider than the line breaks
// where it overflows. Hard line ends start new lines.
std::vector<std::vector<Ch*>> WrapLines(std::vector<Ch>& chars, const std::vector<bool>& breakBefore,
                                        const std::vector<bool>& ruleBefore, float maxW) {
  std::vector<std::vector<Ch*>> lines(1);
  std::vector<std::vector<size_t>> lineChars(1);  // index into chars of each character of the line
  float lineW = 0;
  // Cuts the current line before its character at `at` and carries the rest to a new line.
  auto cut = [&](size_t at) {
    std::vector<Ch*> carry(lines.back().begin() + static_cast<long>(at), lines.back().end());
    std::vector<size_t> carryIdx(lineChars.back().begin() + static_cast<long>(at), lineChars.back().end());
    lines.back().resize(at);
    lineChars.back().resize(at);
    lines.push_back(std::move(carry));
    lineChars.push_back(std::move(carryIdx));
    lineW = 0;
    for (Ch* k : lines.back()) lineW += k->advance;
  };
  // The last position inside the current line where `flags` allow a new line to start, or 0.
  auto lastAllowed = [&](const std::vector<bool>& flags) {
    const auto& idx = lineChars.back();
    for (size_t k = idx.size(); k-- > 1;)
      if (flags[idx[k]]) return k;
    return size_t{0};
  };
  for (size_t ci = 0; ci < chars.size(); ++ci) {
    Ch& c = chars[ci];
    if (c.tag) continue;
    if (c.cp == U'\n') {
      lines.emplace_back();
      lineChars.emplace_back();
      lineW = 0;
      continue;
    }
    if (!IsSpace(c.cp) && !c.joined && lineW + c.advance > maxW && !lines.back().empty()) {
      const size_t preferred = breakBefore[ci] ? 0 : lastAllowed(breakBefore);
      const size_t fallback = breakBefore[ci] || ruleBefore[ci] ? 0 : lastAllowed(ruleBefore);
      // Best a preferred break; then any break the rules allow; last, where the line overflows.
      cut(breakBefore[ci] ? lines.back().size()
          : preferred     ? preferred
          : ruleBefore[ci] ? lines.back().size()
          : fallback      ? fallback
                          : lines.back().size());
    }
    lines.back().push_back(&c);
    lineChars.back().push_back(ci);
    lineW += c.advance;
  }

  return lines;
}

// A line's width without the spaces that end it.
float LineWidth(const std::vector<Ch*>& l) {
  float w = 0, trailing = 0;
  for (Ch* c : l) {
    w += c->advance;
    trailing = IsSpace(c->cp) ? trailing + c->advance : 0;
  }
  return w - trailing;
}

// Lines placed in the text's box by its alignment, each character's quad in visual order.
Vector2 PlaceLines(const std::vector<std::vector<Ch*>>& lines, const TextGenerationSettings& s, float scale,
                   std::vector<UIVertex>& verts_, std::vector<UILineInfo>& lines_,
                   std::vector<std::shared_ptr<Texture2D>>& pages) {
  // A text draws from one or two pages: a short search beats a map.
  auto pageOf = [&pages](const std::shared_ptr<Texture2D>& t) {
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i] == t) return static_cast<int>(i);
    pages.push_back(t);
    return static_cast<int>(pages.size() - 1);
  };
  const FontMetrics fm = FontLibrary::Get().Metrics(s.font.get(), std::max(1, static_cast<int>(std::lround(s.fontSize * scale))),
                                                    static_cast<int>(s.fontStyle));
  const float lineH = fm.lineSkip / scale * s.lineSpacing;
  const float ascent = fm.ascent / scale;
  size_t shown = lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && s.generationExtents.y > 0) {
    size_t fit = static_cast<size_t>(std::floor((s.generationExtents.y + 0.01f) / std::max(lineH, 0.001f)));
    shown = std::clamp<size_t>(fit, 1, lines.size());
  }
  const float blockH = lineH * static_cast<float>(shown);
  float maxLineW = 0;
  for (size_t i = 0; i < shown; ++i) maxLineW = std::max(maxLineW, LineWidth(lines[i]));

  const Vector2 ext = s.generationExtents;
  const float left = -s.pivot.x * ext.x, bottom = -s.pivot.y * ext.y, top = bottom + ext.y;
  const int a = static_cast<int>(s.textAnchor);
  const int col = a % 3, row = a / 3;
  float y0 = row == 0 ? top : row == 1 ? bottom + (ext.y + blockH) / 2 : bottom + blockH;
  // Empty quads of hidden characters sit at the start of the text; a page of -1 marks a quad that
  // no glyph inks, until the end below gives it a neighbour's.
  for (UIVertex& v : verts_) {
    v.position = {left, y0, 0};
    v.texturePage = -1;
  }
  for (size_t li = 0; li < shown; ++li) {
    std::vector<Ch*> vis = Visual(lines[li]);
    float w = LineWidth(lines[li]);
    // A right-to-left paragraph starts at the right: a template aligned to the start means that.
    const int lineCol = col == 0 && !lines[li].empty() && lines[li].front()->rtlParagraph ? 2 : col;
    float x = lineCol == 0 ? left : lineCol == 1 ? left + (ext.x - w) / 2 : left + ext.x - w;
    float baseline = y0 - static_cast<float>(li) * lineH - ascent - (lineH - fm.lineSkip / scale) / 2;
    UILineInfo info;
    info.startCharIdx = lines[li].empty() ? 0 : lines[li].front()->index;
    info.height = lineH;
    info.topY = y0 - static_cast<float>(li) * lineH;
    lines_.push_back(info);
    // The spaces that end the line take no room: the width above leaves them out, and in a
    // right-to-left line they would otherwise push the text past the right edge.
    const Ch* firstTrailing = nullptr;
    for (auto it = lines[li].rbegin(); it != lines[li].rend() && IsSpace((*it)->cp); ++it) firstTrailing = *it;
    auto trailing = [&](const Ch* c) {
      return firstTrailing && c->index >= firstTrailing->index && IsSpace(c->cp);
    };
    for (Ch* c : vis) {
      size_t b = static_cast<size_t>(c->index) * 4;
      const GlyphInfo* g = c->hasGlyph ? &c->glyph : nullptr;
      if (g && g->found && g->u1 > g->u0 && g->page) {
        Color col = g->colored ? Color{1, 1, 1, s.color.a} : (c->hasColor ? c->color : s.color);
        float gx0 = x + g->minX / scale, gx1 = x + g->maxX / scale;
        float gy0 = baseline + g->minY / scale, gy1 = baseline + g->maxY / scale;
        const int page = pageOf(g->page);
        verts_[b + 0] = {{gx0, gy0, 0}, col, {g->u0, g->v0}, page};
        verts_[b + 1] = {{gx0, gy1, 0}, col, {g->u0, g->v1}, page};
        verts_[b + 2] = {{gx1, gy1, 0}, col, {g->u1, g->v1}, page};
        verts_[b + 3] = {{gx1, gy0, 0}, col, {g->u1, g->v0}, page};
      } else {
        for (int k = 0; k < 4; ++k) verts_[b + static_cast<size_t>(k)].position = {x, baseline, 0};
      }
      if (!trailing(c)) x += c->advance;
    }
  }
  // Empty quads draw nothing; on the page of the glyph before them they keep a text's quads of one
  // page in one run for the renderer.
  const size_t quads = verts_.size() / 4;
  int page = 0;
  for (size_t q = 0; q < quads; ++q)
    if (verts_[q * 4].texturePage >= 0) {
      page = verts_[q * 4].texturePage;
      break;
    }
  for (size_t q = 0; q < quads; ++q) {
    if (verts_[q * 4].texturePage >= 0) {
      page = verts_[q * 4].texturePage;
      continue;
    }
    for (size_t k = 0; k < 4; ++k) verts_[q * 4 + k].texturePage = page;
  }
  return {maxLineW, blockH};
}

}  // namespace

void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
  verts_.clear();
  lines_.clear();
  pages_.clear();
  const std::u16string u = ToUtf16(text);
  verts_.assign((u.size() + 1) * 4, UIVertex{});
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1;

  std::vector<Ch> chars = ResolveCharacters(u, s);
  missing_ = ShapeCharacters(chars, s, scale);
  std::vector<bool> breakBefore, ruleBefore;
  BreakPositions(u, chars, breakBefore, ruleBefore);
  const float maxW = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.generationExtents.x > 0
                         ? s.generationExtents.x
                         : std::numeric_limits<float>::max();
  const std::vector<std::vector<Ch*>> lines = WrapLines(chars, breakBefore, ruleBefore, maxW);
  size_ = PlaceLines(lines, s, scale, verts_, lines_, pages_);
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& s) {
  TextGenerationSettings t = s;
  t.horizontalOverflow = HorizontalWrapMode::Overflow;
  t.verticalOverflow = VerticalWrapMode::Overflow;
  t.generationExtents = {0, 0};
  Populate(text, t);
  return size_.x;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& s) {
  TextGenerationSettings t = s;
  t.verticalOverflow = VerticalWrapMode::Overflow;
  t.generationExtents.y = 0;
  Populate(text, t);
  return size_.y;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = font_;
  s.fontSize = fontSize_;
  s.fontStyle = fontStyle_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.textAnchor = alignment_;
  s.horizontalOverflow = hOverflow_;
  s.verticalOverflow = vOverflow_;
  s.generationExtents = extents;
  if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
  s.color = color_;
  s.scaleFactor = canvasScale();
  return s;
}

TextGenerator& Text::cachedTextGenerator() {
  mesh();
  return generator_;
}

std::shared_ptr<Texture2D> Text::mainTexture() const { return meshPages_.empty() ? nullptr : meshPages_.front(); }

std::shared_ptr<Texture2D> Text::pageTexture(int page) const {
  return page >= 0 && static_cast<size_t>(page) < meshPages_.size() ? meshPages_[static_cast<size_t>(page)] : nullptr;
}

bool Text::NeedsRebuild() const { return builtGeneration_ != FontLibrary::Get().generation(); }

void Text::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  builtGeneration_ = FontLibrary::Get().generation();
  generator_.Populate(text_, GetGenerationSettings(r.size()));
  KeepGlyphPages(generator_);
  const auto& v = generator_.verts();
  // The trailing quad marks the end of the text and is not drawn.
  for (size_t i = 0; i + 4 < v.size() + 0 && i + 8 <= v.size(); i += 4) {
    UIVertex q[4] = {v[i], v[i + 1], v[i + 2], v[i + 3]};
    vh.AddUIVertexQuad(q);
  }
}

Vector2 Text::PreferredSize() const {
  RectTransform* rt = rectTransform();
  float w = rt ? rt->rect().width : 0;
  std::string key = text_ + '\x1f' + std::to_string(fontSize_) + '|' + std::to_string(static_cast<int>(fontStyle_)) + '|' +
                    std::to_string(lineSpacing_) + '|' + std::to_string(w) + '|' + std::to_string(canvasScale()) + '|' +
                    (font_ ? font_->name + font_->path : std::string());
  if (key != prefKey_) {
    TextGenerator gen;
    TextGenerationSettings s = GetGenerationSettings({w, 0});
    prefSize_.x = gen.GetPreferredWidth(text_, s);
    prefSize_.y = gen.GetPreferredHeight(text_, s);
    prefKey_ = key;
  }
  return prefSize_;
}

float Text::preferredWidth() const { return PreferredSize().x; }
float Text::preferredHeight() const { return PreferredSize().y; }

}  // namespace engine
