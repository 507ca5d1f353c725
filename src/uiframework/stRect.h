#pragma once
// The rectangle of one list element in content space: the content's top-left corner is the
// origin, x grows to the right and y upwards, so elements below the top have negative tops.
#include "engine/Math.h"

enum class enUIListType : int { Vertical = 0, Horizontal = 1, VerticalGrid = 2, HorizontalGrid = 3 };
enum class enPivotType : int { Centre = 0, LeftTop = 1 };

struct stRect {
  int m_width = 0;
  int m_height = 0;
  int m_top = 0;
  int m_bottom = 0;
  int m_left = 0;
  int m_right = 0;
  engine::Vector2 m_center;

  // Whether the rectangle meets a view of `area` size when the content sits at `contentPosition`;
  // every bound counts as inside.
  bool MeetsArea(engine::Vector2 contentPosition, engine::Vector2 area) const {
    const float x = contentPosition.x + static_cast<float>(m_left);
    const float y = contentPosition.y + static_cast<float>(m_top);
    return x + static_cast<float>(m_width) >= 0 && x <= area.x && y - static_cast<float>(m_height) <= 0 &&
           y >= -area.y;
  }
  // How far the content must move for the whole rectangle to be seen (0 on an axis already inside).
  engine::Vector2 OffsetIntoArea(engine::Vector2 contentPosition, engine::Vector2 area) const {
    const float x = contentPosition.x + static_cast<float>(m_left);
    const float y = contentPosition.y + static_cast<float>(m_top);
    engine::Vector2 d;
    if (x < 0) d.x = -x;
    else if (x + static_cast<float>(m_width) > area.x) d.x = area.x - (x + static_cast<float>(m_width));
    if (y > 0) d.y = -y;
    else if (y - static_cast<float>(m_height) < -area.y) d.y = -area.y - (y - static_cast<float>(m_height));
    return d;
  }
  // Lays out an element of size (w, h) at `offset`, grows `contentSize` around it.
  static stRect At(engine::Vector2 offset, float w, float h, engine::Vector2& contentSize) {
    stRect r;
    r.m_width = static_cast<int>(w);
    r.m_height = static_cast<int>(h);
    r.m_left = static_cast<int>(offset.x);
    r.m_top = static_cast<int>(offset.y);
    r.m_right = r.m_left + r.m_width;
    r.m_bottom = r.m_top - r.m_height;
    r.m_center = {static_cast<float>(r.m_left) + static_cast<float>(r.m_width) * 0.5f,
                  static_cast<float>(r.m_top) - static_cast<float>(r.m_height) * 0.5f};
    contentSize.x = std::max(contentSize.x, static_cast<float>(r.m_left + r.m_width));
    contentSize.y = std::max(contentSize.y, static_cast<float>(r.m_height - r.m_top));
    return r;
  }
};
