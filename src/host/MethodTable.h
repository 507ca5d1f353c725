#pragma once
// Methods by name with their parameter lists, as a host class or a callback object offers them.
// Overloads of one name are tried in the order they were defined.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/HostValue.h"

namespace host {

using MethodFn = std::function<Value(const Args&)>;

class MethodTable {
 public:
  void Define(const std::string& method, std::vector<Param> params, ResultType result, MethodFn fn);
  // Finds the overload that takes `args` and runs it. Nothing it raises leaves here.
  CallResult Call(const std::string& owner, const std::string& method, const Args& args, ResultType want) const;

  static bool Accepts(const Param& p, const Value& v);
  static bool AcceptsAll(const std::vector<Param>& params, const Args& args);

 private:
  struct Method {
    std::vector<Param> params;
    ResultType result;
    MethodFn fn;
  };
  std::map<std::string, std::vector<Method>> methods_;
};

}  // namespace host
