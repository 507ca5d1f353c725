#pragma once
// Glyphs for every language of the game: a chain of font files tried in order, glyphs rasterised once
// per size into atlas pages that texts sample from. The first page is small and a new one is added
// when it is full, so a screen with a few words keeps a few words' worth of pixels; a glyph never
// moves once packed, and each glyph names its page's texture, so texts laid out before a new page
// came still draw right in the same frame. Scripts whose letters change shape and place with their
// neighbours (Devanagari, Thai) are shaped into glyph clusters instead.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct GlyphInfo {
  bool found = false;   // some font of the chain has it
  bool colored = false;  // drawn in its own colours (emoji)
  // Metrics in pixels at the requested size; y up from the baseline.
  float minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // Rect in uv of its page, v from the bottom; empty for blank glyphs.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // The atlas page holding its pixels (none for blank glyphs); held, so a copy keeps drawing right
  // even after the library started over with fresh pages.
  std::shared_ptr<Texture2D> page;
};

// One glyph cluster of a shaped run: the characters that are drawn as one piece (a conjunct with its
// vowel signs, a Thai consonant with its stacked marks), its glyphs composed into one atlas image.
struct ShapedCluster {
  int first = 0;      // index of its first code point in the run
  int count = 0;      // code points it covers
  float advance = 0;  // pixels
  GlyphInfo glyph;
};

struct FontMetrics {
  float ascent = 0, descent = 0, lineSkip = 0;  // pixels
};

class FontLibrary {
 public:
  static FontLibrary& Get();
  ~FontLibrary();

  // The files tried for a font: its own file (names the game uses map to installed files), its
  // fallbacks, then the chain that covers every language of the game.
  std::vector<std::string> ChainFor(const Font* font) const;
  // The installed file a font name or file name stands for; the name itself when it is a path.
  std::string Resolve(const std::string& nameOrFile) const;

  const GlyphInfo& Glyph(const Font* font, char32_t cp, int pixelSize, int style);
  // Shapes a run of one script with the first font of the chain that has every character of it;
  // false when none has, and the caller draws the characters one by one.
  bool ShapeRun(const Font* font, const std::u32string& run, int pixelSize, int style, std::vector<ShapedCluster>& out);
  FontMetrics Metrics(const Font* font, int pixelSize, int style);
  // The pages glyphs are packed into now, oldest first.
  const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }
  // Bumped when the pages were dropped to start over; texts rebuild their quads.
  uint64_t generation() const { return generation_; }
  // Side of a page; a glyph too large for one gets a page of its own size.
  static constexpr int kPageSize = 512;
  // The pixels all pages may take together before the library starts over.
  static constexpr long long kPagePixelBudget = 2048LL * 2048LL;

 private:
  FontLibrary();
  TTF_Font* Open(const std::string& file, int size, int style);
  GlyphInfo Rasterise(const std::vector<std::string>& chain, char32_t cp, int pixelSize, int style);
  // A place for a w x h image on the current page, or on a new one; false when none can be had.
  bool Pack(int w, int h, int& x, int& y);
  void AddPage(int minW, int minH);
  void ClearAtlas();

  struct Shaping;  // FreeType faces and HarfBuzz fonts by file and size
  // Puts a white image with the given coverage (w * h bytes) into the atlas; false when it cannot fit.
  bool UploadCoverage(int w, int h, const std::vector<uint8_t>& coverage, int& x, int& y);

  // The phases of shaping a run: the font file that has every letter of it (a real bold cut where
  // there is one, else synthBold says to embolden), each glyph of a cluster rendered at its shaped
  // place, and the cluster's glyphs merged into one atlas image.
  struct PlacedGlyph {
    unsigned id;
    long x, y;  // 26.6 pixels from the cluster's pen start
  };
  struct Coverage {
    int left = 0, top = 0, w = 0, h = 0;  // top is up from the baseline
    std::vector<uint8_t> alpha;
  };
  std::string ShapingFile(const Font* font, const std::u32string& run, int px, int style, bool& synthBold);
  std::vector<Coverage> RenderCluster(const std::string& file, int px, int style, bool synthBold,
                                      const std::vector<PlacedGlyph>& glyphs);
  GlyphInfo MergeCluster(const std::vector<Coverage>& parts, float advance);

  bool ttfReady_ = false;
  std::unique_ptr<Shaping> shaping_;
  std::map<std::string, GlyphInfo> clusters_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, char32_t, int, int>, GlyphInfo> glyphs_;
  std::vector<std::shared_ptr<Texture2D>> pages_;
  long long pagePixels_ = 0;
  // The shelf being filled on the last page.
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace engine
