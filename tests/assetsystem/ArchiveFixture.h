#pragma once
// Packed archives served from a loopback web host: a scratch folder packed by the archive packer,
// a server answering from it (with per-test changes), and a fresh load context whose manifest is
// the packed one.
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "AssetFixture.h"
#include "assetsystem/AbPacker.h"
#include "assetsystem/AbResBundle.h"
#include "assetsystem/AbResConfig.h"
#include "assetsystem/AbUtility.h"
#include "assetsystem/CBundle.h"
#include "support/LoopbackHttpServer.h"

namespace assettest {

class ArchiveTest : public AssetTest {
 protected:
  using Reply = testsupport::LoopbackHttpServer::Reply;
  using Request = testsupport::LoopbackHttpServer::Request;

  void SetUp() override {
    AssetTest::SetUp();
    AbUtility::ResetForTests();
    AbTask::cur_bundle_async_num = 0;
    manager_->isUseAssetBundle = true;
    packed_ = root_ / "packed";
    server_ = std::make_unique<testsupport::LoopbackHttpServer>([this](const Request& r) { return Answer(r); });
    AbUtility::hosts = AbUtility::ResourceHosts{"127.0.0.1:" + std::to_string(server_->port()), "", ""};
    context_ = std::make_shared<AbResBundle>();
  }
  void TearDown() override {
    context_.reset();
    server_.reset();
    AbUtility::ResetForTests();
    AssetTest::TearDown();
  }

  // Archives "assets/bundle/<name>.ab", each holding "assets/ui/<name>.txt" with the text
  // "text of <name>", with the given dependencies.
  void Pack(const std::vector<std::pair<std::string, std::vector<std::string>>>& archives) {
    std::vector<AbPacker::Archive> plan;
    for (const auto& [name, deps] : archives) {
      Write("src/" + name + ".txt", "text of " + name);
      AbPacker::Archive a{"assets/bundle/" + name + ".ab", {{"assets/ui/" + name + ".txt", root_ / "src" / (name + ".txt")}}, {}};
      for (const auto& d : deps) a.dependencies.push_back("assets/bundle/" + d + ".ab");
      plan.push_back(a);
    }
    std::string error;
    auto result = AbPacker::Pack(plan, packed_, error);
    ASSERT_TRUE(result) << error;
    AbUtility::manifestDigest = result->manifestSha256;
    std::ifstream in(packed_ / AbPacker::kManifestName, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto archive = engine::AssetArchive::LoadFromMemory(bytes);
    ASSERT_TRUE(archive);
    auto text = archive->LoadAsset<std::vector<uint8_t>>("abresconfig");
    ASSERT_TRUE(text);
    context_->resConfig = AbResConfig::Parse(std::string(text->begin(), text->end()), error);
    ASSERT_TRUE(context_->resConfig) << error;
    context_->resConfig->bundleContext = context_;
  }
  std::shared_ptr<AbResItem> Item(const std::string& name) {
    return context_->resConfig->GetConfigItemByAbName("assets/bundle/" + name + ".ab");
  }
  std::shared_ptr<CBundle> Cached(const std::string& name) {
    auto it = context_->bundleCache.find(AbPacker::HashName("assets/bundle/" + name + ".ab"));
    return it == context_->bundleCache.end() ? nullptr : it->second;
  }
  // Requests of the server for a stored archive name.
  size_t RequestsFor(const std::string& name) {
    const std::string stored = "/" + AbPacker::HashName("assets/bundle/" + name + ".ab");
    size_t n = 0;
    for (const auto& r : server_->Requests())
      if (r.target.find(stored + "?") != std::string::npos) ++n;
    return n;
  }

  // The packed file at the end of the request's path, or 404; `change` may alter the reply.
  Reply Answer(const Request& r) {
    std::string path = r.target.substr(0, r.target.find('?'));
    std::string file = path.substr(path.rfind('/') + 1);
    Reply reply;
    reply.contentType = "application/octet-stream";
    std::ifstream in(packed_ / file, std::ios::binary);
    if (file.empty() || !in) {
      reply.status = 404;
    } else {
      reply.body.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::lock_guard<std::mutex> l(changeLock_);
    if (change_) change_(r, reply);
    return reply;
  }
  void Change(std::function<void(const Request&, Reply&)> f) {
    std::lock_guard<std::mutex> l(changeLock_);
    change_ = std::move(f);
  }

  // Frames until `done` holds, giving the fetching threads time; false after 20 s.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::filesystem::path packed_;
  std::unique_ptr<testsupport::LoopbackHttpServer> server_;
  std::shared_ptr<AbResBundle> context_;
  std::mutex changeLock_;
  std::function<void(const Request&, Reply&)> change_;
};

}  // namespace assettest
