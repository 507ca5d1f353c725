// The desktop program: a portrait window at 60 frames per second, or a headless run of N fixed
// frames for tests and reproducible runs.
#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/resources/ResourceStore.h"

using namespace engine;

namespace {

void PrepareFolders(const app::Options& o) {
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec) Debug::LogError("cannot create the data folder " + o.dataDir + ": " + ec.message());
  Application::persistentDataPath = o.dataDir;
  Application::dataPath = TM_RESOURCES_DIR;
  Application::streamingAssetsPath = TM_RESOURCES_DIR;
  Application::temporaryCachePath = (std::filesystem::temp_directory_path() / "tilematch").string();
}

int RunHeadless(const app::Options& o) {
  Engine& e = Engine::Get();
  e.SetClock(std::make_unique<FixedStepClock>(1.0 / 60.0));
  for (long long f = 0; f < o.frames && !e.quitRequested(); ++f) e.RunFrame();
  e.Quit();
  return 0;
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
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  Engine& e = Engine::Get();
  e.SetClock(std::make_unique<RealClock>());
  long long frame = 0;
  while (!e.quitRequested() && (o.frames < 0 || frame < o.frames)) {
    Uint64 start = SDL_GetTicks64();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) e.RequestQuit();
    }
    SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
    SDL_RenderClear(renderer);
    e.RunFrame();
    SDL_RenderPresent(renderer);
    ++frame;
    int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    Uint64 spent = SDL_GetTicks64() - start;
    Uint64 budget = 1000u / static_cast<Uint64>(fps);
    if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
  }
  e.Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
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
  if (o.seedGiven) Random::InitState(o.seed);
  SystemInfo::ReadFromMachine();
  PrepareFolders(o);
  if (!o.resourcesDir.empty()) ResourceStore::Get().SetExtraRoot(o.resourcesDir);
  Engine& e = Engine::Get();
  if (e.HasScene(o.scene)) e.LoadScene(o.scene);
  else Debug::LogWarning("no scene named '" + o.scene + "'; running an empty scene");
  return o.headless ? RunHeadless(o) : RunWindowed(o);
}
