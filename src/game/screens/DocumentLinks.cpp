#include "game/screens/DocumentLinks.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "framework/ShippedSettings.h"
#include "engine/resources/ResourceStore.h"

extern char** environ;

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
  for (unsigned char c : a)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool DocumentLinks::DesktopAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

namespace {
bool SpawnOpener(const std::string& address) {
  std::string program = "xdg-open";
  std::string arg = address;
  std::vector<char*> argv{program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    engine::Debug::LogError(std::string("could not start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // The opener may take its time finding a browser; it is reaped off the main thread so the
  // game never waits for it and leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
}  // namespace

bool DocumentLinks::Open(const std::optional<std::string>& address) {
  if (!address) return false;
  if (!IsOpenable(*address)) {
    engine::Debug::LogError("not opening a document address that is not a plain web address: " + *address);
    return false;
  }
  if (launcher) return launcher(*address);
  if (!DesktopAvailable()) {
    engine::Debug::Log("open document (no desktop, not launched): " + *address);
    return true;
  }
  engine::Debug::Log("open document: " + *address);
  return SpawnOpener(*address);
}
