#pragma once
// Starts the embedded Lua machine for game logic written in scripts: finds modules as loose files
// or in the script archive, requires "GameMain" and calls its entry points at start, after each
// scene load and at quit. Scripts are code from outside, so the machine has no file, process or
// C-module access: only the plain libraries and the helpers registered for scripts.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assetsystem/LuaBundle.h"
#include "assetsystem/LuaUpdater.h"
#include "engine/Component.h"
#include "engine/SceneLoading.h"

struct lua_State;

class TessikManager : public engine::MonoBehaviour {
 public:
  static inline engine::Handle<TessikManager> Instance;
  // Where the loose script files "assets/scripts/lua/..." are found.
  static inline std::filesystem::path scriptRoot = ".";
  static inline const std::string kScriptArchive = "assets/bundle/lua.asset";

  engine::Handle<LuaUpdater> luaUpdater;
  std::vector<std::string> searchPaths;
  std::shared_ptr<LuaBundle> luaBundle;
  float Numebre = 0;

  bool HasGameStart() const { return hasGameStart_; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnQuit() override;

  void Startup();
  void InitLuaEnv();
  // A machine with the plain libraries, the sandbox, the game's module searcher, the script
  // helpers and its bounds, owned by no manager yet (modules then are not found).
  static std::shared_ptr<lua_State> NewMachine();
  void Execute(const std::string& scriptContent);
  void LoadScript(const std::string& scriptName) { Execute("require('" + scriptName + "')"); }
  void ReloadScript(const std::string& scriptName);
  void StartGame();
  void Restart();
  void Dispose();
  lua_State* GetLuaEnv() const { return luaEnv.get(); }
  std::optional<std::vector<uint8_t>> CustomLoader(const std::string& filepath);

  // Message handler: the error text followed by the Lua stack trace.
  static int Traceback(lua_State* L);

 private:
  void OnSceneLoaded(const std::string& scene, engine::LoadSceneMode mode);
  // Runs `code` in the machine when there is one and the game has started.
  void RunEntry(const char* code);
  std::shared_ptr<lua_State> luaEnv;
  bool hasGameStart_ = false;
  int sceneListener_ = 0;
  std::string pathBuffer_;  // reused for module paths
};
