/*
 * Packs named entries into one byte container, reads such containers back and turns entries into
 * engine objects on demand. Parsing goes through a bounds-checked reader and is all or nothing: a
 * container that ends early or runs long yields no archive. A load finds the entry by lower-cased
 * name, checks its stored type, and then serves the cached object or decodes and caches a new one.
 * Unloading is final and makes later loads return nothing.
 */
#include "engine/media/AssetArchive.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/assets/TextureFromSurface.h"

namespace engine {

namespace {
constexpr char kMagic[8] = {'T', 'M', 'A', 'R', 'C', 'H', '1', '\n'};

// Writes the low byte first whatever the host's byte order: 258 in two bytes becomes 2, 1.
void PutU(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Walks the buffer with a sticky error flag. Once ok is false it stays false and Take returns
// nothing, so a caller can chain several reads and test ok once afterwards. It refers to the
// buffer without copying, so the buffer must outlive it.
struct Reader {
  const std::vector<uint8_t>& b;
  size_t pos = 0;
  bool ok = true;
  uint32_t U(int bytes) {
    if (pos + static_cast<size_t>(bytes) > b.size()) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[pos++]) << (8 * i);
    return v;
  }
  std::vector<uint8_t> Take(size_t n) {
    if (!ok || pos + n > b.size()) {
      ok = false;
      return {};
    }
    std::vector<uint8_t> out(b.begin() + static_cast<ptrdiff_t>(pos), b.begin() + static_cast<ptrdiff_t>(pos + n));
    pos += n;
    return out;
  }
};

// These strings must equal the type names stored in archives, since LoadAny compares the two. A
// type outside the list gets an implementation-defined name.
std::string TypeName(std::type_index t) {
  if (t == typeid(TextAsset)) return "TextAsset";
  if (t == typeid(std::vector<uint8_t>)) return "bytes";
  if (t == typeid(Texture2D)) return "Texture2D";
  if (t == typeid(Sprite)) return "Sprite";
  if (t == typeid(AudioClip)) return "AudioClip";
  return t.name();
}

// Drops folders and the last extension: "assets/ui/x.png" gives "x" and "a.b.txt" gives "a.b". A
// leading dot is kept as part of the name, so ".cfg" stays ".cfg".
std::string Stem(const std::string& name) {
  size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::shared_ptr<Texture2D> DecodePngBytes(const std::vector<uint8_t>& data, const std::string& name) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 makes SDL_image close the stream, on failure as well. Empty data gives no stream at all
  // and so ends in null.
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  return raw ? TextureFromSurface(raw, name) : nullptr;
}
}  // namespace

AssetArchiveBuilder& AssetArchiveBuilder::Add(const std::string& name, const std::string& type,
                                              std::vector<uint8_t> data) {
  entries_.push_back(E{name, type, std::move(data)});
  return *this;
}

// An empty builder gives 12 bytes, the least LoadFromMemory accepts. One entry "a" of type "bytes"
// with 3 data bytes adds 2+1+2+5+4+3 = 17.
std::vector<uint8_t> AssetArchiveBuilder::Build() const {
  std::vector<uint8_t> out(kMagic, kMagic + 8);
  PutU(out, static_cast<uint32_t>(entries_.size()), 4);
  for (const auto& e : entries_) {
    PutU(out, static_cast<uint32_t>(e.name.size()), 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    PutU(out, static_cast<uint32_t>(e.type.size()), 2);
    out.insert(out.end(), e.type.begin(), e.type.end());
    PutU(out, static_cast<uint32_t>(e.data.size()), 4);
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  return out;
}

std::shared_ptr<AssetArchive> AssetArchive::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("archive not found: " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromMemory(bytes, path);
}

std::shared_ptr<AssetArchive> AssetArchive::LoadFromMemory(const std::vector<uint8_t>& bytes, const std::string& label) {
  // Twelve bytes are the magic plus the entry count; the size test comes first so that the
  // comparison cannot read past the end.
  if (bytes.size() < 12 || !std::equal(kMagic, kMagic + 8, bytes.begin())) {
    Debug::LogError("not an asset archive: " + label);
    return nullptr;
  }
  Reader r{bytes, 8};
  uint32_t count = r.U(4);
  auto a = std::make_shared<AssetArchive>();
  a->name_ = label;
  // Testing ok here stops the loop at the first short read, however large the count claims to be.
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    Entry e;
    auto n = r.Take(r.U(2));
    auto t = r.Take(r.U(2));
    e.data = r.Take(r.U(4));
    e.name.assign(n.begin(), n.end());
    e.type.assign(t.begin(), t.end());
    if (!r.ok) break;
    // The index is taken before the push, so it is the slot the entry is about to fill. emplace
    // keeps the first of two names that differ only in case, and lookups go to that one.
    a->byName_.emplace(AsciiLower(e.name), a->entries_.size());
    a->entries_.push_back(std::move(e));
  }
  // Leftover bytes after the last entry count as damage, just like missing ones.
  if (!r.ok || r.pos != bytes.size()) {
    Debug::LogError("damaged asset archive: " + label);
    return nullptr;
  }
  return a;
}

std::vector<std::string> AssetArchive::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

std::string AssetArchive::TypeOf(const std::string& assetName) const {
  auto it = byName_.find(AsciiLower(assetName));
  return it == byName_.end() ? std::string() : entries_[it->second].type;
}

bool AssetArchive::Contains(const std::string& assetName) const { return byName_.count(AsciiLower(assetName)) != 0; }

std::shared_ptr<void> AssetArchive::Decode(std::type_index type, const Entry& e) {
  std::string stem = Stem(e.name);
  if (type == typeid(std::vector<uint8_t>)) return std::make_shared<std::vector<uint8_t>>(e.data);
  if (type == typeid(TextAsset)) {
    auto t = std::make_shared<TextAsset>();
    t->name = stem;
    t->text.assign(e.data.begin(), e.data.end());
    // The entry's bytes are kept twice, as text and raw, with no conversion of encoding or line
    // ends.
    t->bytes = e.data;
    return t;
  }
  if (type == typeid(Texture2D)) return DecodePngBytes(e.data, stem);
  if (type == typeid(Sprite)) {
    // Going through LoadAny caches the texture under its own key, so the sprite and a separate
    // texture load of the same entry share one object. This adds two entries to loaded_.
    auto tex = std::static_pointer_cast<Texture2D>(LoadAny(typeid(Texture2D), e.name));
    if (!tex) return nullptr;
    auto s = Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
    s->name = stem;
    return s;
  }
  if (type == typeid(AudioClip)) return std::make_shared<AudioClip>(stem, e.data);
  return nullptr;
}

std::shared_ptr<void> AssetArchive::LoadAny(std::type_index type, const std::string& assetName) {
  if (unloaded_) {
    Debug::LogError("archive " + name_ + " is unloaded; cannot load " + assetName);
    return nullptr;
  }
  auto it = byName_.find(AsciiLower(assetName));
  if (it == byName_.end()) {
    Debug::LogWarning("archive " + name_ + " has no " + assetName + " (" + TypeName(type) + ")");
    return nullptr;
  }
  const Entry& e = entries_[it->second];
  std::string want = TypeName(type);
  // Pictures serve as textures and sprites alike; other entries only as their own type or as raw data.
  bool fits = e.type == want || want == "bytes" || (want == "Sprite" && e.type == "Texture2D") ||
              (want == "Texture2D" && e.type == "Sprite");
  if (!fits) {
    Debug::LogWarning("archive " + name_ + ": " + assetName + " is " + e.type + ", not " + want);
    return nullptr;
  }
  // The type is part of the key, so one entry can be cached both as bytes and as a texture, while
  // spellings in different case meet in the same slot.
  auto key = std::make_pair(type, AsciiLower(assetName));
  if (auto c = loaded_.find(key); c != loaded_.end()) return c->second;
  auto obj = Decode(type, e);
  // Failures are not cached, so the next request tries to decode again.
  if (!obj) {
    Debug::LogError("archive " + name_ + ": cannot decode " + assetName + " as " + want);
    return nullptr;
  }
  loaded_[key] = obj;
  return obj;
}

std::vector<std::shared_ptr<void>> AssetArchive::LoadAllAny(std::type_index type) {
  std::vector<std::shared_ptr<void>> out;
  if (unloaded_) return out;
  std::string want = TypeName(type);
  for (const auto& e : entries_) {
    // Stricter than LoadAny: asking for sprites skips entries stored as Texture2D. Entries that
    // fail to decode are left out of the result.
    if (e.type != want) continue;
    if (auto o = LoadAny(type, e.name)) out.push_back(o);
  }
  return out;
}

void AssetArchive::Unload(bool unloadAllLoadedObjects) {
  if (unloaded_) {
    Debug::LogWarning("archive " + name_ + " was already unloaded");
    return;
  }
  unloaded_ = true;
  entries_.clear();
  // clear alone keeps the vector's capacity; this asks for that memory back too.
  entries_.shrink_to_fit();
  byName_.clear();
  // Without this the archive keeps its references, so loaded objects live at least as long as the
  // archive does, although LoadAny no longer hands them out.
  if (unloadAllLoadedObjects) loaded_.clear();
}

}  // namespace engine
