#pragma once
// Event names of the UI framework. The forms broadcast only the closed event; the long name table
// of the earlier screens is not carried, since nothing here sends or hears those names.
#include <string>

struct UIEventID {
  static inline const std::string UI_FORM_CLOSED = "UI_FORM_CLOSED";
};
