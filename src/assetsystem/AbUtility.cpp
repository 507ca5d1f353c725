/*
 * Works out where archives are read from and how large they may be, from the shipped settings, the
 * game data and the platform name. abUri() takes the number from ResourceType(), picks a local
 * folder or one of the three hosts from Hosts(), and lets WebBase() build the address. Results sit
 * in static optionals that are filled on demand, so a value preset before the first call wins over
 * the settings.
 */
#include "assetsystem/AbUtility.h"

#include <charconv>
#include <filesystem>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "framework/GameDataMgr.h"
#include "framework/GameUtility.h"
#include "framework/ShippedSettings.h"
#include "framework/UserDataManager.h"

namespace {
const char* kHostKeys[] = {"resourceHostDevelopment", "resourceHostTest", "resourceHostRelease"};

bool LoopbackHost(const std::string& host) {
  const std::string name = host.substr(0, host.rfind(':') == std::string::npos ? host.size() : host.rfind(':'));
  return name == "127.0.0.1" || name == "localhost";
}

// Archives are code and templates from outside: a web host is reached over https, only the
// loopback address (tests) over plain http. An unset host gives no address at all.
std::optional<std::string> WebBase(const std::string& host) {
  if (host.empty()) return std::nullopt;
  return std::string(LoopbackHost(host) ? "http://" : "https://") + host + "/resources/ab/" + GameUtility::Platform() +
         "/";
}
}  // namespace

const AbUtility::ResourceHosts& AbUtility::Hosts() {
  if (!hosts) {
    hosts.emplace();
    hosts->development = ShippedSettings::Text(kHostKeys[0]).value_or("");
    hosts->test = ShippedSettings::Text(kHostKeys[1]).value_or("");
    hosts->release = ShippedSettings::Text(kHostKeys[2]).value_or("");
  }
  return *hosts;
}

const std::string& AbUtility::ManifestDigest() {
  // A missing setting is stored as an empty text, so the optional counts as filled and the
  // settings are not asked again.
  if (!manifestDigest) manifestDigest = ShippedSettings::Text("assetManifestSha256").value_or("");
  return *manifestDigest;
}

long long AbUtility::ArchiveMaxBytes() {
  if (!archiveMaxBytes) {
    archiveMaxBytes = kDefaultArchiveMaxBytes;
    if (auto text = ShippedSettings::Text("archiveMaxBytes")) {
      long long v = 0;
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
      // The whole text must be consumed: "12MB" parses as 12 but stops at the M and is refused.
      // Overflow is caught by ec, and zero or less by the last test.
      if (ec == std::errc() && end == text->data() + text->size() && v > 0)
        archiveMaxBytes = v;
      else
        engine::Debug::LogError("archiveMaxBytes is not a positive whole number: " + *text + "; " +
                                std::to_string(kDefaultArchiveMaxBytes) + " is used");
    }
  }
  return *archiveMaxBytes;
}

// Without a data manager the answer is 1, which abUri() maps to the development host.
int AbUtility::ResourceType() { return GameDataMgr::HasInstance() ? GameDataMgr::Instance()->ResourceType : 1; }

std::string AbUtility::ResVersion() { return UserDataManager::Instance().ResVersion; }

const std::optional<std::string>& AbUtility::abUri() {
  // Only a found address is kept. An unknown source or an unset host leaves this empty, so the
  // next call tries again; once filled, a changed ResourceType has no effect until the reset.
  if (!_abUri) {
    switch (ResourceType()) {
      case 0: _abUri = GameUtility::ReadonlyPath().value_or("") + "ab/" + GameUtility::Platform() + "/"; break;
      case 1: _abUri = WebBase(Hosts().development); break;
      case 2:
      case 3: _abUri = WebBase(Hosts().test); break;
      case 4: _abUri = WebBase(Hosts().release); break;
      default: break;
    }
  }
  return _abUri;
}

std::string AbUtility::NormalizerAbName(const std::string& assetName) {
  std::string out = assetName;
  for (char& c : out) {
    if (c == '\\') c = '/';
    c = engine::AsciiLower(c);
  }
  return out;
}

std::string AbUtility::NormalizerDir(const std::string& dir) { return GameUtility::NormalizerDir(dir); }

const std::string& AbUtility::abReadonlyPath() {
  if (!_abReadonlyPath) {
    _abReadonlyPath = GameUtility::ReadonlyPath().value_or("") + "ab/" + GameUtility::Platform() + "/";
    if (GameUtility::isEditorMode()) {
      std::error_code ec;
      // The error code overload keeps a failed creation from throwing; the path is returned either
      // way.
      std::filesystem::create_directories(*_abReadonlyPath, ec);
    }
  }
  return *_abReadonlyPath;
}

std::string AbUtility::AbBuildPath() {
  return GameUtility::WritablePath().value_or("") + "abbuild/" + GameUtility::Platform() + "/";
}

void AbUtility::ResetForTests() {
  loadType = enLoadType::eWeb;
  hosts.reset();
  manifestDigest.reset();
  archiveMaxBytes.reset();
  // Built from the hosts, so it has to be dropped together with them.
  _abUri.reset();
  _abReadonlyPath.reset();
}
