#pragma once
// A 3D integer vector in thousandths of a unit (1000 is one world unit). Sums and products wrap
// at 32 bits unless a member says 64; only the float conversions and products touch floating point.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "fixedmath/VFactor.h"
#include "fixedmath/VInt2.h"

namespace GameLogic {

struct VInt3 {
  int x = 0, y = 0, z = 0;

  static constexpr int Precision = 1000;
  static constexpr float FloatPrecision = 1000.0f;
  static constexpr float PrecisionFactor = 0.001f;
  static const VInt3 zero, one, half, forward, up, right;

  constexpr VInt3() = default;
  constexpr VInt3(int _x, int _y, int _z) : x(_x), y(_y), z(_z) {}
  // Each component as a VInt from float.
  explicit VInt3(engine::Vector3 v);
  explicit operator engine::Vector3() const { return vec3(); }

  // 0 is x, 1 is y, any other index z.
  int operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  int& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }

  bool IsEqualXZ(const VInt3& rhs) const { return x == rhs.x && z == rhs.z; }
  VInt2 xz() const { return {x, z}; }
  engine::Vector3 vec3() const { return {x * PrecisionFactor, y * PrecisionFactor, z * PrecisionFactor}; }
  int64_t sqrMagnitudeLong() const;
  int64_t sqrMagnitudeLong2D() const;
  int unsafeSqrMagnitude() const;
  double sqrMagnitude() const;
  int magnitude() const;
  int costMagnitude() const { return magnitude(); }
  int magnitude2D() const;
  float worldMagnitude() const;
  float safeMagnitude() const;
  float safeSqrMagnitude() const;
  int64_t XZSqrMagnitude(const VInt3& rhs) const;
  VInt3 abs() const;
  // Each component shifted right by one (arithmetic: -3 becomes -2); changes this vector.
  VInt3& DivBy2();
  VInt3 Normal2D() const { return {z, y, -x}; }
  // Changes this vector to length newMagn; the zero vector stays.
  VInt3& NormalizeTo(int newMagn);
  // Changes this vector to length 1000 and returns the old length.
  int64_t Normalize();
  // A horizontal direction of length 1000: this vector turned about the vertical axis.
  VInt3 RotateY(const VFactor& radians) const;
  VInt3 RotateY(int degree) const;
  int GetHashCode() const;
  std::string ToString() const;
  explicit operator std::string() const { return ToString(); }

  static int Dot(const VInt3& lhs, const VInt3& rhs);
  static int64_t DotLong(const VInt3& lhs, const VInt3& rhs);
  static int64_t DotXZLong(const VInt3& lhs, const VInt3& rhs);
  static VInt3 Cross(const VInt3& lhs, const VInt3& rhs);
  static VInt3 MoveTowards(const VInt3& from, const VInt3& to, int dt);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, const VFactor& f);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, int factorNom, int factorDen);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, float f);
  // Radians; a zero vector gives 0.
  static float Angle(const VInt3& lhs, const VInt3& rhs);
  static VFactor AngleInt(const VInt3& lhs, const VInt3& rhs);

  friend VInt3 operator+(const VInt3& a, const VInt3& b);
  friend VInt3 operator-(const VInt3& a, const VInt3& b);
  friend VInt3 operator-(const VInt3& a);
  friend VInt3 operator*(const VInt3& a, int n);
  friend VInt3 operator*(const VInt3& a, const VInt3& b);
  friend VInt3 operator*(const VInt3& a, float f);
  friend VInt3 operator/(const VInt3& a, float f);
  friend VInt3 operator*(const VInt3& a, double d);
  friend VInt3 operator*(const VInt3& a, engine::Vector3 v);
  friend constexpr bool operator==(const VInt3& a, const VInt3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

inline constexpr VInt3 VInt3::zero{0, 0, 0};
inline constexpr VInt3 VInt3::one{1000, 1000, 1000};
inline constexpr VInt3 VInt3::half{500, 500, 500};
inline constexpr VInt3 VInt3::forward{0, 0, 1000};
inline constexpr VInt3 VInt3::up{0, 1000, 0};
inline constexpr VInt3 VInt3::right{1000, 0, 0};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::VInt3> {
  size_t operator()(const GameLogic::VInt3& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
