#pragma once
// The program's run-time environment, fixed once before the first scene loads: folders, editor
// mode, the main thread and the logging back end; plus the build's identity and small helpers.
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {
class Camera;
class GameObject;
class Texture2D;
}

class GameUtility {
 public:
  enum class enThreadCount {
    AutomaticLowLoad = -1,
    AutomaticHighLoad = -2,
    None = 0,
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8
  };

  static inline std::string version = "1.0.43";
  static inline int buildNum = 1;
  static inline const std::string OS = "Android";
  static inline const std::string ChannelID = "None";
  static inline const bool useServerData = true;
  static inline int IphoneXTopH = 64;

  // Runs Init once per process; later calls do nothing.
  static void OnGameStartUp();
  // Folder creation failures throw std::filesystem::filesystem_error; later steps then do not run.
  static void Init();

  static const std::optional<std::string>& WritablePath() { return writablePath_; }
  static const std::optional<std::string>& ReadonlyPath() { return readonlyPath_; }
  static bool isEditorMode() { return isEditorMode_; }
  static void set_isEditorMode(bool on) { isEditorMode_ = on; }
  static bool isDebugMode() { return _isDebugMode; }
  static std::thread::id mainThreadID() { return mainThreadID_; }
  static bool IsMainThread() { return std::this_thread::get_id() == mainThreadID_; }
  static std::string Platform() { return "qelvAndroid"; }

  static std::string GetPath(const std::string& path);
  static std::string NormalizerDir(const std::string& dir);
  static float AspectRatio();
  static bool IpadAspectRatio();
  static bool IsLongScreen();
  static bool IsIphoneXDevice();
  static std::string GetPlayerIPAdress() { return ""; }
  static void GetDebugState(bool& bEnable) { bEnable = true; }
  static std::string FormatBytes(float size);
  static void _SetActive(engine::GameObject* obj, bool bActive);
  static int CalculateThreadCount(enThreadCount count);
  static int CalculateThreadCount(int count) { return CalculateThreadCount(static_cast<enThreadCount>(count)); }
  // The camera's view drawn once into a w x h picture; the camera keeps its own target afterwards.
  // A missing camera or a size the engine refuses gives nullptr and a log line.
  static std::shared_ptr<engine::Texture2D> Snapshoot(engine::Camera* camera, int w, int h);

  // Tests start over with a fresh environment.
  static void ResetForTests();

 private:
  static inline std::optional<std::string> writablePath_;
  static inline std::optional<std::string> readonlyPath_;
  static inline bool isEditorMode_ = false;
  static inline bool _isDebugMode = false;
  static inline bool started_ = false;
  static inline std::thread::id mainThreadID_{};
  static inline float aspectRatio = -1.f;
  static inline bool mIpadAspectRatio = false;
  static inline std::string mModelStr;
  static inline bool mIsIphoneXDevice = false;
};
