// assetgen: paints every picture, packs the sprite atlases and synthesises the sounds listed in
// manifest.json into the build's folder of generated resources. The same manifest and the same
// Debian fonts give byte-identical files; files whose bytes did not change are left untouched.
//
//   assetgen --manifest tools/assetgen/manifest.json --out build/generated
//            [--sheet contact_sheet.png] [--board sample_board.png]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Fonts.h"
#include "Manifest.h"
#include "Pictures.h"
#include "Raster.h"
#include "Sounds.h"

using namespace assetgen;

namespace {

// One contact sheet entry: a picture together with the path written beneath it.
struct Shown {
  std::string label;
  Image image;
};

// The json type keeps object keys sorted, so equal content gives equal bytes, which the
// unchanged-file check relies on.
std::vector<uint8_t> JsonBytes(const nlohmann::json& j) {
  std::string s = j.dump(1) + "\n";
  return {s.begin(), s.end()};
}

// A sprite without a border is written as four zeros, so the field has the same form for each
// sprite in an atlas.
nlohmann::json BorderJson(const std::optional<std::array<int, 4>>& b) {
  return b ? nlohmann::json::array({(*b)[0], (*b)[1], (*b)[2], (*b)[3]}) : nlohmann::json::array({0, 0, 0, 0});
}

// Shelf packing in manifest order: simple, stable, and good enough for a handful of sprites.
struct Packed {
  Image sheet;
  // Each rect is x, y, width, height in sheet pixels, at the same index as the picture it belongs
  // to.
  std::vector<std::array<int, 4>> rects;
};

// Places are worked out first because the sheet's size is known only after the last sprite; the
// drawing follows in a second pass.
Packed Pack(const std::vector<Picture>& pics) {
  const int pad = 2, maxW = 1024;
  std::vector<std::array<int, 4>> rects;
  int x = pad, y = pad, rowH = 0, w = 0;
  for (const auto& p : pics) {
    // A row breaks when the sprite and its right margin would pass 1024. Widths of 500, 500 and
    // 100 put x at 2, 504 and 1006; since 1006 + 100 + 2 is 1108, the third starts a new row. The
    // second condition lets an oversized sprite stay at the start of a row and widen the sheet.
    if (x + p.image.w() + pad > maxW && x > pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    rects.push_back({x, y, p.image.w(), p.image.h()});
    x += p.image.w() + pad;
    rowH = std::max(rowH, p.image.h());
    // x already includes the gap after the sprite, so the widest row keeps its right margin.
    w = std::max(w, x);
  }
  // The lower bounds give an empty list a valid image, one pixel wide.
  Packed out{Image(std::max(w, 1), std::max(y + rowH + pad, 1)), rects};
  for (size_t i = 0; i < pics.size(); ++i)
    out.sheet.Draw(pics[i].image, static_cast<float>(rects[i][0]), static_cast<float>(rects[i][1]),
                   static_cast<float>(rects[i][2]), static_cast<float>(rects[i][3]));
  return out;
}

// Light squares of 10 pixels, drawn behind thumbnails so that transparent parts can be told from
// white ones.
Image Checker(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = ((x / 10 + y / 10) % 2) ? RGBA{0.86f, 0.87f, 0.9f, 1} : RGBA{0.95f, 0.95f, 0.97f, 1};
  return img;
}

Image ContactSheet(const std::vector<Shown>& items, Fonts& fonts, int cols = 16) {
  const int cell = 132, thumb = 112, labelH = 30;
  // Rounds up, so a part-filled row still gets its space: 17 items in 16 columns need 2 rows.
  int rows = static_cast<int>((items.size() + cols - 1) / cols);
  Image sheet(cols * cell, rows * (cell + labelH));
  sheet.Clear({1, 1, 1, 1});
  Image check = Checker(thumb, thumb);
  for (size_t i = 0; i < items.size(); ++i) {
    int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + labelH);
    sheet.Draw(check, cx + 10.0f, cy + 10.0f, thumb, thumb);
    const Image& img = items[i].image;
    // Large pictures shrink to fit and small ones keep their size. A 224 by 112 picture gets scale
    // 0.5, becomes 112 by 56 and is centred with 28 pixels above and below.
    float s = std::min(1.0f, std::min(static_cast<float>(thumb) / img.w(), static_cast<float>(thumb) / img.h()));
    float w = img.w() * s, h = img.h() * s;
    sheet.Draw(img, cx + 10 + (thumb - w) / 2, cy + 10 + (thumb - h) / 2, w, h);
    // Long paths go on two lines, split at the last slash.
    std::string a = items[i].label, b;
    if (a.size() > 22) {
      // The search starts one before the last character, so a slash at the very end does not count
      // as the split and leave the second line empty.
      size_t cut = a.rfind('/', a.size() - 2);
      if (cut != std::string::npos) {
        b = a.substr(cut + 1);
        a = a.substr(0, cut + 1);
      }
    }
    int line = 0;
    for (const std::string& t : {a, b}) {
      if (t.empty()) continue;
      Image label = fonts.Text("label", 0, 11, t, {0.15f, 0.15f, 0.2f, 1});
      // A label wider than the cell is shrunk to leave 2 pixels on each side. The max avoids
      // dividing by a zero width.
      float ls = std::min(1.0f, (cell - 4.0f) / std::max(1, label.w()));
      sheet.Draw(label, cx + (cell - label.w() * ls) / 2, cy + thumb + 12.0f + line * 13, label.w() * ls, label.h() * ls);
      ++line;
    }
  }
  return sheet;
}

// Every group's twenty tiles laid out as a small board over its own background, at about the
// size a phone shows them, with a covered tile, a stacked tile and the three special tiles.
Image SampleBoard(Painter& painter, Fonts& fonts) {
  const int cw = 375, ch = 500, cols = 3;
  int groups = painter.groupCount();
  int rows = (groups + cols - 1) / cols;
  Image out(cw * cols, ch * rows);
  Image cover = painter.Cover();
  for (int g = 1; g <= groups; ++g) {
    // Groups count from 1 but grid places from 0: group 5 lands in column 1, row 1, at (375, 500).
    int ox = ((g - 1) % cols) * cw, oy = ((g - 1) / cols) * ch;
    Image bg = painter.ThemeBackground(g, cw, ch);
    const float tw = 62, th = 68;
    for (int k = 1; k <= 20; ++k) {
      // Twenty tiles fill four rows of five: tile 7 has c = 1 and r = 1, so it is drawn at (84,
      // 116).
      int c = (k - 1) % 5, r = (k - 1) / 5;
      float x = 14 + c * 70.0f, y = 40 + r * 76.0f;
      bg.Draw(painter.Tile(g, k), x, y, tw, th);
    }
    // Second layer: tiles half over two first-layer tiles, which the cover mark darkens.
    float y2 = 40 + 4 * 76.0f + 4;
    bg.Draw(painter.Tile(g, 1), 14, y2, tw, th);
    bg.Draw(painter.Tile(g, 8), 84, y2, tw, th);
    // The covers go on after their two tiles and before tile 15, so the upper tile stays bright
    // while those under it are darkened.
    bg.Draw(cover, 14, y2, tw, th);
    bg.Draw(cover, 84, y2, tw, th);
    bg.Draw(painter.Tile(g, 15), 49, y2 + 30, tw, th);
    for (int i = 0; i < 3; ++i) bg.Draw(painter.Special(1000 + i), 164 + i * 68.0f, y2 + 14, tw, th);
    Image title = fonts.Text("latin", 0, 18, "group " + std::to_string(g) + ": " + painter.GroupName(g), {1, 1, 1, 1}, 2,
                             {0.2f, 0.2f, 0.3f, 1});
    bg.Draw(title, 14, 8, static_cast<float>(title.w()), static_cast<float>(title.h()));
    out.Draw(bg, static_cast<float>(ox), static_cast<float>(oy), cw, ch);
    out.StrokeRoundRect(ox + 1.0f, oy + 1.0f, cw - 2.0f, ch - 2.0f, 4, 2, Solid({1, 1, 1, 1}));
  }
  return out;
}

}  // namespace

// Returns 2 for a bad command line and 1 when setup or any item fails. A failed item does not stop
// the run, so one pass reports problems in several items.
int main(int argc, char** argv) {
  std::string manifestFile, outDir, sheetFile, boardFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it. At the end of the line it gives an empty
    // string, so a trailing --out ends in the usage message and a trailing --sheet counts as not
    // asked for.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--manifest") manifestFile = next();
    else if (a == "--out") outDir = next();
    else if (a == "--sheet") sheetFile = next();
    else if (a == "--board") boardFile = next();
    else {
      std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (manifestFile.empty() || outDir.empty()) {
    std::fprintf(stderr, "usage: assetgen --manifest FILE --out DIR [--sheet FILE.png] [--board FILE.png]\n");
    return 2;
  }
  std::string error;
  auto manifest = LoadManifest(manifestFile, &error);
  if (!manifest) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }
  // No subsystem is requested, so the tool does not ask SDL for a display or an audio device.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "assetgen: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  int written = 0, kept = 0;
  // `changed` is read after the write: argument order would not promise that for a plain bool.
  auto note = [&](bool ok, const bool* changed, const std::string& file) {
    // A failed write counts as neither written nor unchanged, and nothing later sets status back
    // to 0.
    if (!ok) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
      status = 1;
    } else if (*changed) {
      ++written;
    } else {
      ++kept;
    }
  };
  {
    // The enclosing block ends the lives of fonts and painter before TTF_Quit and SDL_Quit run.
    // The painter is built from fonts, so it is declared second and destroyed first.
    Fonts fonts(manifest->raw.contains("fonts") ? manifest->raw["fonts"] : nlohmann::json::object());
    Painter painter(*manifest, fonts);
    std::vector<Shown> shown;
    bool wantSheet = !sheetFile.empty();

    for (const auto& item : manifest->pictures) {
      Picture pic = painter.Make(item, &error);
      // A width of zero is how a picture that could not be painted is recognised.
      if (pic.image.w() == 0) {
        std::fprintf(stderr, "assetgen: %s\n", error.empty() ? ("nothing painted for " + item.path).c_str() : error.c_str());
        status = 1;
        continue;
      }
      std::string file = outDir + "/" + item.path + ".png";
      bool changed = false;
      note(SavePng(pic.image, file, &changed), &changed, file);
      // Single pictures get a JSON file beside them only when they have a border.
      if (pic.border) {
        nlohmann::json side{{"border", BorderJson(pic.border)}, {"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 100}};
        note(WriteIfChanged(file + ".json", JsonBytes(side), &changed), &changed, file + ".json");
      }
      // Moving the image comes last because SavePng above still needs its pixels. Without a sheet
      // the image is simply dropped, which keeps memory low.
      if (wantSheet) shown.push_back({item.path, std::move(pic.image)});
    }

    for (const auto& atlas : manifest->atlases) {
      std::vector<Picture> pics;
      for (const auto& s : atlas.sprites) {
        Picture pic = painter.Make(s, &error);
        if (pic.image.w() == 0) {
          std::fprintf(stderr, "assetgen: atlas %s: %s\n", atlas.path.c_str(), error.c_str());
          status = 1;
          pic.image = Image(4, 4);
        }
        pics.push_back(std::move(pic));
      }
      Packed packed = Pack(pics);
      nlohmann::json list = nlohmann::json::array();
      for (size_t i = 0; i < pics.size(); ++i) {
        const auto& r = packed.rects[i];
        list.push_back({{"name", atlas.sprites[i].path},
                        {"rect", {r[0], r[1], r[2], r[3]}},
                        {"pivot", {0.5, 0.5}},
                        {"border", BorderJson(pics[i].border)}});
        // Pack has already copied the pixels into the sheet, so the image can be given away here.
        if (wantSheet) shown.push_back({atlas.path + "#" + atlas.sprites[i].path, std::move(pics[i].image)});
      }
      std::string file = outDir + "/" + atlas.path + ".png";
      bool changed = false;
      note(SavePng(packed.sheet, file, &changed), &changed, file);
      nlohmann::json side{{"sprites", list}, {"pixelsPerUnit", 100}};
      note(WriteIfChanged(file + ".json", JsonBytes(side), &changed), &changed, file + ".json");
    }

    for (const auto& item : manifest->sounds) {
      auto samples = MakeSound(item, &error);
      // An empty result means that the recipe failed; no file is written for it.
      if (samples.empty()) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        status = 1;
        continue;
      }
      std::string file = outDir + "/" + item.path + ".wav";
      bool changed = false;
      note(WriteIfChanged(file, EncodeWav(samples), &changed), &changed, file);
    }

    if (!fonts.ok()) {
      std::fprintf(stderr, "assetgen: %s\n", fonts.error().c_str());
      status = 1;
    }
    if (wantSheet) {
      bool changed = false;
      // The full sheet must be drawn before the pages, which move the images out of shown.
      note(SavePng(ContactSheet(shown, fonts), sheetFile, &changed), &changed, sheetFile);
      // The whole sheet is too large to read at once; pages of 96 show each picture at full cell size.
      std::string stem = sheetFile.size() > 4 ? sheetFile.substr(0, sheetFile.size() - 4) : sheetFile;
      // The name loses its last four characters and gains a page number, so sheet.png leads to
      // sheet_1.png. With 200 pictures the pages hold 96, 96 and 8, and a full page has 8 rows of
      // 12.
      for (size_t first = 0, page = 1; first < shown.size(); first += 96, ++page) {
        std::vector<Shown> part(std::make_move_iterator(shown.begin() + static_cast<ptrdiff_t>(first)),
                                std::make_move_iterator(shown.begin() + static_cast<ptrdiff_t>(std::min(shown.size(), first + 96))));
        std::string f = stem + "_" + std::to_string(page) + ".png";
        note(SavePng(ContactSheet(part, fonts, 12), f, &changed), &changed, f);
      }
    }
    if (!boardFile.empty()) {
      bool changed = false;
      note(SavePng(SampleBoard(painter, fonts), boardFile, &changed), &changed, boardFile);
    }
  }
  TTF_Quit();
  SDL_Quit();
  std::printf("assetgen: %d files written, %d unchanged\n", written, kept);
  return status;
}
