// The desktop program: a portrait window at 60 frames per second, or a headless run of N fixed
// frames for tests and reproducible runs.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/InputScript.h"
#include "app/Options.h"
#include "app/WindowEvents.h"
#include "game/PlayManage.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "engine/resources/InstallLayout.h"
#include "engine/resources/ResourceStore.h"
#include "framework/StartScene.h"
#include "host/DesktopHost.h"

using namespace engine;

namespace {

void PrepareFolders(const app::Options& o) {
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec) Debug::LogError("cannot create the data folder " + o.dataDir + ": " + ec.message());
  Application::persistentDataPath = o.dataDir;
  Application::dataPath = DefaultResourceRoots().resources;
  Application::streamingAssetsPath = DefaultResourceRoots().resources;
  Application::temporaryCachePath = (std::filesystem::temp_directory_path() / "tilematch").string();
}

std::optional<app::InputScript> LoadScript(const app::Options& o) {
  if (o.inputScript.empty()) return app::InputScript{};
  return app::InputScript::Load(o.inputScript);
}

int RunHeadless(const app::Options& o) {
  Engine& e = Engine::Get();
  e.SetClock(std::make_unique<FixedStepClock>(1.0 / 60.0));
  auto script = LoadScript(o);
  if (!script) return 1;
  // Only a screenshot needs pixels; the software renderer draws the last frame then.
  std::unique_ptr<HeadlessTarget> target;
  if (!o.screenshot.empty()) {
    target = std::make_unique<HeadlessTarget>(Screen::width, Screen::height);
    UiRenderer::Get().Install();
  }
  long long f = 0;
  for (; f < o.frames && !e.quitRequested(); ++f) {
    script->Inject(f);
    if (target && f + 1 == o.frames) UiRenderer::Get().SetTarget(target->renderer());
    e.RunFrame();
  }
  int rc = 0;
  if (target) {
    // A run that ended early (or ran no frame) still shows where it stopped.
    if (f == 0 || f != o.frames) {
      UiRenderer::Get().SetTarget(target->renderer());
      UiSystem::Get().UpdateCanvases();
      UiRenderer::Get().Render();
    }
    rc = target->SavePng(o.screenshot) ? 0 : 1;
    UiRenderer::Get().SetTarget(nullptr);
  }
  e.Quit();
  return rc;
}

// Where window pixels land on the screen: the accelerated renderer's logical size maps mouse
// positions itself; the software window scales its picture into `viewport` and maps them here.
struct PointerMapping {
  bool scaled = false;
  SDL_Rect viewport{};
  Vector2 ToScreen(int x, int y) const {
    float sx = static_cast<float>(x), sy = static_cast<float>(y);
    if (scaled && viewport.w > 0 && viewport.h > 0) {
      sx = (sx - static_cast<float>(viewport.x)) * static_cast<float>(Screen::width) / static_cast<float>(viewport.w);
      sy = (sy - static_cast<float>(viewport.y)) * static_cast<float>(Screen::height) / static_cast<float>(viewport.h);
    }
    return {sx, static_cast<float>(Screen::height) - sy};
  }
};

void HandlePointer(const SDL_Event& ev, const PointerMapping& map) {
  switch (ev.type) {
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerInput::Push({PointerInputEvent::Kind::Move, -1, map.ToScreen(ev.motion.x, ev.motion.y), {}});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      int id = ev.button.button == SDL_BUTTON_LEFT ? -1 : ev.button.button == SDL_BUTTON_RIGHT ? -2 : -3;
      auto kind = ev.type == SDL_MOUSEBUTTONDOWN ? PointerInputEvent::Kind::Down : PointerInputEvent::Kind::Up;
      PointerInput::Push({kind, id, map.ToScreen(ev.button.x, ev.button.y), {}});
      break;
    }
    case SDL_MOUSEWHEEL:
      PointerInput::Push({PointerInputEvent::Kind::Scroll, -1, PointerInput::mousePosition(),
                          {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto kind = ev.type == SDL_FINGERDOWN ? PointerInputEvent::Kind::Down
                  : ev.type == SDL_FINGERUP ? PointerInputEvent::Kind::Up : PointerInputEvent::Kind::Move;
      Vector2 p{ev.tfinger.x * static_cast<float>(Screen::width), (1 - ev.tfinger.y) * static_cast<float>(Screen::height)};
      PointerInput::Push({kind, static_cast<int>(ev.tfinger.fingerId & 0x7fffffff), p, {}});
      break;
    }
    case SDL_TEXTINPUT:
      if (InputField* f = InputField::focused()) f->AppendText(ev.text.text);
      break;
    case SDL_KEYDOWN:
      if (InputField* f = InputField::focused()) {
        if (ev.key.keysym.sym == SDLK_BACKSPACE) f->Backspace();
        if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) f->OnSubmit();
      }
      break;
    default:
      break;
  }
}

// An OpenGL renderer on Mesa's software rasterisers is slower than pixman on one core.
bool RunsOnSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return true;
  const std::string name = info.name;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software") return true;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// Whether the machine shows any graphics device (a DRM node, or NVIDIA's own). Without one an
// accelerated renderer can only be Mesa's software rasteriser, and probing for it would load Mesa
// and start its threads for nothing.
bool MachineHasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
}

// The GPU renderer when the machine has one, else none (software). A render driver named in
// SDL_RENDER_DRIVER is used as asked ("software" for pixman).
SDL_Renderer* AcceleratedRenderer(SDL_Window* window) {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string asked = hint ? hint : "";
  if (asked == "software") return nullptr;
  if (asked.empty() && !MachineHasGraphicsDevice()) return nullptr;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (r && asked.empty() && RunsOnSoftwareGl(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  return r;
}

int RunWindowed(const app::Options& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("SDL could not start: ") + SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Tile Match", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 375, 667,
                                        SDL_WINDOW_RESIZABLE);
  if (!window) {
    Debug::LogError(std::string("no window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // The picture keeps the screen's portrait aspect in any window size, with bars beside or above it.
  SDL_Renderer* renderer = AcceleratedRenderer(window);
  if (!renderer) {
    // The software picture goes to the window as it is: SDL's texture framebuffer would upload it
    // through OpenGL, which without a GPU is Mesa's rasteriser threads copying every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) {
      // The renderer probe turned the window into an OpenGL one; a plain window lets Mesa go.
      int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 375, h = 667;
      SDL_GetWindowPosition(window, &x, &y);
      SDL_GetWindowSize(window, &w, &h);
      SDL_DestroyWindow(window);
      window = SDL_CreateWindow("Tile Match", x, y, w, h, SDL_WINDOW_RESIZABLE);
      if (!window) {
        Debug::LogError(std::string("no window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
      }
    }
  }
  std::unique_ptr<HeadlessTarget> frame;
  PointerMapping mapping;
  if (renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Debug::Log(std::string("render: accelerated (") + (info.name ? info.name : "?") + ")");
    SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
    UiRenderer::Get().SetTarget(renderer);
  } else {
    Debug::Log("render: software (pixman)");
    frame = std::make_unique<HeadlessTarget>(Screen::width, Screen::height);
    mapping.scaled = true;
    UiRenderer::Get().SetTarget(frame->renderer());
  }
  UiRenderer::Get().Install();
  auto script = LoadScript(o);
  Engine& e = Engine::Get();
  e.SetClock(std::make_unique<RealClock>());
  app::WindowEvents windowEvents;
  long long count = 0;
  FramePacer pacer;
  while (!e.quitRequested() && (o.frames < 0 || count < o.frames)) {
    SDL_Surface* shown = frame ? SDL_GetWindowSurface(window) : nullptr;
    if (shown) mapping.viewport = LetterboxViewport(shown->w, shown->h, Screen::width, Screen::height);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) e.RequestQuit();
      if (ev.type == SDL_KEYDOWN && !ev.key.repeat) engine::Input::PressKey(ev.key.keysym.sym);
      if (ev.type == SDL_WINDOWEVENT) windowEvents.Handle(ev.window);
      HandlePointer(ev, mapping);
    }
    if (renderer) {
      if (int w, h; SDL_RenderGetLogicalSize(renderer, &w, &h), w != Screen::width || h != Screen::height)
        SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
    }
    if (script) script->Inject(count);
    e.RunFrame();
    if (renderer) {
      SDL_RenderPresent(renderer);
    } else if ((shown = SDL_GetWindowSurface(window)) != nullptr) {
      // A resize during the frame gave a new surface; the next frame maps the pointer to it.
      PixmanCanvas::PresentScaled(frame->surface(), shown,
                                  LetterboxViewport(shown->w, shown->h, Screen::width, Screen::height));
      SDL_UpdateWindowSurface(window);
    }
    ++count;
    const int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    std::this_thread::sleep_until(pacer.Next(fps, FramePacer::Clock::now()));
  }
  int rc = 0;
  if (!o.screenshot.empty()) rc = (renderer ? SaveRendererPng(renderer, o.screenshot) : frame->SavePng(o.screenshot)) ? 0 : 1;
  e.Quit();
  UiRenderer::Get().SetTarget(nullptr);
  frame.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::cerr << (error == "help" ? "" : error + "\n") << app::Usage();
    return error == "help" ? 0 : 2;
  }
  const app::Options& o = *options;
  if (o.seedGiven) {
    Random::InitState(o.seed);
    // A seeded run must replay the same boards: the board shuffle normally takes its seed from
    // the wall clock's milliseconds.
    PlayManage::Instance().shuffleSeed = [seed = o.seed] { return seed; };
  }
  SystemInfo::ReadFromMachine();
  PrepareFolders(o);
  if (DefaultResourceRoots().installed) Debug::Log("resources: " + DefaultResourceRoots().resources + " (installed)");
  host::InstallDesktopHost(o.dataDir, o.headless);
  if (!o.resourcesDir.empty()) ResourceStore::Get().SetExtraRoot(o.resourcesDir);
  RegisterStartScene();
  Engine& e = Engine::Get();
  if (e.HasScene(o.scene)) e.LoadScene(o.scene);
  else Debug::LogWarning("no scene named '" + o.scene + "'; running an empty scene");
  if (!StartSceneBuilt()) {
    Debug::LogError("the start scene could not be built; stopping");
    return 1;
  }
  return o.headless ? RunHeadless(o) : RunWindowed(o);
}
