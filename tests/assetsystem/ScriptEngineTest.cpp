// The script machine: where modules are found, the entry points and ticks of a test script, the
// sandbox, and start-up from the script archive of a downloaded manifest.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "ArchiveFixture.h"
#include "assetsystem/ABSystem.h"
#include "assetsystem/LuaLimits.h"
#include "assetsystem/TessikHelper.h"
#include "assetsystem/TessikManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace assettest {
namespace {

// A game script of ours: counts its entry points and ticks in globals; Update fails on its third
// call.
const char* kGameMain = R"(
GameMain = { started = 0, levels = 0, quits = 0 }
ticks, late, fixed, lastDelta = 0, 0, 0, 0
function GameMain.Startup() GameMain.started = GameMain.started + 1 end
function GameMain.OnLevelWasLoaded() GameMain.levels = GameMain.levels + 1 end
function GameMain.OnApplicationQuit() GameMain.quits = GameMain.quits + 1 end
function Update(dt, unscaled)
  ticks = ticks + 1
  lastDelta = unscaled
  if ticks == 3 then error('third tick fails') end
end
function LateUpdate() late = late + 1 end
function FixedUpdate(step) fixed = fixed + 1 end
)";

// Gives a test its own script host, with loose modules read from a project folder under root_.
// SetUp only creates the host; a test chooses between loose files and archives, writes its scripts
// and then starts the machine. TearDown clears what the host leaves in static objects, namely the
// manifest and archive cache of ABSystem::ui and the script root.
class ScriptTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    TessikManager::scriptRoot = root_ / "project";
    host_ = engine::GameObject::Create("Tessik")->AddComponent<TessikManager>();
    // Tests load scenes while the machine runs, so the host object has to survive them.
    engine::Object::DontDestroyOnLoad(host_->gameObject());
  }
  void TearDown() override {
    // Startup downloads into this shared context; a manifest or archive left here would be found
    // by the next test.
    ABSystem::ui.bundle->resConfig.reset();
    ABSystem::ui.bundle->bundleCache.clear();
    TessikManager::scriptRoot = ".";
    ArchiveTest::TearDown();
  }
  // Paths are relative to the script folder. A file meant to lie outside that folder is written
  // with Write instead.
  void Script(const std::string& relative, const std::string& source) { Write("project/assets/scripts/lua/" + relative, source); }
  // A global number of the machine, or -1.
  double Global(const std::string& expr) {
    lua_State* L = host_->GetLuaEnv();
    // This call enters Lua directly and not through Execute, so it arms the limits itself. Without
    // that it would run on whatever an earlier script left of the budget.
    if (L) LuaLimits::Arm(L);
    // Global("ticks") runs the chunk "return ticks". Expressions that fail and a missing machine
    // both give -1, so a test can poll before the machine exists.
    if (!L || luaL_dostring(L, ("return " + expr).c_str()) != LUA_OK) return -1;
    double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1;
    lua_pop(L, 1);
    return v;
  }
  TessikManager* host_ = nullptr;
};

// Keeps "not found" apart from a module that was found but is empty, which gives "".
std::string Text(const std::optional<std::vector<uint8_t>>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

struct LoaderCase {
  const char* name;
  bool archive;
  std::vector<std::string> extraPaths;
  std::string module;
  std::string expected;  // source found, or "<none>"
  // Whether the miss is logged. The same line is expected for loose files and archives, but
  // LuaDebuggee is passed over in silence.
  bool logsMiss;
};

TEST_F(ScriptTest, ModulesAreFoundAsLooseFilesOrArchiveKeysInSearchPathOrder) {
  Script("GameMain.lua", "main");
  Script("ui/main.lua", "ui main");
  Script("ext/only.lua", "ext only");
  Script("ext/GameMain.lua", "ext main");
  // Lies one folder above the script folder, as the target for the two "no climbing out" rows.
  Write("project/assets/scripts/secret.lua", "outside");
  const std::vector<LoaderCase> cases = {
      {"entry file", false, {}, "GameMain", "main", false},
      {"dots are folders", false, {}, "ui.main", "ui main", false},
      {"later search path", false, {"ext/"}, "only", "ext only", false},
      {"empty path first", false, {"ext/"}, "GameMain", "main", false},
      // A file beside the script folder stays out of reach: every dot becomes a folder separator.
      {"no climbing out", false, {}, "..secret", "<none>", true},
      {"no climbing out by path", false, {"../"}, "secret", "<none>", true},
      {"debuggee", false, {}, "LuaDebuggee", "<none>", false},
      {"missing file", false, {}, "nothing", "<none>", true},
      {"archive key", true, {}, "GameMain", "archived main", false},
      {"archive dots and case", true, {}, "UI.Main", "archived ui", false},
      {"archive miss", true, {}, "ui.other", "<none>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager_->isUseAssetBundle = c.archive;
    host_->luaBundle = std::make_shared<LuaBundle>();
    // Keys and scripts run in parallel: keys[i] names the source in scripts[i]. A module name is
    // lowered, its dots become slashes and ".lua" is added, so "UI.Main" finds "ui/main.lua".
    host_->luaBundle->keys = {"gamemain.lua", "ui/main.lua"};
    host_->luaBundle->scripts = {"archived main", "archived ui"};
    // The host is shared by all rows, so the extra paths of the previous row must go. The empty
    // path stays first, which is why GameMain is found as "main" even when "ext/" has a file of
    // that name.
    host_->searchPaths = {""};
    for (const auto& p : c.extraPaths) TessikHelper::AddSearchPath(p, true);
    engine::LogCapture logs;
    EXPECT_EQ(Text(host_->CustomLoader(c.module)), c.expected);
    EXPECT_EQ(logs.Contains("ab未发现lua文件:" + c.module), c.logsMiss);
  }
}

TEST_F(ScriptTest, EntryPointsAndTicksRunAndScriptErrorsAreAbsorbed) {
  // Must be set before InitLuaEnv, so that GameMain is taken from the loose file written below.
  manager_->isUseAssetBundle = false;
  Script("GameMain.lua", kGameMain);
  host_->InitLuaEnv();
  ASSERT_TRUE(host_->GetLuaEnv());
  host_->Execute("GameMain.Startup()");
  EXPECT_EQ(Global("GameMain.started"), 1);
  engine::LogCapture logs;
  Frames(5);
  // Every frame ran Update, the failing third one included; the error was logged once.
  EXPECT_EQ(Global("ticks"), 5);
  EXPECT_EQ(Global("late"), 5);
  // Only more than zero is asked for: fixed steps follow their own interval and need not match the
  // number of frames.
  EXPECT_GT(Global("fixed"), 0);
  // The script stores the second argument of Update, the unscaled delta, which is one frame at 60
  // frames per second.
  EXPECT_NEAR(Global("lastDelta"), 1.0 / 60.0, 1e-6);
  EXPECT_EQ(logs.Count("luaUpdate err : "), 1u);
  EXPECT_TRUE(logs.Contains("third tick fails"));
  EXPECT_TRUE(logs.Contains("stack traceback"));

  // Scene loads run the scripts only once the game has started.
  engine::Engine::Get().RegisterScene("Next", [] {});
  engine::Engine::Get().LoadScene("Next");
  // The scene did load, but the hook stays quiet until StartGame has been called.
  EXPECT_EQ(Global("GameMain.levels"), 0);
  host_->StartGame();
  engine::Engine::Get().LoadScene("Next");
  EXPECT_EQ(Global("GameMain.levels"), 1);

  logs.Clear();
  host_->Execute("this is not lua");
  host_->Execute("error('boom')");
  // A chunk that does not compile and one that raises an error are reported in the same way, one
  // line each.
  EXPECT_EQ(logs.Count("Lua程序执行错误:"), 2u);
  EXPECT_TRUE(logs.Contains("boom"));

  host_->Restart();
  EXPECT_FALSE(host_->HasGameStart());
  // The value is 0, not 1 and not -1: the new machine has loaded GameMain again, but Startup has
  // not been run in it.
  EXPECT_EQ(Global("GameMain.started"), 0);
  host_->Dispose();
  EXPECT_FALSE(host_->GetLuaEnv());
  Frames(2);  // the updater has let go of the machine
}

TEST_F(ScriptTest, ScriptsReachNoFilesProcessesOrNativeCode) {
  manager_->isUseAssetBundle = false;
  Script("GameMain.lua", "GameMain = {}");
  host_->InitLuaEnv();
  // A check that does not hold raises through assert and shows up as an error line. load returns
  // nil for a refused chunk instead of raising, so that row compares the result, while require
  // does raise and is wrapped in pcall.
  const std::vector<std::pair<const char*, const char*>> refused = {
      {"io", "assert(io == nil)"},
      {"os.execute", "assert(os.execute == nil and os.remove == nil and os.getenv == nil)"},
      {"files", "assert(dofile == nil and loadfile == nil)"},
      {"native loader", "assert(package.loadlib == nil and package.cpath == '')"},
      {"debug library", "assert(debug == nil)"},
      {"precompiled chunk", "assert(load(string.dump(function() end)) == nil)"},
      {"ffi module", "assert(not pcall(require, 'ffi'))"},
      {"helpers only", "assert(TessikHelper.AddSearchPath and TessikHelper.CreateArrayInstance == nil)"},
      {"no delegates by name", "assert(TessikHelper.CreateActionDelegate == nil and TessikHelper.InnerCreateDelegate == nil)"},
      {"no types by name", "assert(TessikHelper.MakeGenericActionType == nil and TessikHelper.CreateListInstance == nil)"},
      {"plain libraries stay", "assert(string.format('%d', 3) == '3' and math.max(1, 2) == 2 and os.time() > 0)"},
      {"text chunks load", "assert(load('return 1')() == 1)"},
  };
  for (const auto& [name, check] : refused) {
    SCOPED_TRACE(name);
    engine::LogCapture logs;
    host_->Execute(check);
    EXPECT_FALSE(logs.Contains("Lua程序执行错误:")) << (logs.entries().empty() ? "" : logs.entries().back().text);
  }
}

// Hostile scripts: each is stopped with one line, and the machine and the game go on.
TEST_F(ScriptTest, RunawayScriptsAreStoppedByTheBudgetTheMemoryCapOrThePatternCheck) {
  manager_->isUseAssetBundle = false;
  struct Case {
    const char* name;
    const char* body;  // the body of GameMain.Startup
    const char* line;
  };
  // Most rows aim at one limit. The memory bomb adds a number to each 1048576-byte string so that
  // all are distinct, and 64 of them already fill the cap of 67108864 bytes. The loop with pcall
  // checks that a script cannot swallow its stop and carry on. In 'a-ax-b' the plain "a" parts the
  // two repeats, so only 1 counts as in a row, and the length of the subject makes it too costly.
  const Case cases[] = {
      {"endless loop", "while true do end", "over its budget of 50000000 instructions"},
      {"loop that catches its stop", "while true do pcall(function() while true do end end) end",
       "over its budget of 50000000 instructions"},
      {"memory bomb", "local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1048576) .. i end",
       "script stopped: over its memory cap of 67108864 bytes"},
      {"doubling string", "local s = 'x' while true do s = s .. s end", "script stopped: over its memory cap"},
      {"pattern bomb", "string.find(string.rep('a', 5000), string.rep('a*', 20) .. 'b')",
       "pattern with 20 open repeats in a row is too costly for a subject of 5000 bytes"},
      {"pattern bomb as method", "local s = string.rep('a', 100000) s:match('a-a-a-b')", "is too costly"},
      {"one repeat over a long subject", "local s = string.rep('a', 100000) s:match('a-ax-b')",
       "pattern with 1 open repeats in a row is too costly for a subject of 100000 bytes"},
      {"optional items", "string.find(string.rep('a', 40), string.rep('a?', 40) .. string.rep('a', 40))",
       "pattern with 40 open repeats in a row"},
      {"balanced scan", "string.gsub(string.rep('(', 100000), '%b()', '')", "is too costly"},
      // Library work between two counted instructions: the clock ends it.
      {"loop of costly library calls",
       "local s = string.rep('a', 30000) for i = 1, 1e9 do s:find('b', 1, true) end",
       "script stopped: over its time of 1000 ms"},
      // The collector runs finalizers with the count stopped, so the budget could never end one.
      {"endless finalizer", "setmetatable({}, { __gc = function() while true do end end }) collectgarbage()",
       "finalizers (__gc) are not allowed in scripts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The body is placed inside Startup, so loading the module is cheap and the runaway part
    // starts only with the Execute call below. Ok is there to show that the machine still answers.
    Script("GameMain.lua", std::string("GameMain = {}\nfunction GameMain.Startup() ") + c.body +
                               " end\nfunction GameMain.Ok() return 1 end\n");
    // Starts the machine again for each row, so that the GameMain just written is the one loaded.
    host_->InitLuaEnv();
    ASSERT_TRUE(host_->GetLuaEnv());
    engine::LogCapture logs;
    host_->Execute("GameMain.Startup()");
    // Exactly one line, so a stopped script is neither reported twice nor resumed.
    EXPECT_EQ(logs.Count("Lua程序执行错误:"), 1u);
    EXPECT_TRUE(logs.Contains(c.line)) << (logs.entries().empty() ? "" : logs.entries().back().text);
    EXPECT_LE(LuaLimits::Used(host_->GetLuaEnv()), LuaLimits::kMemoryCap);
    // The next call has its full budget again.
    EXPECT_EQ(Global("GameMain.Ok()"), 1);
  }

  // Ordinary patterns and work stay allowed.
  {
    engine::LogCapture logs;
    // The gmatch subject is 13 * 2000 = 26000 bytes, well below the 100000 refused above for a
    // single repeat, and the table of a million numbers has to fit under the memory cap. Setting a
    // metatable is still allowed as long as it has no __gc.
    host_->Execute(R"(
      local s = string.rep('key = value; ', 2000)
      local n = 0 for k, v in s:gmatch('(%w+) = (%w+)') do n = n + 1 end
      assert(n == 2000 and s:gsub('%s+', '') and ('  x  '):match('^%s*(.-)%s*$') == 'x')
      assert(string.find('a.b', '.', 1, true) == 2)
      local t = {} for i = 1, 1e6 do t[i] = i end
      assert(getmetatable(setmetatable({}, { __index = { x = 1 } })).__index.x == 1)
    )");
    EXPECT_FALSE(logs.Contains("Lua程序执行错误:")) << (logs.entries().empty() ? "" : logs.entries().back().text);
  }

  // An endless Update is stopped every frame; the frames go on.
  Script("GameMain.lua", "GameMain = {} ticks = 0 function Update() ticks = ticks + 1 while true do end end");
  host_->InitLuaEnv();
  engine::LogCapture logs;
  Frames(2);
  // Two frames give two stops. The counter is raised before the endless loop, so ticks = 2 shows
  // that Update was entered afresh in both frames.
  EXPECT_EQ(logs.Count("luaUpdate err : "), 2u);
  EXPECT_TRUE(logs.Contains("over its budget"));
  EXPECT_EQ(Global("ticks"), 2);
}

TEST_F(ScriptTest, StartupRunsGameMainFromTheScriptArchiveOfTheDownloadedManifest) {
  LuaBundle scripts;
  scripts.keys = {"gamemain.lua"};
  scripts.scripts = {std::string(kGameMain)};
  // The bundle travels as a text asset: it is written to disk, packed under the name the host
  // looks for, and read back after the download.
  Write("src/lua.asset", scripts.ToText());
  std::string error;
  auto result = AbPacker::Pack({{"assets/bundle/lua.ab", {{TessikManager::kScriptArchive, root_ / "src/lua.asset"}}, {}}},
                               packed_, error);
  ASSERT_TRUE(result) << error;
  // The download compares the manifest with this digest, so it has to be set before Startup.
  AbUtility::manifestDigest = result->manifestSha256;
  engine::LogCapture logs;
  host_->Startup();
  // Until the machine exists, Global gives -1 and the wait goes on. The logged error ends it
  // early, so a failed download is reported by the checks below rather than by running out of
  // time.
  ASSERT_TRUE(RunUntil([&] { return Global("GameMain.started") == 1 || logs.Contains("Download Config Error!"); }));
  EXPECT_TRUE(logs.Contains("lua脚本数量:1"));
  // Each script is handed out once: loading it again finds nothing.
  logs.Clear();
  // The first load of GameMain used up the archived source. The reload therefore misses, and the
  // failed require is logged as a script error.
  host_->ReloadScript("GameMain");
  EXPECT_TRUE(logs.Contains("ab未发现lua文件:GameMain"));
  EXPECT_TRUE(logs.Contains("Lua程序执行错误:"));
}

TEST_F(ScriptTest, StartupWithoutAManifestEndsWithoutMachine) {
  // Hosts without any address leave the manifest without a place to be fetched from, so Startup
  // has to give up instead of waiting.
  AbUtility::hosts = AbUtility::ResourceHosts{};
  engine::LogCapture logs;
  host_->Startup();
  Frames(2);
  EXPECT_TRUE(logs.Contains("Download Config Error!"));
  EXPECT_FALSE(host_->GetLuaEnv());
}

// A panel with a label two levels down, a button and a holder for clones, handed to the script.
class ScriptObjectTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    manager_->isUseAssetBundle = false;
    Script("GameMain.lua", "GameMain = {}");
    // The machine must exist before the Give calls below, since they set globals in it.
    host_->InitLuaEnv();
    panel_ = engine::GameObject::Create("Panel", true);
    engine::GameObject* row = engine::GameObject::Create("Row", true);
    row->transform()->SetParent(panel_->transform(), false);
    label_ = engine::GameObject::Create("Label", true);
    label_->transform()->SetParent(row->transform(), false);
    // Only the label gets an Image; Row and Panel have none, and the tests for missing components
    // build on that.
    label_->AddComponent<engine::Image>();
    button_ = engine::GameObject::Create("Ok", true)->AddComponent<engine::Button>();
    holder_ = engine::GameObject::Create("Holder", true);
    Give("panel", panel_);
    Give("ok", button_);
    Give("holder", holder_);
  }
  void Give(const char* global, engine::Object* obj) {
    lua_State* L = host_->GetLuaEnv();
    // PushObject leaves the value on the Lua stack and lua_setglobal takes it off again, so the
    // stack ends as it began.
    TessikHelper::PushObject(L, obj);
    lua_setglobal(L, global);
  }
  // Runs a chunk; true when it raised no error.
  bool Run(const std::string& chunk) {
    // A new capture for each call, so an error of an earlier chunk does not count against this
    // one.
    engine::LogCapture logs;
    host_->Execute(chunk);
    return !logs.Contains("Lua程序执行错误:");
  }
  engine::GameObject* panel_ = nullptr;
  engine::GameObject* label_ = nullptr;
  engine::Button* button_ = nullptr;
  engine::GameObject* holder_ = nullptr;
};

TEST_F(ScriptObjectTest, ScriptsFindAddCloneAndHookObjects) {
  // The locals vanish with the chunk, but clicks is deliberately global so that Global can read it
  // after the button was pressed from C++.
  EXPECT_TRUE(Run(R"(
    local img = TessikHelper.GetComponent(panel, 'Row/Label', 'Image')
    assert(img ~= nil and tostring(img) == 'Label')
    assert(TessikHelper.GetComponent(panel, 'Row/Nothing', 'Image') == nil)
    assert(TessikHelper.GetComponent(panel, 'Row', 'Image') == nil)
    local added = TessikHelper.AddMissingComponent(panel, 'Image')
    assert(added ~= nil and TessikHelper.AddMissingComponent(panel, 'Image') == added)
    copy = TessikHelper.Instantiate(panel, holder)
    assert(copy ~= nil and copy ~= panel)
    clicks = 0
    TessikHelper.AddClick(ok, function() clicks = clicks + 1 end)
  )"));
  // The second AddMissingComponent must have returned the first Image instead of adding another.
  EXPECT_EQ(panel_->GetComponents<engine::Image>().size(), 1u);
  ASSERT_EQ(holder_->transform()->childCount(), 1);
  engine::Transform* copy = holder_->transform()->GetChild(0);
  // The clone carries the whole tree, so the label is found two levels down in it with its Image.
  ASSERT_NE(copy->Find("Row/Label"), nullptr);
  EXPECT_NE(copy->Find("Row/Label")->gameObject()->GetComponent<engine::Image>(), nullptr);
  EXPECT_NE(copy->gameObject(), panel_);
  button_->onClick();
  button_->onClick();
  EXPECT_EQ(Global("clicks"), 2);
}

TEST_F(ScriptObjectTest, WrongArgumentsFailInsideTheScriptAndTheGameGoesOn) {
  struct Case {
    const char* name;
    const char* chunk;
    bool raises;
    // Null means that no particular log text is expected for the row.
    const char* logs;
  };
  // The helpers fail in two ways. An unknown type name or a missing object gives nil and lets the
  // script go on, and the unknown type is logged as well. An argument of the wrong kind raises a
  // Lua error, as does replacing the metatable of an object. In that last row the assert passes
  // first, so the error comes from setmetatable.
  const std::vector<Case> cases = {
      {"unknown type", "assert(TessikHelper.AddMissingComponent(panel, 'NoSuchThing') == nil)", false,
       "TessikHelper: no component type \"NoSuchThing\""},
      {"unknown type below", "assert(TessikHelper.GetComponent(panel, 'Row/Label', 'Nope') == nil)", false,
       "TessikHelper: no component type \"Nope\""},
      {"no object", "assert(TessikHelper.AddMissingComponent(nil, 'Image') == nil)", false, nullptr},
      {"no template", "assert(TessikHelper.Instantiate(42, holder) == nil)", false, nullptr},
      {"click on a non-button", "TessikHelper.AddClick(panel, function() end)", true, "a button"},
      {"click without a function", "TessikHelper.AddClick(ok, 3)", true, nullptr},
      {"type name missing", "TessikHelper.GetComponent(panel, 'Row')", true, nullptr},
      {"metatable locked", "assert(getmetatable(panel) == 'locked'); setmetatable(panel, {})", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture logs;
    host_->Execute(c.chunk);
    EXPECT_EQ(logs.Contains("Lua程序执行错误:"), c.raises);
    if (c.logs) {
      EXPECT_TRUE(logs.Contains(c.logs));
    }
  }
  EXPECT_TRUE(Run("assert(1 + 1 == 2)"));
}

TEST_F(ScriptObjectTest, GoneObjectsAndGoneMachinesAreHarmless) {
  // Both leftovers outlive this chunk: the click handler stays attached to the button, and kept is
  // a global that still refers to the label's Image after the panel is destroyed.
  ASSERT_TRUE(Run(R"(
    TessikHelper.AddClick(ok, function() error('click fails') end)
    kept = TessikHelper.GetComponent(panel, 'Row/Label', 'Image')
  )"));
  {
    engine::LogCapture logs;
    button_->onClick();
    // The handler is called from C++, so its error has to be caught and logged there and must not
    // travel up through onClick.
    EXPECT_TRUE(logs.Contains("click fails"));
  }
  engine::Object::Destroy(panel_);
  // Runs a frame so that the destruction has taken effect before the script looks at its values.
  Frames(1);
  // The script still holds its values; they name nothing now.
  EXPECT_TRUE(Run(R"(
    assert(tostring(kept) == 'null')
    assert(TessikHelper.GetComponent(panel, 'Row/Label', 'Image') == nil)
    assert(TessikHelper.AddMissingComponent(panel, 'Image') == nil)
  )"));
  // A click that arrives after its machine was disposed does nothing.
  host_->Dispose();
  // Begins after Dispose, so an empty log speaks for the click alone.
  engine::LogCapture logs;
  button_->onClick();
  EXPECT_TRUE(logs.entries().empty());
}

TEST(ScriptHelpers, DelegateTypesAndColours) {
  struct Case {
    size_t count;
    const char* action;    // empty: refused
    const char* callback;  // empty: refused
  };
  // The two families have different gaps: there is no action type with 3 arguments and no callback
  // type with 4. An empty string marks the gap, and there the call must throw.
  for (const Case& c : std::vector<Case>{{0, "Action", "Callback"},
                                        {1, "Action<1>", "Callback<1>"},
                                        {2, "Action<2>", "Callback<2>"},
                                        {3, "", "Callback<3>"},
                                        {4, "Action<4>", ""}}) {
    SCOPED_TRACE(c.count);
    if (*c.action) {
      EXPECT_EQ(TessikHelper::MakeGenericActionType(c.count), c.action);
    } else {
      EXPECT_THROW(TessikHelper::MakeGenericActionType(c.count), std::invalid_argument);
    }
    if (*c.callback) {
      EXPECT_EQ(TessikHelper::MakeGenericCallbackType(c.count), c.callback);
    } else {
      EXPECT_THROW(TessikHelper::MakeGenericCallbackType(c.count), std::invalid_argument);
    }
  }
  // The digits are read in pairs as red, green, blue and alpha: 80 is 128 and 40 is 64 in decimal,
  // hence 128/255 and 64/255.
  auto c = TessikHelper::ParseHtmlString("#FF800040");
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(c->a, 64.f / 255.f);
  EXPECT_TRUE(TessikHelper::ParseHtmlString("red"));
  // Five digits fit no accepted length, and G in the next line is not a hex digit; both give an
  // empty result.
  EXPECT_FALSE(TessikHelper::ParseHtmlString("#12345"));
  EXPECT_FALSE(TessikHelper::ParseHtmlString("#GG0000"));
}

}  // namespace
}  // namespace assettest
