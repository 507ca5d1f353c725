/*
 * Takes one snapshot from two independent sources, kernel page counts scaled to bytes and glibc's
 * heap counters, so either can be absent without spoiling the other.
 */
#include "engine/MemoryStats.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace engine {

MemoryStats MemoryStats::Read() {
  MemoryStats m;
  // /proc/self/statm: total and resident pages.
  std::ifstream statm("/proc/self/statm");
  uint64_t total = 0, resident = 0;
  if (statm >> total >> resident) {
    const long page = sysconf(_SC_PAGESIZE);
    const uint64_t bytes = page > 0 ? static_cast<uint64_t>(page) : 4096u;
    m.reserved = total * bytes;
    m.allocated = resident * bytes;
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 mi = mallinfo2();
  // Directly mapped blocks lie outside the arenas, so hblkhd goes into both sums.
  m.heapSize = static_cast<uint64_t>(mi.arena) + static_cast<uint64_t>(mi.hblkhd);
  m.heapUsed = static_cast<uint64_t>(mi.uordblks) + static_cast<uint64_t>(mi.hblkhd);
#endif
  return m;
}

}  // namespace engine
