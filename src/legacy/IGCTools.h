#pragma once
// Heap figures in whole megabytes for the debug overlay.
#include <cstdint>

class IGCTools {
 public:
  virtual ~IGCTools() = default;
  virtual int64_t used_size() const = 0;
  virtual int64_t heap_size() const = 0;

  static constexpr int64_t kBytesPerMegabyte = 1048576;
};

// The allocator's own statistics, read on each call.
class GCRuntime : public IGCTools {
 public:
  // The library whose statistics the figures come from.
  static constexpr const char* DLL_IMPORT_SYMBOL = "libc.so.6";
  int64_t used_size() const override;
  int64_t heap_size() const override;
};

// The same figures through the engine's memory profile; nothing in the game uses it.
class GCProfiler : public IGCTools {
 public:
  int64_t used_size() const override;
  int64_t heap_size() const override;
};
