/*
 * Gives bridge values and their types readable names for log lines and error messages, and holds
 * the few Value and Param functions that are not inline. MethodTable builds its failure messages
 * from KindName, ResultName and Describe.
 */
#include "host/HostValue.h"

#include "host/HostProxy.h"

namespace host {

const char* KindName(ValueKind k) {
  switch (k) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return "Boolean";
    case ValueKind::Int: return "Integer";
    case ValueKind::Long: return "Long";
    case ValueKind::String: return "String";
    case ValueKind::Bytes: return "byte[]";
    case ValueKind::StringArray: return "String[]";
    case ValueKind::Proxy: return "callback";
  }
  // Reached just by a number outside the enumeration; without a default label, compilers can warn
  // when a new kind has no case.
  return "?";
}

const char* ResultName(ResultType r) {
  switch (r) {
    case ResultType::Void: return "void";
    case ResultType::Bool: return "boolean";
    case ResultType::Int: return "int";
    case ResultType::Long: return "long";
    case ResultType::String: return "String";
    case ResultType::Bytes: return "byte[]";
  }
  return "?";
}

const char* StatusName(CallStatus s) {
  switch (s) {
    case CallStatus::Ok: return "ok";
    case CallStatus::ClassNotFound: return "class not found";
    case CallStatus::MethodNotFound: return "method not found";
    case CallStatus::ArgumentMismatch: return "argument mismatch";
    case CallStatus::ResultMismatch: return "result mismatch";
    case CallStatus::HostError: return "host error";
  }
  return "?";
}

// Leaves the interface name empty, so a callback parameter needs ProxyParam instead: MethodTable
// compares that name with the callback's own.
Param P(ParamKind k) { return Param{k, {}}; }
Param ProxyParam(std::string interfaceName) { return Param{ParamKind::Proxy, std::move(interfaceName)}; }

// Null is the one extra kind allowed; an Int, for example, still raises HostArgumentError in
// AsString.
std::optional<std::string> Value::AsNullableString() const {
  if (isNull()) return std::nullopt;
  return AsString();
}

std::string Value::Describe() const {
  // The kind is the variant's index cast to ValueKind, so the enumerators and the variant's
  // alternatives must stay in the same order.
  switch (kind()) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return AsBool() ? "true" : "false";
    case ValueKind::Int: return std::to_string(AsInt());
    // The suffix tells a Long from an Int: 5L against 5.
    case ValueKind::Long: return std::to_string(AsLong()) + "L";
    case ValueKind::String: return "\"" + AsString() + "\"";
    case ValueKind::Bytes: return "byte[" + std::to_string(AsBytes().size()) + "]";
    case ValueKind::StringArray: return "String[" + std::to_string(AsStringArray().size()) + "]";
    // Value's constructor stores a null pointer as kind Null, so it does not arrive here as a
    // Proxy.
    case ValueKind::Proxy: return "callback " + AsProxy()->interfaceName();
  }
  return "?";
}

}  // namespace host
