/*
 * Keeps component types findable by registered name and by C++ type, and turns JSON values into
 * the plain values their fields hold. Registration goes through Slot, which keeps the two maps in
 * step; the Find overloads only read them. The templatejson functions are called by the field
 * codecs while a template loads, and a value of the wrong shape or range ends in a TemplateError
 * quoting it, so a conversion never yields a half-read result.
 */
#include "engine/templates/TypeRegistry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so registrations from static initialisers in any order find it.
  static TypeRegistry instance;
  return instance;
}

// Returns a fresh, empty entry and keeps name and type one to one. Registering a known type under
// a new name drops the old name; reusing a name for another type drops that type's link. Either
// way the replaced ComponentType is destroyed, so pointers obtained earlier from Find no longer
// hold.
ComponentType& TypeRegistry::Slot(const std::string& name, std::type_index type) {
  if (auto old = byType_.find(type); old != byType_.end() && old->second->name != name) {
    byName_.erase(old->second->name);
    byType_.erase(old);
  }
  auto& slot = byName_[name];
  if (slot && slot->type != type) byType_.erase(slot->type);
  slot = std::make_unique<ComponentType>();
  slot->name = name;
  slot->type = type;
  byType_[type] = slot.get();
  return *slot;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only: a class derived from a registered one gives null unless it is
// registered itself.
const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace templatejson {

using nlohmann::json;

namespace {
std::string Shown(const json& j) {
  std::string s = j.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}
[[noreturn]] void Expected(const char* what, const json& j) {
  throw TemplateError(std::string("expected ") + what + ", found " + Shown(j));
}
float Num(const json& j, const char* what) {
  if (!j.is_number()) Expected(what, j);
  double d = j.get<double>();
  // Written as a negated comparison so that NaN fails too. The check comes before the cast because
  // 1e39 fits a double but not a float.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Expected("a number within a float's range", j);
  return static_cast<float>(d);
}
// Components of a vector or colour from [a, b, ...] or {"x": a, ...}; missing trailing ones keep `def`.
template <size_t N>
std::array<float, N> Components(const json& j, const char* what, const char* const (&keys)[N], std::array<float, N> def,
                                 size_t minCount) {
  std::array<float, N> out = def;
  if (j.is_array()) {
    // The minimum applies to arrays only; the object form may leave out any key, so {"y": 2} read
    // as a Vector2 gives (0, 2).
    if (j.size() < minCount || j.size() > N) Expected(what, j);
    for (size_t i = 0; i < j.size(); ++i) out[i] = Num(j[i], what);
    return out;
  }
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      size_t i = 0;
      while (i < N && k != keys[i]) ++i;
      if (i == N) Expected(what, j);
      out[i] = Num(v, what);
    }
    return out;
  }
  Expected(what, j);
}
}  // namespace

bool IsNull(const json& j) { return j.is_null(); }
bool IsArray(const json& j) { return j.is_array(); }
// A scalar counts as 1 and null as 0, so callers test IsArray first.
size_t Size(const json& j) { return j.size(); }
const json& At(const json& j, size_t i) { return j.at(i); }

bool AsBool(const json& j) {
  if (!j.is_boolean()) Expected("true or false", j);
  return j.get<bool>();
}
int AsInt(const json& j) {
  constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Unsigned goes first because is_number_integer is also true for unsigned values, and a huge one
  // read as int64_t would turn negative.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() <= static_cast<uint64_t>(hi)) return static_cast<int>(j.get<uint64_t>());
    Expected("a whole number within an int's range", j);
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v >= lo && v <= hi) return static_cast<int>(v);
    Expected("a whole number within an int's range", j);
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (!(d >= lo && d <= hi)) Expected("a whole number within an int's range", j);
    // 3.0 is accepted as 3; 3.5 falls through to the error below.
    if (d == std::trunc(d)) return static_cast<int>(d);
  }
  Expected("a whole number", j);
}
float AsFloat(const json& j) { return Num(j, "a number"); }
std::string AsString(const json& j) {
  if (!j.is_string()) Expected("a text", j);
  return j.get<std::string>();
}
Vector2 AsVector2(const json& j) {
  static const char* const keys[] = {"x", "y"};
  auto c = Components<2>(j, "a Vector2 [x, y]", keys, {0, 0}, 2);
  return {c[0], c[1]};
}
Vector3 AsVector3(const json& j) {
  static const char* const keys[] = {"x", "y", "z"};
  auto c = Components<3>(j, "a Vector3 [x, y, z]", keys, {0, 0, 0}, 2);
  return {c[0], c[1], c[2]};
}
Color AsColor(const json& j) {
  if (j.is_string()) {
    Color c;
    if (!Color::TryParseHtml(j.get<std::string>(), c)) Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    return c;
  }
  static const char* const keys[] = {"r", "g", "b", "a"};
  // Three numbers are enough: [1, 0.5, 0] gets alpha 1.
  auto c = Components<4>(j, "a colour [r, g, b, a]", keys, {0, 0, 0, 1}, 3);
  return {c[0], c[1], c[2], c[3]};
}
Rect AsRect(const json& j) {
  static const char* const keys[] = {"x", "y", "width", "height"};
  auto c = Components<4>(j, "a rect [x, y, width, height]", keys, {0, 0, 0, 0}, 4);
  return {c[0], c[1], c[2], c[3]};
}
int AsEnum(const json& j, const std::vector<std::pair<std::string, int>>& names) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (auto& [n, v] : names)
      if (n == s) return v;
    std::string known;
    for (auto& [n, v] : names) known += (known.empty() ? "" : ", ") + n;
    throw TemplateError("unknown value \"" + s + "\"" + (known.empty() ? " (this field takes numbers)" : " (one of " + known + ")"));
  }
  // A number is passed on without being checked against the names.
  return AsInt(j);
}
std::string AsPath(const json& j) {
  // Null and "" both come back empty, yet "" is the root object's path, so codecs test IsNull
  // before calling this.
  if (j.is_null()) return {};
  if (!j.is_string()) Expected("an object path", j);
  return j.get<std::string>();
}

}  // namespace templatejson
}  // namespace engine
