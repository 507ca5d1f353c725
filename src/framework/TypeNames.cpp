/*
 * Turns a type's run-time name into readable text, from which the short form is then cut.
 */
#include "framework/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string out = (status == 0 && d) ? d.get() : type.name();
  for (size_t p; (p = out.find("::")) != std::string::npos;) out.replace(p, 2, ".");
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Template arguments may hold points of their own; the short name ends before them.
  size_t end = full.find('<');
  // For "A.Foo<B.Bar>" the backward search starts at '<', finds the point before Foo and yields
  // "Foo<B.Bar>".
  size_t dot = full.rfind('.', end == std::string::npos ? std::string::npos : end);
  return dot == std::string::npos ? full : full.substr(dot + 1);
}
