#pragma once
// The text settings of the engine's text, for the registration of our own text components. The
// engine's registration may run after ours at start-up, so its fields cannot be borrowed then.
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace uitext {

template <class T>
engine::TypeBuilder<T>& TextFields(engine::TypeBuilder<T>& b) {
  using engine::Text;
  b.Property("color", &Text::color, &Text::set_color)
      .Property("raycastTarget", &Text::raycastTarget, &Text::set_raycastTarget)
      .Property("text", &Text::text, &Text::set_text)
      .Property("font", &Text::font, &Text::set_font)
      .Property("fontSize", &Text::fontSize, &Text::set_fontSize)
      .EnumProperty("fontStyle", &Text::fontStyle, &Text::set_fontStyle,
                    {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}})
      .EnumProperty("alignment", &Text::alignment, &Text::set_alignment,
                    {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                     {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}})
      .Property("lineSpacing", &Text::lineSpacing, &Text::set_lineSpacing)
      .Property("supportRichText", &Text::supportRichText, &Text::set_supportRichText)
      .EnumProperty("horizontalOverflow", &Text::horizontalOverflow,
                    &Text::set_horizontalOverflow, {{"Wrap", 0}, {"Overflow", 1}})
      .EnumProperty("verticalOverflow", &Text::verticalOverflow,
                    &Text::set_verticalOverflow, {{"Truncate", 0}, {"Overflow", 1}});
  return b;
}

}  // namespace uitext
