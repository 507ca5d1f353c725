/*
 * Updates the shared screen settings on request and replaces the default system facts with what
 * the machine reports; a query that fails leaves its setting as it was.
 */
#include "engine/Application.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/Engine.h"

namespace engine {

void Screen::SetResolution(int w, int h, bool full) {
  if (w > 0 && h > 0) {
    width = w;
    height = h;
  }
  fullScreen = full;
}

void SystemInfo::ReadFromMachine() {
  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  // Multiplied in 64 bits, then shifted down to MB: 4194304 pages of 4096 bytes give 16384.
  if (pages > 0 && pageSize > 0) systemMemorySize = static_cast<int>((static_cast<int64_t>(pages) * pageSize) >> 20);
  unsigned hc = std::thread::hardware_concurrency();
  if (hc) processorCount = static_cast<int>(hc);
  utsname u{};
  if (uname(&u) == 0) {
    operatingSystem = std::string(u.sysname) + " " + u.release;
    deviceName = u.nodename;
    deviceModel = std::string("PC ") + u.machine;
  }
  std::ifstream mid("/etc/machine-id");
  std::string id;
  if (mid >> id) deviceUniqueIdentifier = id;
}

}  // namespace engine
