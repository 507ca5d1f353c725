/*
 * Owns the Lua machine and drives it through the game's life. Startup loads the bundle
 * configuration and, in bundle mode, the script archive; then InitLuaEnv builds a restricted
 * machine, requires "GameMain" and hands the machine to the updater. Script text run by the
 * manager passes through Execute, and a require inside it comes back through Searcher to
 * CustomLoader. Scene and quit events reach scripts only after StartGame has set the flag that
 * InitLuaEnv clears.
 */
#include "assetsystem/TessikManager.h"

#include <fstream>
#include <iterator>
#include <lua.hpp>

#include "assetsystem/ABMgr.h"
#include "assetsystem/ABSystem.h"
#include "assetsystem/AbTag.h"
#include "assetsystem/LuaLimits.h"
#include "assetsystem/TessikHelper.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/LOG.h"

namespace {

// The manager pointer sits in the extra space beside the Lua state. Lua copies that space from the
// main thread into each new coroutine, so a require inside one finds the manager too.
TessikManager*& Owner(lua_State* L) { return *static_cast<TessikManager**>(lua_getextraspace(L)); }

// package.searchers entry: the module from CustomLoader, compiled as text only.
int Searcher(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  TessikManager* m = Owner(L);
  auto bytes = m ? m->CustomLoader(name) : std::nullopt;
  if (!bytes) {
    // Returning a string tells require that this searcher found nothing; it adds the text to its
    // own error. A script that is found but does not compile raises an error instead.
    lua_pushstring(L, ("\n\tno script '" + name + "'").c_str());
    return 1;
  }
  if (luaL_loadbufferx(L, reinterpret_cast<const char*>(bytes->data()), bytes->size(), ("@" + name).c_str(), "t") !=
      LUA_OK)
    return lua_error(L);
  lua_pushstring(L, name.c_str());
  return 2;
}

// Only the plain libraries; of "os" only the clock and the date. Chunks load as text only (no
// precompiled code), and modules come only from the game's own loader: no files, no C modules.
const char* kSandbox = R"(
local rawload = load
load = function(chunk, name, mode, ...)
  if select('#', ...) > 0 then return rawload(chunk, name, 't', ...) end
  return rawload(chunk, name, 't')
end
dofile, loadfile = nil, nil
local clock, time, date = os.clock, os.time, os.date
os = { clock = clock, time = time, date = date }
package.loadlib, package.searchpath = nil, nil
package.path, package.cpath = '', ''
package.loaded.os = os
-- Finalizers run inside the collector, where no instruction is counted: one that never returned
-- would freeze the game at any collection, so scripts cannot have them.
local rawsetmetatable, rawget, type, error = setmetatable, rawget, type, error
setmetatable = function(t, mt)
  if type(mt) == 'table' and rawget(mt, '__gc') ~= nil then
    error('finalizers (__gc) are not allowed in scripts', 2)
  end
  return rawsetmetatable(t, mt)
end
)";

}  // namespace

// Runs as the message handler, before the failed call's stack is unwound; afterwards there would
// be nothing left to trace. Level 1 leaves this function itself out of the trace.
int TessikManager::Traceback(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  luaL_traceback(L, L, nullptr, 1);
  lua_pushstring(L, (std::string(msg ? msg : "(error object is not a string)") + "\n " + lua_tostring(L, -1)).c_str());
  return 1;
}

void TessikManager::OnCreate() {
  Instance = engine::Handle<TessikManager>(this);
  sceneListener_ = engine::SceneLoading::AddSceneLoaded(
      [h = engine::Handle<TessikManager>(this)](const std::string& s, engine::LoadSceneMode m) {
        if (TessikManager* t = h.get()) t->OnSceneLoaded(s, m);
      });
}

void TessikManager::OnDestroy() {
  engine::SceneLoading::RemoveSceneLoaded(sceneListener_);
  if (LuaUpdater* u = luaUpdater.get()) u->OnDispose();
}

void TessikManager::OnUpdate() {
  lua_State* L = luaEnv.get();
  if (!L) return;
  LuaLimits::Arm(L);  // finalizers are script code too
  lua_gc(L, LUA_GCSTEP, 0);
  // On top of the small step each frame, a full collection runs at every frame count divisible by
  // 100.
  if (engine::Time::frameCount() % 100 == 0) lua_gc(L, LUA_GCCOLLECT);
}

// Startup calls Execute directly because the flag is still false then; events that arrive before
// StartGame are dropped.
void TessikManager::RunEntry(const char* code) {
  if (luaEnv && hasGameStart_) Execute(code);
}

void TessikManager::OnSceneLoaded(const std::string&, engine::LoadSceneMode) { RunEntry("GameMain.OnLevelWasLoaded()"); }

void TessikManager::OnQuit() { RunEntry("GameMain.OnApplicationQuit()"); }

void TessikManager::Startup() {
  LOG::Info("tessik startup");
  // Both callbacks may run after the manager is gone, so each one resolves this handle again
  // before touching it.
  engine::Handle<TessikManager> self(this);
  ABSystem::ui.LoadBundleConfig([self](bool ok) {
    TessikManager* t = self.get();
    if (!t) return;
    if (!ok) {
      LOG::Error("Download Config Error!");
      return;
    }
    if (!ABMgr::UseAssetBundle()) {
      t->InitLuaEnv();
      t->Execute("GameMain.Startup()");
      return;
    }
    ABSystem::ui.bundle->LoadAsync(AbTag::Lua, eScriptableObject, kScriptArchive, [self](std::shared_ptr<CAsset> task) {
      TessikManager* t = self.get();
      if (!t) return;
      if (!task) {
        LOG::Error("加载lua bundle失败");
        return;
      }
      auto text = task->resScriptableObject();
      auto bundle = text ? LuaBundle::FromText(text->text) : nullptr;
      if (!bundle) {
        LOG::Error("加载lua脚本失败");
        return;
      }
      // Must be set before InitLuaEnv, which requires "GameMain" at once and reads it from this
      // archive.
      t->luaBundle = bundle;
      LOG::Info("lua脚本数量:" + std::to_string(bundle->scriptCount()));
      t->InitLuaEnv();
      t->Execute("GameMain.Startup()");
    });
  });
}

std::shared_ptr<lua_State> TessikManager::NewMachine() {
  std::shared_ptr<lua_State> machine = LuaLimits::NewState();
  lua_State* L = machine.get();
  if (!L) return nullptr;
  // With no owner, Searcher reports every module as not found until InitLuaEnv fills the slot.
  Owner(L) = nullptr;
  static const luaL_Reg libs[] = {{LUA_GNAME, luaopen_base},          {LUA_LOADLIBNAME, luaopen_package},
                                  {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},   {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_UTF8LIBNAME, luaopen_utf8},    {LUA_OSLIBNAME, luaopen_os}};
  for (const auto& lib : libs) {
    // Sets the library as a global and leaves a copy on the stack, hence the pop. The io and debug
    // libraries are not in the list.
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
  LuaLimits::GuardPatterns(L);
  LuaLimits::Arm(L);
  if (luaL_dostring(L, kSandbox) != LUA_OK) {
    engine::Debug::LogError(std::string("Lua sandbox failed: ") + lua_tostring(L, -1));
    return nullptr;
  }
  // The searchers: modules preloaded by the game, then the game's loader; nothing else.
  lua_getglobal(L, "package");
  // Builds a new two-entry table: slot 1 takes over the standard preload searcher, slot 2 gets
  // Searcher. Replacing the whole table drops the standard file and C searchers.
  lua_getfield(L, -1, "searchers");
  lua_rawgeti(L, -1, 1);
  lua_newtable(L);
  lua_insert(L, -2);
  lua_rawseti(L, -2, 1);
  lua_pushcfunction(L, Searcher);
  lua_rawseti(L, -2, 2);
  lua_setfield(L, -3, "searchers");
  lua_pop(L, 2);
  TessikHelper::Register(L);
  return machine;
}

void TessikManager::InitLuaEnv() {
  luaEnv = NewMachine();
  hasGameStart_ = false;
  lua_State* L = luaEnv.get();
  if (!L) {
    engine::Debug::LogError("InitLuaEnv null!!!");
    return;
  }
  // Needed before the first LoadScript, or its require would find no manager to load from.
  Owner(L) = this;
  // Paths added earlier are lost here and must be added again after a restart. CustomLoader tries
  // nothing when the list has no entry.
  searchPaths = {""};
  LoadScript("GameMain");
  // An updater already on the object is reused, so a restart does not add a second one.
  luaUpdater = engine::Handle<LuaUpdater>(gameObject()->GetComponent<LuaUpdater>());
  if (!luaUpdater) luaUpdater = engine::Handle<LuaUpdater>(gameObject()->AddComponent<LuaUpdater>());
  luaUpdater->OnInit(luaEnv);
}

// The handler goes on the stack first and is popped last, so the stack ends level on success and
// on failure. Compile errors are logged without a trace, since only lua_pcall uses the handler.
void TessikManager::Execute(const std::string& scriptContent) {
  lua_State* L = luaEnv.get();
  if (!L) return;
  lua_pushcfunction(L, Traceback);
  const int handler = lua_gettop(L);
  LuaLimits::Arm(L);
  int rc = luaL_loadbufferx(L, scriptContent.data(), scriptContent.size(), "chunk", "t");
  if (rc == LUA_OK) rc = lua_pcall(L, 0, 0, handler);
  if (rc != LUA_OK) {
    engine::Debug::LogError(std::string("Lua程序执行错误:\n ") + LuaLimits::Describe(L, rc));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

void TessikManager::ReloadScript(const std::string& scriptName) {
  // While package.loaded has an entry, require returns it without searching. The name is pasted
  // between single quotes, so it must contain no quote or backslash.
  Execute("package.loaded['" + scriptName + "'] = nil");
  LoadScript(scriptName);
}

void TessikManager::StartGame() {
  if (!luaEnv) return;
  // Normally already loaded by InitLuaEnv, so require returns the cached module; if that first
  // load failed, this tries again.
  LoadScript("GameMain");
  hasGameStart_ = true;
}

// The new machine starts with the game flag cleared, so StartGame is needed again before scene and
// quit events reach scripts.
void TessikManager::Restart() {
  Dispose();
  InitLuaEnv();
}

void TessikManager::Dispose() {
  try {
    // The updater was given the same machine, so it is told to let go before the manager drops its
    // own reference.
    if (LuaUpdater* u = luaUpdater.get()) u->OnDispose();
    luaEnv.reset();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Tessik exception : ") + e.what() + "\n " + engine::Logger::CurrentCallstack());
  }
}

// Tries the search paths in order and returns the first hit. With entry "mod/", the name "UI.Main"
// becomes "assets/scripts/lua/mod/UI/Main.lua" as a loose file and "mod/ui/main.lua" in the
// archive.
std::optional<std::vector<uint8_t>> TessikManager::CustomLoader(const std::string& filepath) {
  if (filepath == "LuaDebuggee") return std::nullopt;
  const bool archive = ABMgr::UseAssetBundle();
  for (const auto& entry : searchPaths) {
    pathBuffer_.clear();
    if (!archive) pathBuffer_ += "assets/scripts/lua/";
    pathBuffer_ += entry;
    pathBuffer_ += filepath;
    // Dots become folders, so no name can climb out of the script folder.
    for (char& c : pathBuffer_) {
      if (c == '.') c = '/';
      if (archive) c = engine::AsciiLower(c);
    }
    // Added after the loop, which would otherwise turn its dot into a slash.
    pathBuffer_ += ".lua";
    if (archive) {
      if (!luaBundle) continue;
      if (auto bytes = luaBundle->Pop(pathBuffer_)) return bytes;
      continue;
    }
    std::ifstream in(scriptRoot / pathBuffer_, std::ios::binary);
    // An empty file gives an empty vector, not none, so it counts as found and loads as an empty
    // module.
    if (in) return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  engine::Debug::LogError("ab未发现lua文件:" + filepath);
  return std::nullopt;
}
