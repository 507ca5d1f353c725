/*
 * Turns a kind and a name into an engine object through one of three loaders that share a single
 * Load contract. An asynchronous caller repeats Load until it returns true, then looks at obj to
 * learn whether anything was found. TypeFor() chooses the engine type for all three. The resource
 * store loader also counts its running requests in AbTask::cur_asset_async_num, which is shared by
 * all tasks, so each place taken there must be given back once.
 */
#include "assetsystem/AssetLoader.h"

#include "assetsystem/ABMgr.h"
#include "assetsystem/CAsset.h"
#include "assetsystem/CBundle.h"
#include "engine/AsciiCase.h"
#include "engine/ui/Material.h"

std::type_index AssetLoader::resType(enResType kind) {
  switch (kind) {
    case ePrefab: return typeid(engine::Template);
    case eAudio: return typeid(engine::AudioClip);
    case eText: return typeid(engine::TextAsset);
    case eTexture2D: return typeid(engine::Texture2D);
    case eSprite: return typeid(engine::Sprite);
    case eFont: return typeid(engine::Font);
    case eScriptableObject: return typeid(engine::TextAsset);
    case eShader: return typeid(engine::Shader);
    case eMaterial: return typeid(engine::Material);
    default: return typeid(void);  // eObject, eAtlas, eScene: any object; eInvalid, eMax: none
  }
}

// Judges by the file the store resolves, not by the name asked for, so a name without an extension
// can still come out as a texture.
std::type_index AssetLoader::AnyTypeFor(const std::string& assetName) {
  auto file = engine::ResourceStore::Get().Resolve(assetName);
  if (!file) return typeid(engine::TextAsset);  // misses like any other text
  std::string ext;
  // A dot followed by a slash belongs to a folder: "v1.2/readme" has no extension and is loaded as
  // text.
  if (size_t dot = file->find_last_of('.'); dot != std::string::npos && file->find('/', dot) == std::string::npos)
    ext = file->substr(dot);
  ext = engine::AsciiLower(std::move(ext));
  if (ext == ".json") return typeid(engine::Template);
  if (ext == ".png") return typeid(engine::Texture2D);
  if (ext == ".wav" || ext == ".ogg") return typeid(engine::AudioClip);
  if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") return typeid(engine::Font);
  return typeid(engine::TextAsset);
}

namespace {
// void from resType() has two meanings. For the three "any object" kinds the file decides; for the
// rest it stays void, which the store loader treats as nothing to load.
std::type_index TypeFor(enResType kind, const std::string& name) {
  std::type_index t = AssetLoader::resType(kind);
  if (t != typeid(void)) return t;
  if (kind == eObject || kind == eAtlas || kind == eScene) return AssetLoader::AnyTypeFor(name);
  return typeid(void);
}
}  // namespace

AssetLoader_Resources::~AssetLoader_Resources() {
  // A task cleared while its request runs must still give its place back.
  if (loadRequest && !loadRequest->isDone()) --AbTask::cur_asset_async_num;
}

bool AssetLoader_Resources::Load(enResType kind, const std::string& assetName, bool isAsync, AssetObject& obj) {
  engine::ResourceStore& store = engine::ResourceStore::Get();
  if (!isAsync) {
    std::type_index t = TypeFor(kind, assetName);
    // Templates pass without a registered loader because Template::Load brings its own reader.
    if (t != typeid(void) && (t == typeid(engine::Template) || store.HasLoader(t))) {
      obj.ptr = t == typeid(engine::Template) ? std::static_pointer_cast<void>(engine::Template::Load(assetName))
                                               : store.LoadAny(t, assetName);
      obj.type = t;
    }
    // Resets the type too, so an empty object never carries the type that was tried.
    if (!obj.ptr) obj = {};
    return true;
  }
  if (!loadRequest) {
    // With all places taken no request is made; false keeps the task polling, and a later call
    // tries again.
    if (AbTask::cur_asset_async_num >= AbTask::MAX_ASSET_ASYNC_NUM) return false;
    // Remembered because the result is collected in a later call, which needs the type to label
    // it.
    requestType_ = TypeFor(kind, assetName);
    // The template reader registers with the store on the first template load of the run.
    if (requestType_ == typeid(engine::Template) && !store.HasLoader(requestType_)) engine::Template::Load(assetName);
    if (requestType_ == typeid(void) || !store.HasLoader(requestType_)) return true;  // nothing can load this kind
    ++AbTask::cur_asset_async_num;
    loadRequest = store.LoadAsyncAny(requestType_, assetName);
    return false;
  }
  if (!loadRequest->isDone()) return false;
  --AbTask::cur_asset_async_num;
  obj.ptr = loadRequest->asset();
  obj.type = obj.ptr ? requestType_ : std::type_index(typeid(void));
  // Dropping the request also keeps the destructor from giving the same place back twice.
  loadRequest.reset();
  return true;
}

bool AssetLoader_AB::Load(enResType kind, const std::string& assetName, bool isAsync, AssetObject& obj) {
  CBundle* b = asset.bundle.get();
  if (!b || !b->IsDone(true)) {
    // An immediate load cannot wait, so a bundle still in progress ends it with an error, just as
    // a missing one does.
    if (!isAsync) {
      asset.strError = "ab异步加载中，不支持即时加载asset";
      return true;
    }
    if (!b) {
      asset.strError = "加载bundle失败";
      return true;
    }
    return false;
  }
  // A finished bundle may still hold no archive, which means its own load failed.
  if (!b->assetbundle) {
    asset.strError = "加载bundle失败";
    return true;
  }
  std::type_index t = TypeFor(kind, assetName);
  obj.ptr = b->assetbundle->LoadAny(t, assetName);
  obj.type = obj.ptr ? t : std::type_index(typeid(void));
  return true;
}

// Ends in one call even for asynchronous tasks. Without an asset manager obj is left as it came.
bool AssetLoader_Editor::Load(enResType kind, const std::string& assetName, bool, AssetObject& obj) {
  if (ABMgr* mgr = ABMgr::Instance.get()) obj = mgr->LoadAssetInEditor(assetName, TypeFor(kind, assetName));
  return true;
}
