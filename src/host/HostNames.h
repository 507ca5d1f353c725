#pragma once
// The names by which the game reaches its host: classes, callback interfaces, their methods, and
// the scene object that receives host messages.
namespace host::names {

inline constexpr const char* kVantaTool = "com.parvensel.game.base.vanta.VantaTool";
inline constexpr const char* kVantaBaseTool = "com.parvensel.game.base.vanta.VantaBaseTool";
inline constexpr const char* kAndroidUtils = "com.game.quandex.utils.AndroidUtils";
inline constexpr const char* kFileUtils = "com.game.quandex.io.FileUtils";
inline constexpr const char* kPhotoScanner = "com.game.quandex.Scanner.PhotoScanner";

inline constexpr const char* kAdCloseListener = "com.parvensel.game.base.ad.common.adListener.AdCloseListener";
inline constexpr const char* kRewardAdCloseListener =
    "com.parvensel.game.base.ad.common.adListener.RewardAdCloseListener";
// Both advertisement listeners are called through this method.
inline constexpr const char* kAdCloseMethod = "adClose";

inline constexpr const char* kIActionZero = "com.game.quandex.event.IAction$Zero";
inline constexpr const char* kIActionOne = "com.game.quandex.event.IAction$One";
inline constexpr const char* kIActionTwo = "com.game.quandex.event.IAction$Two";
inline constexpr const char* kIActionThree = "com.game.quandex.event.IAction$Three";
inline constexpr const char* kIFuncZero = "com.game.quandex.event.IFunc$Zero";
inline constexpr const char* kIFuncOne = "com.game.quandex.event.IFunc$One";
inline constexpr const char* kIFuncTwo = "com.game.quandex.event.IFunc$Two";
inline constexpr const char* kIFuncThree = "com.game.quandex.event.IFunc$Three";
// The IAction and IFunc families are called through this method.
inline constexpr const char* kInvokeMethod = "Invoke";
// The completion callback of CopyAssetsSync.
inline constexpr const char* kRunnable = "java.lang.Runnable";
inline constexpr const char* kRunMethod = "run";

// The start scene names the object carrying the host-message receiver so; the host sends its
// messages ("isBonusShow") there.
inline constexpr const char* kMessageObject = "MainThreadHandler";
inline constexpr const char* kIsBonusShowMessage = "isBonusShow";

}  // namespace host::names
