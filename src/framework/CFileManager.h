#pragma once
// File and folder operations that try three times and then report through a replaceable callback,
// path and name helpers over "/" paths, MD5 texts, and one shared 4 MiB file buffer.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Utf16.h"

class CFileManager {
 public:
  enum class enFileOperation { ReadFile = 0, WriteFile = 1, DeleteFile = 2, CreateDirectory = 3, DeleteDirectory = 4 };
  // `ex` is the failure of the last try, or null when the last try failed without one (an empty read).
  using DelegateOnOperateFileFail = std::function<void(const std::string& fullPath, const std::string& fileInfo,
                                                       enFileOperation fileOperation, std::exception_ptr ex)>;

  static constexpr uint32_t c_fileBufferSize = 4194304;
  static inline std::string s_ifsExtractFolder = "Resources";
  // Replaceable; an empty function counts as the do-nothing default.
  static inline DelegateOnOperateFileFail s_delegateOnOperateFileFail = [](const std::string&, const std::string&,
                                                                           enFileOperation, std::exception_ptr) {};

  static bool IsFileExist(const std::string& path);
  static bool IsDirectoryExist(const std::string& path);
  static bool CreateDirectory(const std::string& path);
  static bool DeleteDirectory(const std::string& path);
  static bool DeleteFile(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
  // Reads the whole file into `buffer` (whose real length is checked too); 0 on failure.
  static uint32_t ReadFile(const std::string& path, std::span<uint8_t> buffer, uint32_t bufferSize);
  static bool WriteFile(const std::string& path, std::span<const uint8_t> bytes);
  static bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, int32_t offset, int32_t length);
  static int32_t GetFileLength(const std::string& path);
  // On Android the host's packaged-asset reader answers (nothing when it has nothing); elsewhere the
  // file under the read-only folder, whose failures propagate.
  static std::optional<std::vector<uint8_t>> ReadRawFile(const std::string& path);
  // On Android the read-only files live in the package; the host library hands in its reader.
  static inline std::optional<std::vector<uint8_t>> (*readPackagedFile)(const std::string& path) = nullptr;
  static void CopyFile(const std::string& source, const std::string& destination);
  static bool ClearDirectory(const std::string& path);
  static bool ClearDirectory(const std::string& path, const std::optional<std::vector<std::string>>& extensionFilters,
                             const std::optional<std::vector<std::string>>& folderFilters);
  static std::vector<uint8_t>& LockFileBuffer();
  static void UnLockFileBuffer();

  // One write: the bytes go to a temporary file beside `path`, which is then renamed over it, so
  // the old content stays whole until the new content is. Throws on failure, leaving no temporary.
  static void WriteViaTemporary(const std::string& path, std::span<const uint8_t> bytes);

  static std::string GetFileMd5(const std::string& path);
  static std::string GetMd5(std::span<const uint8_t> bytes);
  static std::string GetMd5(const std::string& text);

  static std::string CombinePath(const std::string& p1, const std::string& p2);
  static std::string CombinePaths(const std::vector<std::string>& values);
  static std::string RelativeToAbsolutePath(const std::string& path);
  static std::string GetStreamingAssetsPathWithHeader(const std::string& fileName);
  static std::string GetCachePath();
  static std::string GetCachePath(const std::string& fileName);
  static std::string GetCachePathWithHeader(const std::string& fileName);
  static std::string GetLocalPathHeader() { return "file://"; }
  static std::string GetIFSExtractPath();
  static engine::NullableString GetFullName(const engine::NullableString& path);
  static engine::NullableString EraseExtension(const engine::NullableString& name);
  static std::string GetExtension(const std::string& name);
  static std::string GetFullDirectory(const std::string& path);
  static std::string GetFullPathInResources(const std::string& path);
  static std::string GetFullPathInProject(const std::string& path);

 private:
  static inline std::optional<std::string> s_cachePath;
  static inline std::optional<std::string> s_ifsExtractPath;
  // Made at the first lock: a run that never locks it keeps no 4 MiB for it.
  static inline std::vector<uint8_t> s_fileBuffer;
  static inline bool s_isFileBufferLocked = false;
};
