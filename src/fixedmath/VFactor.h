#pragma once
// A fraction of two 64-bit integers for angles, ratios and interpolation factors. Never reduced;
// a negative denominator is allowed (the comparisons and sign queries account for it). All
// arithmetic wraps at 64 bits.
#include <cstdint>
#include <functional>
#include <string>

namespace GameLogic {

struct VInt2;
struct VInt3;

struct VFactor {
  int64_t nom = 0;
  int64_t den = 1;

  static constexpr int64_t mask_ = 0x7FFFFFFFFFFFFFFF;
  static constexpr int64_t upper_ = 0xFFFFFF;
  static const VFactor zero, one, pi, twoPi, Deg2Rad, Rad2Deg;

  constexpr VFactor() = default;
  constexpr VFactor(int64_t n, int64_t d) : nom(n), den(d) {}

  // Nearest integer, halves away from zero (0 for a zero denominator).
  int roundInt() const;
  // Truncated toward zero (0 for a zero denominator).
  int integer() const;
  float single() const;
  bool IsZero() const { return nom == 0; }
  bool IsPositive() const { return nom != 0 && ((nom < 0) != (den > 0)); }
  bool IsNegative() const { return nom != 0 && ((nom > 0) != (den > 0)); }
  VFactor Inverse() const { return {den, nom}; }
  // Halves both terms while both exceed 24 bits, to keep later cross products in range.
  void strip();
  int GetHashCode() const;
  std::string ToString() const;
  friend constexpr bool operator==(const VFactor&, const VFactor&);
};

VFactor operator+(const VFactor& a, const VFactor& b);
VFactor operator-(const VFactor& a, const VFactor& b);
VFactor operator+(const VFactor& a, int64_t n);
VFactor operator-(const VFactor& a, int64_t n);
VFactor operator*(const VFactor& a, int64_t n);
VFactor operator/(const VFactor& a, int64_t n);
VFactor operator-(const VFactor& a);
bool operator==(const VFactor& a, int64_t n);
bool operator<(const VFactor& a, const VFactor& b);
bool operator>(const VFactor& a, const VFactor& b);
bool operator<=(const VFactor& a, const VFactor& b);
bool operator>=(const VFactor& a, const VFactor& b);
bool operator<(const VFactor& a, int64_t n);
bool operator>(const VFactor& a, int64_t n);
bool operator<=(const VFactor& a, int64_t n);
bool operator>=(const VFactor& a, int64_t n);
VInt3 operator*(const VInt3& v, const VFactor& f);
VInt3 operator/(const VInt3& v, const VFactor& f);
VInt2 operator*(const VInt2& v, const VFactor& f);
VInt2 operator/(const VInt2& v, const VFactor& f);
int operator*(int i, const VFactor& f);

// Equal as values: the cross products agree (1/2 == 2/4).
constexpr bool operator==(const VFactor& a, const VFactor& b) {
  return static_cast<uint64_t>(a.nom) * static_cast<uint64_t>(b.den) ==
         static_cast<uint64_t>(b.nom) * static_cast<uint64_t>(a.den);
}

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::twoPi{62832, 10000};
inline constexpr VFactor VFactor::Deg2Rad{175, 10000};
inline constexpr VFactor VFactor::Rad2Deg{570000, 10000};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::VFactor> {
  size_t operator()(const GameLogic::VFactor& f) const noexcept { return static_cast<size_t>(f.GetHashCode()); }
};
