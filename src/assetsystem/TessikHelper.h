#pragma once
// Helpers the scripts may call (the global table "TessikHelper"): search paths and colours. The
// scripts reach nothing else of the program: no reflection, no object or delegate shortcuts.
#include <optional>
#include <string>
#include <vector>

struct lua_State;

class TessikHelper {
 public:
  struct Color {
    float r = 0, g = 0, b = 0, a = 1;
  };
  static void AddSearchPath(const std::string& path, bool front);
  static void RemoveSearchPath(const std::string& path);
  // "#RRGGBB" or "#RRGGBBAA", or one of the engine's colour names; none otherwise.
  static std::optional<Color> ParseHtmlString(const std::string& value);
  // The names of the delegate types with these argument counts; throws for a count without one.
  static std::string MakeGenericActionType(size_t paramCount);
  static std::string MakeGenericCallbackType(size_t paramCount);

  // Puts the table "TessikHelper" with the script-callable helpers into the machine.
  static void Register(lua_State* L);
};
