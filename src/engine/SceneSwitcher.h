#pragma once
// The scenes by name, the one that is loaded, and a load asked for during a frame.
#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneSwitcher {
 public:
  void Register(const std::string& name, std::function<void()> builder) { scenes_[name] = std::move(builder); }
  bool Has(const std::string& name) const { return scenes_.count(name) != 0; }
  const std::string& active() const { return active_; }
  // False (and a log line) for an unknown name. Loads at once when `now`, else at LoadPending.
  // `clearOld` removes what the old scene leaves behind, before the new one is built.
  bool Request(const std::string& name, bool now, const std::function<void()>& clearOld);
  void LoadPending(const std::function<void()>& clearOld);
  // Forgets the loaded and the asked-for scene; the registered ones stay.
  void Forget();

 private:
  void Load(const std::string& name, const std::function<void()>& clearOld);
  std::map<std::string, std::function<void()>> scenes_;
  std::string active_;
  std::string pending_;
};

}  // namespace engine
