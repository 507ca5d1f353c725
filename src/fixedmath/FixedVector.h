/*
 * Holds two fixed-point coordinates and does componentwise arithmetic on them, with equality and
 * hashing so that vectors can serve as keys. Lengths are built in steps: GetLengthSqr feeds
 * GetLength, which Normalized divides by, and Angle compares two normalized directions. Operators
 * return new vectors; Normalize changes the vector in place.
 */
#pragma once
// A plane vector of FixedNumbers. Face angles are radians measured from +y toward +x.
#include <functional>
#include <string>

#include "fixedmath/FixedNumber.h"

namespace GameLogic {

struct FixedVector {
  FixedNumber x, y;

  static const FixedVector Zero;

  constexpr FixedVector() = default;
  constexpr FixedVector(FixedNumber _x, FixedNumber _y) : x(_x), y(_y) {}
  // Passing one int and one float is ambiguous between this constructor and the float one, and
  // does not compile.
  FixedVector(int _x, int _y) : x(_x), y(_y) {}
  FixedVector(float _x, float _y) : x(_x), y(_y) {}

  // Enough for comparing lengths, without the cost of the root: (3, 4) gives 25, where GetLength
  // gives 5.
  FixedNumber GetLengthSqr() const { return x * x + y * y; }
  FixedNumber GetLength() const { return FixedNumber::Sqrt(GetLengthSqr()); }
  // The zero vector stays zero, silently.
  FixedVector Normalized() const;
  void Normalize() { *this = Normalized(); }
  FixedNumber Dot(const FixedVector& v) const { return x * v.x + y * v.y; }
  FixedNumber Distance(const FixedVector& pos) const;
  // "[x=1, y=2" (no closing bracket).
  std::string ToString() const;
  bool Equals(const FixedVector& o) const { return *this == o; }
  int GetHashCode() const { return x.GetHashCode() * 31 + y.GetHashCode(); }

  static FixedVector Forward(FixedNumber face);
  static FixedVector Right(FixedNumber face);
  // Whole degrees between the two directions, 0..180.
  static FixedNumber Angle(const FixedVector& from, const FixedVector& to);

  friend FixedVector operator+(const FixedVector& a, const FixedVector& b) { return {a.x + b.x, a.y + b.y}; }
  friend FixedVector operator-(const FixedVector& a, const FixedVector& b) { return {a.x - b.x, a.y - b.y}; }
  friend FixedVector operator-(const FixedVector& a) { return {-a.x, -a.y}; }
  friend FixedVector operator*(const FixedVector& a, FixedNumber n) { return {a.x * n, a.y * n}; }
  friend FixedVector operator*(FixedNumber n, const FixedVector& a) { return {a.x * n, a.y * n}; }
  friend FixedVector operator/(const FixedVector& a, FixedNumber n) { return {a.x / n, a.y / n}; }
  friend constexpr bool operator==(const FixedVector& a, const FixedVector& b) { return a.x == b.x && a.y == b.y; }
};

// Defined after the struct because a constexpr object needs a complete type, which FixedVector is
// not inside its own body.
inline constexpr FixedVector FixedVector::Zero{};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::FixedVector> {
  size_t operator()(const GameLogic::FixedVector& v) const noexcept {
    // The factor makes the order of the coordinates count, so swapped coordinates normally hash
    // differently.
    return std::hash<int64_t>{}(v.x.bits) * 31 + std::hash<int64_t>{}(v.y.bits);
  }
};
