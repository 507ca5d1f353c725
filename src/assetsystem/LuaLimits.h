#pragma once
// Bounds of the script machine. Scripts are code from outside: one that loops for ever, builds a
// pattern that backtracks for ever or allocates without end must not freeze the game. Each call
// into the machine gets an instruction budget (and a time ceiling behind it), the machine's
// memory has a cap, and the pattern functions of the string library refuse a pattern whose
// backtracking could outlast any budget (they run in C, where no instruction is counted).
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

struct lua_State;

class LuaLimits {
 public:
  static constexpr long long kInstructionBudget = 50'000'000;  // per call, well under a second
  // A call also ends once it has run this long, whatever it counted.
  static constexpr std::chrono::milliseconds kTimeCeiling{1000};
  static constexpr size_t kMemoryCap = 64u << 20;
  // A pattern is refused when its worst case on the subject passes about 10^kPatternCostDigits
  // matching steps (an unanchored pattern with one repeat: subjects up to about 30 KB).
  static constexpr double kPatternCostDigits = 9;

  // A machine whose memory is capped and whose calls are counted; none when it cannot be made.
  static std::shared_ptr<lua_State> NewState();
  // Gives the coming call its full budget. Call before every entry into scripts.
  static void Arm(lua_State* L);
  // Wraps string.find, match, gmatch and gsub with the pattern check (after the string library
  // is open).
  static void GuardPatterns(lua_State* L);
  // The line for a failed call: a memory failure names the cap, anything else is the message.
  static std::string Describe(lua_State* L, int status);
  // Bytes in use by the machine (0 for a machine not made here).
  static size_t Used(lua_State* L);
};
