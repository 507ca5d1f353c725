#include "engine/ui/Material.h"

#include <map>

namespace engine {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Shader>> shaders;
  auto& s = shaders[name];
  if (!s) {
    s = std::make_shared<Shader>();
    s->name = name;
  }
  return s;
}

}  // namespace engine
