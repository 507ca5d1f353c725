#pragma once
// One host class: a name in the host's Java style and its static methods.
#include <string>

#include "host/MethodTable.h"

namespace host {

class HostClass {
 public:
  explicit HostClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  HostClass& Define(const std::string& method, std::vector<Param> params, ResultType result, MethodFn fn) {
    methods_.Define(method, std::move(params), result, std::move(fn));
    return *this;
  }
  CallResult CallStatic(const std::string& method, const Args& args, ResultType want) const {
    return methods_.Call(name_, method, args, want);
  }

 private:
  std::string name_;
  MethodTable methods_;
};

}  // namespace host
