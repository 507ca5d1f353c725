#pragma once
// Saves what the screen shows as a JPEG in the camera folder of the writable folder and hands
// it to the host's media scanner.
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/assets/Texture2D.h"
#include "framework/CMonoSingleton.h"

class ScreenShotManager : public CMonoSingleton<ScreenShotManager> {
 public:
  static constexpr const char* PhotoScannerClass = "com.game.quandex.Scanner.PhotoScanner";
  static constexpr int kJpegQuality = 75;

  void Init() override { CMonoSingleton::Init(); }

  // An empty name gives "Screenshot_" + GetCurTime() + ".jpg". Only a plain file name is taken:
  // one naming a folder is refused (logged) so nothing lands outside the camera folder.
  void CaptureScreenshot(const std::string& name);
  static std::string GetCurTime();
  // Blends the watermark into the background near its lower right corner (10 pixels in from the
  // right, 8 up from the bottom) and gives the background back.
  static std::shared_ptr<engine::Texture2D> AddWatermark(std::shared_ptr<engine::Texture2D> background,
                                                         const engine::Texture2D& watermark);
  static void ScanFile(const std::vector<std::string>& path, const std::vector<std::string>& mimeType);

  // The folder the pictures go to: the writable folder cut before its first "Android" (all of it
  // when it names none) + "/DCIM/Camera".
  static std::string CameraFolder();
  static bool IsPlainFileName(const std::string& name);

 private:
  engine::Routine Shot(std::string fileName);
};
