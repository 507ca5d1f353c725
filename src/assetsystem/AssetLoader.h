#pragma once
// Where an asset task's object comes from: the built-in resource store for ordinary names, the
// task's archive for archive names, or the editor look-up of the asset manager.
#include <memory>
#include <string>
#include <typeindex>

#include "assetsystem/enResType.h"
#include "engine/resources/ResourceStore.h"

class CAsset;

// A loaded engine object of any type, with the type it was loaded as.
struct AssetObject {
  std::shared_ptr<void> ptr;
  std::type_index type = typeid(void);
  explicit operator bool() const { return ptr != nullptr; }
};

class AssetLoader {
 public:
  // The engine type each kind asks for (kinds 1 to 12). Kinds that take "any engine object" give
  // void; the file's extension then decides (a .json is a template, a .png a texture, ...).
  static std::type_index resType(enResType kind);
  // The type an "any object" load of this path gets.
  static std::type_index AnyTypeFor(const std::string& assetName);

  explicit AssetLoader(CAsset& owner) : asset(owner) {}
  virtual ~AssetLoader() = default;
  virtual float GetProgress() = 0;
  // True once the load has ended, with or without an object.
  virtual bool Load(enResType resType, const std::string& assetName, bool isAsync, AssetObject& obj) = 0;

 protected:
  // The owning task; a loader never outlives it.
  CAsset& asset;
};

class AssetLoader_Resources : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;
  ~AssetLoader_Resources() override;
  float GetProgress() override { return loadRequest ? loadRequest->progress() : 0.f; }
  bool Load(enResType resType, const std::string& assetName, bool isAsync, AssetObject& obj) override;

  std::shared_ptr<engine::ResourceRequest> loadRequest;

 private:
  std::type_index requestType_ = typeid(void);
};

class AssetLoader_AB : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;
  float GetProgress() override { return 0.f; }
  bool Load(enResType resType, const std::string& assetName, bool isAsync, AssetObject& obj) override;
};

class AssetLoader_Editor : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;
  float GetProgress() override { return 0.f; }
  bool Load(enResType resType, const std::string& assetName, bool isAsync, AssetObject& obj) override;
};
