#include "assetsystem/LuaLimits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <lua.hpp>

namespace {

constexpr int kHookStep = 1000;

struct Bounds {
  size_t used = 0;
  long long spent = 0;
  std::chrono::steady_clock::time_point armed;
  bool late = false;  // the call ran past the time ceiling
};

void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* b = static_cast<Bounds*>(ud);
  // Without a block, osize is a type tag, not a size.
  const size_t old = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    b->used -= old;
    return nullptr;
  }
  if (nsize > old && nsize - old > LuaLimits::kMemoryCap - b->used) return nullptr;  // Lua raises "not enough memory"
  void* out = std::realloc(ptr, nsize);
  if (out) b->used = b->used - old + nsize;
  return out;
}

Bounds* BoundsOf(lua_State* L) {
  void* ud = nullptr;
  return lua_getallocf(L, &ud) == Allocate ? static_cast<Bounds*>(ud) : nullptr;
}

void Count(lua_State* L, lua_Debug*) {
  Bounds* b = BoundsOf(L);
  if (!b) return;
  b->spent += kHookStep;
  // Library functions work in C between two counted instructions; the clock catches a loop of
  // costly ones that the count alone would let run for minutes.
  b->late = b->late || std::chrono::steady_clock::now() - b->armed > LuaLimits::kTimeCeiling;
  if (b->spent <= LuaLimits::kInstructionBudget && !b->late) return;
  // From now on every instruction fails, so a script that catches the error with pcall cannot
  // carry on looping.
  lua_sethook(L, Count, LUA_MASKCOUNT, 1);
  if (b->late)
    luaL_error(L, "script stopped: over its time of %d ms",
               static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(LuaLimits::kTimeCeiling).count()));
  luaL_error(L, "script stopped: over its budget of %d instructions", static_cast<int>(LuaLimits::kInstructionBudget));
}

// A run of the pattern: repeats with nothing but captures between them. Only the items of one
// run backtrack over each other; a fixed item between two repeats cuts the backtracking short.
struct Run {
  int open = 0;      // *, +, - and %b: each can try every length of what is left
  int optional = 0;  // ?: each doubles the tries
};

struct PatternShape {
  std::vector<Run> runs;
  bool anchored = false;
};

PatternShape Shape(const char* p, size_t len) {
  PatternShape s;
  size_t i = 0;
  if (len > 0 && p[0] == '^') s.anchored = true, i = 1;
  auto skipSet = [&](size_t at) {  // at: the '['; returns the index after the closing ']'
    size_t k = at + 1;
    if (k < len && p[k] == '^') ++k;
    do {
      if (k >= len) return len;
      if (p[k] == '%') ++k;
      ++k;
    } while (k < len && p[k] != ']');
    return std::min(len, k + 1);
  };
  Run run;
  auto endRun = [&] {
    if (run.open + run.optional > 0) s.runs.push_back(run);
    run = Run{};
  };
  while (i < len) {
    size_t next = i + 1;
    if (p[i] == '%' && i + 1 < len) {
      if (p[i + 1] == 'b') {  // %bxy: scans ahead for its closing character
        ++run.open;
        i += 4;
        continue;
      }
      if (p[i + 1] == 'f') {  // %f[set]: a frontier, fixed
        endRun();
        i = i + 2 < len ? skipSet(i + 2) : len;
        continue;
      }
      next = i + 2;
    } else if (p[i] == '[') {
      next = skipSet(i);
    } else if (p[i] == '(' || p[i] == ')') {
      ++i;
      continue;
    }
    if (next < len && (p[next] == '*' || p[next] == '+' || p[next] == '-')) {
      ++run.open;
      ++next;
    } else if (next < len && p[next] == '?') {
      ++run.optional;
      ++next;
    } else {
      endRun();
    }
    i = next;
  }
  endRun();
  return s;
}

int Guarded(lua_State* L) {
  size_t n = 0, plen = 0;
  const char* subject = lua_tolstring(L, 1, &n);
  const char* pattern = lua_tolstring(L, 2, &plen);
  const bool plain = lua_toboolean(L, 4) && lua_tointeger(L, lua_upvalueindex(2)) == 1;  // string.find's plain flag
  if (subject && pattern && !plain) {
    int costlyRepeats = -1;
    {
      const PatternShape s = Shape(pattern, plen);
      // An unanchored search starts at every place of the subject, and every repeat of a run can
      // try every length of what is left: about n^(repeats + 1) * 2^optionals steps at worst.
      const double digits = std::log10(static_cast<double>(n) + 1);
      for (const Run& r : s.runs) {
        const double cost = (r.open + (s.anchored ? 0 : 1)) * digits + r.optional * std::log10(2.0);
        if (cost > LuaLimits::kPatternCostDigits) {
          costlyRepeats = r.open + r.optional;
          break;
        }
      }
    }
    // The error jumps out of this call: the shape's list must be gone by then, or it never is.
    if (costlyRepeats >= 0)
      return luaL_error(L, "script stopped: pattern with %d open repeats in a row is too costly for a subject of %d bytes",
                        costlyRepeats, static_cast<int>(std::min<size_t>(n, 0x7fffffff)));
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

}  // namespace

std::shared_ptr<lua_State> LuaLimits::NewState() {
  auto bounds = std::make_shared<Bounds>();
  lua_State* L = lua_newstate(Allocate, bounds.get());
  if (!L) return nullptr;
  lua_sethook(L, Count, LUA_MASKCOUNT, kHookStep);
  // The bounds live as long as the machine, which frees its memory through them.
  return std::shared_ptr<lua_State>(L, [bounds](lua_State* s) { lua_close(s); });
}

void LuaLimits::Arm(lua_State* L) {
  if (Bounds* b = BoundsOf(L)) {
    b->spent = 0;
    b->armed = std::chrono::steady_clock::now();
    b->late = false;
    lua_sethook(L, Count, LUA_MASKCOUNT, kHookStep);
  }
}

void LuaLimits::GuardPatterns(lua_State* L) {
  lua_getglobal(L, "string");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  int which = 1;
  for (const char* name : {"find", "match", "gmatch", "gsub"}) {
    lua_getfield(L, -1, name);
    lua_pushinteger(L, which++);
    lua_pushcclosure(L, Guarded, 2);
    lua_setfield(L, -2, name);
  }
  lua_pop(L, 1);
}

std::string LuaLimits::Describe(lua_State* L, int status) {
  if (status == LUA_ERRMEM)
    return "script stopped: over its memory cap of " + std::to_string(kMemoryCap) + " bytes";
  const char* msg = lua_tostring(L, -1);
  return msg ? msg : "(error object is not a string)";
}

size_t LuaLimits::Used(lua_State* L) {
  Bounds* b = BoundsOf(L);
  return b ? b->used : 0;
}
