#pragma once
// Application, screen, quality and system settings the game sets and reads. The desktop program
// fills them with what the machine really has; everything else is a plain setting.
#include <cstdint>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, Editor };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Application {
  static inline bool runInBackground = false;
  static inline int targetFrameRate = -1;
  static inline bool isEditor = false;
  static inline bool isPlaying = true;
  static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  static inline std::string version = "1.0.43";
  static inline std::string identifier = "com.parvensel.tilematch";
  static inline std::string productName = "Tile Match";
  // Read-only packaged data, streamed assets and the writable folder.
  static inline std::string dataPath;
  static inline std::string streamingAssetsPath;
  static inline std::string persistentDataPath;
  static inline std::string temporaryCachePath;
};

struct Screen {
  static inline int width = 750;
  static inline int height = 1334;
  static inline float dpi = 160;
  static inline bool fullScreen = false;
  static inline int sleepTimeout = -2;  // system setting
  static inline bool autorotateToPortrait = true;
  static inline bool autorotateToPortraitUpsideDown = true;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;
  static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
  static inline int currentRefreshRate = 60;
  // Render resolution change; the window keeps its size and scales the picture.
  static void SetResolution(int w, int h, bool full);
};
constexpr int SleepTimeoutNeverSleep = -1;

struct QualitySettings {
  static inline int qualityLevel = 2;
  static inline int vSyncCount = 1;
  static inline int antiAliasing = 0;
  static inline int blendWeights = 2;  // bones per vertex
  static inline int names = 3;
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true) {
    qualityLevel = level;
    (void)applyExpensiveChanges;
  }
};

struct SystemInfo {
  static inline int systemMemorySize = 8192;  // MB
  static inline int graphicsMemorySize = 1024;
  static inline int processorCount = 4;
  static inline std::string deviceModel = "Desktop";
  static inline std::string deviceName = "desktop";
  static inline std::string deviceUniqueIdentifier = "desktop-0";
  static inline std::string graphicsDeviceName = "Software";
  static inline std::string operatingSystem = "Linux";
  // Fills memory, processors, model and OS from this machine.
  static void ReadFromMachine();
};

}  // namespace engine
