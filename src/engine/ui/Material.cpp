/*
 * Keeps the table of shader records that lookup by name fills, alive until the program exits.
 */
#include "engine/ui/Material.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Shaders() {
  static std::map<std::string, std::shared_ptr<Shader>> shaders;
  return shaders;
}
}  // namespace

std::vector<std::shared_ptr<Shader>> Shader::All() {
  std::vector<std::shared_ptr<Shader>> out;
  for (const auto& [name, s] : Shaders()) out.push_back(s);
  return out;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  // operator[] leaves an empty slot for a new name, which is filled here at once.
  auto& s = Shaders()[name];
  if (!s) {
    s = std::make_shared<Shader>();
    s->name = name;
  }
  return s;
}

}  // namespace engine
