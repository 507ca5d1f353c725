#pragma once
// Plain records to and from JSON by field name. A field missing from the text keeps the record's
// default, fields the record does not know are ignored, and malformed text or a field of the wrong
// kind is a JsonError naming what went wrong.
//
//   struct Row { int id = 0; std::string name; std::vector<int> tags; };
//   static const auto rowSchema = engine::JsonSchema<Row>()
//       .Field("id", &Row::id).Field("name", &Row::name).Field("tags", &Row::tags);
//   Row r = rowSchema.FromJson(R"({"id": 3, "extra": true})");   // name "", tags {}
//
// Nested records and lists of records take their own schema: .Object("pos", &Row::pos, posSchema),
// .List("rows", &Table::rows, rowSchema).
//
// A number that does not fit its field (1e39 for a float, 1e10, 2.5e9 or 3.7 for an int) is a
// JsonError too: it is never cut down or wrapped into a value the text did not say (NumberAs).
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class JsonError : public std::runtime_error {
 public:
  explicit JsonError(const std::string& what) : std::runtime_error(what) {}
};

// Deeper nesting than this is refused as malformed.
inline constexpr int kMaxJsonDepth = 512;

// Parses or throws a JsonError carrying the parser's position.
nlohmann::json ParseJson(const std::string& text);
// Nullopt and the message in *error on malformed text.
std::optional<nlohmann::json> TryParseJson(const std::string& text, std::string* error = nullptr);

// The one rule for a JSON number read into a numeric field, for every reader of records: an
// integer field takes a whole number in its range (3 or 3.0, never 3.7, 1e10 or 2.5e9 for an int);
// a float field takes any number within its range. Nothing is cut down, rounded or wrapped into a
// value the text did not say. Nullopt for anything else, a value that is not a number included.
template <class M>
std::optional<M> NumberAs(const nlohmann::json& j) {
  static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>);
  using L = std::numeric_limits<M>;
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    if constexpr (std::is_floating_point_v<M>) {
      if (std::fabs(d) > static_cast<double>(L::max())) return std::nullopt;
      return static_cast<M>(d);
    } else {
      // Both bounds are powers of two, exact as doubles: [min, 2^digits).
      if (d != std::trunc(d) || d < static_cast<double>(L::min()) || d >= std::ldexp(1.0, L::digits)) return std::nullopt;
      return static_cast<M>(d);
    }
  }
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    if constexpr (std::is_floating_point_v<M>) return static_cast<M>(v);
    else if (v > static_cast<uint64_t>(L::max())) return std::nullopt;
    else return static_cast<M>(v);
  }
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if constexpr (std::is_floating_point_v<M>) return static_cast<M>(v);
    else if (v < static_cast<int64_t>(L::min()) || (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max())))
      return std::nullopt;
    else return static_cast<M>(v);
  }
  return std::nullopt;
}

namespace jsonfit {
template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// Empty when every number in j fits where a read into M puts it, else what does not fit.
template <class M>
std::string Misfit(const nlohmann::json& j) {
  if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
    if (!j.is_number()) return {};
    return NumberAs<M>(j) ? std::string() : j.dump() + " is out of range";
  } else if constexpr (IsVector<M>::value) {
    if (!j.is_array()) return {};
    for (size_t i = 0; i < j.size(); ++i)
      if (std::string m = Misfit<typename M::value_type>(j[i]); !m.empty()) return "[" + std::to_string(i) + "]: " + m;
    return {};
  } else {
    return {};
  }
}
}  // namespace jsonfit

template <class T>
class JsonSchema {
 public:
  template <class M>
  JsonSchema& Field(const std::string& name, M T::*member) {
    fields_.push_back({name,
                       [member, name](const nlohmann::json& j, T& out) {
                         if (std::string m = jsonfit::Misfit<M>(j); !m.empty())
                           throw JsonError("field '" + name + "': " + m);
                         try {
                           out.*member = j.get<M>();
                         } catch (const nlohmann::json::exception& e) {
                           throw JsonError("field '" + name + "': " + Kind(j) + " does not fit (" + e.what() + ")");
                         }
                       },
                       [member](const T& in, nlohmann::json& j) { j = in.*member; }});
    return *this;
  }
  template <class M>
  JsonSchema& Object(const std::string& name, M T::*member, const JsonSchema<M>& schema) {
    fields_.push_back({name,
                       [member, name, schema](const nlohmann::json& j, T& out) {
                         if (j.is_null()) return;
                         if (!j.is_object()) throw JsonError("field '" + name + "': " + Kind(j) + " is not an object");
                         schema.Read(j, out.*member, name + ".");
                       },
                       [member, schema](const T& in, nlohmann::json& j) { j = schema.ToValue(in.*member); }});
    return *this;
  }
  template <class M>
  JsonSchema& List(const std::string& name, std::vector<M> T::*member, const JsonSchema<M>& schema) {
    fields_.push_back({name,
                       [member, name, schema](const nlohmann::json& j, T& out) {
                         if (j.is_null()) return;
                         if (!j.is_array()) throw JsonError("field '" + name + "': " + Kind(j) + " is not a list");
                         std::vector<M> items;
                         for (size_t i = 0; i < j.size(); ++i) {
                           M m{};
                           if (!j[i].is_object())
                             throw JsonError("field '" + name + "[" + std::to_string(i) + "]': not an object");
                           schema.Read(j[i], m, name + "[" + std::to_string(i) + "].");
                           items.push_back(std::move(m));
                         }
                         out.*member = std::move(items);
                       },
                       [member, schema](const T& in, nlohmann::json& j) {
                         j = nlohmann::json::array();
                         for (const auto& m : in.*member) j.push_back(schema.ToValue(m));
                       }});
    return *this;
  }

  // Fills `out` from an object; fields absent (or null) keep their value.
  void Read(const nlohmann::json& j, T& out, const std::string& prefix = "") const {
    if (!j.is_object()) throw JsonError("a record must be a JSON object, not " + Kind(j));
    for (const auto& f : fields_) {
      auto it = j.find(f.name);
      if (it == j.end() || it->is_null()) continue;
      try {
        f.read(*it, out);
      } catch (const JsonError& e) {
        throw JsonError(prefix.empty() ? e.what() : prefix + e.what());
      }
    }
  }
  T FromValue(const nlohmann::json& j) const {
    T out{};
    Read(j, out);
    return out;
  }
  T FromJson(const std::string& text) const { return FromValue(ParseJson(text)); }
  std::optional<T> TryFromJson(const std::string& text, std::string* error = nullptr) const {
    try {
      return FromJson(text);
    } catch (const JsonError& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }
  // A JSON array of records.
  std::vector<T> ListFromJson(const std::string& text) const {
    auto j = ParseJson(text);
    if (!j.is_array()) throw JsonError("expected a JSON list of records, not " + Kind(j));
    std::vector<T> out;
    for (const auto& e : j) out.push_back(FromValue(e));
    return out;
  }

  nlohmann::json ToValue(const T& in) const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& f : fields_) f.write(in, j[f.name]);
    return j;
  }
  std::string ToJson(const T& in, bool pretty = false) const { return ToValue(in).dump(pretty ? 2 : -1); }

 private:
  static std::string Kind(const nlohmann::json& j) { return std::string("a ") + j.type_name(); }
  struct FieldDef {
    std::string name;
    std::function<void(const nlohmann::json&, T&)> read;
    std::function<void(const T&, nlohmann::json&)> write;
  };
  std::vector<FieldDef> fields_;
};

}  // namespace engine
