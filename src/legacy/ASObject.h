#pragma once
// A loosely typed reply object: values of any kind by key, with an optional type name.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

class ASObject : public std::map<std::string, nlohmann::json> {
 public:
  ASObject() = default;
  explicit ASObject(std::string typeName) : _typeName(std::move(typeName)) {}
  explicit ASObject(const std::map<std::string, nlohmann::json>& entries) : std::map<std::string, nlohmann::json>(entries) {}

  const std::string& TypeName() const { return _typeName; }
  void TypeName(std::string name) { _typeName = std::move(name); }
  bool IsTypedObject() const { return !_typeName.empty(); }

 private:
  std::string _typeName;
};
