#include "assetsystem/TessikHelper.h"

#include <algorithm>
#include <lua.hpp>
#include <map>
#include <stdexcept>

#include "assetsystem/TessikManager.h"

void TessikHelper::AddSearchPath(const std::string& path, bool) {
  if (TessikManager* m = TessikManager::Instance.get()) m->searchPaths.push_back(path);
}

void TessikHelper::RemoveSearchPath(const std::string& path) {
  TessikManager* m = TessikManager::Instance.get();
  if (!m) return;
  auto it = std::find(m->searchPaths.begin(), m->searchPaths.end(), path);
  if (it != m->searchPaths.end()) m->searchPaths.erase(it);
}

std::optional<TessikHelper::Color> TessikHelper::ParseHtmlString(const std::string& value) {
  static const std::map<std::string, Color> names = {
      {"red", {1, 0, 0, 1}},  {"cyan", {0, 1, 1, 1}},  {"blue", {0, 0, 1, 1}},   {"darkblue", {0, 0, 0.545f, 1}},
      {"lightblue", {0.678f, 0.847f, 0.902f, 1}},      {"purple", {0.502f, 0, 0.502f, 1}},
      {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}}, {"fuchsia", {1, 0, 1, 1}}, {"white", {1, 1, 1, 1}},
      {"silver", {0.753f, 0.753f, 0.753f, 1}},         {"grey", {0.502f, 0.502f, 0.502f, 1}},
      {"black", {0, 0, 0, 1}},  {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"maroon", {0.502f, 0, 0, 1}}, {"green", {0, 0.502f, 0, 1}}, {"olive", {0.502f, 0.502f, 0, 1}},
      {"navy", {0, 0, 0.502f, 1}}, {"teal", {0, 0.502f, 0.502f, 1}}, {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}}};
  if (auto it = names.find(value); it != names.end()) return it->second;
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 1, k = 0; i < value.size(); i += 2, ++k) {
    int v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      const char ch = value[j];
      const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    c[k] = static_cast<float>(v) / 255.f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

namespace {
std::string GenericType(const char* base, size_t count, size_t widest) {
  if (count == 0) return base;
  if (count <= 2) return std::string(base) + "<" + std::to_string(count) + ">";
  if (count != widest) throw std::invalid_argument(std::string(base) + " takes " + std::to_string(widest) + " types, not " + std::to_string(count));
  return std::string(base) + "<" + std::to_string(widest) + ">";
}

int LuaAddSearchPath(lua_State* L) {
  TessikHelper::AddSearchPath(luaL_checkstring(L, 1), lua_toboolean(L, 2));
  return 0;
}
int LuaRemoveSearchPath(lua_State* L) {
  TessikHelper::RemoveSearchPath(luaL_checkstring(L, 1));
  return 0;
}
int LuaParseHtmlString(lua_State* L) {
  auto c = TessikHelper::ParseHtmlString(luaL_checkstring(L, 1));
  if (!c) return 0;
  for (float v : {c->r, c->g, c->b, c->a}) lua_pushnumber(L, v);
  return 4;
}
}  // namespace

std::string TessikHelper::MakeGenericActionType(size_t paramCount) { return GenericType("Action", paramCount, 4); }

std::string TessikHelper::MakeGenericCallbackType(size_t paramCount) { return GenericType("Callback", paramCount, 3); }

void TessikHelper::Register(lua_State* L) {
  static const luaL_Reg fns[] = {{"AddSearchPath", LuaAddSearchPath},
                                 {"RemoveSearchPath", LuaRemoveSearchPath},
                                 {"ParseHtmlString", LuaParseHtmlString},
                                 {nullptr, nullptr}};
  luaL_newlib(L, fns);
  lua_setglobal(L, "TessikHelper");
}
