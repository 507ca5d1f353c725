#pragma once
// Materials as plain records: a shader by name, keywords and named properties. Nothing here needs a
// GPU; the renderer reads the few shaders it knows how to draw.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/assets/Texture2D.h"

namespace engine {

struct Shader {
  std::string name;
  // A shader by name; the first call for a name makes it, so every part of the game shares one record.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Every shader made so far, by name.
  static std::vector<std::shared_ptr<Shader>> All();
  // Every shader of the UI draws in the transparent queue.
  static constexpr int renderQueue = 3000;
  static constexpr bool isSupported = true;
};

class Material {
 public:
  Material() = default;
  explicit Material(std::shared_ptr<Shader> s) : shader_(std::move(s)) {}
  // A copy of another material's shader, keywords and properties.
  static std::shared_ptr<Material> Copy(const Material& other) { return std::make_shared<Material>(other); }

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void set_shader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }
  std::string shaderName() const { return shader_ ? shader_->name : std::string(); }

  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

  bool HasProperty(const std::string& n) const {
    return floats_.count(n) || vectors_.count(n) || textures_.count(n) || colors_.count(n);
  }
  void SetFloat(const std::string& n, float v) { floats_[n] = v; }
  float GetFloat(const std::string& n) const { auto it = floats_.find(n); return it == floats_.end() ? 0.f : it->second; }
  void SetInt(const std::string& n, int v) { SetFloat(n, static_cast<float>(v)); }
  int GetInt(const std::string& n) const { return static_cast<int>(GetFloat(n)); }
  void SetVector(const std::string& n, Vector4 v) { vectors_[n] = v; }
  Vector4 GetVector(const std::string& n) const { auto it = vectors_.find(n); return it == vectors_.end() ? Vector4{} : it->second; }
  Color GetColor(const std::string& n) const { auto it = colors_.find(n); return it == colors_.end() ? Color::white() : it->second; }
  std::shared_ptr<Texture2D> GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
  }
  Color color() const { return GetColor("_Color"); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }

 private:
  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::set<std::string> keywords_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, Color> colors_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
