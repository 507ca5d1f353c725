#pragma once
// Composite formatting of "{0}", "{1:D2}", "{0:F2}", "{0:X2}", "{0,5}" and "{{" / "}}" escapes.
// A malformed format or a missing argument raises FormatError; TryFormat reports it instead.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& w) : std::runtime_error(w) {}
};

// One formatted value: nothing (a missing object, written as ""), a bool ("True"/"False"), an
// integer, a float or double (shortest text that reads back the same), or a text.
struct FormatArg {
  std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string> v;
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool b) : v(b) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && std::is_signed_v<I>, int> = 0>
  FormatArg(I i) : v(static_cast<int64_t>(i)) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && std::is_unsigned_v<I>, int> = 0>
  FormatArg(I i) : v(static_cast<uint64_t>(i)) {}
  FormatArg(float f) : v(f) {}
  FormatArg(double d) : v(d) {}
  FormatArg(const char* s) : v(s ? std::string(s) : std::string()) {}
  FormatArg(std::string s) : v(std::move(s)) {}
  FormatArg(std::string_view s) : v(std::string(s)) {}
  FormatArg(const std::optional<std::string>& s) {
    if (s) v = *s;
  }
};

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);
std::optional<std::string> TryFormatArgs(std::string_view format, const std::vector<FormatArg>& args,
                                         std::string* error = nullptr);

template <class... T>
std::string Format(std::string_view format, T&&... args) {
  return FormatArgs(format, std::vector<FormatArg>{FormatArg(std::forward<T>(args))...});
}
template <class... T>
std::optional<std::string> TryFormat(std::string_view format, T&&... args) {
  return TryFormatArgs(format, std::vector<FormatArg>{FormatArg(std::forward<T>(args))...});
}

// One value with a format specifier alone, as a value's own ToString(pattern) would give it.
std::string FormatValue(const FormatArg& arg, std::string_view pattern = {});

}  // namespace engine
