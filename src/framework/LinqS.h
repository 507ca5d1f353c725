#pragma once
// Small array operations over string arrays whose items (and the arrays themselves) may be missing.
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Utf16.h"

class LinqS {
 public:
  using StringArray = std::vector<engine::NullableString>;
  using NullableStringArray = std::optional<StringArray>;

  static NullableStringArray ToStringList(const NullableStringArray& array) { return array; }

  // `count` must lie in 0..length; anything else throws std::out_of_range.
  static NullableStringArray Skip(const NullableStringArray& array, int count) {
    if (!array) return std::nullopt;
    if (count < 0 || static_cast<size_t>(count) > array->size())
      throw std::out_of_range("LinqS::Skip count " + std::to_string(count) + " outside 0.." +
                              std::to_string(array->size()));
    return StringArray(array->begin() + count, array->end());
  }

  // Exactly `count` places; those past the input's end stay missing.
  static NullableStringArray Take(const NullableStringArray& array, int count) {
    if (!array) return std::nullopt;
    if (count < 0) throw std::out_of_range("LinqS::Take count " + std::to_string(count) + " is negative");
    StringArray out(static_cast<size_t>(count));
    std::copy_n(array->begin(), std::min(out.size(), array->size()), out.begin());
    return out;
  }

  static NullableStringArray Where(const NullableStringArray& array,
                                   const std::function<bool(const engine::NullableString&)>& predicate) {
    if (!array) return std::nullopt;
    StringArray out;
    for (const auto& s : *array)
      if (predicate(s)) out.push_back(s);
    return out;
  }

  // Missing items equal only each other.
  template <class T>
  static bool Contains(const std::optional<std::vector<T>>& array, const T& value) {
    if (!array) return false;
    return std::find(array->begin(), array->end(), value) != array->end();
  }

  template <class T>
  static std::optional<std::vector<T>> ToArray(const std::optional<std::vector<T>>& list) {
    return list;
  }
};
