/*
 * Reports used and total heap through one interface from two sources: the C library's mallinfo2,
 * looked up at run time, or the engine's MemoryStats. Division drops the fraction, so 3.5
 * megabytes reads as 3.
 */
#include "legacy/IGCTools.h"

#include <dlfcn.h>
#include <malloc.h>

#include "engine/MemoryStats.h"

namespace {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
using Statistics = struct mallinfo2 (*)();
// Bound by name on first use and kept; a runtime without it reads as zero.
Statistics Bound() {
  // RTLD_NOLOAD only finds a library already in the process and never loads one. The static keeps
  // a failed lookup too, so it is not retried.
  static const Statistics fn = [] {
    void* lib = dlopen(GCRuntime::DLL_IMPORT_SYMBOL, RTLD_LAZY | RTLD_NOLOAD);
    void* sym = lib ? dlsym(lib, "mallinfo2") : nullptr;
    return reinterpret_cast<Statistics>(sym);
  }();
  return fn;
}
#endif
}  // namespace

int64_t GCRuntime::used_size() const {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  if (Statistics fn = Bound()) {
    const struct mallinfo2 mi = fn();
    // Bytes in use in the arenas plus blocks mapped separately, which the arena figure leaves out.
    return static_cast<int64_t>((mi.uordblks + mi.hblkhd) / kBytesPerMegabyte);
  }
#endif
  return 0;
}

int64_t GCRuntime::heap_size() const {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  if (Statistics fn = Bound()) {
    const struct mallinfo2 mi = fn();
    // The arena figure also includes free space.
    return static_cast<int64_t>((mi.arena + mi.hblkhd) / kBytesPerMegabyte);
  }
#endif
  return 0;
}

int64_t GCProfiler::used_size() const {
  return static_cast<int64_t>(engine::MemoryStats::Read().heapUsed / kBytesPerMegabyte);
}

int64_t GCProfiler::heap_size() const {
  return static_cast<int64_t>(engine::MemoryStats::Read().heapSize / kBytesPerMegabyte);
}
