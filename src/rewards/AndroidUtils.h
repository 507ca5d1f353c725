#pragma once
// Wrappers over the app's own utility and file classes on the host, and the three callbacks the
// host reports back through (permission results, key presses, pause), registered on first use.
// The host may call back on a thread of its own; the work is handed to the main thread's timers.
#include <functional>
#include <memory>
#include <string>

#include "rewards/JAction.h"

class AndroidUtils {
 public:
  static constexpr const char* UtilsClass = "com.game.quandex.utils.AndroidUtils";
  static constexpr const char* FileUtilsClass = "com.game.quandex.io.FileUtils";
  static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
  static constexpr const char* CAMERA = "android.permission.CAMERA";
  struct AndroidKeyCode {
    static constexpr int KEYCODE_BACK = 4;
  };

  static inline bool bInit = false;

  static void CopyAssets(const std::string& src, const std::string& dst);
  // `callback` is a host callback object implementing java.lang.Runnable.
  static void CopyAssetsSync(const std::string& src, const std::string& dst, const host::ProxyPtr& callback);
  static void Reboot();
  static void Reboot2(int delayMS);
  static void RequestFloatViewPermission();
  // PackageManager::PERMISSION_GRANTED or PERMISSION_DENIED, as the host answers.
  static int CheckSelfPermission(const std::string& strPermissions);
  // Never reaches the host: only announces the request on the event router.
  static void RequestPermissions(int reqPerCode, const std::string& strPermissions);
  static void SaveImageToGallery(const std::string& fileName, const std::string& description,
                                 std::function<void(std::string)> callback);
  static void CloseSplash();
  static std::string ReadtPhoneState();
  static bool isAppActivityPause() { return false; }
  static void ShowDialog(const std::string& strTitle, const std::string& strMsg, const std::string& positiveButtonTitle,
                         const std::shared_ptr<JAction::Zero>& onOkClick);

  // The host's callbacks.
  static void OnRequestPermissionsResult(int requestCode, std::string permissions, int grantResults);
  // True when the key was taken: the back key is.
  static bool OnAddKeyDownNotify(int code);
  static void OnApplicationPause(bool pauseStatus);

 private:
  // Registers the callbacks with the host the first time any wrapper runs.
  static void EnsureInit();
  // A 0 ms one-shot timer doing `work` at the next tick of the timers, added on the main thread
  // whichever thread asks.
  static void OnMainThread(std::function<void()> work);
};
