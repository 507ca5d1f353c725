#pragma once
// A scalar in thousandths of a unit.
#include <cstdint>
#include <string>

namespace GameLogic {

struct VInt {
  int i = 0;

  constexpr VInt() = default;
  constexpr VInt(int _i) : i(_i) {}
  // Nearest integer, halves to even, of the single-precision product f x 1000; NaN gives 0 and
  // values beyond the int range saturate.
  explicit VInt(float f);

  float scalar() const { return static_cast<float>(i) * 0.001f; }
  explicit operator float() const { return scalar(); }
  explicit operator int64_t() const { return i; }
  friend VInt operator+(VInt a, VInt b);
  friend VInt operator-(VInt a, VInt b);
  friend constexpr bool operator==(VInt a, VInt b) { return a.i == b.i; }
  static VInt Min(VInt a, VInt b) { return a.i < b.i ? a : b; }
  static VInt Max(VInt a, VInt b) { return a.i > b.i ? a : b; }
  int GetHashCode() const { return i; }
  std::string ToString() const;
};

}  // namespace GameLogic
