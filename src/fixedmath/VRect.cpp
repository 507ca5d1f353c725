#include "fixedmath/VRect.h"

#include <cstdio>

#include "fixedmath/Wrap.h"

namespace GameLogic {

using namespace wrap;

VRect VRect::MinMaxRect(int left, int top, int right, int bottom) { return {left, top, sub(right, left), sub(bottom, top)}; }
void VRect::set_xMin(int v) {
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
void VRect::set_max(const VInt2& v) {
  set_xMax(v.x);
  set_yMax(v.y);
}
VInt2 VRect::center() const { return {add(m_XMin, m_Width >> 1), add(m_YMin, m_Height >> 1)}; }
void VRect::set_center(const VInt2& v) {
  m_XMin = sub(v.x, m_Width >> 1);
  m_YMin = sub(v.y, m_Height >> 1);
}

bool VRect::Contains(const VInt2& p) const { return m_XMin <= p.x && p.x < xMax() && m_YMin <= p.y && p.y < yMax(); }
bool VRect::Contains(const VInt3& p) const { return Contains(VInt2(p.x, p.y)); }
bool VRect::Contains(const VInt3& p, bool allowInverse) const {
  if (!allowInverse) return Contains(p);
  const bool inX = m_Width < 0 ? (xMax() < p.x && p.x <= m_XMin) : (m_XMin <= p.x && p.x < xMax());
  const bool inY = m_Height < 0 ? (yMax() < p.y && p.y <= m_YMin) : (m_YMin <= p.y && p.y < yMax());
  return inX && inY;
}
VRect VRect::OrderMinMax(VRect r) {
  if (r.m_XMin > r.xMax()) {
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
  return o.xMax() > m_XMin && o.m_XMin < xMax() && o.yMax() > m_YMin && o.m_YMin < yMax();
}
bool VRect::Overlaps(const VRect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}
int VRect::GetHashCode() const { return m_XMin ^ shl(m_Width, 2) ^ (m_YMin >> 2) ^ (m_Height >> 1); }
std::string VRect::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(x:%d.00, y:%d.00, width:%d.00, height:%d.00)", m_XMin, m_YMin, m_Width, m_Height);
  return buf;
}

}  // namespace GameLogic
