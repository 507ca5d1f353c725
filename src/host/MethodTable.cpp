/*
 * Looks up a method by name, picks an overload by its arguments, runs it and checks what it gives
 * back. Call goes through these steps in order, and the first one that fails decides the status,
 * so a caller can tell a wrong name from wrong arguments, a wrong result type or a failure inside
 * the method. The function itself runs only after the first three checks have passed.
 */
#include "host/MethodTable.h"

#include "host/HostProxy.h"

namespace host {

namespace {

// Null stands for "no value" from a void method and for a null String or Bytes; a void method that
// returns anything else fails.
bool ResultMatches(ResultType r, const Value& v) {
  if (v.isNull()) return r == ResultType::Void || r == ResultType::String || r == ResultType::Bytes;
  switch (r) {
    case ResultType::Void: return false;
    case ResultType::Bool: return v.kind() == ValueKind::Bool;
    case ResultType::Int: return v.kind() == ValueKind::Int;
    case ResultType::Long: return v.kind() == ValueKind::Long;
    case ResultType::String: return v.kind() == ValueKind::String;
    case ResultType::Bytes: return v.kind() == ValueKind::Bytes;
  }
  return false;
}

// Lists kinds, not values: an Int and a text give "(Integer, String)", no arguments give "()".
std::string Signature(const Args& args) {
  std::string s = "(";
  for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + std::string(KindName(args[i].kind()));
  return s + ")";
}

}  // namespace

void MethodTable::Define(const std::string& method, std::vector<Param> params, ResultType result, MethodFn fn) {
  // Adds an overload and replaces nothing; defining the same parameters twice leaves the first one
  // in use.
  methods_[method].push_back(Method{std::move(params), result, std::move(fn)});
}

bool MethodTable::Accepts(const Param& p, const Value& v) {
  switch (p.kind) {
    // Kinds must match exactly, with no widening: an Int is not accepted for a Long parameter.
    case ParamKind::Bool: return v.kind() == ValueKind::Bool;
    case ParamKind::Int: return v.kind() == ValueKind::Int;
    case ParamKind::Long: return v.kind() == ValueKind::Long;
    case ParamKind::String: return v.isNull() || v.kind() == ValueKind::String;
    case ParamKind::Bytes: return v.isNull() || v.kind() == ValueKind::Bytes;
    case ParamKind::StringArray: return v.isNull() || v.kind() == ValueKind::StringArray;
    case ParamKind::Proxy:
      // The names are compared as plain text, so a callback of a related interface does not match.
      return v.isNull() || (v.kind() == ValueKind::Proxy && v.AsProxy()->interfaceName() == p.interfaceName);
    case ParamKind::Object: return true;
  }
  return false;
}

bool MethodTable::AcceptsAll(const std::vector<Param>& params, const Args& args) {
  if (params.size() != args.size()) return false;
  for (size_t i = 0; i < params.size(); ++i)
    if (!Accepts(params[i], args[i])) return false;
  return true;
}

CallResult MethodTable::Call(const std::string& owner, const std::string& method, const Args& args,
                             ResultType want) const {
  auto it = methods_.find(method);
  if (it == methods_.end())
    return {CallStatus::MethodNotFound, {}, owner + " has no method " + method};
  const Method* chosen = nullptr;
  // The first fit wins, not the closest: a null argument fits both a String and a Bytes overload,
  // and the one defined earlier is taken.
  for (const Method& m : it->second)
    if (AcceptsAll(m.params, args)) {
      chosen = &m;
      break;
    }
  if (!chosen)
    return {CallStatus::ArgumentMismatch, {}, owner + "." + method + " does not take " + Signature(args)};
  // The result type plays no part in choosing the overload. A mismatch ends the call before the
  // function runs, so it has no side effects.
  if (chosen->result != want)
    return {CallStatus::ResultMismatch, {},
            owner + "." + method + " gives " + ResultName(chosen->result) + ", not " + ResultName(want)};
  // A HostArgumentError from a typed read inside the method is a std::exception too and ends as
  // HostError, not as ArgumentMismatch.
  try {
    Value v = chosen->fn(args);
    if (!ResultMatches(chosen->result, v))
      return {CallStatus::HostError, {}, owner + "." + method + " answered " + v.Describe()};
    return {CallStatus::Ok, std::move(v), {}};
  } catch (const std::exception& e) {
    return {CallStatus::HostError, {}, owner + "." + method + " failed: " + e.what()};
  } catch (...) {
    return {CallStatus::HostError, {}, owner + "." + method + " failed"};
  }
}

}  // namespace host
