#include "engine/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace engine {

WholeFileResult WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, const WholeFileOptions& options) {
  static std::atomic<unsigned> counter{0};
  // A name of its own per process and call, so two writers never share a temporary file.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  auto fail = [&](int fd, const char* step) {
    const int saved = errno ? errno : EIO;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return WholeFileResult{saved, step};
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.mode);
  if (fd < 0) return WholeFileResult{errno, "create"};
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return fail(fd, "write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(fd, "flush");
  if (::close(fd) != 0) return fail(-1, "close");
  // link() refuses an existing target where rename() would replace it.
  const int placed = options.replace ? ::rename(tmp.c_str(), path.c_str()) : ::link(tmp.c_str(), path.c_str());
  if (placed != 0) return fail(-1, "replace");
  if (!options.replace) ::unlink(tmp.c_str());
  return {};
}

}  // namespace engine
