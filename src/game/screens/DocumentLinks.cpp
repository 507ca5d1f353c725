/*
 * Turns a settings key into an opened document. Address reads the setting, then OpenDocument tries
 * it as a shipped file and after that as a web address, and Launch starts the desktop opener or
 * the replacement launcher. Open skips the file step and accepts web addresses alone. No state is
 * kept here between calls except the static launcher.
 */
#include "game/screens/DocumentLinks.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Debug.h"
#include "framework/ShippedSettings.h"
#include "engine/resources/ResourceStore.h"

// An empty value counts as missing, so a caller that gets a value has at least one character.
std::optional<std::string> DocumentLinks::Address(const std::string& key) {
  std::optional<std::string> address = ShippedSettings::Text(key);
  if (!address || address->empty()) {
    engine::Debug::LogError("no address under '" + key + "' in " + ShippedSettings::kPath);
    return std::nullopt;
  }
  return address;
}

bool DocumentLinks::IsOpenable(const std::string& a) {
  const bool web = a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0;
  if (!web || a.size() > 2048) return false;
  // Reading bytes as unsigned keeps UTF-8 bytes of 0x80 and above out of the control-character
  // test; as signed values they could be negative and be refused.
  for (unsigned char c : a)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool DocumentLinks::DesktopAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

bool DocumentLinks::OpenerInstalled() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t from = 0;
  // With "/usr/bin:/bin" (13 characters) the first pass ends at 8, the second at 13, and from
  // becomes 14, which stops the loop. An empty PATH gives one pass over an empty entry.
  while (from <= dirs.size()) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::string dir = dirs.substr(from, to - from);
    if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

std::optional<std::string> DocumentLinks::ShippedFile(const std::string& address) {
  if (address.empty() || address.size() > 256 || address.find("://") != std::string::npos) return std::nullopt;
  const auto dot = address.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : address.substr(dot);
  if (ext != ".html" && ext != ".txt") return std::nullopt;
  std::optional<std::string> file = engine::ResourceStore::Get().Resolve(address);
  if (!file) return std::nullopt;
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(*file, ec);
  if (ec || !std::filesystem::is_regular_file(abs, ec)) return std::nullopt;
  return abs.lexically_normal().string();
}

std::string DocumentLinks::FileUrl(const std::string& file) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // A space (0x20) becomes "%20": high half 2, low half 0. The unsigned type keeps both table
  // indexes within 0 to 15.
  for (unsigned char c : file) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

namespace {
bool Launch(const std::string& url) {
  // The replacement is asked before the desktop checks, so it also works in headless runs.
  if (DocumentLinks::launcher) return DocumentLinks::launcher(url);
  if (!DocumentLinks::DesktopAvailable()) {
    engine::Debug::Log("open document (no desktop, not launched): " + url);
    return false;
  }
  if (!DocumentLinks::OpenerInstalled()) {
    engine::Debug::LogWarning("no document opener (xdg-open) on this desktop: " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Debug::LogWarning(std::string("the desktop's opener did not start: ") + SDL_GetError());
    return false;
  }
  engine::Debug::Log("open document: " + url);
  return true;
}
}  // namespace

bool DocumentLinks::Open(const std::optional<std::string>& address) {
  if (!address) return false;
  if (!IsOpenable(*address)) {
    engine::Debug::LogError("not opening a document address that is not a plain web address: " + *address);
    return false;
  }
  return Launch(*address);
}

DocumentLinks::Outcome DocumentLinks::OpenDocument(const std::string& key) {
  Outcome out;
  std::optional<std::string> address = Address(key);
  if (!address) return out;
  if (std::optional<std::string> file = ShippedFile(*address)) {
    // Set before launching, so the screen still has a readable path when the launch fails.
    out.where = *file;
    out.opened = Launch(FileUrl(*file));
    return out;
  }
  if (!IsOpenable(*address)) {
    engine::Debug::LogError("'" + key + "' names neither a shipped document nor a plain web address: " + *address);
    return out;
  }
  out.where = *address;
  out.opened = Launch(*address);
  return out;
}
