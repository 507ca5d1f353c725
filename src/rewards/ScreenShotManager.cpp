#include "rewards/ScreenShotManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/render/UiRenderer.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "rewards/AndroidHelper.h"

namespace {

const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<ScreenShotManager>("ScreenShotManager"); });

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The frame as drawn: read back from the target the frame went to, or, when this run draws
// nowhere (headless without a screenshot), drawn once into a software target of the screen's size.
Surface ReadScreen(int width, int height) {
  Surface rgb(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  if (!rgb) return nullptr;
  engine::UiRenderer& ui = engine::UiRenderer::Get();
  if (SDL_Renderer* target = ui.sdlTarget()) {
    const SDL_Rect rect{0, 0, width, height};
    return SDL_RenderReadPixels(target, &rect, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) == 0 ? std::move(rgb) : nullptr;
  }
  std::unique_ptr<engine::HeadlessTarget> own;
  engine::PixmanCanvas* canvas = ui.canvasTarget();
  if (!canvas) {
    own = std::make_unique<engine::HeadlessTarget>(width, height);
    if (!own->ok()) return nullptr;
    ui.SetTarget(own->renderer());
    ui.Render();
    canvas = own->renderer();
  }
  // A copy of the pixels as they are, not blended over the empty picture.
  SDL_Surface* frame = canvas->surface();
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(frame, &mode);
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  const SDL_Rect rect{0, 0, width, height};
  const bool ok = SDL_BlitSurface(frame, &rect, rgb.get(), nullptr) == 0;
  SDL_SetSurfaceBlendMode(frame, mode);
  if (own) ui.SetTarget(nullptr);
  return ok ? std::move(rgb) : nullptr;
}

}  // namespace

bool ScreenShotManager::IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void ScreenShotManager::CaptureScreenshot(const std::string& name) {
  const std::string fileName = name.empty() ? "Screenshot_" + GetCurTime() + ".jpg" : name;
  if (!IsPlainFileName(fileName)) {
    LOG::Error("截图文件名无效: " + fileName, true);
    return;
  }
  StartCoroutine(Shot(fileName));
  LOG::Info("图片保存地址" + fileName, true);
}

std::string ScreenShotManager::GetCurTime() {
  // Each part reads the clock anew, as the default name has always been made.
  auto part = [](int std::tm::*field, int offset) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.*field + offset);
  };
  return part(&std::tm::tm_year, 1900) + part(&std::tm::tm_mon, 1) + part(&std::tm::tm_mday, 0) +
         part(&std::tm::tm_hour, 0) + part(&std::tm::tm_min, 0) + part(&std::tm::tm_sec, 0);
}

std::string ScreenShotManager::CameraFolder() {
  std::string root = engine::Application::persistentDataPath;
  const size_t cut = root.find("Android");
  if (cut != std::string::npos) root = root.substr(0, cut);
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root + "/DCIM/Camera";
}

engine::Routine ScreenShotManager::Shot(std::string fileName) {
  const int width = engine::Screen::width;
  const int height = engine::Screen::height;
  co_await engine::WaitForEndOfFrame{};
  Surface picture = ReadScreen(width, height);
  co_await engine::NextFrame{};
  if (!picture) {
    LOG::Error(std::string("截图失败: ") + SDL_GetError(), true);
    co_return;
  }
  const std::string folder = CameraFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string file = folder + "/" + fileName;
  if (IMG_SaveJPG(picture.get(), file.c_str(), kJpegQuality) != 0) {
    LOG::Error("截图保存失败: " + file + ": " + SDL_GetError(), true);
    co_return;
  }
  ScanFile({file}, {"image/jpeg"});
}

void ScreenShotManager::ScanFile(const std::vector<std::string>& path, const std::vector<std::string>& mimeType) {
  // The desktop host has no activity to hand over; the scanner takes none.
  AndroidHelper::CallStaticMethod(PhotoScannerClass, "ToScanner", {host::Value(), host::StringArray(path), host::StringArray(mimeType)});
}

std::shared_ptr<engine::Texture2D> ScreenShotManager::AddWatermark(std::shared_ptr<engine::Texture2D> background,
                                                                   const engine::Texture2D& watermark) {
  if (!background) return background;
  const int left = background->width() - watermark.width() - 10;
  const int bottom = 8;
  const int h = background->height();
  // Rows here run from the top; the placement counts them from the bottom.
  for (int y = 0; y < watermark.height(); ++y)
    for (int x = 0; x < watermark.width(); ++x) {
      const int bx = left + x;
      const int by = h - 1 - (bottom + y);
      if (bx < 0 || by < 0 || bx >= background->width()) continue;
      const engine::Color mark = watermark.GetPixel(x, watermark.height() - 1 - y);
      background->SetPixel(bx, by, engine::Color::Lerp(background->GetPixel(bx, by), mark, mark.a));
    }
  return background;
}
