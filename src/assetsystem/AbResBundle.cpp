/*
 * Fetches the archive manifest without stalling the frame loop and installs it as this context's
 * resConfig. LoadBundleConfig builds the address and starts a coroutine, which reads the bytes on
 * another thread and opens them as an archive once their digest matches. StoreManifest then parses
 * the manifest entry and links the result back to this context, because items need that link to
 * build their paths.
 */
#include "assetsystem/AbResBundle.h"

#include <future>

#include "assetsystem/ABLoader.h"
#include "assetsystem/ABMgr.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "engine/Debug.h"
#include "engine/crypto/Crypto.h"
#include "framework/LOG.h"

void AbResBundle::LoadBundleConfig(const std::string& strAssetName, const std::function<void(bool)>& callback) {
  const std::optional<std::string>& base = AbUtility::abUri();
  ABMgr* host = ABMgr::Instance.get();
  if (!base || !host) {
    // No resource host is set for this source (the default): nothing is contacted.
    LOG::Warn("manifest " + rootPath() + strAssetName + " not loaded: " +
              (base ? "no asset manager runs" : "no resource host is set"));
    if (callback) callback(false);
    return;
  }
  host->StartCoroutine(LoadConfigRoutine(std::static_pointer_cast<AbResBundle>(shared_from_this()),
                                         *base + rootPath() + strAssetName, callback));
}

// Parameters are taken by value because they must live in the coroutine frame across frames; self
// keeps the context alive until the last attempt ends.
engine::Routine AbResBundle::LoadConfigRoutine(std::shared_ptr<AbResBundle> self, std::string address,
                                               std::function<void(bool)> callback) {
  // Archives shipped with the app (source 0) are files; every other source is a web host.
  const bool web = AbUtility::ResourceType() != 0;
  for (int tries = 0;;) {
    LOG::Error(address);
    // The lambda copies its inputs, and the loop below polls with a zero wait, so a slow read does
    // not hold up the frame.
    std::future<ArchiveFetch::Bytes> request =
        std::async(std::launch::async, [web, address] { return ArchiveFetch::Read(web, address, nullptr, kManifestMaxBytes); });
    engine::Debug::Log("=====ConfigDownLoad=====>" + address);
    while (request.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame{};
    ArchiveFetch::Bytes bytes = request.get();
    std::shared_ptr<engine::AssetArchive> archive;
    if (bytes.error.empty()) {
      // The manifest decides which code and templates the game takes from outside: it must be the
      // one this build was shipped for.
      const std::string& digest = AbUtility::ManifestDigest();
      if (digest.empty())
        bytes.error = "no manifest digest in the settings";
      else if (engine::crypto::Sha256Hex(bytes.data) != digest)
        bytes.error = "the manifest does not match the digest in the settings";
      else if (!(archive = engine::AssetArchive::LoadFromMemory(bytes.data, "manifest")))
        bytes.error = "the manifest is not a readable archive";
    }
    if (archive) {
      // The callback's true means that a matching archive arrived; StoreManifest may still have
      // failed to parse its entry.
      self->StoreManifest(archive);
      if (callback) callback(true);
      co_return;
    }
    engine::Debug::LogError("加载错误:" + bytes.error + ",url = " + address);
    // A failed digest or archive check uses up an attempt just like a failed read. The fifth
    // failure makes tries 5 and ends the loop.
    if (++tries >= kManifestTries) {
      if (callback) callback(false);
      co_return;
    }
  }
}

void AbResBundle::StoreManifest(const std::shared_ptr<engine::AssetArchive>& archive) {
  std::shared_ptr<AbResConfig> found;
  std::string why = "no manifest in the archive";
  for (const auto& name : archive->GetAllAssetNames()) {
    if (archive->TypeOf(name) != AbResConfig::kEntryType) continue;
    auto bytes = archive->LoadAsset<std::vector<uint8_t>>(name);
    if (!bytes) continue;
    found = AbResConfig::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
    break;
  }
  if (found) {
    resConfig = found;
    resConfig->assetsMap();
    LOG::Error("加载配置成功:" + resConfig->lastModify);
  } else {
    LOG::Error("加载配置失败 (" + why + ")");
  }
  archive->Unload(false);
  // abFilePath takes the root path from this link and keeps its first result, so the link must be
  // set before a path is asked for.
  if (resConfig) resConfig->bundleContext = weak_from_this();
}
