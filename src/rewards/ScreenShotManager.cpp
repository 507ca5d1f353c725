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

// The frame as drawn: the renderer's last draw list drawn again into a software picture of the
// screen's size, or, when this run draws nowhere (headless without a screenshot), one frame drawn
// straight into it. Either way the picture is the screen's, whatever the window's size.
Surface ReadScreen(int width, int height) {
  Surface argb(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!argb) return nullptr;
  {
    engine::PixmanCanvas canvas(argb.get());
    if (!canvas.ok()) return nullptr;
    engine::UiRenderer& ui = engine::UiRenderer::Get();
    if (ui.hasTarget()) {
      canvas.Draw(ui.lastDrawList());
    } else {
      ui.SetTarget(&canvas);
      ui.Render();
      ui.SetTarget(nullptr);
      ui.ReleaseTextures();
    }
  }
  return Surface(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_RGB24, 0));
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
