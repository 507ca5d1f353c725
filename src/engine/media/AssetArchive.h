#pragma once
// Asset archives for the archive road: a container of named, typed entries of our own format.
//
// Layout (little-endian):
//   "TMARCH1\n"                      8 bytes
//   u32 entry count
//   per entry: u16 name length, name (UTF-8, "assets/ui/x.png" style)
//              u16 type length, type ("TextAsset", "bytes", "Texture2D", "Sprite", "AudioClip", or any
//              name a caller decodes itself)
//              u32 data length, data (the file as it was: PNG, WAV/OGG, text...)
// Names are looked up in any letter case.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

class AssetArchiveBuilder {
 public:
  AssetArchiveBuilder& Add(const std::string& name, const std::string& type, std::vector<uint8_t> data);
  std::vector<uint8_t> Build() const;

 private:
  struct E {
    std::string name, type;
    std::vector<uint8_t> data;
  };
  std::vector<E> entries_;
};

class AssetArchive {
 public:
  // Null and a log line for a missing file or a damaged container.
  static std::shared_ptr<AssetArchive> LoadFromFile(const std::string& path);
  static std::shared_ptr<AssetArchive> LoadFromMemory(const std::vector<uint8_t>& bytes, const std::string& label = "memory");

  const std::string& name() const { return name_; }
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& assetName) const;
  // The stored type of an entry, empty for a missing name.
  std::string TypeOf(const std::string& assetName) const;

  // T is TextAsset, std::vector<uint8_t>, Texture2D, Sprite or AudioClip. The same object comes back
  // for the same name until Unload. Null (and a log line) when the name is missing, the entry is of
  // another type, or the archive was unloaded.
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetName) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), assetName));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : LoadAllAny(typeid(T))) out.push_back(std::static_pointer_cast<T>(p));
    return out;
  }
  // Frees the archive's data. With unloadAllLoadedObjects the archive also lets go of everything it
  // handed out (holders keep theirs alive; the archive no longer serves or tracks them). A second
  // unload logs and does nothing.
  void Unload(bool unloadAllLoadedObjects);
  bool unloaded() const { return unloaded_; }
  size_t loadedCount() const { return loaded_.size(); }

  std::shared_ptr<void> LoadAny(std::type_index type, const std::string& assetName);
  std::vector<std::shared_ptr<void>> LoadAllAny(std::type_index type);

 private:
  struct Entry {
    std::string name;
    std::string type;
    std::vector<uint8_t> data;
  };
  std::shared_ptr<void> Decode(std::type_index type, const Entry& e);
  std::string name_;
  std::vector<Entry> entries_;
  std::map<std::string, size_t> byName_;  // lower-cased
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded_;
  bool unloaded_ = false;
};

}  // namespace engine
