/*
 * Finds resources by path under an ordered list of root folders, whatever the letter case and with
 * or without an extension, and decodes them with the loader registered for the wanted C++ type. A
 * load runs through LoadAny, ReadAndDecode and Resolve, and the first lookup walks the roots to
 * build the index. Results stay in cache_, except large pictures, which are held only weakly in
 * heldElsewhere_. Asynchronous requests wait in pending_ until Poll, hooked into the update phase,
 * sends them through the same LoadAny. Changing the roots rebuilds the index and drops both
 * caches.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/resources/InstallLayout.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/assets/PngReader.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Gives every path one shape: \UI\Main and /UI/Main both become UI/Main, as the index stores paths
// relative to a root.
std::string Normalise(std::string p) {
  std::replace(p.begin(), p.end(), '\\', '/');
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  return p;
}

// Splits "dir/name.ext" into ("dir/name", ".ext"); a dot inside a folder name or at the start of the
// file name is not an extension.
std::pair<std::string, std::string> SplitExt(const std::string& rel) {
  size_t slash = rel.find_last_of('/');
  size_t dot = rel.find_last_of('.');
  // So x.tar.gz splits into x.tar and .gz, while a.b/c and ui/.hidden keep their whole name and
  // get an empty extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    return {rel, ""};
  return {rel.substr(0, dot), rel.substr(dot)};
}

// Opens at the end so that tellg gives the size. An empty file yields an empty vector; only a file
// that cannot be opened or measured yields nullopt.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One read of the whole file; a file that changes size meanwhile is read as far as it goes.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::string StemName(const std::string& path) {
  std::string p = Normalise(path);
  size_t slash = p.find_last_of('/');
  std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
  return SplitExt(base).first;
}

std::shared_ptr<Texture2D> DecodePngFile(const std::string& file, const std::string& name) {
  auto bytes = ReadFile(file);
  if (!bytes) {
    Debug::LogError("cannot read picture " + file);
    return nullptr;
  }
  std::string error;
  auto tex = DecodePng(bytes->data(), bytes->size(), name, error);
  if (!tex) Debug::LogError("cannot decode picture " + file + ": " + error);
  return tex;
}

// A sprite's own pixels reach this far past its rect, so filtering at its edges reads what it
// would read in the whole atlas.
constexpr int kCutMargin = 2;

// The settings file is named after the whole picture name plus .json, as in hero.png.json. A
// missing file is silent, bad JSON is logged, and both give nullopt so that callers fall back to
// their defaults.
std::optional<nlohmann::json> ReadSidecar(const std::string& file) {
  std::string side = file + ".json";
  std::error_code ec;
  if (!fs::exists(side, ec)) return std::nullopt;
  auto bytes = ReadFile(side);
  if (!bytes) return std::nullopt;
  try {
    return nlohmann::json::parse(bytes->begin(), bytes->end());
  } catch (const std::exception& e) {
    Debug::LogError("bad picture settings " + side + ": " + e.what());
    return std::nullopt;
  }
}

float Num(const nlohmann::json& j, size_t i, float def) {
  return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : def;
}

const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

}  // namespace

// Decodes a sprite's cut-out the first time it is asked for and stores it in the shared sprite, so
// later calls return it at once. With duplicate names the first wins. If decoding fails the sprite
// still comes back, without a texture, and the next call tries again.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
  for (size_t i = 0; i < sprites.size(); ++i) {
    const std::shared_ptr<Sprite>& s = sprites[i];
    if (!s || s->name != spriteName) continue;
    if (!s->texture && file && i < cuts.size()) {
      const PixelBox box{cuts[i][0], cuts[i][1], cuts[i][2], cuts[i][3]};
      std::string error;
      s->texture = DecodePng(file->data(), file->size(), name + "/" + spriteName, error, &box);
      if (!s->texture) Debug::LogError("sprite atlas " + name + ": cannot decode " + spriteName + ": " + error);
    }
    return s;
  }
  return nullptr;
}

ResourceStore& ResourceStore::Get() {
  static ResourceStore store;
  return store;
}

// Resources come before generated, so a file present in both is taken from resources.
ResourceStore::ResourceStore()
    : ResourceStore(std::vector<std::string>{DefaultResourceRoots().resources, DefaultResourceRoots().generated}) {}

ResourceStore::ResourceStore(std::vector<std::string> roots) : roots_(std::move(roots)) { RegisterBuiltins(); }

// The extra folder sits at the front, where its files win over the same paths in other roots. A
// previous one is taken out first, and an empty dir only removes it. A missing folder is reported
// but still listed; the index walk passes over it.
void ResourceStore::SetExtraRoot(const std::string& dir) {
  if (!extraRoot_.empty() && !roots_.empty() && roots_.front() == extraRoot_) roots_.erase(roots_.begin());
  extraRoot_ = dir;
  if (!dir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) Debug::LogError("resource folder not found: " + dir);
    roots_.insert(roots_.begin(), dir);
  }
  Rebuild();
}

void ResourceStore::SetRoots(std::vector<std::string> roots) {
  roots_ = std::move(roots);
  // Forgotten so that a later SetExtraRoot does not take a root out of the new list.
  extraRoot_.clear();
  Rebuild();
}

// Cached objects go as well, since a path may now lead to another file. Objects already handed out
// live on with their holders.
void ResourceStore::Rebuild() {
  indexed_ = false;
  cache_.clear();
  heldElsewhere_.clear();
  IndexIfNeeded();
}

void ResourceStore::IndexIfNeeded() const {
  if (indexed_) return;
  indexed_ = true;
  index_.clear();
  clashes_.clear();
  // Lower-cased full relative path -> spelling first seen; the same spelling in a later root is
  // shadowed, a different spelling is a clash.
  std::map<std::string, std::string> spelled;
  for (const auto& root : roots_) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    // Directory order is not defined, so sorting makes the first spelling seen, and with it the
    // winner, the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      // The walk spells every path from the root, so the relative part is plain text; a
      // canonicalising relative() would resolve links for each of the thousands of files.
      std::string rel = Normalise(fs::path(file).lexically_relative(root).generic_string());
      std::string low = AsciiLower(rel);
      auto [known, fresh] = spelled.emplace(low, rel);
      // Either way the first file stays: UI/Hero.png in the first root hides ui/hero.png in the
      // second, and the difference in case is logged as a clash.
      if (!fresh) {
        if (known->second != rel) {
          clashes_.push_back(known->second + " | " + rel);
          Logger::Get().Log(LogLevel::Error,
                            "resources differ only in letter case: " + known->second + " and " + rel);
        }
        continue;
      }
      auto [stem, ext] = SplitExt(low);
      index_[stem].push_back(Entry{file, rel, ext});
    }
  }
}

std::optional<std::string> ResourceStore::Resolve(const std::string& path,
                                                  const std::vector<std::string>& extensions) const {
  IndexIfNeeded();
  std::string low = AsciiLower(Normalise(path));
  auto pick = [&](const std::vector<Entry>& entries) -> std::optional<std::string> {
    if (extensions.empty()) return entries.front().file;
    // Extension order outweighs root order: a .txt in the last root beats a .json in the first
    // when .txt is listed earlier.
    for (const auto& want : extensions)
      for (const auto& e : entries)
        if (e.ext == AsciiLower(want)) return e.file;
    return std::nullopt;
  };
  // A path that already names its extension finds exactly that file.
  auto [stem, ext] = SplitExt(low);
  // Without this step hero.png would go straight to the lookup below, which finds the stem of
  // hero.png.json. When nothing matches, the path falls through, so level.1 can still find
  // level.1.txt.
  if (!ext.empty()) {
    if (auto it = index_.find(stem); it != index_.end())
      for (const auto& e : it->second)
        if (e.ext == ext) return e.file;
  }
  if (auto it = index_.find(low); it != index_.end()) return pick(it->second);
  return std::nullopt;
}

void ResourceStore::RegisterLoaderAny(std::type_index type, const std::string& typeName,
                                      std::vector<std::string> extensions, FileLoader fn) {
  loaders_[type] = Loader{typeName, std::move(extensions), std::move(fn)};
}

std::shared_ptr<void> ResourceStore::ReadAndDecode(const Loader& l, std::type_index type, const std::string& path,
                                                   bool logMiss) {
  auto file = Resolve(path, l.extensions);
  if (!file) {
    if (logMiss) Debug::LogWarning("resource not found: " + path + " (" + l.typeName + ")");
    return nullptr;
  }
  // Keyed by type and resolved file, so different spellings of a path share one object while a
  // picture's texture and sprite are kept apart.
  auto key = std::make_pair(type, *file);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // A large picture comes back only while somebody still holds it; an expired entry is removed and
  // the file is decoded again.
  if (auto it = heldElsewhere_.find(key); it != heldElsewhere_.end()) {
    if (std::shared_ptr<void> held = it->second.lock()) return held;
    heldElsewhere_.erase(it);
  }
  // A loader may come back in here, as the Sprite loader does through LoadTexture, and add entries
  // to the maps; no iterator from above is used afterwards.
  std::shared_ptr<void> obj = l.fn(*file, path);
  if (!obj) {
    if (logMiss) Debug::LogWarning("resource not loaded: " + path + " (" + l.typeName + ")");
    return nullptr;
  }
  // A background is several megabytes decoded (and as much again in the software back-end's copy);
  // kept for ever it would outlive the screen that showed it.
  const Texture2D* picture = nullptr;
  // The void pointer may only be cast back to the type it was loaded as. A sprite is measured by
  // its texture, since keeping the sprite would keep those pixels too.
  if (type == std::type_index(typeid(Texture2D))) picture = static_cast<const Texture2D*>(obj.get());
  if (type == std::type_index(typeid(Sprite))) picture = static_cast<const Sprite*>(obj.get())->texture.get();
  if (picture && picture->pixels().size() >= kLargePictureBytes)
    heldElsewhere_[key] = obj;
  else
    cache_[key] = obj;
  return obj;
}

// Fonts take their own way because LoadFont can also find the system file that stands in for
// arial. A type with no loader is an error, a missing file just a warning.
std::shared_ptr<void> ResourceStore::LoadAny(std::type_index type, const std::string& path) {
  if (type == std::type_index(typeid(Font))) return LoadFont(path);
  auto it = loaders_.find(type);
  if (it == loaders_.end()) {
    Debug::LogError(std::string("no loader for resource type ") + type.name() + ": " + path);
    return nullptr;
  }
  return ReadAndDecode(it->second, type, path, true);
}

std::shared_ptr<TextAsset> ResourceStore::LoadText(const std::string& path) { return Load<TextAsset>(path); }
std::shared_ptr<std::vector<uint8_t>> ResourceStore::LoadBytes(const std::string& path) {
  return Load<std::vector<uint8_t>>(path);
}
std::shared_ptr<Texture2D> ResourceStore::LoadTexture(const std::string& path) { return Load<Texture2D>(path); }
std::shared_ptr<Sprite> ResourceStore::LoadSprite(const std::string& path) { return Load<Sprite>(path); }
std::shared_ptr<SpriteAtlas> ResourceStore::LoadAtlas(const std::string& path) { return Load<SpriteAtlas>(path); }
std::shared_ptr<AudioClip> ResourceStore::LoadAudioClip(const std::string& path) { return Load<AudioClip>(path); }
// Only the font's path is recorded here; the file itself is not read. The key has the same form as
// in ReadAndDecode, so fonts are listed and swept like the rest.
std::shared_ptr<Font> ResourceStore::LoadFont(const std::string& path) {
  std::string file = FontFile(path);
  if (file.empty()) {
    Debug::LogWarning("resource not found: " + path + " (Font)");
    return nullptr;
  }
  auto key = std::make_pair(std::type_index(typeid(Font)), file);
  if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<Font>(it->second);
  auto f = std::make_shared<Font>();
  f->name = StemName(path);
  f->path = file;
  cache_[key] = f;
  return f;
}

std::string ResourceStore::FontFile(const std::string& name) const {
  std::string low = AsciiLower(Normalise(name));
  if (low == "arial" || low == "arial.ttf") {
    // The game's built-in font; Liberation Sans has the same metrics. A store copy wins.
    if (auto f = Resolve(name, {".ttf", ".otf"})) return *f;
    std::error_code ec;
    return fs::exists(kLiberationSans, ec) ? kLiberationSans : "";
  }
  if (auto f = Resolve(name, {".ttf", ".otf", ".ttc"})) return *f;
  return "";
}

void ResourceStore::RegisterBuiltins() {
  // Text: data files are often extension-less ("Data/t_Language"), so any file will do, plain
  // text extensions first.
  const std::vector<std::string> textExt = {".txt", ".json", ".bytes", ".xml", ".csv", "", ".lua", ".proto"};
  RegisterLoader<TextAsset>("TextAsset", textExt, [](const std::string& file, const std::string& path) {
    auto bytes = ReadFile(file);
    if (!bytes) return std::shared_ptr<TextAsset>();
    auto t = std::make_shared<TextAsset>();
    t->name = StemName(path);
    // The text is copied before the bytes are moved out, so the asset holds both.
    t->text.assign(bytes->begin(), bytes->end());
    t->bytes = std::move(*bytes);
    return t;
  });
  RegisterLoader<std::vector<uint8_t>>("bytes", textExt, [](const std::string& file, const std::string&) {
    auto bytes = ReadFile(file);
    return bytes ? std::make_shared<std::vector<uint8_t>>(std::move(*bytes)) : nullptr;
  });
  RegisterLoader<Texture2D>("Texture2D", {".png"}, [](const std::string& file, const std::string& path) {
    return DecodePngFile(file, StemName(path));
  });
  RegisterLoader<Sprite>("Sprite", {".png"}, [this](const std::string& file, const std::string& path) {
    // Loading through the store lets a sprite share its texture with a direct request for the same
    // picture.
    auto tex = LoadTexture(path);
    if (!tex) return std::shared_ptr<Sprite>();
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{};
    float ppu = 100;
    if (auto j = ReadSidecar(file)) {
      // Each number has its own default: a pivot of [0.2] becomes 0.2, 0.5.
      if (j->contains("pivot")) pivot = {Num((*j)["pivot"], 0, 0.5f), Num((*j)["pivot"], 1, 0.5f)};
      if (j->contains("border"))
        border = {Num((*j)["border"], 0, 0), Num((*j)["border"], 1, 0), Num((*j)["border"], 2, 0),
                  Num((*j)["border"], 3, 0)};
      if (j->contains("pixelsPerUnit") && (*j)["pixelsPerUnit"].is_number()) ppu = (*j)["pixelsPerUnit"].get<float>();
    }
    auto s = Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                            pivot, ppu, border);
    s->name = StemName(path);
    return s;
  });
  RegisterLoader<SpriteAtlas>("SpriteAtlas", {".png"}, [this](const std::string& file, const std::string& path) {
    auto j = ReadSidecar(file);
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = StemName(path);
    float ppu = 100;
    if (j && j->contains("pixelsPerUnit") && (*j)["pixelsPerUnit"].is_number()) ppu = (*j)["pixelsPerUnit"].get<float>();
    // Without a sprite list the whole picture becomes an atlas of one sprite, named after the file
    // and decoded at once.
    if (!j || !j->contains("sprites") || !(*j)["sprites"].is_array()) {
      auto tex = LoadTexture(path);
      if (!tex) return std::shared_ptr<SpriteAtlas>();
      atlas->texture = tex;
      atlas->width = tex->width();
      atlas->height = tex->height();
      auto s = Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                              {0.5f, 0.5f}, ppu);
      s->name = atlas->name;
      atlas->sprites.push_back(s);
      return atlas;
    }
    // With a list, only the size is read from the header. The compressed file is kept, and
    // GetSprite decodes each cut from it when needed.
    auto bytes = ReadFile(file);
    if (!bytes || !ReadPngSize(bytes->data(), bytes->size(), atlas->width, atlas->height)) {
      Debug::LogError("cannot decode picture " + file + ": not a PNG picture");
      return std::shared_ptr<SpriteAtlas>();
    }
    atlas->file = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    for (const auto& e : (*j)["sprites"]) {
      // Skipped before either list grows, so sprites and cuts stay in step.
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("rect")) {
        Debug::LogError("sprite atlas " + path + ": an entry without name or rect is skipped");
        continue;
      }
      const auto& r = e["rect"];
      // For a 256 x 256 picture, a rect of 10, 20, 30, 40 is cut from 8, 18 to 42, 62. Inside that
      // cut the sprite starts at x 10 - 8 = 2 and, from the bottom, y 62 - 20 - 40 = 2.
      float x = Num(r, 0, 0), y = Num(r, 1, 0), w = Num(r, 2, 0), h = Num(r, 3, 0);
      // The sprite's own pixels: its rect and a margin, within the picture.
      const int cx0 = std::clamp(static_cast<int>(std::floor(x)) - kCutMargin, 0, atlas->width);
      const int cy0 = std::clamp(static_cast<int>(std::floor(y)) - kCutMargin, 0, atlas->height);
      const int cx1 = std::clamp(static_cast<int>(std::ceil(x + w)) + kCutMargin, cx0, atlas->width);
      const int cy1 = std::clamp(static_cast<int>(std::ceil(y + h)) + kCutMargin, cy0, atlas->height);
      // Sidecar rects count from the top; sprite rects from the bottom of their texture.
      Rect rect{x - static_cast<float>(cx0), static_cast<float>(cy1) - y - h, w, h};
      Vector2 pivot{0.5f, 0.5f};
      if (e.contains("pivot")) pivot = {Num(e["pivot"], 0, 0.5f), Num(e["pivot"], 1, 0.5f)};
      Vector4 border{};
      if (e.contains("border"))
        border = {Num(e["border"], 0, 0), Num(e["border"], 1, 0), Num(e["border"], 2, 0), Num(e["border"], 3, 0)};
      auto s = Sprite::Create(nullptr, rect, pivot, ppu, border);
      s->name = e["name"].get<std::string>();
      atlas->sprites.push_back(s);
      atlas->cuts.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0});
    }
    return atlas;
  });
  RegisterLoader<AudioClip>("AudioClip", {".wav", ".ogg"}, [](const std::string& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::shared_ptr<AudioClip>();
    // The length of a PCM WAV is cheap to read from its chunk headers; the mixer knows it
    // otherwise. The samples themselves are read when the clip is first played.
    float length = 0;
    auto u32 = [](const uint8_t* b) {
      return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
             static_cast<uint32_t>(b[3]) << 24;
    };
    uint8_t head[44];
    // A file shorter than 44 bytes or not RIFF, such as an .ogg, keeps a length of 0.
    if (in.read(reinterpret_cast<char*>(head), sizeof head) && std::equal(head, head + 4, "RIFF")) {
      const uint32_t byteRate = u32(head + 28);
      uint64_t pos = 12;
      uint8_t chunk[8];
      // Bounded: a damaged file cannot keep the walk going.
      for (int n = 0; n < 64 && in.seekg(static_cast<std::streamoff>(pos)) && in.read(reinterpret_cast<char*>(chunk), 8); ++n) {
        const uint32_t size = u32(chunk + 4);
        if (std::equal(chunk, chunk + 4, "data")) {
          // 352800 bytes of data at 176400 bytes per second last 2 seconds.
          if (byteRate) length = static_cast<float>(size) / static_cast<float>(byteRate);
          break;
        }
        // Chunks are padded to an even length: one of 25 bytes at 12 puts the next at 12 + 8 + 25
        // + 1 = 46. The sum is 64-bit, so a huge size cannot wrap back.
        pos += 8ull + size + (size & 1u);
      }
    }
    return std::make_shared<AudioClip>(
        StemName(path),
        [file] {
          // Runs later, from its own copy of the file name; an unreadable file is logged and gives
          // no bytes.
          auto bytes = ReadFile(file);
          if (!bytes) Debug::LogError("cannot read sound " + file);
          return bytes ? std::move(*bytes) : std::vector<uint8_t>();
        },
        length);
  });
  RegisterLoader<Font>("Font", {".ttf", ".otf", ".ttc"}, [](const std::string& file, const std::string& path) {
    auto f = std::make_shared<Font>();
    f->name = StemName(path);
    f->path = file;
    return f;
  });
}

// The index and the loaders stay. Requests still waiting are dropped, and Poll no longer finishes
// them.
void ResourceStore::Clear() {
  cache_.clear();
  heldElsewhere_.clear();
  pending_.clear();
}

// Nothing is loaded here; the caller keeps the request and sees it finish on the second run of
// Poll.
std::shared_ptr<ResourceRequest> ResourceStore::LoadAsyncAny(std::type_index type, const std::string& path) {
  auto r = std::make_shared<ResourceRequest>();
  r->path_ = path;
  r->type_ = type;
  pending_.push_back(r);
  EnsureHook();
  return r;
}

void ResourceStore::EnsureHook() {
  if (hookId_) return;
  // Hooks outlive Engine::Reset, so one registration serves the whole run.
  hookId_ = Engine::Get().AddHook(FramePhase::Update, [this] { Poll(); }, -100);
}

void ResourceStore::Poll() {
  // The queue is moved out first because requests due on the next frame are put back into pending_
  // while the loop runs.
  auto work = std::move(pending_);
  pending_.clear();
  for (auto& r : work) {
    if (r->stage_ == 0) {
      // First frame: find the file; the decode follows on the next frame.
      r->stage_ = 1;
      r->progress_ = 0.5f;
      pending_.push_back(r);
      continue;
    }
    // A failed load also ends as done, with a null asset, so a caller waiting on it does not wait
    // for ever.
    r->asset_ = LoadAny(r->type_, r->path_);
    r->progress_ = 1;
    r->done_ = true;
  }
}


// The list holds strong references, so while it lives its large pictures stay in memory and
// UnloadUnusedAssets counts nothing in it as unused.
std::vector<ResourceStore::LoadedAsset> ResourceStore::LoadedAssets() const {
  std::vector<LoadedAsset> out;
  out.reserve(cache_.size());
  // Cached loads are keyed by their file; the list names them as the game asks for them.
  auto name = [this](std::string file) {
    std::vector<std::string> roots = roots_;
    if (!extraRoot_.empty()) roots.push_back(extraRoot_);
    for (const auto& root : roots) {
      // The added slash stops /data/res from matching /data/resources. With the root /data/res,
      // the file /data/res/ui/hero.png becomes ui/hero.
      if (!root.empty() && file.rfind(root + "/", 0) == 0) {
        file = file.substr(root.size() + 1);
        break;
      }
    }
    const size_t dot = file.rfind('.');
    if (dot != std::string::npos && file.find('/', dot) == std::string::npos) file.resize(dot);
    return file;
  };
  for (const auto& [key, object] : cache_)
    if (object) out.push_back({name(key.second), key.first, object});
  for (const auto& [key, held] : heldElsewhere_)
    if (std::shared_ptr<void> object = held.lock()) out.push_back({name(key.second), key.first, object});
  return out;
}

// Drops what only the cache still holds. It is a single pass, so a texture visited before the
// unused sprite that holds it stays until a later call. The result counts cache_ entries only.
size_t ResourceStore::UnloadUnusedAssets() {
  size_t dropped = 0;
  // Large pictures went with their last holder already; only their entries are left to sweep.
  for (auto it = heldElsewhere_.begin(); it != heldElsewhere_.end();) it = it->second.expired() ? heldElsewhere_.erase(it) : std::next(it);
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!it->second || it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}
}  // namespace engine
