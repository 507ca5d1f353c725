#pragma once
// Texts: rich-text colour tags, wrapping, alignment, right-to-left Arabic, Devanagari and Thai shaped
// into glyph clusters, and one quad per UTF-16 code unit so vertex effects can find each character's
// quad by its index.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool richText = true;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::white();
  float scaleFactor = 1;  // screen pixels per text unit, for crisp glyphs
};

struct UILineInfo {
  int startCharIdx = 0;  // UTF-16 index
  float height = 0;
  float topY = 0;
};

class TextGenerator {
 public:
  // Lays the text out; the vertices are 4 per UTF-16 code unit (tags, spaces and hidden characters as
  // empty quads; a shaped cluster's whole ink on its first unit, empty quads on the rest) plus one
  // trailing empty quad.
  void Populate(const std::string& text, const TextGenerationSettings& s);
  float GetPreferredWidth(const std::string& text, const TextGenerationSettings& s);
  float GetPreferredHeight(const std::string& text, const TextGenerationSettings& s);
  const std::vector<UIVertex>& verts() const { return verts_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  int characterCount() const { return static_cast<int>(verts_.size() / 4); }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Code points no font of the chain has (for checks of translations).
  int missingGlyphs() const { return missing_; }
  // Width and height of the laid-out text.
  Vector2 size() const { return size_; }
  // The atlas pages the glyph quads sample, by their vertices' texturePage.
  const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<std::shared_ptr<Texture2D>> pages_;
  std::vector<UILineInfo> lines_;
  int missing_ = 0;
  Vector2 size_;
};

class Text : public MaskableGraphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void set_text(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    SetVerticesDirty();
  }
  const std::shared_ptr<Font>& font() const { return font_; }
  void set_font(std::shared_ptr<Font> f) { font_ = std::move(f); SetVerticesDirty(); }
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s) { fontSize_ = s; SetVerticesDirty(); }
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle s) { fontStyle_ = s; SetVerticesDirty(); }
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a) { alignment_ = a; SetVerticesDirty(); }
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float l) { lineSpacing_ = l; SetVerticesDirty(); }
  bool supportRichText() const { return richText_; }
  void set_supportRichText(bool r) { richText_ = r; SetVerticesDirty(); }
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void set_horizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; SetVerticesDirty(); }
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void set_verticalOverflow(VerticalWrapMode m) { vOverflow_ = m; SetVerticesDirty(); }
  // Kept for templates; texts always draw at their font size.
  bool resizeTextForBestFit() const { return bestFit_; }
  void set_resizeTextForBestFit(bool b) { bestFit_ = b; }

  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  TextGenerator& cachedTextGenerator();
  std::shared_ptr<Texture2D> mainTexture() const override;
  std::shared_ptr<Texture2D> pageTexture(int page) const override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool NeedsRebuild() const override;
  // Keeps the pages of what `gen` laid out last, for the mesh built from it.
  void KeepGlyphPages(const TextGenerator& gen) { meshPages_ = gen.pages(); }

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  bool richText_ = true;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  TextGenerator generator_;
  // The glyph pages of the built mesh, held for as long as the mesh draws from them.
  std::vector<std::shared_ptr<Texture2D>> meshPages_;
  uint64_t builtGeneration_ = 0;
  mutable std::string prefKey_;
  mutable Vector2 prefSize_;
  Vector2 PreferredSize() const;
};

}  // namespace engine
