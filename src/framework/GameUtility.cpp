/*
 * Collects platform helpers around static state: data paths, screen shape, text formatting, thread
 * counts and camera pictures. OnGameStartUp runs Init once, which picks the folders by platform
 * and remembers the calling thread. The screen ratio is measured lazily and then kept, while the
 * remaining helpers work from their arguments and the engine's device facts.
 */
#include "framework/GameUtility.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Camera.h"
#include "framework/LOG.h"

using engine::Application;
using engine::RuntimePlatform;

void GameUtility::OnGameStartUp() {
  if (started_) return;
  // Later calls return at once, so the paths and the thread id stay those of the first call.
  started_ = true;
  Init();
}

void GameUtility::Init() {
  namespace fs = std::filesystem;
  readonlyPath_ = Application::streamingAssetsPath + "/";
  _isDebugMode = true;
  isEditorMode_ = false;
  switch (Application::platform) {
    case RuntimePlatform::Editor:
      isEditorMode_ = true;
      fs::create_directories(*readonlyPath_);
      writablePath_ = fs::current_path().string() + "/.data/";
      break;
    case RuntimePlatform::Android:
      writablePath_ = Application::persistentDataPath + "/";
      break;
    default:
      // A desktop build's data folder is the read-only resource tree, so its ".data" folder goes
      // under the player's own data folder instead.
      writablePath_ = Application::persistentDataPath + "/.data/";
      break;
  }
  // Each branch above has set the path by now. Missing parent folders are created too, and a
  // folder that exists is left alone.
  fs::create_directories(*writablePath_);
  // Takes whichever thread is running, so start-up has to be called from the main one.
  mainThreadID_ = std::this_thread::get_id();
  engine::Logger::Get();
}

std::string GameUtility::GetPath(const std::string& path) {
  // The whole path is taken as a folder, so passing a file's path would create a folder of that
  // name. A failure throws std::filesystem::filesystem_error.
  std::filesystem::create_directories(path);
  return path;
}

std::string GameUtility::NormalizerDir(const std::string& dir) {
  // Each run of one kind of separator becomes a single slash, so "a//b///c" gives "a/b/c". The
  // pattern is static because compiling a regex on each call is costly.
  static const std::regex runs("\\\\+|/+");
  return std::regex_replace(dir, runs, "/");
}

float GameUtility::AspectRatio() {
  // A negative value means not measured. The first result is kept, so a later change of resolution
  // or rotation does not show.
  if (aspectRatio < 0) {
    aspectRatio = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    LOG::Info("--AspectRatio-->" + engine::FormatValue(aspectRatio), true);
  }
  return aspectRatio;
}

bool GameUtility::IpadAspectRatio() {
  // Width over height, so a wider shape gives a larger number: 3:4 is 0.75 and passes, 9:16 is
  // 0.5625 and does not.
  mIpadAspectRatio = static_cast<double>(AspectRatio()) > 0.6;
  return mIpadAspectRatio;
}

bool GameUtility::IsLongScreen() {
  // A tall 1125 x 2436 screen gives about 0.46 and counts as long, while 9:16 at 0.5625 does not.
  mIpadAspectRatio = AspectRatio() < 0.53f;
  return mIpadAspectRatio;
}

bool GameUtility::IsIphoneXDevice() {
  if (mModelStr.empty()) mModelStr = engine::SystemInfo::deviceModel;
  return mIsIphoneXDevice;
}

std::string GameUtility::FormatBytes(float size) {
  static const char* const units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
  // The loop scales the magnitude, since a negative number would never reach 1024; the sign
  // returns in the format text. So -1536 becomes 1.5 after one step and prints as "-1.50KB".
  float v = std::fabs(size);
  size_t unit = 0;
  // Past petabytes the value keeps the last unit rather than running off the list.
  while (v >= 1024.f && unit + 1 < std::size(units)) {
    v /= 1024.f;
    ++unit;
  }
  return engine::Format(size < 0 ? "-{0:F2}{1}" : "{0:F2}{1}", v, units[unit]);
}

void GameUtility::_SetActive(engine::GameObject* obj, bool bActive) {
  // A null object is ignored, and one already in the wanted state is not set again.
  if (obj && obj->activeSelf() != bActive) obj->SetActive(bActive);
}

int GameUtility::CalculateThreadCount(enThreadCount count) {
  // Any value but the two automatic ones is itself the number of threads and skips the device
  // checks.
  if (count != enThreadCount::AutomaticLowLoad && count != enThreadCount::AutomaticHighLoad)
    return static_cast<int>(count);
  int processors = std::max(1, engine::SystemInfo::processorCount);
  int memory = engine::SystemInfo::systemMemorySize;
  if (memory <= 0) {
    LOG::Error("Machine reporting that is has <= 0 bytes of RAM. This is definitely not true, assuming 1 GiB", true);
    // The assumed size falls under the 1024 limits below, so a device with unknown memory gets at
    // most 2 threads.
    memory = 1024;
  }
  // Zero tells the caller to use no extra threads, on a single processor or with 512 MB or less.
  if (processors < 2 || memory <= 512) return 0;
  if (count == enThreadCount::AutomaticHighLoad) return memory <= 1024 ? std::min(processors, 2) : processors;
  // Low load takes half the processors, at most 6, or at most 2 with little memory: 8 give 4, 16
  // give 6, and 8 with 1024 MB give 2.
  int n = std::max(1, processors / 2);
  if (memory <= 1024) n = std::min(n, 2);
  return std::min(n, 6);
}

void GameUtility::ResetForTests() {
  writablePath_.reset();
  readonlyPath_.reset();
  isEditorMode_ = false;
  _isDebugMode = false;
  started_ = false;
  // Back to the negative mark, so the next AspectRatio call measures again.
  aspectRatio = -1.f;
  mIpadAspectRatio = false;
  mModelStr.clear();
}

std::shared_ptr<engine::Texture2D> GameUtility::Snapshoot(engine::Camera* camera, int w, int h) {
  if (!camera) {
    LOG::Error("Snapshoot: no camera", true);
    return nullptr;
  }
  // The temporary target only lives for this one picture; the camera's own comes back on every
  // road out, a refused size included.
  struct RestoreTarget {
    engine::Camera* cam;
    std::shared_ptr<engine::RenderTexture> own;
    // Runs on return and on an exception alike. The pointer to the camera is not owned, so the
    // camera must outlive this call.
    ~RestoreTarget() { cam->set_targetTexture(std::move(own)); }
  } restore{camera, camera->targetTexture()};
  auto temporary = std::make_shared<engine::RenderTexture>();
  temporary->width = w;
  temporary->height = h;
  temporary->name = "Snapshoot";
  camera->set_targetTexture(temporary);
  // The picture is made before the destructor of restore runs, so the camera still draws into the
  // temporary target here.
  return engine::UiRenderer::Get().RenderCamera(*camera);
}
