/*
 * Sends static calls through the host bridge and turns a failed result into an exception, after an
 * editor check that returns before the bridge is touched.
 */
#include "rewards/AndroidHelper.h"

#include "framework/GameUtility.h"

bool AndroidHelper::Skipped() { return GameUtility::isEditorMode(); }

void AndroidHelper::Fail(const std::string& className, const std::string& methodName, host::CallStatus status,
                         const std::string& message) {
  throw hostcall::HostCallError(className + "." + methodName + ": " + host::StatusName(status) + " " + message);
}

void AndroidHelper::CallStaticMethod(const std::string& className, const std::string& methodName, const host::Args& args) {
  if (Skipped()) return;
  host::CallResult r = host::HostBridge::Get().CallStatic(className, methodName, args, host::ResultType::Void);
  if (!r.ok()) Fail(className, methodName, r.status, r.message);
}

std::optional<std::vector<uint8_t>> AndroidHelper::ReadAssetFileBytes(const std::string& path) {
  if (Skipped()) return std::nullopt;
  host::Typed<host::Bytes> r = host::HostBridge::Get().Call<host::Bytes>(FileUtilsClass, "ReadAssetFileBytes", {host::Value(path)});
  if (!r.ok()) Fail(FileUtilsClass, "ReadAssetFileBytes", r.status, r.message);
  // Tested only after the call is known to have succeeded, so a null answer gives no value, while
  // an empty array from the host still gives an empty vector.
  if (r.null) return std::nullopt;
  return r.value;
}
