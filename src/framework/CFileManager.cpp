/*
 * Wraps file system calls so that ordinary failures become return values. Most of the reading,
 * writing, creating and deleting goes through one retry helper, which turns exceptions into a
 * failed try and tells the callback after the third. Raw reads, copies and the temporary-file
 * write stand outside it and throw to their caller. The path helpers work on text alone and do not
 * look at the disk. The cached folders and the shared buffer are static state without a lock of
 * their own.
 */
#include "framework/CFileManager.h"

#include <fcntl.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/WholeFile.h"
#include "engine/crypto/Crypto.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "framework/GameUtility.h"
#include "framework/LOG.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTries = 3;

// The three-try rule: no pause between tries, the callback once after the last failed one.
template <class Attempt>
bool TryThreeTimes(const std::string& path, const char* failText, CFileManager::enFileOperation op, Attempt attempt) {
  std::exception_ptr last;
  for (int i = 0; i < kTries; ++i) {
    try {
      if (attempt()) return true;
      // Forgets an earlier exception, so the callback gets the outcome of the last try: two throws
      // followed by a plain false report null.
      last = nullptr;
    } catch (...) {
      last = std::current_exception();
    }
  }
  const auto& cb = CFileManager::s_delegateOnOperateFileFail;
  if (cb) cb(path, engine::Format(failText, kTries), op, last);
  return false;
}

std::string Md5Hex(const void* data, size_t size) {
  return engine::crypto::Hex(engine::crypto::Md5({static_cast<const uint8_t*>(data), size}), true);
}

std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string AfterMarker(const std::string& path, const std::string& marker) {
  std::string p = Slashes(path);
  // The first occurrence counts, even inside a longer name: with the marker "Project/",
  // "D:\MyProject\Assets\a.txt" gives "Assets/a.txt". A path without the marker gives an empty
  // text.
  size_t at = p.find(marker);
  return at == std::string::npos ? std::string() : p.substr(at + marker.size());
}

[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
  // Takes the reason from errno, so call it straight after the failing operation.
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

}  // namespace

bool CFileManager::IsFileExist(const std::string& path) {
  std::error_code ec;
  // The error_code form does not throw on a file system error; an unreadable or missing path, like
  // a folder, answers false.
  return fs::is_regular_file(path, ec);
}

bool CFileManager::IsDirectoryExist(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CFileManager::CreateDirectory(const std::string& path) {
  if (IsDirectoryExist(path)) return true;
  return TryThreeTimes(path, "Directory.CreateDirectory() Exception, TryCount = {0}", enFileOperation::CreateDirectory,
                       [&] {
                         // The result is ignored because it is false when the folder already
                         // exists, for instance when another thread made it after the check above;
                         // only an exception fails the try.
                         fs::create_directories(path);
                         return true;
                       });
}

bool CFileManager::DeleteDirectory(const std::string& path) {
  if (!IsDirectoryExist(path)) return true;
  return TryThreeTimes(path, "Directory.Delete() Exception, TryCount = {0}", enFileOperation::DeleteDirectory, [&] {
    fs::remove_all(path);
    return true;
  });
}

bool CFileManager::DeleteFile(const std::string& path) {
  // A missing file already meets the goal, so it counts as success and the callback stays silent.
  if (!IsFileExist(path)) return true;
  return TryThreeTimes(path, "File.Delete() Exception, TryCount = {0}", enFileOperation::DeleteFile, [&] {
    fs::remove(path);
    return true;
  });
}

std::optional<std::vector<uint8_t>> CFileManager::ReadFile(const std::string& path) {
  if (!IsFileExist(path)) return std::nullopt;
  std::vector<uint8_t> bytes;
  bool ok = TryThreeTimes(path, "File.ReadAllBytes() Exception, TryCount = {0}", enFileOperation::ReadFile, [&] {
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowErrno("cannot open", path);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowErrno("cannot read", path);
    // An empty file counts as a failed try, so it ends in the callback with a null exception and
    // the caller gets nullopt.
    return !bytes.empty();
  });
  if (!ok) return std::nullopt;
  return bytes;
}

uint32_t CFileManager::ReadFile(const std::string& path, std::span<uint8_t> buffer, uint32_t bufferSize) {
  if (!IsFileExist(path)) return 0;
  uint32_t count = 0;
  TryThreeTimes(path, "File.ReadAllBytes() Exception, TryCount = {0}", enFileOperation::ReadFile, [&] {
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowErrno("cannot open", path);
    uint64_t length = fs::file_size(path);
    LOG::Assert(static_cast<uint32_t>(length) < bufferSize,
                "FileLength is larger than buffer!!! FileLength = {0}, BufferSize = {1}",
                std::vector<engine::FormatArg>{length, bufferSize});
    // The named size may claim more room than the buffer really has; both limits hold.
    if (length > bufferSize || length > buffer.size())
      throw std::length_error("file " + path + " of " + std::to_string(length) + " bytes does not fit the buffer");
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(length));
    // Counts the bytes really read, which may be fewer than the measured length if the file shrank
    // meanwhile. Zero fails the try, so an empty file is reported as well.
    count = static_cast<uint32_t>(in.gcount());
    return count != 0;
  });
  return count;
}

void CFileManager::WriteViaTemporary(const std::string& path, std::span<const uint8_t> bytes) {
  if (const engine::WholeFileResult r = engine::WriteWholeFile(path, bytes); !r) {
    // The helper returns its error code as a value; it is put back into errno because ThrowErrno
    // reads it from there.
    errno = r.error;
    ThrowErrno(std::string("cannot ") + r.step, path);
  }
}

bool CFileManager::WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  return TryThreeTimes(path, "File.WriteAllBytes() Exception, TryCount = {0}", enFileOperation::WriteFile, [&] {
    WriteViaTemporary(path, bytes);
    return true;
  });
}

bool CFileManager::WriteFile(const std::string& path, std::span<const uint8_t> bytes, int32_t offset, int32_t length) {
  return TryThreeTimes(path, "FileStream.Write() Exception, TryCount = {0}", enFileOperation::WriteFile, [&] {
    // The signs are tested first, as a negative number would become huge in the cast. With 10
    // bytes, offset 8 and length 2 pass, while length 3 throws; the throw is caught by the retry
    // helper, so the caller sees false.
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > bytes.size())
      throw std::out_of_range("write of " + std::to_string(length) + " bytes at " + std::to_string(offset) +
                              " outside an array of " + std::to_string(bytes.size()));
    // The offset selects a part of the array, not a place in the file: the file ends up holding
    // just this slice.
    WriteViaTemporary(path, bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(length)));
    return true;
  });
}

int32_t CFileManager::GetFileLength(const std::string& path) {
  if (!IsFileExist(path)) return 0;
  std::string lastError;
  // Has its own loop because a failure here goes to the log and not to the callback.
  for (int i = 0; i < kTries; ++i) {
    try {
      return static_cast<int32_t>(static_cast<uint32_t>(fs::file_size(path)));
    } catch (const std::exception& e) {
      lastError = e.what();
    }
  }
  engine::Debug::Log("Get FileLength of " + path + " Error! Exception = " + lastError);
  return 0;
}

std::optional<std::vector<uint8_t>> CFileManager::ReadRawFile(const std::string& path) {
  if (engine::Application::platform == engine::RuntimePlatform::Android)
    return readPackagedFile ? readPackagedFile(path) : std::nullopt;
  const std::optional<std::string>& root = GameUtility::ReadonlyPath();
  if (!root) throw std::logic_error("ReadRawFile before the read-only folder is known: " + path);
  fs::path full = fs::path(*root) / path;
  std::ifstream in(full, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), "cannot open " + full.string());
  // Unlike ReadFile, an empty file is a valid result here: an empty vector.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + full.string());
  return bytes;
}

void CFileManager::CopyFile(const std::string& source, const std::string& destination) {
  fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
}

bool CFileManager::ClearDirectory(const std::string& path) {
  try {
    // The entries are listed before anything is removed, so the iterator does not walk a folder
    // that is changing. The first failure ends the work and leaves the remaining entries in place.
    std::vector<fs::path> files, dirs;
    for (const fs::directory_entry& e : fs::directory_iterator(path)) (e.is_directory() ? dirs : files).push_back(e.path());
    for (const fs::path& f : files) fs::remove(f);
    for (const fs::path& d : dirs) fs::remove_all(d);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CFileManager::ClearDirectory(const std::string& path, const std::optional<std::vector<std::string>>& extensionFilters,
                                  const std::optional<std::vector<std::string>>& folderFilters) {
  std::vector<std::string> files, dirs;
  try {
    for (const fs::directory_entry& e : fs::directory_iterator(path))
      (e.is_directory() ? dirs : files).push_back(e.path().string());
  } catch (const std::exception&) {
    return false;
  }
  auto matches = [](const std::string& full, const std::vector<std::string>& filters) {
    for (const std::string& f : filters)
      if (full.find(f) != std::string::npos) return true;
    return false;
  };
  if (extensionFilters)
    for (const std::string& f : files)
      if (matches(f, *extensionFilters)) DeleteFile(f);
  if (folderFilters)
    for (const std::string& d : dirs)
      if (matches(d, *folderFilters)) DeleteDirectory(d);
  // False means the folder could not be listed; a failed deletion shows up through the callback
  // alone.
  return true;
}

std::vector<uint8_t>& CFileManager::LockFileBuffer() {
  LOG::Assert(!s_isFileBufferLocked, std::string("Buffer has been locked!!!"));
  // A plain flag, not a mutex: it reveals a second lock before UnLockFileBuffer but makes no
  // thread wait. Bytes from the previous use stay in the buffer.
  s_isFileBufferLocked = true;
  if (s_fileBuffer.size() != c_fileBufferSize) s_fileBuffer.resize(c_fileBufferSize);
  return s_fileBuffer;
}

void CFileManager::UnLockFileBuffer() { s_isFileBufferLocked = false; }

std::string CFileManager::GetFileMd5(const std::string& path) {
  if (!IsFileExist(path)) return "";
  std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
  // Reached for an empty file too, since ReadFile gives nullopt for it.
  if (!bytes) throw std::invalid_argument("GetFileMd5: no bytes could be read from " + path);
  return GetMd5(*bytes);
}

std::string CFileManager::GetMd5(std::span<const uint8_t> bytes) { return Md5Hex(bytes.data(), bytes.size()); }

std::string CFileManager::GetMd5(const std::string& text) { return Md5Hex(text.data(), text.size()); }

std::string CFileManager::CombinePath(const std::string& p1, const std::string& p2) {
  std::string out = p1;
  // Joins with one slash: "a/" and "/b" give "a/b". An empty first part adds none, so "" and "/b"
  // give "b".
  if (!p1.empty() && p1.back() != '/') out += '/';
  out += !p2.empty() && p2.front() == '/' ? p2.substr(1) : p2;
  return out;
}

std::string CFileManager::CombinePaths(const std::vector<std::string>& values) {
  if (values.empty()) return "";
  // A single value gains a closing slash, "a" becoming "a/", whereas "a" and "b" give "a/b".
  if (values.size() == 1) return CombinePath(values[0], "");
  std::string out = values[0];
  for (size_t i = 1; i < values.size(); ++i) out = CombinePath(out, values[i]);
  return out;
}

std::string CFileManager::RelativeToAbsolutePath(const std::string& path) {
  std::string p = Slashes(path);
  std::vector<std::string> kept;
  size_t start = 0;
  while (true) {
    size_t slash = p.find('/', start);
    std::string seg = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Works on the text alone: "/a/b/../c" keeps "", "a", "b", drops "b" at the dots and ends as
    // "/a/c". The empty first segment is what preserves the leading slash.
    if (seg == "..") {
      if (kept.empty()) kept.push_back(seg);
      else kept.pop_back();
    } else if (seg != ".") {
      kept.push_back(seg);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (size_t i = 0; i < kept.size(); ++i) out += (i ? "/" : "") + kept[i];
  return out;
}

std::string CFileManager::GetStreamingAssetsPathWithHeader(const std::string& fileName) {
  return (fs::path(engine::Application::streamingAssetsPath) / fileName).string();
}

std::string CFileManager::GetCachePath() {
  if (!s_cachePath) s_cachePath = engine::Application::persistentDataPath;
  return *s_cachePath;
}

std::string CFileManager::GetCachePath(const std::string& fileName) { return CombinePath(GetCachePath(), fileName); }

std::string CFileManager::GetCachePathWithHeader(const std::string& fileName) {
  return GetLocalPathHeader() + GetCachePath(fileName);
}

std::string CFileManager::GetIFSExtractPath() {
  // Computed once, so s_ifsExtractFolder must be set before the first call to have an effect.
  if (!s_ifsExtractPath) s_ifsExtractPath = CombinePath(GetCachePath(), s_ifsExtractFolder);
  return *s_ifsExtractPath;
}

engine::NullableString CFileManager::GetFullName(const engine::NullableString& path) {
  if (!path) return std::nullopt;
  size_t at = path->rfind('/');
  // A slash at index 0 does not split: "/a" stays "/a", while "a/b" gives "b".
  return at != std::string::npos && at >= 1 ? path->substr(at + 1) : *path;
}

engine::NullableString CFileManager::EraseExtension(const engine::NullableString& name) {
  if (!name) return std::nullopt;
  size_t at = name->rfind('.');
  // Cuts at the last dot unless it comes first: "a.tar.gz" becomes "a.tar" and ".cfg" stays whole.
  return at != std::string::npos && at >= 1 ? name->substr(0, at) : *name;
}

std::string CFileManager::GetExtension(const std::string& name) {
  size_t at = name.rfind('.');
  // The result keeps its dot, as in ".txt"; a name that starts with its only dot or ends in one
  // has no extension.
  if (at == std::string::npos || at < 1 || at + 1 == name.size()) return "";
  return name.substr(at);
}

std::string CFileManager::GetFullDirectory(const std::string& path) {
  std::string p = Slashes(path);
  size_t at = p.rfind('/');
  if (at == std::string::npos) return "";
  // A file directly under the root gives "/", since cutting at index 0 would leave an empty text,
  // which stands for no folder.
  return at == 0 ? "/" : p.substr(0, at);
}

std::string CFileManager::GetFullPathInResources(const std::string& path) { return AfterMarker(path, "Assets/Resources/"); }

std::string CFileManager::GetFullPathInProject(const std::string& path) { return AfterMarker(path, "Project/"); }
