/*
 * Stores an integer rectangle as a corner plus a size and derives far edges and centre from them,
 * wrapping at 32 bits. Sizes may be negative: the plain containment and overlap tests do not
 * reorder such a rectangle, while the allowInverse variants test the reversed range or go through
 * OrderMinMax first.
 */
#include "fixedmath/VRect.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "fixedmath/Wrap.h"

namespace GameLogic {

using namespace wrap;

VRect VRect::MinMaxRect(int left, int top, int right, int bottom) { return {left, top, sub(right, left), sub(bottom, top)}; }
void VRect::set_xMin(int v) {
  // The width must be computed while m_XMin still holds the old edge: with x 2 and width 10,
  // moving the edge to 5 gives width 7 and the right edge stays at 12.
  m_Width = sub(add(m_Width, m_XMin), v);
  m_XMin = v;
}
void VRect::set_yMin(int v) {
  m_Height = sub(add(m_Height, m_YMin), v);
  m_YMin = v;
}
int VRect::xMax() const { return add(m_XMin, m_Width); }
void VRect::set_xMax(int v) { m_Width = sub(v, m_XMin); }
int VRect::yMax() const { return add(m_YMin, m_Height); }
void VRect::set_yMax(int v) { m_Height = sub(v, m_YMin); }
void VRect::set_min(const VInt2& v) {
  set_xMin(v.x);
  set_yMin(v.y);
}
// This keeps the min corner and set_min keeps the max corner, so the two can be called in either
// order.
void VRect::set_max(const VInt2& v) {
  set_xMax(v.x);
  set_yMax(v.y);
}
VInt2 VRect::center() const { return {add(m_XMin, m_Width >> 1), add(m_YMin, m_Height >> 1)}; }
void VRect::set_center(const VInt2& v) {
  // Uses the same rounded-down half as center(), so setting a rectangle's own centre leaves it in
  // place even for odd sizes.
  m_XMin = sub(v.x, m_Width >> 1);
  m_YMin = sub(v.y, m_Height >> 1);
}

bool VRect::Contains(const VInt2& p) const { return m_XMin <= p.x && p.x < xMax() && m_YMin <= p.y && p.y < yMax(); }
bool VRect::Contains(const VInt3& p) const { return Contains(VInt2(p.x, p.y)); }
bool VRect::Contains(const VInt3& p, bool allowInverse) const {
  if (!allowInverse) return Contains(p);
  // The stored corner stays inside when the width is negative: x 10 with width -4 covers 7 to 10.
  const bool inX = m_Width < 0 ? (xMax() < p.x && p.x <= m_XMin) : (m_XMin <= p.x && p.x < xMax());
  const bool inY = m_Height < 0 ? (yMax() < p.y && p.y <= m_YMin) : (m_YMin <= p.y && p.y < yMax());
  return inX && inY;
}
VRect VRect::OrderMinMax(VRect r) {
  if (r.m_XMin > r.xMax()) {
    // The edge moves before the width is negated because xMax() depends on both: x 10 with width
    // -4 becomes x 6 with width 4.
    r.m_XMin = r.xMax();
    r.m_Width = neg(r.m_Width);
  }
  if (r.m_YMin > r.yMax()) {
    r.m_YMin = r.yMax();
    r.m_Height = neg(r.m_Height);
  }
  return r;
}
bool VRect::Overlaps(const VRect& o) const {
  // Strict comparisons mean that rectangles sharing only an edge do not overlap.
  return o.xMax() > m_XMin && o.m_XMin < xMax() && o.yMax() > m_YMin && o.m_YMin < yMax();
}
bool VRect::Overlaps(const VRect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}
int VRect::GetHashCode() const { return m_XMin ^ shl(m_Width, 2) ^ (m_YMin >> 2) ^ (m_Height >> 1); }
std::string VRect::ToString() const { return ToString("F2"); }

namespace {
std::string FormatInt(int v, const std::string& format) {
  int digits = 0;
  // Only one or two digits after the letter count as a size, so std::stoi cannot throw and the
  // longest text fits buf.
  const bool sized = format.size() >= 2 && format.size() <= 3 &&
                     std::isdigit(static_cast<unsigned char>(format[1])) &&
                     (format.size() == 2 || std::isdigit(static_cast<unsigned char>(format[2])));
  if (sized) digits = std::stoi(format.substr(1));
  const char kind = format.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  char buf[160];
  if (kind == 'F' && (sized || format.size() == 1)) {
    std::snprintf(buf, sizeof buf, "%.*f", sized ? digits : 2, static_cast<double>(v));
  } else if (kind == 'D' && (sized || format.size() == 1)) {
    // The printf width includes the minus sign, so negatives get one more place: -5 with "D3"
    // gives -005.
    std::snprintf(buf, sizeof buf, "%0*d", v < 0 ? digits + 1 : digits, v);
  } else {
    std::snprintf(buf, sizeof buf, "%d", v);
  }
  return buf;
}
}  // namespace

std::string VRect::ToString(const std::string& format) const {
  return "(x:" + FormatInt(m_XMin, format) + ", y:" + FormatInt(m_YMin, format) + ", width:" +
         FormatInt(m_Width, format) + ", height:" + FormatInt(m_Height, format) + ")";
}

}  // namespace GameLogic
