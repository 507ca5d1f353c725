#include "rewards/AndroidHelper.h"

#include <stdexcept>

#include "framework/GameUtility.h"
#include "framework/LOG.h"
#include "host/HostBridge.h"

std::optional<std::vector<uint8_t>> AndroidHelper::ReadAssetFileBytes(const std::string& path) {
  if (GameUtility::isEditorMode()) return std::nullopt;
  host::HostBridge& bridge = host::HostBridge::Get();
  if (!bridge.FindClass(FileUtilsClass)) {
    LOG::Error(std::string("获取Android类失败:") + FileUtilsClass, true);
    return std::nullopt;
  }
  auto r = bridge.Call<host::Bytes>(FileUtilsClass, "ReadAssetFileBytes", {host::Value(path)});
  if (!r.ok()) throw std::runtime_error(std::string("ReadAssetFileBytes: ") + host::StatusName(r.status) + " " + r.message);
  if (r.null) return std::nullopt;
  return r.value;
}
