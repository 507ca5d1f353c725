#pragma once
// A 2D integer vector in thousandths of a unit. Sums and products wrap at 32 bits unless a
// member says 64.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace GameLogic {

struct VInt3;

struct VInt2 {
  int x = 0, y = 0;

  static const VInt2 zero;
  // Four 2x2 matrices row by row: quarter turns 0..3.
  static constexpr std::array<int, 16> Rotations = {1, 0, 0, 1, 0, 1, -1, 0, -1, 0, 0, -1, 0, -1, 1, 0};

  constexpr VInt2() = default;
  constexpr VInt2(int _x, int _y) : x(_x), y(_y) {}
  // Each component as a VInt from float.
  explicit VInt2(engine::Vector2 v);
  explicit operator engine::Vector2() const { return {x * 0.001f, y * 0.001f}; }

  int sqrMagnitude() const;
  int64_t sqrMagnitudeLong() const;
  int magnitude() const;
  // Changes this vector to length 1000; the zero vector stays.
  void Normalize();
  VInt2 normalized() const;
  // Each component becomes the smaller (larger) of itself and r's.
  void Min(const VInt2& r);
  void Max(const VInt2& r);
  int GetHashCode() const;
  std::string ToString() const;

  static int Dot(const VInt2& a, const VInt2& b);
  static int64_t DotLong(const VInt2& a, const VInt2& b);
  static int64_t DetLong(const VInt2& a, const VInt2& b);
  static VInt2 ClampMagnitude(const VInt2& v, int maxLength);
  // r quarter turns; a negative r turns the other way (-1 acts as 3).
  static VInt2 Rotate(const VInt2& v, int r);
  static VInt2 Min(const VInt2& a, const VInt2& b);
  static VInt2 Max(const VInt2& a, const VInt2& b);
  static VInt2 FromInt3XZ(const VInt3& o);
  static VInt3 ToInt3XZ(const VInt2& o);

  friend VInt2 operator+(const VInt2& a, const VInt2& b);
  friend VInt2 operator-(const VInt2& a, const VInt2& b);
  friend VInt2 operator-(const VInt2& a);
  friend VInt2 operator*(const VInt2& a, int n);
  friend constexpr bool operator==(const VInt2& a, const VInt2& b) { return a.x == b.x && a.y == b.y; }
};

inline constexpr VInt2 VInt2::zero{0, 0};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::VInt2> {
  size_t operator()(const GameLogic::VInt2& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
