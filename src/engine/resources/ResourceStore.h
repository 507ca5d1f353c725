#pragma once
// The built-in resource store. Files live under a few roots (an optional extra root from the
// command line, the committed resources/, the build's generated assets), and are found by their
// path relative to a root in any letter case and without extension: "UIForm/Canvas_MainUI" finds
// "uiform/canvas_mainui.json". Debian's file systems are case-sensitive while the game asks for
// paths in whatever case its authors typed, so two files whose paths differ only in case cannot
// both be served and are reported when the index is built.
//
// Each type of resource picks its own extensions, so "Atlas/Setting.png" and "Atlas/Setting.txt"
// can sit side by side and serve a sprite and a text. Loads are cached per type and path until
// Clear(); a miss returns null and logs one line naming the path and the type. Large pictures
// (a screen's background) are cached only while something holds them: the loading screen's
// picture goes with the loading screen, and comes back decoded anew if it is asked for again.
//
// Sidecars (JSON beside the picture, the file name plus ".json"):
//   picture "Foo.png" + "Foo.png.json":
//     {"pivot":[0.5,0.5], "border":[l,b,r,t], "pixelsPerUnit":100}
//   sprite atlas "Atlas/Language.png" + "Atlas/Language.png.json":
//     {"sprites":[{"name":"a_English","rect":[x,y,w,h],"pivot":[0.5,0.5],"border":[0,0,0,0]}, ...],
//      "pixelsPerUnit":100}
//     rect in pixels from the picture's top-left corner (as image tools show it); a picture with no
//     sidecar is an atlas of one sprite named after the file.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// A text or binary file; the bytes are exactly the file's, NUL bytes included.
struct TextAsset {
  std::string name;
  std::string text;
  std::vector<uint8_t> bytes;
};

struct SpriteAtlas {
  std::string name;
  // The whole picture of an atlas of one sprite (a picture without a sprite list). An atlas of
  // several sprites keeps its file compressed instead, and each sprite gets pixels of its own (its
  // rect and a margin for filtering) when GetSprite first gives it out: a screen draws one of the
  // sixteen logos of the language atlas, not all of them.
  std::shared_ptr<Texture2D> texture;
  int width = 0, height = 0;  // of the picture
  // In sidecar order; a sprite of a several-sprite atlas has no texture until GetSprite gave it.
  std::vector<std::shared_ptr<Sprite>> sprites;
  // First sprite of that name, or null.
  std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;

  // Filled by the store for atlases of several sprites: the compressed picture and, per sprite,
  // the part of it (from the top-left) that its texture holds.
  std::shared_ptr<const std::vector<uint8_t>> file;
  std::vector<std::array<int, 4>> cuts;
};

// A load spread over frames. The store advances it once per frame (Update phase); progress goes
// 0 -> 0.5 (file read) -> 1 (decoded).
class ResourceRequest {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Null until done, and null after a miss.
  std::shared_ptr<void> asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> Get() const {
    return std::static_pointer_cast<T>(asset_);
  }

 private:
  friend class ResourceStore;
  std::string path_;
  std::type_index type_{typeid(void)};
  int stage_ = 0;
  bool done_ = false;
  float progress_ = 0;
  std::shared_ptr<void> asset_;
};

class ResourceStore {
 public:
  using FileLoader = std::function<std::shared_ptr<void>(const std::string& file, const std::string& path)>;

  // The game's store: extra root (if set), then the resource and generated folders of
  // DefaultResourceRoots() (installed beside the program, or the build's own).
  static ResourceStore& Get();

  ResourceStore();
  // A store over these roots, first one wins for the same file; for tests and tools.
  explicit ResourceStore(std::vector<std::string> roots);

  // The program's --resources DIR: searched before the built-in roots.
  void SetExtraRoot(const std::string& dir);
  void SetRoots(std::vector<std::string> roots);
  // Rescans the roots (drops the cache); logs every pair of paths that differ only in case.
  void Rebuild();
  // Paths that clashed by case at the last scan, as "a | b".
  const std::vector<std::string>& caseClashes() const { return clashes_; }

  // The real file for a path, trying the given extensions in order ("" = a file without
  // extension; an empty list = any extension). A path that names its extension finds that file.
  std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& extensions = {}) const;
  bool Exists(const std::string& path, const std::vector<std::string>& extensions = {}) const {
    return Resolve(path, extensions).has_value();
  }

  // Typed loads.
  std::shared_ptr<TextAsset> LoadText(const std::string& path);
  std::shared_ptr<std::vector<uint8_t>> LoadBytes(const std::string& path);
  std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
  std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
  std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
  std::shared_ptr<Font> LoadFont(const std::string& path);

  // Any registered type (the built-in ones above are registered too).
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  // Registers how files of a type are found and read; typeName is used in log lines. A later
  // registration of the same type replaces the earlier one.
  template <class T>
  void RegisterLoader(const std::string& typeName, std::vector<std::string> extensions,
                      std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)> fn) {
    RegisterLoaderAny(typeid(T), typeName, std::move(extensions),
                      [fn = std::move(fn)](const std::string& f, const std::string& p) -> std::shared_ptr<void> {
                        return fn(f, p);
                      });
  }
  bool HasLoader(std::type_index type) const { return loaders_.count(type) != 0; }

  // Loads over frames; the request is advanced by the engine's Update phase.
  template <class T>
  std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
    return LoadAsyncAny(typeid(T), path);
  }
  // Advances every pending request one step (the frame hook calls this).
  void Poll();

  // Forgets every cached load; objects still held elsewhere stay valid.
  void Clear();

  // Every cached load, for the debug tools that list what is in memory.
  struct LoadedAsset {
    std::string path;
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::vector<LoadedAsset> LoadedAssets() const;
  // Drops the cached loads nothing else holds; gives how many went.
  size_t UnloadUnusedAssets();
  // Pictures of at least this many pixel bytes stay cached only while something else holds them.
  static constexpr size_t kLargePictureBytes = 1u << 20;

  std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
  void RegisterLoaderAny(std::type_index type, const std::string& typeName, std::vector<std::string> extensions,
                         FileLoader fn);
  std::shared_ptr<ResourceRequest> LoadAsyncAny(std::type_index type, const std::string& path);

  // The file a font name stands for: "Arial"/"Arial.ttf" -> Liberation Sans, any other name a font
  // file in the store; "" when neither exists.
  std::string FontFile(const std::string& name) const;

 private:
  struct Entry {
    std::string file;      // absolute
    std::string relative;  // as spelled on disk
    std::string ext;       // lower-cased, with dot, "" for none
  };
  struct Loader {
    std::string typeName;
    std::vector<std::string> extensions;
    FileLoader fn;
  };
  void RegisterBuiltins();
  void EnsureHook();
  std::shared_ptr<void> ReadAndDecode(const Loader& l, std::type_index type, const std::string& path,
                                      bool logMiss);

  std::vector<std::string> roots_;
  std::string extraRoot_;
  mutable bool indexed_ = false;
  // key = lower-cased relative path without its last extension
  mutable std::map<std::string, std::vector<Entry>> index_;
  mutable std::vector<std::string> clashes_;
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>> heldElsewhere_;
  std::vector<std::shared_ptr<ResourceRequest>> pending_;
  int hookId_ = 0;
  void IndexIfNeeded() const;
};

// Loads with the game's store.
namespace Resources {
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
  return ResourceStore::Get().Load<T>(path);
}
}  // namespace Resources

}  // namespace engine
