#pragma once
// Boxed values crossing the host bridge: what a host method receives and what it gives back.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace host {

class HostProxy;
using Bytes = std::vector<uint8_t>;
using StringArray = std::vector<std::string>;
using ProxyPtr = std::shared_ptr<HostProxy>;

enum class ValueKind { Null, Bool, Int, Long, String, Bytes, StringArray, Proxy };
const char* KindName(ValueKind k);

// Raised inside a host method or a proxy when an argument is not what it needs; the bridge turns
// it into a failed call instead of letting it reach the game.
class HostArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  template <std::integral T>
  Value(T v) {
    if constexpr (std::same_as<T, bool>) v_ = v;
    else if constexpr (sizeof(T) <= 4) v_ = static_cast<int32_t>(v);
    else v_ = static_cast<int64_t>(v);
  }
  Value(const char* s) {
    if (s) v_ = std::string(s);
  }
  Value(std::string s) : v_(std::move(s)) {}
  // Absent text crosses the bridge as null, as the host's strings can be.
  Value(const std::optional<std::string>& s) {
    if (s) v_ = *s;
  }
  Value(Bytes b) : v_(std::move(b)) {}
  Value(StringArray a) : v_(std::move(a)) {}
  template <class P>
    requires std::derived_from<P, HostProxy>
  Value(std::shared_ptr<P> p) {
    if (p) v_ = ProxyPtr(std::move(p));
  }

  ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
  bool isNull() const { return kind() == ValueKind::Null; }

  // Typed reads; a wrong kind raises HostArgumentError.
  bool AsBool() const { return get<bool>(ValueKind::Bool); }
  int32_t AsInt() const { return get<int32_t>(ValueKind::Int); }
  int64_t AsLong() const { return get<int64_t>(ValueKind::Long); }
  const std::string& AsString() const { return get<std::string>(ValueKind::String); }
  // A string argument that may be null.
  std::optional<std::string> AsNullableString() const;
  const Bytes& AsBytes() const { return get<Bytes>(ValueKind::Bytes); }
  const StringArray& AsStringArray() const { return get<StringArray>(ValueKind::StringArray); }
  const ProxyPtr& AsProxy() const { return get<ProxyPtr>(ValueKind::Proxy); }

  // For logs: the kind and a short form of the value.
  std::string Describe() const;

 private:
  template <class T>
  const T& get(ValueKind want) const {
    if (const T* p = std::get_if<T>(&v_)) return *p;
    throw HostArgumentError(std::string("expected ") + KindName(want) + ", got " + KindName(kind()));
  }
  std::variant<std::monostate, bool, int32_t, int64_t, std::string, Bytes, StringArray, ProxyPtr> v_;
};

using Args = std::vector<Value>;

// What a parameter of a host method accepts. Reference kinds (string, bytes, arrays, callback
// objects, any object) also take null, as on the host.
enum class ParamKind { Bool, Int, Long, String, Bytes, StringArray, Proxy, Object };
struct Param {
  ParamKind kind;
  std::string interfaceName;  // for Proxy: the host interface the callback object must implement
};
Param P(ParamKind k);
Param ProxyParam(std::string interfaceName);

enum class ResultType { Void, Bool, Int, Long, String, Bytes };
const char* ResultName(ResultType r);

enum class CallStatus {
  Ok,
  ClassNotFound,     // no host class of that name could be obtained
  MethodNotFound,    // the class (or callback object) has no method of that name
  ArgumentMismatch,  // a method of that name exists, but not for these arguments
  ResultMismatch,    // the method exists, but gives another result type than asked for
  HostError,         // the host method itself failed
};
const char* StatusName(CallStatus s);

struct CallResult {
  CallStatus status = CallStatus::Ok;
  Value value;
  std::string message;
  bool ok() const { return status == CallStatus::Ok; }
};

// A call's result read as T (bool, int32_t, int64_t, std::string, Bytes). `value` holds T's
// default when the call failed or the host gave null (then `null` is set).
template <class T>
struct Typed {
  CallStatus status = CallStatus::Ok;
  T value{};
  bool null = false;
  std::string message;
  bool ok() const { return status == CallStatus::Ok; }
  explicit operator bool() const { return ok(); }
};

}  // namespace host
