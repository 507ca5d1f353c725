#pragma once
// Type names as our log lines show them: the namespace path joined with points ("Common.Foo"),
// and the short form without namespaces that game states are registered under.
#include <string>
#include <typeinfo>

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}
