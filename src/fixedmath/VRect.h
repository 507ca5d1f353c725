#pragma once
// An integer rectangle: minimum corner plus width and height. The min setters keep the opposite
// edge where it was.
#include <string>

#include "fixedmath/VInt2.h"
#include "fixedmath/VInt3.h"

namespace GameLogic {

struct VRect {
  int m_XMin = 0, m_YMin = 0, m_Width = 0, m_Height = 0;

  constexpr VRect() = default;
  constexpr VRect(int left, int top, int width, int height) : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height) {}
  static VRect MinMaxRect(int left, int top, int right, int bottom);
  void Set(int left, int top, int width, int height) { *this = VRect(left, top, width, height); }

  int x() const { return m_XMin; }
  void set_x(int v) { m_XMin = v; }
  int y() const { return m_YMin; }
  void set_y(int v) { m_YMin = v; }
  int xMin() const { return m_XMin; }
  void set_xMin(int v);
  int yMin() const { return m_YMin; }
  void set_yMin(int v);
  int width() const { return m_Width; }
  void set_width(int v) { m_Width = v; }
  int height() const { return m_Height; }
  void set_height(int v) { m_Height = v; }
  int xMax() const;
  void set_xMax(int v);
  int yMax() const;
  void set_yMax(int v);
  VInt2 position() const { return {m_XMin, m_YMin}; }
  void set_position(const VInt2& v) { m_XMin = v.x; m_YMin = v.y; }
  VInt2 min() const { return position(); }
  void set_min(const VInt2& v);
  VInt2 max() const { return {xMax(), yMax()}; }
  void set_max(const VInt2& v);
  VInt2 size() const { return {m_Width, m_Height}; }
  void set_size(const VInt2& v) { m_Width = v.x; m_Height = v.y; }
  VInt2 center() const;
  void set_center(const VInt2& v);

  // Half-open: the left and bottom edges are inside, the right and top edges outside.
  bool Contains(const VInt2& point) const;
  bool Contains(const VInt3& point) const;
  // With allowInverse a negative width or height spans to the other side of the corner.
  bool Contains(const VInt3& point, bool allowInverse) const;
  static VRect OrderMinMax(VRect rect);
  bool Overlaps(const VRect& other) const;
  bool Overlaps(const VRect& other, bool allowInverse) const;

  friend constexpr bool operator==(const VRect&, const VRect&) = default;
  int GetHashCode() const;
  // "(x:3.00, y:0.00, width:10.00, height:10.00)"
  std::string ToString() const;
  // Each field in a standard number format: "F<n>" (n decimals), "D<n>" (at least n digits) or
  // "" (plain); an unknown format writes plain digits.
  std::string ToString(const std::string& format) const;
};

}  // namespace GameLogic
