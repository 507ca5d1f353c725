#pragma once
// Writing a file so that it is either all there or not changed: the bytes go to a fresh temporary
// file beside the target, are flushed to disk, and only then take the target's name. A crash or a
// failed write leaves the old content (or no file) behind, never half a file.
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct WholeFileOptions {
  mode_t mode = 0644;
  // False: a file already at the target is kept and the write fails with EEXIST (a key made by two
  // processes at once is never overwritten).
  bool replace = true;
};

struct WholeFileResult {
  int error = 0;                // errno of the step that failed; 0 when the file is in place
  const char* step = "";        // "create", "write", "flush", "close" or "replace"
  explicit operator bool() const { return error == 0; }
};

WholeFileResult WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, const WholeFileOptions& options = {});
inline WholeFileResult WriteWholeFile(const std::string& path, std::string_view text, const WholeFileOptions& options = {}) {
  return WriteWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), options);
}

}  // namespace engine
