#pragma once
// The process's memory as the operating system and the allocator see it, in bytes. The debug
// overlay shows these where a phone engine would show its own reserved and allocated figures.
#include <cstdint>

namespace engine {

struct MemoryStats {
  uint64_t reserved = 0;    // address space the process holds
  uint64_t allocated = 0;   // resident in memory
  uint64_t heapSize = 0;    // the allocator's arenas and large blocks
  uint64_t heapUsed = 0;    // of that, handed out
  // Zeros where the system does not tell.
  static MemoryStats Read();
};

}  // namespace engine
