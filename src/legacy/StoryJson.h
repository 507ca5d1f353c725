#pragma once
// Reading the story app's server replies into their records by key. A key that is missing or null
// keeps the record's empty value; a value of the wrong kind (text where a number belongs, a number
// that does not fit its field) makes the whole reply unreadable, so a caller never works on a
// half-filled record.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/json/JsonRecord.h"

namespace StoryJson {

inline void RequireObject(const nlohmann::json& j) {
  if (!j.is_object()) throw engine::JsonError(std::string("a record must be a JSON object, not a ") + j.type_name());
}

// Numbers follow the records' one rule (engine::NumberAs): a whole number in range for an integer
// field, any number in range for a float.
template <class M>
void ReadNumber(const nlohmann::json& v, const char* key, M& out) {
  if (!v.is_number()) throw engine::JsonError(std::string("field '") + key + "': a " + v.type_name() + " is not a number");
  const std::optional<M> n = engine::NumberAs<M>(v);
  if (!n) throw engine::JsonError(std::string("field '") + key + "': number out of range");
  out = *n;
}

inline void ReadValue(const nlohmann::json& v, const char* key, int& out) { ReadNumber(v, key, out); }
inline void ReadValue(const nlohmann::json& v, const char* key, int64_t& out) { ReadNumber(v, key, out); }
inline void ReadValue(const nlohmann::json& v, const char* key, float& out) { ReadNumber(v, key, out); }
inline void ReadValue(const nlohmann::json& v, const char* key, bool& out) {
  if (!v.is_boolean()) throw engine::JsonError(std::string("field '") + key + "': a " + v.type_name() + " is not true or false");
  out = v.get<bool>();
}
inline void ReadValue(const nlohmann::json& v, const char* key, std::string& out) {
  if (!v.is_string()) throw engine::JsonError(std::string("field '") + key + "': a " + v.type_name() + " is not a text");
  out = v.get<std::string>();
}
inline void ReadValue(const nlohmann::json& v, const char* key, engine::Vector3& out) {
  RequireObject(v);
  for (auto [name, slot] : {std::pair{"x", &out.x}, std::pair{"y", &out.y}, std::pair{"z", &out.z}}) {
    auto it = v.find(name);
    if (it != v.end() && !it->is_null()) ReadValue(*it, key, *slot);
  }
}
// Any record: its own from_json, found by argument-dependent lookup.
template <class R>
void ReadValue(const nlohmann::json& v, const char* key, R& out) {
  try {
    from_json(v, out);
  } catch (const engine::JsonError& e) {
    throw engine::JsonError(std::string(key) + "." + e.what());
  }
}
template <class R>
void ReadValue(const nlohmann::json& v, const char* key, std::shared_ptr<R>& out) {
  auto r = std::make_shared<R>();
  ReadValue(v, key, *r);
  out = std::move(r);
}
template <class E>
void ReadValue(const nlohmann::json& v, const char* key, std::optional<std::vector<E>>& out) {
  if (!v.is_array()) throw engine::JsonError(std::string("field '") + key + "': a " + v.type_name() + " is not a list");
  std::vector<E> items(v.size());
  for (size_t i = 0; i < v.size(); ++i) ReadValue(v[i], key, items[i]);
  out = std::move(items);
}

template <class M>
void Read(const nlohmann::json& j, const char* key, M& member) {
  RequireObject(j);
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  ReadValue(*it, key, member);
}

// One entry of a record's field table: the reply's key and the member it fills.
template <class R, class M>
struct Field {
  const char* key;
  M R::*member;
};
template <class R, class M>
constexpr Field<R, M> F(const char* key, M R::*member) {
  return {key, member};
}

template <class R, class... Fs>
void ReadFields(const nlohmann::json& j, R& r, const std::tuple<Fs...>& fields) {
  RequireObject(j);
  std::apply([&](const auto&... f) { (Read(j, f.key, r.*(f.member)), ...); }, fields);
}

// The whole reply: nothing when the text is not JSON or does not fit the record.
template <class R>
std::optional<R> Parse(const std::string& text, std::string* error = nullptr) {
  std::string why;
  try {
    if (auto j = engine::TryParseJson(text, &why)) {
      R r{};
      from_json(*j, r);
      return r;
    }
  } catch (const engine::JsonError& e) {
    why = e.what();
  } catch (const nlohmann::json::exception& e) {
    // The parser reports numbers beyond double range this way.
    why = e.what();
  }
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace StoryJson

// Every record names its fields once, in a table found by argument-dependent lookup:
//   constexpr auto StoryFields(const Rec*) { using R = Rec; return std::tuple{StoryJson::F("key", &R::member), ...}; }
// and this one reader fills any record that has such a table.
template <class R>
  requires requires(const R* p) { StoryFields(p); }
void from_json(const nlohmann::json& j, R& r) {
  StoryJson::ReadFields(j, r, StoryFields(static_cast<const R*>(nullptr)));
}
