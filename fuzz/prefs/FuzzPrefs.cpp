// The preference store on a damaged file: any bytes as the database give a store that works (from
// the file, a fresh file, or memory), and what is set in it reads back.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("tm-fuzz-prefs-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  {
    std::ofstream(dir / engine::PreferenceStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::PreferenceStore store(dir.string(), 10);
    (void)store.GetInt("level");
    (void)store.GetString("name");
    store.SetInt("level", 41);
    fuzzsupport::Require(store.GetInt("level") == 41, "a set reads back");
  }
  {
    engine::PreferenceStore again(dir.string(), 10);
    fuzzsupport::Require(!again.persistent() || again.GetInt("level") == 41, "a set on disk survives reopening");
  }
  fs::remove_all(dir, ec);
  return 0;
}
