// The in-house utility classes: the confined asset reader, the copies, and the callbacks the
// game registers with the host.
#include <gtest/gtest.h>

#include <fstream>

#include "host/HostBridge.h"
#include "host/PackagedFiles.h"
#include "HostFixture.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

// Lays out a packaged folder with one good file, and around it the things a confined reader must
// not reach: a file beside it, a link inside that points out, and a neighbouring folder whose name
// begins with the same text.
class UtilitiesTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    // The base set-up installs the host, so it must come before the asset root is set on it.
    HostTest::SetUp();
    root_ = Scratch() / "packaged";
    fs::create_directories(root_ / "Data");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    std::ofstream(root_ / "Data" / "reward2.bytes", std::ios::binary) << std::string("a\0b", 3);
    std::ofstream(Scratch() / "secret.txt") << "outside";
    fs::create_symlink(Scratch() / "secret.txt", root_ / "Data" / "link.txt");
    // A check that only compared the start of the path texts would let this folder pass as part of
    // "packaged".
    fs::create_directories(Scratch() / "packaged-other");
    std::ofstream(Scratch() / "packaged-other" / "x.txt") << "x";
    Host().SetAssetRoot(root_.string());
  }
  fs::path root_;
};

TEST_F(UtilitiesTest, ReadAssetFileBytesStaysInsideThePackagedFolder) {
  auto ok = HostBridge::Get().Call<Bytes>(names::kFileUtils, "ReadAssetFileBytes", {"Data/reward2.bytes"});
  ASSERT_TRUE(ok.ok()) << ok.message;
  EXPECT_EQ(ok.value, (Bytes{'a', 0, 'b'}));
  // A leading dot and a doubled slash still name the same file, so the path is judged by where it
  // leads, not by its spelling.
  EXPECT_TRUE(HostBridge::Get().Call<Bytes>(names::kFileUtils, "ReadAssetFileBytes", {"./Data//reward2.bytes"}).ok());

  const std::string refused[] = {
      "../secret.txt",                        // up and out
      "Data/../../secret.txt",                // up and out, from inside
      (Scratch() / "secret.txt").string(),    // absolute
      "Data/link.txt",                        // a link pointing out
      "../packaged-other/x.txt",              // a neighbour whose name starts alike
      "Data",                                 // a folder
      "Data/none.bytes",                      // missing
      "",
  };
  // Each refusal gives the same status and an empty value, so the status alone does not tell a
  // missing file from a forbidden one.
  for (const std::string& p : refused) {
    auto r = HostBridge::Get().Call<Bytes>(names::kFileUtils, "ReadAssetFileBytes", {p});
    EXPECT_EQ(r.status, CallStatus::HostError) << p;
    EXPECT_TRUE(r.value.empty()) << p;
  }
}

TEST_F(UtilitiesTest, CopiesGoFromThePackagedFolderIntoTheWritableOne) {
  auto data = Scratch() / "data";
  fs::create_directories(data);
  // This install gives the host a writable folder, and the asset root is set once more after it.
  Host().Install(data.string(), AdPolicy::Now(AdPolicy::Answer::Reward));
  Host().SetAssetRoot(root_.string());
  auto& b = HostBridge::Get();
  // The target's "copy" folder does not exist beforehand, so the copy has to make it.
  EXPECT_TRUE(b.CallStatic(names::kFileUtils, "CopyAssets", {"Data/reward2.bytes", "copy/r.bytes"}).ok());
  EXPECT_EQ(fs::file_size(data / "copy" / "r.bytes"), 3u);
  EXPECT_EQ(b.CallStatic(names::kFileUtils, "CopyAssets", {"Data/reward2.bytes", "../escape.bytes"}).status,
            CallStatus::HostError);
  EXPECT_EQ(b.CallStatic(names::kFileUtils, "CopyAssets", {"Data/reward2.bytes", "/tmp/escape.bytes"}).status,
            CallStatus::HostError);
  // Here it is the source that leaves its folder; the refusal must not leave a file behind at the
  // target.
  EXPECT_EQ(b.CallStatic(names::kFileUtils, "CopyAssets", {"../secret.txt", "s.txt"}).status, CallStatus::HostError);
  EXPECT_FALSE(fs::exists(data / "s.txt"));
}

// The game's callback families, as small proxies.
class Action : public HostProxy {
 public:
  // The families share one method name; the interface name and the parameter kinds tell them
  // apart.
  Action(const char* iface, std::vector<Param> params, ResultType result, MethodFn fn) : HostProxy(iface) {
    Implement(names::kInvokeMethod, std::move(params), result, std::move(fn));
  }
};

TEST_F(UtilitiesTest, RegisteredCallbacksAreCalledAsTheHostWould) {
  using K = ParamKind;
  std::vector<int> keys;
  auto keyDown = std::make_shared<Action>(names::kIFuncOne, std::vector<Param>{P(K::Int)}, ResultType::Bool,
                                          [&keys](const Args& a) {
                                            keys.push_back(a[0].AsInt());
                                            // True just for key 4, so the two sends below show
                                            // that the listener's own answer comes back to the
                                            // host.
                                            return Value(a[0].AsInt() == 4);
                                          });
  std::vector<bool> pauses;
  auto pause = std::make_shared<Action>(names::kIActionOne, std::vector<Param>{P(K::Bool)}, ResultType::Void,
                                        [&pauses](const Args& a) {
                                          pauses.push_back(a[0].AsBool());
                                          return Value();
                                        });
  auto& b = HostBridge::Get();
  // With no listener registered there is no answer at all, which is not the same as false.
  EXPECT_FALSE(Host().SendKeyDown(4).has_value());
  ASSERT_TRUE(b.CallStatic(names::kAndroidUtils, "AddKeyDownNotify", {keyDown}).ok());
  ASSERT_TRUE(b.CallStatic(names::kAndroidUtils, "OnApplicationPause", {pause}).ok());
  // The wrong family does not fit the registration.
  EXPECT_EQ(b.CallStatic(names::kAndroidUtils, "AddRequestPermissionsResult", {pause}).status,
            CallStatus::ArgumentMismatch);
  EXPECT_EQ(Host().SendKeyDown(4), std::optional<bool>(true));
  EXPECT_EQ(Host().SendKeyDown(24), std::optional<bool>(false));
  EXPECT_EQ(Host().SendApplicationPause(true), CallStatus::Ok);
  EXPECT_EQ(keys, (std::vector<int>{4, 24}));
  EXPECT_EQ(pauses, std::vector<bool>{true});
  // The mismatched registration above left nothing behind, so the host has no method to call.
  EXPECT_EQ(Host().SendPermissionsResult(1, "p", 0), CallStatus::MethodNotFound);

  // The dialog's button is pressed for the player, on the main thread at the next frame.
  int okPressed = 0;
  auto ok = std::make_shared<Action>(names::kIActionZero, std::vector<Param>{}, ResultType::Void,
                                     [&okPressed](const Args&) {
                                       ++okPressed;
                                       return Value();
                                     });
  ASSERT_TRUE(b.CallStatic(names::kAndroidUtils, "ShowDialog", {"t", "m", "OK", ok}).ok());
  EXPECT_EQ(okPressed, 0);
  Frames(1);
  EXPECT_EQ(okPressed, 1);

  // On Android 0 is the value for a granted permission.
  EXPECT_EQ(b.Call<int32_t>(names::kAndroidUtils, "CheckSelfPermission", {"android.permission.CAMERA"}).value, 0);
  EXPECT_TRUE(b.CallStatic(names::kAndroidUtils, "CloseSplash").ok());
  EXPECT_TRUE(b.CallStatic(names::kPhotoScanner, "ToScanner",
                           {nullptr, StringArray{"/x/a.jpg"}, StringArray{"image/jpeg"}})
                  .ok());
  EXPECT_EQ(Host().counters().scannedFiles, std::vector<std::string>{"/x/a.jpg"});
}

}  // namespace
